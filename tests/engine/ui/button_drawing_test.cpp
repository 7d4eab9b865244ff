// Buttons as they draw: the style box and caption colour of each state
// (normal, hover, held, disabled), the focus box on top, flat buttons and
// an icon beside the caption; link buttons and their underline modes;
// texture buttons' state pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/input/input_injector.h"
#include "engine/render/renderer.h"
#include "engine/render/style_box_flat.h"
#include "engine/ui/button.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/link_button.h"
#include "engine/ui/texture_button.h"
#include "tests/engine/render/render_test_support.h"
#include "tests/engine/ui/ui_test_support.h"

using eng::Color;
using eng::Rect2i;
using render_test::near;

namespace {

// Two of these colours differ by at least 0.4 in some channel, far more than the 0.12 that
// pixels_like allows, so a pixel is not counted for two of them.
const Color kPage(0.72, 0.91, 0.6), kRed(0.9, 0.1, 0.1), kBlue(0.1, 0.2, 0.9), kGreen(0.1, 0.7, 0.2), kGrey(0.5, 0.5, 0.5),
    kMagenta(1, 0, 1), kYellow(1, 1, 0), kWhite(1, 1, 1), kBlack(0, 0, 0), kOrange(1, 0.5, 0);

// The margin of 10 sets the positions tested later: an icon starts at x 110 in a button at x 100,
// and the content is 80 high in a button 100 high. Without its centre, a box shows just its
// border.
eng::Ref<eng::StyleBoxFlat> flat(Color fill, bool draw_center = true) {
    auto box = eng::make_ref<eng::StyleBoxFlat>();
    box->set_bg_color(fill);
    box->set_draw_center(draw_center);
    box->set_content_margin_all(10);
    return box;
}

// The end of the rect is exclusive. Blended glyph edges may miss the tolerance, so captions are
// checked against a lower bound, while solid pictures can be counted exactly.
int pixels_like(const eng::Image& image, const Rect2i& rect, Color color) {
    int n = 0;
    for (auto y = rect.position.y; y < rect.end().y; ++y)
        for (auto x = rect.position.x; x < rect.end().x; ++x) n += near(image.get_pixel(int(x), int(y)), color, 0.12);
    return n;
}

struct ButtonDrawingTest : ui_test::TreeFixture {
    eng::InputInjector input{tree};
    eng::Button* button = nullptr;
    // The button's rect in image pixels; it must match the set_rect below, or the counts cover the
    // wrong part.
    const Rect2i area{100, 100, 300, 100};

    ButtonDrawingTest() {
        // Added before the button, so it lies beneath it and shows wherever the button draws
        // nothing.
        auto* page = add(new eng::ColorRect());
        page->set_color(kPage);
        page->set_anchors_and_offsets_preset(eng::Control::PRESET_FULL_RECT);
        button = add(new eng::Button("GO"));
        button->set_rect({100, 100, 300, 100});
        button->add_theme_font_size_override("font_size", 56);
        button->add_theme_stylebox_override("normal", flat(kRed));
        button->add_theme_stylebox_override("hover", flat(kBlue));
        button->add_theme_stylebox_override("pressed", flat(kGreen));
        button->add_theme_stylebox_override("disabled", flat(kGrey));
        // A border of 4 with no centre covers x 100 to 103 on the left edge and leaves the state's
        // box visible inside it.
        auto focus = flat(kMagenta, false);
        focus->set_border_width_all(4);
        focus->set_border_color(kMagenta);
        button->add_theme_stylebox_override("focus", focus);
        button->add_theme_color_override("font_color", kWhite);
        button->add_theme_color_override("font_hover_color", kYellow);
        button->add_theme_color_override("font_pressed_color", kBlack);
        button->add_theme_color_override("font_disabled_color", kOrange);
        button->add_theme_color_override("font_focus_color", kWhite);
    }
    // Runs a frame first, so that input just injected and properties just set are in the picture.
    eng::Image shot() {
        frame();
        return eng::render_to_image(tree, {800, 400});
    }
};

}  // namespace

