/*
 * Maps a saved position to one slot of the repeating language route and copies that slot into a
 * lesson payload. Callers usually go from a profile through
 * sanitize_language_progress_from_profile to route_for_position, and hand the resulting dictionary
 * to apply_route_to_payload. No state is held between calls, so the same position gives the same
 * route. The phase decides which extra keys the route carries, and readers should check it before
 * using them.
 */
#include "game/dictionary/language_route_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/format.h"
#include "engine/core/string_utils.h"

namespace game::dictionary {

using L = LanguageRouteController;

// Out-of-range indexes are clamped, so -1 gives "A" and 26 gives "Z".
std::string L::letter_from_index(std::int64_t letter_index) {
    return std::string(1, char('A' + std::clamp<std::int64_t>(letter_index, 0, 25)));
}

eng::Dictionary L::route_for_position(std::int64_t value) {
    // p keeps counting across cycles while c restarts: position 3133 has c = 0 and is the first
    // opening puzzle again, yet global_position stays 3133.
    const std::int64_t p = normalize_position(value);
    const std::int64_t c = p % FINAL_CYCLE_LENGTH;
    // The bounds are half open: c 0 to 12 is the opening, 13 to 532 the core, 533 to 3132 the
    // uploaded rounds.
    const std::string_view phase = c < OPENING_A_COUNT ? PHASE_OPENING_A
                                   : c < OPENING_A_COUNT + CORE_AZ_COUNT ? PHASE_CORE_520
                                                                         : PHASE_UPLOADED_AZ;
    eng::Dictionary route{{"law_id", std::string(LAW_ID)},
                          {"mode", std::string(LANGUAGE_ONLY_MODE)},
                          {"category", std::string(LANGUAGE_ONLY_CATEGORY)},
                          {"engine", std::string(LANGUAGE_ONLY_ENGINE)},
                          {"world", std::string(LANGUAGE_ONLY_CATEGORY)},
                          {"phase", std::string(phase)},
                          {"global_position", p},
                          {"route_position", c},
                          {"cycle_position", c},
                          {"language_only", true},
                          {"block_cross_world_content", true},
                          {"allow_psychology", false},
                          {"allow_fun", false},
                          {"allow_history_as_language_fallback", false}};
    if (phase == PHASE_OPENING_A) {
        route.set("opening_index", c);
        route.set("opening_number", c + 1);
        // az_index restarts at 0 in the core phase, so it identifies a slot only together with the
        // phase.
        route.set("az_index", c);
        route.set("letter_index", 0);
        route.set("letter", "A");
        route.set("frames_per_letter", OPENING_A_COUNT);
        route.set("slot_key", eng::format("OPENING_A_%02d", c + 1));
    } else if (phase == PHASE_CORE_520) {
        // Letters advance after 20 frames. Position 40 gives core 27, letter_index 1 and frame 7,
        // so the slot key is "B_08".
        const std::int64_t core = c - OPENING_A_COUNT;
        const std::int64_t letter_index = core / CORE_FRAMES_PER_LETTER;
        const std::int64_t frame = core % CORE_FRAMES_PER_LETTER;
        route.set("core_index", core);
        route.set("az_index", core);
        route.set("letter_index", letter_index);
        route.set("letter", letter_from_index(letter_index));
        route.set("frame_index", frame);
        route.set("frame_number", frame + 1);
        route.set("frames_per_letter", CORE_FRAMES_PER_LETTER);
        route.set("slot_key", eng::format("%s_%02d", letter_from_index(letter_index), frame + 1));
    } else {
        // Here the letter changes at each step and the round after 26 steps, the reverse of the
        // core phase. Position 560 gives uploaded 27, round 1 and letter_index 1, so the slot key
        // is "UPLOADED_R002_B". This branch sets no az_index or frames_per_letter.
        const std::int64_t uploaded = c - OPENING_A_COUNT - CORE_AZ_COUNT;
        const std::int64_t round = uploaded / LETTERS_PER_ROUND;
        const std::int64_t letter_index = uploaded % LETTERS_PER_ROUND;
        route.set("uploaded_index", uploaded);
        route.set("uploaded_round_index", round);
        route.set("uploaded_round", round + 1);
        route.set("letter_index", letter_index);
        route.set("letter", letter_from_index(letter_index));
        route.set("frame_index", round);
        route.set("frame_number", round + 1);
        route.set("slot_key", eng::format("UPLOADED_R%03d_%s", round + 1, letter_from_index(letter_index)));
    }
    return route;
}

// Tries the three keys in order and returns the first usable number; an unusable value passes the
// turn to the next key. A negative number counts as usable and yields 0, as does a profile with no
// usable key.
std::int64_t L::sanitize_language_progress_from_profile(const eng::Dictionary& profile) {
    for (const char* key : {"language_route_position", "language_law_position", "qbk_language_route_position"}) {
        const eng::Variant* value = profile.find(key);
        if (!value) continue;
        if (value->is_int()) return normalize_position(value->to_int());
        if (value->is_float()) {
            const double real = value->to_float();
            // Out-of-range and non-finite reals are no position.
            if (std::isfinite(real) && real < 9.0e18 && real > -9.0e18) return normalize_position(std::int64_t(real));
            continue;
        }
        if (value->is_string()) {
            const std::string text = eng::trim(value->as_string());
            // At most 18 characters are accepted, so the number fits in 64 bits whatever its
            // digits.
            if (eng::is_valid_int(text) && text.size() < 19) return normalize_position(eng::Variant(text).to_int());
        }
    }
    return 0;
}

// Works on a copy of the payload and overwrites the keys it sets. An empty route falls back to the
// first slot: position 0, letter "A", "OPENING_A_01".
eng::Dictionary L::apply_route_to_payload(const eng::Dictionary& payload, const eng::Dictionary& route) {
    eng::Dictionary out = payload;
    const std::string phase = route.get("phase", std::string(PHASE_OPENING_A)).to_string();
    out.set("qbk_language_law_id", std::string(LAW_ID));
    out.set("qbk_language_route", route);
    out.set("generated_category", "language");
    out.set("generated_lesson_type", phase);
    out.set("language_route_position", route.get("global_position", 0).to_int());
    out.set("language_route_phase", phase);
    out.set("language_route_letter", route.get("letter", "A"));
    out.set("language_route_slot_key", route.get("slot_key", "OPENING_A_01"));
    return out;
}

}  // namespace game::dictionary
