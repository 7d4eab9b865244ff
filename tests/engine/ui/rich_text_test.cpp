// Rich text: the markup parser, and the label's layout, links, inner scrolling and selection.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input_injector.h"
#include "engine/render/renderer.h"
#include "engine/ui/rich_text_label.h"
#include "engine/ui/rich_text_markup.h"
#include "engine/ui/scroll_bar.h"
#include "tests/engine/render/render_test_support.h"
#include "tests/engine/ui/ui_test_support.h"

using eng::Color;
using eng::Vector2;
namespace rt = eng::rich_text;

// Parsing needs no scene tree: markup goes in, and out come the plain text plus runs, links and
// blocks that point into it. All positions count characters of the stripped text, not of the
// markup, so "Apple" starts at 6 even though its tags come much earlier in the string.
TEST(RichTextMarkup, TagsBecomeRunsLinksAndBlocks) {
    const rt::Document doc = rt::parse("[b]Word:[/b] [color=#fff000][url=apple]Apple[/url][/color] and [i]more[/i]");
    EXPECT_EQ(doc.text, "Word: Apple and more");
    ASSERT_EQ(doc.links.size(), 1u);
    EXPECT_EQ(doc.links[0].target, "apple");
    EXPECT_EQ(doc.links[0].start, 6);
    EXPECT_EQ(doc.links[0].length, 5);
    // Each flag starts false and is set only by a run at the expected position, so a missing run
    // fails the test just as a wrongly styled one does.
    bool bold = false, link_coloured = false, italic = false;
    for (const rt::Run& run : doc.runs) {
        if (run.start == 0 && run.length == 5) bold = run.bold;
        // A run's link is an index into the document's links, here the first, and the colour from
        // the enclosing tag has to reach the same run.
        if (run.start == 6) link_coloured = run.link == 0 && run.color == Color::from_html("#fff000");
        if (run.start == 16) italic = run.italic && !run.bold;
    }
    EXPECT_TRUE(bold);
    EXPECT_TRUE(link_coloured);
    EXPECT_TRUE(italic);
    // Blocks follow line breaks, and this text has none.
    EXPECT_EQ(doc.blocks.size(), 1u);
}

TEST(RichTextMarkup, MalformedAndUnknownTagsStayAsText) {
    struct Case {
        const char* markup;
        const char* text;
    };
    // The rule behind the table: a tag is removed only when it is known and its value can be read.
    // Unknown names, bad values, a lone bracket and a closing tag with nothing open all stay as
    // typed. A known tag that is never closed is still removed and its text kept.
    const Case cases[] = {
        {"[foo]x[/foo]", "[foo]x[/foo]"},
        {"[color=notacolour]x", "[color=notacolour]x"},
        {"[font_size=abc]x", "[font_size=abc]x"},
        {"a [ b", "a [ b"},
        {"[lb]b[rb] and [/b]", "[b] and [/b]"},
        {"\xEF\xBC\xBBurl\xEF\xBC\xBD", "\xEF\xBC\xBBurl\xEF\xBC\xBD"},  // full-width brackets are plain text
        {"[b][i]x[/b]y", "xy"},
        {"[b]unclosed", "unclosed"},
    };
    for (const Case& c : cases) EXPECT_EQ(rt::parse(c.markup).text, c.text) << c.markup;

    // Closing an outer tag closes the inner ones with it.
    const rt::Document doc = rt::parse("[b][i]x[/b]y");
    // The text is "xy", so the run starting at 1 is the "y" after the bold tag closed. Italic was
    // never closed by itself and must have ended with it.
    for (const rt::Run& run : doc.runs)
        if (run.start == 1) {
            EXPECT_FALSE(run.bold || run.italic);
        }
    // Escaped text reads back as itself.
    EXPECT_EQ(rt::parse(rt::escape("[url=x]y[/url]")).text, "[url=x]y[/url]");
    // Matching text alone would not prove the escape worked, so the link list is checked too: user
    // text that looks like a link must not become one.
    EXPECT_TRUE(rt::parse(rt::escape("[url=x]y[/url]")).links.empty());
}

