// Scroll areas: per-axis modes, a styled and widened bar that always shows,
// the touch dead zone, sideways wheel scrolling, fingers over rich text,
// and the bar dragged by mouse or finger.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input_injector.h"
#include "engine/render/renderer.h"
#include "engine/render/style_box_flat.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/rich_text_label.h"
#include "engine/ui/scroll_bar.h"
#include "engine/ui/scroll_container.h"
#include "tests/engine/render/render_test_support.h"
#include "tests/engine/ui/ui_test_support.h"

using eng::Color;
using eng::ScrollContainer;
using eng::Vector2;
using render_test::near;

namespace {

const Color kContent(0.2, 0.7, 0.3), kTrack(0.08, 0.12, 0.18), kGrabber(1.0, 0.82, 0.1);

eng::Ref<eng::StyleBoxFlat> flat(Color fill) {
    auto box = eng::make_ref<eng::StyleBoxFlat>();
    box->set_bg_color(fill);
    return box;
}

struct ScrollAreaTest : ui_test::TreeFixture {
    eng::InputInjector input{tree};
    ScrollContainer* scroll = nullptr;
    eng::ColorRect* content = nullptr;

    ScrollAreaTest() {
        scroll = add(new ScrollContainer());
        scroll->set_rect({100, 100, 400, 300});
        content = add(new eng::ColorRect(), scroll);
        content->set_color(kContent);
    }
};

}  // namespace

TEST_F(ScrollAreaTest, ModesDecideWhichBarsShowAndHowTheContentFits) {
    content->set_custom_minimum_size({300, 200});  // fits
    struct Case {
        ScrollContainer::ScrollMode h, v;
        bool h_bar, v_bar;
    };
    for (const Case& c : {Case{ScrollContainer::SCROLL_MODE_AUTO, ScrollContainer::SCROLL_MODE_AUTO, false, false},
                          Case{ScrollContainer::SCROLL_MODE_DISABLED, ScrollContainer::SCROLL_MODE_SHOW_ALWAYS, false,
                               true},
                          Case{ScrollContainer::SCROLL_MODE_SHOW_ALWAYS, ScrollContainer::SCROLL_MODE_SHOW_NEVER, true,
                               false}}) {
        scroll->set_horizontal_scroll_mode(c.h);
        scroll->set_vertical_scroll_mode(c.v);
        frame();
        EXPECT_EQ(scroll->get_h_scroll_bar()->is_visible(), c.h_bar) << int(c.h) << int(c.v);
        EXPECT_EQ(scroll->get_v_scroll_bar()->is_visible(), c.v_bar) << int(c.h) << int(c.v);
    }
    // Too tall with the vertical bar never shown: it still scrolls by the wheel.
    content->set_custom_minimum_size({300, 900});
    frame();
    EXPECT_FALSE(scroll->get_v_scroll_bar()->is_visible());
    input.wheel({200, 200}, eng::MouseButton::WheelDown);
    frame();
    EXPECT_GT(scroll->get_v_scroll(), 0);

    // A disabled axis fits the content to the width instead of scrolling.
    scroll->set_horizontal_scroll_mode(ScrollContainer::SCROLL_MODE_DISABLED);
    scroll->set_vertical_scroll_mode(ScrollContainer::SCROLL_MODE_AUTO);
    content->set_custom_minimum_size({100, 900});
    frame();
    EXPECT_EQ(content->get_size().x, 400 - scroll->get_v_scroll_bar()->get_size().x);
    // Sideways: the wheel with shift, or wheel left/right, moves the horizontal bar.
    scroll->set_horizontal_scroll_mode(ScrollContainer::SCROLL_MODE_AUTO);
    content->set_custom_minimum_size({1200, 900});
    frame();
    input.wheel({200, 200}, eng::MouseButton::WheelRight);
    frame();
    EXPECT_GT(scroll->get_h_scroll(), 0);
}

TEST_F(ScrollAreaTest, AStyledWideBarAlwaysShowsAndDraws) {
    content->set_custom_minimum_size({0, 1200});
    scroll->set_horizontal_scroll_mode(ScrollContainer::SCROLL_MODE_DISABLED);
    scroll->set_vertical_scroll_mode(ScrollContainer::SCROLL_MODE_SHOW_ALWAYS);
    eng::ScrollBar* bar = scroll->get_v_scroll_bar();
    bar->set_custom_minimum_size({44, 0});
    bar->add_theme_stylebox_override("scroll", flat(kTrack));
    for (const char* state : {"grabber", "grabber_highlight", "grabber_pressed"})
        bar->add_theme_stylebox_override(state, flat(kGrabber));
    frame();
    EXPECT_EQ(bar->get_size().x, 44);
    EXPECT_EQ(content->get_size().x, 400 - 44);
    const eng::Image shot = eng::render_to_image(tree, {800, 600});
    // Grabber at the top (a quarter of the track for a page of 300 in 1200), track below.
    EXPECT_TRUE(near(shot.get_pixel(500 - 22, 110), kGrabber));
    EXPECT_TRUE(near(shot.get_pixel(500 - 22, 380), kTrack));
    EXPECT_TRUE(near(shot.get_pixel(200, 200), kContent));
}

