// The hub warms the generator up while the player is still on it, before
// the first START, and again each time it is back on screen after a puzzle:
// the board's sounds and the first puzzle's picture decode there, and the 26
// letter pictures, which START does not take, are not held there.
#include "engine/loader/resource_loader.h"
#include "game/board/board_contract.h"
#include "tests/game/hub/play_road_fixture.h"

namespace hub_test {
namespace {

constexpr const char* kPreload = "PRESTART LANGUAGE ATLAS REQUESTS AAA";
constexpr const char* kWarmup = "PRESTART RESOURCE WARMUP AAA";

class LetterPreload : public PlayRoad {};

TEST_F(LetterPreload, TheHubWarmsUpBeforeTheFirstStartAndOnReturnWithoutTheLetterPictures) {
    start_on_hub();
    ASSERT_EQ(count_lines("START PRESSED AAA"), 0);
    EXPECT_EQ(count_lines(kPreload), 0);
    EXPECT_EQ(eng::loader::status("res://assets/backgrounds/puzzle/A.png"), eng::loader::Status::unknown);
    const int warmups_on_hub = count_lines(kWarmup);
    EXPECT_GE(warmups_on_hub, 1);

    start_world(0);
    ASSERT_NE(board(), nullptr);
    const int warmups_before_return = count_lines(kWarmup);
    lock_all_now();
    wait_ms(4000);  // the celebration, then the way home
    ASSERT_TRUE(controller->home_hub_panel()->is_visible());
    loop.step_frames(2);
    EXPECT_GT(count_lines(kWarmup), warmups_before_return);
    EXPECT_EQ(count_lines(kPreload), 0);
}

// The board's sounds and the route's first picture are decoding while the
// hub shows, and the first START's board and generator take those decodes.
TEST_F(LetterPreload, TheFirstStartTakesTheSoundsAndThePictureDecodedOnTheHub) {
    start_on_hub();
    const std::string picture = "res://assets/backgrounds/puzzle/opening_puzzle_01.png";
    for (const std::string& file : {std::string(game::board::contract::click_sound_file),
                                    std::string(game::board::contract::applause_sound_file), picture})
        EXPECT_NE(eng::loader::status(file), eng::loader::Status::unknown) << file;
    start_world(0);
    ASSERT_NE(board(), nullptr);
    EXPECT_EQ(board()->sound_players().click->get_stream(),
              std::dynamic_pointer_cast<eng::AudioStream>(eng::loader::load(game::board::contract::click_sound_file)));
    EXPECT_EQ(board()->sound_players().applause->get_stream(),
              std::dynamic_pointer_cast<eng::AudioStream>(eng::loader::load(game::board::contract::applause_sound_file)));
    EXPECT_EQ(board()->get_current_image_path(), picture);
}

}  // namespace
}  // namespace hub_test