TEST(RichTextMarkup, UrlWithoutTargetAndNestedSizesAndCentring) {
    rt::Document doc = rt::parse("[url]cat[/url] [url=\"dog\"]a dog[/url]");
    ASSERT_EQ(doc.links.size(), 2u);
    // Without a value, the link's own text serves as its target. The quotes around the second
    // target are not part of it.
    EXPECT_EQ(doc.links[0].target, "cat");
    EXPECT_EQ(doc.links[1].target, "dog");

    doc = rt::parse("[font_size=160][color=#ffffff][b]Word:[/b][/color] big[/font_size] small");
    for (const rt::Run& run : doc.runs) {
        // The size comes from the outermost of three nested tags, so inner tags must add to the
        // style in force and not replace it.
        if (run.start == 0) {
            EXPECT_EQ(run.font_size, 160);
        }
        // The search gives the offset of the text after the closing tag, 10 in "Word: big small".
        // A run there must carry no size at all rather than a default number.
        if (run.start == int(doc.text.find("small"))) {
            EXPECT_FALSE(run.font_size.has_value());
        }
    }

    doc = rt::parse("Top\n[center]Middle[/center]\nBottom");
    ASSERT_EQ(doc.blocks.size(), 3u);
    EXPECT_EQ(doc.blocks[1].align, rt::Align::Center);
    // The block's range leaves out the line breaks on either side: it starts at 4, after "Top" and
    // its break, and is 6 long.
    EXPECT_EQ(doc.text.substr(std::size_t(doc.blocks[1].start), std::size_t(doc.blocks[1].length)), "Middle");
    EXPECT_EQ(rt::parse_color("WHITE"), Color(1, 1, 1));
    EXPECT_EQ(rt::parse_color("#f00"), Color(1, 0, 0));
    // Three digits are a valid short form, but five fit no form and yield an empty result instead
    // of a colour.
    EXPECT_FALSE(rt::parse_color("#12345").has_value());
}

namespace {

// The injector is built from the fixture's tree, which belongs to the base class and therefore
// exists before this member is initialised.
struct RichTextTest : ui_test::TreeFixture {
    eng::InputInjector input{tree};
};

}  // namespace

// Heights are read right after each setter with no frame in between, so a label that fits its
// content must update its size at once.
TEST_F(RichTextTest, FitContentGrowsWithTheTextAndTheBoldSize) {
    auto* rich = add(new eng::RichTextLabel());
    rich->set_fit_content(true);
    rich->set_size({300, 0});
    rich->set_text("[b]Lesson:[/b] one two three");
    const double one_line = rich->get_size().y;
    EXPECT_GT(one_line, 0);
    // Only the word "Lesson:" is bold, yet the larger font has to raise the height of the whole
    // label.
    rich->add_theme_font_size_override("bold_font_size", 60);
    EXPECT_GT(rich->get_size().y, one_line * 2);

    // Three long words with single spaces give the wrapping places to break at a width of 300, and
    // all fit on one line once the width is 5000.
    rich->set_text(std::string(40, 'x') + " " + std::string(40, 'y') + " " + std::string(40, 'z'));
    const double wrapped = rich->get_size().y;
    rich->set_size({5000, 0});
    // The height must come down again as well as go up: the requested height is still 0, so the
    // content alone decides it.
    EXPECT_LT(rich->get_size().y, wrapped);
    EXPECT_EQ(rich->get_line_count(), 1);
}

