// The image-dictionary records: one PhotoRecord per packaged photo (path,
// word, sentence, bucket, file-name tokens and two scores), read from the
// path alone, with the file-name tokeniser, the bucket rules, the
// word-image match and the per-world acceptance that the lesson picker uses.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>

#include "engine/core/variant.h"
#include "game/pictures/dataset_words.h"

namespace game::pictures {

// The subjects that a path shows, as the lesson engines read them.
using ImageTruth = std::function<eng::Dictionary(const std::string& path, const std::string& fallback_word,
                                                 const std::string& fallback_bucket, const std::string& mode)>;
using LogLine = std::function<void(const std::string& line)>;

struct RecordRules {
    bool quality_gate = true;
    std::int64_t min_quality = 35;
    bool prefer_one_clear_subject = true;
    bool reject_chart_like = true;
    bool kids_alphabet_book = true;
    bool single_subject_lock = true;
    bool reject_catalog_table_images = true;
    bool print_rejections = false;
    std::string mode = "language";
    DatasetWordBank* words = nullptr;
    NaturalSentence natural;
    ImageTruth truth;
    LogLine log;
};

std::string alias_word(std::string_view token);
void add_filename_candidate(eng::PackedStringArray& tokens, std::string_view token);
eng::PackedStringArray tokens_from_filename(std::string_view file_base);
std::int64_t filename_word_score(std::string_view word, std::string_view token, std::string_view file_base);
std::string kids_alphabet_word(std::string_view path, const eng::PackedStringArray& tokens, const RecordRules& rules);
std::string bucket_from_path(std::string_view path, const eng::PackedStringArray& tokens);
std::unordered_set<std::string> generic_block_words();
bool is_low_value_learning_word(std::string_view word);
std::string specific_word_from_tokens(const eng::PackedStringArray& tokens, std::string_view current_word,
                                      std::string_view path, const RecordRules& rules);
bool record_word_image_match(std::string_view path, std::string_view word, const eng::PackedStringArray& tokens,
                             const RecordRules& rules);
std::int64_t record_quality_score(std::string_view path, std::string_view word, std::string_view bucket,
                                  const eng::PackedStringArray& tokens, std::int64_t base_score, const RecordRules& rules);
bool mode_accepts_record(std::string_view active_mode, const eng::Dictionary& record, bool strict_bucket_filter);
// A PhotoRecord, or an empty dictionary when the photo yields none.
eng::Dictionary record_from_image_path(std::string_view path, const RecordRules& rules);

}  // namespace game::pictures
