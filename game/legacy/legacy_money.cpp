/*
 * Formats dollar amounts and applies the wallet's penalty and claim rules. Wallet sums stay whole
 * numbers throughout; only the text shown to the player goes through floating point.
 */
#include "game/legacy/legacy_money.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace game::legacy {

std::string format_money(double value) {
    double rounded = std::round(value * 100.0) / 100.0;
    // Negative zero compares equal to 0.0, so the assignment replaces it with positive zero. For
    // example, -0.001 rounds to -0.0 and is printed as "0".
    if (rounded == 0.0) rounded = 0.0;  // no "-0"
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", rounded);
    // The text has a point and two decimals, so stripping zeros stops at the point at the latest:
    // "30.00" becomes "30." and then "30". The point must go last, or zeros of the whole part
    // could be cut.
    std::string result = text;
    while (!result.empty() && result.back() == '0') result.pop_back();
    if (!result.empty() && result.back() == '.') result.pop_back();
    return result;
}

std::int64_t wallet_after_penalty(std::int64_t wallet_millicents) {
    return std::max<std::int64_t>(0, wallet_millicents - kPenaltyWrongDropMillicents);
}

ClaimOffer claim_offer_for(std::int64_t wallet_millicents) {
    if (wallet_millicents < kThreshold30DollarsMillicents) return {};
    // Whole division drops the remainder: a wallet of 750000 (75 dollars) gives 2 multiples, a
    // claim of 600000 and a payment of 10 dollars.
    const std::int64_t multiples = wallet_millicents / kThreshold30DollarsMillicents;
    return {true, multiples * kThreshold30DollarsMillicents, multiples * kPaymentDuePerClaimDollars};
}

std::string claim_offer_text(const ClaimOffer& offer) {
    const std::string dollars = format_money(to_dollars(offer.claim_millicents));
    return "[b]Congratulations![/b]\nYou reached $" + dollars + " from the $10,000 prize.\n\n1) Pay $" +
           std::to_string(offer.payment_due_dollars) + " (simulated) to claim cash.\n2) Get $" + dollars +
           " store discount.\nIf you choose Later, the amount stays saved and will be offered again when it grows.";
}

}  // namespace game::legacy
