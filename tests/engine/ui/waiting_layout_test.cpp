// Controls that nothing shows (hidden ones, empty labels) measure no text
// until the frame's deferred step, or until they show or their rect is read
// before then, and are laid out and drawn exactly as if they had been laid
// out at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/style_box_flat.h"
#include "engine/scene/headless_loop.h"
#include "engine/ui/button.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/label.h"
#include "engine/ui/margin_container.h"
#include "engine/ui/panel.h"
#include "tests/engine/render/render_test_support.h"
#include "tests/engine/ui/ui_test_support.h"

using eng::Color;
using eng::Control;

namespace {

constexpr eng::Vector2i kSize{640, 360};

// A label that counts how often its text is measured for its minimum size.
class CountedLabel : public eng::Label {
    ENG_CLASS(CountedLabel, eng::Label)

public:
    mutable int measured = 0;

protected:
    eng::Vector2 _get_minimum_size() const override {
        ++measured;
        return eng::Label::_get_minimum_size();
    }
};

eng::Ref<eng::StyleBoxFlat> box(Color fill) {
    return eng::make_flat_style(fill, Color(0, 0, 0, 1), 2, 4);
}

// The controls of one tree: a subtitle-like panel with a wrapped label in a
// margin, a boxed label that grows from nothing to its text (one growing
// right and down, one growing left and up), a button, and a label that is
// empty at first.
struct Scene {
    eng::SceneTree tree;
    eng::HeadlessLoop loop{tree};
    eng::OffscreenRenderer renderer{tree, kSize};
    eng::Panel* panel = new eng::Panel();
    CountedLabel* line = new CountedLabel();
    CountedLabel* grown = new CountedLabel();
    CountedLabel* grown_back = new CountedLabel();
    eng::Button* start = new eng::Button();
    CountedLabel* empty_first = new CountedLabel();

    std::vector<Control*> hideable() const { return {panel, grown, grown_back, start}; }
    std::vector<Control*> all() const { return {panel, line, grown, grown_back, start, empty_first}; }

    explicit Scene(bool hidden_first) {
        auto* back = new eng::ColorRect();
        back->set_color(Color(1, 1, 1, 1));
        back->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
        tree.get_root()->add_child(back);

        panel->set_rect({{40, 240}, {400, 90}});
        panel->add_theme_stylebox_override("panel", box(Color(0.2, 0.3, 0.6, 1)));
        auto* margin = new eng::MarginContainer();
        margin->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
        for (const char* side : {"margin_left", "margin_right", "margin_top", "margin_bottom"})
            margin->add_theme_constant_override(side, 10);
        line->set_horizontal_alignment(Control::HORIZONTAL_ALIGNMENT_CENTER);
        line->set_vertical_alignment(Control::VERTICAL_ALIGNMENT_CENTER);
        line->set_autowrap_mode(eng::AutowrapMode::WORD);
        margin->add_child(line);
        panel->add_child(margin);

        grown->set_position({20, 20});
        grown->add_theme_stylebox_override("normal", box(Color(1, 0.9, 0.5, 1)));
        grown->add_theme_font_size_override("font_size", 28);
        grown_back->set_position({620, 200});
        grown_back->set_h_grow_direction(Control::GROW_DIRECTION_BEGIN);
        grown_back->set_v_grow_direction(Control::GROW_DIRECTION_BEGIN);
        grown_back->add_theme_stylebox_override("normal", box(Color(0.7, 1, 0.7, 1)));
        start->set_rect({{260, 40}, {0, 0}});
        start->set_text("START");
        empty_first->set_rect({{20, 120}, {300, 10}});
        empty_first->add_theme_color_override("font_color", Color(0, 0, 0, 1));

        for (Control* c : hideable()) c->set_visible(!hidden_first);
        for (Control* c : std::vector<Control*>{panel, grown, grown_back, start, empty_first})
            tree.get_root()->add_child(c);
        if (!hidden_first) set_texts();
        renderer.install_as_draw_hook();
    }

