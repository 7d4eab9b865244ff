// Which review pictures were shown lately and how often, so that a pick
// can weigh a fresh picture above one the child has just seen.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

namespace game::account {

class ReviewPictureMemory {
public:
    static constexpr std::size_t kRecentLimit = 10;

    // Notes one use of a picture (for a word, when given); an empty path changes nothing.
    void register_image(const std::string& word_key, const std::string& image_path);
    // base_score less 4 per recorded use, 2.5 x the path's recency in the
    // recent list (oldest 1 .. newest n, by its oldest occurrence) and 8 when
    // it is the word's last picture; an empty path is ruled out (- 9999).
    double diversity_weight(const std::string& word_key, const std::string& image_path, double base_score) const;

    const std::vector<std::string>& recent_paths() const { return recent_paths_; }

private:
    std::vector<std::string> recent_paths_;  // oldest first
    std::unordered_map<std::string, int> usage_count_;
    std::unordered_map<std::string, std::string> last_word_path_;
};

}  // namespace game::account
