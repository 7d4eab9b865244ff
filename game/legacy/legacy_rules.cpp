/*
 * Applies the game's rules to a LegacyState and returns the events for the screen to show or log.
 * A solve may open an offer, and the player's choice then goes to choose_offer() with that same
 * offer. Accepting one sets claim_enabled, which game_tick() needs before it enforces the daily
 * limit. The functions change the state in place but neither save it nor write to its log, except
 * that a tick may log a change of day.
 */
#include "game/legacy/legacy_rules.h"

namespace game::legacy {
namespace {

RuleEvent notice(std::string title, std::string body) {
    return {RuleEvent::Kind::Notice, std::move(title), std::move(body)};
}

RuleEvent log_line(std::string line) { return {RuleEvent::Kind::LogLine, "", std::move(line)}; }

// Zero is a multiple of everything, so without the first test each periodic notice would fire at
// question index 0.
bool is_period(std::int64_t count, std::int64_t every) { return count > 0 && count % every == 0; }

struct PeriodicNotice {
    std::int64_t every;
    const char* title;
    const char* body;
};

// Prizes by solve count, in the order they are announced.
constexpr PeriodicNotice kPrizes[] = {
    {kTshirtPrizeEvery, "Prize", "You won a T-shirt!"},
    {kStationeryPrizeEvery, "Prize", "You won stationery!"},
};

// Suggestions by question index.
constexpr PeriodicNotice kSuggestions[] = {
    {kFamilyDocSuggestEvery, "Suggestion", "Consider creating a family documentary for YouTube revenue."},
    {kDiscountSuggestEvery, "Suggestion", "50% discount available on psychology services and store items."},
};

}  // namespace

// The order matters: the solve is counted first, the reward is paid before the offer is judged,
// and the question index moves on last.
CompletionOutcome complete_puzzle(LegacyState& state) {
    CompletionOutcome outcome;
    auto& events = outcome.events;
    state.total_correct_answers += 1;
    const std::int64_t solves = state.total_correct_answers;
    if (is_period(solves, kRewardEveryNSolves)) {
        // A wallet of 299990 reaches 300000 here, so the same solve already opens the 30-dollar
        // offer.
        state.wallet_millicents += kRewardPer10SolvesMillicents;
        events.push_back({RuleEvent::Kind::Celebration, "Hooray!", "Reward added: 0.1 cent (0.001$). Keep going!"});
        events.push_back(log_line("Reward: +0.1 cent"));
    }
    // Several periods can meet: solve 10000 pays the reward and then announces the T-shirt and the
    // stationery, in that order.
    for (const PeriodicNotice& prize : kPrizes) {
        if (is_period(solves, prize.every)) events.push_back(notice(prize.title, prize.body));
    }
    // The index still points at the question just solved, while the prizes above go by the number
    // of solves.
    const std::int64_t index = state.current_question_index;
    for (const PeriodicNotice& suggestion : kSuggestions) {
        if (is_period(index, suggestion.every)) events.push_back(notice(suggestion.title, suggestion.body));
    }
    if (is_period(index, kIdentityCheckEvery) && !state.identity_verified) {
        events.push_back(notice("Identity Verification", "Identity not verified \u2013 prizes cannot be paid out."));
    }
    // The wallet is only looked at here; the claimed amount leaves it in choose_offer().
    outcome.offer = claim_offer_for(state.wallet_millicents);
    if (outcome.offer.open) events.push_back(log_line("30$ rule triggered"));
    state.current_question_index += 1;
    return outcome;
}

std::vector<RuleEvent> wrong_drop(LegacyState& state) {
    std::vector<RuleEvent> events;
    // Index 500000 itself already costs the penalty. The wallet stops at 0, so one holding 4 units
    // loses just those 4.
    if (state.current_question_index >= kHardZoneStart) {
        state.wallet_millicents = wallet_after_penalty(state.wallet_millicents);
        events.push_back(notice("Penalty", "Hard Zone penalty: -0.1 cent (0.001$)."));
        events.push_back(log_line("Penalty applied: -0.1 cent"));
    }
    events.push_back(log_line("Wrong drop"));
    return events;
}

// Cash and Discount differ only in the total they add to and the notice they give. The subtraction
// has no floor, so the offer must have been made for the current wallet: 750000 with an offer of
// 600000 leaves 150000.
std::vector<RuleEvent> choose_offer(LegacyState& state, OfferChoice choice, const ClaimOffer& offer) {
    switch (choice) {
        case OfferChoice::Cash:
            state.claim_enabled = true;
            state.claimed_cash_millicents += offer.claim_millicents;
            state.wallet_millicents -= offer.claim_millicents;
            return {notice("Payment (Simulated)", "Payment of $" + std::to_string(offer.payment_due_dollars) +
                                                      " simulated. Cash claimed successfully.")};
        case OfferChoice::Discount:
            state.claim_enabled = true;
            state.claimed_discount_millicents += offer.claim_millicents;
            state.wallet_millicents -= offer.claim_millicents;
            return {notice("Discount (Simulated)", "Discount registered successfully in your account.")};
        case OfferChoice::Later:
            // Later changes nothing in the state; the notice after the switch is its whole effect.
            break;
    }
    return {notice("Saved", "No problem. Your amount stays saved and will be offered again later.")};
}

TickOutcome game_tick(LegacyState& state, const eng::clock::DateTime& now) {
    TickOutcome outcome;
    if (!state.is_playing) return outcome;
    // The stamp comes before the addition, so the first tick of a new day resets the time and then
    // counts toward that day.
    state.update_daily_stamp(now);
    state.daily_play_seconds += kGameTickSeconds;
    // Play time is added up even while the limit does not apply, so time played earlier that day
    // counts once it does.
    const bool limit_applies = state.claim_enabled && state.current_question_index >= kDailyLimitStartIndex;
    // The limit is 10800 seconds, or 43200 ticks of 0.25. Clearing is_playing makes later ticks
    // return at the top, so the notice is not repeated on each of them.
    if (limit_applies && state.daily_play_seconds >= kDailyLimitHours * 3600.0) {
        state.is_playing = false;
        outcome.limit_reached = true;
        outcome.events.push_back(
            notice("Daily Limit", "Daily play limit reached: 3 hours. Please come back tomorrow."));
    }
    return outcome;
}

}  // namespace game::legacy
