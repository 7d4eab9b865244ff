#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "engine/loader/resource_loader.h"
#include "engine/render/draw_command.h"
#include "engine/render/internal/texture_cache.h"
#include "engine/scene/headless_loop.h"
#include "engine/scene/scene_tree.h"
#include "engine/video/video_stream.h"
#include "engine/video/video_stream_player.h"
#include "tests/support/fixture_path.h"

namespace {

using eng::VideoStreamPlayer;

// Frame n of the fixture is a flat grey; its red level identifies the frame.
int red_level(const std::shared_ptr<eng::Texture2D>& texture) {
    return texture ? int(std::lround(texture->get_image().get_pixel(5, 5).r * 255.0)) : -1;
}

class VideoPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto info = eng::video::probe_video(qbk_test::fixture_path("video/gray_ramp_30_frames.ogv"));
        ASSERT_TRUE(info);
        stream = eng::VideoStream::from_info(*info);
        player = new VideoStreamPlayer();
        tree.get_root()->add_child(player);
        player->connect("finished", eng::Callable::from(nullptr, [this] { ++finished; }));
        player->set_stream(stream);
    }

    // The level each frame shows when decoded straight through.
    std::vector<int> reference_levels() {
        std::vector<int> levels;
        for (int n = 0; n < 30; ++n) {
            player->set_stream_position(n / 10.0);
            EXPECT_TRUE(player->wait_for_frame(5000));
            levels.push_back(red_level(player->get_video_texture()));
        }
        return levels;
    }

    // Steps frames, waiting for the worker's picture after each.
    void play_frames(int count) {
        for (int i = 0; i < count; ++i) {
            loop.step();
            player->wait_for_frame(2000);
        }
    }

    eng::SceneTree tree;
    eng::HeadlessLoop loop{tree, 1.0 / 20.0};
    std::shared_ptr<eng::VideoStream> stream;
    VideoStreamPlayer* player = nullptr;
    int finished = 0;
};

TEST_F(VideoPlayerTest, PlaysInGameTimeAndFinishesAtTheEnd) {
    EXPECT_NEAR(player->get_stream_length(), 3.0, 0.11);
    player->play();
    EXPECT_TRUE(player->is_playing());
    play_frames(10);  // half a second
    EXPECT_NEAR(player->get_stream_position(), 0.5, 1e-9);
    ASSERT_NE(player->get_video_texture(), nullptr);
    EXPECT_EQ(player->get_video_texture()->get_width(), 32);
    EXPECT_NEAR(player->get_frame_time(), 0.5, 0.1 + 1e-9) << "at most one frame behind";
    loop.run_until([&] { return finished > 0; }, 5.0);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(player->is_playing());
}

TEST_F(VideoPlayerTest, SeeksLandWithinOneFrame) {
    auto levels = reference_levels();
    ASSERT_EQ(levels.size(), 30u);
    player->play();
    play_frames(4);
    for (double t : {2.45, 0.35, 1.55, 0.8, 2.9}) {
        player->set_stream_position(t);
        ASSERT_TRUE(player->wait_for_frame(5000));
        int expected = int(t * 10.0 + 1e-9);
        EXPECT_NEAR(player->get_frame_time(), expected / 10.0, 1e-3) << t;
        EXPECT_NEAR(red_level(player->get_video_texture()), levels[expected], 2) << t;
    }
}

// Each picture comes made ready to paint on the worker: the frame that shows
// it converts nothing, and what it paints is the picture's own pixels.
TEST_F(VideoPlayerTest, EachPictureComesReadyToPaint) {
    player->play();
    std::vector<int> levels;
    for (int i = 0; i < 6; ++i) {
        play_frames(1);
        const std::shared_ptr<eng::Texture2D> texture = player->get_video_texture();
        ASSERT_NE(texture, nullptr);
        EXPECT_FALSE(eng::render_internal::drawable_is_stale(*texture)) << "picture " << i;
        const QImage& drawable = eng::render_internal::drawable_image(*texture);
        ASSERT_EQ(drawable.size(), QSize(texture->get_width(), texture->get_height()));
        EXPECT_FALSE(drawable.hasAlphaChannel());  // an opaque picture is copied, not blended
        EXPECT_EQ(qRed(drawable.pixel(5, 5)), red_level(texture)) << "picture " << i;
        levels.push_back(red_level(texture));
    }
    EXPECT_GT(levels.back(), levels.front());  // the pictures moved on
}

