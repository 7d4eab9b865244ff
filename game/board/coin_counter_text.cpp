/*
 * Splits a total of tiny coins by whole-number division into the counter's two texts, and tests
 * the same total for a milestone.
 */
#include "game/board/coin_counter_text.h"

#include <cstdio>

namespace game::board {

CoinCounterText coin_counter_text(long long total_tiny) {
    const long long tiny = total_tiny % kTinyCoinsPerCent;
    const long long cents = total_tiny / kTinyCoinsPerCent;
    const long long dollars = cents / kCentsPerDollar;
    char amount[48];
    if (dollars > 0) {
        // 1025 tiny coins are 102 cents and read "$1.02"; the padding keeps the zero.
        std::snprintf(amount, sizeof amount, "$%lld.%02lld", dollars, cents % kCentsPerDollar);
    } else {
        std::snprintf(amount, sizeof amount, "%lld\u00a2", cents);
    }
    return {amount, std::to_string(tiny) + "/10"};
}

CoinMilestone coin_milestone(long long total_tiny) {
    // Tested first, since a whole dollar is also a whole cent.
    if (total_tiny % (kTinyCoinsPerCent * kCentsPerDollar) == 0) return CoinMilestone::dollar;
    if (total_tiny % kTinyCoinsPerCent == 0) return CoinMilestone::cent;
    return CoinMilestone::none;
}

}  // namespace game::board
