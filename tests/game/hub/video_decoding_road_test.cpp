// FFmpeg is not kept at the hub: the codec library is loaded ahead a second
// after a puzzle starts, stays through it for its reward video, and leaves
// once the player is back home; the next puzzle loads it again.
#include <chrono>
#include <thread>

#include "engine/platform/codec_library.h"
#include "game/app/reward_feedback_overlay.h"
#include "tests/game/hub/play_road_fixture.h"

namespace hub_test {
namespace {

using namespace std::chrono_literals;

// Waits in real time (the library opens and closes on threads of its own).
bool codec_library_becomes(bool open) {
    for (auto waited = 0ms; waited < 3000ms && eng::platform::codec_library_open() != open; waited += 5ms)
        std::this_thread::sleep_for(5ms);
    return eng::platform::codec_library_open() == open;
}

class VideoDecodingRoad : public PlayRoad {
protected:
    void SetUp() override {
        PlayRoad::SetUp();
        eng::platform::set_codec_library_idle_time(100ms);
    }
    void TearDown() override {
        eng::platform::set_codec_library_idle_time(eng::platform::kCodecLibraryIdleTime);
        PlayRoad::TearDown();
    }
};

TEST_F(VideoDecodingRoad, LoadedWhileAPuzzlePlaysAndLetGoAtHome) {
    start_on_hub();
    EXPECT_TRUE(codec_library_becomes(false)) << "the hub holds it";
    for (int puzzle = 0; puzzle < 2; ++puzzle) {
        SCOPED_TRACE("puzzle " + std::to_string(puzzle + 1));
        start_world(0);
        ASSERT_NE(board(), nullptr);
        wait_ms(200);
        EXPECT_FALSE(eng::platform::codec_library_open()) << "not beside START's own frames";
        wait_ms(1000);
        EXPECT_TRUE(codec_library_becomes(true)) << "loaded ahead, a second after START";
        std::this_thread::sleep_for(400ms);
        EXPECT_TRUE(eng::platform::codec_library_open()) << "held through the puzzle";
        wait_until_every_piece_is_in_place();
        solve_by_mouse();
        wait_ms(300);
        auto* reward = dynamic_cast<game::app::RewardFeedbackSystem*>(controller->_qbk_get_reward_feedback_system_aaa());
        ASSERT_NE(reward, nullptr);
        EXPECT_TRUE(reward->is_video_showing());
        EXPECT_TRUE(reward->video_player()->wait_for_frame(5000)) << "the reward video plays";
        wait_ms(3500);
        ASSERT_TRUE(controller->home_hub_panel()->is_visible());
        EXPECT_TRUE(codec_library_becomes(false)) << "let go back home";
    }
}

}  // namespace
}  // namespace hub_test
