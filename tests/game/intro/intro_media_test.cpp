// One real run with media: a tiny packaged clip as the video and a half-second
// tone as the voice-over, decoded in the background, then played in bursts.
#include <chrono>
#include <set>
#include <thread>

#include "engine/loader/resource_loader.h"
#include "engine/render/text.h"
#include "engine/ui/panel.h"
#include "engine/ui/texture_rect.h"
#include "tests/game/intro/intro_fixture.h"

using game::intro::IntroPieceLayer;

namespace {

// Follows one run from warm-up to clean-up. The media decode on real threads while the game clock
// is fake, so the test first waits in real time, then starts the puzzle by hand and steps through
// burst 0, burst 1 and the hand-off. The exact positions rest on the 1280 x 720 viewport of the
// fixture.
TEST_F(IntroFixture, ARealClipPlaysInBurstsUnderItsMasksWhileTheVoiceOverSetsTheClock) {
    build([](IntroPieceLayer& p) {
        p.auto_start_on_ready = false;
        p.qbk_intro_video_path = "tests/fixtures/video/gray_ramp_30_frames.ogv";
        p.qbk_intro_movie_audio_path = "tests/fixtures/audio/tone_440_half_second.ogg";
        p.qbk_intro_video_use_sequential_offsets = false;
    });
    loop->step_frames(3);
    ASSERT_TRUE(capture.contains("IntroPieceLayer: THREADED MEDIA WARMUP AAA -> audio=true video=true"));
    // Up to 500 sleeps of 10 ms, about 5 s of real time, because stepping the fake clock alone
    // gives the decoding threads no time to finish. Both media must be ready in the same check for
    // the loop to end early.
    for (int i = 0; i < 500 && !(player->_qbk_take_threaded_audio_if_ready_aaa() && player->_qbk_take_threaded_video_if_ready_aaa()); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        loop->step();
    }
    // Asks again after the loop has already been given the clip: despite the word take in its
    // name, the call must keep returning the video.
    ASSERT_NE(player->_qbk_take_threaded_video_if_ready_aaa(), nullptr);
    // A half-second voice-over gives the shortest intro: 0.5 + 0.15 s, at least 1 s.
    EXPECT_NEAR(player->_qbk_get_effective_intro_sync_seconds(), 1.0, 1e-9);

    player->start_intro_puzzle();
    ASSERT_NE(player->voice_over_player(), nullptr);
    // The voice-over hangs on the tree's root and not below the player, so freeing the player's
    // own subtree would not remove it; the end of the test checks that it goes.
    EXPECT_EQ(player->voice_over_player()->get_parent(), tree->get_root());
    EXPECT_TRUE(player->voice_over_player()->is_playing());
    // The result of the wait is not looked at; the null check on the video below catches a burst
    // that never opened.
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
    // On the picture, which keeps the clip's own shape.
    const eng::Rect2 picture = video->get_picture_rect();
    // The mask is placed by fractions of the picture, not of the window. A picture filling 1280 x
    // 720 would put it at x = 38.4 and y = 579.6.
    EXPECT_NEAR(watermark->get_position().x, picture.position.x + picture.size.x * 0.03, 1e-6);
    EXPECT_NEAR(watermark->get_position().y, picture.position.y + picture.size.y * 0.805, 1e-6);
    // The burst's decoder delivers real pictures.
    EXPECT_TRUE(video->wait_for_frame(2000));
    loop->step();
    EXPECT_NE(video->get_video_texture(), nullptr);

    // Burst 1 carries the caption mask.
    loop->run_until([&] { return player->current_burst_index() == 1; }, 3.0);
    loop->step();
    // Looks the layer and its mask up afresh for burst 1 instead of going through the pointers
    // kept from burst 0.
    auto* layer = tree->get_root()->find_child("QBKIntroVideoInterludeLayer", false);
    ASSERT_NE(layer, nullptr);
    auto* second_caption = dynamic_cast<eng::Panel*>(layer->find_child("QuillbrookSingleSlideLetsGoMask", false));
    ASSERT_NE(second_caption, nullptr);
    EXPECT_TRUE(second_caption->is_visible());

    // Eleven short bursts and fly-ins overrun the 1 s clock; the picture completes right after the last.
    loop->run_until([&] { return !handoff_times.empty(); }, 20.0);
    ASSERT_EQ(handoff_times.size(), 1u);
    EXPECT_EQ(signals.named("piece_matched").size(), 11u);
    // One step is enough for the video layer and the voice-over to go, whereas the piece layer is
    // held for a while after a hand-off.
    loop->step();
    EXPECT_EQ(tree->get_root()->find_child("QBKIntroVideoInterludeLayer", false), nullptr);
    EXPECT_EQ(tree->get_root()->find_child("QBKIntroWelcomeVoiceAudio", false), nullptr);
}

bool inside(const eng::Rect2& outer, const eng::Rect2& inner) {
    return inner.position.x >= outer.position.x - 0.5 && inner.position.y >= outer.position.y - 0.5 &&
           inner.end().x <= outer.end().x + 0.5 && inner.end().y <= outer.end().y + 0.5;
}

// The packaged welcome video on phone windows of both shapes: on every frame
// of every burst the picture keeps the video's own shape, as large as the
// window allows and centred over a backdrop that covers the window; the
// watermark and the caption masks lie on the picture, the logo inside its
// plate and the caption's text inside its own.
class IntroBursts : public IntroFixture, public ::testing::WithParamInterface<eng::Vector2i> {};

// Runs once per window size and repeats the geometry checks on each stepped frame that shows a
// burst, so a layout that is right only at the opening of a burst still fails.
TEST_P(IntroBursts, EveryBurstFrameKeepsTheVideosShapeOnAPhone) {
    {
        const eng::Vector2i size = GetParam();
        // Replaces the 1280 x 720 of SetUp() before the scene is built, so nothing is laid out for
        // the old size.
        eng::viewport_of(tree->get_root())->set_size(size);
        build([](IntroPieceLayer& p) {
            p.auto_start_on_ready = false;
            p.qbk_intro_video_path = "assets/video/welcome_quillbrook_silent.ogv";
            p.qbk_intro_movie_audio_path = "tests/fixtures/audio/tone_440_half_second.ogg";
            p.qbk_intro_brand_logo_path = "assets/brand/quillbrook_logo.png";
        });
        for (int i = 0; i < 500 && !(player->_qbk_take_threaded_audio_if_ready_aaa() && player->_qbk_take_threaded_video_if_ready_aaa()); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            loop->step();
        }
        ASSERT_NE(player->_qbk_take_threaded_video_if_ready_aaa(), nullptr);
        const eng::Rect2 window{{0, 0}, size.to_vector2()};
        player->start_intro_puzzle();
        std::set<int> bursts_seen;
        int frames_checked = 0;
        // Ends at the hand-off; the 3000 frames only keep a stuck run from looping for ever.
        for (int frame = 0; frame < 3000 && handoff_times.empty(); ++frame) {
            loop->step();
            eng::VideoStreamPlayer* video = player->video_player();
            // Frames between bursts, while a piece flies or the player waits, have no video to
            // measure and are not counted.
            if (video == nullptr || player->current_burst_index() < 0) continue;
            const int burst = player->current_burst_index();
            bursts_seen.insert(burst);
            ++frames_checked;
            SCOPED_TRACE("burst " + std::to_string(burst));
            const eng::video::VideoInfo& info = video->get_stream()->get_info();
            // Stops the test at a stream without dimensions before its width and height are used
            // for the shape below.
            ASSERT_GT(info.width, 0);
            // The picture's rectangle is relative to the video control, so the control's global
            // position is added before comparing with the window.
            const eng::Rect2 picture{video->get_global_rect().position + video->get_picture_rect().position,
                                     video->get_picture_rect().size};
            EXPECT_NEAR(picture.size.x / picture.size.y, double(info.width) / info.height, 0.01);
            EXPECT_TRUE(inside(window, picture));
            // As large as fits: it spans the window one way, centred the other.
            EXPECT_NEAR(std::max(picture.size.x / size.x, picture.size.y / size.y), 1.0, 0.01);
            EXPECT_NEAR(picture.position.x + picture.size.x / 2, size.x / 2.0, 1.0);
            EXPECT_NEAR(picture.position.y + picture.size.y / 2, size.y / 2.0, 1.0);
            eng::Node* layer = video->get_parent();
            auto* backdrop = dynamic_cast<eng::Control*>(layer->find_child("QBKIntroVideoBackdrop", false));
            ASSERT_NE(backdrop, nullptr);
            // The arguments are turned round on purpose of the check: the window must lie within
            // the backdrop, which may reach beyond it.
            EXPECT_TRUE(inside(backdrop->get_global_rect(), window));
            auto* watermark = dynamic_cast<eng::Panel*>(layer->find_child("QuillbrookVidloomcraftOliveMask", false));
            ASSERT_NE(watermark, nullptr);
            EXPECT_TRUE(inside(picture, watermark->get_global_rect()));
            EXPECT_NEAR(watermark->get_global_rect().position.x, picture.position.x + picture.size.x * 0.03, 0.5);
            EXPECT_NEAR(watermark->get_global_rect().position.y, picture.position.y + picture.size.y * 0.805, 0.5);
            auto* logo = dynamic_cast<eng::TextureRect*>(watermark->find_child("QuillbrookVideoSmallLogo", false));
            ASSERT_NE(logo, nullptr);
            ASSERT_NE(logo->get_texture(), nullptr);
            EXPECT_TRUE(inside(watermark->get_global_rect(), logo->get_global_rect()));
            auto* caption = dynamic_cast<eng::Panel*>(layer->find_child("QuillbrookSingleSlideLetsGoMask", false));
            ASSERT_NE(caption, nullptr);
            // Checked on hidden captions as well, since the mask exists in each burst and only its
            // visibility changes.
            EXPECT_TRUE(inside(picture, caption->get_global_rect()));
            if (caption->is_visible()) {
                auto* text = dynamic_cast<eng::Label*>(caption->find_child("QuillbrookSingleSlideLetsGoLabel", false));
                ASSERT_NE(text, nullptr);
                // Measures the text at the label's own font size, so a longer caption or a larger
                // font that outgrows the plate is caught. The height gets one pixel of slack, the
                // width none.
                const eng::Vector2 needed = eng::text::measure(text->get_text(), text->get_theme_font_size("font_size"));
                EXPECT_LE(needed.x, caption->get_size().x);
                EXPECT_LE(needed.y, caption->get_size().y + 1);
            }
        }
        // A set, so repeated frames of one burst count once; a burst that opened and closed
        // without a checked frame would leave it short of eleven.
        EXPECT_EQ(bursts_seen.size(), 11u);
        EXPECT_GT(frames_checked, 11);
    }
}

// The generated names read 390x844 and 844x390; GoogleTest accepts only letters, digits and
// underscores in them, so a separator such as a dash would not do.
INSTANTIATE_TEST_SUITE_P(PhoneWindows, IntroBursts, ::testing::Values(eng::Vector2i{390, 844}, eng::Vector2i{844, 390}),
                         [](const auto& info) { return std::to_string(info.param.x) + "x" + std::to_string(info.param.y); });

}  // namespace
