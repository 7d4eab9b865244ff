// The library's word side: the dataset word whitelist, lesson sentences, the
// recent language picks, the image-dictionary record index and the
// multiframe frame cut.
#include <algorithm>

#include "engine/core/format.h"
#include "engine/core/string_utils.h"
#include "engine/os/log.h"
#include "game/lessons/lessons_contract.h"
#include "game/pictures/picture_library.h"
#include "game/pictures/picture_paths.h"

namespace game::pictures {
namespace {

// The name is looked up beneath this library's parent, so the lesson engines must be a node of
// this name beside it.
constexpr std::string_view kLessonEnginesNode = "LessonEngines";
// Bounds for the configured record limit in ensure_dataset_records: a setting of 100 is raised to
// 260, and one of 60000 is lowered to 50000.
constexpr std::int64_t kMinRecords = 260, kMaxRecords = 50000;
constexpr std::int64_t kSentenceLevel = 1;

// The level-1 phrasing used while the lesson engines are missing.
std::string plain_sentence(const std::string& word) {
    // An empty word is replaced by the literal "word", so the sentence still has a noun and
    // article_for gets text to work on.
    const std::string w = word.empty() ? std::string("word") : word;
    return "I see " + article_for(w) + " " + w + ".";
}

}  // namespace

// The node is searched for on every call and no pointer is kept, so engines that join or leave the
// tree later are noticed. Without a parent there is nowhere to search and the result is null,
// which both callers treat as "no engines".
eng::Node* PictureLibrary::lesson_engines() {
    eng::Node* host = get_parent();
    return host != nullptr ? host->get_node_or_null(eng::NodePath(std::string(kLessonEnginesNode))) : nullptr;
}

std::string PictureLibrary::natural_sentence(const std::string& word, const std::string& mode) {
    eng::Node* lessons = lesson_engines();
    // The method is checked as well as the node, because the call goes by name; a node without
    // that method leads to the plain sentence.
    if (lessons != nullptr && lessons->has_method(lessons::contract::language_natural_object_sentence)) {
        const std::string sentence =
            eng::trim(lessons->call(lessons::contract::language_natural_object_sentence, word, kSentenceLevel, mode)
                          .to_string());
        // A reply of nothing but blanks is empty after the trim and counts as no answer, so the
        // caller gets the plain sentence instead.
        if (!sentence.empty()) return sentence;
    }
    return plain_sentence(word);
}

// What the picture shows, from the lesson engines' image truth; without
// them the file name's word stands.
eng::Dictionary PictureLibrary::image_truth(const std::string& path, const std::string& word,
                                            const std::string& bucket, const std::string& mode) {
    eng::Node* lessons = lesson_engines();
    if (lessons == nullptr || !lessons->has_method(lessons::contract::image_truth_from_path)) return {};
    const eng::Variant truth = lessons->call(lessons::contract::image_truth_from_path, path, word, bucket, mode);
    // A reply that is not a dictionary is turned into an empty one, the same result as having no
    // engines, so callers have one case to test.
    return truth.is_dictionary() ? truth.as_dictionary() : eng::Dictionary();
}

// Brings the settings up to date, makes the bank ready and hands out the member itself. The
// reference is good for as long as the library lives, and record_rules relies on that when it
// stores the bank's address.
DatasetWordBank& PictureLibrary::word_bank() {
    sync_settings();
    const DatasetWordBank::Options options{!qbk_scalable_skip_full_dictionary_scan_at_runtime,
                                           qbk_strict_dictionary_folder_path, qbk_scalable_accept_clean_filename_words};
    // Must be read before ensure, which may make the bank ready; read afterwards, it could not
    // tell a first build from a later call, and the ready line below depends on that difference.
    const bool was_ready = _words.ready();
    _words.ensure(options);
    _words.set_options(options);
    if (!was_ready) log(eng::format("STRICT DICTIONARY BANK READY AAA -> words=%d", _words.size()));
    return _words;
}

std::string PictureLibrary::simple_sentence_for(const std::string& word, const std::string& bucket,
                                                std::int64_t variant) {
    sync_settings();
    // The sentence builder asks for natural wording through this callback, so it needs no
    // knowledge of the lesson nodes, and it still gets a usable sentence when they are absent.
    return simple_sentence(word, bucket, variant, qbk_active_puzzle_mode,
                           [this](const std::string& w, const std::string& mode) { return natural_sentence(w, mode); });
}

void PictureLibrary::remember_language_pick(const std::string& image_path, const std::string& word,
                                            const std::string& sentence) {
    sync_settings();
    const RecentWindows windows{qbk_strict_no_repeat_window, qbk_global_no_repeat_window_boost,
                                qbk_language_no_repeat_image_window, qbk_language_no_repeat_word_window,
                                qbk_language_no_repeat_sentence_window};
    remember_pick(_recent_picks, image_path, word, sentence, windows);
}

// Clears the three language lists together, so no image, word or sentence from earlier picks holds
// back a new one. The scene photos' own no-repeat list, _auto_dataset_recent_paths, is separate
// and stays as it is.
void PictureLibrary::reset_recent_photo_picks() {
    _recent_picks.images = {};
    _recent_picks.words = {};
    _recent_picks.sentences = {};
}

// Gathers the settings and callbacks that the free record builder works with. The rules hold a
// pointer to this library's word bank and two callbacks that capture this, so they must not
// outlive the library.
RecordRules PictureLibrary::record_rules() {
    RecordRules rules;
    // Comes before the fields below because word_bank syncs the settings; the flags copied
    // afterwards are then the current ones.
    rules.words = &word_bank();
    rules.quality_gate = qbk_global_dataset_quality_gate_enabled;
    rules.min_quality = qbk_global_min_record_quality_score;
    rules.prefer_one_clear_subject = qbk_global_prefer_one_clear_subject;
    rules.reject_chart_like = qbk_global_reject_chart_poster_collage_in_main_puzzles;
    rules.kids_alphabet_book = qbk_kids_alphabet_book_enabled;
    rules.single_subject_lock = qbk_final_safe_single_subject_lock_enabled;
    rules.reject_catalog_table_images = qbk_final_safe_reject_catalog_table_images;
    rules.print_rejections = qbk_final_safe_print_rejections;
    rules.mode = qbk_active_puzzle_mode;
    rules.natural = [this](const std::string& w, const std::string& mode) { return natural_sentence(w, mode); };
    rules.truth = [this](const std::string& path, const std::string& word, const std::string& bucket,
                         const std::string& mode) { return image_truth(path, word, bucket, mode); };
    rules.log = [](const std::string& line) { eng::log::print("[PuzzleGenerator] " + line); };
    return rules;
}

// Reads the settings as they stand and does not sync them, so a caller should have synced first,
// as ensure_dataset_records does through record_rules.
MultiframeRules PictureLibrary::multiframe_rules() const {
    return {qbk_multiframe_crop_engine_enabled, qbk_final_safe_disable_runtime_multiframe,
            qbk_multiframe_max_virtual_frames_per_image, qbk_multiframe_print_records && debug_prints};
}

eng::Dictionary PictureLibrary::record_from_image_path(const std::string& path) {
    sync_settings();
    // The namespace is spelled out because the member of the same name would otherwise hide the
    // free function.
    return pictures::record_from_image_path(path, record_rules());
}

// Builds the record index once, in the order of the image paths, until the limit is reached. Later
// calls return at once, so a setting changed afterwards does not alter the records while the ready
// flag stays set.
void PictureLibrary::ensure_dataset_records() {
    if (_qbk_strict_dataset_ready) return;
    // Set before the work begins, so a call that comes back here during the build returns instead
    // of starting a second one. Such a call would see the array only partly filled.
    _qbk_strict_dataset_ready = true;
    _qbk_strict_dataset_records = eng::Array();
    const RecordRules rules = record_rules();
    const MultiframeRules multiframe = multiframe_rules();
    const eng::PackedStringArray paths = get_all_image_paths();
    const std::size_t limit = std::size_t(std::clamp<std::int64_t>(qbk_scalable_max_dataset_records, kMinRecords, kMaxRecords));
    for (const std::string& path : paths) {
        if (_qbk_strict_dataset_records.size() >= limit) break;
        if (is_multiframe_source(path, multiframe)) {
            for (const eng::Variant& record : multiframe_virtual_records(path, multiframe, rules)) {
                // One collage can yield several records, so the limit is tested for each frame.
                // With a limit of 260 and 258 records held, a source with nine frames adds two and
                // stops.
                if (_qbk_strict_dataset_records.size() >= limit) break;
                _qbk_strict_dataset_records.push_back(record);
            }
            // The whole picture is left out whenever this setting is on, even if its frames gave
            // no record.
            if (qbk_multiframe_skip_whole_collage_record) continue;
            // The frames may have just filled the array; without this second test the whole
            // picture's record would go one past the limit.
            if (_qbk_strict_dataset_records.size() >= limit) break;
        }
        // An empty dictionary means the builder made no record for this picture, so the index can
        // be shorter than the list of paths.
        if (eng::Dictionary record = pictures::record_from_image_path(path, rules); !record.empty())
            _qbk_strict_dataset_records.push_back(std::move(record));
    }
    log(eng::format("STRICT IMAGE DICTIONARY DATASET READY AAA -> strict_models_standby_after_520=%d images=%d "
                    "scalable=true kids_alphabet_book=%s full_dictionary_scan=%s",
                    _qbk_strict_dataset_records.size(), paths.size(), qbk_kids_alphabet_book_enabled ? "true" : "false",
                    qbk_scalable_skip_full_dictionary_scan_at_runtime ? "false" : "true"));
}

const eng::Array& PictureLibrary::dataset_records() {
    ensure_dataset_records();
    return _qbk_strict_dataset_records;
}

// Parses the virtual path into a source file and a cell, loads the source and cuts the cell to the
// target size. A path that does not parse, a source that does not load or an empty cell gives
// null. The source is loaded again on each call, since nothing is cached here.
eng::Ref<eng::ImageTexture> PictureLibrary::multiframe_load_cropped_texture(const std::string& virtual_path,
                                                                            eng::Vector2i target_size) {
    sync_settings();
    const std::optional<VirtualFrame> frame = parse_multiframe_virtual_path(virtual_path);
    if (!frame) return nullptr;
    const std::optional<eng::Image> source = load_picture(frame->source_path);
    if (!source) return nullptr;
    const eng::Image cell = crop_frame(*source, *frame, target_size);
    if (cell.is_empty()) return nullptr;
    // Done only once a cell exists, so a failed crop leaves the earlier selection in place. The
    // virtual path is kept rather than the source path, because it also tells which frame was
    // shown.
    set_last_selected_path(eng::trim(virtual_path));
    log(eng::format("MULTIFRAME CROP USED AAA -> source=%s frame=%d grid=%dx%d size=%dx%d", frame->source_path,
                    frame->frame_index, frame->grid.rows, frame->grid.columns, cell.get_width(), cell.get_height()));
    return eng::ImageTexture::create_from_image(cell);
}

}  // namespace game::pictures
