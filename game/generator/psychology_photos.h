// Psychology photo choice: a semantic profile of the lesson (focus word,
// scene key, terms, allowed family prefixes), scores for every library
// photo by its file name, a memory of shown photos that keeps them from
// coming back soon, and the painted similar card when no photo passes.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/math_types.h"
#include "engine/core/variant.h"
#include "engine/render/image.h"

namespace game::generator {

inline constexpr int QBK_PSYCHOLOGY_REAL_DATASET_RECENT_WINDOW_AAA = 18;
inline constexpr int QBK_PSYCHOLOGY_REAL_DATASET_POOL_LIMIT_AAA = 24;

// Trimmed, lower-cased, "_" and "-" as blanks, trimmed again.
std::string language_clean_word(std::string_view value);

struct PsychologyProfile {
    std::string word, scene_key, mode, category;
    eng::PackedStringArray terms, prefixes;
};

std::string psychology_focus_word(const eng::Dictionary& payload);
std::string psychology_scene_key_for_word(std::string_view word, std::string_view mode, std::string_view category);
void psychology_add_term(eng::PackedStringArray& terms, std::string_view text);
void psychology_add_prefix(eng::PackedStringArray& prefixes, std::string_view text);
// `active_mode` stands in when the payload names no mode.
PsychologyProfile psychology_semantic_profile(const eng::Dictionary& payload, std::string_view active_mode);
int psychology_path_prefix_score(std::string_view path, const eng::PackedStringArray& prefixes);
int psychology_score_path(std::string_view path, const PsychologyProfile& profile);
// True when the list is empty, or the base name begins with a prefix or holds it followed by "_".
bool path_matches_dataset_prefix(std::string_view path, const eng::PackedStringArray& prefixes);

// The shown-photo memory and the choice that reads it.
class PsychologyPhotoMemory {
public:
    struct Choice {
        std::string path;  // empty when nothing passed
        int best_raw_score = 0;
        int pool_size = 0;
    };
    Choice select(const PsychologyProfile& profile, const eng::PackedStringArray& library, std::int64_t seed) const;
    void mark_used(const std::string& path);
    int usage(const std::string& path) const;
    const std::deque<std::string>& recent() const { return recent_; }
    void forget_recent() { recent_.clear(); }

private:
    int recent_penalty(const std::string& path) const;
    std::deque<std::string> recent_;
    std::map<std::string, int> usage_;
};

// The painted card: scene backdrop and scene for one of seven keys, then
// its overlay. Writes the key into the payload's scene record (`scene_out`)
// and returns the label for the recorded path.
eng::Image build_psychology_similar_card(const eng::Dictionary& payload, std::string_view active_mode,
                                         eng::Vector2i requested, eng::Dictionary& scene_out, std::string& label);

}  // namespace game::generator