    void set_texts() {
        line->set_text("The little duck swims across the blue river");
        grown->set_text("Good morning");
        grown_back->set_text("Hello, sun!");
        empty_first->set_text("A kite in the sky");
    }
    void show_all() {
        for (Control* c : hideable()) c->show();
    }
    int measured() const { return line->measured + grown->measured + grown_back->measured + empty_first->measured; }
};

void expect_same_rects(const Scene& shown, const Scene& late, const std::string& when) {
    const std::vector<Control*> a = shown.all(), b = late.all();
    for (std::size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE(when + ", control " + std::to_string(i));
        EXPECT_EQ(a[i]->get_rect(), b[i]->get_rect());
        EXPECT_EQ(a[i]->get_global_rect(), b[i]->get_global_rect());
    }
}

int differing_pixels(const eng::Image& a, const eng::Image& b) {
    int n = 0;
    for (int y = 0; y < a.get_height(); ++y)
        for (int x = 0; x < a.get_width(); ++x) n += !render_test::near(a.get_pixel(x, y), b.get_pixel(x, y), 0.0);
    return n;
}

}  // namespace

// Made before the first frame, hidden and empty labels measure nothing until
// that frame's deferred step (the game's first frame is painted before it);
// then they are laid out, and what is set later is laid out in its frame.
TEST(WaitingLayout, HiddenAndEmptyLabelsMeasureNothingBeforeTheFirstFrame) {
    Scene late(true);
    late.grown->set_text("Good morning");  // set while hidden
    EXPECT_EQ(late.measured(), 0);
    EXPECT_GT(late.grown->get_size().x, 0.0) << "a rect read is laid out at once";
    EXPECT_GT(late.grown->measured, 0);
    late.loop.step();
    EXPECT_GT(late.line->measured, 0);
    EXPECT_GT(late.empty_first->measured, 0);
    const int before = late.grown_back->measured;
    late.grown_back->set_text("Hello, sun!");
    late.loop.step();
    EXPECT_GT(late.grown_back->measured, before);
}

// Shown in a later frame (after their texts were set while hidden), or read
// while still hidden, the controls take the rects and draw the pixels of
// controls shown and laid out from the start; the incremental frame is the
// frame painted from nothing.
TEST(WaitingLayout, ControlsShownLaterMatchControlsShownFromTheStart) {
    Scene shown(false);
    shown.loop.step_frames(4);
    const eng::Image expected = shown.renderer.get_image();

    enum class Way { stepped_hidden, read_hidden, shown_with_texts };
    for (const Way way : {Way::stepped_hidden, Way::read_hidden, Way::shown_with_texts}) {
        SCOPED_TRACE(way == Way::stepped_hidden ? "a frame stepped while hidden"
                     : way == Way::read_hidden  ? "rects read while hidden"
                                                : "shown in the frame that set the texts");
        Scene late(true);
        late.loop.step_frames(2);  // the first frames show none of them
        late.set_texts();
        if (way == Way::stepped_hidden) late.loop.step();
        if (way == Way::read_hidden) expect_same_rects(shown, late, "hidden");
        late.show_all();
        late.loop.step();
        expect_same_rects(shown, late, "shown");
        EXPECT_EQ(differing_pixels(late.renderer.get_image(), expected), 0);
        EXPECT_EQ(differing_pixels(late.renderer.get_image(), eng::render_afresh_to_image(late.tree, kSize)), 0);
    }
}

// A label whose text goes back to empty keeps the place and size a reader
// sees (its line's height), and a parent shown later places it again.
using WaitingLayoutTree = ui_test::TreeFixture;

TEST_F(WaitingLayoutTree, AnEmptiedLabelAndAShownParentLayOutAsBefore) {
    ui_test::TreeFixture& fixture = *this;
    auto* label = new eng::Label("Apple");
    label->set_position({10, 10});  // a rect of no size, grown to the text's
    fixture.add(label);
    fixture.frame();
    const double one_line = label->get_size().y;
    ASSERT_GT(one_line, 0.0);
    label->set_text("");
    fixture.frame();
    EXPECT_EQ(label->get_size(), eng::Vector2(0, one_line));

    auto* parent = fixture.add(new eng::Panel());
    parent->set_rect({{100, 100}, {200, 100}});
    parent->hide();
    auto* child = fixture.add(new eng::Label("Pear"), parent);
    child->set_anchors_and_offsets_preset(Control::PRESET_BOTTOM_RIGHT);
    fixture.frame();
    parent->set_size({300, 150});  // while hidden
    parent->show();
    fixture.frame();
    const eng::Vector2 size = child->get_size();
    EXPECT_EQ(child->get_rect(), eng::Rect2({300 - size.x, 150 - size.y}, size));
    EXPECT_EQ(child->get_global_rect().position, eng::Vector2(400 - size.x, 250 - size.y));
}
