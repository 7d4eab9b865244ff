// The intro's picture nodes: the background is in place before the first
// frame; the pieces and a picture marked as not needed for that frame are
// asked for only once it is drawn, decode in the background and are in place
// when the next frame is drawn.
#include <gtest/gtest.h>

#include <string>

#include "engine/loader/resource_loader.h"
#include "engine/render/texture.h"
#include "engine/render/viewport.h"
#include "engine/scene/headless_loop.h"
#include "engine/scene/scene_tree.h"
#include "game/intro/intro_picture_nodes.h"

namespace {

using game::intro::IntroPictureRect;
using game::intro::IntroPieceSprite;

TEST(IntroPictureNodes, OnlyTheFirstFramesPicturesLoadBeforeIt) {
    eng::loader::clear();
    eng::install_viewport_root();
    eng::SceneTree tree;
    eng::HeadlessLoop loop(tree);

    auto* blur = new IntroPictureRect();
    blur->picture_path = "assets/intro/intro_bg_blur.png";
    blur->load_after_first_frame = true;
    auto* background = new IntroPictureRect();
    background->picture_path = " assets/intro/intro_bg.png ";
    auto* piece = new IntroPieceSprite();
    piece->picture_path = "assets/intro/pieces/Piece_0101.png";
    auto* outside = new IntroPieceSprite();
    outside->picture_path = "../CMakeLists.txt";
    for (eng::Node* node : std::initializer_list<eng::Node*>{blur, background, piece, outside}) tree.get_root()->add_child(node);

    ASSERT_NE(background->get_texture(), nullptr);
    EXPECT_EQ(background->get_texture()->get_size(), eng::Vector2(624, 416));
    EXPECT_EQ(blur->get_texture(), nullptr);
    EXPECT_EQ(piece->get_texture(), nullptr);
    const std::string piece_file = "res://assets/intro/pieces/Piece_0101.png";
    EXPECT_EQ(eng::loader::status(piece_file), eng::loader::Status::unknown);

    loop.step();
    EXPECT_EQ(piece->get_texture(), nullptr);
    EXPECT_NE(eng::loader::status(piece_file), eng::loader::Status::unknown);
    loop.step();
    ASSERT_NE(blur->get_texture(), nullptr);
    EXPECT_EQ(blur->get_texture()->get_size(), eng::Vector2(312, 208));
    ASSERT_NE(piece->get_texture(), nullptr);
    EXPECT_EQ(piece->get_texture()->get_size(), eng::Vector2(221, 178));
    EXPECT_EQ(outside->get_texture(), nullptr);  // a path leaving the packaged content stays empty
}

}  // namespace
