// One real run with media: a tiny packaged clip as the video and a half-second
// tone as the voice-over, decoded in the background, then played in bursts.
#include <chrono>
#include <thread>

#include "engine/loader/resource_loader.h"
#include "engine/ui/panel.h"
#include "tests/game/intro/intro_fixture.h"

using game::intro::IntroPieceLayer;

namespace {

TEST_F(IntroFixture, ARealClipPlaysInBurstsUnderItsMasksWhileTheVoiceOverSetsTheClock) {
    build([](IntroPieceLayer& p) {
        p.auto_start_on_ready = false;
        p.qbk_intro_video_path = "tests/fixtures/video/gray_ramp_30_frames.ogv";
        p.qbk_intro_movie_audio_path = "tests/fixtures/audio/tone_440_half_second.ogg";
        p.qbk_intro_video_use_sequential_offsets = false;
    });
    loop->step_frames(3);
    ASSERT_TRUE(capture.contains("IntroPieceLayer: THREADED MEDIA WARMUP AAA -> audio=true video=true"));
    for (int i = 0; i < 500 && !(player->_qbk_take_threaded_audio_if_ready_aaa() && player->_qbk_take_threaded_video_if_ready_aaa()); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        loop->step();
    }
    ASSERT_NE(player->_qbk_take_threaded_video_if_ready_aaa(), nullptr);
    // A half-second voice-over gives the shortest intro: 0.5 + 0.15 s, at least 1 s.
    EXPECT_NEAR(player->_qbk_get_effective_intro_sync_seconds(), 1.0, 1e-9);

    player->start_intro_puzzle();
    ASSERT_NE(player->voice_over_player(), nullptr);
    EXPECT_EQ(player->voice_over_player()->get_parent(), tree->get_root());
    EXPECT_TRUE(player->voice_over_player()->is_playing());
    loop->run_until([&] { return player->video_player() != nullptr; }, 1.0);
    eng::VideoStreamPlayer* video = player->video_player();
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(video->get_parent()->get_name(), "QBKIntroVideoInterludeLayer");
    EXPECT_EQ(video->get_parent()->get_parent(), tree->get_root());
    EXPECT_LE(video->get_volume_db(), -80.0);
    EXPECT_EQ(video->get_size(), eng::Vector2(1280, 720));
    auto* caption = dynamic_cast<eng::Panel*>(video->get_parent()->find_child("QuillbrookSingleSlideLetsGoMask", false));
    auto* watermark = dynamic_cast<eng::Panel*>(video->get_parent()->find_child("QuillbrookVidloomcraftOliveMask", false));
    ASSERT_NE(caption, nullptr);
    ASSERT_NE(watermark, nullptr);
    EXPECT_FALSE(caption->is_visible());  // burst 0 shows no caption
    EXPECT_TRUE(watermark->is_visible());
    EXPECT_NEAR(watermark->get_position().x, 1280 * 0.03, 1e-6);
    EXPECT_NEAR(watermark->get_position().y, 720 * 0.805, 1e-6);
    // The burst's decoder delivers real pictures.
    EXPECT_TRUE(video->wait_for_frame(2000));
    loop->step();
    EXPECT_NE(video->get_video_texture(), nullptr);

    // Burst 1 carries the caption mask.
    loop->run_until([&] { return player->current_burst_index() == 1; }, 3.0);
    loop->step();
    auto* layer = tree->get_root()->find_child("QBKIntroVideoInterludeLayer", false);
    ASSERT_NE(layer, nullptr);
    auto* second_caption = dynamic_cast<eng::Panel*>(layer->find_child("QuillbrookSingleSlideLetsGoMask", false));
    ASSERT_NE(second_caption, nullptr);
    EXPECT_TRUE(second_caption->is_visible());

    // Eleven short bursts and fly-ins overrun the 1 s clock; the picture completes right after the last.
    loop->run_until([&] { return !handoff_times.empty(); }, 20.0);
    ASSERT_EQ(handoff_times.size(), 1u);
    EXPECT_EQ(signals.named("piece_matched").size(), 11u);
    loop->step();
    EXPECT_EQ(tree->get_root()->find_child("QBKIntroVideoInterludeLayer", false), nullptr);
    EXPECT_EQ(tree->get_root()->find_child("QBKIntroWelcomeVoiceAudio", false), nullptr);
}

}  // namespace
