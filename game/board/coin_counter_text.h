// What the board's coin counter says for a total of tiny coins, and which
// reward a new total earns. Ten tiny coins make a cent and a hundred cents a
// dollar, so the dollar milestone falls on every 1000 tiny coins.
#pragma once

#include <string>

namespace game::board {

inline constexpr int kTinyCoinsPerCent = 10;
inline constexpr int kCentsPerDollar = 100;

struct CoinCounterText {
    std::string amount;    // "7¢", "$1.02"
    std::string progress;  // tiny coins towards the next cent, "5/10"
};
CoinCounterText coin_counter_text(long long total_tiny);

enum class CoinMilestone { none, cent, dollar };
CoinMilestone coin_milestone(long long total_tiny);

}  // namespace game::board