TEST_F(ButtonDrawingTest, EachStateDrawsItsBoxAndCaptionColour) {
    struct Case {
        const char* state;
        std::function<void()> enter;
        Color fill, caption;
    };
    const Case cases[] = {
        {"normal", [] {}, kRed, kWhite},
        {"hover", [&] { input.mouse_move({150, 150}); }, kBlue, kYellow},
        {"held", [&] { input.mouse_press({150, 150}); }, kGreen, kBlack},
        {"disabled",
         [&] {
             input.mouse_release({150, 150});
             input.mouse_move({600, 300});
             button->set_disabled(true);
         },
         kGrey, kOrange},
    };
    // The cases build on each other and must keep their order: the press lands where the hover
    // left the pointer, and the last case releases and moves away before disabling, so neither
    // hover nor hold is left over.
    for (const Case& c : cases) {
        c.enter();
        const eng::Image image = shot();
        // Five pixels in from the corner is inside the content margin of 10, where no caption
        // reaches.
        EXPECT_TRUE(near(image.get_pixel(105, 105), c.fill)) << c.state;
        EXPECT_GT(pixels_like(image, area, c.caption), 150) << c.state;
        // The fill must take more than half of the button, 15000 of its 30000 pixels; the caption
        // covers part of the rest.
        EXPECT_GT(pixels_like(image, area, c.fill), 300 * 100 / 2) << c.state;
    }
}

TEST_F(ButtonDrawingTest, FocusBoxFlatButtonsAndIcons) {
    button->set_focus_mode(eng::Control::FOCUS_ALL);
    button->grab_focus();
    eng::Image image = shot();
    EXPECT_TRUE(near(image.get_pixel(101, 150), kMagenta));  // the focus border over the edge
    EXPECT_TRUE(near(image.get_pixel(110, 150), kRed));      // the normal box inside it
    // Keeps the focus box out of the pictures that follow.
    button->release_focus();

    // A flat button draws no box, only its caption.
    button->set_flat(true);
    image = shot();
    EXPECT_TRUE(near(image.get_pixel(105, 105), kPage));
    EXPECT_EQ(pixels_like(image, area, kRed), 0);
    EXPECT_GT(pixels_like(image, area, kPage), 300 * 100 / 2);
    EXPECT_GT(pixels_like(image, area, kWhite), 150);
    button->set_flat(false);

    // An icon at its own size on the left, the caption moved right of it.
    eng::Image icon = eng::Image::create(32, 32);
    icon.fill(kYellow);
    button->set_icon(eng::ImageTexture::create_from_image(icon));
    image = shot();
    // Exactly 1024 pixels means the icon is neither scaled nor blended. Yellow is also the hover
    // caption's colour, so the pointer must stay off the button in this test.
    EXPECT_EQ(pixels_like(image, area, kYellow), 32 * 32);
    EXPECT_TRUE(near(image.get_pixel(110 + 16, 150), kYellow));  // inside the left content margin
    // With expand_icon the icon grows to the content height (100 - 2 x 10).
    button->set_expand_icon(true);
    image = shot();
    // The allowance of 160 pixels, two edges of 80, leaves room for a blended rim on the scaled
    // icon: 6240 to 6560 pass.
    EXPECT_NEAR(pixels_like(image, area, kYellow), 80 * 80, 80 * 2);
}

