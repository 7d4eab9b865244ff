// Controls as they draw: a screen with a label per language, buttons in
// their states, a panel, a rich text link, a scroll area and 50 pictures,
// rendered offscreen and checked pixel by pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/input/input_injector.h"
#include "engine/render/renderer.h"
#include "engine/render/style_box_flat.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/panel.h"
#include "engine/ui/rich_text_label.h"
#include "engine/ui/scroll_container.h"
#include "engine/ui/texture_rect.h"
#include "tests/engine/render/render_test_support.h"
#include "tests/engine/text/language_samples.h"
#include "tests/engine/ui/ui_test_support.h"

using eng::Color;
using eng::Rect2;
using eng::Vector2;
using render_test::near;

namespace {

// Lays out one screen of controls at fixed places in a 1280 x 720 picture, renders it offscreen
// and reads back pixels where a known colour must show. The test builds the controls, advances a
// frame, renders and checks, then moves the mouse and renders a second time. The probe coordinates
// are literals that follow from the rectangles set while building, so moving a control means
// moving its probes with it.
const Color kPage(0.72, 0.91, 0.6), kRed(0.9, 0.1, 0.1), kHover(0.1, 0.1, 0.9), kBlue(0.1, 0.3, 0.8),
    kGreen(0.0, 0.8, 0.0), kMagenta(1.0, 0.0, 1.0);

eng::Ref<eng::StyleBoxFlat> flat(Color c) {
    auto box = eng::make_ref<eng::StyleBoxFlat>();
    box->set_bg_color(c);
    box->set_content_margin_all(8);
    return box;
}

// Truncates each part on its own: y 10.7 with height 31.5 becomes 10 and 31, so a partial last row
// is left out.
eng::Rect2i whole(const Rect2& r) {
    return eng::Rect2i(int(r.position.x), int(r.position.y), int(r.size.x), int(r.size.y));
}

struct DrawingTest : ui_test::TreeFixture {
    eng::InputInjector input{tree};
    eng::Image render() { return eng::render_to_image(tree, {1280, 720}); }
};

}  // namespace

