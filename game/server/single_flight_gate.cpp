#include "game/server/single_flight_gate.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/os/clock.h"
#include "engine/os/log.h"
#include "engine/scene/class_info.h"
#include "game/server/server_contract.h"

namespace game::server {

namespace {
std::int64_t now_msec() { return static_cast<std::int64_t>(eng::clock::ticks_msec()); }
}  // namespace

void SingleFlightGate::bind_members(eng::ClassInfo& c) {
    c.property("max_retry_attempts", &SingleFlightGate::max_retry_attempts);
    c.property("base_backoff_ms", &SingleFlightGate::base_backoff_ms);
    c.property("max_backoff_ms", &SingleFlightGate::max_backoff_ms);
    c.property("jitter_ms", &SingleFlightGate::jitter_ms);
    c.property("offline_cooldown_ms", &SingleFlightGate::offline_cooldown_ms);
    c.property("verbose_logs", &SingleFlightGate::verbose_logs);
    c.method(contract::is_busy, &SingleFlightGate::is_busy, {"key"});
    c.method(contract::done, &SingleFlightGate::done, {"key", "ok", "http_code", "body_text", "meta"},
             {0, std::string(), eng::Dictionary()});
    c.method(contract::should_retry, [](SingleFlightGate&, int code) { return should_retry(code); }, {"http_code"});
    c.method(contract::mark_offline_cooldown, &SingleFlightGate::mark_offline_cooldown);
    c.signal(contract::finished, {"key", "ok", "http_code", "body_text", "meta"});
}

bool SingleFlightGate::is_busy(const std::string& key) const {
    const auto it = in_flight_.find(key);
    return it != in_flight_.end() && it->second;
}

void SingleFlightGate::run_singleflight(const std::string& key, const eng::Callable& job) {
    if (is_busy(key)) {
        queues_[key].push_back(job);
        return;
    }
    in_flight_[key] = true;
    start_job(key, job);
}

void SingleFlightGate::start_job(const std::string& key, const eng::Callable& job) {
    if (!job.is_valid()) {
        done(key, false, 0, "", eng::Dictionary{{"type", "no_job"}});
        return;
    }
    call_deferred_fn([this, key, job] {
        in_flight_[key] = true;
        job.callv({});
    });
}

void SingleFlightGate::done(const std::string& key, bool ok, int http_code, const std::string& body_text,
                            const eng::Dictionary& meta) {
    emit_signal(contract::finished, key, ok, http_code, body_text, meta);
    in_flight_[key] = false;
    auto it = queues_.find(key);
    if (it == queues_.end() || it->second.empty()) return;
    std::deque<eng::Callable> waiting;
    waiting.swap(it->second);
    for (const eng::Callable& job : waiting) run_singleflight(key, job);
}

bool SingleFlightGate::should_retry(int http_code) {
    if (http_code == 0 || http_code == 429) return true;
    return http_code >= 500 && http_code <= 599;
}

int SingleFlightGate::backoff_ms(int attempt) const {
    std::int64_t delay = base_backoff_ms;
    for (int i = 0; i < attempt && delay < max_backoff_ms; ++i) delay *= 2;
    return static_cast<int>(std::min<std::int64_t>(delay, max_backoff_ms));
}

void SingleFlightGate::schedule_retry(const std::string& key, const std::string& reason, const eng::Callable& job) {
    const int attempt = retry_counts_[key];
    retry_counts_[key] = attempt + 1;
    if (attempt >= max_retry_attempts) {
        eng::log::print_if(verbose_logs, "GATE: give up key=" + key + " attempts=" + std::to_string(attempt) +
                                             " reason=" + reason);
        retry_counts_.erase(key);
        done(key, false, 0, "", eng::Dictionary{{"type", "give_up"}, {"reason", reason}});
        return;
    }
    const std::int64_t now = now_msec();
    int delay = 0;
    std::string why = reason;
    if (cooldown_end_ms_ > now) {
        delay = static_cast<int>(cooldown_end_ms_ - now);
        why = "cooldown";
    } else {
        delay = backoff_ms(attempt) + static_cast<int>(eng::global_rng().randi_range(0, std::max(jitter_ms, 0)));
    }
    eng::log::print_if(verbose_logs, "GATE: retry key=" + key + " in " + std::to_string(delay) + "ms reason=" + why);
    run_after(key, job, delay);
}

eng::Task SingleFlightGate::run_after(std::string key, eng::Callable job, int delay_ms) {
    co_await eng::seconds(this, delay_ms / 1000.0);
    start_job(key, job);
}

void SingleFlightGate::mark_offline_cooldown() { cooldown_end_ms_ = now_msec() + offline_cooldown_ms; }

}  // namespace game::server
