// Scoring library pictures against a scene blueprint by their file names:
// the scene-key normaliser and its token tables, the path score with its
// professional match and human-psychology terms, the query terms of a
// blueprint, the sort order, the rotation past recent picks and the strict
// token candidates of a folder listing. Pure functions.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/variant.h"

namespace game::pictures {

inline constexpr std::int64_t kRejectedScore = -10000;

std::string normalize_scene_key(std::string_view scene_key);
eng::PackedStringArray exact_tokens(std::string_view normalized_key);
eng::PackedStringArray safe_tokens(std::string_view normalized_key);
eng::PackedStringArray blocked_tokens(std::string_view normalized_key);

std::int64_t professional_match_score(std::string_view scene_key, std::string_view base, const eng::PackedStringArray& tags,
                                      const eng::PackedStringArray& query_terms);
std::int64_t human_psychology_priority(std::string_view scene_key, std::string_view base,
                                       const eng::PackedStringArray& tags, const eng::PackedStringArray& query_terms);
std::int64_t score_path_for_scene(std::string_view path, std::string_view scene_key, std::string_view normalized_key,
                                  const eng::PackedStringArray& query_terms);

// The scene key of a blueprint ("school" when missing), trimmed and lower case.
std::string scene_key_of(const eng::Dictionary& scene);
void add_scene_words(eng::PackedStringArray& terms, std::string_view text);
eng::PackedStringArray scene_query_terms(const eng::Dictionary& scene);

// Higher score first, then the smaller path.
bool scored_sorts_before(const eng::Dictionary& a, const eng::Dictionary& b);
eng::PackedStringArray rotate_candidates(const eng::PackedStringArray& paths, std::int64_t seed,
                                         const eng::PackedStringArray& recent);

// The dataset brain's pool for a scene over a path list: every path that
// does not begin with "puzzle" scored, those at min_score or more sorted, and
// at most 24 taken that lie within 80 points of the best (never below min_score).
struct ScenePool {
    eng::PackedStringArray paths;
    std::int64_t best = 0;
    bool any_scored = false;
};
ScenePool score_scene_pool(const eng::PackedStringArray& paths, std::string_view scene_key,
                           const eng::PackedStringArray& query_terms, std::int64_t min_score);

eng::PackedStringArray strict_token_candidates(std::string_view scene_key, const eng::PackedStringArray& files,
                                               const eng::PackedStringArray& extensions, std::string_view root);

}  // namespace game::pictures
