/*
 * Turns review snapshots into the plain forms that go into a save, and picks, trims and identifies
 * them. saved_review_snapshot makes one form, and SavedSnapshotForms repeats that over a list
 * while reusing forms from its previous export. The image path is the part that may need outside
 * help: callers pass a function that is asked only when the snapshot or the generated data names
 * no usable picture.
 */
#include "game/account/review_save_extras.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/core/string_utils.h"
#include "engine/os/files.h"
#include "engine/render/texture.h"
#include "game/review/review_contract.h"
#include "game/review/review_snapshots.h"

namespace game::account {

namespace {

namespace keys = review::contract::snapshot;

// The order is the precedence: review_image_path returns the first entry that names an existing
// file.
constexpr std::array<std::string_view, 5> kGeneratedPathKeys{
    "image_path", "last_image_path", "selected_image_path", "generated_image_path", "puzzle_image_path"};

std::string text_of(const eng::Dictionary& data, std::string_view key) {
    const eng::Variant value = data.get(key);
    return value.is_nil() ? std::string() : value.to_string();
}

// The first key's trimmed text, else the second's.
std::string trimmed_text_or(const eng::Dictionary& data, std::string_view key, std::string_view fallback_key) {
    const std::string first = eng::trim(text_of(data, key));
    return first.empty() ? eng::trim(text_of(data, fallback_key)) : first;
}

// Presence decides here, not the value: a key that holds 0 gives 0 and the fallback is not read.
// trimmed_text_or differs, since there an empty text does fall back.
std::int64_t whole_number_or(const eng::Dictionary& data, std::string_view key, std::string_view fallback_key) {
    if (data.has(key)) return data.get(key).to_int();
    return data.get(fallback_key, 0).to_int();
}

bool is_packaged_path(std::string_view path) { return eng::begins_with(path, "res://"); }

}  // namespace

bool names_game_file(const std::string& path) {
    const std::string trimmed = eng::trim(path);
    if (!is_packaged_path(trimmed) && !eng::begins_with(trimmed, "user://")) return false;
    const std::optional<std::string> file = eng::files::resolve_resource_path(trimmed);
    return file && eng::files::is_file(*file);
}

// The fallback's answer is returned as it comes, without the file check; without a fallback the
// result is empty.
std::string review_image_path(const eng::Dictionary& generated, const std::function<std::string()>& fallback) {
    for (const std::string_view key : kGeneratedPathKeys) {
        const std::string path = eng::trim(text_of(generated, key));
        if (names_game_file(path)) return path;
    }
    return fallback ? fallback() : std::string();
}

// Builds the form from a fixed set of keys, so anything else in the snapshot, such as a texture,
// is left out.
eng::Dictionary saved_review_snapshot(const eng::Dictionary& snapshot,
                                      const std::function<std::string(const eng::Dictionary&)>& image_path_for) {
    const eng::Variant generated = snapshot.get(keys::generated_data);
    const eng::Dictionary safe = generated.is_dictionary() ? review::safe_generated_data(generated.as_dictionary())
                                                           : eng::Dictionary();
    std::string image_path = eng::trim(text_of(snapshot, keys::image_path));
    // The picture is looked up from the filtered generated data, and only when the snapshot has no
    // path of its own.
    if (image_path.empty() && image_path_for) image_path = image_path_for(safe);
    // The message falls back to the sentence only when its key is absent; a message that is
    // present but empty stays empty.
    return eng::Dictionary{
        {keys::word, text_of(snapshot, keys::word)},
        {keys::title, text_of(snapshot, keys::title)},
        {keys::sentence, text_of(snapshot, keys::sentence)},
        {keys::message, snapshot.has(keys::message) ? text_of(snapshot, keys::message)
                                                    : text_of(snapshot, keys::sentence)},
        {keys::puzzle_total, snapshot.get(keys::puzzle_total, 0).to_int()},
        {keys::puzzle_id, snapshot.get(keys::puzzle_id, 0).to_int()},
        {keys::image_path, image_path},
        {keys::captured_at, text_of(snapshot, keys::captured_at)},
        {keys::generated_data, safe},
    };
}

// Uses a temporary cache, so every snapshot is converted anew; a long-lived SavedSnapshotForms is
// what saves work between exports.
eng::Array export_review_snapshots(const eng::Array& review_list,
                                   const std::function<std::string(const eng::Dictionary&)>& image_path_for) {
    return SavedSnapshotForms().export_list(review_list, image_path_for);
}

// Forms are found by the snapshot's storage identity, not by comparing contents. The result keeps
// the order of the list.
eng::Array SavedSnapshotForms::export_list(const eng::Array& review_list,
                                           const std::function<std::string(const eng::Dictionary&)>& image_path_for) {
    // The kept forms are updated in place: each export looks its snapshots up
    // and adds only the new ones, so a save after hundreds of puzzles copies
    // no more than one after a few.
    ++export_serial_;
    std::vector<eng::Variant> exported;
    exported.reserve(std::min(review_list.size(), kReviewExportLimit));
    for (std::size_t i = 0; i < review_list.size() && i < kReviewExportLimit; ++i) {
        // A skipped entry still uses up a position, so the result can be shorter than the limit
        // even when the list is longer.
        if (!review_list[i].is_dictionary()) continue;
        const eng::Dictionary& snapshot = review_list[i].as_dictionary();
        if (const auto known = by_storage_.find(snapshot.storage_identity()); known != by_storage_.end()) {
            known->second.last_export = export_serial_;
            exported.emplace_back(known->second.saved);
            continue;
        }
        eng::Dictionary saved = saved_review_snapshot(snapshot, image_path_for);
        // A form whose path came from image_path_for is not kept, so the next export asks again
        // and can pick up a different picture.
        if (!eng::trim(text_of(snapshot, keys::image_path)).empty()) {
            by_storage_.emplace(snapshot.storage_identity(), KeptForm{snapshot, saved, export_serial_});
        }
        exported.emplace_back(std::move(saved));
    }
    // Forms not met in this export carry an older serial and are dropped, so the cache holds no
    // more than kReviewExportLimit entries.
    std::erase_if(by_storage_, [this](const auto& entry) { return entry.second.last_export != export_serial_; });
    return eng::Array(std::move(exported));
}

// Takes entries from the front of the exported list; a shorter list is copied whole.
eng::Array review_memory_tail(const eng::Array& exported) {
    eng::Array tail;
    for (std::size_t i = 0; i < exported.size() && i < kReviewKeepTail; ++i) tail.push_back(exported[i]);
    return tail;
}

// nullopt tells the caller that the list is within the limit and needs no change. Past the limit
// it is cut to its last kReviewKeepTail entries at once.
std::optional<eng::Array> pruned_review_history(const eng::Array& review_list) {
    if (review_list.size() <= kReviewExportLimit) return std::nullopt;
    eng::Array kept;
    // The unsigned subtraction relies on the list being at least kReviewKeepTail long, which the
    // check above ensures while that constant does not exceed kReviewExportLimit.
    for (std::size_t i = review_list.size() - kReviewKeepTail; i < review_list.size(); ++i) {
        kept.push_back(review_list[i]);
    }
    return kept;
}

// Total 12, id 4, word " Cat " and sentence "A cat." give "12|4|cat|A cat."; case is ignored in
// the word but kept in the sentence.
std::string review_snapshot_signature(const eng::Dictionary& snapshot) {
    return std::to_string(snapshot.get(keys::puzzle_total, 0).to_int()) + "|" +
           std::to_string(snapshot.get(keys::puzzle_id, 0).to_int()) + "|" +
           eng::to_lower(eng::trim(text_of(snapshot, keys::word))) + "|" + eng::trim(text_of(snapshot, keys::sentence));
}

// Reads either snapshot keys or the names used by generated lesson data, and returns the same six
// keys in both cases.
eng::Dictionary strict_review_snapshot(const eng::Dictionary& data) {
    const std::string image_path = trimmed_text_or(data, keys::image_path, "last_image_path");
    eng::Variant texture = data.get(keys::texture);
    if (texture.is_nil() && is_packaged_path(image_path) && eng::texture_exists(image_path)) {
        if (eng::Ref<eng::Texture2D> loaded = eng::load_texture(image_path)) {
            texture = eng::Variant(std::static_pointer_cast<eng::Object>(loaded));
        }
    }
    return eng::Dictionary{
        {keys::word, trimmed_text_or(data, keys::word, "generated_word")},
        {keys::sentence, trimmed_text_or(data, keys::sentence, "generated_sentence_text")},
        {keys::image_path, image_path},
        {keys::texture, texture},
        {keys::puzzle_id, whole_number_or(data, keys::puzzle_id, "generated_puzzle_id")},
        {keys::puzzle_total, data.get(keys::puzzle_total, 0).to_int()},
    };
}

}  // namespace game::account
