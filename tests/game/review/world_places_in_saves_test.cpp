// A long week of play through the solved records and the profile file: the
// records are capped, yet every world keeps its place however many puzzles
// other worlds solve, through the save, the load and older files.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/config_file.h"
#include "game/account/profile_file.h"
#include "game/account/profile_store.h"
#include "game/account/review_save_extras.h"
#include "game/hub/world_places.h"
#include "game/review/review_snapshots.h"
#include "game/review/solved_world_places.h"
#include "tests/game/review/review_fixture.h"
#include "tests/support/temp_user_folder.h"

namespace {

using game::review::ReviewSnapshots;
using review_test::ReviewFixture;

constexpr std::size_t kLimit = game::review::review_snapshot_limit;
constexpr std::string_view kRouteLaw = "LANGUAGE_ROUTE_13A_520_AZ_ROUNDS_V2";
constexpr const char* kProfile = "user://quillbrook_profile.cfg";

// Puzzles solved on the stand-in board, each world counting its own places.
struct Week {
    ReviewFixture fixture;
    ReviewSnapshots snapshots{fixture.host};
    std::map<std::string, int> places;

    void solve(const std::string& mode) {
        const int place = ++places[mode];
        fixture.solve({{"puzzle_mode", mode},
                       {"generated_puzzle_id", place},
                       {"generated_sentence_text", "Solved " + mode + " " + std::to_string(place) + "."}});
        ASSERT_TRUE(snapshots.capture());
        ++fixture.host.solved;
    }
};

int next_place(const eng::Array& records, std::string_view mode) {
    return game::hub::next_place_in_world(records, mode);
}

// The full save of the records into the profile file and the load of a
// fresh run from it, as the controller does them.
eng::Array saved_and_loaded(const eng::Array& review_list) {
    game::account::ProgressState saved;
    saved.review_snapshots = game::account::export_review_snapshots(review_list, {});
    const game::account::ProfileFile file(kProfile);
    EXPECT_TRUE(file.write(game::account::build_profile_contents({}, {}, saved, kRouteLaw)));
    game::account::ProfileFile::forget_kept_contents();
    const std::optional<eng::ConfigFile> contents = file.read();
    EXPECT_TRUE(contents);
    if (!contents) return {};
    game::account::ProgressState loaded;
    game::account::read_profile_contents(*contents, kRouteLaw, loaded);
    ReviewFixture fixture;
    ReviewSnapshots next_run(fixture.host);
    next_run.import_stored(loaded.review_snapshots, true);
    return next_run.list();
}

TEST(WorldPlacesInSaves, AWorldKeepsItsPlaceThroughHundredsOfSolvesElsewhereAndTheSave) {
    TempUserFolder folder;
    Week week;
    for (int n = 0; n < 4; ++n) week.solve("psychology_parenting");
    // Three times the cap in other worlds, the language world among them.
    const std::vector<std::string> others{"simple_birds", "psychology_career", "language"};
    for (std::size_t n = 0; n < 3 * kLimit; ++n) {
        week.solve(others[n % others.size()]);
        if (::testing::Test::HasFatalFailure()) return;
        EXPECT_LE(week.snapshots.list().size(), kLimit);
        if (n % 97 == 0 || n + 1 == 3 * kLimit) {
            ASSERT_EQ(next_place(week.snapshots.list(), "psychology_parenting"), 5) << "after " << n + 1 << " others";
        }
    }
    const eng::Array& run = week.snapshots.list();
    ASSERT_EQ(run.size(), kLimit);
    EXPECT_EQ(next_place(run, "simple_birds"), 301);
    EXPECT_EQ(next_place(run, "psychology_career"), 301);
    // The world's newest record stays, at the list's end; the rest are the newest solves.
    EXPECT_EQ(game::hub::solved_records_of_world(run, "psychology_parenting").size(), 1u);
    EXPECT_EQ(run[0].as_dictionary().get("sentence").to_string(), "Solved language 300.");
    EXPECT_EQ(run[kLimit - 2].as_dictionary().get("sentence").to_string(), "Solved psychology_career 201.");

    const eng::Array loaded = saved_and_loaded(run);
    ASSERT_EQ(loaded.size(), kLimit);  // the cap bounds the file
    EXPECT_EQ(next_place(loaded, "psychology_parenting"), 5);
    EXPECT_EQ(next_place(loaded, "simple_birds"), 301);
    EXPECT_EQ(next_place(loaded, "psychology_career"), 301);
    EXPECT_EQ(next_place(loaded, "simple_nature"), 1);
}

// A file an older game wrote: 300 records under the older key, the world
// named by its picture style only, its one record the oldest. It loads
// whole, and the next solve elsewhere, which pushes the oldest record out,
// leaves the world its place.
TEST(WorldPlacesInSaves, AnOlderFileOfThreeHundredRecordsKeepsEveryWorldsPlace) {
    TempUserFolder folder;
    eng::Array stored;
    for (std::size_t n = 0; n < kLimit - 1; ++n) {
        const int place = int(kLimit - 1 - n);
        stored.push_back(eng::Dictionary{
            {"word", "bird"},
            {"sentence", "Bird " + std::to_string(place) + "."},
            {"puzzle_id", place},
            {"generated_data", eng::Dictionary{{"generated_visual_style", "simple_birds_visual_world"},
                                               {"generated_puzzle_id", place}}}});
    }
    stored.push_back(eng::Dictionary{
        {"word", "parent"},
        {"sentence", "Parents listen."},
        {"puzzle_id", 7},
        {"generated_data", eng::Dictionary{{"generated_visual_style", "psychology_parenting_visual_world"},
                                           {"generated_puzzle_id", 7}}}});
    eng::ConfigFile older;
    older.set_value(game::account::kProgressSection, "review_completed_snapshots", stored);
    ASSERT_TRUE(game::account::ProfileFile(kProfile).write(older));
    game::account::ProfileFile::forget_kept_contents();

    const std::optional<eng::ConfigFile> contents = game::account::ProfileFile(kProfile).read();
    ASSERT_TRUE(contents);
    game::account::ProgressState loaded;
    game::account::read_profile_contents(*contents, kRouteLaw, loaded);
    Week week;
    week.snapshots.import_stored(loaded.review_snapshots, true);
    ASSERT_EQ(week.snapshots.list().size(), kLimit);
    EXPECT_EQ(next_place(week.snapshots.list(), "psychology_parenting"), 8);
    EXPECT_EQ(next_place(week.snapshots.list(), "simple_birds"), 300);

    week.places["simple_birds"] = 299;
    for (int n = 0; n < 5; ++n) week.solve("simple_birds");
    ASSERT_EQ(week.snapshots.list().size(), kLimit);
    EXPECT_EQ(next_place(week.snapshots.list(), "psychology_parenting"), 8);
    EXPECT_EQ(next_place(week.snapshots.list(), "simple_birds"), 305);
    EXPECT_EQ(next_place(saved_and_loaded(week.snapshots.list()), "psychology_parenting"), 8);
}

// The cut keeps, of each world, its record of the highest place (the newest
// of equal ones), then the newest of the rest; records of no world or with
// no usable place hold no place; with more worlds than room, the newest
// worlds' records stay.
TEST(WorldPlacesInSaves, TheCutKeepsEachWorldsHighestPlaceThenTheNewest) {
    const auto record = [](std::string_view mode, eng::Variant place) {
        return eng::Variant(eng::Dictionary{
            {"generated_data", eng::Dictionary{{"puzzle_mode", std::string(mode)}, {"generated_puzzle_id", place}}}});
    };
    const eng::Array records{
        record("simple_birds", 9),          // 0 newest
        record("language", 40),             // 1
        record("simple_birds", 3),          // 2
        record("psychology_teen", "junk"),  // 3 no place
        record("psychology_career", 5),     // 4
        record("psychology_career", 5),     // 5 an equal, older one
        record("simple_birds", 8),          // 6
        record("simple_nature", 2),         // 7 oldest
    };
    struct Case {
        std::size_t limit;
        std::vector<std::size_t> kept;
    };
    for (const Case& c : {Case{8, {0, 1, 2, 3, 4, 5, 6, 7}}, Case{20, {0, 1, 2, 3, 4, 5, 6, 7}},
                          Case{5, {0, 1, 2, 4, 7}}, Case{4, {0, 1, 4, 7}}, Case{3, {0, 4, 7}},
                          Case{2, {0, 4}}, Case{0, {}}}) {
        EXPECT_EQ(game::review::solved_records_kept_within(records, c.limit), c.kept) << "limit " << c.limit;
    }
}

}  // namespace
