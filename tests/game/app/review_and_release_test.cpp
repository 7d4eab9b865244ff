// The review runtime memory and the release readiness check.
#include <gtest/gtest.h>

#include <set>

#include "engine/os/clock.h"
#include "engine/os/files.h"
#include "game/app/export_release_manager.h"
#include "game/app/review_runtime.h"
#include "tests/support/signal_log.h"
#include "tests/support/temp_user_folder.h"

using game::app::ExportReleaseManager;
using game::app::ReviewRuntime;

namespace {

// The fixture runs on a fake clock that moves only when told to, so a snapshot's time stamp and
// the id built from it can be predicted exactly.
class ReviewRuntimeTest : public ::testing::Test {
protected:
    ReviewRuntime review;
    SignalLog log;

    void SetUp() override {
        eng::clock::use_fake_clock(true);
        // The cast comes first because 8 * 3600 * 1,000,000 is 28,800,000,000 microseconds, more
        // than 32 bits hold. The large start value also keeps "now minus the stale age" above zero
        // in the clean-up test.
        eng::clock::advance_usec(std::uint64_t(8) * 3600 * 1'000'000);  // ticks well past six hours
        review.debug_prints = false;
        log.watch(review, {"review_memory_cleaned", "review_error"});
    }
    // The clock setting is global rather than part of the fixture, so it is put back for whatever
    // test runs next.
    void TearDown() override { eng::clock::use_fake_clock(false); }

    std::int64_t now_ms() const { return std::int64_t(eng::clock::ticks_msec()); }
};

}  // namespace

// Lesson fields are mapped onto snapshot fields: lesson_word is trimmed into word, and
// texture_path also fills image_path. With no grid given, the defaults of 4 columns and 3 rows
// make 12 pieces.
TEST_F(ReviewRuntimeTest, SnapshotShapeFromLessonFields) {
    const std::string id = review.add_snapshot(eng::Dictionary{{"lesson_word", " Sun "}, {"texture_path", "a.png"}});
    const eng::Dictionary s = review.get_snapshot(id);
    EXPECT_EQ(s.get("word"), eng::Variant("Sun"));
    EXPECT_EQ(s.get("image_path"), eng::Variant("a.png"));
    EXPECT_EQ(s.get("texture_path"), eng::Variant("a.png"));
    EXPECT_EQ(s.get("cols"), eng::Variant(4));
    EXPECT_EQ(s.get("rows"), eng::Variant(3));
    EXPECT_EQ(s.get("piece_count"), eng::Variant(12));
    EXPECT_EQ(s.get("world_id"), eng::Variant("language_world"));
    // The id joins the world, the lower-cased word and the current tick. The comparison is exact
    // because the fake clock has not moved since the snapshot was added.
    EXPECT_EQ(id, "language_world_sun_" + std::to_string(now_ms()) + "_0");

    // Columns are limited to at most 12 and rows to at least 2. The piece count comes from the
    // limited values: 20 x 1 becomes 12 x 2, which gives 24 and not 20.
    const eng::Dictionary clamped = review.get_snapshot(review.add_snapshot(eng::Dictionary{{"cols", 20}, {"rows", 1}}));
    EXPECT_EQ(clamped.get("cols"), eng::Variant(12));
    EXPECT_EQ(clamped.get("rows"), eng::Variant(2));
    EXPECT_EQ(clamped.get("piece_count"), eng::Variant(24));
}

TEST_F(ReviewRuntimeTest, NewestThreeHundredAreKept) {
    std::string first;
    // One more than the limit of 300 is added, so exactly one snapshot, the oldest (s0), has to
    // go.
    for (int i = 0; i < 301; ++i) {
        const std::string id = review.add_snapshot(eng::Dictionary{{"snapshot_id", "s" + std::to_string(i)}});
        if (i == 0) first = id;
    }
    EXPECT_EQ(review.get_snapshot_count(), 300);
    EXPECT_TRUE(review.get_snapshot(first).empty());
    // The list runs from newest to oldest, so index 0 is the last one added.
    EXPECT_EQ(review.get_all_snapshots()[0].as_dictionary().get("snapshot_id"), eng::Variant("s300"));
}

TEST_F(ReviewRuntimeTest, RepeatAvoidanceScore) {
    review.add_snapshot(eng::Dictionary{{"word", "Red apple"}});
    // This differs from the first word only in case and a trailing space, so both count as uses of
    // the same word. It alone carries an image.
    review.add_snapshot(eng::Dictionary{{"word", "red apple "}, {"image_path", "p.png"}});
    EXPECT_TRUE(review.should_avoid_word(" RED APPLE"));
    EXPECT_TRUE(review.should_avoid_image("p.png "));
    EXPECT_FALSE(review.should_avoid_word(""));
    // The score starts at 1000 by default and loses points for a recent word, here ending at 550.
    EXPECT_EQ(review.score_replay_candidate("red apple", ""), 1000 - 100 - 350);
    // The third argument replaces the starting 1000. From 0 the image penalties give -580, so the
    // score is not held at zero.
    EXPECT_EQ(review.score_replay_candidate("", "p.png", 0), -80 - 500);
    EXPECT_EQ(review.score_replay_candidate("pear", "q.png"), 1000);
}

