// The legacy game's save on disk: a damaged save is kept aside byte for byte
// before the game writes its start values, and killed saves leave no
// temporaries once the game opens the file again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/json.h"
#include "engine/os/files.h"
#include "engine/os/log.h"
#include "engine/render/viewport.h"
#include "engine/scene/headless_loop.h"
#include "engine/scene/scene_tree.h"
#include "game/legacy/legacy_save_file.h"
#include "game/legacy/main_game.h"
#include "tests/support/kill_loop.h"
#include "tests/support/temp_user_folder.h"

namespace game::legacy {
namespace {

using namespace std::string_literals;

TEST(LegacySaveSafety, ADamagedSaveIsKeptAsideAndTheGameSavesAfresh) {
    // Each entry fails to be one whole JSON object in its own way: cut short, empty, a list or a
    // text at the top, control bytes, a trailing comma, words after the closing brace. The entry
    // with a zero byte needs the s suffix, because a plain literal would end at that byte.
    const std::string damaged[] = {
        R"({"current_question_index": 41, "total_correct_answers": 4)",
        "",
        R"([41, 42])",
        R"("just a text")",
        "\x01\x02\xff\xfe",
        "{\"current_question_index\":41}\0{\"more\":1}"s,
        R"({"user_data": {"name": "Sam"}, "wallet_millicents": 40,})",
        R"({"current_question_index": 41} trailing)",
    };
    TempUserFolder folder;
    const std::string path = default_legacy_save_path();
    eng::SceneTree tree;
    eng::HeadlessLoop loop{tree};
    if (auto* viewport = dynamic_cast<eng::Viewport*>(tree.get_root())) viewport->set_size({1280, 720});
    auto* game = new MainGame();
    game->boot_wait_for_intro_handoff = false;
    tree.get_root()->add_child(game);
    loop.step();
    for (const std::string& bytes : damaged) {
        SCOPED_TRACE(bytes);
        ASSERT_TRUE(eng::files::write_text_atomic(path, bytes));
        eng::log::Capture capture;
        game->on_continue_pressed();  // reads the save
        game->on_stop_pressed();      // writes it

        std::vector<std::string> copies;
        const eng::files::DirListing listing = eng::files::list_dir(folder.path()).value_or(eng::files::DirListing{});
        for (const std::string& name : listing.files) {
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test; the tail after ".corrupt-" may be anything.
            if (name.rfind(std::string(kLegacySaveFileName) + ".corrupt-", 0) == 0) copies.push_back(folder.file(name));
        }
        ASSERT_EQ(copies.size(), 1u);
        // The substitute text differs from every entry, so an unreadable copy fails even for the
        // empty save, where "" would have matched.
        EXPECT_EQ(eng::files::read_text(copies[0]).value_or("<missing>"), bytes);
        EXPECT_TRUE(read_legacy_save(path));
        // Each comparison adds 0 or 1, so this counts the error lines that name the copy: the loss
        // is reported once, not repeated.
        int naming = 0;
        for (const std::string& line : capture.errors()) naming += line.find(copies[0]) != std::string::npos;
        EXPECT_EQ(naming, 1);
        // The next round looks in the same folder and expects exactly one copy.
        eng::files::remove(copies[0]);
    }
}

TEST(LegacySaveSafety, CountsBeyondTheGamesRangeTakeStartValues) {
    // 3000000000 is past the 32-bit limit of 2147483647 and falls back to 0, while coin_stack sits
    // exactly on that limit and is kept.
    const eng::JsonParseResult parsed = eng::json_parse(
        R"({"current_question_index":3000000000,"total_correct_answers":9223372036854775807,)"
        R"("wallet_millicents":-1e300,"coin_stack":2147483647,"daily_play_seconds":1e300})");
    ASSERT_TRUE(parsed.ok);
    const LegacyState state = LegacyState::from_record(parsed.value.as_dictionary());
    EXPECT_EQ(state.current_question_index, 0);
    EXPECT_EQ(state.total_correct_answers, 0);
    EXPECT_EQ(state.wallet_millicents, 0);
    EXPECT_EQ(state.coin_stack, 2147483647);
    EXPECT_EQ(state.daily_play_seconds, 0.0);
}

TEST(LegacySaveSafety, KilledSavesLeaveTheFileWholeAndTheNextOpenClearsTheirTemporaries) {
    TempUserFolder folder;
    const std::string path = default_legacy_save_path();
    LegacyState state;
    // 400 lines of 100 characters give each save about 40000 bytes to write.
    state.history_log.assign(400, std::string(100, 'h'));
    ASSERT_TRUE(write_legacy_save(path, state));
    for (int attempt = 0; attempt < 16; ++attempt) {
        // The first argument runs through 1 to 5 and starts again, so the kills do not all share
        // one setting.
        ASSERT_TRUE(qbk_test::kill_while_working(1 + attempt % 5, [&](int round) {
            state.current_question_index = round;
            write_legacy_save(path, state);
        }));
        ASSERT_TRUE(eng::json_parse(eng::files::read_text(path).value_or("")).ok) << attempt;
    }
    LegacySaveFile reopened(path);
    // The listing is taken only after this read, and by then nothing but the save itself may be
    // left.
    ASSERT_TRUE(reopened.read());
    EXPECT_EQ(eng::files::list_dir(folder.path())->files, std::vector<std::string>{kLegacySaveFileName});
}

}  // namespace
}  // namespace game::legacy
