/*
 * Maps free mode texts to canonical puzzle modes and derives a dataset bucket and engine metadata
 * from them. Texts are first brought to one spelling, then looked up in an alias table, with
 * language as the fallback. The canonical mode is next tested against the psychology and simple
 * track lists, which decides its family. The tables are constant and nothing is stored between
 * calls.
 */
#include "game/generator/world_modes.h"

#include <algorithm>
#include <initializer_list>

#include "engine/core/string_utils.h"
#include "game/generator/generator_contract.h"

namespace game::generator {
namespace {

// Aliases must be written as mode_named spells its token, in lower case with underscores, or they
// cannot match. Rows are searched from the top, so an alias listed twice would belong to the first
// row.
struct ModeAliases {
    std::string_view mode;
    std::initializer_list<std::string_view> aliases;
};

// Texts accepted for each canonical mode besides the mode itself.
const ModeAliases kModeAliases[] = {
    {"language", {"english", "alphabet", "a_z", "az", "course", "english_course"}},
    {"psychology_general", {"psychology", "general_psychology", "mind", "growth", "calm", "confidence", "psychology_growth"}},
    {"psychology_parenting", {"parenting", "parents", "parent", "family_guidance"}},
    {"psychology_career", {"career", "job", "jobs", "work", "profession"}},
    {"psychology_educational_guidance",
     {"educational_guidance", "education_guidance", "education", "study_guidance", "school_guidance",
      "academic_guidance", "psychology_education"}},
    {"psychology_communication", {"communication", "communication_skills", "social_skills"}},
    {"psychology_financial", {"financial", "finance", "money_psychology", "financial_psychology"}},
    {"psychology_resilience", {"resilience", "recovery", "grief", "grief_recovery"}},
    {"psychology_teen", {"teen", "teenager", "teen_psychology", "youth"}},
    {"psychology_adult", {"adult", "adult_psychology"}},
    {"psychology_pre_marriage", {"pre_marriage", "premarriage", "marriage", "relationship_readiness"}},
    {"simple_animals", {"animals", "animal"}},
    {"simple_historic_buildings", {"historic_buildings", "historic", "history", "landmarks", "buildings"}},
    {"simple_general", {"general", "general_fun", "simple", "image_only", "casual"}},
    {"simple_nature", {"nature", "plants", "flowers", "forest", "environment"}},
    {"simple_birds", {"birds", "bird"}},
};

// One value per family, shared by all its modes; the mode itself goes into the metadata
// separately.
struct FamilyMetadata {
    std::string_view world, engine_name, runtime_type, text_density;
};
constexpr FamilyMetadata kPsychologyFamily{QBK_WORLD_PSYCHOLOGY, QBK_ENGINE_PSYCHOLOGY, "focused_psychology_learning",
                                           "focused"};
constexpr FamilyMetadata kSimpleFamily{QBK_WORLD_FUN, QBK_ENGINE_FUN, "image_only_visual_puzzle", "minimal"};
constexpr FamilyMetadata kLanguageFamily{QBK_WORLD_LANGUAGE, QBK_ENGINE_LANGUAGE, "az_language_learning", "normal"};

// The canonical mode a text names by itself or by an alias; empty for none.
std::string_view mode_named(std::string_view mode) {
    // Trimming comes first so that outer spaces do not turn into underscores. " Grief-Recovery "
    // becomes "grief_recovery" and names psychology_resilience. The whole token has to match, so
    // "my career" names no mode.
    const std::string token = eng::replace(eng::replace(eng::to_lower(eng::trim(mode)), "-", "_"), " ", "_");
    for (const ModeAliases& row : kModeAliases) {
        if (token == row.mode || std::find(row.aliases.begin(), row.aliases.end(), token) != row.aliases.end())
            return row.mode;
    }
    return {};
}

}  // namespace

// An unknown or empty text gives the language world, so callers get a usable mode but cannot see
// that the fallback was taken; names_puzzle_mode tells them. The result is a copy the caller owns.
std::string normalize_puzzle_mode(std::string_view mode) {
    const std::string_view named = mode_named(mode);
    return std::string(named.empty() ? QBK_WORLD_LANGUAGE : named);
}

bool names_puzzle_mode(std::string_view mode) { return !mode_named(mode).empty(); }

// Compares the text as given, without trimming or alias lookup, so pass it the result of
// normalize_puzzle_mode, as the two functions at the end do. The same holds for is_simple_mode.
bool is_psychology_mode(std::string_view mode) {
    return std::find(QBK_FINAL_PSYCHOLOGY_TRACKS.begin(), QBK_FINAL_PSYCHOLOGY_TRACKS.end(), mode) !=
           QBK_FINAL_PSYCHOLOGY_TRACKS.end();
}

bool is_simple_mode(std::string_view mode) {
    return std::find(QBK_FINAL_SIMPLE_TRACKS.begin(), QBK_FINAL_SIMPLE_TRACKS.end(), mode) !=
           QBK_FINAL_SIMPLE_TRACKS.end();
}

// Psychology tracks share one bucket, while a simple mode keeps a bucket of its own under its
// canonical name. What is left goes to language, unknown texts included.
std::string dataset_bucket_for_mode(std::string_view mode) {
    const std::string canonical = normalize_puzzle_mode(mode);
    if (is_psychology_mode(canonical)) return std::string(QBK_WORLD_PSYCHOLOGY);
    if (is_simple_mode(canonical)) return canonical;
    return std::string(QBK_WORLD_LANGUAGE);
}

eng::Dictionary engine_metadata_for_mode(std::string_view mode) {
    namespace k = contract::keys;
    const std::string canonical = normalize_puzzle_mode(mode);
    // The tests run in the same order as in dataset_bucket_for_mode; keep the two in step, or a
    // mode's bucket and its engine could belong to different families.
    const FamilyMetadata& family = is_psychology_mode(canonical) ? kPsychologyFamily
                                   : is_simple_mode(canonical)   ? kSimpleFamily
                                                                 : kLanguageFamily;
    return eng::Dictionary{
        {k::world, family.world},
        {k::sub_mode, canonical},
        {k::engine_name, family.engine_name},
        {k::runtime_type, family.runtime_type},
        {k::text_density, family.text_density},
        {k::engine_owner, "PuzzleGenerator"},
        {k::engine_router, "AAA_GLOBAL_10_WORLD_CORE_PURGE_FINAL"},
    };
}

}  // namespace game::generator