TEST_F(ReviewRuntimeTest, StaleCleanUpKeepsTwentyFour) {
    // One millisecond past the limit, so each snapshot made here counts as stale.
    const std::int64_t old = now_ms() - ReviewRuntime::kMaxStaleAgeMs - 1;
    for (int i = 0; i < 30; ++i) {
        review.add_snapshot(eng::Dictionary{{"snapshot_id", "s" + std::to_string(i)}, {"created_ms", old}});
    }
    // All 30 are stale, yet the newest 24 stay whatever their age, so 30 - 24 = 6 are removed.
    // Since the time stamps are equal, the order of adding decides: s0 to s5 go and s6 is the
    // oldest left.
    EXPECT_EQ(review.clean_review_memory(true), 6);
    EXPECT_EQ(review.get_snapshot_count(), 24);
    EXPECT_TRUE(review.get_snapshot("s5").empty());
    EXPECT_FALSE(review.get_snapshot("s6").empty());
    // Lines from the forced clean-up are dropped first, so that the empty log below speaks only
    // for the unforced call.
    log.lines.clear();
    EXPECT_EQ(review.clean_review_memory(), 0);
    EXPECT_TRUE(log.lines.empty()) << "within 30 s an unforced clean-up does nothing";
}

TEST_F(ReviewRuntimeTest, ActiveSnapshotAndReplay) {
    EXPECT_EQ(review.build_replay_payload().get("reason"), eng::Variant("no_snapshot"));
    // An unknown id is refused with false and an error signal, and the message repeats the id as
    // it was given, spaces included.
    EXPECT_FALSE(review.set_active_snapshot(" nope "));
    EXPECT_EQ(log.named("review_error"), (std::vector<std::string>{"review_error Snapshot not found:  nope "}));
    const std::string id = review.add_snapshot(eng::Dictionary{{"word", "Sun"}, {"cols", 5}});
    ASSERT_TRUE(review.set_active_snapshot(id));
    const eng::Dictionary replay = review.build_replay_payload();
    EXPECT_EQ(replay.get("ok"), eng::Variant(true));
    EXPECT_EQ(replay.get("replay_mode"), eng::Variant(true));
    EXPECT_EQ(replay.get("cols"), eng::Variant(5));
    // Removing the active snapshot also clears the active choice, so no id is left pointing at a
    // missing entry. A second removal of the same id returns false.
    EXPECT_TRUE(review.remove_snapshot(id));
    EXPECT_TRUE(review.get_active_snapshot().empty());
    EXPECT_FALSE(review.remove_snapshot(id));
    EXPECT_TRUE(review.should_avoid_word("sun")) << "recent lists outlive removal";
    // Unlike removing one snapshot, clearing everything also forgets the recent words.
    review.clear_all_snapshots();
    EXPECT_FALSE(review.should_avoid_word("sun"));
}

// ---- release check ----

namespace {

// The fixture builds a folder tree in which every folder the check asks for exists, and each test
// then takes away or adds what it wants to examine.
class ReleaseCheckTest : public ::testing::Test {
protected:
    TempUserFolder folder;
    ExportReleaseManager release;
    std::set<std::string> missing_components;

    void SetUp() override {
        release.debug_prints = false;
        release.content_root = folder.path();
        // The set is read at each call, not copied, so a test can name missing components after
        // SetUp has run. While it is empty, every component counts as present.
        release.component_present = [this](const std::string& path) { return missing_components.count(path) == 0; };
        for (const char* dir : {"runtime/startup", "runtime/worlds", "runtime/review", "runtime/mobile",
                                "runtime/release", "assets/backgrounds/puzzle", "android"}) {
            ASSERT_TRUE(eng::files::make_dirs(folder.file(dir)));
        }
    }

    // Names depend only on the index, so a later call with a larger count overwrites the earlier
    // files: 49 and then 50 leaves 50 pictures, not 99. Odd indexes get an upper-case .PNG, so the
    // count must ignore the case of the extension.
    void add_pictures(int count) {
        for (int i = 0; i < count; ++i) {
            ASSERT_TRUE(eng::files::write_text_atomic(
                folder.file("assets/backgrounds/puzzle/p" + std::to_string(i) + (i % 2 ? ".PNG" : ".webp")), "x"));
        }
    }
};

}  // namespace