TEST_F(DrawingTest, AScreenOfControlsDrawsEveryPart) {
    auto* page = add(new eng::ColorRect());
    page->set_color(kPage);
    page->set_anchors_and_offsets_preset(eng::Control::PRESET_FULL_RECT);

    // A label per language, dark text on the page.
    auto* column = add(new eng::VBoxContainer());
    // The height of 0 is only a start: a minimum size wins over a smaller set size, so the labels
    // stretch the column.
    column->set_rect({20, 10, 420, 0});
    std::vector<eng::Label*> labels;
    for (const LanguageSample& sample : kLanguageSamples) {
        auto* label = add(new eng::Label(sample.text), column);
        label->add_theme_color_override("font_color", Color(0, 0, 0));
        label->add_theme_font_size_override("font_size", 22);
        labels.push_back(label);
    }

    auto* button = add(new eng::Button("START"));
    button->set_rect({500, 20, 200, 80});
    button->add_theme_stylebox_override("normal", flat(kRed));
    button->add_theme_stylebox_override("hover", flat(kHover));
    button->add_theme_font_size_override("font_size", 40);
    button->add_theme_constant_override("outline_size", 6);

    auto* panel = add(new eng::Panel());
    panel->set_rect({500, 120, 200, 100});
    panel->add_theme_stylebox_override("panel", flat(kBlue));

    auto* rich = add(new eng::RichTextLabel());
    rich->set_rect({500, 240, 400, 60});
    rich->add_theme_font_size_override("normal_font_size", 28);
    rich->add_theme_color_override("default_color", Color(0, 0, 0));
    rich->set_text("Word: [url=apple]apple[/url]");

    auto* scroll = add(new eng::ScrollContainer());
    scroll->set_rect({500, 320, 300, 120});
    auto* content = add(new eng::VBoxContainer(), scroll);
    // Six blocks of 50 px need at least 300 px in an area 120 px high, so some must be clipped.
    for (int i = 0; i < 6; ++i) {
        auto* block = add(new eng::ColorRect(), content);
        block->set_color(kGreen);
        block->set_custom_minimum_size({250, 50});
    }

    auto* edit = add(new eng::LineEdit());
    edit->set_rect({500, 460, 300, 44});
    edit->set_placeholder("Type any word in your language...");

    eng::Image tile = eng::Image::create(30, 30);
    tile.fill(kMagenta);
    auto texture = eng::ImageTexture::create_from_image(tile);
    for (int i = 0; i < 50; ++i) {
        auto* piece = add(new eng::TextureRect());
        piece->set_texture(texture);
        // Integer division gives the row: piece 37 is in column 7, row 3, at x 900 + 252 = 1152
        // and y 20 + 108 = 128. Steps of 36 keep the 30 px pictures from overlapping.
        piece->set_position({900.0 + (i % 10) * 36, 20.0 + (i / 10) * 36});
    }
    frame();
    const eng::Image shot = render();
    const auto out = std::filesystem::temp_directory_path() / "qbk_controls_screen.png";
    EXPECT_TRUE(shot.save_png(out.string()));

    for (std::size_t i = 0; i < labels.size(); ++i) {
        const Rect2 r = labels[i]->get_global_rect();
        // This counts ink of whatever shape: it shows that something was drawn, not that the
        // glyphs are right.
        EXPECT_GT(render_test::count_differing(shot, whole(r), kPage), 40) << kLanguageSamples[i].code;
    }
    EXPECT_TRUE(near(shot.get_pixel(510, 30), kRed));
    EXPECT_GT(render_test::count_differing(shot, eng::Rect2i(510, 30, 180, 60), kRed), 200);  // the caption
    EXPECT_TRUE(near(shot.get_pixel(600, 170), kBlue));
    // The link is underlined: some row under the word is dark nearly all along it.
    const Rect2 link = rich->get_link_rect(0);
    ASSERT_GT(link.size.x, 20);
    const Vector2 at = rich->get_global_position() + link.position;
    int longest_row = 0;
    // The link's rectangle is relative to the label, hence the sum above. Six more rows are
    // scanned in case the line lies below the rectangle.
    for (int y = int(at.y); y < int(at.y + link.size.y) + 6; ++y) {
        int dark = 0;
        for (int x = int(at.x); x < int(at.x + link.size.x); ++x) dark += near(shot.get_pixel(x, y), Color(0, 0, 0), 0.3);
        longest_row = std::max(longest_row, dark);
    }
    // Gaps between letters keep a row of text well short of this; a link 80 px wide needs a row
    // with more than 68 dark pixels.
    EXPECT_GT(longest_row, link.size.x * 0.85);
    // The scroll area shows its first blocks and clips the rest away.
    EXPECT_TRUE(near(shot.get_pixel(600, 340), kGreen));
    // Rows 441 to 459 lie between the scroll area's end at 440 and the line edit at 460.
    // Unclipped, the third block would reach into them.
    int green_below = 0;
    for (int y = 441; y < 460; ++y)
        for (int x = 500; x < 750; ++x) green_below += near(shot.get_pixel(x, y), kGreen);
    EXPECT_EQ(green_below, 0);
    // 50 pictures of 30 x 30.
    int magenta = 0;
    for (int y = 20; y < 200; ++y)
        for (int x = 900; x < 1260; ++x) magenta += near(shot.get_pixel(x, y), kMagenta);
    // An exact count, 45000: a scaled, overlapping or blended picture would change it.
    EXPECT_EQ(magenta, 50 * 30 * 30);

    // Hovering the button redraws it in its hover style.
    input.mouse_move({600, 60});
    frame();
    const eng::Image hovered = render();
    EXPECT_TRUE(near(hovered.get_pixel(510, 30), kHover));
}
