// The economy ledger: cents and wallet rules, refusals, the rapid-claim
// guard, redeems confirmed once, and the snapshot.
#include <gtest/gtest.h>

#include "engine/os/clock.h"
#include "engine/os/crypto.h"
#include "engine/scene/scene_tree.h"
#include "game/services/economy_authority.h"
#include "game/services/economy_record_hash.h"
#include "tests/support/signal_log.h"

using game::services::EconomyAuthority;

namespace {

class EconomyTest : public ::testing::Test {
protected:
    eng::SceneTree tree;
    EconomyAuthority* ledger = new EconomyAuthority();
    SignalLog log;
    int next_key = 0;

    void SetUp() override {
        eng::clock::use_fake_clock(true);
        eng::clock::set_fake_unix_time(1767225600.0);
        log.watch(*ledger, {"economy_ready", "wallet_changed", "reward_accepted", "reward_rejected", "redeem_rejected",
                            "abuse_flagged", "transaction_recorded"});
        tree.get_root()->add_child(ledger);
    }
    void TearDown() override { eng::clock::use_fake_clock(false); }

    // A valid claim 1 s after the previous one, with a fresh key.
    eng::Dictionary claim(eng::Dictionary context = {}) {
        eng::clock::advance_usec(1'000'000);
        if (!context.has("idempotency_key")) context.set("idempotency_key", "k" + std::to_string(++next_key));
        if (!context.has("reward_cents")) context.set("reward_cents", 10);
        if (!context.has("puzzle_id")) context.set("puzzle_id", 7);
        return ledger->request_puzzle_reward(context);
    }

    void fund(double dollars) { ledger->hydrate_from_progress_payload(eng::Dictionary{{"wallet_amount", dollars}}); }
};

}  // namespace

TEST_F(EconomyTest, ReadyOnEnteringTheTree) {
    EXPECT_TRUE(ledger->is_ready());
    EXPECT_EQ(log.named("economy_ready").size(), 1u);
}

TEST_F(EconomyTest, RewardCentsAndRefusals) {
    struct Case {
        eng::Dictionary context;
        const char* reason;  // nullptr: credited
        double wallet_after;
        bool abuse;
    };
    const Case cases[] = {
        {{{"reward_cents", 100}}, nullptr, 1.0, false},
        {{{"reward_cents", 101}}, "reward_cents_too_high", 1.0, true},
        {{{"reward_cents", 0}}, "invalid_reward_cents", 1.0, false},
        {{{"reward_cents", -5}}, "invalid_reward_cents", 1.0, false},
        {{{"idempotency_key", ""}}, "missing_idempotency_key", 1.0, false},
        {{{"puzzle_id", 0}}, "invalid_puzzle_id", 1.0, false},
        {{{"reward_cents", 7}}, nullptr, 1.07, false},
    };
    for (const Case& c : cases) {
        log.lines.clear();
        const eng::Dictionary answer = claim(c.context);
        EXPECT_EQ(answer.get("ok").to_bool(), c.reason == nullptr) << eng::variant_to_text(c.context);
        if (c.reason != nullptr) {
            EXPECT_EQ(answer.get("reason"), eng::Variant(c.reason));
            EXPECT_TRUE(answer.get("context").is_dictionary());
            EXPECT_EQ(log.named("reward_rejected").size(), 1u);
        }
        EXPECT_EQ(log.named("abuse_flagged").size(), c.abuse ? 1u : 0u) << c.reason;
        EXPECT_DOUBLE_EQ(ledger->get_wallet_amount(), c.wallet_after);
    }
    EXPECT_EQ(ledger->get_ledger_tail().size(), 2u);
}

TEST_F(EconomyTest, TransactionShape) {
    ledger->hydrate_from_progress_payload(eng::Dictionary{{"account_key", "qbk_guest_abc"}, {"device_id", "d1"}});
    const eng::Dictionary tx = claim({{"reward_cents", 25}, {"puzzle_index", 4}, {"solved_total", 9}})
                                   .get("transaction")
                                   .as_dictionary();
    EXPECT_EQ(tx.get("type"), eng::Variant("puzzle_reward"));
    EXPECT_EQ(tx.get("source"), eng::Variant("puzzle_complete"));
    EXPECT_DOUBLE_EQ(tx.get("amount").to_float(), 0.25);
    EXPECT_EQ(tx.get("currency"), eng::Variant("QBK_USD_MICRO"));
    EXPECT_EQ(tx.get("state"), eng::Variant("client_prepared_server_required"));
    EXPECT_EQ(tx.get("account_key_hash"), eng::Variant(eng::crypto::sha256_hex("qbk_guest_abc")));
    EXPECT_EQ(tx.get("context").as_dictionary().get("device_id"), eng::Variant("d1"));
    EXPECT_EQ(tx.get("server_validation_required"), eng::Variant(true));
    const std::string id = tx.get("tx_id").to_string();
    EXPECT_EQ(id.rfind("qbk_tx_", 0), 0u);
    EXPECT_EQ(id.size(), 7u + 32u);
    eng::Dictionary unnamed = tx;
    unnamed.set("tx_id", "");
    EXPECT_EQ(id.substr(7), game::services::economy_record_hash(unnamed).substr(0, 32));
}