TEST_F(ReleaseCheckTest, CompleteBuildWithABetaDataset) {
    add_pictures(120);
    // A folder with a picture's name must not be counted, so the total stays at 120.
    ASSERT_TRUE(eng::files::make_dirs(folder.file("assets/backgrounds/puzzle/sub.png")));
    SignalLog log;
    log.watch(release, {"release_check_completed", "release_ready_changed", "release_blocker_found"});
    const eng::Dictionary report = release.run_release_readiness_check();
    EXPECT_EQ(report.get("release_ready"), eng::Variant(true));
    EXPECT_EQ(report.get("puzzle_image_count"), eng::Variant(120));
    // 120 lies between the limits of 50 and 250, which earns a warning. A warning alone does not
    // stop the build from being ready.
    EXPECT_EQ(report.get("warnings"),
              eng::Variant(eng::Array{"Puzzle image dataset is acceptable for beta, but should grow for global release: 120"}));
    EXPECT_EQ(report.get("notes"), eng::Variant(eng::Array{"Modular runtime owners exist.", "Android folder exists.",
                                                           "Windows runtime readiness depends on Vexel export preset validation."}));
    EXPECT_TRUE(release.is_release_ready());
    EXPECT_EQ(log.lines.size(), 2u);
    // The platform is taken from the report because it depends on the machine running the test.
    // Warnings are listed before notes.
    EXPECT_EQ(release.build_human_summary(),
              "Quillbrook Release Readiness Report\nReady: true\nPlatform: " + report.get("platform").to_string() +
                  "\nPuzzle images: 120\nBlockers: 0\nWarnings: 1\n"
                  "- WARNING: Puzzle image dataset is acceptable for beta, but should grow for global release: 120\n"
                  "- NOTE: Modular runtime owners exist.\n- NOTE: Android folder exists.\n"
                  "- NOTE: Windows runtime readiness depends on Vexel export preset validation.");
}

TEST_F(ReleaseCheckTest, DatasetThresholds) {
    struct Case {
        int pictures;
        const char* first_warning_start;
        bool asset_ready;
    };
    int held = 0;
    // 49 and 50 sit on either side of the lower limit, and 250 is where the dataset becomes ready.
    for (const Case& c : {Case{49, "Puzzle image dataset is small", false},
                          Case{50, "Puzzle image dataset is acceptable", false}, Case{250, "Android", true}}) {
        add_pictures(c.pictures);
        held = c.pictures;
        // At 250 the dataset produces a note instead of a warning. Removing the Android folder
        // supplies the warning that this case expects at index 0.
        if (c.pictures == 250) {
            ASSERT_TRUE(eng::files::remove(folder.file("android")));
        }
        const eng::Dictionary report = release.run_release_readiness_check();
        EXPECT_EQ(report.get("asset_ready"), eng::Variant(c.asset_ready)) << held;
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix.
        EXPECT_EQ(report.get("warnings").as_array()[0].to_string().rfind(c.first_warning_start, 0), 0u) << held;
    }
    EXPECT_EQ(release.get_last_report().get("notes").as_array()[0], eng::Variant("Puzzle image dataset ready: 250"));
}

TEST_F(ReleaseCheckTest, MissingRuntimeOwnerBlocksTwice) {
    // The component and its folder are removed separately because the check looks for each on its
    // own. Each gives its own blocker, and a third sums up the incomplete owners.
    missing_components = {"runtime/review/ReviewRuntime"};
    ASSERT_TRUE(eng::files::remove(folder.file("runtime/review")));
    std::vector<std::string> blockers;
    release.connect("release_blocker_found",
                    eng::Callable::from(nullptr, [&](std::string message) { blockers.push_back(message); }));
    const eng::Dictionary report = release.run_release_readiness_check();
    EXPECT_EQ(blockers, (std::vector<std::string>{"Missing required script: runtime/review/ReviewRuntime",
                                                  "Missing required folder: runtime/review/",
                                                  "Modular runtime owners are incomplete."}));
    EXPECT_EQ(report.get("runtime_ready"), eng::Variant(false));
    EXPECT_FALSE(release.is_release_ready());
    EXPECT_EQ(report.get("ok"), eng::Variant(false));
}

TEST_F(ReleaseCheckTest, BeforeAnyCheckAndAfterClearing) {
    // With no report stored, the summary is a fixed sentence. Clearing later empties the stored
    // report and leaves the release not ready.
    EXPECT_EQ(release.build_human_summary(), "No release check has been run yet.");
    EXPECT_FALSE(release.is_release_ready());
    release.run_release_readiness_check();
    release.clear_report();
    EXPECT_TRUE(release.get_last_report().empty());
    EXPECT_FALSE(release.is_release_ready());
}
