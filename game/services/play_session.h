// SessionManager, reached as the global service "Session": one current play
// session with an id, an active flag, a guest flag and two Unix times, kept
// under the save store's key "session".
//
// The id is the user id, "_", the start time and "_" with a nonce of 32 hex
// digits from a secure random source: the security service's generate_nonce
// when there is one, else the operating system's. When no secure nonce can
// be had the session is not started and the failure is reported.
#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/node.h"

namespace game::services {

class SessionManager : public eng::Node {
    ENG_CLASS(SessionManager, eng::Node)

    static constexpr const char* kGlobalName = "Session";

    void restore_session();
    // The new id; empty (and nothing changed) when no secure nonce could be had.
    std::string start_session(const std::string& user_id = "", bool guest_mode = true);
    void end_session();
    void touch();

    bool is_active() const { return is_active_; }
    bool is_guest() const { return is_guest_; }
    std::string get_session_id() const { return session_id_; }
    std::int64_t get_started_at() const { return started_at_unix_; }
    std::int64_t get_last_seen() const { return last_seen_unix_; }
    std::int64_t get_duration_seconds() const;

    void _ready() override { restore_session(); }

private:
    static void bind_members(eng::ClassInfo& c);
    std::string session_user_id(const std::string& user_id) const;
    std::string secure_nonce() const;
    void save_state();

    std::string session_id_;
    bool is_active_ = false;
    bool is_guest_ = true;
    std::int64_t started_at_unix_ = 0;
    std::int64_t last_seen_unix_ = 0;
};

}  // namespace game::services
