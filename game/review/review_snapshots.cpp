/*
 * Keeps the solved puzzles as two lists that run in parallel: list_ holds the snapshots shown on
 * the pages, and records_ holds the form of each one used to recognise duplicates. capture() turns
 * the live board and the session's generated data into a new front entry, while import_stored()
 * merges saved entries with those of the run; both end by trimming to the limit. Entry i of one
 * list must describe the same puzzle as entry i of the other, so each insertion, removal or
 * reordering has to be made in both. Readers reach the chosen page through index() and current(),
 * and its picture through picture_of().
 */
#include "game/review/review_snapshots.h"

#include <algorithm>
#include <array>

#include "engine/core/format.h"
#include "engine/render/image.h"
#include "engine/core/string_utils.h"
#include "engine/os/clock.h"
#include "engine/os/log.h"
#include "game/review/review_contract.h"
#include "game/review/review_words.h"
#include "game/review/solved_world_places.h"
#include "game/session/session_contract.h"

namespace game::review {

namespace keys = contract::snapshot;

namespace {

// Board properties the capture reads.
namespace board_property {
constexpr std::string_view puzzle_texture{"puzzle_texture"};
constexpr std::string_view educational_sentence{"educational_sentence"};
}  // namespace board_property

// The order is the priority: image_path_for() returns the first entry that holds a game path.
constexpr std::array<std::string_view, 5> generated_path_keys{
    "image_path", "last_image_path", "selected_image_path", "generated_image_path", "puzzle_image_path"};
// Consulted only when the generated data has given no usable path.
constexpr std::array<std::string_view, 5> board_path_properties{
    "image_path", "last_image_path", "current_image_path", "puzzle_image_path", "background_image_path"};

// "puzzle_mode" names the world the puzzle was solved in: the world's next
// START goes on from its records.
constexpr std::array<std::string_view, 24> safe_generated_keys{
    "word", "generated_word", "lesson_word", "current_word", "generated_sentence_text", "sentence",
    "voice_line", "generated_voice_line", "message", "generated_puzzle_id", "puzzle_id", "generated_category",
    "generated_theme", "generated_lesson_goal", "generated_lesson_type", "generated_difficulty_level",
    "generated_english_level", "generated_visual_style", "generated_visual_objects", "generated_word_tokens",
    "image_path", "last_image_path", "selected_image_path", "puzzle_mode"};

// Lets through text, numbers, booleans and the two collection types, and turns away null, objects
// and the rest. Only the outer type is tested, not the items inside a collection.
bool is_plain_value(const eng::Variant& value) {
    using Type = eng::Variant::Type;
    switch (value.type()) {
        case Type::String: case Type::Int: case Type::Float: case Type::Bool: case Type::Array: case Type::Dictionary:
            return true;
        default:
            return false;
    }
}

// Only paths under the two engine roots count. An empty string or an ordinary system path fails,
// and callers treat that as having no path.
bool is_game_file_path(std::string_view path) {
    return eng::begins_with(path, "res://") || eng::begins_with(path, "user://");
}

// Zero padding gives every part a fixed width, so comparing two stamps as text also compares their
// times.
std::string utc_stamp() {
    const eng::clock::DateTime t = eng::clock::utc_datetime();
    return eng::format("%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
}

// The presence of generated_puzzle_id decides, not its value, so puzzle_id is read only when that
// key is missing. With neither key the id is 0.
std::int64_t generated_puzzle_id(const eng::Dictionary& data) {
    if (data.has("generated_puzzle_id")) return data.get("generated_puzzle_id").to_int();
    return data.get("puzzle_id", 0).to_int();
}

// The profile's form of a snapshot: every key but the picture.
eng::Dictionary stored_record(const eng::Dictionary& snapshot) {
    eng::Dictionary record;
    // Each key is written even when the snapshot lacks it. Records made from a fresh snapshot and
    // from a saved one therefore have the same set of keys, and import_stored() can compare them
    // whole.
    for (std::string_view key : {keys::word.text, keys::title.text, keys::sentence.text, keys::puzzle_total.text,
                                 keys::puzzle_id.text, keys::image_path.text, keys::captured_at.text,
                                 keys::generated_data.text}) {
        record.set(key, snapshot.get(key));
    }
    // An item without a message takes its sentence, just as capture() fills both with the same
    // text, so the two forms still match.
    record.set(keys::message, snapshot.get(keys::message, snapshot.get(keys::sentence)));
    return record;
}

}  // namespace

// Copies only the listed keys that are present and hold plain values, so whatever else the
// generated data carries stays out of the snapshot.
eng::Dictionary safe_generated_data(const eng::Dictionary& data) {
    eng::Dictionary safe;
    for (const std::string_view key : safe_generated_keys) {
        const eng::Variant* value = data.find(key);
        if (value != nullptr && is_plain_value(*value)) safe.set(key, *value);
    }
    return safe;
}

// Prefers a texture held in the snapshot, then loads from the image path. The last loaded picture
// is cached, so repeated calls for one page read the file once. The result is null when there is
// neither a texture nor a usable path.
eng::Ref<eng::Texture2D> ReviewSnapshots::picture_of(const eng::Dictionary& snapshot) const {
    if (auto held = std::dynamic_pointer_cast<eng::Texture2D>(snapshot.get(keys::texture).as_resource())) return held;
    const std::string path = eng::trim(plain_text(snapshot.get(keys::image_path)));
    if (!is_game_file_path(path)) return nullptr;
    // A snapshot without a stored size gives 0 by 0, which switches off the cropping below.
    const eng::Vector2 shown = snapshot.get(keys::picture_size, eng::Vector2()).as_vector2();
    // The size is part of the key because the same file may be cropped differently for another
    // snapshot.
    const std::string key = path + "|" + eng::Variant(shown).to_string();
    if (key == shown_picture_key_) return shown_picture_;
    // Stored before loading, so a file that is missing is also remembered and not looked for again
    // while the same page is asked for.
    shown_picture_key_ = key;
    shown_picture_ = eng::texture_exists(path) ? eng::load_texture(path) : nullptr;
    // The board keeps the top of a picture taller than its frame: the review shows the same part.
    if (shown_picture_ && int(shown.x) == shown_picture_->get_width() && int(shown.y) > 0 &&
        int(shown.y) < shown_picture_->get_height()) {
        // For example, a file of 1024 by 1536 shown at 1024 by 1024 keeps its upper 1024 rows. A
        // file whose width differs from the shown width is left whole.
        eng::Image top = shown_picture_->get_image();
        top.crop(int(shown.x), int(shown.y));
        shown_picture_ = eng::ImageTexture::create_from_image(top);
    }
    return shown_picture_;
}

// The stored index is corrected on reading, so removing entries need not adjust it: 7 with three
// entries left reads as 2. An empty list also gives 0, so callers must check for emptiness before
// using it as a position.
int ReviewSnapshots::index() const {
    if (list_.empty()) return 0;
    return std::clamp(index_, 0, int(list_.size()) - 1);
}

eng::Dictionary ReviewSnapshots::current() const {
    if (list_.empty()) return {};
    return list_.at(std::size_t(index())).as_dictionary();
}

eng::Ref<eng::Texture2D> ReviewSnapshots::current_texture() const { return picture_of(current()); }

// Null when there is no live board or when its property does not hold a texture; capture() then
// records nothing.
eng::Ref<eng::Texture2D> ReviewSnapshots::live_texture() const {
    eng::Node* board = host_.live_board();
    if (board == nullptr) return nullptr;
    return std::dynamic_pointer_cast<eng::Texture2D>(board->get(board_property::puzzle_texture).as_resource());
}

// The word goes only into the debug line; the picture is that of the current page whatever word is
// passed.
eng::Ref<eng::Texture2D> ReviewSnapshots::preview_texture(std::string_view word_key) const {
    eng::log::print_if(host_.debug_prints(),
                       "[Starlingmoor] REVIEW IMAGE BUILD DISABLED AAA -> replay completed puzzle only word=" +
                           std::string(word_key));
    return current_texture();
}

eng::Dictionary ReviewSnapshots::last_generated_data() const {
    eng::Node* manager = host_.session_manager();
    // Without a manager or its method the result is an empty dictionary, and capture() can still
    // take the sentence from the board.
    if (manager == nullptr || !manager->has_method(session::contract::get_last_generated_data)) return {};
    return manager->call(session::contract::get_last_generated_data).as_dictionary();
}

// Tries the generated data, then the active board, then the host's configured path, and returns an
// empty string when none is a game path.
std::string ReviewSnapshots::image_path_for(const eng::Dictionary& generated) const {
    for (std::string_view key : generated_path_keys) {
        std::string path = eng::trim(plain_text(generated.get(key)));
        if (is_game_file_path(path)) return path;
    }
    if (eng::Node* board = host_.active_board()) {
        for (std::string_view property : board_path_properties) {
            std::string path = eng::trim(plain_text(board->get(property)));
            if (is_game_file_path(path)) return path;
        }
    }
    std::string configured = eng::trim(host_.configured_puzzle_image_path());
    return is_game_file_path(configured) ? configured : std::string();
}

// Records the puzzle now on the board. Without a picture or a sentence it returns false before
// changing anything, so neither the lists nor the last sentence and total are touched.
bool ReviewSnapshots::capture() {
    const eng::Ref<eng::Texture2D> texture = live_texture();
    if (!texture) return false;
    eng::Dictionary generated = last_generated_data();
    std::string sentence = sentence_from_generated_data(generated);
    if (sentence.empty()) {
        if (eng::Node* board = host_.active_board()) {
            sentence = eng::trim(plain_text(board->get(board_property::educational_sentence)));
        }
    }
    if (sentence.empty()) return false;
    std::string word = word_from_generated_data(generated, sentence);
    if (word.empty()) word = "Lesson";

    last_sentence_ = sentence;
    // One above the host's count: with 4 counted, the title reads Completed Puzzle 5.
    last_puzzle_total_ = host_.solved_count() + 1;
    const std::string image_path = image_path_for(generated);
    eng::Dictionary snapshot{
        {keys::word, word},
        {keys::title, "Completed Puzzle " + std::to_string(last_puzzle_total_)},
        {keys::sentence, sentence},
        {keys::message, sentence},
        {keys::puzzle_total, last_puzzle_total_},
        {keys::puzzle_id, generated_puzzle_id(generated)},
        {keys::image_path, image_path},
        {keys::picture_size, texture->get_size()},
        {keys::captured_at, utc_stamp()},
        {keys::generated_data, safe_generated_data(generated)},
    };
    // The texture itself is held only when no file exists to load it from again; otherwise
    // picture_of() uses the path.
    if (!eng::texture_exists(image_path)) snapshot.set(keys::texture, std::static_pointer_cast<eng::Object>(texture));
    // The entry at the front gives up its held texture before the new one goes in, so captures do
    // not pile up pictures in memory. Its record needs no change, because records never contain
    // the texture.
    if (!list_.empty()) {
        eng::Dictionary previous = list_.at(0).as_dictionary();
        if (previous.has(keys::texture)) {
            previous.erase(keys::texture);
            list_[0] = previous;
        }
    }
    list_.insert(0, snapshot);
    records_.insert(0, stored_record(snapshot));
    keep_within_limit();

    eng::log::print_if(host_.debug_prints(),
                       eng::format("[Starlingmoor] REVIEW AUTO SNAPSHOT AAA -> count=%d puzzle_total=%d word=%s "
                                   "sentence=%s tex=%s",
                                   int(list_.size()), last_puzzle_total_, word, sentence, eng::Variant(texture->get_size()).to_string()));
    return true;
}

// A stored record that matches one of the run's snapshots is that puzzle:
// the run's copy, with its picture, takes its place.
void ReviewSnapshots::import_stored(const eng::Array& stored, bool replace_existing) {
    // An empty import leaves the run's list alone, even when replacement is asked for.
    if (stored.empty()) return;
    eng::Array merged, merged_records;
    // The first entry with a given record wins, and later equal ones are dropped. Both merged
    // lists grow together, which keeps them parallel.
    const auto add_new = [&](const eng::Variant& item, const eng::Dictionary& record) {
        if (merged_records.has(record)) return;
        merged_records.push_back(record);
        merged.push_back(item);
    };
    for (const eng::Variant& item : stored) {
        if (!item.is_dictionary()) continue;
        const eng::Dictionary record = stored_record(item.as_dictionary());
        // A position found in records_ is valid for list_ as well; a negative result means the run
        // does not have this puzzle.
        const std::int64_t own = records_.find(record);
        add_new(own >= 0 ? list_.at(std::size_t(own)) : item, record);
    }
    if (!replace_existing) {
        // The run's remaining entries follow the stored ones. Stored A, B with the run holding C,
        // B gives A, B, C, where B is the run's copy.
        for (std::size_t i = 0; i < list_.size(); ++i) add_new(list_.at(i), records_.at(i).as_dictionary());
    }
    list_ = merged;
    records_ = merged_records;
    keep_within_limit();
    eng::log::print_if(host_.debug_prints(), eng::format("[Starlingmoor] REVIEW HISTORY IMPORTED AAA -> items=%d total=%d",
                                                         int(stored.size()), int(list_.size())));
}

// Rebuilds both lists from the same chosen positions, so they stay parallel. Which entries survive
// is decided by solved_records_kept_within().
void ReviewSnapshots::keep_within_limit() {
    if (list_.size() <= std::size_t(review_snapshot_limit)) return;
    eng::Array list, records;
    for (const std::size_t i : solved_records_kept_within(records_, std::size_t(review_snapshot_limit))) {
        list.push_back(list_.at(i));
        records.push_back(records_.at(i));
    }
    list_ = std::move(list);
    records_ = std::move(records);
}

// Removes from the front, where the newest entries are, and stops early when the list runs out.
// The page index is not changed here; index() brings it back into range.
void ReviewSnapshots::drop_newest(std::size_t count) {
    for (; count > 0 && !list_.empty(); --count) {
        list_.remove_at(0);
        records_.remove_at(0);
    }
}

// One word per page in page order, with repeated words kept, so positions match those of the list.
std::vector<std::string> ReviewSnapshots::words() const {
    std::vector<std::string> result;
    for (const eng::Variant& entry : list_) result.push_back(entry.as_dictionary().get(keys::word).to_string());
    return result;
}

}  // namespace game::review
