// The showcase: one screen of real controls (a panel holding a label in each
// of the 13 languages plus symbols and emoji, a button, a rich text link, a
// scroll area, a text input) beside 50 jigsaw pieces cut from a picture,
// rendered offscreen to a PNG. The pixel checks catch a blank frame, text
// drawn as missing-glyph boxes and joining scripts drawn letter by letter.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/core/utf8.h"
#include "engine/render/renderer.h"
#include "engine/render/style_box_flat.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/panel.h"
#include "engine/ui/rich_text_label.h"
#include "engine/ui/scroll_bar.h"
#include "engine/ui/scroll_container.h"
#include "engine/ui/texture_rect.h"
#include "tests/engine/render/render_test_support.h"
#include "tests/engine/text/language_samples.h"
#include "tests/engine/ui/ui_test_support.h"

using eng::Color;
using eng::Rect2;
using eng::Rect2i;
using eng::Vector2;
using render_test::near;

namespace {

const Color kPage(0.72, 0.91, 0.6), kPanelFill(1.0, 0.98, 0.9), kPanelBorder(1.0, 0.75, 0.1), kInk(0.05, 0.12, 0.3),
    kButton(0.85, 0.15, 0.2), kRowA(0.2, 0.7, 0.4), kRowB(0.15, 0.5, 0.75);
constexpr int kLabelSize = 24;
constexpr int kCell = 56, kKnob = kCell / 4, kPieceSize = kCell + kKnob;
constexpr int kPieceColumns = 6, kPieceCount = 50;
const Vector2 kPiecesAt(820, 16);
constexpr double kPieceStep = 74;

Rect2i whole(const Rect2& r) { return Rect2i(int(r.position.x), int(r.position.y), int(r.size.x), int(r.size.y)); }

eng::Ref<eng::StyleBoxFlat> flat(Color fill, int margin = 8) {
    auto box = eng::make_ref<eng::StyleBoxFlat>();
    box->set_bg_color(fill);
    box->set_content_margin_all(margin);
    return box;
}

// A colourful picture to cut the pieces from: a hue sweep with a checker.
eng::Image picture(int w, int h) {
    eng::Image image = eng::Image::create(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const double checker = ((x / 20 + y / 20) % 2) * 0.2;
            image.set_pixel(x, y, Color::from_hsv(double(x + y) / (w + h), 0.7, 0.7 + checker, 1));
        }
    }
    return image;
}

// A piece's shape: its cell plus a round knob on the right and at the bottom.
eng::Image piece_mask() {
    eng::Image mask = eng::Image::create(kPieceSize, kPieceSize);
    mask.fill_rect(Rect2i(0, 0, kCell, kCell), Color(1, 1, 1, 1));
    const int r = kKnob - 2;
    for (int y = 0; y < kPieceSize; ++y) {
        for (int x = 0; x < kPieceSize; ++x) {
            const int dx1 = x - kCell, dy1 = y - kCell / 2, dx2 = x - kCell / 2, dy2 = y - kCell;
            if (dx1 * dx1 + dy1 * dy1 <= r * r || dx2 * dx2 + dy2 * dy2 <= r * r) mask.set_pixel(x, y, Color(1, 1, 1, 1));
        }
    }
    return mask;
}

int opaque_pixels(const eng::Image& mask) {
    int n = 0;
    for (int y = 0; y < mask.get_height(); ++y)
        for (int x = 0; x < mask.get_width(); ++x) n += mask.get_pixel(x, y).a > 0.5 ? 1 : 0;
    return n;
}

Vector2 piece_position(int i) { return kPiecesAt + Vector2((i % kPieceColumns) * kPieceStep, (i / kPieceColumns) * kPieceStep); }
// The picture cell a piece shows.
eng::Vector2i piece_cell(int i) { return {(i % 10) * kCell, (i / 10) * kCell}; }

eng::Label* make_label(const std::string& text) {
    auto* label = new eng::Label(text);
    label->add_theme_color_override("font_color", kInk);
    label->add_theme_font_size_override("font_size", kLabelSize);
    return label;
}