// Link rectangles are in the label's own coordinates, while injected input uses global ones, so
// the label's position is added for each pointer event but not for the direct lookup.
TEST_F(RichTextTest, LinksReportHoverAndClickWithTheirTarget) {
    auto* rich = add(new eng::RichTextLabel());
    rich->add_theme_font_size_override("normal_font_size", 32);
    rich->set_fit_content(true);
    rich->set_mouse_filter(eng::Control::MOUSE_FILTER_PASS);
    rich->set_position({40, 60});
    rich->set_size({600, 0});
    rich->set_text("Lesson: [color=#fff000][url=apple]Apple[/url][/color] is [url=red]red[/url].");
    std::vector<std::string> hovered, clicked;
    rich->connect("meta_hover_started", eng::Callable::from(nullptr, [&](std::string m) { hovered.push_back(m); }));
    rich->connect("meta_clicked", eng::Callable::from(nullptr, [&](std::string m) { clicked.push_back(m); }));

    const eng::Rect2 apple = rich->get_link_rect(0);
    // Later steps aim at the middle of this rectangle, so the test stops here if the link has no
    // usable area.
    ASSERT_GT(apple.size.x, 10);
    const Vector2 on_apple = rich->get_global_position() + apple.center();
    EXPECT_EQ(rich->get_link_at(apple.center()), "apple");
    EXPECT_EQ(rich->get_link_at({2, apple.center().y}), "");  // "Lesson:" is plain text

    input.mouse_move(on_apple);
    input.click(on_apple);
    frame();
    // The move and the click land on the same spot, and hover is reported once, on entering the
    // link, not for each event.
    EXPECT_EQ(hovered, (std::vector<std::string>{"apple"}));
    EXPECT_EQ(clicked, (std::vector<std::string>{"apple"}));

    // A tap on the second link; a press on one link released on the other clicks nothing.
    const Vector2 on_red = rich->get_global_position() + rich->get_link_rect(1).center();
    input.tap(on_red);
    // A click needs press and release on the same link. The released link was also just tapped, so
    // a wrong report would show up as an extra "red" in the list.
    input.mouse_press(on_apple);
    input.mouse_release(on_red);
    frame();
    EXPECT_EQ(clicked, (std::vector<std::string>{"apple", "red"}));

    // Leaving a link ends its hover: onto plain text, or off the label altogether.
    std::vector<std::string> ended;
    // Connected only now, so hovers that ended during the clicks above are not in this list.
    rich->connect("meta_hover_ended", eng::Callable::from(nullptr, [&](std::string m) { ended.push_back(m); }));
    input.mouse_move(on_apple);
    input.mouse_move(rich->get_global_position() + Vector2{2, apple.center().y});
    input.mouse_move(on_red);
    input.mouse_move({1200, 700});
    frame();
    // (the pointer was last on "red", where the release above took it)
    EXPECT_EQ(ended, (std::vector<std::string>{"red", "apple", "red"}));
    EXPECT_EQ(rich->get_hovered_link(), "");
}

TEST_F(RichTextTest, TallTextScrollsInsideWhenNotFittingContent) {
    auto* rich = add(new eng::RichTextLabel());
    rich->set_size({320, 118});
    std::string text;
    for (int i = 0; i < 30; ++i) text += "[b]Line[/b] number " + std::to_string(i) + "\n";
    rich->set_text(text);
    // The bar belongs to the label and the pointer is kept across text changes; with short text
    // the bar is hidden, and this same pointer is used to check that.
    eng::ScrollBar* bar = rich->get_v_scroll_bar();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->is_visible());
    EXPECT_EQ(rich->get_size().y, 118);  // does not grow with its text
    EXPECT_GT(bar->get_max(), 118);

    input.wheel({100, 50}, eng::MouseButton::WheelDown);
    frame();
    EXPECT_GT(bar->get_value(), 0);
    // Fifty steps up undo one step down many times over, so the value has to stop at 0 and not go
    // below it.
    input.wheel({100, 50}, eng::MouseButton::WheelUp, 50);
    frame();
    EXPECT_EQ(bar->get_value(), 0);

    // Short text: no bar, nothing to scroll.
    rich->set_text("short");
    EXPECT_FALSE(bar->is_visible());
}

