/*
 * Serves puzzles from a bank of dictionaries and tracks play on one of them at a time. Both load
 * methods end in make_current, which swaps the current puzzle and clears the progress before it
 * signals. mark_piece_placed compares the number of distinct piece ids with the piece count in the
 * current definition and calls complete_current_puzzle once that count is reached. While no puzzle
 * is current, marking, completing and failing do nothing.
 */
#include "game/session/puzzle_module.h"

#include "engine/core/format.h"
#include "engine/core/string_utils.h"
#include "engine/scene/class_registry.h"
#include "game/services/global_lookup.h"
#include "game/services/record_fields.h"
#include "game/services/services_contract.h"
#include "game/session/session_contract.h"

namespace game::session {
namespace {

using services::text_of;
namespace key = contract;

struct DefaultPuzzle {
    const char* id;
    const char* title_key;
    const char* image_path;
    int piece_count, difficulty;
    const char* category;
};
// The order counts: load_next_puzzle takes unused puzzles in bank order, so a first unfiltered
// round over this bank gives 001, 002, 003.
constexpr DefaultPuzzle kDefaultPuzzles[] = {
    {"puzzle_001", "puzzle.title.001", "res://assets/backgrounds/puzzle/puzzle01.jpg", 12, 1, "intro"},
    {"puzzle_002", "puzzle.title.002", "res://assets/backgrounds/puzzle/puzzle02.jpg", 16, 1, "intro"},
    {"puzzle_003", "puzzle.title.003", "res://assets/backgrounds/puzzle/puzzle03.jpg", 20, 2, "growth"},
};

std::string id_of(const eng::Dictionary& definition) { return text_of(definition.get(key::module_id, "")); }

}  // namespace

// A bank that was filled before this point keeps the defaults out.
void PuzzleModule::_ready() { bootstrap_default_puzzles(); }

// A definition without an id, or with a blank one, is dropped without a signal. Ids are not
// checked for duplicates; load_puzzle_by_id returns the first match.
void PuzzleModule::register_puzzle(const eng::Dictionary& definition) {
    const std::string id = eng::trim(id_of(definition));
    if (id.empty()) return;
    _puzzle_bank.push_back(definition);
    emit_signal(key::puzzle_registered, id);
}

// Calling this again is harmless, because a bank with any entry is left as it is.
void PuzzleModule::bootstrap_default_puzzles() {
    if (!_puzzle_bank.empty()) return;
    for (const DefaultPuzzle& p : kDefaultPuzzles) {
        register_puzzle(eng::Dictionary{{key::module_id, p.id},
                                        {key::module_title_key, p.title_key},
                                        {key::library_image_path, p.image_path},
                                        {key::piece_count, p.piece_count},
                                        {key::module_difficulty, p.difficulty},
                                        {key::category, p.category}});
    }
}

// Picks the first matching puzzle not handed out yet. With the default bank and category "intro",
// calls give puzzle_001, then puzzle_002, then puzzle_001 again.
eng::Dictionary PuzzleModule::load_next_puzzle(const eng::Dictionary& filters) {
    const std::string category = eng::trim(text_of(filters.get(key::category, "")));
    // A negative value, also the default for a missing key, switches the difficulty filter off.
    const std::int64_t difficulty = filters.get(key::module_difficulty, -1).to_int();
    std::vector<eng::Dictionary> filtered;
    for (const eng::Variant& entry : _puzzle_bank) {
        const eng::Dictionary& definition = entry.as_dictionary();
        // A definition that lacks the filtered key never matches, since its default ("" here, -1
        // for difficulty) differs from every active filter value.
        if (!category.empty() && text_of(definition.get(key::category, "")) != category) continue;
        if (difficulty >= 0 && definition.get(key::module_difficulty, -1).to_int() != difficulty) continue;
        filtered.push_back(definition);
    }
    // No match also drops the current puzzle, unlike a miss in load_puzzle_by_id.
    if (filtered.empty()) {
        _current_puzzle.clear();
        return {};
    }
    // Points into filtered, which must not grow from here on or the pointer would dangle.
    const eng::Dictionary* next = nullptr;
    for (const eng::Dictionary& definition : filtered) {
        if (!_used_puzzle_ids.count(id_of(definition))) {
            next = &definition;
            break;
        }
    }
    // Every match was used, so a new round starts. The whole set is cleared, including the marks
    // of puzzles outside this filter.
    if (next == nullptr) {
        _used_puzzle_ids.clear();
        next = &filtered.front();
    }
    _used_puzzle_ids.insert(id_of(*next));
    make_current(*next);
    return _current_puzzle;
}

// Leaves the used ids alone, so load_next_puzzle may still hand out the same puzzle. An unknown id
// returns an empty dictionary and keeps the current puzzle.
eng::Dictionary PuzzleModule::load_puzzle_by_id(const std::string& puzzle_id) {
    for (const eng::Variant& entry : _puzzle_bank) {
        if (id_of(entry.as_dictionary()) == puzzle_id) {
            make_current(entry.as_dictionary());
            return _current_puzzle;
        }
    }
    return {};
}

// State is replaced before the signal, so a listener already sees the new puzzle with no pieces
// placed.
void PuzzleModule::make_current(const eng::Dictionary& definition) {
    _current_puzzle = definition;
    _placed_piece_ids.clear();
    _completion_reported = false;
    emit_signal(key::puzzle_loaded, id_of(definition));
    report("puzzle_module_loaded");
}

// Analytics is optional: without the node or its tracking method the event is dropped. The id
// comes from the current puzzle, which must therefore be set first.
void PuzzleModule::report(const char* event_name) {
    eng::Node* analytics = services::find_global_node(*this, services::contract::analytics_manager_global);
    if (analytics == nullptr || !analytics->has_method(services::contract::track_event)) return;
    analytics->call(services::contract::track_event, event_name,
                    eng::Dictionary{{key::module_puzzle_id, get_current_puzzle_id()}});
}

std::string PuzzleModule::get_current_puzzle_id() const { return id_of(_current_puzzle); }

// Gives 0 without a puzzle or a piece count, and mark_piece_placed never completes a puzzle with
// total 0.
int PuzzleModule::get_total_count() const {
    return _current_puzzle.empty() ? 0 : int(_current_puzzle.get(key::piece_count, 0).to_int());
}

// Ids are kept in a set, so marking a piece twice emits progress again but does not raise the
// count. Any non-blank id counts; it is not compared with the manifest. For puzzle_001 the twelfth
// distinct id completes the puzzle.
void PuzzleModule::mark_piece_placed(const std::string& piece_id) {
    if (_current_puzzle.empty() || eng::trim(piece_id).empty()) return;
    _placed_piece_ids.insert(piece_id);
    const int placed = get_placed_count(), total = get_total_count();
    emit_signal(key::puzzle_progress_changed, get_current_puzzle_id(), placed, total);
    if (total > 0 && placed >= total && !_completion_reported) complete_current_puzzle();
}

// Keeps the puzzle loaded and lets it complete a second time.
void PuzzleModule::reset_current_progress() {
    _placed_piece_ids.clear();
    _completion_reported = false;
    emit_signal(key::puzzle_progress_changed, get_current_puzzle_id(), 0, get_total_count());
}

// Does not check the piece count, so a direct call completes a puzzle early. The flag is set
// before the signal, so a listener that marks another piece cannot trigger completion again.
void PuzzleModule::complete_current_puzzle() {
    if (_current_puzzle.empty()) return;
    _completion_reported = true;
    emit_signal(key::puzzle_completed, get_current_puzzle_id());
    report("puzzle_module_completed");
}

// Placed pieces and the completion flag stay, so play can go on after a failure.
void PuzzleModule::fail_current_puzzle() {
    if (_current_puzzle.empty()) return;
    emit_signal(key::puzzle_failed, get_current_puzzle_id());
    report("puzzle_module_failed");
}

// Piece indexes start at 0: puzzle_001 with 12 pieces yields puzzle_001_piece_000 to
// puzzle_001_piece_011, all with the same image path.
eng::Array PuzzleModule::build_piece_manifest() const {
    eng::Array manifest;
    if (_current_puzzle.empty()) return manifest;
    const std::string id = get_current_puzzle_id();
    const std::string path = text_of(_current_puzzle.get(key::library_image_path, ""));
    for (int i = 0; i < get_total_count(); ++i) {
        manifest.push_back(eng::Dictionary{{key::module_piece_id, eng::format("%s_piece_%03d", id, i)},
                                           {key::library_image_path, path},
                                           {key::module_index, i}});
    }
    return manifest;
}

void PuzzleModule::bind_members(eng::ClassInfo& c) {
    using Self = PuzzleModule;
    c.method(key::module_register_puzzle, &Self::register_puzzle, {"definition"});
    c.method(key::module_bootstrap_default_puzzles, &Self::bootstrap_default_puzzles);
    // The empty default dictionary sets no filter, so a call without arguments considers the whole
    // bank.
    c.method(key::module_load_next_puzzle, &Self::load_next_puzzle, {"filters"}, {eng::Dictionary()});
    c.method(key::module_load_puzzle_by_id, &Self::load_puzzle_by_id, {"puzzle_id"});
    c.method(key::library_get_current_puzzle, &Self::get_current_puzzle);
    c.method(key::module_get_current_puzzle_id, &Self::get_current_puzzle_id);
    c.method(key::module_get_placed_count, &Self::get_placed_count);
    c.method(key::module_get_total_count, &Self::get_total_count);
    c.method(key::module_mark_piece_placed, &Self::mark_piece_placed, {"piece_id"});
    c.method(key::module_reset_current_progress, &Self::reset_current_progress);
    c.method(key::module_complete_current_puzzle, &Self::complete_current_puzzle);
    c.method(key::module_fail_current_puzzle, &Self::fail_current_puzzle);
    c.method(key::module_build_piece_manifest, &Self::build_piece_manifest);
    // The argument names follow the order in which the emit_signal calls above pass their values.
    c.signal(key::puzzle_registered, {"puzzle_id"});
    c.signal(key::puzzle_loaded, {"puzzle_id"});
    c.signal(key::puzzle_progress_changed, {"puzzle_id", "placed_count", "total_count"});
    c.signal(key::puzzle_completed, {"puzzle_id"});
    c.signal(key::puzzle_failed, {"puzzle_id"});
}

void register_puzzle_module_classes() {
    eng::class_registry::register_class<PuzzleModule>({"core/PuzzleModule"});
    eng::class_registry::register_class<PuzzleAnalytics>({"puzzle/analytics/PuzzleAnalytics"});
}

}  // namespace game::session
