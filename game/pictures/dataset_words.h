// Which English words read from a photo's file name may become a lesson
// word, the one-line sentence for such a word, and the recent picks and
// usage counts of the language lessons.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/variant.h"
#include "game/pictures/lower_text.h"

namespace game::pictures {

// The natural object sentence of a word at level 1 in a world mode.
using NaturalSentence = std::function<std::string(const std::string& word, const std::string& mode)>;

// Lower case, "_" and "-" as blanks, stripped.
std::string learning_clean_word(std::string_view value);
// 2..24 characters, each a..z or "-".
bool is_clean_word(std::string_view word);
// Lower case, blanks and hyphens as "_", and the x-ray and x-mark spellings joined.
std::string clean_dataset_word(std::string_view word);
std::string article_for(std::string_view word);
// Fresh sets each call.
std::unordered_set<std::string> specific_learning_words();
std::unordered_set<std::string> release_word_bank();
// Membership without a copy.
bool is_specific_learning_word(std::string_view word);
bool is_release_word(std::string_view word);

// The dataset word whitelist: built-in words, widened once from the JSON
// files of a packaged folder when asked.
class DatasetWordBank {
public:
    struct Options {
        bool scan_folder = false;
        std::string folder;
        bool accept_clean_filename_words = true;
    };
    bool ready() const { return ready_; }
    std::size_t size() const { return words_.size(); }
    // Builds once; later calls keep the first result whatever the options.
    void ensure(const Options& options);
    void scan_folder(const std::string& folder);
    void load_json_file(const std::string& path);
    void collect_words(const eng::Variant& value);

    bool word_exists(std::string_view word);
    bool accept_dataset_word(std::string_view word);
    bool sentence_words_allowed(std::string_view sentence);
    void set_options(const Options& options) { options_ = options; }

private:
    void add_if_clean(std::string_view word);
    bool ready_ = false;
    Options options_;
    TextSet words_;
    // Sentence checks already answered for the words held now.
    std::unordered_map<std::string, bool> checked_sentences_;
};

std::string polish_word_sentence(std::string_view word, std::string_view bucket, std::int64_t variant,
                                 const std::string& mode, const NaturalSentence& natural);
// "apple" for an empty word.
std::string simple_sentence(std::string_view word, std::string_view bucket, std::int64_t variant,
                            const std::string& mode, const NaturalSentence& natural);

// The recent lists (oldest first) and usage counts of language lesson picks.
struct RecentPicks {
    eng::PackedStringArray images, words, sentences;
    eng::Dictionary image_counts, word_counts, sentence_counts;
};
struct RecentWindows {
    std::int64_t strict = 96, boost = 192, image = 260, word = 130, sentence = 260;
};
// Removes an earlier copy, appends, and keeps at most max(8, strict, boost).
void push_recent(eng::PackedStringArray& list, std::string_view value, const RecentWindows& windows);
void remember_pick(RecentPicks& picks, std::string_view image_path, std::string_view word, std::string_view sentence,
                   const RecentWindows& windows);

}  // namespace game::pictures
