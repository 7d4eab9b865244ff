// A finished puzzle's reward on the hub follows the board's celebration: the
// board tells when its celebration starts, its parts play in the frames
// after, and only then does the hub count the puzzle, save and bring in the
// whole-window reward video, so no frame carries both.
#include "engine/render/draw_command.h"
#include "engine/render/viewport.h"
#include "engine/scene/callable.h"
#include "engine/video/video_stream_player.h"
#include "game/board/board_contract.h"
#include "tests/game/hub/play_road_fixture.h"

namespace hub_test {
namespace {

namespace bc = game::board::contract;

TEST_F(PlayRoad, TheHubTakesTheCompletionInTheFramesAfterTheCelebrationsParts) {
    start_on_hub_and_play();
    const std::vector<QBKPuzzlePiece*> all = pieces();
    ASSERT_GT(all.size(), 1u);
    for (std::size_t i = 0; i + 1 < all.size(); ++i) drag_home(all[i]);
    wait_ms(300);

    int frame = 0, started = -1, counted = -1, video = -1;
    eng::Node* rewards = controller->_qbk_get_reward_feedback_system_aaa();
    ASSERT_NE(rewards, nullptr);
    auto* holder = dynamic_cast<eng::Control*>(rewards->find_child("RewardBirdVideoHolder"));
    ASSERT_NE(holder, nullptr);
    auto* player = dynamic_cast<eng::VideoStreamPlayer*>(holder->find_child("RewardBirdVideoPlayer"));
    ASSERT_NE(player, nullptr);
    ASSERT_EQ(player->get_stream(), nullptr);  // not readied while the board is played
    board()->connect(bc::celebration_started, eng::Callable::from(nullptr, [&] { started = frame; }));
    int readied = -1;

    // The last piece, frame by frame from its drop; the poll comes every
    // 0.12 s, so it sees the finished board while the piece still glides.
    QBKPuzzlePiece* last = all.back();
    const eng::Vector2 grab = grab_point(last);
    const eng::Vector2 from = last->get_global_transform_with_canvas().xform(grab);
    const eng::Vector2 to = board()->get_global_transform_with_canvas().xform(last->home_pos + grab);
    tree.push_input(eng::InputEventMouseButton::make(from, eng::MouseButton::Left, true));
    loop.step();
    tree.push_input(eng::InputEventMouseMotion::make(to, to - from, eng::mouse_button_mask_bit(eng::MouseButton::Left)));
    loop.step();
    tree.push_input(eng::InputEventMouseButton::make(to, eng::MouseButton::Left, false));
    for (; frame < 90 && video < 0; ++frame) {
        loop.step();
        if (readied < 0 && player->get_stream() != nullptr && !holder->is_visible_in_tree()) readied = frame;
        if (counted < 0 && controller->_puzzle_completed_total == 1) counted = frame;
        if (video < 0 && holder->is_visible_in_tree()) video = frame;
    }
    ASSERT_GE(started, 0) << "the celebration never started";
    ASSERT_GE(counted, 0) << "the hub never took the completion";
    ASSERT_GE(video, 0) << "the reward video never showed";
    // The video is readied, unseen, while the last piece glides home: before
    // the frame of the celebration's first bursts.
    EXPECT_GE(readied, 0);
    EXPECT_LT(readied, started);
    EXPECT_GT(counted, started + bc::kCelebrationPartFrames);
    EXPECT_GT(video, counted);

    // Taken once: the polls while the celebration plays change nothing.
    wait_ms(1000);
    EXPECT_EQ(controller->_puzzle_completed_total, 1);
    EXPECT_EQ(controller->activity_log().size(), 1u);
}

TEST_F(PlayRoad, ABoardFinishedWithoutItsCelebrationIsTakenAtThePoll) {
    start_on_hub_and_play();
    lock_all_now();
    wait_ms(200);
    EXPECT_EQ(controller->_puzzle_completed_total, 1);
    EXPECT_FALSE(board()->completion_fx_played());
}

// The reward video after a puzzle solved with the mouse keeps its picture's
// shape in every window, frame after frame while it shows: as large as the
// window takes it, never stretched to the window's own shape.
TEST_F(PlayRoad, TheRewardVideoKeepsItsPicturesShapeInEveryWindow) {
    for (const eng::Vector2i size : {eng::Vector2i(390, 844), eng::Vector2i(844, 390), eng::Vector2i(1280, 720)}) {
        SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
        if (controller) {
            controller->_qbk_open_home_hub_aaa();
            wait_ms(1300);
        } else {
            start_on_hub();
        }
        dynamic_cast<eng::Viewport*>(tree.get_root())->set_size(size);
        loop.step_frames(2);
        start_world(0);
        wait_until_every_piece_is_in_place();
        ASSERT_NO_FATAL_FAILURE(solve_by_mouse());
        // The video plays beneath the finished picture, wherever it is mounted.
        auto* player = dynamic_cast<eng::VideoStreamPlayer*>(tree.get_root()->find_child("RewardBirdVideoPlayer"));
        ASSERT_NE(player, nullptr);
        int shown = 0;
        for (int frame = 0; frame < 240 && (shown == 0 || player->is_visible_in_tree()); ++frame) {
            loop.step();
            if (!player->is_visible_in_tree() || player->get_stream() == nullptr) continue;
            const eng::video::VideoInfo& video = player->get_stream()->get_info();
            ASSERT_GT(video.height, 0);
            // The pictures decode on a worker in real time.
            if (player->get_video_texture() == nullptr) player->wait_for_frame(5000);
            player->update_draw_commands();
            for (const eng::draw::Command& command : player->get_draw_commands()) {
                const auto* drawn = std::get_if<eng::draw::TextureRect>(&command);
                if (drawn == nullptr) continue;
                ++shown;
                const eng::Transform2D to_screen = player->get_global_transform_with_canvas();
                const eng::Rect2 rect(to_screen.xform(drawn->rect.position),
                                      to_screen.basis_xform(drawn->rect.size));
                EXPECT_NEAR(rect.size.x / rect.size.y, double(video.width) / video.height, 0.01) << "frame " << frame;
                EXPECT_TRUE(std::abs(rect.size.x - size.x) < 1 || std::abs(rect.size.y - size.y) < 1)
                    << "as large as the window takes it, frame " << frame;
                EXPECT_GE(rect.position.x, -0.5);
                EXPECT_GE(rect.position.y, -0.5);
                EXPECT_LE(rect.end().x, size.x + 0.5);
                EXPECT_LE(rect.end().y, size.y + 0.5);
            }
        }
        EXPECT_GT(shown, 0) << "the reward video never drew";
        wait_ms(3000);
    }
}

}  // namespace
}  // namespace hub_test
