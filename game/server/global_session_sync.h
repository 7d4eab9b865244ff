// "QBK_GlobalSessionSync": keeps the game's view of the account's session on
// the game server in step. It polls the session state on a timer, sends the
// one request that starts the game for the account, accepts only states newer
// than the last, and tells its listeners of every newer state and, once per
// process, of the first started one. The poll carries the account key in
// its query, as the server's route reads it, and in a header besides; only
// the hashed device id leaves the machine; redirects are followed only to
// the server's own origin.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/variant.h"
#include "engine/net/http_types.h"
#include "engine/scene/coroutine.h"
#include "engine/scene/node.h"

namespace eng {
class Timer;
}

namespace game::server {

class GlobalSessionSync : public eng::Node {
    ENG_CLASS(GlobalSessionSync, eng::Node)

public:
    static constexpr double kPollSecondsActive = 5.0;
    static constexpr double kPollSecondsIdle = 8.0;
    static constexpr std::int64_t kMinForcePollGapMs = 900;
    static constexpr int kRedirectMaxRetries = 2;
    static constexpr double kTransientRetryGapSec = 2.0;
    static constexpr double kRequestTimeoutSec = 10.0;
    static constexpr const char* kDeviceIdFile = "qbk_device_id.txt";

    GlobalSessionSync();

    std::string session_base_url;  // the server's base address and "/wp-json/quillbrook/v1"
    std::string device_id;         // this installation's own id; kept on the device
    std::string account_key;
    std::int64_t last_server_version = 0;
    bool game_started = false;

    void _ready() override;

    void configure_session(const std::string& key);
    void request_global_start(const eng::Dictionary& extra = {});
    void force_refresh(const std::string& reason = "manual");
    void set_game_active(bool active);
    // What the server sees of the device id: "qbk_device_" and 32 hex digits of its SHA-256.
    std::string hashed_device_id() const;
    double poll_period() const;
    // The state signature that orders equal versions.
    static std::string state_signature(const eng::Dictionary& state);

private:
    struct Channel {
        explicit Channel(const char* channel_label) : label(channel_label) {}
        const char* label;
        bool busy = false;
        std::string last_url;
        int redirect_retries = 0;
    };
    static void bind_members(eng::ClassInfo& c);
    void load_device_id();
    void poll(bool forced);
    void on_timer_tick();
    std::string poll_url() const;
    std::string server_origin_base() const;
    eng::net::HttpRequestParams poll_params(const std::string& url) const;
    eng::Task send(Channel* channel, eng::net::HttpRequestParams params, const char* start_failure);
    void handle_answer(Channel& channel, const eng::net::HttpResponse& reply);
    void handle_redirect(Channel& channel, int status, const eng::net::HttpResponse& reply);
    void apply_server_state(const eng::Dictionary& state);

    Channel poll_channel_{"poll"};
    Channel post_channel_{"post"};
    eng::Timer* timer_ = nullptr;
    double target_period_ = kPollSecondsIdle;
    std::string last_start_body_;
    std::string last_signature_;
    std::int64_t last_poll_ms_ = 0;
};

}  // namespace game::server
