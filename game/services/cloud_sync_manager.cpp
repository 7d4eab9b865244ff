/*
 * Sends at most one push at a time and tracks whether local changes still wait for one. push_now
 * announces the start and hands the request over; if it was sent, the result comes later through
 * request_json_finished, otherwise the refusal is reported at once. Both paths end in finish_push,
 * so push_finished carries every outcome. Two change counters link the halves: the count noted at
 * sending is compared with the count at the answer to decide whether the dirty flag may fall.
 */
#include "game/services/cloud_sync_manager.h"

#include "engine/os/clock.h"
#include "engine/os/log.h"
#include "game/server/server_contract.h"
#include "game/services/global_lookup.h"
#include "game/services/json_request.h"
#include "game/services/services_contract.h"

namespace game::services {

namespace {
constexpr const char* kPushOperation = "cloud_sync_push";

eng::Dictionary refusal(const std::string& reason) {
    return eng::Dictionary{{"ok", false}, {game::server::contract::reason, reason}};
}
}  // namespace

void CloudSyncManager::bind_members(eng::ClassInfo& c) {
    c.property("auto_push_on_save", &CloudSyncManager::auto_push_on_save);
    c.property("debug_print", &CloudSyncManager::debug_print);
    c.method(contract::is_dirty, &CloudSyncManager::is_dirty);
    c.method(contract::mark_dirty, &CloudSyncManager::mark_dirty);
    c.method(contract::clear_dirty, &CloudSyncManager::clear_dirty);
    c.method(contract::push_now, &CloudSyncManager::push_now, {"mode_name", "extra_payload"},
             {"default", eng::Dictionary()});
    c.method(contract::pull_now, &CloudSyncManager::pull_now, {"mode_name", "extra_payload"},
             {"default", eng::Dictionary()});
    c.method(game::server::contract::request_json_finished, &CloudSyncManager::request_json_finished,
             {"operation", "ok", "response"});
    c.signal(contract::dirty_state_changed, {"is_dirty"});
    c.signal(contract::push_started);
    c.signal(contract::push_finished, {"ok", "payload"});
    c.signal(contract::pull_started);
    c.signal(contract::pull_finished, {"ok", "payload"});
}

void CloudSyncManager::_ready() {
    eng::Node* store = find_global_node(*this, "SaveManager");
    // Without a store that offers the signal there are no automatic pushes; calling push_now
    // directly still works.
    if (store == nullptr || !store->has_signal(contract::save_completed)) return;
    // The flag is read at each save, not here, so switching auto_push_on_save later takes effect
    // without connecting again.
    store->connect(contract::save_completed, eng::Callable::from(this, [this](bool) {
                       if (auto_push_on_save) push_now();
                   }));
}

void CloudSyncManager::set_dirty(bool value) {
    // Listeners hear about changes of state only: ten marks in a row give one signal.
    if (dirty_ == value) return;
    dirty_ = value;
    emit_signal(contract::dirty_state_changed, dirty_);
}

void CloudSyncManager::mark_dirty() {
    // Counted even when already dirty, because set_dirty then returns early and the counter is the
    // only trace of the new change.
    ++changes_;
    set_dirty(true);
}

void CloudSyncManager::clear_dirty() { set_dirty(false); }

void CloudSyncManager::push_now(const std::string&, const eng::Dictionary&) {
    emit_signal(contract::push_started);
    if (pushing_) {
        // This refusal belongs to the second call; the push in flight goes on and reports its own
        // push_finished later.
        finish_push(false, refusal("push_in_progress"));
        return;
    }
    const HandOver result = hand_json_request(
        *this, JsonRequest{kPushOperation, "POST", "/save/push",
                           eng::Dictionary{{"client_time", std::int64_t(eng::clock::unix_time())}}});
    if (result == HandOver::sent) {
        pushing_ = true;
        // With three marks so far this notes 3; a fourth during the push makes changes_ 4, so the
        // confirmation of this push leaves the flag up.
        changes_at_push_ = changes_;
        return;
    }
    if (result == HandOver::sender_missing) {
        if (debug_print) eng::log::warning("[CloudSyncManager] NetworkManager missing");
    } else if (result == HandOver::request_json_missing) {
        if (debug_print) eng::log::warning("[CloudSyncManager] NetworkManager.request_json missing");
    }
    finish_push(false, refusal(hand_over_reason(result)));
}

void CloudSyncManager::request_json_finished(const std::string& operation, bool ok, const eng::Dictionary& response) {
    // Answers to other operations, and answers when no push is out, are dropped here, so a
    // repeated answer cannot clear the flag.
    if (operation != kPushOperation || !pushing_) return;
    // Lowered before any signal goes out, so a push_finished listener can start the next push
    // without being refused.
    pushing_ = false;
    if (!ok) {
        // A failed push leaves the dirty flag and the change counter as they were.
        finish_push(false, refusal(response.get(game::server::contract::reason, "push_failed").to_string()));
        return;
    }
    // A change marked while the push was out is not covered by it.
    if (changes_ == changes_at_push_) clear_dirty();
    eng::Dictionary payload = response;
    payload.set("ok", true);
    finish_push(true, payload);
}

void CloudSyncManager::finish_push(bool ok, const eng::Dictionary& payload) {
    emit_signal(contract::push_finished, ok, payload);
}

void CloudSyncManager::pull_now(const std::string&, const eng::Dictionary&) {
    emit_signal(contract::pull_started);
    emit_signal(contract::pull_finished, true, eng::Dictionary{{"ok", true}});
}

}  // namespace game::services
