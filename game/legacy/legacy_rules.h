// The legacy game's rules on its state: a solved puzzle, a wrong drop, the
// offer choices and the play-time tick. Each gives what the screen must show
// or log, in order; the screen shows notices and saves.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/legacy/legacy_money.h"
#include "game/legacy/legacy_state.h"

namespace game::legacy {

inline constexpr std::int64_t kQuestionsTotal = 1000000;
inline constexpr std::int64_t kHardZoneStart = 500000;
inline constexpr std::int64_t kFamilyDocSuggestEvery = 2000;
inline constexpr std::int64_t kDiscountSuggestEvery = 5000;
inline constexpr std::int64_t kIdentityCheckEvery = 120000;
inline constexpr std::int64_t kTshirtPrizeEvery = 1000;
inline constexpr std::int64_t kStationeryPrizeEvery = 10000;
inline constexpr std::int64_t kDailyLimitStartIndex = 100000;
inline constexpr double kDailyLimitHours = 3.0;
inline constexpr double kGameTickSeconds = 0.25;

struct RuleEvent {
    enum class Kind { Notice, Celebration, LogLine };
    Kind kind = Kind::Notice;
    std::string title;  // empty for a log line
    std::string body;   // the notice's body or the log line
    bool operator==(const RuleEvent&) const = default;
};

struct CompletionOutcome {
    std::vector<RuleEvent> events;
    ClaimOffer offer;  // open when the offer dialog must show
};

// Counts the solve, pays the reward, announces prizes and suggestions, looks
// at the 30-dollar rule and moves to the next question.
CompletionOutcome complete_puzzle(LegacyState& state);

// Every wrong drop is logged; from the hard zone on it also costs a penalty.
std::vector<RuleEvent> wrong_drop(LegacyState& state);

enum class OfferChoice { Cash, Discount, Later };
std::vector<RuleEvent> choose_offer(LegacyState& state, OfferChoice choice, const ClaimOffer& offer);

// One tick of play; true when the daily limit stops play (is_playing is
// then false and the notice is in events).
struct TickOutcome {
    bool limit_reached = false;
    std::vector<RuleEvent> events;
};
TickOutcome game_tick(LegacyState& state, const eng::clock::DateTime& now);

}  // namespace game::legacy
