// The real intro in windows of other shapes: its picture keeps its shape,
// and after a resize the pieces already in place sit on their new targets
// over the background's pale copy.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/viewport.h"
#include "engine/scene/headless_loop.h"
#include "engine/scene/scene_tree.h"
#include "game/app/game_setup.h"
#include "game/app/qbk_launcher.h"
#include "game/intro/intro_picture_layout.h"
#include "game/intro/intro_piece_layer.h"
#include "game/intro/intro_target_keys.h"

namespace {

using game::intro::IntroPieceLayer;

class IntroWindowFit : public ::testing::Test {
protected:
    eng::SceneTree tree;
    eng::HeadlessLoop loop{tree};
    IntroPieceLayer* player = nullptr;
    eng::Control* background = nullptr;

    void start(eng::Vector2i size) {
        dynamic_cast<eng::Viewport*>(tree.get_root())->set_size(size);
        ASSERT_TRUE(game::app::create_game(tree));
        auto* launcher = dynamic_cast<game::app::QBKLauncher*>(tree.get_current_scene());
        ASSERT_NE(launcher, nullptr);
        player = launcher->intro_instance()->get_node_as<IntroPieceLayer>("PieceLayer");
        background = launcher->intro_instance()->get_node_as<eng::Control>("IntroBG");
        ASSERT_NE(player, nullptr);
        ASSERT_NE(background, nullptr);
        loop.step_frames(3);
    }
    void resize(eng::Vector2i size) {
        dynamic_cast<eng::Viewport*>(tree.get_root())->set_size(size);
        loop.step_frames(2);
    }
    // The picture's shape on screen, and inside the window.
    void expect_picture_shape(eng::Vector2i size) {
        const eng::Rect2 rect = background->get_global_rect();
        const eng::Rect2 bounds = game::intro::picture_bounds();
        EXPECT_NEAR(rect.size.x / rect.size.y, bounds.size.x / bounds.size.y, 0.01);
        EXPECT_GE(rect.position.x, -0.5);
        EXPECT_GE(rect.position.y, -0.5);
        EXPECT_LE(rect.end().x, size.x + 0.5);
        EXPECT_LE(rect.end().y, size.y + 0.5);
        // As large as the window allows: it touches two opposite edges.
        EXPECT_TRUE(std::abs(rect.size.x - size.x) < 1 || std::abs(rect.size.y - size.y) < 1);
    }
    // A piece in place covers its box of the picture, laid over the background.
    void expect_on_its_box(eng::Node2D* piece) {
        const game::intro::PieceLayout* layout = game::intro::find_piece_layout(piece->get_name());
        ASSERT_NE(layout, nullptr);
        const eng::Rect2 bg = background->get_global_rect();
        const eng::Rect2 bounds = game::intro::picture_bounds();
        const double scale = bg.size.x / bounds.size.x;
        const eng::Vector2 centre = bg.position + (layout->pixel_rect.position - bounds.position + layout->pixel_rect.size / 2.0) * scale;
        EXPECT_NEAR(piece->get_global_position().x, centre.x, 1.0) << piece->get_name();
        EXPECT_NEAR(piece->get_global_position().y, centre.y, 1.0) << piece->get_name();
        EXPECT_NEAR(piece->get_scale().x, piece->get_scale().y, 0.01) << piece->get_name() << " keeps its shape";
    }
};

// From the first drawn frame on, in every window shape: the picture is never
// shown stretched while the intro prepares.
TEST_F(IntroWindowFit, TheFirstFramesKeepThePictureShape) {
    for (eng::Vector2i size : {eng::Vector2i(390, 844), eng::Vector2i(844, 390), eng::Vector2i(360, 640),
                               eng::Vector2i(1280, 720), eng::Vector2i(1920, 1080)}) {
        SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
        eng::SceneTree fresh;
        eng::HeadlessLoop fresh_loop{fresh};
        dynamic_cast<eng::Viewport*>(fresh.get_root())->set_size(size);
        ASSERT_TRUE(game::app::create_game(fresh));
        auto* launcher = dynamic_cast<game::app::QBKLauncher*>(fresh.get_current_scene());
        ASSERT_NE(launcher, nullptr);
        background = launcher->intro_instance()->get_node_as<eng::Control>("IntroBG");
        ASSERT_NE(background, nullptr);
        for (int frame = 0; frame < 4; ++frame) {
            SCOPED_TRACE(frame);
            fresh_loop.step();
            expect_picture_shape(size);
        }
    }
}

TEST_F(IntroWindowFit, APhoneKeepsThePictureShapeAndAResizeKeepsThePiecesOnTheirTargets) {
    start({390, 844});
    expect_picture_shape({390, 844});
    // Some pieces have flown in; then the window turns into a desktop one.
    loop.advance_seconds(14.0);
    std::vector<eng::Node2D*> landed;
    for (eng::Node2D* piece : player->pieces()) {
        const eng::Variant record = player->exact_targets().get(piece->get_name());
        if (record.is_dictionary() && piece->get_position().distance_to(
                                          record.as_dictionary().get(game::intro::target_keys::position).as_vector2()) < 0.5) {
            landed.push_back(piece);
        }
    }
    ASSERT_GT(landed.size(), 0u);
    ASSERT_LT(int(landed.size()), game::intro::kIntroPieceCount);
    resize({1920, 1080});
    expect_picture_shape({1920, 1080});
    // The pieces in place at the resize are on their boxes at once ...
    for (eng::Node2D* piece : landed) expect_on_its_box(piece);
    // ... and the picture, once assembled, lines up whole.
    eng::WeakRef<IntroPieceLayer> live(player);
    for (int i = 0; i < 60 * 40 && live.get() != nullptr && !player->final_lock_reached(); ++i) loop.step();
    ASSERT_TRUE(live.get() != nullptr && player->final_lock_reached());
    for (eng::Node2D* piece : player->pieces()) expect_on_its_box(piece);
}

}  // namespace