TEST_F(ButtonDrawingTest, LinkButtonsUnderlineByModeAndPressLikeButtons) {
    auto* link = add(new eng::LinkButton("Privacy"));
    link->set_position({100, 250});
    link->add_theme_font_size_override("font_size", 32);
    // Both states share one blue, so the row count below works the same with and without the
    // pointer on the link.
    link->add_theme_color_override("font_color", kBlue);
    link->add_theme_color_override("font_hover_color", kBlue);
    int presses = 0;
    link->connect("pressed", eng::Callable::from(nullptr, [&] { ++presses; }));
    frame();
    // Measured after a frame, once the link has its size; four more rows leave room for an
    // underline drawn below it.
    const Rect2i box(int(link->get_position().x), int(link->get_position().y), int(link->get_size().x),
                     int(link->get_size().y) + 4);
    // The longest row of caption colour: an underline runs nearly the whole width.
    const auto longest_row = [&] {
        const eng::Image image = shot();
        int longest = 0;
        for (auto y = box.position.y; y < box.end().y; ++y) {
            int run = 0;
            for (auto x = box.position.x; x < box.end().x; ++x) run += near(image.get_pixel(int(x), int(y)), kBlue, 0.25);
            longest = std::max(longest, run);
        }
        return longest;
    };
    const double width = link->get_size().x;
    // No mode has been set yet, so this checks that links are underlined by default.
    EXPECT_GT(longest_row(), width * 0.9);
    link->set_underline_mode(eng::LinkButton::UNDERLINE_MODE_NEVER);
    EXPECT_LT(longest_row(), width * 0.5);
    link->set_underline_mode(eng::LinkButton::UNDERLINE_MODE_ON_HOVER);
    // The pointer has not been on the link so far, so this mode must look like no underline at
    // all.
    EXPECT_LT(longest_row(), width * 0.5);
    input.mouse_move({110, 265});
    EXPECT_GT(longest_row(), width * 0.9);
    input.click({110, 265});
    frame();
    EXPECT_EQ(presses, 1);
}

TEST_F(ButtonDrawingTest, TextureButtonsShowTheTextureOfTheirState) {
    // It covers the same spot as the texture button, so it is hidden to stay out of the pictures
    // and the pointer's way.
    button->hide();
    const auto solid = [](Color c) {
        eng::Image image = eng::Image::create(60, 40);
        image.fill(c);
        return eng::ImageTexture::create_from_image(image);
    };
    auto* pic = add(new eng::TextureButton());
    // No size is given: the button takes that of its picture, so it covers x 100 to 159 and y 100
    // to 139.
    pic->set_position({100, 100});
    pic->set_texture_normal(solid(kRed));
    pic->set_texture_hover(solid(kBlue));
    pic->set_texture_pressed(solid(kGreen));
    pic->set_texture_disabled(solid(kGrey));
    // The focus picture is drawn over the state's: a magenta frame.
    eng::Image frame_image = eng::Image::create(60, 40);
    // Fills rows 0 to 3 only. Below them the picture stays clear, so at the end y 101 shows
    // magenta and y 120 the state's red.
    frame_image.fill_rect(Rect2i(0, 0, 60, 4), kMagenta);
    pic->set_texture_focused(eng::ImageTexture::create_from_image(frame_image));
    pic->set_focus_mode(eng::Control::FOCUS_NONE);  // presses leave the focus alone until the end
    struct Case {
        const char* state;
        std::function<void()> enter;
        Color shown;
    };
    const Case cases[] = {
        {"normal", [] {}, kRed},
        {"hover", [&] { input.mouse_move({130, 120}); }, kBlue},
        {"held", [&] { input.mouse_press({130, 120}); }, kGreen},
        {"disabled",
         [&] {
             input.mouse_release({130, 120});
             input.mouse_move({600, 300});
             pic->set_disabled(true);
         },
         kGrey},
    };
    for (const Case& c : cases) {
        c.enter();
        const eng::Image image = shot();
        // All 2400 pixels must match. Had the press taken the focus, the magenta band would hide
        // 60 x 4 of them and leave 2160.
        EXPECT_EQ(pixels_like(image, Rect2i(100, 100, 60, 40), c.shown), 60 * 40) << c.state;
    }
    // The pointer still rests at (600, 300) from the last case, so the enabled button is back to
    // its normal picture under the focus one.
    pic->set_disabled(false);
    pic->set_focus_mode(eng::Control::FOCUS_ALL);
    pic->grab_focus();
    const eng::Image focused = shot();
    EXPECT_TRUE(near(focused.get_pixel(130, 101), kMagenta));
    EXPECT_TRUE(near(focused.get_pixel(130, 120), kRed));
}
