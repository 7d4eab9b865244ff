// The edges of every screen as a player meets them at each window size: all
// ten world cards reachable and answering a tap, the four HUD values readable
// on the strip, and the status line readable and clear of every button.
#include <string>
#include <vector>

#include "engine/core/string_utils.h"
#include "engine/render/style_box_flat.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_container.h"
#include "tests/game/hub/play_road_fixture.h"

namespace hub_test {
namespace {

// Each ScreenEdges test runs once per entry. 768x1024, 1280x720 and 1920x1080 also meet the "every
// card at once" condition in the card test; the two phone shapes do not, since 844x390 is wide
// enough but too low.
const eng::Vector2i kSizes[] = {{390, 844}, {844, 390}, {768, 1024}, {1280, 720}, {1920, 1080}};

// Also feeds param_name, so the text may hold only characters GoogleTest accepts in a test name:
// digits and an "x", as in "390x844".
std::string size_name(eng::Vector2i size) { return std::to_string(size.x) + "x" + std::to_string(size.y); }
// For failure messages only. The casts drop fractions, so two rectangles that differ by less than
// a pixel can print alike.
std::string rect_text(const eng::Rect2& r) {
    return "(" + std::to_string(int(r.position.x)) + "," + std::to_string(int(r.position.y)) + " " +
           std::to_string(int(r.size.x)) + "x" + std::to_string(int(r.size.y)) + ")";
}
// Allows 2 px of overhang on each side, so rounding in the layout does not fail a test: in a 390
// px wide window a right edge at 392 passes and one at 393 does not.
bool contains(const eng::Rect2& outer, const eng::Rect2& inner) {
    return inner.position.x >= outer.position.x - 2 && inner.position.y >= outer.position.y - 2 &&
           inner.position.x + inner.size.x <= outer.position.x + outer.size.x + 2 &&
           inner.position.y + inner.size.y <= outer.position.y + outer.size.y + 2;
}
// Edges that touch, or cross by half a pixel or less, do not count. With a ending at x = 100, a b
// starting at 99.6 is clear of it (99.6 is not below 99.5), while one starting at 99 overlaps if
// the y ranges also meet. A zero-sized rectangle well inside another still counts as overlapping,
// so callers that care check the size first.
bool overlap(const eng::Rect2& a, const eng::Rect2& b) {
    return a.position.x < b.position.x + b.size.x - 0.5 && b.position.x < a.position.x + a.size.x - 0.5 &&
           a.position.y < b.position.y + b.size.y - 0.5 && b.position.y < a.position.y + a.size.y - 0.5;
}
// The width the label's text takes on one line at its font.
double text_width(const eng::Label& label) {
    // The probe gets only the text and the font size, so the result does not depend on the
    // rectangle, wrapping or clipping of the label under test. Comparing it with that label's own
    // width shows whether the text is cut.
    eng::Label probe(label.get_text());
    probe.add_theme_font_size_override("font_size", label.get_theme_font_size("font_size"));
    return probe.get_minimum_size().x;
}

// The parameter is the window size. Tests call open_hub_at(GetParam()) first, because every other
// helper measures against the window as it is at that moment. PhoneTexts inherits these helpers,
// and TouchTargets is this same class under another suite name.
class ScreenEdges : public PlayRoad, public ::testing::WithParamInterface<eng::Vector2i> {
protected:
    // Read from the root on each call rather than stored, so it follows the set_size in
    // open_hub_at. The root node has to be a Viewport.
    eng::Vector2 view() const { return dynamic_cast<eng::Viewport*>(tree.get_root())->get_visible_rect().size; }
    void open_hub_at(eng::Vector2i size) {
        // The hub is started before the window changes size, so the tests see a layout that has
        // followed a live resize. The four frames let that layout run before anything is measured.
        start_on_hub();
        dynamic_cast<eng::Viewport*>(tree.get_root())->set_size(size);
        loop.step_frames(4);
    }
    // Every button a player can see now, by its text.
    std::vector<std::pair<std::string, eng::Rect2>> shown_buttons() const {
        std::vector<std::pair<std::string, eng::Rect2>> out;
        for (eng::Node* node : tree.get_root()->find_children("*", "Button")) {
            auto* button = dynamic_cast<eng::Button*>(node);
            if (button == nullptr || !button->is_visible_in_tree()) continue;
            eng::Rect2 rect = button->get_global_rect();
            // A card scrolled out of its list shows only its part inside the list.
            for (eng::Node* up = button->get_parent(); up != nullptr; up = up->get_parent()) {
                // Every scroll container above the button cuts the rectangle, not just the nearest
                // one, so nested lists are handled too.
                if (auto* scroll = dynamic_cast<eng::ScrollContainer*>(up)) rect = rect.intersection(scroll->get_global_rect());
            }
            // The size test has to stand beside overlap, which would accept a rectangle of no
            // width that lies within the window. Buttons cut away by their list and buttons
            // outside the window are both dropped here.
            if (rect.size.x < 1 || rect.size.y < 1 || !overlap(rect, {{0, 0}, view()})) continue;
            // A button without text is listed under its node name, so a failure message can still
            // tell which one it was.
            out.emplace_back(button->get_text().empty() ? std::string(button->get_name()) : button->get_text(), rect);
        }
        return out;
    }
    // The ASSERT lines leave only this helper, not the test that called it: after a fatal failure
    // here the test still goes on to its next screen. The screen name is put on the trace so that
    // each failure says where it happened.
    void expect_status_readable(const std::string& screen) {
        SCOPED_TRACE(screen);
        eng::Label* status = controller->status_line();
        ASSERT_NE(status, nullptr);
        ASSERT_TRUE(status->is_visible_in_tree());
        EXPECT_FALSE(status->get_text().empty());
        const eng::Rect2 rect = status->get_global_rect();
        EXPECT_TRUE(contains({{0, 0}, view()}, rect)) << "status line " << rect_text(rect) << " leaves the window";
        EXPECT_FALSE(status->is_clipping_text()) << "\"" << status->get_text() << "\" is cut";
        // The minimum height is what the text needs at its present font and wrapping. If it
        // exceeds the label's real height by more than half a pixel, some of the text has no room.
        EXPECT_LE(status->get_minimum_size().y, rect.size.y + 0.5) << "\"" << status->get_text() << "\" does not fit";
        // Drawn over the page it sits on, not hidden behind it.
        for (eng::Control* page : {controller->home_hub_panel(), controller->puzzle_select_panel()}) {
            // A page matters only while it is visible and shares area with the status line; a
            // hidden page or one elsewhere in the window puts no demand on the drawing order.
            if (page != nullptr && page->is_visible_in_tree() && overlap(rect, page->get_global_rect())) {
                // Strictly greater: an equal z index fails, since the order would then no longer
                // be settled by z index alone.
                EXPECT_GT(status->get_effective_z_index(), page->get_effective_z_index()) << "behind " << page->get_name();
            }
        }
        // shown_buttons gives the parts left after scroll clipping, so a card that has scrolled
        // out of its list does not count as lying over the status line.
        for (const auto& [label, button] : shown_buttons()) {
            EXPECT_FALSE(overlap(rect, button)) << "status line " << rect_text(rect) << " under " << label << " "
                                                << rect_text(button);
        }
    }
};

// The order is the contract: entry i belongs to world_cards()[i] and to kWorldColours[i], and it
// is also the value the controller must hold as its selected mode after that card is tapped. A new
// world needs an entry at the same index in both tables.
const char* const kWorldIds[] = {"language",         "psychology_general",        "psychology_parenting",
                                 "psychology_career", "psychology_educational_guidance", "simple_general",
                                 "simple_animals",   "simple_historic_buildings", "simple_nature",
                                 "simple_birds"};

// Each card in its family's colour: blue for language, purple for the
// psychology worlds, green for the simple ones.
const eng::Color kWorldColours[] = {{0.03, 0.5, 0.96, 1},  {0.58, 0.12, 0.88, 1}, {0.66, 0.16, 0.82, 1},
                                    {0.5, 0.18, 0.88, 1},  {0.46, 0.22, 0.92, 1}, {0.06, 0.62, 0.34, 1},
                                    {0.05, 0.64, 0.28, 1}, {0.05, 0.58, 0.36, 1}, {0.02, 0.62, 0.4, 1},
                                    {0.02, 0.56, 0.44, 1}};

// A style that is not a flat box gives a colour of -1 in every channel, which matches no entry of
// kWorldColours, so the comparison fails with a message instead of reading through a null pointer.
eng::Color fill_of(const eng::Button* button) {
    const eng::Ref<eng::StyleBox> style = button->get_theme_stylebox("normal");
    const auto* flat = dynamic_cast<const eng::StyleBoxFlat*>(style.get());
    return flat ? flat->get_bg_color() : eng::Color(-1, -1, -1, -1);
}

TEST_P(ScreenEdges, EveryWorldCardShowsInItsColourAndCanBeReachedAndTapped) {
    open_hub_at(GetParam());
    tap(controller->home_buttons().front());  // PUZZLE
    ASSERT_TRUE(controller->world_page()->is_visible_in_tree());
    // Both rectangles are taken once, before any card is scrolled, and every card is then compared
    // with these positions.
    const eng::Rect2 back = controller->setup_button("world_back")->get_global_rect();
    const eng::Rect2 next = controller->setup_button("next")->get_global_rect();
    // A tablet or a desktop shows every card at once; a phone may scroll them.
    const bool all_at_once = GetParam().x >= 768 && GetParam().y >= 720;
    const std::vector<eng::Button*> cards = controller->world_cards();
    ASSERT_EQ(cards.size(), std::size(kWorldIds));
    for (std::size_t i = 0; i < cards.size(); ++i) {
        SCOPED_TRACE(kWorldIds[i]);
        if (all_at_once) {
            // Checked before bring_into_view, because scrolling the card into the list first would
            // hide that it had not been on show.
            EXPECT_TRUE(contains(card_scroll()->get_global_rect(), cards[i]->get_global_rect()))
                << "card " << rect_text(cards[i]->get_global_rect()) << " outside the shown cards "
                << rect_text(card_scroll()->get_global_rect());
        }
        EXPECT_EQ(fill_of(cards[i]), kWorldColours[i]);
        bring_into_view(cards[i]);
        const eng::Rect2 rect = cards[i]->get_global_rect();
        EXPECT_FALSE(overlap(rect, back) || overlap(rect, next)) << "card " << rect_text(rect) << " under BACK or NEXT";
        EXPECT_GE(rect.size.y, 44) << "too small to tap";
        tap(cards[i]);
        loop.step();
        // Fatal, because the remaining cards can only be tapped while this page is open. A tap on
        // a card must select its world and nothing more.
        ASSERT_TRUE(controller->world_page()->is_visible_in_tree()) << "the tap left the page";
        EXPECT_EQ(controller->_qbk_selected_puzzle_mode, kWorldIds[i]);
    }
}

TEST_P(ScreenEdges, AllFourHudValuesAreReadableOnTheStrip) {
    open_hub_at(GetParam());
    start_world(0);
    wait_ms(900);
    ASSERT_NE(board(), nullptr);
    eng::Control* strip = controller->hud_strip();
    ASSERT_TRUE(strip->is_visible_in_tree());
    const eng::Rect2 strip_rect = strip->get_global_rect();
    EXPECT_TRUE(contains({{0, 0}, view()}, strip_rect)) << "strip " << rect_text(strip_rect);
    std::vector<std::pair<std::string, eng::Rect2>> shown;
    for (eng::Node* node : strip->find_children("*", "Label")) {
        auto* label = dynamic_cast<eng::Label*>(node);
        if (label == nullptr || label->get_text().empty()) continue;
        const eng::Rect2 rect = label->get_global_rect();
        const std::string which = "\"" + label->get_text() + "\" " + rect_text(rect);
        EXPECT_TRUE(label->is_visible_in_tree()) << which;
        EXPECT_TRUE(contains(strip_rect, rect)) << which << " leaves the strip " << rect_text(strip_rect);
        EXPECT_LE(text_width(*label), rect.size.x + 0.5) << which << " is cut";
        // Each label is compared with those already accepted, then added itself, so every pair is
        // tested once and no label is tested against itself.
        for (const auto& [other, other_rect] : shown) EXPECT_FALSE(overlap(rect, other_rect)) << which << " over " << other;
        shown.emplace_back(which, rect);
    }
    std::vector<std::string> texts;
    for (const auto& [which, rect] : shown) texts.push_back(which);
    for (const char* caption : {"ASSET", "BANK", "POINTS", "PROGRESS"}) {
        // The entries hold the quoted text followed by its rectangle, so a caption is looked for
        // as a part of the entry rather than as the whole of it.
        EXPECT_TRUE(std::ranges::any_of(texts, [&](const std::string& t) { return t.find(caption) != std::string::npos; }))
            << caption << " missing";
    }
    EXPECT_EQ(shown.size(), 8u) << "four captions and four values";
}

// Walks one path from the hub to a running puzzle and checks the status line at each stop. The
// order matters: the options page is reached through NEXT on the world page, and the puzzle
// through START after a piece count is chosen.
TEST_P(ScreenEdges, TheStatusLineIsReadableAndUnderNoButtonOnEveryScreen) {
    open_hub_at(GetParam());
    expect_status_readable("hub");
    tap(controller->home_buttons().front());  // PUZZLE
    expect_status_readable("world page");
    tap(controller->world_cards()[1]);
    expect_status_readable("world page after a card");
    wait_ms(1300);
    tap(controller->setup_button("next"));
    expect_status_readable("options page");
    tap(controller->piece_count_chips().front());
    wait_ms(1300);
    tap(controller->setup_button("start"));
    loop.step_frames(2);
    wait_ms(900);
    ASSERT_NE(board(), nullptr);
    expect_status_readable("puzzle in play");
}

TEST_P(ScreenEdges, TheStatusLineFitsTheLastTextItWasGivenInAFrame) {
    open_hub_at(GetParam());
    eng::Label* status = controller->status_line();
    ASSERT_NE(status, nullptr);
    const std::string short_text = "Home";
    const std::string long_text =
        "Ready in Canada / locale en. Choose a world, play fast, review what you learned, and keep your progress safe.";
    // The font each text takes when it is the only one given in its frame.
    const auto font_alone = [&](const std::string& text) {
        // One frame must pass between giving the text and reading the font, as the expected size
        // is the one in force after that frame.
        controller->set_status(text);
        loop.step_frames(1);
        return status->get_theme_font_size("font_size");
    };
    const int short_font = font_alone(short_text), long_font = font_alone(long_text);
    struct Case {
        const char* what;
        std::string first, last;
        int font;
    };
    for (const Case& c : {Case{"long, then short", long_text, short_text, short_font},
                          Case{"short, then long", short_text, long_text, long_font}}) {
        SCOPED_TRACE(c.what);
        controller->set_status(c.first);
        // No frame runs between the two calls, so both texts fall into the same one. In "long,
        // then short" the label must end at short_font; a size worked out for the long text and
        // kept would fail.
        controller->set_status(c.last);
        loop.step_frames(1);
        EXPECT_EQ(status->get_text(), c.last);
        EXPECT_EQ(status->get_theme_font_size("font_size"), c.font);
        expect_status_readable("hub");
    }
}

// Every control a player can tap, on the hub, both setup pages and a puzzle
// in play, is at least a finger's 44 px tall (a card a scrolled list cuts
// counts whole), and each one shows the same name at every size: the hub's
// buttons and the HUD's captions shrink their text to fit, never to
// another word.
using TouchTargets = ScreenEdges;

// TouchTargets is an alias of ScreenEdges, but GoogleTest keeps suites apart by name, so this test
// takes its sizes from kTouchSizes and the ScreenEdges tests do not run at those extra sizes.
TEST_P(TouchTargets, EveryControlKeepsItsNameAndAFingersHeight) {
    open_hub_at(GetParam());
    const auto expect_tall_enough = [&](const std::string& screen) {
        SCOPED_TRACE(screen);
        for (eng::Node* node : tree.get_root()->find_children("*", "Button")) {
            auto* button = dynamic_cast<eng::Button*>(node);
            if (button == nullptr || !button->is_visible_in_tree()) continue;
            const eng::Rect2 rect = button->get_global_rect();
            // Unlike shown_buttons, the rectangle is not cut to its scroll list, so a 60 px card
            // with only 10 px showing is judged by its 60 px.
            if (rect.size.x < 1 || !overlap(rect, {{0, 0}, view()})) continue;
            const std::string name = button->get_text().empty() ? std::string(button->get_name()) : button->get_text();
            EXPECT_GE(rect.size.y, 44) << name << " " << rect_text(rect);
        }
    };
    std::vector<std::string> hub;
    for (eng::Button* button : controller->home_buttons()) {
        if (!button->is_visible_in_tree()) continue;
        hub.push_back(button->get_text());
        // The whole name shows on its button.
        eng::Label probe(button->get_text());
        // Measures as text_width does, which takes only labels. There is no tolerance here: the
        // text may be at most as wide as the button.
        probe.add_theme_font_size_override("font_size", button->get_theme_font_size("font_size"));
        EXPECT_LE(probe.get_minimum_size().x, button->get_size().x) << button->get_text();
    }
    // Compares the whole list, so a missing, additional, renamed or reordered visible button fails
    // at that window size.
    EXPECT_EQ(hub, (std::vector<std::string>{"PUZZLE", "DICTIONARY", "REVIEW", "HOW TO USE", "LANGUAGE", "MY ACCOUNT",
                                             "WALLET"}));
    expect_tall_enough("hub");
    tap(controller->home_buttons().front());
    expect_tall_enough("world page");
    tap(controller->world_cards()[1]);
    wait_ms(1300);
    tap(controller->setup_button("next"));
    expect_tall_enough("options page");
    tap(controller->piece_count_chips().front());
    wait_ms(1300);
    tap(controller->setup_button("start"));
    loop.step_frames(2);
    wait_ms(900);
    ASSERT_NE(board(), nullptr);
    expect_tall_enough("puzzle in play");
    std::vector<std::string> captions;
    for (eng::Node* node : controller->hud_strip()->find_children("*", "Label")) {
        auto* label = dynamic_cast<eng::Label*>(node);
        // Captions and values are told apart by their characters: any label with a digit or a
        // dollar sign is taken as a value and skipped. A caption that gained a digit would
        // therefore drop out of the list compared below.
        if (label == nullptr || label->get_text().empty() || label->get_text().find_first_of("0123456789$") != std::string::npos) continue;
        captions.push_back(label->get_text());
        EXPECT_LE(text_width(*label), label->get_size().x + 0.5) << label->get_text() << " is cut";
    }
    EXPECT_EQ(captions, (std::vector<std::string>{"ASSET POINTS", "BANK", "POINTS", "PROGRESS"}));
}

// Gives names such as "at_390x844". GoogleTest requires them to be unique within an instantiation,
// so a size may appear only once in each list.
std::string param_name(const ::testing::TestParamInfo<eng::Vector2i>& info) { return "at_" + size_name(info.param); }
INSTANTIATE_TEST_SUITE_P(EveryWindow, ScreenEdges, ::testing::ValuesIn(kSizes), param_name);
// Holds all five of kSizes and six more, mainly low, wide phone windows, where height for a 44 px
// control is scarcest.
const eng::Vector2i kTouchSizes[] = {{390, 844}, {844, 390}, {360, 640}, {640, 360}, {667, 375}, {740, 360}, {915, 412},
                                     {768, 1024}, {1024, 768}, {1280, 720}, {1920, 1080}};
// The prefix can be the same as for ScreenEdges because the suite name is part of the full test
// name.
INSTANTIATE_TEST_SUITE_P(EveryWindow, TouchTargets, ::testing::ValuesIn(kTouchSizes), param_name);

// On a phone, upright or held sideways, every text a child reads on the hub and the setup pages is at
// least 14 px, and a world card's captions stay inside their card.
class PhoneTexts : public ScreenEdges {
protected:
    static constexpr int kSmallestReadFont = 14;
    // The shown texts below `page` with their font sizes.
    void expect_readable_texts(const std::string& screen, eng::Control* page) {
        SCOPED_TRACE(screen);
        ASSERT_NE(page, nullptr);
        int texts = 0;
        for (eng::Node* node : page->find_children("*", "Control")) {
            auto* control = dynamic_cast<eng::Control*>(node);
            if (control == nullptr || !control->is_visible_in_tree()) continue;
            std::string text;
            // Controls that are neither labels nor buttons leave the text empty and are passed
            // over by the next check, as are texts made only of blanks.
            if (auto* label = dynamic_cast<eng::Label*>(control)) text = label->get_text();
            else if (auto* button = dynamic_cast<eng::Button*>(control)) text = button->get_text();
            if (eng::trim(text).empty()) continue;
            ++texts;
            const eng::Rect2 rect = control->get_global_rect();
            EXPECT_GE(control->get_theme_font_size("font_size"), kSmallestReadFont)
                << "\"" << text << "\" " << rect_text(rect);
            bool scrolled = false;  // a card scrolled out of its list is brought into view below
            for (eng::Node* up = control->get_parent(); up != nullptr; up = up->get_parent())
                scrolled = scrolled || dynamic_cast<eng::ScrollContainer*>(up) != nullptr;
            // Text inside a scroll list may rightly lie outside the window, so only its font size
            // is checked here.
            if (!scrolled) {
                EXPECT_TRUE(contains({{0, 0}, view()}, rect)) << "\"" << text << "\" " << rect_text(rect) << " leaves the window";
            }
        }
        // Guards against a page that shows nothing: without a least count, the loop would pass
        // with no text examined.
        EXPECT_GT(texts, 2);
    }
};

TEST_P(PhoneTexts, EveryTextAChildReadsIsAtLeast14PxAndTheCardsHoldTheirCaptions) {
    open_hub_at(GetParam());
    expect_readable_texts("hub", controller->home_hub_panel());
    tap(controller->home_buttons().front());  // PUZZLE
    expect_readable_texts("world page", controller->world_page());
    for (eng::Button* card : controller->world_cards()) {
        // Scrolls the card into its list before measuring. The caption and the card are then read
        // in the same scroll position, so their global rectangles can be compared.
        bring_into_view(card);
        const eng::Rect2 shape = card->get_global_rect();
        for (const char* caption : {"WorldTitleAAA", "WorldSubtitleAAA"}) {
            const auto* label = dynamic_cast<eng::Label*>(card->find_child(caption));
            ASSERT_NE(label, nullptr);
            SCOPED_TRACE(label->get_text());
            const eng::Rect2 rect = label->get_global_rect();
            EXPECT_TRUE(contains(shape, rect)) << rect_text(rect) << " leaves its card " << rect_text(shape);
            EXPECT_LE(label->get_minimum_size().y, rect.size.y + 0.5) << "does not fit its card";
            // Only a label that does not wrap must hold its text on one line. A 300 px text in a
            // 150 px wrapping label is fine, and the height check above covers its extra lines.
            if (label->get_autowrap_mode() == eng::AutowrapMode::OFF) {
                EXPECT_LE(text_width(*label), rect.size.x + 0.5) << "is cut";
            }
        }
    }
    tap(controller->world_cards()[1]);
    wait_ms(1300);
    tap(controller->setup_button("next"));
    expect_readable_texts("options page", controller->options_page());
}

const eng::Vector2i kPhoneSizes[] = {{390, 844}, {360, 640}, {844, 390}, {640, 360}};
// Runs only the tests declared for PhoneTexts; deriving from ScreenEdges brings its helpers, not
// its TEST_P cases.
INSTANTIATE_TEST_SUITE_P(EveryPhone, PhoneTexts, ::testing::ValuesIn(kPhoneSizes), param_name);

}  // namespace
}  // namespace hub_test
