// A whole number past the 64-bit range (or a real past the reals) in any
// sectioned or JSON per-user store costs that one value: the game keeps its
// own value for that key, the keys beside it are read as written, and the
// file is never set aside.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/config_file.h"
#include "engine/os/clock.h"
#include "engine/os/files.h"
#include "engine/os/write_behind_file.h"
#include "engine/scene/scene_tree.h"
#include "game/account/profile_file.h"
#include "game/account/profile_store.h"
#include "game/legacy/legacy_save_file.h"
#include "game/review/learning_memory.h"
#include "game/services/daily_loop_manager.h"
#include "tests/support/temp_user_folder.h"

namespace {

// One row for each store: how to write a file with a bad number in it, and how to prove what the
// store made of it.
struct Store {
    const char* name;
    // Name within the per-user folder; the test also uses it as the prefix when it looks for a
    // copy set aside.
    std::string file;
    // The file's text with `past` as the value of one key, beside others.
    std::function<std::string(const std::string& past)> text;
    // Opens the file through its store and checks what it read.
    std::function<void(const TempUserFolder&)> check;
};

// The focus tag leads to the section tag_health_habits, which the adaptive profile below already
// has counters for.
const eng::Dictionary kQuiz{{"word", "apple"}, {"correct", "Apple"}, {"focus_tag", "health_habits"},
                            {"question_id", "review_0_apple"}};

std::vector<Store> stores() {
    using game::services::DailyLoopManager;
    return {
        {"daily loop", DailyLoopManager::kSaveFileName,
         [](const std::string& past) {
             // The last play date is the day before the fake clock's date. The streak is the
             // refused value, so the payload must show 1, while the best streak and the points
             // come through as written.
             return "[daily]\nlast_play_date=\"2026-01-30\"\nstreak_days=" + past +
                    "\nbest_streak_days=5\nlifetime_points=123\n";
         },
         [](const TempUserFolder&) {
             eng::SceneTree tree;
             auto* loop = new DailyLoopManager();
             loop->debug_prints = false;
             tree.get_root()->add_child(loop);
             const eng::Dictionary home = loop->get_daily_home_payload();
             EXPECT_EQ(home.get("streak_days"), eng::Variant(1));
             EXPECT_EQ(home.get("best_streak_days"), eng::Variant(5));
             EXPECT_EQ(home.get("lifetime_points"), eng::Variant(123));
         }},
        {"profile", "quillbrook_profile.cfg",
         [](const std::string& past) {
             // The bad number stands in two sections at once, each beside good keys, so a refusal
             // must not end the reading of its section.
             return "[profile]\nfirst_name=\"Ada\"\nage=" + past + "\n[progress]\npuzzle_completed_total=" + past +
                    "\nscore_amount=7\nquestion_index=3\n";
         },
         [](const TempUserFolder&) {
             const std::optional<eng::ConfigFile> contents =
                 game::account::ProfileFile("user://quillbrook_profile.cfg").read();
             // A fatal check inside this function leaves only the function; the outer loop still
             // goes on to its file checks and the next value.
             ASSERT_TRUE(contents);
             game::account::ProgressState state;
             // Starts at 41, not zero, so that a value left alone can be told from one reset to a
             // default.
             state.puzzle_completed_total = 41;
             const game::account::LoadedAccountFields fields =
                 game::account::read_profile_contents(*contents, "", state);
             EXPECT_EQ(state.puzzle_completed_total, 41);
             EXPECT_EQ(state.score_amount, 7);
             EXPECT_EQ(state.question_index, 3);
             EXPECT_EQ(fields.first_name, "Ada");
             // The file's age was refused, so this 7 is the reader's own fallback; that
             // score_amount is also 7 has nothing to do with it.
             EXPECT_EQ(fields.age, 7);
         }},
        {"adaptive profile", std::string(game::review::adaptive_profile_file_name),
         [](const std::string& past) {
             return "[summary]\ntotal_attempts=" + past + "\ntotal_correct=4\n[tag_health_habits]\nattempts=" + past +
                    "\ncorrect=2\nlast_word=\"cat\"\n";
         },
         [](const TempUserFolder&) {
             auto memory = game::review::LearningMemory::in_user_folder();
             memory.set_debug_prints(false);
             memory.load_profile();
             // One correct answer is added on top of what was read. Refused counters start from 0
             // and reach 1; those beside them go on from the file, 4 + 1 = 5 in the summary and 2
             // + 1 = 3 for the tag.
             EXPECT_TRUE(memory.record_answer(kQuiz, "Apple", true, 5));
             const eng::Dictionary summary = memory.profile().get("summary").as_dictionary();
             EXPECT_EQ(summary.get("total_attempts"), eng::Variant(1));
             EXPECT_EQ(summary.get("total_correct"), eng::Variant(5));
             const eng::Dictionary tag = memory.profile().get("tag_health_habits").as_dictionary();
             EXPECT_EQ(tag.get("attempts"), eng::Variant(1));
             EXPECT_EQ(tag.get("correct"), eng::Variant(3));
         }},
        {"journal", std::string(game::review::smart_memory_file_name),
         [](const std::string& past) {
             // Each entry has the bad number under a different key, and neither entry may be lost
             // for it.
             return "[memory_1767225500_0_cat]\nword=\"cat\"\ntimestamp_unix=" + past +
                    "\n\n[memory_1767225550_0_dog]\nword=\"dog\"\nsolved_puzzles=" + past + "\n";
         },
         [](const TempUserFolder& folder) {
             auto memory = game::review::LearningMemory::in_user_folder();
             memory.set_debug_prints(false);
             memory.load_profile();
             EXPECT_TRUE(memory.record_answer(kQuiz, "Apple", true, 5));
             eng::files::WriteBehindFile::finish_all();  // the journal grows on a worker
             eng::ConfigFile journal;
             ASSERT_TRUE(journal.load(folder.file(std::string(game::review::smart_memory_file_name))).ok);
             EXPECT_EQ(journal.get_value("memory_1767225500_0_cat", "word"), eng::Variant("cat"));
             EXPECT_EQ(journal.get_value("memory_1767225550_0_dog", "word"), eng::Variant("dog"));
             // The two entries from the file plus the one just recorded; fewer would mean that
             // adding an entry dropped old ones.
             EXPECT_EQ(journal.get_sections().size(), 3u);
         }},
        {"legacy save", game::legacy::kLegacySaveFileName,
         [](const std::string& past) {
             return "{\"coin_stack\": " + past + ", \"total_correct_answers\": 12, \"user_group\": \"B\"}";
         },
         [](const TempUserFolder&) {
             const std::optional<game::legacy::LegacyState> state =
                 game::legacy::read_legacy_save(game::legacy::default_legacy_save_path());
             // An empty result would mean that the whole file was refused for one number.
             ASSERT_TRUE(state);
             EXPECT_EQ(state->coin_stack, 0);
             EXPECT_EQ(state->total_correct_answers, 12);
             EXPECT_EQ(state->user_group, "B");
         }},
    };
}

TEST(StoresNumbersPastTheRange, OneValueIsRefusedAndTheFileStays) {
    eng::clock::use_fake_clock(true);
    // With no offset the local day equals the UTC day, so the streak does not depend on the
    // machine's time zone.
    eng::clock::set_fake_utc_offset(0);
    eng::clock::set_fake_unix_time(1769860800.0);  // 2026-01-31 12:00:00 UTC
    // The largest double is about 1.8e308, so 400 nines are too large even when read as a real.
    const std::string digits_400(400, '9');
    // One above the largest signed 64-bit value, one below the smallest, and 2 to the power of 64,
    // which would wrap round to a harmless-looking 0. The last two overflow a real in either
    // direction.
    const std::string past_values[] = {"9223372036854775808", "-9223372036854775809", "18446744073709551616",
                                       digits_400, "-" + digits_400};
    for (const Store& store : stores()) {
        for (const std::string& past : past_values) {
            // Cut to 24 characters to keep the 400-digit values readable; the shorter ones fit
            // whole.
            SCOPED_TRACE(std::string(store.name) + " with " + past.substr(0, 24));
            // A new folder for each value, so nothing a store saved in one round is read in the
            // next.
            TempUserFolder folder;
            ASSERT_TRUE(eng::files::write_text_atomic(folder.file(store.file), store.text(past)));
            store.check(folder);
            // Saves may still be under way on a worker. They must land before the files are looked
            // at and before the folder goes away.
            eng::files::WriteBehindFile::finish_all();
            game::account::ProfileFile::finish_writes_behind();
            EXPECT_TRUE(folder.entries_starting_with(store.file + ".corrupt-").empty());
            EXPECT_TRUE(eng::files::is_file(folder.file(store.file)));
        }
    }
    // The fake clock is a global setting, so it is switched off again for the tests that follow.
    eng::clock::use_fake_clock(false);
}

}  // namespace
