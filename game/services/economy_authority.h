// EconomyAuthority: the client-side ledger of the reward economy. Solved
// puzzles credit the wallet (dollars, from rewards given in cents) under
// idempotency keys and a rapid-claim guard; discount tokens are issued for
// campaigns; store redeems wait for the server's confirmation before the
// wallet is debited, once. A hashed snapshot of the whole economy can be
// merged into progress payloads. Held in memory only; the server decides.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/variant.h"
#include "engine/scene/node.h"

namespace game::services {

class EconomyAuthority : public eng::Node {
    ENG_CLASS(EconomyAuthority, eng::Node)

public:
    static constexpr const char* kEconomyModel = "micro_reward_access_v1";
    static constexpr std::int64_t kLedgerVersion = 1;
    static constexpr std::size_t kMaxLedgerMemory = 250;
    static constexpr double kMinSecondsBetweenPuzzleRewards = 0.65;
    static constexpr int kMaxRapidRewardFlags = 3;
    static constexpr std::int64_t kMaxRewardCents = 100;
    static constexpr const char* kTokenPrefix = "qbk_discount_";
    static constexpr const char* kRedeemPrefix = "qbk_redeem_";

    bool is_ready() const { return ready_; }
    void hydrate_from_progress_payload(const eng::Dictionary& payload);
    eng::Dictionary request_puzzle_reward(const eng::Dictionary& context);
    eng::Dictionary create_discount_token(const eng::Dictionary& context);
    eng::Dictionary request_store_redeem(const eng::Dictionary& context);
    eng::Dictionary confirm_server_redeem(const std::string& redeem_id, const eng::Dictionary& server_result);
    eng::Dictionary build_economy_snapshot() const;
    eng::Dictionary merge_snapshot_into_payload(const eng::Dictionary& payload) const;
    double get_wallet_amount() const;
    double get_bank_amount() const;
    eng::Array get_ledger_tail() const { return ledger_; }
    void reset_runtime_flags_only();

    void _enter_tree() override;

private:
    static void bind_members(eng::ClassInfo& c);
    eng::Dictionary normalize_context(const eng::Dictionary& context) const;
    eng::Dictionary reject_reward(const std::string& reason, const eng::Dictionary& context);
    eng::Dictionary reject_redeem(const std::string& reason, const eng::Dictionary& context);
    bool pass_rapid_guard(const eng::Dictionary& context);
    eng::Dictionary make_transaction(eng::Dictionary fields) const;
    void change_wallet(double change);
    void record(const eng::Dictionary& transaction);
    void flag_abuse(const std::string& reason, const eng::Dictionary& context);
    void announce_snapshot();
    std::string account_key_hash() const;

    bool ready_ = false;
    double wallet_ = 0.0;
    double bank_ = 0.0;
    std::int64_t score_ = 0, puzzles_completed_ = 0, puzzle_index_ = 0, question_index_ = 0;
    std::string account_key_, global_user_id_, device_id_, country_code_, locale_ = "en";
    eng::Array ledger_;
    eng::Dictionary accepted_by_key_;  // idempotency key -> transaction
    eng::Dictionary tokens_;           // token id -> discount token
    eng::Dictionary redeems_;          // redeem id -> transaction
    bool has_claim_time_ = false;
    std::uint64_t last_claim_ms_ = 0;
    int rapid_count_ = 0;
    std::string last_snapshot_hash_;
};

}  // namespace game::services
