// The save commander: progress saves become single signed POSTs, one in
// flight at a time; saves within 0.28 s coalesce into the newest, lower-ranked
// and identical re-submissions are dropped, and a save that failed in transit
// is sent again with a growing wait, so the last state is never lost.
#include <algorithm>

#include "engine/os/clock.h"
#include "game/server/qbk_client.h"
#include "game/server/server_contract.h"
#include "game/server/server_reply.h"
#include "game/server/server_secrets.h"

namespace game::server {

namespace {
constexpr const char* kSaveRoute = "/quillbrook/v1/progress/save";
constexpr double kFailedSaveFirstWaitSec = 2.0;
constexpr double kFailedSaveMaxWaitSec = 30.0;
std::int64_t now_msec() { return static_cast<std::int64_t>(eng::clock::ticks_msec()); }
// No answer, a server fault or an unreadable answer: the save may not have
// arrived, so it is worth sending again. A refusal the server explains is
// not, nor a game that has no server to send to (its own answer, code 0).
bool is_worth_retry(int code, const eng::Dictionary& reply) {
    const std::string error = reply.get("error", "").to_string();
    if (code == 0 && error == kNotConfigured) return false;
    // Tested before the code, so an unreadable answer is retried under any status: a 403 with an
    // empty body qualifies, a 403 with a readable error does not.
    if (error == "empty_response" || error == "invalid_json_response") return true;
    return code == 0 || code == 408 || code == 429 || (code >= 500 && code <= 599);
}
}  // namespace

// There is one slot, and staging overwrites it without comparing ranks; callers must have decided
// that the new payload may replace the old one.
void QbkClient::stage_pending(const eng::Dictionary& payload, SaveSequence sequence) {
    save_pending_ = true;
    save_pending_payload_ = payload;
    save_pending_seq_ = sequence;
}

void QbkClient::clear_pending() {
    save_pending_ = false;
    save_pending_payload_.clear();
    // -1 lies below every non-negative rank, so the next such save passes the comparison with the
    // slot.
    save_pending_seq_ = -1;
}

void QbkClient::save_commander_request(const eng::Dictionary& payload, const std::string& label) {
    const std::string hash = payload_stable_hash(payload);
    const SaveSequence sequence = save_sequence(payload);
    const std::string seq_text = save_sequence_text(sequence);
    // Only a strictly lower rank is dropped. With the mark at 500, a save ranked 499 goes and one
    // ranked 500 stays, which lets a resend of the same state through.
    if (sequence < save_latest_seq_) {
        print("FINAL SAVE QUEUE LOCK -> stale payload discarded source=" + label + " seq=" + seq_text +
              " latest=" + save_sequence_text(save_latest_seq_));
        return;
    }
    save_latest_seq_ = sequence;
    // While a save is out, new ones only fill the slot; save_commander_flush_after_done picks it
    // up when the answer comes.
    if (save_in_flight_) {
        stage_pending(payload, sequence);
        print("FINAL SAVE QUEUE LOCK -> newest pending kept source=" + label + " seq=" + seq_text);
        return;
    }
    // Applies only for kSaveMinIntervalMs after the last send. Paths that must resend the same
    // payload clear save_last_hash_ first to get past this test.
    if (hash == save_last_hash_ && now_msec() - save_last_sent_ms_ < kSaveMinIntervalMs) {
        print("SINGLE SAVE COMMANDER -> duplicate collapsed source=" + label + " seq=" + seq_text);
        return;
    }
    if (sequence >= save_pending_seq_) stage_pending(payload, sequence);
    // The dispatch already waiting reads the slot when it wakes, so it will send this payload.
    // Later saves do not extend the wait: with saves at 0, 0.1 and 0.2 s, the third goes out soon
    // after 0.28 s.
    if (save_dispatch_scheduled_) {
        print("SAVE QUEUE COALESCE AAA -> newest staged source=" + label + " seq=" + seq_text);
        return;
    }
    save_dispatch_scheduled_ = true;
    print("SAVE QUEUE COALESCE AAA -> dispatch scheduled source=" + label + " seq=" + seq_text);
    run_save_dispatch();
}

eng::Task QbkClient::run_save_dispatch() {
    co_await eng::next_frame(this);
    co_await eng::seconds(this, kSaveCoalesceDelaySec);
    // Cleared before any early return; left set, it would make every later save wait for a
    // dispatch that no longer exists.
    save_dispatch_scheduled_ = false;
    if (save_in_flight_ || !save_pending_) co_return;
    const eng::Dictionary payload = save_pending_payload_;
    const SaveSequence sequence = save_pending_seq_;
    const std::string hash = payload_stable_hash(payload);
    clear_pending();
    // The mark and the last sent hash are compared again because both may have changed during the
    // wait.
    if (sequence < save_latest_seq_) {
        print("FINAL SAVE QUEUE LOCK -> staged stale ignored seq=" + save_sequence_text(sequence) +
              " latest=" + save_sequence_text(save_latest_seq_));
        co_return;
    }
    if (hash == save_last_hash_ && now_msec() - save_last_sent_ms_ < kSaveMinIntervalMs) {
        print("SINGLE SAVE COMMANDER -> staged same payload ignored seq=" + save_sequence_text(sequence));
        co_return;
    }
    failed_save_retry_.end_all();  // this save carries the newest state: a waiting retry has nothing to add
    // From here until on_save_done clears the flag, other saves are staged, not sent. The
    // in-flight payload is kept so that a failed save can be staged again.
    save_in_flight_ = true;
    save_inflight_seq_ = sequence;
    save_inflight_payload_ = payload;
    save_last_hash_ = hash;
    save_last_sent_ms_ = now_msec();
    print("SINGLE SAVE COMMANDER -> send one coalesced save source=final_latest seq=" + save_sequence_text(sequence));
    // The token goes into a copy only. The hash and the kept payload stay free of it, so a resend
    // picks up the token current at that time.
    eng::Dictionary body = payload;
    if (!session_token_.empty()) body.set("session_token", session_token_);
    signed_post(kSaveRoute, body, &save_channel_);
}

void QbkClient::on_save_done(int code, const std::string& body) {
    const eng::Dictionary reply = parse_server_reply(body);
    // A stale signature is not a save result: progress_saved is not emitted and the retry counter
    // does not move. The hash is cleared so that the resend is not taken for a duplicate, and the
    // resend is deferred until this handler has returned.
    if (is_stale_signature_reply(code, reply)) {
        const eng::Dictionary kept = save_inflight_payload_;
        save_in_flight_ = false;
        save_inflight_seq_ = -1;
        save_inflight_payload_.clear();
        save_last_hash_.clear();
        invalidate_server_time_lock("save stale signature");
        if (!kept.empty()) {
            call_deferred_fn([this, kept] { save_commander_request(kept, "stale_signature_retry"); });
        } else {
            retry_last_signed_post_after_time(save_channel_, "save stale signature");
        }
        return;
    }
    const bool ok = is_ok_reply(code, reply);
    save_last_finish_ok_ = ok;
    // Set after a failed save too; the flush consults it only when save_last_finish_ok_ is true.
    save_last_accepted_payload_ = save_inflight_payload_;
    print("SAVE RESULT code=" + std::to_string(code) + " size=" + std::to_string(body.size()));
    emit_signal(contract::progress_saved, ok, code, reply);
    // Must come before the flush: the server's version replaces the accepted payload and can raise
    // the mark, and the flush judges the pending save by both. std::max keeps the mark from
    // falling.
    if (reply.get("server_authoritative", false).to_bool()) {
        const eng::Dictionary authoritative = authoritative_payload_of(reply);
        if (!authoritative.empty()) {
            cache_profile_fields(authoritative, "save_authoritative");
            save_last_accepted_payload_ = authoritative;
            save_latest_seq_ = std::max(save_latest_seq_, save_sequence(authoritative));
        }
        emit_signal(contract::server_authoritative_save, ok, code, reply);
    }
    const bool worth_retry = !ok && is_worth_retry(code, reply);
    save_commander_flush_after_done(ok, worth_retry);
    flush_pending_after_http_done();
}

// Frees the in-flight state, then decides what goes next: the pending save, the failed one again,
// or nothing. The rank and payload are copied first because the reset wipes them.
void QbkClient::save_commander_flush_after_done(bool finished_ok, bool worth_retry) {
    const SaveSequence finished = save_inflight_seq_;
    const eng::Dictionary failed_payload = finished_ok || !worth_retry ? eng::Dictionary() : save_inflight_payload_;
    save_in_flight_ = false;
    save_inflight_seq_ = -1;
    save_inflight_payload_.clear();
    if (finished_ok) failed_save_attempts_ = 0;
    // Unless a newer save goes out instead, the failed state goes back to the
    // slot and out again after a growing wait.
    const auto retry_failed = [&] {
        // Empty after a success or a refusal that is not worth repeating, so every branch below
        // may call this without checking the outcome.
        if (failed_payload.empty()) return;
        stage_pending(failed_payload, finished);
        save_last_hash_.clear();
        schedule_failed_save_retry();
    };
    if (!save_pending_) {
        retry_failed();
        return;
    }
    const eng::Dictionary payload = save_pending_payload_;
    const SaveSequence sequence = save_pending_seq_;
    clear_pending();
    // Possible when the answer just handled raised the mark above the pending save's rank.
    if (sequence < finished || sequence < save_latest_seq_) {
        print("FINAL SAVE QUEUE LOCK -> stale pending ignored next=" + save_sequence_text(sequence) +
              " finished=" + save_sequence_text(finished) + " latest=" + save_sequence_text(save_latest_seq_));
        retry_failed();
        return;
    }
    // Needs an accepted save to compare with; after a failure the pending payload may hold
    // progress the server has not got.
    if (save_last_finish_ok_ && is_only_next_preview(save_last_accepted_payload_, payload)) {
        print("SAVE QUEUE POLISH AAA -> pending next-preview dropped after accepted save seq=" +
              save_sequence_text(sequence));
        return;
    }
    // Sending the same state at once would gain nothing: after a success it is already stored,
    // after a retryable failure it takes the growing wait instead.
    if (payload_stable_hash(payload) == save_last_hash_) {
        print("SINGLE SAVE COMMANDER -> pending same payload ignored");
        retry_failed();
        return;
    }
    // A pending save that gets this far replaces a failed one, so no retry is scheduled for the
    // older state.
    call_deferred_fn([this, payload] { save_commander_request(payload, "pending_latest"); });
}

void QbkClient::schedule_failed_save_retry() {
    ++failed_save_attempts_;
    run_failed_save_retry(failed_save_retry_.begin());
}

eng::Task QbkClient::run_failed_save_retry(std::uint64_t run) {
    double wait = kFailedSaveFirstWaitSec;
    // Doubles once per earlier failure: 2, 4, 8, 16, then 32, cut to 30 below. The loop stops once
    // the cap is passed, so a long run of failures cannot grow the number further.
    for (int i = 1; i < failed_save_attempts_ && wait < kFailedSaveMaxWaitSec; ++i) wait *= 2.0;
    print("SAVE RETRY -> failed save sent again in " + std::to_string(static_cast<int>(std::min(wait, kFailedSaveMaxWaitSec))) +
          " s attempt=" + std::to_string(failed_save_attempts_));
    co_await eng::seconds(this, std::min(wait, kFailedSaveMaxWaitSec));
    // The world may have moved on during the wait: a newer run, a save in flight or an empty slot
    // ends this one, and a scheduled dispatch will send the slot itself.
    if (!failed_save_retry_.is_current(run) || save_in_flight_ || !save_pending_ || save_dispatch_scheduled_) co_return;
    const eng::Dictionary payload = save_pending_payload_;
    clear_pending();
    save_commander_request(payload, "failed_save_retry");
}

}  // namespace game::server
