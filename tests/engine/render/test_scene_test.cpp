// The showcase scene: a panel, a label in each of the 13 languages plus
// symbols and emoji, and 50 textured jigsaw-like pieces, rendered offscreen
// to a PNG; pixel checks catch a blank or unshaped frame.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/canvas_layer.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_2d.h"
#include "engine/render/style_box_flat.h"
#include "engine/scene/scene_tree.h"
#include "tests/engine/render/render_test_support.h"
#include "tests/engine/text/language_samples.h"

using eng::Color;
using eng::Rect2;
using eng::Vector2;

namespace {

const Color kBackground = Color::from_rgba8(34, 60, 82);

// A colourful picture to cut pieces from.
eng::Image picture(int w, int h) {
    eng::Image image = eng::Image::create(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const double stripe = ((x / 24 + y / 24) % 2) * 0.15;
            image.set_pixel(x, y, Color::from_hsv(double(x) / w, 0.6, 0.75 + stripe, 1));
        }
    }
    return image;
}

// A piece: its cell plus a round knob on the right and at the bottom.
eng::Image cut_piece(const eng::Image& source, int col, int row, int cell) {
    const int pad = cell / 4, size = cell + pad;
    eng::Image piece = eng::Image::create(size, size);
    eng::Image mask = eng::Image::create(size, size);
    mask.fill_rect(eng::Rect2i(0, 0, cell, cell), Color(1, 1, 1, 1));
    const int r = pad - 2;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const int dx1 = x - cell, dy1 = y - cell / 2, dx2 = x - cell / 2, dy2 = y - cell;
            if (dx1 * dx1 + dy1 * dy1 <= r * r || dx2 * dx2 + dy2 * dy2 <= r * r) mask.set_pixel(x, y, Color(1, 1, 1, 1));
        }
    }
    const eng::Image cell_image = source.get_region(eng::Rect2i(col * cell, row * cell, size, size));
    piece.blit_rect_mask(cell_image, mask, eng::Rect2i(0, 0, size, size), {0, 0});
    return piece;
}

std::filesystem::path output_path() {
    const char* dir = std::getenv("QBK_TEST_OUTPUT_DIR");
    return std::filesystem::path(dir ? dir : std::filesystem::temp_directory_path().string()) / "qbk_render_test_scene.png";
}

}  // namespace

TEST(TestScene, LanguagesPanelAndPiecesRenderToPng) {
    eng::SceneTree tree;
    eng::Node* root = tree.get_root();

    auto* background = render_test::drawn([](render_test::Drawn& d) { d.draw_rect(Rect2(0, 0, 1280, 720), kBackground); });
    background->set_z_index(-10);
    root->add_child(background);

    // 50 pieces scattered over the right part of the screen.
    const eng::Image source = picture(640, 320);
    auto* pieces = new eng::Node2D();
    pieces->set_name("Pieces");
    root->add_child(pieces);
    for (int i = 0; i < 50; ++i) {
        auto* sprite = new eng::Sprite2D();
        sprite->set_texture(eng::ImageTexture::create_from_image(cut_piece(source, i % 10, i / 10, 64)));
        sprite->set_centered(false);
        sprite->set_position({660.0 + (i % 7) * 86.0, 24.0 + (i / 7) * 96.0});
        sprite->set_rotation((i % 5 - 2) * 0.08);
        pieces->add_child(sprite);
    }

    // A panel with a label per language, on its own drawing layer.
    auto* ui = new eng::CanvasLayer();
    ui->set_layer(30);
    root->add_child(ui);
    auto panel_style = eng::make_ref<eng::StyleBoxFlat>();
    panel_style->set_bg_color(Color(0.93, 1.0, 0.82, 1.0));
    panel_style->set_border_width_all(5);
    panel_style->set_border_color(Color(1.0, 0.92, 0.04, 1.0));
    panel_style->set_corner_radius_all(38);
    panel_style->set_shadow_color(Color(0.0, 0.12, 0.06, 0.36));
    panel_style->set_shadow_size(24);
    panel_style->set_shadow_offset({0, 10});
    const Rect2 panel_rect(30, 20, 600, 680);
    auto* panel = render_test::drawn([&](render_test::Drawn& d) {
        d.draw_style_box(panel_style, panel_rect);
        double y = 72;
        for (const LanguageSample& sample : kLanguageSamples) {
            d.draw_string({70, y}, sample.code, 22, Color(0.3, 0.3, 0.3, 1));
            d.draw_string({170, y}, sample.text, 30, Color(0.05, 0.15, 0.3, 1));
            y += 43;
        }
    });
    ui->add_child(panel);

    eng::OffscreenRenderer renderer(tree, {1280, 720});
    const eng::FrameStats stats = renderer.render();
    EXPECT_EQ(stats.items, 52);
    const eng::Image frame = renderer.get_image();
    ASSERT_TRUE(frame.save_png(output_path().string()));

    // Every label row carries ink in the panel's fill colour's complement.
    const Color fill = panel_style->get_bg_color();
    double y = 72;
    for (const LanguageSample& sample : kLanguageSamples) {
        const int ink = render_test::count_differing(frame, eng::Rect2i(170, int(y) - 30, 440, 40), fill);
        EXPECT_GT(ink, 200) << sample.code;
        y += 43;
    }
    // The panel shows its fill, border and shadow; the pieces their picture.
    EXPECT_TRUE(render_test::near(frame.get_pixel(600, 400), fill));
    EXPECT_TRUE(render_test::near(frame.get_pixel(32, 360), Color(1.0, 0.92, 0.04, 1.0)));
    EXPECT_FALSE(render_test::near(frame.get_pixel(330, 708), kBackground));
    int piece_pixels = 0;
    for (int py = 20; py < 700; py += 4) {
        for (int px = 660; px < 1280; px += 4) {
            if (!render_test::near(frame.get_pixel(px, py), kBackground, 0.05)) ++piece_pixels;
        }
    }
    EXPECT_GT(piece_pixels, 8000);
    // Reloading the written file gives the same frame.
    EXPECT_TRUE(eng::Image::load_from_file(output_path().string()).same_pixels(frame));
}