TEST_F(RichTextTest, MouseDragsSelectTextWhenSelectionIsOn) {
    auto* rich = add(new eng::RichTextLabel());
    // Read before the override below replaces it with an opaque colour.
    EXPECT_LT(rich->get_theme_color("selection_color").a, 1.0);  // the built-in highlight lets the text show through
    rich->add_theme_font_size_override("normal_font_size", 32);
    // Both fonts get the same size so that the two lines are equally high, which lets half the
    // label's height stand for one line.
    rich->add_theme_font_size_override("bold_font_size", 32);
    rich->add_theme_color_override("selection_color", Color(1, 0, 1));
    rich->set_fit_content(true);
    rich->set_position({40, 60});
    rich->set_size({600, 0});
    rich->set_text("[b]Read[/b] every [url=word]word[/url]\nnext line");
    frame();
    const double line = rich->get_size().y / 2;
    // The points lie just inside the label, which spans x 40 to 640, at the middle of the first
    // line. The end is far to the right of the text, so the selection has to stop at the last
    // character.
    const Vector2 first_line_start{41, 60 + line / 2}, first_line_end{630, 60 + line / 2};

    // Off by default: a drag selects nothing.
    input.mouse_drag(first_line_start, first_line_end);
    frame();
    EXPECT_EQ(rich->get_selected_text(), "");

    rich->set_selection_enabled(true);
    input.mouse_drag(first_line_start, first_line_end);
    frame();
    EXPECT_EQ(rich->get_selected_text(), "Read every word");
    EXPECT_EQ(rich->get_selection_from(), 0);
    // The end is exclusive: "Read every word" has 15 characters, numbered 0 to 14. The line break
    // after it is not included.
    EXPECT_EQ(rich->get_selection_to(), 15);
    // Renders afresh on each call and counts the highlight pixels within the label's rows, so it
    // shows what is drawn and not merely what the selection getters report.
    const auto magenta = [&] {
        const eng::Image shot = eng::render_to_image(tree, {800, 300});
        int n = 0;
        for (int y = 60; y < 60 + int(rich->get_size().y); ++y)
            for (int x = 40; x < 640; ++x) n += render_test::near(shot.get_pixel(x, y), Color(1, 0, 1), 0.05);
        return n;
    };
    EXPECT_GT(magenta(), 1000);

    // Dragged backwards from the second line to the middle of the first, across the break.
    input.mouse_drag({630, 60 + line * 1.5}, {41 + 80, 60 + line / 2});
    frame();
    const std::string across = rich->get_selected_text();
    EXPECT_NE(across.find("word\nnext line"), std::string::npos) << across;
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test: the drag ended past the first letter, and the text must not begin with "Read".
    EXPECT_NE(across.rfind("Read", 0), 0u);

    // A click (no drag) leaves no selection and still follows the link; new text drops the selection.
    std::vector<std::string> clicked;
    rich->connect("meta_clicked", eng::Callable::from(nullptr, [&](std::string m) { clicked.push_back(m); }));
    const Vector2 on_word = rich->get_global_position() + rich->get_link_rect(0).center();
    input.click(on_word);
    frame();
    EXPECT_EQ(clicked, (std::vector<std::string>{"word"}));
    EXPECT_EQ(rich->get_selected_text(), "");
    // Without a selection the start is -1, which keeps it apart from a selection that begins at
    // character 0.
    EXPECT_EQ(rich->get_selection_from(), -1);
    rich->select_all();
    EXPECT_EQ(rich->get_selected_text(), "Read every word\nnext line");
    rich->set_text("fresh");
    EXPECT_EQ(rich->get_selected_text(), "");
    // The new text must also clear the drawn highlight, not only the stored range.
    EXPECT_EQ(magenta(), 0);

    // Touch drags never select.
    input.touch_drag(first_line_start, first_line_end);
    frame();
    EXPECT_EQ(rich->get_selected_text(), "");
}
