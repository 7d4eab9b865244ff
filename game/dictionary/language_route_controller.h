// A self-contained route for the language world: 13 opening A puzzles, 520
// A to Z positions (20 frames a letter), then 100 rounds of one picture per
// letter; 3133 positions a cycle. Stateless.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/variant.h"

namespace game::dictionary {

// Defines the layout of the language route and the arithmetic that moves along it. A position is a
// running count that may pass the end of a cycle; it is reduced modulo the cycle length when a
// slot is worked out. Progress is therefore stored as one integer, and next_position advances it.
class LanguageRouteController {
public:
    static constexpr std::string_view LAW_ID = "LANGUAGE_ROUTE_13_OPENING_520_AZ_ROUNDS_FINAL_AAA";
    static constexpr std::string_view PHASE_OPENING_A = "00_opening_13_a_puzzles";
    static constexpr std::string_view PHASE_CORE_520 = "01_strict_520_a_to_z";
    static constexpr std::string_view PHASE_UPLOADED_AZ = "02_uploaded_generated_single_image_a_to_z_rounds";
    static constexpr std::int64_t OPENING_A_COUNT = 13;
    static constexpr std::int64_t CORE_FRAMES_PER_LETTER = 20;
    static constexpr std::int64_t LETTERS_PER_ROUND = 26;
    static constexpr std::int64_t CORE_AZ_COUNT = CORE_FRAMES_PER_LETTER * LETTERS_PER_ROUND;
    static constexpr std::int64_t UPLOADED_ROUNDS_MAX = 100;
    static constexpr std::int64_t UPLOADED_SLOTS_MAX = UPLOADED_ROUNDS_MAX * LETTERS_PER_ROUND;
    // 13 + 520 + 2600 = 3133. Changing a count it is built from changes which slot a stored
    // position leads to.
    static constexpr std::int64_t FINAL_CYCLE_LENGTH = OPENING_A_COUNT + CORE_AZ_COUNT + UPLOADED_SLOTS_MAX;
    static constexpr std::string_view LANGUAGE_ONLY_CATEGORY = "language";
    static constexpr std::string_view LANGUAGE_ONLY_ENGINE = "LanguageEngine";
    static constexpr std::string_view LANGUAGE_ONLY_MODE = "language";

    static std::int64_t normalize_position(std::int64_t value) { return value < 0 ? 0 : value; }
    // Negatives must be raised to 0 first, because % keeps the sign in C++: -1 % 3133 is -1.
    static std::int64_t normalize_cycle_position(std::int64_t value) { return normalize_position(value) % FINAL_CYCLE_LENGTH; }
    static std::string letter_from_index(std::int64_t letter_index);
    static eng::Dictionary route_for_position(std::int64_t value);
    // Stays at INT64_MAX, since adding 1 there would be signed overflow. A negative value counts
    // as 0, so the result is 1.
    static std::int64_t next_position(std::int64_t value) {
        const std::int64_t p = normalize_position(value);
        return p == INT64_MAX ? p : p + 1;
    }
    static std::int64_t reset_position() { return 0; }
    static std::int64_t sanitize_language_progress_from_profile(const eng::Dictionary& profile);
    static eng::Dictionary apply_route_to_payload(const eng::Dictionary& payload, const eng::Dictionary& route);
};

}  // namespace game::dictionary
