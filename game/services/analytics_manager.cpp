/*
 * Gathers events, screen views and errors as records in one queue, keeps that queue in the save
 * store and sends it as a batch on request. The track calls build a record with make_record and
 * pass it to append, which trims the queue and may save it. flush_to_network hands the queue over
 * but leaves it in place; request_json_finished later receives the outcome and removes what was
 * sent. in_flight_ links the two halves, so code that removes records from the front must keep it
 * in step.
 */
#include "game/services/analytics_manager.h"

#include <algorithm>

#include "engine/os/clock.h"
#include "engine/os/log.h"
#include "game/server/server_contract.h"
#include "game/services/global_lookup.h"
#include "game/services/json_request.h"
#include "game/services/play_session.h"
#include "game/services/save_store.h"
#include "game/services/saved_state.h"
#include "game/services/services_contract.h"
#include "game/services/user_profile_manager.h"

namespace game::services {

namespace {
// Marks the request so that request_json_finished can tell the answer to a flush from answers to
// other operations.
constexpr const char* kFlushOperation = "analytics_flush";
}

void AnalyticsManager::bind_members(eng::ClassInfo& c) {
    c.property("enabled", &AnalyticsManager::enabled);
    c.property("auto_persist", &AnalyticsManager::auto_persist);
    c.property("max_queue_size", &AnalyticsManager::max_queue_size);
    c.method(contract::track_event, &AnalyticsManager::track_event, {"event_name", "data"}, {eng::Dictionary()});
    c.method(contract::track_screen, &AnalyticsManager::track_screen, {"screen_name", "data"}, {eng::Dictionary()});
    c.method(contract::track_error, &AnalyticsManager::track_error, {"error_name", "data"}, {eng::Dictionary()});
    c.method(contract::get_queue, &AnalyticsManager::get_queue);
    c.method(contract::queue_size, &AnalyticsManager::queue_size);
    c.method(contract::clear_queue, &AnalyticsManager::clear_queue);
    c.method(contract::flush_to_network, &AnalyticsManager::flush_to_network);
    c.method(contract::set_enabled, &AnalyticsManager::set_enabled, {"value"});
    c.method(contract::refresh_context, &AnalyticsManager::refresh_context);
    c.method(game::server::contract::request_json_finished, &AnalyticsManager::request_json_finished,
             {"operation", "ok", "response"});
    c.signal(contract::analytics_event_tracked, {"event_name", "payload"});
    c.signal(contract::analytics_error_tracked, {"error_name", "payload"});
    c.signal(contract::analytics_flushed, {"batch_size"});
}

// The saved queue replaces the one in memory, and entries that are not dictionaries are dropped.
// The cap is not applied here; the next append trims a queue that is too long.
void AnalyticsManager::_ready() {
    queue_.clear();
    if (const auto* store = find_global<SaveManager>(*this, "SaveManager")) {
        const eng::Variant saved = store->get_value(kSaveKey, eng::Array());
        if (saved.is_array()) {
            for (const eng::Variant& item : saved.as_array()) {
                if (item.is_dictionary()) queue_.push_back(item);
            }
        }
    }
    refresh_context();
}

// A node that is not found leaves the earlier values standing. make_record calls this for each
// record, so a change of user or locale shows from the next record on.
void AnalyticsManager::refresh_context() {
    if (const auto* session = find_global<SessionManager>(*this, SessionManager::kGlobalName)) {
        session_id_ = session->get_session_id();
    }
    if (const auto* profile = find_global<UserProfileManager>(*this, UserProfileManager::kGlobalName)) {
        user_id_ = profile->get_profile_value("user_id", "").to_string();
        locale_ = profile->get_profile_value("locale", "en").to_string();
    }
}

eng::Dictionary AnalyticsManager::make_record(const char* type, const std::string& name, const eng::Dictionary& data) {
    refresh_context();
    std::string app_version = "1.0.0";
    if (eng::Node* security = find_global_node(*this, game::server::contract::security_manager_global)) {
        if (security->has_property(game::server::contract::client_version)) {
            app_version = security->get(game::server::contract::client_version).to_string();
        }
    }
    return eng::Dictionary{{"type", type},
                           {"name", name},
                           {"time_unix", std::int64_t(eng::clock::unix_time())},
                           {"time_ms", std::int64_t(eng::clock::ticks_msec())},
                           {"session_id", session_id_},
                           {"user_id", user_id_},
                           {"locale", locale_},
                           {"app_version", app_version},
                           {"data", data}};
}

void AnalyticsManager::track_event(const std::string& event_name, const eng::Dictionary& data) {
    // While disabled, a call neither queues nor signals. Records already queued stay and can still
    // be flushed.
    if (!enabled) return;
    eng::Dictionary record = make_record("event", event_name, data);
    append(record);
    emit_signal(contract::analytics_event_tracked, event_name, record);
}

void AnalyticsManager::track_screen(const std::string& screen_name, const eng::Dictionary& data) {
    if (!enabled) return;
    eng::Dictionary with_screen = data;
    // The record's name is the fixed "screen_view"; the actual screen goes into the data and
    // overwrites a "screen_name" the caller put there.
    with_screen.set("screen_name", screen_name);
    eng::Dictionary record = make_record("screen", "screen_view", with_screen);
    append(record);
    emit_signal(contract::analytics_event_tracked, "screen_view", record);
}

void AnalyticsManager::track_error(const std::string& error_name, const eng::Dictionary& data) {
    if (!enabled) return;
    eng::Dictionary record = make_record("error", error_name, data);
    append(record);
    emit_signal(contract::analytics_error_tracked, error_name, record);
}

void AnalyticsManager::append(eng::Dictionary record) {
    queue_.push_back(std::move(record));
    // Clamped before the cast, because a negative limit would turn into a huge unsigned number and
    // never trim. A limit of zero or less empties the queue.
    const std::size_t cap = std::size_t(std::max<std::int64_t>(max_queue_size, 0));
    while (queue_.size() > cap) {
        queue_.pop_front();
        // Example: with a cap of 500 and a batch of 500 out, one new event makes 501. The front
        // record goes and in_flight_ falls to 499, so a successful answer removes 499 and the new
        // event stays.
        if (in_flight_ > 0) --in_flight_;  // the oldest records are the ones out
    }
    // With auto_persist off, the queue is saved only by clear_queue and after a successful flush.
    if (auto_persist) persist();
}

void AnalyticsManager::persist() { save_values(*this, eng::Dictionary{{kSaveKey, queue_}}); }

void AnalyticsManager::clear_queue() {
    queue_.clear();
    // flushing_ stays set, because the batch is still out. Its answer then removes nothing, and
    // records tracked after the clear survive it.
    in_flight_ = 0;
    persist();
}

bool AnalyticsManager::flush_to_network() {
    if (queue_.empty()) {
        emit_signal(contract::analytics_flushed, 0);
        return false;
    }
    if (flushing_) return false;  // one batch at a time
    const HandOver result = hand_json_request(
        *this, JsonRequest{kFlushOperation, "POST", "/analytics/events", eng::Dictionary{{"events", queue_}}});
    if (result != HandOver::sent) {
        eng::log::warning("[AnalyticsManager] Flush not sent, queue kept: " + hand_over_reason(result));
        return false;
    }
    // Set only after the hand-over succeeded, so a refused one leaves no flush pending and the
    // next call can try again.
    flushing_ = true;
    in_flight_ = queue_.size();
    batch_size_ = in_flight_;
    return true;
}

void AnalyticsManager::request_json_finished(const std::string& operation, bool ok, const eng::Dictionary& response) {
    if (operation != kFlushOperation || !flushing_) return;
    // Reset before the outcome is looked at, so a failed flush also frees the way for another. The
    // kept records then go out again with any newer ones.
    flushing_ = false;
    const std::size_t still_queued = in_flight_;
    in_flight_ = 0;
    if (!ok) {
        eng::log::warning("[AnalyticsManager] Flush failed, queue kept: " +
                          response.get(game::server::contract::reason, "request_failed").to_string());
        return;
    }
    // Only the records still left from the batch are removed. With 20 sent and 3 tracked while
    // waiting, 20 of the 23 leave and 3 are saved again. The signal reports batch_size_, the
    // number sent, even if the cap dropped some meanwhile.
    for (std::size_t i = 0; i < still_queued && !queue_.empty(); ++i) queue_.pop_front();
    persist();
    emit_signal(contract::analytics_flushed, std::int64_t(batch_size_));
}

}  // namespace game::services
