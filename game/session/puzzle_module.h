// PuzzleModule: a small catalogue of fixed picture puzzles. It registers
// puzzle definitions, hands them out one after another (optionally
// filtered by category and difficulty), counts the pieces placed in the
// current puzzle, announces loading, progress, completion and failure by
// signals and reports them to the analytics service.
//
// PuzzleAnalytics: a plain node without state or behaviour.
#pragma once

#include <set>
#include <string>

#include "engine/core/variant.h"
#include "engine/scene/node.h"

namespace game::session {

class PuzzleModule : public eng::Node {
    ENG_CLASS(PuzzleModule, eng::Node)

    void _ready() override;

    void register_puzzle(const eng::Dictionary& definition);
    void bootstrap_default_puzzles();
    eng::Dictionary load_next_puzzle(const eng::Dictionary& filters);
    eng::Dictionary load_puzzle_by_id(const std::string& puzzle_id);
    eng::Dictionary get_current_puzzle() const { return _current_puzzle; }
    std::string get_current_puzzle_id() const;
    int get_placed_count() const { return int(_placed_piece_ids.size()); }
    int get_total_count() const;
    void mark_piece_placed(const std::string& piece_id);
    void reset_current_progress();
    void complete_current_puzzle();
    void fail_current_puzzle();
    eng::Array build_piece_manifest() const;

    const eng::Array& puzzle_bank() const { return _puzzle_bank; }

private:
    static void bind_members(eng::ClassInfo& c);
    void make_current(const eng::Dictionary& definition);
    void report(const char* event_name);

    eng::Array _puzzle_bank;
    eng::Dictionary _current_puzzle;
    std::set<std::string> _used_puzzle_ids;
    std::set<std::string> _placed_piece_ids;
    // A puzzle completes once per load: later marks on a full puzzle only report progress.
    bool _completion_reported = false;
};

class PuzzleAnalytics : public eng::Node {
    ENG_CLASS(PuzzleAnalytics, eng::Node)

private:
    static void bind_members(eng::ClassInfo&) {}
};

void register_puzzle_module_classes();

}  // namespace game::session
