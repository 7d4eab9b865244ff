// The single-flight request gate ("QBKRequestGate"): at most one request job per key in flight; later jobs for
// a busy key wait in its queue, in order. It also carries the retry policy:
// which statuses are worth a retry, exponential backoff with jitter, a
// bounded number of retries per key, and a short cooldown for every key once
// the device is found offline. A job is a callable without arguments that
// ends each run with done() or schedule_retry() for its key.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>

#include "engine/core/variant.h"
#include "engine/scene/callable.h"
#include "engine/scene/coroutine.h"
#include "engine/scene/node.h"

namespace game::server {

class SingleFlightGate : public eng::Node {
    ENG_CLASS(SingleFlightGate, eng::Node)

public:
    int max_retry_attempts = 6;
    int base_backoff_ms = 350;
    int max_backoff_ms = 8000;
    int jitter_ms = 250;
    int offline_cooldown_ms = 1500;
    bool verbose_logs = true;

    bool is_busy(const std::string& key) const;
    void run_singleflight(const std::string& key, const eng::Callable& job);
    void done(const std::string& key, bool ok, int http_code = 0, const std::string& body_text = "",
              const eng::Dictionary& meta = {});
    static bool should_retry(int http_code);
    void schedule_retry(const std::string& key, const std::string& reason = "", const eng::Callable& job = {});
    void mark_offline_cooldown();
    // The delay before retry number `attempt`, without jitter.
    int backoff_ms(int attempt) const;

private:
    static void bind_members(eng::ClassInfo& c);
    void start_job(const std::string& key, const eng::Callable& job);
    eng::Task run_after(std::string key, eng::Callable job, int delay_ms);

    std::map<std::string, bool> in_flight_;
    std::map<std::string, std::deque<eng::Callable>> queues_;
    std::map<std::string, int> retry_counts_;
    std::int64_t cooldown_end_ms_ = 0;
};

}  // namespace game::server
