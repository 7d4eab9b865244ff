// A scored choice of a packaged picture for a lesson word: sheets, grids and
// other unsuitable pictures are blocked, names are scored against the word's
// token lists, and pictures shown recently or often lose weight. The review
// itself always shows the snapshot's own picture; this is kept for picking
// a fresh picture for a word.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/variant.h"
#include "game/review/picture_word_lists.h"

namespace game::review {

// Folder name and file name without extension, lower case, blanks and hyphens as "_".
std::string searchable_picture_name(std::string_view path);
// The first run of digits as a number; -1 without a digit.
int photo_number(std::string_view text);
bool word_token_matches(std::string_view word, std::string_view token);
int exact_word_priority_score(std::string_view searchable, std::string_view lesson_word);
bool globally_blocked_picture(std::string_view image_name);
bool picture_blocked(std::string_view searchable, const PictureWordLists& lists, std::string_view lesson_word);
int picture_score(std::string_view searchable, const PictureWordLists& lists, std::string_view lesson_word);
// Parts of the searchable name of at least 3 letters, in dictionary form, each once.
std::vector<std::string> picture_auto_tags(std::string_view path);

// Every png, jpg, jpeg or webp file below the folder, five levels deep, hidden folders skipped.
std::vector<std::string> collect_picture_paths(const std::string& root);
// The records of the dataset manifests in the folder, then of the packaged ones.
std::vector<eng::Dictionary> load_manifest_records(const std::string& root);

class PicturePicker {
public:
    void mark_used(std::string_view lesson_word, std::string_view image_path);
    int apply_anti_repetition(std::string_view image_path, int base_score, std::string_view lesson_word) const;

    std::string best_exact_word(const std::vector<std::string>& paths, const PictureWordLists& lists,
                                std::string_view lesson_word) const;
    std::string best_external_manifest(const std::vector<eng::Dictionary>& records, const std::vector<std::string>& paths,
                                       const PictureWordLists& lists, std::string_view lesson_word) const;
    std::string best_manifest(const std::vector<std::string>& paths, const PictureWordLists& lists,
                              std::string_view lesson_word, bool exact_required) const;
    std::string best_auto_dataset(const std::vector<std::string>& paths, const PictureWordLists& lists,
                                  std::string_view lesson_word, std::string_view lesson_text) const;
    std::string best_safe_reusable(const std::vector<std::string>& paths, const PictureWordLists& lists) const;
    static std::string first_safe(const std::vector<std::string>& paths);

    const std::deque<std::string>& recent() const { return recent_; }

private:
    std::deque<std::string> recent_;  // most recent first
    std::map<std::string, std::string, std::less<>> word_last_path_;
    std::map<std::string, int, std::less<>> usage_;
};

}  // namespace game::review