// One label of the given width drawn alone on the panel's fill, for
// comparison with the scene.
eng::Image lone_label(const std::string& text, double width) {
    eng::SceneTree tree;
    auto* fill = new eng::ColorRect();
    fill->set_color(kPanelFill);
    fill->set_rect({0, 0, 900, 80});
    tree.get_root()->add_child(fill);
    eng::Label* label = make_label(text);
    tree.get_root()->add_child(label);
    label->set_rect({0, 0, width, 0});
    tree.step(1.0 / 60.0);
    const eng::Image frame = eng::render_to_image(tree, {900, 80});
    return frame.get_region(whole(label->get_rect()));
}

// The text with a zero-width non-joiner after every character: what the
// script looks like when nothing joins.
std::string letters_apart(const std::string& text) {
    std::string out;
    for (std::size_t pos = 0; pos < text.size();) {
        eng::utf8::append(out, eng::utf8::next(text, pos));
        eng::utf8::append(out, 0x200C);
    }
    return out;
}

// As many missing-glyph boxes as the text has characters.
std::string missing_glyphs_like(const std::string& text) {
    std::string out;
    for (std::size_t i = 0, n = eng::utf8::length(text); i < n; ++i) eng::utf8::append(out, 0xFFFF);
    return out;
}

// Pixels where two images differ, over the area both cover.
int difference(const eng::Image& a, const eng::Image& b) {
    int n = 0;
    const int w = std::min(a.get_width(), b.get_width()), h = std::min(a.get_height(), b.get_height());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) n += near(a.get_pixel(x, y), b.get_pixel(x, y), 0.15) ? 0 : 1;
    return n;
}

std::filesystem::path output_path() {
    const char* dir = std::getenv("QBK_TEST_OUTPUT_DIR");
    return std::filesystem::path(dir ? dir : std::filesystem::temp_directory_path().string()) / "engine_showcase.png";
}

struct ShowcaseTest : ui_test::TreeFixture {
    std::vector<eng::Label*> labels;
    eng::Button* button = nullptr;
    eng::Panel* panel = nullptr;
    eng::RichTextLabel* rich = nullptr;
    eng::ScrollContainer* scroll = nullptr;
    eng::Image source = picture(10 * kCell + kPieceSize, 5 * kCell + kPieceSize);
    eng::Image mask = piece_mask();

