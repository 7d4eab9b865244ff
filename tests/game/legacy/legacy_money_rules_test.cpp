/*
 * Pins down the money and rule functions of the older game, which work on a plain LegacyState with
 * no scene or real clock. Amounts are whole millicents, and become dollars or cents for display.
 * Rule functions change the state they are given and return the resulting messages as a list of
 * events, so the tests compare both. Solving a puzzle may also return a claim offer, which is then
 * passed to choose_offer along with the player's choice.
 */
#include <gtest/gtest.h>

#include "game/legacy/legacy_money.h"
#include "game/legacy/legacy_rules.h"

namespace game::legacy {
namespace {

using Kind = RuleEvent::Kind;

// At most two decimals, rounded, then trailing zeros dropped: 2.456 gives 2.46 and 2.5 stays 2.5.
// Zeros before the decimal point must survive, as in 30, and a tiny negative value must not print
// as -0.
TEST(LegacyMoney, FormatsDollarsWithoutTrailingZeros) {
    const struct {
        double value;
        const char* text;
    } cases[] = {{30.0, "30"}, {2.5, "2.5"}, {0.001, "0"}, {2.456, "2.46"}, {0.0, "0"},
                 {1234567.0, "1234567"}, {0.1, "0.1"}, {-0.001, "0"}, {65.0, "65"}};
    for (const auto& c : cases) EXPECT_EQ(format_money(c.value), c.text) << c.value;
}

TEST(LegacyMoney, UnitsAreHundredthsOfACent) {
    EXPECT_DOUBLE_EQ(to_dollars(300000), 30.0);
    EXPECT_DOUBLE_EQ(to_cents(10), 0.1);
    // 10 millicents are 0.001 dollars, which rounds away to nothing in two decimals.
    EXPECT_EQ(format_money(to_dollars(10)), "0");
}

// The claim is the wallet rounded down to whole blocks of 300000, with 5 dollars due for each
// block: 650000 holds two blocks, so 600000 and 10. At 299990 the wallet is one reward of 10 short
// and the offer stays closed.
TEST(LegacyMoney, ThirtyDollarOfferByWallet) {
    const struct {
        std::int64_t wallet;
        bool open;
        std::int64_t claim;
        std::int64_t due;
    } cases[] = {{0, false, 0, 0},           {299990, false, 0, 0},        {300000, true, 300000, 5},
                 {650000, true, 600000, 10}, {900000, true, 900000, 15}};
    for (const auto& c : cases) {
        const ClaimOffer offer = claim_offer_for(c.wallet);
        EXPECT_EQ(offer.open, c.open) << c.wallet;
        EXPECT_EQ(offer.claim_millicents, c.claim) << c.wallet;
        EXPECT_EQ(offer.payment_due_dollars, c.due) << c.wallet;
    }
}

// The full string is compared, markup and line breaks included, so any change of wording has to be
// made here as well.
TEST(LegacyMoney, OfferTextPrintsWholeAmounts) {
    EXPECT_EQ(claim_offer_text(claim_offer_for(300000)),
              "[b]Congratulations![/b]\nYou reached $30 from the $10,000 prize.\n\n"
              "1) Pay $5 (simulated) to claim cash.\n2) Get $30 store discount.\n"
              "If you choose Later, the amount stays saved and will be offered again when it grows.");
}

// The zone begins exactly at index 500000. A wallet of 7 cannot cover the penalty of 10 and stops
// at 0. The penalty notice and its log line come even when less, or nothing, could be taken.
TEST(LegacyRules, PenaltyOnlyInTheHardZoneAndNeverBelowZero) {
    const struct {
        std::int64_t index;
        std::int64_t wallet;
        std::int64_t after;
        std::size_t events;
    } cases[] = {{0, 100, 100, 1}, {499999, 100, 100, 1}, {500000, 100, 90, 3}, {500000, 7, 0, 3}, {900000, 0, 0, 3}};
    for (const auto& c : cases) {
        LegacyState state;
        state.current_question_index = c.index;
        state.wallet_millicents = c.wallet;
        const std::vector<RuleEvent> events = wrong_drop(state);
        EXPECT_EQ(state.wallet_millicents, c.after) << c.index;
        ASSERT_EQ(events.size(), c.events) << c.index;
        // The log line for the drop itself comes last, after any penalty messages.
        EXPECT_EQ(events.back(), (RuleEvent{Kind::LogLine, "", "Wrong drop"}));
        if (c.events == 3) {
            EXPECT_EQ(events[0], (RuleEvent{Kind::Notice, "Penalty", "Hard Zone penalty: -0.1 cent (0.001$)."}));
            EXPECT_EQ(events[1].body, "Penalty applied: -0.1 cent");
        }
    }
}

// Flattens events into strings so that a whole list can be compared in one go. Log lines get a
// "log:" mark, but the other kinds look alike here; a test that cares about the kind must check it
// separately.
std::vector<std::string> titles(const std::vector<RuleEvent>& events) {
    std::vector<std::string> out;
    for (const RuleEvent& e : events) out.push_back(e.kind == Kind::LogLine ? "log:" + e.body : e.title + ":" + e.body);
    return out;
}

// One solve short of everything: the 10000th correct answer brings the reward and both prizes, and
// the reward of 10 lifts the wallet from 299990 to 300000. The offer opens in that same solve, so
// the reward must be paid before the wallet is tested.
TEST(LegacyRules, CompletionAnnouncesRewardsPrizesAndSuggestionsInOrder) {
    LegacyState state;
    state.total_correct_answers = 9999;
    state.current_question_index = 9999;
    state.wallet_millicents = 299990;
    const CompletionOutcome outcome = complete_puzzle(state);
    EXPECT_EQ(titles(outcome.events),
              (std::vector<std::string>{"Hooray!:Reward added: 0.1 cent (0.001$). Keep going!", "log:Reward: +0.1 cent",
                                        "Prize:You won a T-shirt!", "Prize:You won stationery!",
                                        "log:30$ rule triggered"}));
    EXPECT_EQ(outcome.events[0].kind, Kind::Celebration);
    EXPECT_TRUE(outcome.offer.open);
    EXPECT_EQ(outcome.offer.claim_millicents, 300000);
    EXPECT_EQ(state.total_correct_answers, 10000);
    EXPECT_EQ(state.current_question_index, 10000);
    EXPECT_EQ(state.wallet_millicents, 300000);
}

// An index of 10000 triggers both suggestions, yet the test above, which ends at 10000, shows
// none: the index is read before it moves on. Index 0 is left out although every interval divides
// it. 120000 is a multiple of 2000 and 5000, so both suggestions appear, followed by the identity
// message.
TEST(LegacyRules, SuggestionsFollowTheIndexBeforeItAdvances) {
    const struct {
        std::int64_t index;
        bool identity_verified;
        std::vector<std::string> expected;
    } cases[] = {
        {0, false, {}},
        {2000, false, {"Suggestion:Consider creating a family documentary for YouTube revenue."}},
        {5000, false, {"Suggestion:50% discount available on psychology services and store items."}},
        {10000, false,
         {"Suggestion:Consider creating a family documentary for YouTube revenue.",
          "Suggestion:50% discount available on psychology services and store items."}},
        {120000, false,
         {"Suggestion:Consider creating a family documentary for YouTube revenue.",
          "Suggestion:50% discount available on psychology services and store items.",
          "Identity Verification:Identity not verified \u2013 prizes cannot be paid out."}},
        {240001, false, {}},
        {360000, true,
         {"Suggestion:Consider creating a family documentary for YouTube revenue.",
          "Suggestion:50% discount available on psychology services and store items."}},
    };
    for (const auto& c : cases) {
        LegacyState state;
        state.current_question_index = c.index;
        state.total_correct_answers = 1;  // no reward or prize on the next solve
        state.identity_verified = c.identity_verified;
        EXPECT_EQ(titles(complete_puzzle(state).events), c.expected) << c.index;
        EXPECT_EQ(state.current_question_index, c.index + 1);
    }
}

// Each choice starts from a fresh state with 650000. Cash and Discount take 600000 off the wallet
// and leave 50000, booked under different totals; Later leaves both the wallet and claim_enabled
// untouched.
TEST(LegacyRules, OfferChoicesMoveOnlyTheClaimAndLaterOffersAgain) {
    for (OfferChoice choice : {OfferChoice::Cash, OfferChoice::Discount, OfferChoice::Later}) {
        LegacyState state;
        state.wallet_millicents = 650000;
        state.total_correct_answers = 1;
        const ClaimOffer offer = complete_puzzle(state).offer;
        ASSERT_TRUE(offer.open);
        EXPECT_EQ(offer.payment_due_dollars, 10);
        const std::vector<RuleEvent> events = choose_offer(state, choice, offer);
        ASSERT_EQ(events.size(), 1u);
        if (choice == OfferChoice::Later) {
            EXPECT_EQ(events[0].title, "Saved");
            EXPECT_EQ(state.wallet_millicents, 650000);
            EXPECT_FALSE(state.claim_enabled);
            // No reward falls due on this solve, so the wallet is unchanged and the same claim is
            // offered again.
            const ClaimOffer again = complete_puzzle(state).offer;
            EXPECT_EQ(again.claim_millicents, offer.claim_millicents);
            continue;
        }
        EXPECT_EQ(state.wallet_millicents, 50000);
        EXPECT_TRUE(state.claim_enabled);
        if (choice == OfferChoice::Cash) {
            EXPECT_EQ(events[0].body, "Payment of $10 simulated. Cash claimed successfully.");
            EXPECT_EQ(state.claimed_cash_millicents, 600000);
        } else {
            EXPECT_EQ(events[0].title, "Discount (Simulated)");
            EXPECT_EQ(state.claimed_discount_millicents, 600000);
        }
        // The remaining 50000 is below one block, so the next solve opens no offer.
        EXPECT_FALSE(complete_puzzle(state).offer.open);
    }
}

// Fixed dates in March 2026 take the place of the system clock, so changes of day can be tested
// directly.
eng::clock::DateTime day(int d, int hour = 10) { return {2026, 3, d, hour, 0, 0}; }

// Three conditions must meet: 10800 seconds played, a claim made, and an index of at least 100000.
// Play time is counted in all three cases, whether or not the limit stops the game.
TEST(LegacyRules, DailyLimitStopsOnlyAfterAClaimAndLateInTheGame) {
    const struct {
        bool claim_enabled;
        std::int64_t index;
        bool stops;
    } cases[] = {{false, 900000, false}, {true, 99999, false}, {true, 100000, true}};
    for (const auto& c : cases) {
        LegacyState state;
        state.is_playing = true;
        state.claim_enabled = c.claim_enabled;
        state.current_question_index = c.index;
        state.daily_stamp = "2026-03-05";
        // One tick short of the limit. A tick adds 0.25, which binary floating point holds
        // exactly, so the sum is exactly 10800.
        state.daily_play_seconds = 10800.0 - 0.25;
        const TickOutcome outcome = game_tick(state, day(5));
        EXPECT_EQ(outcome.limit_reached, c.stops) << c.index;
        EXPECT_EQ(state.is_playing, !c.stops);
        EXPECT_DOUBLE_EQ(state.daily_play_seconds, 10800.0);
        if (c.stops) {
            EXPECT_EQ(outcome.events.at(0).body, "Daily play limit reached: 3 hours. Please come back tomorrow.");
            state.is_playing = true;  // Continue on the same day stops again at once
            EXPECT_TRUE(game_tick(state, day(5)).limit_reached);
        }
    }
}

TEST(LegacyRules, NextDayResetsPlayTimeAndIdleTicksCountNothing) {
    LegacyState state;
    state.daily_stamp = "2026-03-05";
    state.daily_play_seconds = 500.0;
    EXPECT_FALSE(game_tick(state, day(6)).limit_reached);
    EXPECT_EQ(state.daily_stamp, "2026-03-05");  // not playing: nothing
    state.is_playing = true;
    // The new date clears the 500 seconds before the tick is counted, which leaves 0.25. The log
    // line takes its time from the same date value, hence 09:00:00.
    game_tick(state, day(6, 9));
    EXPECT_EQ(state.daily_stamp, "2026-03-06");
    EXPECT_DOUBLE_EQ(state.daily_play_seconds, 0.25);
    ASSERT_EQ(state.history_log.size(), 1u);
    EXPECT_EQ(state.history_log[0], "[09:00:00] Daily limit reset");
}

}  // namespace
}  // namespace game::legacy
