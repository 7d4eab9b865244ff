/*
 * Takes one session record through start, touch and end, and writes the whole record to the save
 * store after each of these changes. A start first obtains a nonce and gives up without one,
 * before any field is altered. Fields are set and saved before the signals go out, so a listener
 * that asks the manager sees the new state. Restoring reads the same record back when the node
 * becomes ready.
 */
#include "game/services/play_session.h"

#include <algorithm>

#include "engine/core/string_utils.h"
#include "engine/os/clock.h"
#include "engine/os/crypto.h"
#include "engine/os/log.h"
#include "game/server/server_contract.h"
#include "game/services/global_lookup.h"
#include "game/services/saved_state.h"
#include "game/services/services_contract.h"

namespace game::services {

namespace {

constexpr std::size_t kNonceBytes = 16;  // 32 hex digits

std::int64_t now_unix() { return std::int64_t(eng::clock::unix_time()); }

// True for an empty text too, because all_of holds on an empty range; the caller therefore checks
// the length separately.
bool is_lower_hex(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

}  // namespace

void SessionManager::bind_members(eng::ClassInfo& c) {
    c.method(contract::restore_session, &SessionManager::restore_session);
    c.method(contract::start_session, &SessionManager::start_session, {"user_id", "guest_mode"}, {"", true});
    c.method(contract::end_session, &SessionManager::end_session);
    c.method(contract::touch, &SessionManager::touch);
    c.method(contract::is_active, &SessionManager::is_active);
    c.method(contract::is_guest, &SessionManager::is_guest);
    c.method(contract::get_session_id, &SessionManager::get_session_id);
    c.method(contract::get_started_at, &SessionManager::get_started_at);
    c.method(contract::get_last_seen, &SessionManager::get_last_seen);
    c.method(contract::get_duration_seconds, &SessionManager::get_duration_seconds);
    c.signal(contract::session_started, {"session_id"});
    c.signal(contract::session_ended, {"session_id"});
    c.signal(contract::session_restored, {"session_id"});
    c.signal(contract::session_state_changed, {"is_active"});
}

// Without a saved record the fields keep their present values. In a record that lacks some keys,
// the missing ones read as no id, inactive, guest and zero times.
void SessionManager::restore_session() {
    const std::optional<eng::Dictionary> record = load_saved_record(*this, "session");
    if (!record) return;
    session_id_ = record->get("session_id", "").to_string();
    is_active_ = record->get("is_active", false).to_bool();
    is_guest_ = record->get("is_guest", true).to_bool();
    started_at_unix_ = record->get("started_at_unix", 0).to_int();
    last_seen_unix_ = record->get("last_seen_unix", 0).to_int();
    // A record that is inactive or has no id is loaded silently; the signals are kept for a
    // session that really continues.
    if (is_active_ && !session_id_.empty()) {
        emit_signal(contract::session_restored, session_id_);
        emit_signal(contract::session_state_changed, true);
    }
}

// The name part of the session id: the trimmed argument if it is not blank, else the profile
// service's user id, else "guest".
std::string SessionManager::session_user_id(const std::string& user_id) const {
    std::string id = eng::trim(user_id);
    if (!id.empty()) return id;
    eng::Node* profile = find_global_node(*this, "UserProfileManager");
    if (profile != nullptr && profile->has_method(contract::get_profile_value)) {
        return profile->call(contract::get_profile_value, contract::user_id, "guest").to_string();
    }
    return "guest";
}

// When the security service offers generate_nonce its answer is final: an unfit one gives an empty
// text and the system source is not tried. That source serves only when the service or its method
// is absent.
std::string SessionManager::secure_nonce() const {
    eng::Node* security = find_global_node(*this, "SecurityManager");
    if (security != nullptr && security->has_method(server::contract::generate_nonce)) {
        const std::string nonce = security->call(server::contract::generate_nonce, 10).to_string();
        // At least 32 lowercase hex digits are required, so 31 digits or one capital letter make
        // the result empty; a longer nonce is accepted whole.
        return nonce.size() >= 2 * kNonceBytes && is_lower_hex(nonce) ? nonce : std::string();
    }
    const std::optional<std::string> bytes = eng::crypto::random_bytes(kNonceBytes);
    return bytes ? eng::crypto::hex_encode(*bytes) : std::string();
}

std::string SessionManager::start_session(const std::string& user_id, bool guest_mode) {
    // Fetched before any field is touched, so that a failure leaves a session already running, and
    // its saved record, as they were.
    const std::string nonce = secure_nonce();
    if (nonce.empty()) {
        eng::log::error("[Session] No secure random nonce could be had; the session was not started.");
        return {};
    }
    // One clock reading serves the start time, the last-seen time and the id, so the three always
    // agree.
    const std::int64_t now = now_unix();
    is_active_ = true;
    is_guest_ = guest_mode;
    started_at_unix_ = now;
    last_seen_unix_ = now;
    // User "u7" starting at 1700000000 gets "u7_1700000000_" followed by the nonce.
    session_id_ = session_user_id(user_id) + "_" + std::to_string(now) + "_" + nonce;
    save_state();
    emit_signal(contract::session_started, session_id_);
    emit_signal(contract::session_state_changed, true);
    return session_id_;
}

void SessionManager::end_session() {
    // Copied because the field is cleared before the ended signal, which still has to name the
    // session. The ended signal is left out when there was no id, while the state signal goes out
    // in either case.
    const std::string old_id = session_id_;
    is_active_ = false;
    is_guest_ = true;
    session_id_.clear();
    started_at_unix_ = 0;
    last_seen_unix_ = now_unix();
    save_state();
    if (!old_id.empty()) emit_signal(contract::session_ended, old_id);
    emit_signal(contract::session_state_changed, false);
}

// Does nothing without an active session, so the last-seen time set by end_session stays in place.
void SessionManager::touch() {
    if (!is_active_) return;
    last_seen_unix_ = now_unix();
    save_state();
}

// Time since the start by the wall clock, 0 when inactive: a start at 1000 asked about at 1600
// gives 600. A restored session keeps its old start time, so the hours the game was closed count
// as well.
std::int64_t SessionManager::get_duration_seconds() const {
    if (!is_active_ || started_at_unix_ <= 0) return 0;
    return now_unix() - started_at_unix_;
}

// The five keys must match those restore_session reads; a key renamed in one place only would come
// back as its default.
void SessionManager::save_state() {
    const eng::Dictionary record{{"session_id", session_id_},
                                 {"is_active", is_active_},
                                 {"is_guest", is_guest_},
                                 {"started_at_unix", started_at_unix_},
                                 {"last_seen_unix", last_seen_unix_}};
    save_values(*this, eng::Dictionary{{"session", record}});
}

}  // namespace game::services