    void build() {
        auto* page = add(new eng::ColorRect());
        page->set_color(kPage);
        page->set_anchors_and_offsets_preset(eng::Control::PRESET_FULL_RECT);

        panel = add(new eng::Panel());
        panel->set_rect({16, 12, 470, 696});
        auto panel_style = flat(kPanelFill);
        panel_style->set_border_width_all(5);
        panel_style->set_border_color(kPanelBorder);
        panel_style->set_corner_radius_all(24);
        panel_style->set_shadow_color(Color(0, 0.12, 0.06, 0.35));
        panel_style->set_shadow_size(14);
        panel_style->set_shadow_offset({0, 6});
        panel->add_theme_stylebox_override("panel", panel_style);
        auto* column = add(new eng::VBoxContainer(), panel);
        column->set_rect({24, 16, 420, 660});
        column->add_theme_constant_override("separation", 4);
        for (const LanguageSample& sample : kLanguageSamples) labels.push_back(add(make_label(sample.text), column));

        button = add(new eng::Button("START"));
        button->set_rect({510, 20, 280, 84});
        button->add_theme_stylebox_override("normal", flat(kButton));
        button->add_theme_font_size_override("font_size", 44);
        button->add_theme_constant_override("outline_size", 6);
        button->add_theme_color_override("font_outline_color", Color(0.3, 0, 0));

        rich = add(new eng::RichTextLabel());
        rich->set_rect({510, 124, 290, 50});
        rich->add_theme_font_size_override("normal_font_size", 28);
        rich->add_theme_font_size_override("bold_font_size", 28);
        rich->add_theme_color_override("default_color", kInk);
        rich->set_text("[b]Word:[/b] [url=apple]apple[/url]");

        scroll = add(new eng::ScrollContainer());
        scroll->set_rect({510, 190, 290, 250});
        scroll->set_horizontal_scroll_mode(eng::ScrollContainer::SCROLL_MODE_DISABLED);
        auto* rows = add(new eng::VBoxContainer(), scroll);
        rows->set_h_size_flags(eng::Control::SIZE_EXPAND_FILL);
        for (int i = 0; i < 10; ++i) {
            auto* row = add(new eng::ColorRect(), rows);
            row->set_color(i % 2 ? kRowB : kRowA);
            row->set_custom_minimum_size({0, 56});
            auto* caption = add(new eng::Label("Lesson " + std::to_string(i + 1)), row);
            caption->add_theme_font_size_override("font_size", 22);
            caption->set_position({12, 12});
        }

        auto* edit = add(new eng::LineEdit());
        edit->set_rect({510, 460, 290, 44});
        edit->set_placeholder("Type a word...");

        for (int i = 0; i < kPieceCount; ++i) {
            eng::Image piece = eng::Image::create(kPieceSize, kPieceSize);
            const eng::Vector2i cell = piece_cell(i);
            const eng::Image cut = source.get_region(Rect2i(cell.x, cell.y, kPieceSize, kPieceSize));
            piece.blit_rect_mask(cut, mask, Rect2i(0, 0, kPieceSize, kPieceSize), {0, 0});
            auto* rect = add(new eng::TextureRect());
            rect->set_texture(eng::ImageTexture::create_from_image(piece));
            rect->set_position(piece_position(i));
        }
        frame();
        scroll->set_v_scroll(30);
        frame();
    }
};

}  // namespace

