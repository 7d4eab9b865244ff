/*
 * Keeps the player's wallet, bank and progress figures on the client and records each movement as
 * a transaction. A puzzle reward is credited at once, while a store redeem is only noted as
 * pending and debited when confirm_server_redeem brings a positive answer. Requests are first
 * stamped by normalize_context, then checked, and a refusal goes out both as a signal and as the
 * answer. Accepted steps build a transaction, add it to the capped ledger and announce a fresh
 * snapshot. Requests come in whole cents, balances are held in currency units.
 */
#include "game/services/economy_authority.h"

#include <algorithm>
#include <cmath>

#include "engine/core/format.h"
#include "engine/os/clock.h"
#include "engine/os/crypto.h"
#include "engine/os/log.h"
#include "game/services/economy_record_hash.h"
#include "game/services/services_contract.h"

namespace game::services {

namespace {

constexpr const char* kCurrency = "QBK_USD_MICRO";

eng::Dictionary refusal(const std::string& reason) { return eng::Dictionary{{"ok", false}, {"reason", reason}}; }

std::string text_of(const eng::Dictionary& d, const char* key) { return d.get(key, "").to_string(); }

std::string short_sha(const std::vector<std::string>& parts, std::size_t length) {
    std::string joined;
    // The separator keeps neighbouring parts apart: without it "ab" and "c" would hash the same as
    // "a" and "bc".
    for (std::size_t i = 0; i < parts.size(); ++i) joined += (i ? "|" : "") + parts[i];
    return eng::crypto::sha256_hex(joined).substr(0, length);
}

// Reals and whole numbers as they are, texts read as numbers, anything else 0.
double amount_of(const eng::Variant& value) {
    return value.is_number() || value.is_string() ? value.to_float() : 0.0;
}

}  // namespace

void EconomyAuthority::bind_members(eng::ClassInfo& c) {
    c.method(contract::is_ready, &EconomyAuthority::is_ready);
    c.method(contract::hydrate_from_progress_payload, &EconomyAuthority::hydrate_from_progress_payload, {"payload"});
    c.method(contract::request_puzzle_reward, &EconomyAuthority::request_puzzle_reward, {"context"});
    c.method(contract::create_discount_token, &EconomyAuthority::create_discount_token, {"context"});
    c.method(contract::request_store_redeem, &EconomyAuthority::request_store_redeem, {"context"});
    c.method(contract::confirm_server_redeem, &EconomyAuthority::confirm_server_redeem, {"redeem_id", "server_result"});
    c.method(contract::build_economy_snapshot, &EconomyAuthority::build_economy_snapshot);
    c.method(contract::merge_snapshot_into_payload, &EconomyAuthority::merge_snapshot_into_payload, {"payload"});
    c.method(contract::get_wallet_amount, &EconomyAuthority::get_wallet_amount);
    c.method(contract::get_bank_amount, &EconomyAuthority::get_bank_amount);
    c.method(contract::get_ledger_tail, &EconomyAuthority::get_ledger_tail);
    c.method(contract::reset_runtime_flags_only, &EconomyAuthority::reset_runtime_flags_only);
    c.signal(contract::economy_ready);
    c.signal(contract::transaction_recorded, {"transaction"});
    c.signal(contract::wallet_changed, {"wallet_amount", "bank_amount"});
    c.signal(contract::reward_accepted, {"transaction"});
    c.signal(contract::reward_rejected, {"reason", "context"});
    c.signal(contract::redeem_token_created, {"token"});
    c.signal(contract::redeem_rejected, {"reason", "context"});
    c.signal(contract::abuse_flagged, {"reason", "context"});
    c.signal(contract::economy_snapshot_changed, {"snapshot"});
}

void EconomyAuthority::_enter_tree() {
    // A node can enter the tree more than once; readiness is announced only the first time.
    if (ready_) return;
    ready_ = true;
    eng::log::print(eng::format("[EconomyAuthority] READY -> model=%s ledger_version=%d", kEconomyModel, kLedgerVersion));
    emit_signal(contract::economy_ready);
}

// Rounded on reading, because hydration stores the payload's amounts as they come.
double EconomyAuthority::get_wallet_amount() const { return round_money(wallet_); }
double EconomyAuthority::get_bank_amount() const { return round_money(bank_); }

std::string EconomyAuthority::account_key_hash() const { return eng::crypto::sha256_hex(account_key_); }

void EconomyAuthority::reset_runtime_flags_only() {
    // Only the state of the rapid claim guard is reset; balances, the ledger, accepted keys and
    // redeems stay. With has_claim_time_ off, the next claim is not measured against an earlier
    // one.
    rapid_count_ = 0;
    has_claim_time_ = false;
    last_claim_ms_ = 0;
}

// ---- hydration ----

void EconomyAuthority::hydrate_from_progress_payload(const eng::Dictionary& payload) {
    // An empty payload is taken as no data: nothing changes and no snapshot is announced.
    if (payload.empty()) return;
    const auto take_text = [&](const char* key, std::string& field) {
        // Keys the payload lacks leave their fields alone, so a partial payload updates only what
        // it names.
        if (payload.has(key)) field = payload.get(key).to_string();
    };
    const auto take_whole = [&](const char* key, std::int64_t& field) {
        if (payload.has(key)) field = payload.get(key).to_int();
    };
    take_text("account_key", account_key_);
    take_text("global_user_id", global_user_id_);
    take_text("device_id", device_id_);
    take_text("country_code", country_code_);
    take_text("locale", locale_);
    // The payload's balance replaces the current one and is not added to it; a value that is
    // neither number nor text sets it to 0.
    if (payload.has("wallet_amount")) wallet_ = amount_of(payload.get("wallet_amount"));
    if (payload.has("bank_amount")) bank_ = amount_of(payload.get("bank_amount"));
    take_whole("score_amount", score_);
    take_whole("puzzle_completed_total", puzzles_completed_);
    take_whole("current_puzzle_index", puzzle_index_);
    take_whole("question_index", question_index_);
    // Announced once after all fields are in, so listeners do not see a half-filled state.
    announce_snapshot();
}

// ---- shared steps ----

eng::Dictionary EconomyAuthority::normalize_context(const eng::Dictionary& context) const {
    eng::Dictionary normalized = context;
    // These fields overwrite any of the same name from the caller, so the ids in a context are
    // those held here.
    normalized.set("normalized_unix", eng::clock::unix_time());
    normalized.set("economy_model", kEconomyModel);
    normalized.set("device_id", device_id_);
    normalized.set("global_user_id", global_user_id_);
    return normalized;
}

eng::Dictionary EconomyAuthority::make_transaction(eng::Dictionary fields) const {
    // Each field has a default, so transactions of every type carry the same set of keys. A field
    // passed in but not named here is dropped; a new one has to be added to this list.
    eng::Dictionary tx{{"tx_id", ""},
                       {"type", fields.get("type", "unknown")},
                       {"source", fields.get("source", "unknown")},
                       {"amount", round_money(fields.get("amount", 0.0).to_float())},
                       {"currency", kCurrency},
                       {"idempotency_key", fields.get("idempotency_key", "")},
                       {"created_unix", eng::clock::unix_time()},
                       {"account_key_hash", account_key_hash()},
                       {"global_user_id", global_user_id_},
                       {"device_id", device_id_},
                       {"economy_model", kEconomyModel},
                       {"ledger_version", kLedgerVersion},
                       {"state", fields.get("state", "")},
                       {"puzzle_id", fields.get("puzzle_id", 0).to_int()},
                       {"puzzle_index", fields.get("puzzle_index", 0).to_int()},
                       {"solved_total", fields.get("solved_total", 0).to_int()},
                       {"cart_id", fields.get("cart_id", "").to_string()},
                       {"order_hint", fields.get("order_hint", "").to_string()},
                       {"context", fields.get("context", eng::Dictionary())},
                       {"server_validation_required", true}};
    // Has to come last, since the id is taken from the hash of the filled record. tx_id is still
    // empty at that point, as a record cannot contain its own hash.
    tx.set("tx_id", "qbk_tx_" + economy_record_hash(tx).substr(0, 32));
    return tx;
}

void EconomyAuthority::change_wallet(double change) {
    // The balance stops at zero: 1.00 with a change of -1.50 becomes 0.00. Rounding at each step
    // keeps binary fractions from adding up.
    wallet_ = round_money(std::max(0.0, wallet_ + change));
    emit_signal(contract::wallet_changed, wallet_, get_bank_amount());
}

void EconomyAuthority::record(const eng::Dictionary& transaction) {
    // The newest entry goes in at the back and the oldest fall out at the front. Accepted keys and
    // redeems are held separately, so trimming does not make an old reward or redeem forgotten.
    ledger_.push_back(transaction);
    while (ledger_.size() > kMaxLedgerMemory) ledger_.pop_front();
    emit_signal(contract::transaction_recorded, transaction);
}

void EconomyAuthority::flag_abuse(const std::string& reason, const eng::Dictionary& context) {
    // Reports only; whether the request is also refused is decided by the caller.
    eng::log::print("[EconomyAuthority] ABUSE FLAG -> " + reason);
    emit_signal(contract::abuse_flagged, reason, context);
}

// ---- puzzle rewards ----

eng::Dictionary EconomyAuthority::reject_reward(const std::string& reason, const eng::Dictionary& context) {
    emit_signal(contract::reward_rejected, reason, context);
    eng::Dictionary answer = refusal(reason);
    // Reward refusals return the stamped context with the reason, whereas redeem refusals carry it
    // only in their signal.
    answer.set("context", context);
    return answer;
}

bool EconomyAuthority::pass_rapid_guard(const eng::Dictionary& context) {
    const std::uint64_t now = eng::clock::ticks_msec();
    // has_claim_time_ tells a first claim from one made at tick 0. The comparison comes before the
    // subtraction because the ticks are unsigned and a smaller now would wrap to a huge
    // difference.
    if (has_claim_time_ && now >= last_claim_ms_ &&
        double(now - last_claim_ms_) < kMinSecondsBetweenPuzzleRewards * 1000.0) {
        // The count grows over the whole run and is not lowered by a well-spaced claim; only
        // reset_runtime_flags_only sets it back.
        ++rapid_count_;
        flag_abuse("rapid_reward_attempt",
                   eng::Dictionary{{"delta_msec", std::int64_t(now - last_claim_ms_)}, {"context", context}});
        // Early claims are flagged but pass until the count reaches the limit. A refused claim
        // does not move last_claim_ms_, so the wait runs from the last claim that passed, and one
        // made after the full interval passes again.
        if (rapid_count_ >= kMaxRapidRewardFlags) return false;
    }
    has_claim_time_ = true;
    last_claim_ms_ = now;
    return true;
}

eng::Dictionary EconomyAuthority::request_puzzle_reward(const eng::Dictionary& context) {
    const eng::Dictionary ctx = normalize_context(context);
    const std::string key = text_of(ctx, "idempotency_key");
    const std::int64_t cents = ctx.get("reward_cents", 0).to_int();
    if (key.empty()) return reject_reward("missing_idempotency_key", ctx);
    // A missing amount reads as 0 and is refused here too.
    if (cents <= 0) return reject_reward("invalid_reward_cents", ctx);
    if (cents > kMaxRewardCents) {
        flag_abuse("reward_cents_too_high", ctx);
        return reject_reward("reward_cents_too_high", ctx);
    }
    if (ctx.get("puzzle_id", 0).to_int() <= 0) return reject_reward("invalid_puzzle_id", ctx);
    // Placed after the field checks, so a malformed request neither counts as rapid nor moves the
    // claim time.
    if (!pass_rapid_guard(ctx)) return reject_reward("rapid_reward_soft_lock", ctx);
    if (accepted_by_key_.has(key)) {
        // A repeated key gets the first transaction back with ok true; wallet, counters and ledger
        // stay as they are, so a retry is not paid twice.
        return eng::Dictionary{{"ok", true}, {"duplicate_ignored", true}, {"transaction", accepted_by_key_.get(key)}};
    }

    // 250 cents become an amount of 2.5, which make_transaction rounds before it enters the
    // record.
    const eng::Dictionary tx = make_transaction(eng::Dictionary{{"type", "puzzle_reward"},
                                                                {"source", ctx.get("source", "puzzle_complete")},
                                                                {"amount", double(cents) / 100.0},
                                                                {"idempotency_key", key},
                                                                {"state", "client_prepared_server_required"},
                                                                {"puzzle_id", ctx.get("puzzle_id")},
                                                                {"puzzle_index", ctx.get("puzzle_index", 0)},
                                                                {"solved_total", ctx.get("solved_total", 0)},
                                                                {"context", ctx}});
    // Taken from the transaction, not from the cents, so the wallet moves by exactly the amount on
    // record.
    change_wallet(tx.get("amount").to_float());
    // The score adds up, by 1 unless the context says otherwise. The three figures below only
    // rise: with 12 puzzles completed, a late report of 9 leaves 12.
    score_ += ctx.get("score_delta", 1).to_int();
    puzzles_completed_ = std::max(puzzles_completed_, ctx.get("solved_total", 0).to_int());
    puzzle_index_ = std::max(puzzle_index_, ctx.get("puzzle_index", 0).to_int());
    question_index_ = std::max(question_index_, ctx.get("question_index", 0).to_int());
    record(tx);
    // From here on the key is answered as a duplicate.
    accepted_by_key_.set(key, tx);
    emit_signal(contract::reward_accepted, tx);
    announce_snapshot();
    return eng::Dictionary{
        {"ok", true}, {"transaction", tx}, {"wallet_amount", get_wallet_amount()}, {"bank_amount", get_bank_amount()}};
}

// ---- discount tokens ----

eng::Dictionary EconomyAuthority::reject_redeem(const std::string& reason, const eng::Dictionary& context) {
    emit_signal(contract::redeem_rejected, reason, context);
    return refusal(reason);
}

eng::Dictionary EconomyAuthority::create_discount_token(const eng::Dictionary& context) {
    const eng::Dictionary ctx = normalize_context(context);
    const std::string campaign = ctx.get("campaign_id", "default").to_string();
    const auto now_seconds = std::int64_t(eng::clock::unix_time());
    // Account, user, campaign and the whole second make up the id, so the same campaign gets a
    // different token in a later second.
    const std::string token_id =
        kTokenPrefix + short_sha({account_key_, global_user_id_, campaign, std::to_string(now_seconds)}, 24);
    const std::int64_t cents = ctx.get("discount_cents", 0).to_int();
    if (cents <= 0) return reject_redeem("invalid_discount_cents", ctx);
    // Without an expiry in the context the token runs for 86400 seconds, one day from now.
    // Creating it leaves the wallet and the ledger untouched.
    const eng::Dictionary token{{"ok", true},
                                {"token_id", token_id},
                                {"type", "discount_token"},
                                {"campaign_id", campaign},
                                {"discount_cents", cents},
                                {"created_unix", eng::clock::unix_time()},
                                {"expires_unix", ctx.get("expires_unix", now_seconds + 86400).to_int()},
                                {"one_time", true},
                                {"consumed", false},
                                {"account_key_hash", account_key_hash()},
                                {"global_user_id", global_user_id_},
                                {"device_id", device_id_},
                                {"economy_model", kEconomyModel},
                                {"signature_hint", "server_must_validate"}};
    tokens_.set(token_id, token);
    emit_signal(contract::redeem_token_created, token);
    return token;
}

// ---- store redeems ----

eng::Dictionary EconomyAuthority::request_store_redeem(const eng::Dictionary& context) {
    const eng::Dictionary ctx = normalize_context(context);
    const std::int64_t cents = ctx.get("amount_cents", 0).to_int();
    if (cents <= 0) return reject_redeem("invalid_redeem_amount", ctx);
    // Rounded, not cut: 0.29 * 100 comes out just below 29 in binary, and a plain cast would leave
    // 28 cents available.
    const auto available = std::int64_t(std::round(wallet_ * 100.0));
    if (cents > available) {
        eng::Dictionary answer = reject_redeem("insufficient_wallet", ctx);
        // Added after the refusal is signalled, so these two figures reach the caller but not the
        // listeners.
        answer.set("available_cents", available);
        answer.set("requested_cents", cents);
        return answer;
    }
    const std::string cart = text_of(ctx, "cart_id");
    const std::string redeem_id =
        kRedeemPrefix + short_sha({account_key_, cart, std::to_string(cents),
                                   std::to_string(std::int64_t(eng::clock::unix_time()))},
                                  24);
    // The id covers account, cart, amount and the whole second, so the same request repeated
    // within one second ends here instead of opening a second redeem.
    if (redeems_.has(redeem_id)) return reject_redeem("duplicate_redeem_token", ctx);

    // The amount is negative, which lets the confirmation use change_wallet as a reward does. The
    // redeem id doubles as the idempotency key.
    const eng::Dictionary tx = make_transaction(eng::Dictionary{{"type", "store_redeem_request"},
                                                                {"source", "woocommerce_bridge"},
                                                                {"amount", -double(cents) / 100.0},
                                                                {"idempotency_key", redeem_id},
                                                                {"state", "pending_server_validation"},
                                                                {"cart_id", cart},
                                                                {"order_hint", text_of(ctx, "order_hint")},
                                                                {"context", ctx}});
    // Kept as pending under its id; the wallet is not touched until confirm_server_redeem finds
    // this entry.
    redeems_.set(redeem_id, tx);
    record(tx);
    announce_snapshot();
    return eng::Dictionary{
        {"ok", true}, {"redeem_id", redeem_id}, {"transaction", tx}, {"requires_server_validation", true}};
}

eng::Dictionary EconomyAuthority::confirm_server_redeem(const std::string& redeem_id, const eng::Dictionary& server_result) {
    if (redeem_id.empty() || !redeems_.has(redeem_id)) return refusal("unknown_redeem_id");
    eng::Dictionary tx = redeems_.get(redeem_id).as_dictionary();
    // A redeem is debited once; a repeated confirmation changes nothing.
    if (tx.get("state") == eng::Variant("server_confirmed")) return refusal("already_confirmed");
    // Only a boolean true confirms; a missing ok, the number 1 or the text "true" does not. The
    // redeem then stays pending, so a later positive result can still complete it.
    if (!(server_result.get("ok").is_bool() && server_result.get("ok").to_bool())) {
        return refusal(server_result.get("reason", "server_redeem_rejected").to_string());
    }
    // The stored amount is negative: a wallet of 5.00 and a redeem of 250 cents end at 2.50.
    change_wallet(tx.get("amount").to_float());
    tx.set("state", "server_confirmed");
    tx.set("server_result", server_result);
    // The check for a repeated confirmation reads the state from this entry, so the confirmed
    // record has to be stored back.
    redeems_.set(redeem_id, tx);
    // The confirmed record keeps the tx_id of the request, so the ledger can hold two entries for
    // one redeem.
    record(tx);
    announce_snapshot();
    return eng::Dictionary{
        {"ok", true}, {"redeem_id", redeem_id}, {"wallet_amount", get_wallet_amount()}, {"transaction", tx}};
}

// ---- snapshots ----

eng::Dictionary EconomyAuthority::build_economy_snapshot() const {
    // The account key identifies the account to the server; only its hash
    // travels with the snapshot, as in every transaction.
    eng::Dictionary snapshot{{"economy_model", kEconomyModel},
                             {"ledger_version", kLedgerVersion},
                             {"wallet_amount", get_wallet_amount()},
                             {"bank_amount", get_bank_amount()},
                             {"score_amount", score_},
                             {"puzzle_completed_total", puzzles_completed_},
                             {"current_puzzle_index", puzzle_index_},
                             {"question_index", question_index_},
                             {"ledger_tail", ledger_},
                             {"ledger_count", std::int64_t(ledger_.size())},
                             {"account_key_hash", account_key_hash()},
                             {"global_user_id", global_user_id_},
                             {"device_id", device_id_},
                             {"country_code", country_code_},
                             {"locale", locale_},
                             {"client_time_authority", "server"},
                             {"legacy_economy_ignored", true},
                             {"client_snapshot_unix", eng::clock::unix_time()},
                             {"client_snapshot_hash", ""}};
    // Filled in last, over a snapshot whose hash field is still empty; anything to be covered by
    // the hash has to be set before this line. ledger_count above is the number of entries kept,
    // not of all ever recorded.
    snapshot.set("client_snapshot_hash", economy_record_hash(snapshot));
    return snapshot;
}

void EconomyAuthority::announce_snapshot() {
    const eng::Dictionary snapshot = build_economy_snapshot();
    const std::string hash = snapshot.get("client_snapshot_hash").to_string();
    // A snapshot with the same hash as the last one announced is not sent again.
    if (hash == last_snapshot_hash_) return;
    // Stored before the signal, so a listener that causes another announcement is compared with
    // this snapshot and not the one before.
    last_snapshot_hash_ = hash;
    emit_signal(contract::economy_snapshot_changed, snapshot);
}

eng::Dictionary EconomyAuthority::merge_snapshot_into_payload(const eng::Dictionary& payload) const {
    eng::Dictionary merged = payload;
    // The snapshot wins where both have a key; the payload's other keys stay. The names match
    // those hydrate_from_progress_payload reads, except account_key, which is present afterwards
    // only if the payload brought it.
    merged.merge(build_economy_snapshot(), true);
    return merged;
}

}  // namespace game::services