TEST_F(EconomyTest, SameKeyIsCreditedOnce) {
    const eng::Dictionary first = claim({{"idempotency_key", "same"}});
    const eng::Dictionary second = claim({{"idempotency_key", "same"}});
    EXPECT_EQ(second.get("duplicate_ignored"), eng::Variant(true));
    EXPECT_EQ(second.get("transaction"), first.get("transaction"));
    EXPECT_DOUBLE_EQ(ledger->get_wallet_amount(), 0.1);
    EXPECT_EQ(log.named("reward_accepted").size(), 1u);
}

TEST_F(EconomyTest, RapidClaimsAreFlaggedThenRefused) {
    const auto rapid = [&](int n) {
        eng::clock::advance_usec(300'000);
        return ledger->request_puzzle_reward(
            eng::Dictionary{{"idempotency_key", "r" + std::to_string(n)}, {"reward_cents", 10}, {"puzzle_id", 1}});
    };
    EXPECT_TRUE(rapid(1).get("ok").to_bool());
    EXPECT_TRUE(rapid(2).get("ok").to_bool());
    EXPECT_TRUE(rapid(3).get("ok").to_bool());
    const eng::Dictionary fourth = rapid(4);
    EXPECT_EQ(fourth.get("reason"), eng::Variant("rapid_reward_soft_lock"));
    EXPECT_EQ(log.named("abuse_flagged").size(), 3u);
    EXPECT_DOUBLE_EQ(ledger->get_wallet_amount(), 0.3);
    EXPECT_TRUE(claim().get("ok").to_bool()) << "a claim a second later passes";
    EXPECT_EQ(rapid(5).get("reason"), eng::Variant("rapid_reward_soft_lock")) << "the count does not fall by itself";
    ledger->reset_runtime_flags_only();
    EXPECT_TRUE(rapid(6).get("ok").to_bool());
    EXPECT_TRUE(rapid(7).get("ok").to_bool()) << "counting starts again from 0";
}

TEST_F(EconomyTest, RedeemRefusals) {
    fund(0.05);
    const eng::Dictionary short_wallet = ledger->request_store_redeem(eng::Dictionary{{"amount_cents", 6}});
    EXPECT_EQ(short_wallet.get("reason"), eng::Variant("insufficient_wallet"));
    EXPECT_EQ(short_wallet.get("available_cents"), eng::Variant(5));
    EXPECT_EQ(short_wallet.get("requested_cents"), eng::Variant(6));
    EXPECT_EQ(ledger->request_store_redeem(eng::Dictionary{{"amount_cents", 0}}).get("reason"),
              eng::Variant("invalid_redeem_amount"));
    EXPECT_TRUE(ledger->request_store_redeem(eng::Dictionary{{"amount_cents", 5}, {"cart_id", "c"}}).get("ok").to_bool());
    EXPECT_EQ(ledger->request_store_redeem(eng::Dictionary{{"amount_cents", 5}, {"cart_id", "c"}}).get("reason"),
              eng::Variant("duplicate_redeem_token"))
        << "same cart and amount within the same second";
    EXPECT_EQ(log.named("redeem_rejected").size(), 3u);
    EXPECT_EQ(ledger->create_discount_token(eng::Dictionary{{"discount_cents", 0}}).get("reason"),
              eng::Variant("invalid_discount_cents"));
}

TEST_F(EconomyTest, RedeemIsDebitedOnceAtConfirmation) {
    fund(2.0);
    const eng::Dictionary redeem = ledger->request_store_redeem(eng::Dictionary{{"amount_cents", 150}, {"cart_id", "c9"}});
    const std::string id = redeem.get("redeem_id").to_string();
    EXPECT_EQ(id.rfind("qbk_redeem_", 0), 0u);
    EXPECT_DOUBLE_EQ(ledger->get_wallet_amount(), 2.0) << "pending until the server confirms";
    EXPECT_EQ(ledger->confirm_server_redeem(id, eng::Dictionary{{"ok", false}, {"reason", "card"}}).get("reason"),
              eng::Variant("card"));
    EXPECT_EQ(ledger->confirm_server_redeem(id, eng::Dictionary()).get("reason"), eng::Variant("server_redeem_rejected"));
    EXPECT_EQ(ledger->confirm_server_redeem("nope", eng::Dictionary{{"ok", true}}).get("reason"),
              eng::Variant("unknown_redeem_id"));

    const eng::Dictionary confirmed = ledger->confirm_server_redeem(id, eng::Dictionary{{"ok", true}});
    EXPECT_TRUE(confirmed.get("ok").to_bool());
    EXPECT_DOUBLE_EQ(ledger->get_wallet_amount(), 0.5);
    EXPECT_EQ(confirmed.get("transaction").as_dictionary().get("state"), eng::Variant("server_confirmed"));
    EXPECT_EQ(ledger->get_ledger_tail().size(), 2u) << "pending and confirmed";

    const eng::Dictionary again = ledger->confirm_server_redeem(id, eng::Dictionary{{"ok", true}});
    EXPECT_FALSE(again.get("ok").to_bool());
    EXPECT_EQ(again.get("reason"), eng::Variant("already_confirmed"));
    EXPECT_DOUBLE_EQ(ledger->get_wallet_amount(), 0.5);
    EXPECT_EQ(ledger->get_ledger_tail().size(), 2u);
}

TEST_F(EconomyTest, ConfirmationAboveTheWalletStopsAtZero) {
    fund(1.0);
    const std::string id =
        ledger->request_store_redeem(eng::Dictionary{{"amount_cents", 80}}).get("redeem_id").to_string();
    fund(0.3);
    ledger->confirm_server_redeem(id, eng::Dictionary{{"ok", true}});
    EXPECT_DOUBLE_EQ(ledger->get_wallet_amount(), 0.0);
}

TEST_F(EconomyTest, LedgerKeepsTheNewest250) {
    ledger->hydrate_from_progress_payload(eng::Dictionary{{"wallet_amount", 100.0}});
    for (int i = 0; i < 251; ++i) {
        eng::clock::advance_usec(1'000'000);
        ledger->request_store_redeem(eng::Dictionary{{"amount_cents", 1}, {"cart_id", std::to_string(i)}});
    }
    const eng::Array tail = ledger->get_ledger_tail();
    ASSERT_EQ(tail.size(), 250u);
    EXPECT_EQ(tail[0].as_dictionary().get("cart_id"), eng::Variant("1"));
}

TEST_F(EconomyTest, SnapshotCarriesOnlyTheAccountKeyHash) {
    ledger->hydrate_from_progress_payload(
        eng::Dictionary{{"account_key", "qbk_email_secret"}, {"wallet_amount", "1.23456"}, {"score_amount", 4.9}});
    const eng::Dictionary snapshot = ledger->build_economy_snapshot();
    EXPECT_FALSE(snapshot.has("account_key"));
    EXPECT_EQ(snapshot.get("account_key_hash"), eng::Variant(eng::crypto::sha256_hex("qbk_email_secret")));
    EXPECT_EQ(snapshot.get("score_amount"), eng::Variant(4));
    EXPECT_EQ(snapshot.get("client_snapshot_hash"), eng::Variant(game::services::economy_record_hash(snapshot)));

    const eng::Dictionary merged = ledger->merge_snapshot_into_payload(
        eng::Dictionary{{"wallet_amount", 99}, {"account_key", "qbk_email_secret"}, {"mine", 1}});
    EXPECT_DOUBLE_EQ(merged.get("wallet_amount").to_float(), 1.235);
    EXPECT_EQ(merged.get("account_key"), eng::Variant("qbk_email_secret")) << "the payload's own key is left as it is";
    EXPECT_EQ(merged.get("mine"), eng::Variant(1));
}

TEST(EconomyRecordHash, StableTextSortsKeysAndKeepsListOrder) {
    using game::services::economy_stable_text;
    EXPECT_EQ(economy_stable_text(eng::Dictionary{{"b", 1}, {"a", eng::Array{"x", "y"}}}), "{a:[x,y],b:1}");
    EXPECT_EQ(game::services::economy_record_hash(eng::Dictionary{{"b", 1}, {"a", 2}}),
              game::services::economy_record_hash(eng::Dictionary{{"a", 2}, {"b", 1}, {"client_snapshot_hash", "z"}}));
    EXPECT_DOUBLE_EQ(game::services::round_money(0.0005), 0.001);
    EXPECT_DOUBLE_EQ(game::services::round_money(-0.0005), -0.001);
}