TEST_F(ScrollAreaTest, TouchDragsScrollOnlyPastTheDeadZone) {
    content->set_custom_minimum_size({0, 1200});
    scroll->set_horizontal_scroll_mode(ScrollContainer::SCROLL_MODE_DISABLED);
    scroll->set_deadzone(30);
    frame();
    input.touch_drag({200, 300}, {200, 280}, 4);  // 20 px: inside the dead zone
    frame();
    EXPECT_EQ(scroll->get_v_scroll(), 0);
    EXPECT_FALSE(scroll->is_drag_scrolling());
    input.touch_press({200, 300});
    input.touch_move({200, 250});  // 50 px: past it, scrolling starts
    frame();
    EXPECT_TRUE(scroll->is_drag_scrolling());
    const int started = scroll->get_v_scroll();
    // From then on the area follows the finger pixel for pixel.
    input.touch_move({200, 190});
    input.touch_release({200, 190});
    frame();
    EXPECT_EQ(scroll->get_v_scroll(), started + 60);
}

// The guide's case: a tall rich text that fits its content, inside the area.
TEST_F(ScrollAreaTest, FingersScrollATallRichTextAndTapItsLinks) {
    content->free();
    scroll->set_horizontal_scroll_mode(ScrollContainer::SCROLL_MODE_DISABLED);
    scroll->set_deadzone(2);
    auto* guide = add(new eng::RichTextLabel(), scroll);
    guide->set_fit_content(true);
    guide->set_h_size_flags(eng::Control::SIZE_EXPAND_FILL);
    guide->add_theme_font_size_override("normal_font_size", 28);
    std::string text;
    for (int i = 0; i < 30; ++i) text += "Line " + std::to_string(i) + "\n";
    guide->set_text(text + "Look up [url=apple]apple[/url] here.");
    std::vector<std::string> clicked;
    guide->connect("meta_clicked", eng::Callable::from(nullptr, [&](std::string m) { clicked.push_back(m); }));
    frame();
    ASSERT_GT(guide->get_size().y, 900);

    // A finger drag over the text scrolls the area, and clicks nothing.
    input.touch_drag({300, 380}, {300, 120}, 8);
    frame();
    EXPECT_GT(scroll->get_v_scroll(), 200);
    // At the end, a drag that starts on the link (and cannot scroll further) does not click it.
    scroll->set_v_scroll(100000);
    frame();
    const Vector2 on_link = guide->get_global_position() + guide->get_link_rect(0).center();
    ASSERT_GT(on_link.y, 100);
    ASSERT_LT(on_link.y, 400);
    input.touch_drag(on_link, on_link - Vector2{0, 80}, 4);
    frame();
    EXPECT_TRUE(clicked.empty());
    // A tap on the link follows it once.
    const Vector2 now = guide->get_global_position() + guide->get_link_rect(0).center();
    input.tap(now);
    frame();
    EXPECT_EQ(clicked, (std::vector<std::string>{"apple"}));
}

TEST_F(ScrollAreaTest, TheBarsGrabberFollowsTheMouseOrAFingerAndTheTrackPages) {
    content->set_custom_minimum_size({0, 1200});
    scroll->set_horizontal_scroll_mode(ScrollContainer::SCROLL_MODE_DISABLED);
    eng::ScrollBar* bar = scroll->get_v_scroll_bar();
    bar->set_custom_minimum_size({44, 0});
    frame();
    const Vector2 bar_at = bar->get_global_position();
    const eng::Rect2 grabber = bar->get_grabber_rect();
    const double travel = bar->get_size().y - grabber.size.y;  // track length the grabber moves along
    ASSERT_GT(travel, 100);
    const Vector2 on_grabber = bar_at + grabber.center();

    // Dragged by the mouse a quarter of its travel: a quarter of the scroll range.
    input.mouse_drag(on_grabber, on_grabber + Vector2{0, travel / 4}, 4);
    frame();
    EXPECT_NEAR(scroll->get_v_scroll(), (1200 - 300) / 4.0, 2);
    // A finger drags it back to the top.
    const Vector2 now = bar_at + bar->get_grabber_rect().center();
    input.touch_drag(now, now - Vector2{0, travel}, 4);
    frame();
    EXPECT_EQ(scroll->get_v_scroll(), 0);
    EXPECT_FALSE(bar->is_dragging());
    // A press on the track below the grabber moves one page.
    input.click(bar_at + Vector2{22, bar->get_size().y - 5});
    frame();
    EXPECT_EQ(scroll->get_v_scroll(), 300);
}