TEST_F(VideoPlayerTest, PauseStopAndAMissingFile) {
    player->play();
    play_frames(4);
    player->set_paused(true);
    double held = player->get_stream_position();
    play_frames(10);
    EXPECT_EQ(player->get_stream_position(), held);
    player->stop();
    EXPECT_FALSE(player->is_playing());
    EXPECT_EQ(player->get_stream_position(), 0.0);

    // A stream whose file went away ends at once instead of hanging.
    eng::video::VideoInfo gone = stream->get_info();
    gone.file_path = qbk_test::fixture_path("video/gone.ogv");
    player->set_stream(eng::VideoStream::from_info(gone));
    player->play();
    play_frames(3);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(player->is_playing());
}

// A picture readied while stopped, asked for during a frame, has its worker
// started once that frame is drawn, not in the middle of its work; playing
// at once starts it at once.
TEST_F(VideoPlayerTest, ASeekWhileStoppedStartsDecodingOnceTheFrameIsDrawn) {
    bool decoding_in_frame = true;
    tree.connect("process_frame", eng::Callable::from(nullptr, [&] {
                     player->set_stream_position(1.0);
                     decoding_in_frame = player->is_decoding();
                 }),
                 eng::CONNECT_ONE_SHOT);
    loop.step();
    EXPECT_FALSE(decoding_in_frame);
    EXPECT_TRUE(player->is_decoding());
    ASSERT_TRUE(player->wait_for_frame(5000));
    loop.step();
    EXPECT_NEAR(player->get_frame_time(), 1.0, 1e-3);
    EXPECT_FALSE(player->is_playing());

    player->set_stream(stream);  // a fresh start, without a worker
    ASSERT_FALSE(player->is_decoding());
    player->set_stream_position(0.5);
    player->play();
    EXPECT_TRUE(player->is_decoding());
    play_frames(2);
    EXPECT_NEAR(player->get_frame_time(), 0.6, 0.1 + 1e-9);
}

TEST_F(VideoPlayerTest, DrawsStretchedToItsRectWhenExpanded) {
    player->set_expand(true);
    player->set_size(eng::Vector2(320, 240));
    player->set_stream_position(1.0);
    ASSERT_TRUE(player->wait_for_frame(5000));
    player->update_draw_commands();
    EXPECT_FALSE(player->get_draw_commands().empty());
    EXPECT_TRUE(player->has_signal("finished"));
    EXPECT_TRUE(player->has_method("get_video_texture"));
}

// The rectangle the player's picture is drawn into.
eng::Rect2 drawn_rect(VideoStreamPlayer& player) {
    player.update_draw_commands();
    for (const eng::draw::Command& command : player.get_draw_commands())
        if (const auto* rect = std::get_if<eng::draw::TextureRect>(&command)) return rect->rect;
    return {};
}

