/*
 * Records each shown picture in a short recent list, a use count and a last picture per word, and
 * diversity_weight subtracts a penalty for each of them from a base score.
 */
#include "game/account/review_picture_memory.h"

#include <algorithm>

#include "engine/core/string_utils.h"

namespace game::account {

// Words are trimmed and lowercased here and in the lookup, so "Cat " and "cat" share one entry.
void ReviewPictureMemory::register_image(const std::string& word_key, const std::string& image_path) {
    const std::string word = eng::to_lower(eng::trim(word_key));
    const std::string path = eng::trim(image_path);
    if (path.empty()) return;
    recent_paths_.push_back(path);
    while (recent_paths_.size() > kRecentLimit) recent_paths_.erase(recent_paths_.begin());
    // Use counts outlive the recent list, which drops its oldest paths.
    ++usage_count_[path];
    if (!word.empty()) last_word_path_[word] = path;
}

double ReviewPictureMemory::diversity_weight(const std::string& word_key, const std::string& image_path,
                                             double base_score) const {
    if (image_path.empty()) return base_score - 9999.0;
    double score = base_score;
    if (const auto uses = usage_count_.find(image_path); uses != usage_count_.end()) score -= 4.0 * uses->second;
    // From a base of 20, a picture used once, alone in the list and last for this word scores 20 -
    // 4 - 2.5 - 8 = 5.5.
    if (const auto first = std::find(recent_paths_.begin(), recent_paths_.end(), image_path);
        first != recent_paths_.end()) {
        score -= 2.5 * double(first - recent_paths_.begin() + 1);
    }
    const auto last = last_word_path_.find(eng::to_lower(eng::trim(word_key)));
    if (last != last_word_path_.end() && last->second == image_path) score -= 8.0;
    return score;
}

}  // namespace game::account
