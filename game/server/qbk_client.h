// The server client "/root/QbkClient": the game's caller of the signed game
// server routes. It locks a clock to the server's time, signs every POST
// (HMAC-SHA256 over route, locked time, body digest and nonce), holds signed
// requests until the lock is valid, coalesces progress saves into one request
// at a time, assembles the progress payload from the game tree, and restores
// a login (with a one-time code the server sends to the e-mail) and loads
// progress. Without a signing key or base address the signed routes are off
// and every request reports "not configured".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/variant.h"
#include "engine/net/http_types.h"
#include "engine/scene/coroutine.h"
#include "engine/scene/node.h"
#include "game/server/save_ranking.h"

namespace game::server {

class QbkClient : public eng::Node {
    ENG_CLASS(QbkClient, eng::Node)

public:
    static constexpr std::int64_t kResyncAfterSec = 240;
    static constexpr std::int64_t kMaxAcceptedDriftSec = 600;
    static constexpr double kTimeRetrySec = 1.25;
    static constexpr double kSignedRetrySec = 0.75;
    static constexpr std::int64_t kSaveMinIntervalMs = 900;
    static constexpr double kSaveCoalesceDelaySec = 0.28;
    static constexpr std::int64_t kReplyBodyLimit = std::int64_t(1) << 20;

    QbkClient();

    // Settings.
    std::string api_base;  // the game server's base address, without "/wp-json"
    std::string secret;    // the signing key; from the deployment's settings
    bool auto_run_on_ready = false;
    double request_timeout_sec = 15.0;
    bool debug_prints = false;  // route, status and size only; never bodies
    int economy_rules_start_puzzle = 500000;
    int max_daily_seconds_after_gate = 10800;
    int final_jackpot_goal_puzzle = 1000000;

    void _ready() override;

    // Server time.
    void sync_time_and_auth_test();
    void sync_time();
    bool is_time_ready() const { return time_ready_; }
    std::int64_t get_synced_ts_sec() const;
    std::string sha256_hex(const std::string& text) const;
    bool debug_enabled() const { return debug_prints; }

    // Progress saves.
    void save_progress(const eng::Dictionary& payload);
    void save_progress_from_controller(eng::Object* controller);
    void save_progress_from_game_tree();

    // Login and load.
    void login_restore(const std::string& email, const std::string& device_id, const std::string& global_user_id);
    void confirm_login_code(const std::string& email, const std::string& code);
    void load_progress(const std::string& account_key, const std::string& email);
    // The opaque account id of the last authenticated login; "" before one.
    const std::string& account_id() const { return account_id_; }
    bool has_session() const { return !session_token_.empty(); }
    // While a load answer is handed out: it replies within the player's session.
    bool reply_in_session() const { return reply_in_session_; }

    // Seen by tests and the save pipeline.
    std::int64_t payload_client_ts() const;
    std::int64_t server_time_age_sec() const;
    std::string make_wp_url(const std::string& route) const;
    int pending_signed_count() const { return static_cast<int>(pending_signed_.size()); }
    int pending_save_count() const;
    bool save_in_flight() const { return save_in_flight_; }
    bool save_pending() const { return save_pending_; }
    eng::Dictionary normalize_progress_payload(const eng::Dictionary& payload);
    eng::Dictionary apply_profile_preserve(const eng::Dictionary& payload, const std::string& label);
    void cache_profile_fields(const eng::Dictionary& payload, const std::string& label);
    eng::Node* find_controller() const;
    eng::Node* find_session_manager() const;

private:
    enum class ChannelKind { time, auth, save, load };
    struct Channel {
        Channel(ChannelKind channel_kind, std::string channel_name)
            : kind(channel_kind), name(std::move(channel_name)) {}
        ChannelKind kind;
        std::string name;
        bool busy = false;
        std::string last_route;
        std::optional<eng::Dictionary> last_payload;
    };
    struct PendingSigned {
        std::string route;
        eng::Dictionary payload;
        std::string channel;
    };