TEST_F(VideoPlayerTest, KeepingItsAspectDrawsTheWholePictureCentredInBoxesOfEitherShape) {
    player->set_expand(true);
    player->set_keep_aspect(true);
    player->set_stream_position(1.0);
    ASSERT_TRUE(player->wait_for_frame(5000));
    const eng::Vector2 picture = player->get_video_texture()->get_size();
    const double aspect = picture.x / picture.y;
    // A tall phone box, a wide one and one of the picture's own shape.
    for (const eng::Vector2 box : {eng::Vector2(390, 844), eng::Vector2(1920, 400), picture * 3.0}) {
        player->set_size(box);
        const eng::Rect2 rect = drawn_rect(*player);
        EXPECT_NEAR(rect.size.x / rect.size.y, aspect, 1e-9) << box.x << "x" << box.y;
        EXPECT_TRUE(std::abs(rect.size.x - box.x) < 1e-9 || std::abs(rect.size.y - box.y) < 1e-9);
        EXPECT_LE(rect.size.x, box.x + 1e-9);
        EXPECT_LE(rect.size.y, box.y + 1e-9);
        EXPECT_NEAR(rect.position.x * 2.0 + rect.size.x, box.x, 1e-9);  // centred
        EXPECT_NEAR(rect.position.y * 2.0 + rect.size.y, box.y, 1e-9);
    }
    // Without it the picture still fills the box.
    player->set_keep_aspect(false);
    player->set_size({390, 844});
    EXPECT_EQ(drawn_rect(*player), eng::Rect2(eng::Vector2(0, 0), eng::Vector2(390, 844)));
}

// A player stretched over a box has its pictures decoded at the pixels they
// cover, so painting copies them; drawn at its own size, turned or without
// expand it gets the video's own pictures, and the drawing stays where the
// video's own shape puts it.
TEST_F(VideoPlayerTest, PicturesAreDecodedAtTheSizeTheyCoverOnTheScreen) {
    player->set_expand(true);
    player->set_keep_aspect(true);
    struct Case {
        eng::Vector2 box;
        double rotation;
        bool expand;
        eng::Vector2 picture;
    };
    const Case cases[] = {
        {{96, 200}, 0.0, true, {96, 72}},    // as wide as the box, centred up and down
        {{400, 72}, 0.0, true, {96, 72}},    // as tall as the box
        {{32, 24}, 0.0, true, {32, 24}},     // its own size
        {{96, 200}, 0.3, true, {32, 24}},    // turned: the painter turns the video's own
        {{96, 200}, 0.0, false, {32, 24}},   // drawn at its own size
        {{3840, 2880}, 0.0, true, {32, 24}}, // over more pixels than a picture is decoded at
    };
    double at = 0.2;
    for (const Case& c : cases) {
        player->set_size(c.box);
        player->set_rotation(c.rotation);
        player->set_expand(c.expand);
        player->set_stream_position(at += 0.3);  // a later frame each time, decoded at the size asked
        ASSERT_TRUE(player->wait_for_frame(5000));
        const std::shared_ptr<eng::Texture2D> texture = player->get_video_texture();
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->get_size(), c.picture) << c.box.x << "x" << c.box.y;
        EXPECT_EQ(eng::render_internal::drawable_image(*texture).size(),
                  QSize(int(c.picture.x), int(c.picture.y)));
        const eng::Rect2 rect = drawn_rect(*player);
        if (c.expand) {
            EXPECT_NEAR(rect.size.x / rect.size.y, 32.0 / 24.0, 1e-9);
            EXPECT_NEAR(rect.position.y * 2.0 + rect.size.y, c.box.y, 1e-9);  // centred
        } else {
            EXPECT_EQ(rect, eng::Rect2(eng::Vector2(0, 0), eng::Vector2(32, 24)));
        }
    }
}

// A player hidden as its stream goes lets go of the last picture at once,
// not when it is next drawn.
TEST_F(VideoPlayerTest, ClearingTheStreamDropsTheLastPictureFromTheDrawing) {
    player->set_expand(true);
    player->set_size({96, 72});
    player->set_stream_position(1.0);
    ASSERT_TRUE(player->wait_for_frame(5000));
    ASSERT_NE(drawn_rect(*player), eng::Rect2());
    const std::weak_ptr<eng::Texture2D> picture = player->get_video_texture();
    player->hide();
    player->set_stream(nullptr);
    EXPECT_TRUE(player->get_draw_commands().empty());
    EXPECT_TRUE(picture.expired());
}

}  // namespace
