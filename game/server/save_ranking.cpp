/*
 * Ranks, fingerprints and compares save payloads, so that a queue of saves can tell which is
 * newer, which is a repeat and which adds nothing. The functions keep no state and read fields by
 * key, with a missing number counting as zero. Rank and preview test share the same number
 * readers, so they agree on how fractions are treated.
 */
#include "game/server/save_ranking.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/json.h"
#include "engine/core/string_utils.h"
#include "engine/os/crypto.h"

namespace game::server {

namespace {

// Floats are cut toward zero: 3.9 gives 3 and -3.9 gives -3.
std::int64_t whole(const eng::Dictionary& payload, std::string_view key) {
    const eng::Variant value = payload.get(key, 0);
    if (value.is_float()) return static_cast<std::int64_t>(std::trunc(value.to_float()));
    return value.to_int();
}

// Rounding absorbs binary fraction error: 0.29 * 100 comes out just under 29, and cutting it would
// give 28.
std::int64_t cents(const eng::Dictionary& payload, std::string_view key) {
    return static_cast<std::int64_t>(std::llround(payload.get(key, 0.0).to_float() * 100.0));
}

SaveSequence power_of_ten(int exponent) {
    SaveSequence value = 1;
    for (int i = 0; i < exponent; ++i) value *= 10;
    return value;
}

std::int64_t progress_index(const eng::Dictionary& payload) {
    return std::max(whole(payload, "current_puzzle_index"), whole(payload, "question_index"));
}

constexpr std::array<const char*, 9> kProfileFields = {"first_name", "last_name", "email", "phone", "country_code",
                                                       "locale", "gender", "birth_date", "age"};

}  // namespace

SaveSequence save_sequence(const eng::Dictionary& payload) {
    const std::int64_t p = std::max({whole(payload, "current_puzzle_index"), whole(payload, "question_index"),
                                     whole(payload, "puzzle_completed_total")});
    // Each cast precedes its multiplication, so the products are computed in SaveSequence. Index
    // 3, 2 completed, score 50 and wallet 1.50 give 3002005001500000 before bank, revision and
    // time are added. The terms are summed: a score of 10000 weighs as much as one completed
    // puzzle.
    return SaveSequence(p) * power_of_ten(15) + SaveSequence(whole(payload, "puzzle_completed_total")) * power_of_ten(12) +
           SaveSequence(whole(payload, "score_amount")) * power_of_ten(8) +
           SaveSequence(cents(payload, "wallet_amount")) * power_of_ten(4) + cents(payload, "bank_amount") +
           whole(payload, "client_save_revision") + whole(payload, "client_ts");
}

std::string save_sequence_text(SaveSequence sequence) {
    if (sequence == 0) return "0";
    const bool negative = sequence < 0;
    std::string digits;
    while (sequence != 0) {
        const int digit = static_cast<int>(sequence % 10);
        // Negating digit by digit avoids negating the whole value, which would overflow for the
        // lowest one. -305 collects "503-", which is then reversed.
        digits += static_cast<char>('0' + (negative ? -digit : digit));
        sequence /= 10;
    }
    if (negative) digits += '-';
    return {digits.rbegin(), digits.rend()};
}

std::string payload_stable_hash(const eng::Dictionary& payload) {
    // Sorted keys make the hash independent of the order in which fields were added.
    return eng::crypto::sha256_hex(eng::json_stringify(payload, eng::JsonStyle::Sorted));
}

int review_count(const eng::Dictionary& payload) {
    // The first key holding an array decides, even if that array is empty.
    for (const char* key : {"qbk_review_completed_snapshots_aaa", "review_completed_snapshots"}) {
        if (const eng::Variant* value = payload.find(key); value && value->is_array()) {
            return static_cast<int>(value->as_array().size());
        }
    }
    return 0;
}

// True lets the caller drop the pending save, so any gain in progress or money, or a changed
// profile field, must give false.
bool is_only_next_preview(const eng::Dictionary& accepted, const eng::Dictionary& pending) {
    if (accepted.empty() || pending.empty()) return false;
    if (whole(pending, "puzzle_completed_total") > whole(accepted, "puzzle_completed_total") ||
        whole(pending, "score_amount") > whole(accepted, "score_amount") ||
        cents(pending, "wallet_amount") > cents(accepted, "wallet_amount") ||
        cents(pending, "bank_amount") > cents(accepted, "bank_amount") ||
        review_count(pending) > review_count(accepted)) {
        return false;
    }
    for (const char* key : kProfileFields) {
        const std::string value = eng::trim(pending.get(key, "").to_string());
        // A blank pending field counts as not supplied, not as a change.
        if (!value.empty() && value != eng::trim(accepted.get(key, "").to_string())) return false;
    }
    const std::int64_t accepted_index = progress_index(accepted);
    const std::int64_t pending_index = progress_index(pending);
    const std::string accepted_sentence = accepted.get("generated_sentence_text", "").to_string();
    const std::string pending_sentence = pending.get("generated_sentence_text", "").to_string();
    // With index 5 accepted, index 6 with a new sentence is a preview; index 6 with the old
    // sentence is not.
    if (pending_index >= accepted_index && !pending_sentence.empty() && pending_sentence != accepted_sentence) {
        return true;
    }
    return pending_index == accepted_index && pending_sentence == accepted_sentence;
}

}  // namespace game::server
