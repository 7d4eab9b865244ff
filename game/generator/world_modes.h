// The generator's world modes: "language", ten psychology tracks and five
// simple (picture-only) worlds. Every mode text is mapped to one of them.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/core/variant.h"

namespace game::generator {

inline constexpr std::string_view QBK_WORLD_LANGUAGE = "language";
inline constexpr std::string_view QBK_WORLD_PSYCHOLOGY = "psychology";
inline constexpr std::string_view QBK_WORLD_FUN = "fun";
inline constexpr std::string_view QBK_ENGINE_LANGUAGE = "LanguageEngine";
inline constexpr std::string_view QBK_ENGINE_PSYCHOLOGY = "PsychologyEngine";
inline constexpr std::string_view QBK_ENGINE_FUN = "FunEngine";

inline constexpr std::array<std::string_view, 10> QBK_FINAL_PSYCHOLOGY_TRACKS{
    "psychology_general",   "psychology_parenting",  "psychology_career", "psychology_educational_guidance",
    "psychology_communication", "psychology_financial", "psychology_resilience", "psychology_teen",
    "psychology_adult",     "psychology_pre_marriage"};
inline constexpr std::array<std::string_view, 5> QBK_FINAL_SIMPLE_TRACKS{
    "simple_animals", "simple_historic_buildings", "simple_general", "simple_nature", "simple_birds"};

// Trimmed, lower-cased, "-" and blanks as "_", looked up in the alias table;
// anything else (the empty text too) is "language".
std::string normalize_puzzle_mode(std::string_view mode);
// Whether the text is a mode or one of the aliases (not the empty text).
bool names_puzzle_mode(std::string_view mode);
bool is_psychology_mode(std::string_view canonical_mode);
bool is_simple_mode(std::string_view canonical_mode);
// The photo bucket of a world: "language", "psychology" or the simple mode itself.
std::string dataset_bucket_for_mode(std::string_view mode);
// world, sub_mode, engine_name, runtime_type, text_density, engine_owner, engine_router.
eng::Dictionary engine_metadata_for_mode(std::string_view mode);

}  // namespace game::generator
