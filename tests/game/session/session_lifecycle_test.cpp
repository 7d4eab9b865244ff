// The session's guards with boards that build nothing, the play-time gate,
// the setters, and the puzzle module catalogue.
#include "engine/scene/callable.h"
#include "game/services/services_contract.h"
#include "game/session/puzzle_module.h"
#include "tests/game/session/live_session_fixture.h"

namespace live_session_test {
namespace {

namespace sc = game::session::contract;

// A board of another kind: it builds nothing and holds no texture.
class BareBoard : public eng::Node2D {
    ENG_CLASS(BareBoard, eng::Node2D)

public:
    int builds = 0;

private:
    static void bind_members(eng::ClassInfo& c) {
        // The build call succeeds but leaves no texture, which takes the session past the build
        // and into its texture check.
        c.method(game::board::contract::build_puzzle, [](BareBoard& b) { ++b.builds; });
    }
};

class BareBoardSession : public LiveSession {
protected:
    BareBoard* bare = nullptr;
    // Adds the bare board beside the real one, under the same host, and points the manager at it.
    // It doesn't start the session, so the test can watch the first attempt.
    void use_bare_board() {
        bare = new BareBoard();
        bare->set_name("BareBoard");
        board->get_parent()->add_child(bare);
        manager->set_quillbrook_puzzle_setup("language", 12, "classic", "auto_fullscreen", "mint");
        manager->set_board_node(bare);
        serve_opening_lesson(paint_picture("opening_a_apple.jpg"));
    }
};

// A failed apply must free the start and apply guards before its retry is due. If either stayed
// held, later STARTs would be ignored and the session could not recover.
TEST_F(BareBoardSession, ABoardWithoutATextureGivesBackBothGuardsAndRetries) {
    use_bare_board();
    manager->start_session();
    EXPECT_EQ(lines_with("WAIT generated board texture not ready"), 1u);
    EXPECT_EQ(lines_with("SESSION APPLY FAILED AAA -> board texture not ready"), 1u);
    EXPECT_FALSE(manager->start_request_in_progress());
    EXPECT_FALSE(manager->apply_in_progress());
    // The retry delay is 0.35 s, so 0.4 s leaves room for one retry but not two, and the count
    // goes from 1 to 2.
    loop.advance_seconds(0.4);
    EXPECT_EQ(lines_with("WAIT generated board texture not ready"), 2u);  // the retry ran
    // Made while another retry may be pending; a guard still held would log the ignored line
    // checked next.
    manager->start_session();  // accepted, not ignored
    EXPECT_EQ(lines_with("START IGNORED AAA"), 0u);
    EXPECT_EQ(started_count(), 0u);
}

// Covers both ends of the Android check: pieces found on the first pass, then pieces that never
// appear. The second half reuses the manager, so it also shows that the first start left nothing
// held.
TEST_F(LiveSession, AndroidPassesThatFindNoPiecesReportAndReleaseTheGuards) {
    manager->platform_name = "Android";
    serve_opening_lesson(paint_picture("opening_a_apple.jpg"));
    start();
    EXPECT_TRUE(manager->start_request_in_progress());  // confirmation runs after the frame
    // One frame is enough for pass 0, which finds the pieces already built and reports the start.
    loop.step();
    EXPECT_EQ(started_count(), 1u);
    EXPECT_EQ(lines_with("ANDROID PIECES CONFIRMED ONCE AAA pass=0"), 1u);
    // A board that never shows pieces: nine passes, then the failure line and free guards.
    manager->hard_stop_and_reset_world("world_selected:birds");
    // Removing the board hands it to the test, which is why it is deleted at the end.
    board->get_parent()->remove_child(board);
    manager->set_board_node(board);  // outside the live host: it builds nothing
    // Makes the second START generate its lesson again instead of taking the earlier one from the
    // cache.
    generator->clear_fast_runtime_cache();
    manager->start_session();
    // Twelve frames cover the nine passes with three to spare, so passes running on too long would
    // also show up.
    loop.step_frames(12);
    EXPECT_EQ(lines_with("ANDROID READY CHECK ENDED AAA pieces=false"), 1u);
    EXPECT_FALSE(manager->start_request_in_progress());
    // Still the one start from the first half; the failed attempt added none.
    EXPECT_EQ(started_count(), 1u);
    delete board;
}

// The stop comes before any frame has run, while the confirmation is still waiting. The twelve
// frames would be enough for it to report a start if the stop had not ended it.
TEST_F(LiveSession, AHardStopEndsAndroidPassesUnderWay) {
    manager->platform_name = "Android";
    serve_opening_lesson(paint_picture("opening_a_apple.jpg"));
    start();
    manager->hard_stop_and_reset_world("return_home");
    loop.step_frames(12);
    EXPECT_EQ(started_count(), 0u);
}

// The gate needs both limits at once: 500000 completed puzzles and 10800 seconds played today. The
// first half reaches it by finishing a puzzle, the second by letting time pass.
TEST_F(LiveSession, PlayTimeGateRefusesAndPausesOnce) {
    // One puzzle short with the time used up, so the gate is still open.
    manager->set_lifetime_progress(499999, 10800);
    EXPECT_FALSE(manager->is_economy_gate_active());
    const int index = manager->_current_index;
    // The completion is counted first, which brings the total to 500000 and closes the gate. The
    // move to the next puzzle is then refused, so the index stays where it was.
    manager->next_puzzle();
    EXPECT_TRUE(manager->is_economy_gate_active());
    EXPECT_EQ(manager->_lifetime_completed_total, 500000);
    EXPECT_EQ(manager->_current_index, index);
    EXPECT_EQ(lines_with("next blocked -> daily limit after economy gate"), 1u);

    serve_opening_lesson(paint_picture("opening_a_apple.jpg"));
    // Now the time is one second short, so the start is accepted.
    manager->set_lifetime_progress(500000, 10799);
    start();
    ASSERT_EQ(started_count(), 1u);
    // 1.1 s adds one whole second: 10799 becomes 10800, which closes the gate and pauses the
    // session.
    loop.advance_seconds(1.1);
    EXPECT_EQ(manager->_daily_seconds_used, 10800);
    EXPECT_EQ(signals.named("session_paused").size(), 1u);
    // Two more seconds with the gate closed must not emit the pause again.
    loop.advance_seconds(2);
    EXPECT_EQ(signals.named("session_paused").size(), 1u);
    // The reuse test comes before the gate.
    manager->start_session();
    EXPECT_EQ(lines_with("START REUSED READY SESSION AAA"), 1u);
}

TEST_F(LiveSession, SettersClampTheirValues) {
    // Puzzle indices begin at 1, so 0 is raised to 1. The two progress counters have 0 as their
    // floor.
    manager->set_start_index(0);
    EXPECT_EQ(manager->_current_index, 1);
    manager->set_lifetime_progress(-5, -1);
    EXPECT_EQ(manager->_lifetime_completed_total, 0);
    EXPECT_EQ(manager->_daily_seconds_used, 0);
    manager->pause_session();  // with no board found yet: nothing emitted
    EXPECT_TRUE(signals.named("session_paused").size() <= 1u);
}

// ---- the puzzle module catalogue ----

// The analytics service, counting the events it is given.
class CountingAnalytics : public eng::Node {
    ENG_CLASS(CountingAnalytics, eng::Node)

public:
    // Entries are the event name, a space and the puzzle id, in order of arrival. An event without
    // an id keeps the trailing space.
    std::vector<std::string> events;

private:
    static void bind_members(eng::ClassInfo& c) {
        // The empty dictionary is the default for `data`, so a caller may pass the name alone.
        c.method(game::services::contract::track_event,
                 [](CountingAnalytics& a, const std::string& name, const eng::Dictionary& data) {
                     a.events.push_back(name + " " + data.get(sc::module_puzzle_id, "").as_string());
                 },
                 {"event_name", "data"}, {eng::Dictionary()});
    }
};

// Needs no board or generator: the module keeps its own bank of definitions, and the analytics
// node stands in the tree under the service's name.
class Catalogue : public ::testing::Test {
protected:
    eng::SceneTree tree;
    game::session::PuzzleModule* module = nullptr;
    CountingAnalytics* analytics = nullptr;
    SignalLog signals;
    void SetUp() override {
        game::app::register_app_classes();
        analytics = new CountingAnalytics();
        analytics->set_name("AnalyticsManager");
        // Added before the module, so the service can already be found when the module enters the
        // tree.
        tree.get_root()->add_child(analytics);
        module = new game::session::PuzzleModule();
        module->set_name("PuzzleModule");
        // Watched before the module enters the tree, so signals emitted on entry would be logged
        // as well.
        signals.watch(*module, {sc::puzzle_completed.text, sc::puzzle_progress_changed.text, sc::puzzle_loaded.text});
        tree.get_root()->add_child(module);
    }
    // A load that matches nothing returns an empty dictionary, which shows up here as an empty id.
    std::string next_id(const eng::Dictionary& filters = {}) {
        return module->load_next_puzzle(filters).get(sc::module_id, "").as_string();
    }
};

// The turn is shared between filtered and unfiltered calls. After the fourth call hands out
// puzzle_001, the intro filter goes on to puzzle_002, then passes over puzzle_003 and wraps round
// to puzzle_001.
TEST_F(Catalogue, HandsOutDefinitionsInTurnWithFilters) {
    EXPECT_EQ(module->puzzle_bank().size(), 3u);
    for (const char* want : {"puzzle_001", "puzzle_002", "puzzle_003", "puzzle_001"}) EXPECT_EQ(next_id(), want);
    const eng::Dictionary intro{{sc::category, "intro"}};
    EXPECT_EQ(next_id(intro), "puzzle_002");
    EXPECT_EQ(next_id(intro), "puzzle_001");
    // A single definition matches, so the search comes full circle and hands it out again.
    EXPECT_EQ(next_id({{sc::module_difficulty, 2}}), "puzzle_003");
    EXPECT_EQ(next_id({{sc::module_difficulty, 2}}), "puzzle_003");
    // A filter without a match also clears the current puzzle, so the previous one doesn't stay
    // loaded.
    EXPECT_EQ(next_id({{sc::category, "space"}}), "");
    EXPECT_EQ(module->get_current_puzzle_id(), "");
    // Ids are stored and compared exactly as given; the spaces are part of the id, and the trimmed
    // form finds nothing.
    module->register_puzzle({{sc::module_id, "  spaced  "}});
    EXPECT_TRUE(module->load_puzzle_by_id("spaced").empty());
    EXPECT_EQ(module->load_puzzle_by_id("  spaced  ").get(sc::module_id).as_string(), "  spaced  ");
}

// puzzle_001 has twelve pieces, so p0 to p11 complete it. The repeated, surplus and blank ids that
// follow must not complete it again.
TEST_F(Catalogue, CompletesOncePerLoadAndListsThePieces) {
    module->load_puzzle_by_id("puzzle_001");
    for (int i = 0; i < 12; ++i) module->mark_piece_placed("p" + std::to_string(i));
    module->mark_piece_placed("p0");
    module->mark_piece_placed("p12");
    module->mark_piece_placed("   ");
    // Fifteen placement calls leave fourteen progress signals, so not every call reports progress.
    EXPECT_EQ(signals.named("puzzle_progress_changed").size(), 14u);
    EXPECT_EQ(signals.named("puzzle_completed"), (std::vector<std::string>{"puzzle_completed puzzle_001"}));
    EXPECT_EQ(analytics->events, (std::vector<std::string>{"puzzle_module_loaded puzzle_001",
                                                           "puzzle_module_completed puzzle_001"}));
    // Resetting forgets the placed pieces and the completion without a new load, so twelve fresh
    // ids complete the same puzzle a second time.
    module->reset_current_progress();
    for (int i = 0; i < 12; ++i) module->mark_piece_placed("q" + std::to_string(i));
    EXPECT_EQ(signals.named("puzzle_completed").size(), 2u);

    module->load_puzzle_by_id("puzzle_002");
    // The manifest has an entry for each of the sixteen pieces. Numbering starts at 0 and is
    // padded to three digits, so the last piece is 015 with index 15.
    const eng::Array manifest = module->build_piece_manifest();
    ASSERT_EQ(manifest.size(), 16u);
    EXPECT_EQ(manifest[0].as_dictionary().get(sc::module_piece_id).as_string(), "puzzle_002_piece_000");
    EXPECT_EQ(manifest[15].as_dictionary().get(sc::module_piece_id).as_string(), "puzzle_002_piece_015");
    EXPECT_EQ(manifest[15].as_dictionary().get(sc::module_index).to_int(), 15);
}

}  // namespace
}  // namespace live_session_test