    static void bind_members(eng::ClassInfo& c);
    void print(const std::string& line) const;
    bool signing_configured() const;
    eng::net::HttpRequestParams request_params(const std::string& url) const;

    // Server-time lock.
    void request_time(bool run_auth_after);
    eng::Task run_time_request(std::string url);
    void handle_time_reply(const eng::net::HttpResponse& reply);
    void reset_time_lock();
    void schedule_time_retry();
    eng::Task run_time_retry();
    void invalidate_server_time_lock(const std::string& reason);

    // Signed POSTs.
    Channel* channel_by_name(const std::string& name);
    void signed_post(const std::string& route, const eng::Dictionary& payload, Channel* channel);
    eng::Task run_signed_post(Channel* channel, eng::net::HttpRequestParams params);
    void handle_channel_reply(Channel& channel, int code, const std::string& body);
    void report_not_configured(Channel& channel);
    void enqueue_signed(const std::string& route, const eng::Dictionary& payload, const std::string& channel);
    void defer_signed_post(const std::string& route, const eng::Dictionary& payload, const std::string& channel);
    void schedule_signed_retry(bool set_flag);
    eng::Task run_signed_retry(bool flagged);
    void flush_pending_signed();
    void flush_pending_after_http_done();
    bool retry_last_signed_post_after_time(Channel& channel, const std::string& reason);
    void send_auth_test();
    void on_auth_done(int code, const std::string& body);

    // Save commander.
    void save_commander_request(const eng::Dictionary& payload, const std::string& label);
    eng::Task run_save_dispatch();
    void on_save_done(int code, const std::string& body);
    void save_commander_flush_after_done(bool finished_ok, bool worth_retry);
    void stage_pending(const eng::Dictionary& payload, SaveSequence sequence);
    void clear_pending();
    void schedule_failed_save_retry();
    eng::Task run_failed_save_retry(std::uint64_t run);

    // Progress payload.
    eng::Dictionary collect_progress_from_controller(eng::Node& controller);
    void merge_profile_from_controller_ui(eng::Node& controller, eng::Dictionary& payload);
    void merge_session_progress(eng::Dictionary& payload, eng::Node& manager) const;

    // Load channel.
    void on_load_done(int code, const std::string& body);

    Channel time_channel_{ChannelKind::time, "_http_time"};
    Channel auth_channel_{ChannelKind::auth, "_http_auth"};
    Channel save_channel_{ChannelKind::save, "_http_save"};
    Channel load_channel_{ChannelKind::load, "_http_load"};
    bool time_run_auth_after_ = false;

    bool time_ready_ = false;
    std::int64_t server_ts_anchor_ = 0;
    std::int64_t server_ticks_anchor_msec_ = 0;
    std::int64_t offset_sec_ = 0;
    bool time_request_running_ = false;
    bool time_retry_waiting_ = false;
    bool signed_retry_waiting_ = false;
    std::vector<PendingSigned> pending_signed_;

    bool save_in_flight_ = false;
    SaveSequence save_inflight_seq_ = -1;
    eng::Dictionary save_inflight_payload_;
    bool save_pending_ = false;
    eng::Dictionary save_pending_payload_;
    SaveSequence save_pending_seq_ = -1;
    SaveSequence save_latest_seq_ = -1;
    std::string save_last_hash_;
    std::int64_t save_last_sent_ms_ = 0;
    bool save_dispatch_scheduled_ = false;
    bool save_last_finish_ok_ = false;
    eng::Dictionary save_last_accepted_payload_;
    std::int64_t save_local_revision_ = 0;
    eng::RunToken failed_save_retry_;
    int failed_save_attempts_ = 0;

    eng::Dictionary last_good_profile_;
    std::string session_token_;
    std::string account_id_;
    bool reply_in_session_ = false;
};

}  // namespace game::server
