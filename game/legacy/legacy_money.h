// Money of the legacy game. Amounts are whole units the game calls
// millicents: 100 units to a cent, 10000 to a dollar.
#pragma once

#include <cstdint>
#include <string>

namespace game::legacy {

inline constexpr std::int64_t kMillicentsPerCent = 100;
inline constexpr std::int64_t kMillicentsPerDollar = 10000;
inline constexpr std::int64_t kRewardEveryNSolves = 10;
inline constexpr std::int64_t kRewardPer10SolvesMillicents = 10;
inline constexpr std::int64_t kPenaltyWrongDropMillicents = 10;
inline constexpr std::int64_t kThreshold30DollarsMillicents = 30 * kMillicentsPerDollar;
inline constexpr std::int64_t kPaymentDuePerClaimDollars = 5;

inline double to_dollars(std::int64_t millicents) { return double(millicents) / double(kMillicentsPerDollar); }
inline double to_cents(std::int64_t millicents) { return double(millicents) / double(kMillicentsPerCent); }

// Rounded to two decimals, trailing zeros and point dropped: 30.0 -> "30",
// 2.5 -> "2.5", 2.456 -> "2.46", 0.001 -> "0".
std::string format_money(double value);

// The wallet after a wrong drop in the hard zone; never below 0.
std::int64_t wallet_after_penalty(std::int64_t wallet_millicents);

// What the 30-dollar offer proposes for a wallet: whole multiples of 30
// dollars, five dollars of (simulated) payment per multiple.
struct ClaimOffer {
    bool open = false;
    std::int64_t claim_millicents = 0;
    std::int64_t payment_due_dollars = 0;
};
ClaimOffer claim_offer_for(std::int64_t wallet_millicents);

// The offer dialog's text, bold markup on.
std::string claim_offer_text(const ClaimOffer& offer);

}  // namespace game::legacy
