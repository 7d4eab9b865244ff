// Meaning read from a picture's file name: semantic tags, the photo number
// and its family block, the per-scene tag tables, the semantic lock score and
// the safe fallback candidates of a folder listing. Pure functions.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/variant.h"

namespace game::pictures {

using Tags = eng::PackedStringArray;

// Plain substring test on a base name; a name of the education family also
// counts as holding "cash".
bool name_contains(std::string_view base, std::string_view needle);
bool name_contains_any(std::string_view base, const eng::PackedStringArray& needles);

void add_tag(Tags& tags, std::string_view value);
void add_tags(Tags& tags, const eng::PackedStringArray& values);
// The tags of the family whose number block (31..300) holds number_value.
void add_range_tags(Tags& tags, std::int64_t number_value);
Tags semantic_tags_from_file_name(std::string_view base_name);
// The last run of digits as a number; -1 without digits.
std::int64_t extract_photo_number(std::string_view base_name);

Tags semantic_required_tags_for_scene(std::string_view scene_key);
Tags semantic_allowed_tags_for_scene(std::string_view scene_key);
Tags semantic_blocked_tags_for_scene(std::string_view scene_key);
Tags aaa_required_family_tags(std::string_view scene_key);
Tags aaa_allowed_family_tags(std::string_view scene_key);
Tags aaa_blocked_family_tags(std::string_view scene_key);
eng::PackedStringArray scene_key_to_photo_tokens(std::string_view scene_key);
std::vector<std::int64_t> generic_photo_number_bucket_for_scene(std::string_view scene_key);
std::vector<std::int64_t> make_int_range(std::int64_t first_value, std::int64_t last_value);

std::int64_t semantic_lock_score_for_file(std::string_view scene_key, std::string_view base_name);
// The scene tables of one key, looked up once to weigh many files.
struct LockTables {
    std::string key;
    Tags required, allowed, blocked;
    eng::PackedStringArray photo_tokens;
};
LockTables lock_tables_for(std::string_view scene_key);
// The lock score of a base name whose tags are given.
std::int64_t semantic_lock_score(const LockTables& tables, std::string_view base_name, const Tags& tags);
// Strong (100+), else medium (50..99), else weak (10..49) paths of a listing,
// root + "/" + the name as listed.
eng::PackedStringArray collect_safe_semantic_fallback_candidates(std::string_view scene_key,
                                                                 const eng::PackedStringArray& files,
                                                                 const eng::PackedStringArray& extensions,
                                                                 std::string_view root);

}  // namespace game::pictures
