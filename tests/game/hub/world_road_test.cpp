// A week of play, as a child plays it: each world solved puzzle after puzzle
// with other worlds played between and the game closed and started again on
// the same per-user folder. Every world goes on after its own last solved
// puzzle; no solved puzzle is served again.
#include <set>
#include <string>
#include <vector>

#include "engine/core/string_utils.h"
#include "game/generator/generator_contract.h"
#include "engine/core/config_file.h"
#include "game/account/profile_file.h"
#include "game/hub/world_places.h"
#include "game/review/solved_world_places.h"
#include "game/lessons/lessons_contract.h"
#include "game/session/session_contract.h"
#include "tests/game/hub/play_road_fixture.h"
#include "tests/support/sanitizer_build.h"

namespace hub_test {
namespace {

namespace gk = game::generator::contract::keys;

constexpr int kWorldCards = 10;  // language, four psychology worlds, five simple ones
constexpr int kSolvedPerWorld = test_support::kSanitizerBuild ? 4 : 10;
constexpr int kSolvesPerLaunch = 3;

// The puzzle a START served: its place on its world's road and what it shows.
struct Served {
    std::int64_t place = 0;
    std::string content;  // sentence and picture
};

class WeekOfPlay : public PlayRoad {
protected:
    // The place the session asked the world's road for.
    std::int64_t served_place(int card) const {
        const eng::Dictionary data =
            controller->active_session()->call(game::session::contract::get_last_generated_data).as_dictionary();
        return card == 0 ? data.get(game::lessons::contract::keys::language_priority_position, -1).to_int() + 1
                         : data.get(gk::puzzle_id, -1).to_int();
    }
    // START on the world's card, every piece dropped home by mouse, and the
    // celebration's return to the hub.
    Served solve_one(int card) {
        start_world(card);
        wait_until_every_piece_is_in_place();
        EXPECT_NE(board(), nullptr);
        if (board() == nullptr) return {};
        Served puzzle{served_place(card), ""};
        const std::size_t solved_before = controller->review_snapshots().size();
        solve_by_mouse();
        wait_ms(3800);
        EXPECT_TRUE(controller->home_hub_panel()->is_visible_in_tree());
        // What the child saw, as the solved record keeps it: the sentence and the picture.
        EXPECT_EQ(controller->review_snapshots().size(), std::min<std::size_t>(solved_before + 1, 300));
        const eng::Dictionary record = controller->review_snapshots()[0].as_dictionary();
        puzzle.content = record.get("sentence").to_string() + " | " + record.get("image_path").to_string();
        return puzzle;
    }
    // The game closed and started again on the same per-user folder.
    void relaunch() {
        for (eng::Node* node : tree.get_root()->get_children()) node->free();
        loop.step();
        ASSERT_FALSE(controller);
        start_on_hub();
    }
};

class WorldRoad : public WeekOfPlay, public ::testing::WithParamInterface<int> {};

TEST_P(WorldRoad, EachWorldGoesOnAfterItsLastSolvedPuzzleAcrossOtherWorldsAndRestarts) {
    const int card = GetParam();
    start_on_hub();
    std::set<std::string> solved_content;
    int other = card;
    for (int solved = 1; solved <= kSolvedPerWorld; ++solved) {
        SCOPED_TRACE(testing::Message() << "card " << card << ", puzzle " << solved);
        const Served puzzle = solve_one(card);
        EXPECT_EQ(puzzle.place, solved);  // the place after the last solved one, never an earlier one
        EXPECT_TRUE(solved_content.insert(puzzle.content).second) << "served again: " << puzzle.content;
        // Another world between, in turn each of the others.
        other = (other + 1) % kWorldCards == card ? (other + 2) % kWorldCards : (other + 1) % kWorldCards;
        solve_one(other);
        if (solved % kSolvesPerLaunch == 0) relaunch();
        if (HasFailure()) return;  // one wrong place says it: no flood
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWorld, WorldRoad, ::testing::Range(0, kWorldCards));

// A child played PARENTING to puzzle 6, then BIRDS for weeks: the saved
// records hold 300 solves, PARENTING's the oldest. One more BIRDS puzzle
// solved pushes the oldest record out of the capped list, yet after the
// game is started again PARENTING's START serves puzzle 7, not puzzle 1.
eng::Dictionary solved_record(const char* mode, int place) {
    return eng::Dictionary{{"word", "week"},
                           {"sentence", std::string(mode) + " puzzle " + std::to_string(place) + "."},
                           {"puzzle_id", place},
                           {"generated_data", eng::Dictionary{{"puzzle_mode", mode}, {"generated_puzzle_id", place}}}};
}

constexpr int kParenting = 2, kBirds = 9;

TEST_F(WeekOfPlay, AWorldPlayedLongAgoGoesOnWhereItWasAfterThreeHundredSolvesElsewhere) {
    eng::Array records;
    for (int place = 299; place >= 1; --place) records.push_back(solved_record("simple_birds", place));
    records.push_back(solved_record("psychology_parenting", 6));
    eng::ConfigFile saved;
    saved.set_value(game::account::kProgressSection, "qbk_review_completed_snapshots_aaa", records);
    ASSERT_TRUE(game::account::ProfileFile("user://quillbrook_profile.cfg").write(saved));
    game::account::ProfileFile::forget_kept_contents();

    start_on_hub();
    ASSERT_EQ(controller->review_snapshots().size(), 300u);
    EXPECT_EQ(solve_one(kBirds).place, 300);
    relaunch();
    ASSERT_EQ(controller->review_snapshots().size(), 300u);
    start_world(kParenting);
    wait_until_every_piece_is_in_place();
    ASSERT_NE(board(), nullptr);
    EXPECT_EQ(served_place(kParenting), 7);
}

// The same with the world's puzzles solved in this run: 300 solves of
// another world come in from a sync, then one more is played, and the
// world's own solved records still give its place after a restart.
TEST_F(WeekOfPlay, PuzzlesSolvedInThisRunKeepTheirWorldsPlaceWhenThreeHundredOthersComeIn) {
    start_on_hub();
    for (int place = 1; place <= 2; ++place) ASSERT_EQ(solve_one(kParenting).place, place);
    eng::Array synced;
    for (int place = 300; place >= 1; --place) synced.push_back(solved_record("simple_birds", place));
    controller->_qbk_import_review_completed_snapshots_aaa(synced, false);
    ASSERT_EQ(controller->review_snapshots().size(), 300u);
    EXPECT_EQ(solve_one(kBirds).place, 301);
    relaunch();
    start_world(kParenting);
    wait_until_every_piece_is_in_place();
    ASSERT_NE(board(), nullptr);
    EXPECT_EQ(served_place(kParenting), 3);
}

// The place a world's records give: one after its highest solved place, read
// from the world the record names, or from its picture style in records saved
// before they named it; other worlds' records and records of no world count
// for nothing.
TEST(WorldPlaces, AWorldGoesOnAfterItsHighestSolvedPlace) {
    const auto record = [](eng::Dictionary generated, eng::Variant outer_id = eng::Variant()) {
        eng::Dictionary out{{"generated_data", generated}};
        if (!outer_id.is_nil()) out.set("puzzle_id", outer_id);
        return eng::Variant(out);
    };
    const eng::Array records{
        record({{"puzzle_mode", "psychology_parenting"}, {"generated_puzzle_id", 4}}),
        record({{"puzzle_mode", "language"}, {"puzzle_id", 1001}}),
        record({{"generated_visual_style", "psychology_parenting_visual_world"}, {"generated_puzzle_id", 3}}),
        record({{"generated_visual_style", "simple_birds_visual_world"}, {"puzzle_id", 7}}),
        record({{"puzzle_mode", "simple_animals"}}, 2),
        record({{"puzzle_mode", "psychology_career"}, {"generated_puzzle_id", 5000000}}),
        record({{"generated_visual_style", "kids_language_az_520_card"}, {"puzzle_id", 9}}),
        eng::Variant("not a record"),
        // One damaged value costs that value only: the record's next id, or its picture style, says it.
        record({{"puzzle_mode", "simple_nature"}, {"generated_puzzle_id", -3}, {"puzzle_id", "junk"}}, 4),
        record({{"puzzle_mode", 12}, {"generated_visual_style", "simple_general_visual_world"}, {"puzzle_id", " 6 "}}),
        record({{"puzzle_mode", "no such world"}, {"generated_visual_style", "psychology_teen_visual_world"},
                {"generated_puzzle_id", 9.0}}),
        record({{"puzzle_mode", "psychology_adult"}, {"generated_puzzle_id", 99999999999.0}}, 2),
        // A puzzle of the language world is none of a world's, whatever its picture style.
        record({{"puzzle_mode", "english"}, {"generated_visual_style", "simple_birds_visual_world"}, {"puzzle_id", 50}}),
    };
    struct Case {
        const char* mode;
        int next;
    };
    for (const Case& c : {Case{"psychology_parenting", 5}, Case{"simple_birds", 8}, Case{"simple_animals", 3},
                          Case{"psychology_career", 1}, Case{"psychology_general", 1}, Case{"simple_nature", 5},
                          Case{"simple_general", 7}, Case{"psychology_teen", 10}, Case{"psychology_adult", 3}}) {
        EXPECT_EQ(game::hub::next_place_in_world(records, c.mode), c.next) << c.mode;
    }
    EXPECT_EQ(game::review::world_of_solved_record(records[1].as_dictionary()), "");
    EXPECT_EQ(game::review::world_of_solved_record(records[6].as_dictionary()), "");
    EXPECT_EQ(game::hub::next_place_in_world({}, "psychology_parenting"), 1);
}

}  // namespace
}  // namespace hub_test
