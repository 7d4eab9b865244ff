/*
 * Runs the completion banner, reward video and piece-snap label in a headless scene tree, where
 * time passes only when a test steps or advances the loop. Each test sets the overlay's public
 * fields, triggers feedback, advances the loop and then reads the labels, the video player or the
 * captured log. Video tests use a short generated clip, either by its direct path or copied into a
 * temporary content folder that stands in for the packaged files. Where a decoded picture matters,
 * the test must wait for a frame and refresh the draw commands before reading them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/loader/resource_loader.h"
#include "engine/os/log.h"
#include "engine/render/draw_command.h"
#include "engine/render/text.h"
#include "engine/render/viewport.h"
#include "engine/scene/headless_loop.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/gui_dispatch.h"
#include "game/app/reward_feedback_overlay.h"
#include "tests/support/fixture_path.h"
#include "tests/support/temp_user_folder.h"

namespace game::app {
namespace {

constexpr const char* kFixtureVideo = "res://tests/fixtures/video/gray_ramp_30_frames.ogv";

class RewardFeedbackTest : public ::testing::Test {
protected:
    eng::SceneTree tree;
    eng::HeadlessLoop loop{tree};
    RewardFeedbackSystem* overlay = nullptr;

    void SetUp() override {
        // The pointer checks and the expected holder size below rely on this 1280 x 720 window.
        if (auto* viewport = dynamic_cast<eng::Viewport*>(tree.get_root())) viewport->set_size({1280, 720});
        overlay = new RewardFeedbackSystem();
        overlay->debug_prints = false;
        tree.get_root()->add_child(overlay);
        loop.step();
    }
};

TEST_F(RewardFeedbackTest, BannerFadesInHoldsAndHides) {
    ASSERT_NE(overlay->layer(), nullptr);
    EXPECT_EQ(overlay->layer()->get_layer(), 500);
    EXPECT_FALSE(overlay->completion_label()->is_visible());
    // Called by name and without arguments, so the method's default text is what appears.
    overlay->call("show_completion_feedback");  // the default text
    eng::Label* banner = overlay->completion_label();
    EXPECT_EQ(banner->get_text(), "\U0001F31F Great work today!");
    EXPECT_TRUE(banner->is_visible());
    // The banner is visible at once but fully transparent, and its alpha rises only as the loop
    // advances.
    EXPECT_DOUBLE_EQ(banner->get_modulate().a, 0.0);
    // The fade-in is over by 0.25 s. The banner still shows at 1.25 s and is hidden by 1.6 s,
    // counted from the call.
    loop.advance_seconds(0.25);
    EXPECT_NEAR(banner->get_modulate().a, 1.0, 1e-9);
    EXPECT_NEAR(banner->get_scale().x, 1.0, 1e-9);
    loop.advance_seconds(1.0);
    EXPECT_TRUE(banner->is_visible());
    loop.advance_seconds(0.35);
    EXPECT_FALSE(banner->is_visible());
}

// The banner's words stay whole on a phone: the font yields to the width.
TEST_F(RewardFeedbackTest, TheBannerFitsThePhonesWidthAndKeepsItsSizeOnADesktop) {
    for (const eng::Vector2i window : {eng::Vector2i(390, 844), eng::Vector2i(1920, 1080)}) {
        SCOPED_TRACE(window.x);
        dynamic_cast<eng::Viewport*>(tree.get_root())->set_size(window);
        // A frame has to pass after the resize before the banner is shown and measured.
        loop.step();
        overlay->show_completion_feedback("Great work today!");
        loop.advance_seconds(0.25);  // grown to its full size
        eng::Label* banner = overlay->completion_label();
        const int size = banner->get_theme_font_size("font_size");
        // The words are measured at the font size in use and placed around the label's centre, so
        // the check covers the text itself and not just the label's box.
        const double words = eng::text::measure(banner->get_text(), size).x;
        const double centre = banner->get_global_rect().center().x;
        EXPECT_GE(centre - words / 2.0, 0.0);
        EXPECT_LE(centre + words / 2.0, window.x);
        // Compares two truths: on the desktop the size must be exactly 46, and on the phone it
        // must be something else.
        EXPECT_EQ(size == 46, window.x > 1000) << size;
    }
}

TEST_F(RewardFeedbackTest, MissingOrSwitchedOffVideoLeavesOnlyTheBanner) {
    {
        // Points the content root at an empty folder for this block only, so the fixture path used
        // afterwards is not affected.
        TempSettingFolder empty_content("QBK_CONTENT_ROOT");
        overlay->reward_bird_video_path = "";  // the packaged files are tried, and none is there
        overlay->show_completion_feedback("Well done");
        EXPECT_FALSE(overlay->is_video_showing());
        EXPECT_FALSE(overlay->video_holder()->is_visible());
    }

    overlay->reward_bird_video_path = kFixtureVideo;
    // The path is valid this time, so it is the switch and not a missing file that keeps the video
    // away.
    overlay->reward_bird_video_enabled = false;
    overlay->show_completion_feedback("Well done");
    EXPECT_FALSE(overlay->is_video_showing());
    EXPECT_TRUE(overlay->completion_label()->is_visible());
}

TEST_F(RewardFeedbackTest, VideoIsCutByItsTimerAndLetsThePointerThrough) {
    overlay->reward_bird_video_path = kFixtureVideo;
    overlay->reward_bird_show_seconds = 0.0;  // at least 0.1 s
    overlay->show_completion_feedback("Well done");
    ASSERT_TRUE(overlay->is_video_showing());
    EXPECT_TRUE(overlay->video_player()->is_visible());
    EXPECT_TRUE(overlay->video_player()->is_playing());
    loop.step();
    // The holder covers the whole window, yet both pointer lookups below find no control, so taps
    // reach what lies beneath the video.
    EXPECT_EQ(overlay->video_holder()->get_size(), eng::Vector2(1280, 720));
    EXPECT_EQ(eng::gui::control_at(tree, {640, 360}), nullptr);
    EXPECT_EQ(eng::gui::control_at(tree, {640, 170}), nullptr);
    // A completion during the video shows the banner and leaves the video to its timer.
    overlay->show_completion_feedback("Again");
    EXPECT_TRUE(overlay->is_video_showing());
    // 0.12 s is just past the 0.1 s minimum, so the video must have ended even though a second
    // completion came meanwhile.
    loop.advance_seconds(0.12);
    EXPECT_FALSE(overlay->is_video_showing());
    EXPECT_FALSE(overlay->video_holder()->is_visible());
    EXPECT_FALSE(overlay->video_player()->is_playing());
}

TEST_F(RewardFeedbackTest, VideoIsOpenedAheadAndShownWholeOnATallPhone) {
    // Emptying the loader makes the status of the clip unknown, so a later change can come only
    // from this test.
    eng::loader::clear();
    // A second system is made so that its video path is set before it enters the tree, which shows
    // that entering alone does not open the clip.
    auto* early = new RewardFeedbackSystem();
    early->debug_prints = false;
    early->reward_bird_video_path = kFixtureVideo;
    tree.get_root()->add_child(early);
    // Not when the system comes at the hub, but when a puzzle starts, long before it is solved.
    EXPECT_EQ(eng::loader::status(kFixtureVideo), eng::loader::Status::unknown);
    early->prepare_completion_feedback();
    EXPECT_NE(eng::loader::status(kFixtureVideo), eng::loader::Status::unknown);
    // The window is narrowed before the video is shown, because the decoded size follows the area
    // the picture covers.
    dynamic_cast<eng::Viewport*>(tree.get_root())->set_size({390, 844});
    loop.step();
    early->show_completion_feedback("Well done");
    ASSERT_TRUE(early->is_video_showing());
    eng::VideoStreamPlayer* player = early->video_player();
    ASSERT_TRUE(player->wait_for_frame(5000));
    player->update_draw_commands();
    const eng::video::VideoInfo& video = player->get_stream()->get_info();
    const eng::Vector2 picture(video.width, video.height);
    // Decoded at the pixels it covers, so a frame copies it.
    EXPECT_EQ(player->get_video_texture()->get_size(), eng::Vector2(390, std::round(390.0 * picture.y / picture.x)));
    for (const eng::draw::Command& command : player->get_draw_commands()) {
        const auto* drawn = std::get_if<eng::draw::TextureRect>(&command);
        // Other kinds of drawing command may be in the list, and only textured rectangles have
        // proportions to check.
        if (drawn == nullptr) continue;
        // The drawn rectangle keeps the exact ratio, while the texture above is rounded: for 16:9
        // it would be 219.375 high, not 219.
        EXPECT_NEAR(drawn->rect.size.x / drawn->rect.size.y, picture.x / picture.y, 1e-9);  // not stretched
        EXPECT_NEAR(drawn->rect.size.x, 390.0, 1e-9);  // as wide as the phone
    }
}

// Readied as the celebration starts, the video shows its first picture in
// the frame it comes, and once it ends its decoding goes until the next time.
TEST_F(RewardFeedbackTest, AVideoReadiedAheadShowsItsFirstPictureAtOnce) {
    overlay->reward_bird_video_path = kFixtureVideo;
    overlay->reward_bird_show_seconds = 0.5;
    eng::VideoStreamPlayer* player = overlay->video_player();
    overlay->ready_completion_feedback();
    EXPECT_FALSE(overlay->video_holder()->is_visible());  // unseen meanwhile
    EXPECT_FALSE(player->is_playing());
    // Decoding can finish before anything is shown, so the picture is already there when the
    // completion comes.
    ASSERT_TRUE(player->wait_for_frame(5000));
    loop.step();
    overlay->show_completion_feedback("Well done");
    ASSERT_TRUE(overlay->is_video_showing());
    ASSERT_NE(player->get_video_texture(), nullptr);
    // A frame has passed since the video was readied, yet the time is still 0, so playback starts
    // with the showing and not with the readying.
    EXPECT_DOUBLE_EQ(player->get_frame_time(), 0.0);
    player->update_draw_commands();
    EXPECT_FALSE(player->get_draw_commands().empty());
    // 0.6 s is past the 0.5 s show time. The end releases the stream and its texture as well as
    // hiding the video.
    loop.advance_seconds(0.6);
    EXPECT_FALSE(overlay->is_video_showing());
    EXPECT_EQ(player->get_stream(), nullptr);
    EXPECT_EQ(player->get_video_texture(), nullptr);
    // The next completion, not readied, still plays it.
    overlay->show_completion_feedback("Again");
    EXPECT_TRUE(player->is_playing());
    EXPECT_TRUE(player->wait_for_frame(5000));
}

TEST_F(RewardFeedbackTest, SnapFloatRisesAndFades) {
    overlay->show_piece_snap_feedback({300, 400}, 1);
    eng::Label* coin = overlay->coin_label();
    EXPECT_EQ(coin->get_text(), "\u2728 +1");
    EXPECT_TRUE(coin->is_visible());
    loop.advance_seconds(0.4);
    EXPECT_FALSE(coin->is_visible());
    // The label ends 44 pixels above the given y of 400.
    EXPECT_NEAR(coin->get_position().y, 356, 1e-9);
    // Once hidden, the label has its full alpha back, so the fade leaves no trace on it.
    EXPECT_DOUBLE_EQ(coin->get_modulate().a, 1.0);
}

// The reward video from the packaged files in their order, with the generated
// clip standing in for the content in a packaged folder of the test's own.
class RewardVideoTest : public RewardFeedbackTest {
protected:
    static constexpr const char* kFirst = "assets/video/rewards/reward_bird_rainbow_v1_1.ogv";
    static constexpr const char* kSecond = "assets/video/rewards/reward_bird_rainbow_v1.ogv";
    const std::string clip = qbk_test::fixture_path("video/gray_ramp_30_frames.ogv");  // found before the root moves
    // Declared after clip because members are initialised in order of declaration, and this one
    // changes where content is looked up.
    TempSettingFolder content{"QBK_CONTENT_ROOT"};
    eng::log::Capture capture;

    void add_clip(const std::string& relative) const {
        const std::filesystem::path target = std::filesystem::path(content.path()) / relative;
        std::filesystem::create_directories(target.parent_path());
        // Copying throws if the target exists, so a test can add each name only once.
        std::filesystem::copy_file(clip, target);
    }
    void SetUp() override {
        // The base must run first, since it creates the overlay and switches its messages off.
        // They are switched on again because these tests read the log.
        RewardFeedbackTest::SetUp();
        overlay->debug_prints = true;
    }
};

TEST_F(RewardVideoTest, EmptyPathTriesThePackagedFilesInOrder) {
    add_clip(kSecond);
    // A path of spaces counts as empty. Only the second file exists, so the search must pass over
    // the first.
    overlay->reward_bird_video_path = "  ";
    overlay->show_completion_feedback("Great work today!");
    ASSERT_TRUE(overlay->is_video_showing());
    EXPECT_TRUE(capture.contains("[RewardFeedbackSystem] REWARD BIRD REAL VIDEO START AAA -> path=res://" +
                                 std::string(kSecond) + " seconds=2.0"));
    loop.advance_seconds(2.05);
    EXPECT_FALSE(overlay->is_video_showing());
    EXPECT_TRUE(capture.contains("[RewardFeedbackSystem] REWARD BIRD REAL VIDEO END AAA"));

    // Once the preferred file appears, the next completion picks it, so the earlier choice is not
    // remembered.
    add_clip(kFirst);
    capture.clear();
    overlay->show_completion_feedback("Great work today!");
    EXPECT_TRUE(capture.contains("path=res://" + std::string(kFirst) + " seconds=2.0"));
}

TEST_F(RewardVideoTest, ShortShowTimeIsRaisedToATenthOfASecond) {
    add_clip(kFirst);
    // Zero is raised to 0.1 s, which both the logged value and the end after 0.12 s confirm.
    overlay->reward_bird_show_seconds = 0.0;
    overlay->show_completion_feedback("Great work today!");
    ASSERT_TRUE(overlay->is_video_showing());
    EXPECT_TRUE(capture.contains(" seconds=0.1"));
    EXPECT_TRUE(overlay->video_player()->is_visible());
    loop.advance_seconds(0.12);
    EXPECT_FALSE(overlay->is_video_showing());
    EXPECT_FALSE(overlay->video_player()->is_visible());
}

TEST_F(RewardVideoTest, NoPackagedVideoIsNotedQuietly) {
    overlay->reward_bird_video_path = "";
    // The content folder holds no clips, so the search fails. The banner appears all the same and
    // the log notes the missing video.
    overlay->show_completion_feedback("Great work today!");
    EXPECT_FALSE(overlay->is_video_showing());
    EXPECT_TRUE(capture.contains("[RewardFeedbackSystem] REWARD BIRD VIDEO NOT FOUND QUIET AAA"));
    EXPECT_TRUE(overlay->completion_label()->is_visible());
}

}  // namespace
}  // namespace game::app
