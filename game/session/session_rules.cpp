/*
 * Turns loosely written setup tokens into one of ten fixed world ids and derives the world,
 * engine, category and runtime type from them. A token is cleaned, looked up in the alias table,
 * and the resulting mode and sub-mode ids are tested together. Language outranks psychology, which
 * outranks the rest, so the derived values agree with each other. Unknown input is no error: it
 * ends as "language".
 */
#include "game/session/session_rules.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "engine/core/string_utils.h"

namespace game::session {
namespace {

// Tokens are compared exactly after clean_token, so they must be written in lower case with
// underscores. Each id is also listed among its own tokens; normalising an id a second time
// therefore returns it unchanged.
struct WorldAliases {
    std::string_view world_id;
    std::initializer_list<std::string_view> tokens;
};

// The home hub's world ids and the tokens accepted for each.
const std::array<WorldAliases, 10> kWorldAliases{{
    {"language", {"language", "english", "learn_english", "course", "english_course", "alphabet", "a_z", "az"}},
    {"psychology_general", {"psychology", "psychology_general", "general_psychology", "growth", "mind", "mindset"}},
    {"psychology_parenting", {"parenting", "parents", "parent", "psychology_parenting", "family_guidance"}},
    {"psychology_career", {"career", "job", "jobs", "work", "profession", "psychology_career"}},
    {"psychology_educational_guidance",
     {"educational_guidance", "education_guidance", "study_guidance", "school_guidance", "academic_guidance",
      "psychology_educational_guidance"}},
    {"simple_animals", {"animals", "animal", "simple_animals"}},
    {"simple_historic_buildings",
     {"historic_buildings", "historic", "history", "landmarks", "buildings", "simple_historic_buildings"}},
    {"simple_general", {"general", "general_fun", "simple", "fun", "simple_general", "image_only", "casual"}},
    {"simple_nature", {"nature", "plants", "flowers", "forest", "environment", "simple_nature"}},
    {"simple_birds", {"birds", "bird", "simple_birds"}},
}};

// Meant for normalised ids: a bare "psychology" lacks the underscore and would not match.
bool is_psychology(std::string_view id) { return eng::begins_with(id, "psychology_"); }
bool is_simple(std::string_view id) { return eng::begins_with(id, "simple_"); }

// The normalised mode m and the sub-mode s read with it, which the derived rules test.
struct ModePair {
    std::string m, s;
};

// An empty sub-mode becomes a copy of m. An unknown one becomes "language", which then decides the
// engine, category and runtime type.
ModePair mode_pair(std::string_view mode, std::string_view sub_mode) {
    std::string m = normalize_mode(mode);
    std::string s = sub_mode_rule(sub_mode, m);
    return {std::move(m), std::move(s)};
}

}  // namespace

std::string clean_token(std::string_view value, std::string_view fallback) {
    // Trimming comes first so that outer blanks do not turn into underscores: " A-Z " becomes
    // "a_z".
    std::string token = eng::replace(eng::replace(eng::to_lower(eng::trim(value)), "-", "_"), " ", "_");
    return token.empty() ? std::string(fallback) : token;
}

std::string normalize_mode(std::string_view mode) {
    const std::string token = clean_token(mode, "");
    for (const WorldAliases& row : kWorldAliases) {
        if (std::find(row.tokens.begin(), row.tokens.end(), token) != row.tokens.end()) return std::string(row.world_id);
    }
    return "language";
}

std::string world_rule(std::string_view world, std::string_view mode) {
    const std::string token = clean_token(world, "");
    // A recognised world wins over the mode. World "nature" is not one of the three, so with mode
    // "birds" the answer comes from simple_birds and is "fun".
    if (token == "language" || token == "psychology" || token == "fun") return token;
    const std::string m = normalize_mode(mode);
    if (m == "language") return "language";
    return is_psychology(m) ? "psychology" : "fun";
}

std::string sub_mode_rule(std::string_view sub_mode, std::string_view mode) {
    const std::string token = clean_token(sub_mode, "");
    return normalize_mode(token.empty() ? mode : std::string_view(token));
}

std::string engine_rule(std::string_view mode, std::string_view sub_mode) {
    const auto [m, s] = mode_pair(mode, sub_mode);
    if (m == "language" || s == "language") return "LanguageEngine";
    if (is_psychology(m) || is_psychology(s)) return "PsychologyEngine";
    return "FunEngine";
}

// Within a group the mode wins over the sub-mode, but the group is settled first: mode "birds"
// with sub-mode "career" gives psychology_career.
std::string category_rule(std::string_view mode, std::string_view sub_mode) {
    const auto [m, s] = mode_pair(mode, sub_mode);
    if (m == "language" || s == "language") return "language";
    if (is_psychology(m)) return m;
    if (is_psychology(s)) return s;
    if (is_simple(m)) return m;
    if (is_simple(s)) return s;
    return "simple_general";
}

std::string runtime_type_rule(std::string_view mode, std::string_view sub_mode) {
    const auto [m, s] = mode_pair(mode, sub_mode);
    if (m == "language" || s == "language") return "language_learning";
    if (is_psychology(m) || is_psychology(s)) return "psychology_learning";
    return "image_only_fun";
}

// Clamped before narrowing to int, so 5000000000 becomes 400 instead of wrapping; 5 becomes 6.
int clamp_piece_count(long long count) { return int(std::clamp<long long>(count, kMinPieceCount, kMaxPieceCount)); }
int clamp_level(long long level) { return int(std::clamp<long long>(level, kMinLevel, kMaxLevel)); }

}  // namespace game::session