TEST_F(ShowcaseTest, EveryPartOfTheScreenDrawsAndTextIsShaped) {
    build();
    const eng::Image shot = eng::render_to_image(tree, {1280, 720});
    ASSERT_TRUE(shot.save_png(output_path().string()));
    EXPECT_TRUE(eng::Image::load_from_file(output_path().string()).same_pixels(shot));

    // Each label leaves ink, and its ink is not what missing-glyph boxes
    // would leave (a font fallback failure).
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const LanguageSample& sample = kLanguageSamples[i];
        const eng::Image drawn = shot.get_region(whole(labels[i]->get_global_rect()));
        const eng::Image boxes = lone_label(missing_glyphs_like(sample.text), drawn.get_width());
        ASSERT_GT(render_test::count_differing(boxes, Rect2i({0, 0}, boxes.get_size()), kPanelFill), 300);
        EXPECT_GT(render_test::count_differing(drawn, Rect2i({0, 0}, drawn.get_size()), kPanelFill), 600) << sample.code;
        EXPECT_GT(difference(drawn, boxes), 1000) << sample.code;
        EXPECT_EQ(labels[i]->get_text_layout()->missing_glyph_count(), 0) << sample.code;
    }
    // Joining scripts are shaped: they do not look like the same letters kept
    // apart, and joined Persian and Arabic are narrower than those.
    for (const char* code : {"fa", "ar", "hi"}) {
        const auto i = std::size_t(std::find_if(std::begin(kLanguageSamples), std::end(kLanguageSamples),
                                                [&](const LanguageSample& s) { return std::string(s.code) == code; }) -
                                   std::begin(kLanguageSamples));
        ASSERT_LT(i, labels.size());
        const eng::Image drawn = shot.get_region(whole(labels[i]->get_global_rect()));
        const eng::Image apart = lone_label(letters_apart(kLanguageSamples[i].text), drawn.get_width());
        EXPECT_GT(difference(drawn, apart), 600) << code;
        if (std::string(code) == "hi") continue;
        const int joined_width = render_test::ink_width(drawn, kPanelFill);
        const int apart_width = render_test::ink_width(apart, kPanelFill);
        EXPECT_LT(joined_width, apart_width * 0.95) << code << ": " << joined_width << " vs " << apart_width;
    }
    // The emoji row keeps its colours: saturated warm pixels from the star and fire.
    const eng::Image emoji = shot.get_region(whole(labels.back()->get_global_rect()));
    int warm = 0;
    for (int y = 0; y < emoji.get_height(); ++y) {
        for (int x = 0; x < emoji.get_width(); ++x) {
            const Color c = emoji.get_pixel(x, y);
            if (c.r > 0.8 && c.g > 0.4 && c.b < 0.3) ++warm;
        }
    }
    EXPECT_GT(warm, 80);

    // The panel: fill inside, border at its edge, shadow below it.
    EXPECT_TRUE(near(shot.get_pixel(470, 400), kPanelFill));
    EXPECT_TRUE(near(shot.get_pixel(18, 360), kPanelBorder));
    EXPECT_FALSE(near(shot.get_pixel(250, 712), kPage));

    // The button: its fill with a caption of pale text in a dark outline.
    EXPECT_TRUE(near(shot.get_pixel(520, 30), kButton));
    const Rect2i caption(520, 30, 260, 64);
    EXPECT_GT(render_test::count_differing(shot, caption, kButton), 600);

    // The link is underlined almost all along the word, and reports its target.
    ASSERT_EQ(rich->get_link_count(), 1);
    EXPECT_EQ(rich->get_link_target(0), "apple");
    const Rect2 link = rich->get_link_rect(0);
    ASSERT_GT(link.size.x, 30);
    const Vector2 at = rich->get_global_position() + link.position;
    int longest_row = 0;
    for (int y = int(at.y); y < int(at.y + link.size.y) + 6; ++y) {
        int inked = 0;
        for (int x = int(at.x); x < int(at.x + link.size.x); ++x) inked += near(shot.get_pixel(x, y), kPage, 0.2) ? 0 : 1;
        longest_row = std::max(longest_row, inked);
    }
    EXPECT_GT(longest_row, link.size.x * 0.85);

    // The scroll area is scrolled by 30: the first row's top is gone, the
    // second row starts at 56 - 30, the rows stop at the area's bottom edge
    // and the bar shows.
    EXPECT_EQ(scroll->get_v_scroll(), 30);
    EXPECT_TRUE(near(shot.get_pixel(700, 190 + 10), kRowA));
    EXPECT_TRUE(near(shot.get_pixel(700, 190 + 56 - 30 + 4), kRowB));
    for (int x = 510; x < 780; x += 5) EXPECT_TRUE(near(shot.get_pixel(x, 442), kPage)) << x;
    eng::ScrollBar* bar = scroll->get_v_scroll_bar();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->is_visible());
    EXPECT_GT(render_test::count_differing(shot, whole(bar->get_global_rect()), kRowA), 100);
    // Row captions are drawn inside the rows.
    EXPECT_GT(render_test::count_differing(shot, Rect2i(520, 246, 120, 40), kRowB), 100);

    // 50 pieces: exactly their shapes' pixels leave the page, and each shows
    // its own cell of the picture.
    int off_page = 0;
    for (int y = int(kPiecesAt.y); y < 720; ++y)
        for (int x = int(kPiecesAt.x); x < 1280; ++x) off_page += near(shot.get_pixel(x, y), kPage) ? 0 : 1;
    EXPECT_NEAR(off_page, kPieceCount * opaque_pixels(mask), kPieceCount * 4);
    for (int i = 0; i < kPieceCount; ++i) {
        const Vector2 p = piece_position(i);
        const eng::Vector2i cell = piece_cell(i);
        for (const eng::Vector2i d : {eng::Vector2i{5, 5}, eng::Vector2i{kCell / 2, kCell / 2}, eng::Vector2i{kCell - 6, 8}}) {
            EXPECT_TRUE(near(shot.get_pixel(int(p.x) + d.x, int(p.y) + d.y), source.get_pixel(cell.x + d.x, cell.y + d.y)))
                << "piece " << i;
        }
    }
}
