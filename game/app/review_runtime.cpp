/*
 * Holds finished puzzles as snapshot dictionaries for later replay and rates how fresh a word or
 * image is. add_snapshot normalizes a record, stores it in both snapshots_ (last added first) and
 * by_id_, and notes its word and image in the recent lists and use counters. Every removal has to
 * update snapshots_ and by_id_ together, or lookups and the list disagree. The recent lists and
 * counters live apart from the snapshots: removing one leaves them as they are, and only
 * clear_all_snapshots resets the counters. Changes are announced by signals.
 */
#include "game/app/review_runtime.h"

#include <algorithm>

#include "engine/core/format.h"
#include "engine/core/string_utils.h"
#include "engine/os/clock.h"
#include "engine/os/log.h"
#include "game/app/app_contract.h"
#include "game/app/recent_list.h"

namespace game::app {

namespace {

// Snapshot ages are differences on this clock, so a created_ms supplied by a caller has to come
// from the same one.
std::int64_t now_ms() { return std::int64_t(eng::clock::ticks_msec()); }

// The first of the keys that the record holds, as trimmed text; "" when none.
std::string first_text(const eng::Dictionary& record, std::initializer_list<const char*> keys) {
    for (const char* key : keys) {
        // Presence decides, not content: {"word": "", "lesson_word": "cat"} gives "", because
        // "word" is there.
        if (record.has(key)) return eng::trim(record.get(key).to_string());
    }
    return "";
}

void count_use(eng::Dictionary& uses, const std::string& key) { uses.set(key, uses.get(key, 0).to_int() + 1); }

}  // namespace

ReviewRuntime::ReviewRuntime() { set_process_mode(ProcessMode::Always); }

void ReviewRuntime::bind_members(eng::ClassInfo& c) {
    c.property("debug_prints", &ReviewRuntime::debug_prints);
    c.method(contract::add_snapshot, &ReviewRuntime::add_snapshot, {"snapshot"});
    c.method(contract::set_active_snapshot, &ReviewRuntime::set_active_snapshot, {"snapshot_id"});
    c.method(contract::get_active_snapshot, &ReviewRuntime::get_active_snapshot);
    c.method(contract::get_snapshot, &ReviewRuntime::get_snapshot, {"snapshot_id"});
    c.method(contract::get_all_snapshots, &ReviewRuntime::get_all_snapshots);
    c.method(contract::get_snapshot_count, &ReviewRuntime::get_snapshot_count);
    c.method(contract::remove_snapshot, &ReviewRuntime::remove_snapshot, {"snapshot_id"});
    // The last list holds default arguments: called by name with none, this cleans unforced,
    // build_replay_payload takes the active snapshot, and score_replay_candidate starts from 1000
    // when base_score is left out.
    c.method(contract::clean_review_memory, &ReviewRuntime::clean_review_memory, {"force"}, {false});
    c.method(contract::clear_all_snapshots, &ReviewRuntime::clear_all_snapshots);
    c.method(contract::build_replay_payload, &ReviewRuntime::build_replay_payload, {"snapshot_id"}, {""});
    c.method(contract::should_avoid_word, &ReviewRuntime::should_avoid_word, {"word"});
    c.method(contract::should_avoid_image, &ReviewRuntime::should_avoid_image, {"image_path"});
    c.method(contract::score_replay_candidate, &ReviewRuntime::score_replay_candidate,
             {"word", "image_path", "base_score"}, {1000});
    c.signal(contract::snapshot_added, {"snapshot_id", "snapshot"});
    c.signal(contract::snapshot_removed, {"snapshot_id"});
    c.signal(contract::active_snapshot_changed, {"snapshot_id", "snapshot"});
    c.signal(contract::review_memory_cleaned, {"removed_count"});
    c.signal(contract::review_error, {"message"});
}

void ReviewRuntime::log_line(const std::string& line) const { eng::log::print_if(debug_prints, "[ReviewRuntime] " + line); }

// Gives spellings of one word a shared key: " Red Apple " becomes "red_apple". Storing and looking
// up must both go through here.
std::string ReviewRuntime::word_key(const std::string& word) {
    return eng::replace(eng::to_lower(eng::trim(word)), " ", "_");
}

eng::Dictionary ReviewRuntime::normalize(const eng::Dictionary& given) const {
    // Starts from a copy, so keys not handled below survive unchanged.
    eng::Dictionary s = given;
    const std::string image = first_text(given, {"image_path", "texture_path"});
    // Out-of-range sizes are pulled to the nearest limit: 1 column becomes 2, and 20 become 12.
    const std::int64_t cols = std::clamp<std::int64_t>(given.get("cols", 4).to_int(), 2, 12);
    const std::int64_t rows = std::clamp<std::int64_t>(given.get("rows", 3).to_int(), 2, 12);
    s.set("word", first_text(given, {"word", "lesson_word"}));
    s.set("sentence", first_text(given, {"sentence", "lesson_sentence"}));
    s.set("image_path", image);
    s.set("texture_path", given.has("texture_path") ? given.get("texture_path") : eng::Variant(image));
    s.set("cols", cols);
    s.set("rows", rows);
    // A piece_count from the caller is kept as given; otherwise it follows the clamped grid, 4 * 3
    // = 12 by default.
    s.set("piece_count", given.has("piece_count") ? given.get("piece_count") : eng::Variant(cols * rows));
    s.set("world_id", given.get("world_id", "language_world"));
    s.set("category", given.get("category", ""));
    s.set("created_ms", given.has("created_ms") ? given.get("created_ms") : eng::Variant(now_ms()));
    // Overwrites whatever the caller sent for these flags, even false.
    for (const char* flag : {"review_safe", "replay_safe", "score_safe", "wallet_safe", "save_safe"}) s.set(flag, true);
    s.set("manager", "ReviewRuntime");
    s.set("manager_version", kVersion);
    const std::string given_id = eng::trim(given.get("snapshot_id", "").to_string());
    // A snapshot of "Red Apple" in language_world at tick 5000 with 3 held becomes
    // "language_world_red_apple_5000_3". The count at the end separates two made in the same
    // millisecond while the list is still growing.
    s.set("snapshot_id", !given_id.empty() ? given_id
                                           : word_key(s.get("world_id").to_string()) + "_" +
                                                 word_key(s.get("word").to_string()) + "_" +
                                                 std::to_string(now_ms()) + "_" + std::to_string(snapshots_.size()));
    return s;
}

std::string ReviewRuntime::add_snapshot(const eng::Dictionary& snapshot) {
    const eng::Dictionary s = normalize(snapshot);
    const std::string id = s.get("snapshot_id").to_string();
    // A snapshot under an id already held replaces the older entry.
    if (by_id_.has(id)) {
        // Runs from the back, so removing an entry does not shift those still to be visited.
        for (std::size_t i = snapshots_.size(); i-- > 0;) {
            if (snapshots_[i].as_dictionary().get("snapshot_id").to_string() == id) snapshots_.remove_at(i);
        }
    }
    by_id_.set(id, s);
    snapshots_.insert(0, s);
    // Adding under an id already held counts as a further use too. A blank word is neither listed
    // nor counted.
    if (const std::string key = word_key(s.get("word").to_string()); !key.empty()) {
        push_recent(recent_words_, key, kMaxRecentWords);
        count_use(word_uses_, key);
    }
    if (const std::string image = s.get("image_path").to_string(); !image.empty()) {
        push_recent(recent_images_, image, kMaxRecentImages);
        count_use(image_uses_, image);
    }
    // Over the cap, the entries added longest ago go first, whatever their created_ms, and without
    // a snapshot_removed signal.
    while (snapshots_.size() > kMaxSnapshots) {
        by_id_.erase(snapshots_.back().as_dictionary().get("snapshot_id").to_string());
        snapshots_.pop_back();
    }
    emit_signal(contract::snapshot_added, id, s);
    log_line("SNAPSHOT ADDED AAA -> " + id);
    return id;
}

bool ReviewRuntime::set_active_snapshot(const std::string& snapshot_id) {
    const std::string id = eng::trim(snapshot_id);
    if (id.empty() || !by_id_.has(id)) {
        emit_signal(contract::review_error, "Snapshot not found: " + snapshot_id);
        return false;
    }
    active_id_ = id;
    emit_signal(contract::active_snapshot_changed, id, by_id_.get(id));
    return true;
}

// The active id may outlive its snapshot, as trimming and cleaning do not clear it; the result is
// then an empty dictionary, as when none is active.
eng::Dictionary ReviewRuntime::get_active_snapshot() const { return get_snapshot(active_id_); }

eng::Dictionary ReviewRuntime::get_snapshot(const std::string& snapshot_id) const {
    return by_id_.get(eng::trim(snapshot_id), eng::Dictionary()).as_dictionary();
}

// The word and image keep their recent marks and use counts, so they go on lowering a candidate's
// score.
bool ReviewRuntime::remove_snapshot(const std::string& snapshot_id) {
    const std::string id = eng::trim(snapshot_id);
    if (id.empty() || !by_id_.has(id)) return false;
    by_id_.erase(id);
    for (std::size_t i = snapshots_.size(); i-- > 0;) {
        if (snapshots_[i].as_dictionary().get("snapshot_id").to_string() == id) snapshots_.remove_at(i);
    }
    if (active_id_ == id) active_id_.clear();
    emit_signal(contract::snapshot_removed, id);
    return true;
}

// force skips only the wait between cleanings; the age limit and the number to keep still hold. A
// call inside the interval returns 0 and sends no signal, while a completed run sends one even if
// nothing was removed.
std::int64_t ReviewRuntime::clean_review_memory(bool force) {
    const std::int64_t now = now_ms();
    if (!force && now - last_clean_ms_ < kCleanIntervalMs) return 0;
    last_clean_ms_ = now;
    std::int64_t removed = 0;
    // Goes from the last entry forward and stops once kKeptWhenCleaning remain: with two more than
    // that held, at most two are removed, however many are stale.
    for (std::size_t i = snapshots_.size(); i-- > 0 && snapshots_.size() > kKeptWhenCleaning;) {
        const eng::Dictionary& s = snapshots_[i].as_dictionary();
        const std::int64_t created = s.get("created_ms", now).to_int();
        // Moves on instead of stopping, because callers may supply created_ms and the list is
        // therefore not sorted by age.
        if (now - created <= kMaxStaleAgeMs) continue;
        // The id is read before the entry is removed, since s may refer into the list.
        by_id_.erase(s.get("snapshot_id").to_string());
        snapshots_.remove_at(i);
        ++removed;
    }
    while (recent_words_.size() > kMaxRecentWords) recent_words_.pop_back();
    while (recent_images_.size() > kMaxRecentImages) recent_images_.pop_back();
    emit_signal(contract::review_memory_cleaned, removed);
    if (removed > 0) log_line(eng::format("MEMORY CLEAN AAA -> removed=%d", removed));
    return removed;
}

void ReviewRuntime::clear_all_snapshots() {
    // Counted before clearing, as the signal reports how many were held.
    const auto held = std::int64_t(snapshots_.size());
    snapshots_.clear();
    by_id_.clear();
    active_id_.clear();
    recent_words_.clear();
    recent_images_.clear();
    word_uses_.clear();
    image_uses_.clear();
    emit_signal(contract::review_memory_cleaned, held);
    log_line("ALL REVIEW MEMORY CLEARED AAA");
}

eng::Dictionary ReviewRuntime::build_replay_payload(const std::string& snapshot_id) const {
    const std::string id = eng::trim(snapshot_id);
    // Only a blank id means the active snapshot. An unknown id does not fall back to it but yields
    // the ok = false answer below.
    const eng::Dictionary s = id.empty() ? get_active_snapshot() : get_snapshot(id);
    if (s.empty()) {
        return eng::Dictionary{{"ok", false}, {"reason", "no_snapshot"}, {"manager", "ReviewRuntime"}, {"version", kVersion}};
    }
    return eng::Dictionary{{"ok", true},
                           {"manager", "ReviewRuntime"},
                           {"version", kVersion},
                           {"replay_mode", true},
                           {"score_safe", true},
                           {"wallet_safe", true},
                           {"save_safe", true},
                           {"snapshot_id", s.get("snapshot_id", "")},
                           {"word", s.get("word", "")},
                           {"sentence", s.get("sentence", "")},
                           {"image_path", s.get("image_path", "")},
                           {"texture_path", s.get("texture_path", "")},
                           {"cols", s.get("cols", 4)},
                           {"rows", s.get("rows", 3)},
                           {"piece_count", s.get("piece_count", 12)},
                           {"world_id", s.get("world_id", "language_world")},
                           {"category", s.get("category", "")},
                           {"created_ms", s.get("created_ms", 0)}};
}

bool ReviewRuntime::should_avoid_word(const std::string& word) const {
    const std::string key = word_key(word);
    return !key.empty() && recent_words_.has(key);
}

// Paths are trimmed but keep their case, matching how normalize stores them.
bool ReviewRuntime::should_avoid_image(const std::string& image_path) const {
    const std::string path = eng::trim(image_path);
    return !path.empty() && recent_images_.has(path);
}

// Higher means fresher. From 1000, a word used twice and still recent gives 1000 - 100 - 350 =
// 550; an image used once and still recent takes off another 80 + 500, leaving -30. There is no
// floor at zero, so callers should only compare scores. A blank word or path costs nothing.
std::int64_t ReviewRuntime::score_replay_candidate(const std::string& word, const std::string& image_path,
                                                   std::int64_t base_score) const {
    std::int64_t score = base_score;
    if (const std::string key = word_key(word); !key.empty()) {
        score -= 50 * word_uses_.get(key, 0).to_int();
        if (recent_words_.has(key)) score -= 350;
    }
    if (const std::string path = eng::trim(image_path); !path.empty()) {
        score -= 80 * image_uses_.get(path, 0).to_int();
        if (recent_images_.has(path)) score -= 500;
    }
    return score;
}

}  // namespace game::app
