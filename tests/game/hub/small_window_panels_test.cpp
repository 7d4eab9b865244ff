// The hub's screens as a parent meets them on a phone, a phone held
// sideways, a small laptop window and a desktop, in English and in the two
// right-to-left languages: the LANGUAGE panel clear of every button with
// SAVE and CLOSE whole and answering their first tap, readable BACK, NEXT
// and START, the chosen world card marked, and a status line that reads at
// a readable size. Everything is reached by taps through the input dispatch.
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/style_box_flat.h"
#include "engine/render/text.h"
#include "engine/render/viewport.h"
#include "engine/ui/scroll_container.h"
#include "engine/ui/texture_rect.h"
#include "game/account/account_contract.h"
#include "game/hub/hub_contract.h"
#include "tests/game/hub/hub_fixture.h"

namespace hub_test {
namespace {

// Width by height, each size crossed with each language below. The first two are one phone upright
// and turned, so a turn of the one gives the other. Only the last two count as roomy in the status
// line test (at least 1280 by 720), and 844x390 and 640x360 fall under its short-window font
// floor.
const eng::Vector2i kSizes[] = {{390, 844}, {844, 390}, {640, 360}, {1280, 720}, {1920, 1080}};

// The code has to be exactly two letters: it is compared with the first two characters of the
// selected locale, and it ends the test case's name.
struct Language {
    const char* code;
    const char* country;  // the country whose language it is, chosen as a player does
};
// English stands first because open_hub_at takes entry 0 as its default. For "en" the hub keeps
// the language it starts in and the country beside it is not applied.
const Language kLanguages[] = {{"en", "CA"}, {"fa", "IR"}, {"ar", "EG"}};

// In the order of the cards on the world page, so that an index into world_cards() also names the
// mode its tap must select: card 3 is psychology_career, card 7 simple_historic_buildings, card 9
// simple_birds. A card that moves on the page has to move here too.
const char* const kWorldIds[] = {"language",         "psychology_general",        "psychology_parenting",
                                 "psychology_career", "psychology_educational_guidance", "simple_general",
                                 "simple_animals",   "simple_historic_buildings", "simple_nature",
                                 "simple_birds"};

// Goes into the names of the parameterised cases, where GoogleTest takes only letters, digits and
// underscores; hence the "x", as in 390x844.
std::string size_name(eng::Vector2i size) { return std::to_string(size.x) + "x" + std::to_string(size.y); }
std::string rect_text(const eng::Rect2& r) {
    return "(" + std::to_string(int(r.position.x)) + "," + std::to_string(int(r.position.y)) + " " +
           std::to_string(int(r.size.x)) + "x" + std::to_string(int(r.size.y)) + ")";
}
// Touching edges and rounding do not count: the rects must share more than half a pixel both
// across and down. With a ending at x = 100, a b that starts at 99.6 is clear of it, and one that
// starts at 99 overlaps.
bool overlap(const eng::Rect2& a, const eng::Rect2& b) {
    return a.position.x < b.position.x + b.size.x - 0.5 && b.position.x < a.position.x + a.size.x - 0.5 &&
           a.position.y < b.position.y + b.size.y - 0.5 && b.position.y < a.position.y + a.size.y - 0.5;
}
// The same half pixel of slack on each side: in an outer rect that ends at 390, an inner one may
// end at 390.4 but not at 390.6.
bool contains(const eng::Rect2& outer, const eng::Rect2& inner) {
    return inner.position.x >= outer.position.x - 0.5 && inner.position.y >= outer.position.y - 0.5 &&
           inner.end().x <= outer.end().x + 0.5 && inner.end().y <= outer.end().y + 0.5;
}
// A node counts as inside itself. A null ancestor matches nothing, since the walk ends before null
// is compared; shown_controls(nullptr) relies on this to leave nothing out.
bool inside_of(const eng::Node* node, const eng::Node* ancestor) {
    for (const eng::Node* up = node; up != nullptr; up = up->get_parent()) {
        if (up == ancestor) return true;
    }
    return false;
}
// The width a one-line text takes at the control's font.
double text_width(const std::string& text, const eng::Control& control) {
    return eng::text::measure(text, control.get_theme_font_size("font_size")).x;
}
// The contrast ratio of two colours, by their relative luminance.
double luminance(const eng::Color& c) {
    // Channels run from 0 to 1 and are made linear before they are weighted. The three weights add
    // up to 1, so black gives 0 and white gives 1.
    const auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}
// The order of the colours does not matter, as the lighter one is always put on top. The ratio
// runs from 1 for equal colours to 1.05 / 0.05 = 21 for black and white.
double contrast(const eng::Color& a, const eng::Color& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// What both suites share: the hub opened at a given size and language, and the means to find what
// is on screen. The checks compare global rects, so layout has to settle for a few frames after
// each change before anything is measured.
class SmallWindows : public HubFixture {
protected:
    eng::Vector2 view() const { return eng::viewport_of(tree.get_root())->get_visible_rect().size; }
    void open_hub_at(eng::Vector2i size, const Language& language = kLanguages[0]) {
        start_on_hub();
        // The size changes once the hub is already up, so the tests measure a hub that has laid
        // itself out again. The frames after it let that finish.
        eng::viewport_of(tree.get_root())->set_size(size);
        loop.step_frames(4);
        if (std::string(language.code) != "en") {
            controller->_select_country_everywhere(language.country);
            controller->_apply_locale_from_country(language.country);
            loop.step_frames(4);
            // Only the first two characters are compared, so a regional form of the language
            // passes as well.
            ASSERT_EQ(controller->_selected_locale_code.substr(0, 2), language.code);
        }
    }
    // Every button and the flag a player can see now, outside `except`.
    std::vector<std::pair<std::string, eng::Rect2>> shown_controls(const eng::Node* except) const {
        // Each entry pairs a name with the part of the control that can be seen. The names serve
        // the failure messages and the search for HOME, so they need not be unique.
        std::vector<std::pair<std::string, eng::Rect2>> out;
        for (eng::Node* node : tree.get_root()->find_children("*", "Control")) {
            auto* control = dynamic_cast<eng::Control*>(node);
            // The exception covers the given node and everything below it; without it the panel
            // would be found to lie on its own SAVE and CLOSE.
            if (control == nullptr || !control->is_visible_in_tree() || inside_of(control, except)) continue;
            auto* button = dynamic_cast<eng::Button*>(control);
            if (button == nullptr && control != controller->language_flag_icon()) continue;
            eng::Rect2 rect = control->get_global_rect();
            // A card scrolled out of its list shows only its part inside the list.
            for (eng::Node* up = control->get_parent(); up != nullptr; up = up->get_parent()) {
                if (auto* list = dynamic_cast<eng::ScrollContainer*>(up)) rect = rect.intersection(list->get_global_rect());
            }
            // Drops what the clipping left empty and what lies wholly outside the window, since
            // neither can be covered or tapped.
            if (rect.size.x < 1 || rect.size.y < 1 || !overlap(rect, {{0, 0}, view()})) continue;
            // A control without a caption, such as the flag, goes by its node name.
            out.emplace_back(button && !button->get_text().empty() ? button->get_text() : std::string(control->get_name()),
                             rect);
        }
        return out;
    }
    // Asked of the controller anew at each call, by the contract's property name, so no test holds
    // on to a panel pointer.
    eng::Control* language_panel() const {
        return controller->get(game::hub::contract::language_panel).as<eng::Control>();
    }
    // Matches the whole caption, so the caller has to pass the text in the language now shown.
    // Gives nullptr when no button of the panel carries it.
    eng::Button* panel_button(const std::string& caption) const {
        for (eng::Node* node : language_panel()->find_children("*", "Button", true)) {
            if (auto* button = dynamic_cast<eng::Button*>(node); button && button->get_text() == caption) return button;
        }
        return nullptr;
    }
    // The hub has to be on screen, because the panel is opened by a real tap on its fifth button.
    // The method returns void, as the fatal assertions in it require.
    void open_language_panel() {
        tap(controller->home_buttons()[4]);  // LANGUAGE
        loop.step_frames(2);
        ASSERT_NE(language_panel(), nullptr);
        ASSERT_TRUE(language_panel()->is_visible_in_tree());
    }
};

class LanguagePanel : public SmallWindows,
                      public ::testing::WithParamInterface<std::tuple<eng::Vector2i, Language>> {};

// Geometry comes first, while the panel is open and untouched. Then CLOSE is tapped, the home
// button brings the hub back, and the panel is opened a second time for SAVE, so each button gets
// a first tap of its own.
TEST_P(LanguagePanel, LiesUnderNoButtonAndItsSaveAndCloseAreWholeAndAnswerTheFirstTap) {
    const auto [size, language] = GetParam();
    open_hub_at(size, language);
    open_language_panel();
    const eng::Rect2 panel = language_panel()->get_global_rect();
    EXPECT_TRUE(contains({{0, 0}, view()}, panel)) << rect_text(panel);
    const auto controls = shown_controls(language_panel());
    // Also shows that the list is not empty: with no controls found, the overlap loop below would
    // pass without checking anything.
    EXPECT_TRUE(std::ranges::any_of(controls, [](const auto& c) { return c.first.find("HOME") != std::string::npos; }))
        << "HOME and BACK HOME stay on screen";
    for (const auto& [name, rect] : controls) {
        EXPECT_FALSE(overlap(panel, rect)) << "the panel " << rect_text(panel) << " lies on " << name << " " << rect_text(rect);
    }
    for (const char* key : {"save", "close"}) {
        // The caption is looked up in the selected locale, so the same loop finds both buttons in
        // English, Persian and Arabic.
        const std::string caption = controller->_qbk_ui_text(key, controller->_selected_locale_code);
        eng::Button* button = panel_button(caption);
        ASSERT_NE(button, nullptr) << caption;
        SCOPED_TRACE(caption);
        const eng::Rect2 rect = button->get_global_rect();
        EXPECT_TRUE(button->is_visible_in_tree());
        EXPECT_TRUE(contains(panel, rect)) << rect_text(rect) << " leaves the panel " << rect_text(panel);
        EXPECT_GE(rect.size.y, 44) << "too low to tap";
        // Measured as one line at the button's own font size; a caption wider than the button
        // fails.
        EXPECT_LE(text_width(caption, *button), rect.size.x) << "the caption is cut";
        EXPECT_GE(button->get_theme_font_size("font_size"), 18);
    }
    // Each answers its first tap: CLOSE closes, SAVE keeps the language and closes.
    tap(panel_button(controller->_qbk_ui_text("close", controller->_selected_locale_code)));
    EXPECT_FALSE(language_panel()->is_visible_in_tree()) << "CLOSE";
    tap(controller->back_home_button());
    loop.step_frames(2);
    open_language_panel();
    // Kept from before the tap, to show that SAVE leaves the chosen language as it was.
    const std::string locale = controller->_selected_locale_code;
    tap(panel_button(controller->_qbk_ui_text("save", locale)));
    EXPECT_FALSE(language_panel()->is_visible_in_tree()) << "SAVE";
    EXPECT_EQ(controller->_selected_locale_code, locale);
    // A search and not a comparison, since the status line may carry other text around the
    // message.
    EXPECT_NE(controller->status_text().find(controller->_qbk_ui_text("language_saved", locale)), std::string::npos)
        << controller->status_text();
}

// Gives names such as at_390x844_en. Size and language together keep them unique within a suite,
// as GoogleTest demands.
std::string case_name(const ::testing::TestParamInfo<std::tuple<eng::Vector2i, Language>>& info) {
    return "at_" + size_name(std::get<0>(info.param)) + "_" + std::get<1>(info.param).code;
}
// Five sizes by three languages: fifteen cases of each test in the suite.
INSTANTIATE_TEST_SUITE_P(EveryWindowAndLanguage, LanguagePanel,
                         ::testing::Combine(::testing::ValuesIn(kSizes), ::testing::ValuesIn(kLanguages)),
                         case_name);

// The road from the hub through the world page to the options page. The window and language come
// from the parameter, and each test calls open_hub itself before it touches the controller.
class SetupScreens : public SmallWindows,
                     public ::testing::WithParamInterface<std::tuple<eng::Vector2i, Language>> {
protected:
    eng::Vector2i window() const { return std::get<0>(GetParam()); }
    void open_hub() { open_hub_at(window(), std::get<1>(GetParam())); }
    // Relies on the nesting of the page: a card sits in one container, and that container sits in
    // the scroll list. With another level between them the cast gives nullptr.
    eng::ScrollContainer* card_list() const {
        return dynamic_cast<eng::ScrollContainer*>(controller->world_cards().front()->get_parent()->get_parent());
    }
    // Scrolls the cards so this one shows whole (a drag would press the card it starts on).
    void bring_card_into_view(eng::Button* card) {
        // Scrolling moves the global rects, so two frames pass before a caller taps or measures
        // the card.
        card_list()->ensure_control_visible(card);
        loop.step_frames(2);
    }
    // The hub buttons' caption size on this window: the navigation's reads at least as large.
    int hub_caption_font() const {
        // Starts above any real size and comes down to the smallest caption among the visible
        // buttons. Were none visible, 1000 would come back and the navigation check would fail
        // instead of passing unnoticed.
        int font = 1000;
        for (eng::Button* button : controller->home_buttons()) {
            if (button->is_visible()) font = std::min(font, button->get_theme_font_size("font_size"));
        }
        return font;
    }
    // The names are the keys setup_button knows, not captions, so the check is the same in each
    // language. The hub's font size is handed in because it is read before the hub is left.
    void expect_readable_navigation(const std::string& page, const std::vector<std::string>& which, int hub_font) {
        SCOPED_TRACE(page);
        for (const std::string& name : which) {
            eng::Button* button = controller->setup_button(name);
            ASSERT_NE(button, nullptr) << name;
            ASSERT_TRUE(button->is_visible_in_tree()) << name;
            SCOPED_TRACE(button->get_text());
            const eng::Rect2 rect = button->get_global_rect();
            const int font = button->get_theme_font_size("font_size");
            EXPECT_GE(rect.size.y, 44);
            // The hub's size counts only above 18: with hub captions of 22 the navigation needs
            // 22, with captions of 14 it still needs 18.
            EXPECT_GE(font, std::max(18, hub_font)) << "smaller than the hub's captions";
            EXPECT_LE(text_width(button->get_text(), *button), rect.size.x) << "the caption is cut";
            // A white caption in a dark outline thick enough to read on any fill.
            const eng::Color text = button->get_theme_color("font_color");
            // For a pure white caption a ratio of 7 means an outline luminance of at most 1.05 / 7
            // - 0.05 = 0.10. The fill is not measured, as the outline is what parts the letters
            // from it.
            EXPECT_GE(contrast(text, button->get_theme_color("font_outline_color")), 7.0);
            EXPECT_GE(button->get_theme_constant("outline_size"), 3);
            // A strict floor: a grey of 0.95 in each channel comes to about 0.89 and fails.
            EXPECT_GE(luminance(text), 0.9) << "a pale or tinted caption";
        }
    }
};

TEST_P(SetupScreens, BackNextAndStartCaptionsReadAsLargeAsTheHubsAndStandOut) {
    open_hub();
    // Read before the tap on PUZZLE, while the hub is the page laid out on screen.
    const int hub_font = hub_caption_font();
    tap(controller->home_buttons().front());  // PUZZLE
    ASSERT_TRUE(controller->world_page()->is_visible_in_tree());
    expect_readable_navigation("world page", {"world_back", "next"}, hub_font);
    // Lets the page wait run out before NEXT is tapped.
    wait_ms(1300);
    tap(controller->setup_button("next"));
    ASSERT_TRUE(controller->options_page()->is_visible_in_tree());
    expect_readable_navigation("options page", {"options_back", "start"}, hub_font);
    tap(controller->piece_count_chips().front());  // the page's own fit runs again after a choice
    wait_ms(1300);
    expect_readable_navigation("options page after a choice", {"options_back", "start"}, hub_font);
}

// The mark is followed through each way it could get lost: a new choice, a trip to the options
// page and back, and a change of window shape. Each time all ten cards are looked at, so a mark
// left on an earlier card fails as well.
TEST_P(SetupScreens, TheChosenWorldCardAloneWearsAFrameAndATickThatCoverNoCaption) {
    open_hub();
    tap(controller->home_buttons().front());  // PUZZLE
    const std::vector<eng::Button*> cards = controller->world_cards();
    ASSERT_EQ(cards.size(), 10u);
    const auto mark_of = [](eng::Button* card) {
        return dynamic_cast<eng::Control*>(card->find_child("WorldChosenMarkAAA", false));
    };
    const auto expect_marked = [&](std::size_t chosen, const std::string& when) {
        SCOPED_TRACE(when);
        for (std::size_t i = 0; i < cards.size(); ++i) {
            eng::Control* mark = mark_of(cards[i]);
            // A card may lack the mark or merely hide it; both count as not shown.
            const bool shown = mark != nullptr && mark->is_visible_in_tree();
            EXPECT_EQ(shown, i == chosen) << "card " << i;
        }
        eng::Button* card = cards[chosen];
        eng::Control* mark = mark_of(card);
        ASSERT_NE(mark, nullptr);
        // The rects below are read only after this, so that the chosen card lies whole within its
        // list.
        bring_card_into_view(card);
        const eng::Rect2 shape = card->get_global_rect();
        // The frame: thick, and light against the card's own colour.
        const auto* frame = dynamic_cast<const eng::StyleBoxFlat*>(mark->get_theme_stylebox("panel").get());
        ASSERT_NE(frame, nullptr);
        // The thinnest of the four sides counts.
        EXPECT_GE(frame->get_border_width_min(), 4);
        const auto* fill = dynamic_cast<const eng::StyleBoxFlat*>(card->get_theme_stylebox("normal").get());
        ASSERT_NE(fill, nullptr);
        // With a white frame, a ratio of 3 allows a card colour of luminance 0.30 at most, since
        // 1.05 / 3 - 0.05 = 0.30.
        EXPECT_GE(contrast(frame->get_border_color(), fill->get_bg_color()), 3.0);
        // The tick: a child's thumb-nail or more, on the card, over no letter of its captions.
        auto* tick = dynamic_cast<eng::Control*>(mark->find_child("WorldChosenTickAAA", false));
        ASSERT_NE(tick, nullptr);
        ASSERT_TRUE(tick->is_visible_in_tree());
        const eng::Rect2 tick_rect = tick->get_global_rect();
        EXPECT_GE(tick_rect.size.y, 22);
        EXPECT_TRUE(contains(shape, tick_rect)) << rect_text(tick_rect) << " leaves the card " << rect_text(shape);
        for (const char* caption : {"WorldTitleAAA", "WorldSubtitleAAA"}) {
            auto* label = dynamic_cast<eng::Label*>(card->find_child(caption));
            ASSERT_NE(label, nullptr);
            const eng::Rect2 box = label->get_global_rect();
            // The label's box can be much wider than its words, so only the middle part they fill
            // is compared, which takes the captions to be centred. In a box 200 wide at x = 10, a
            // text of 120 covers 50 to 170. A text wider than the box counts as the full box.
            const double width = std::min(box.size.x, text_width(label->get_text(), *label));
            const eng::Rect2 letters{{box.position.x + (box.size.x - width) / 2, box.position.y}, {width, box.size.y}};
            EXPECT_FALSE(overlap(tick_rect, letters))
                << "the tick " << rect_text(tick_rect) << " covers \"" << label->get_text() << "\" " << rect_text(letters);
        }
    };
    expect_marked(0, "the first opening: the language world is chosen");
    // Card 9 comes last on purpose: it stays chosen, and the checks after the loop expect the mark
    // on it.
    for (const std::size_t chosen : {std::size_t(3), std::size_t(7), std::size_t(9)}) {
        bring_card_into_view(cards[chosen]);
        tap(cards[chosen]);
        // A single frame: the mode and the mark both have to follow the tap at once.
        loop.step();
        ASSERT_EQ(controller->_qbk_selected_puzzle_mode, kWorldIds[chosen]);
        expect_marked(chosen, "after its tap");
        wait_ms(1300);
    }
    // Through the options page and back, and after a turn of the phone, the mark stays.
    tap(controller->setup_button("next"));
    wait_ms(1300);
    tap(controller->setup_button("options_back"));
    loop.step_frames(3);
    expect_marked(9, "back from the options page");
    // Width and height change places, so 390x844 becomes 844x390 with the world page still open.
    eng::viewport_of(tree.get_root())->set_size({window().y, window().x});
    loop.step_frames(4);
    expect_marked(9, "after a turn");
}

// The status line's longest texts on the hub and the world page read whole,
// at a readable size, in no more than two lines on a laptop or desktop
// window, and under no button on any.
TEST_P(SetupScreens, TheStatusLineReadsLargeEnoughInFewLinesAndUnderNoButton) {
    open_hub();
    // Both sides have to be large enough: 1280x720 is roomy, while 844x390 is not.
    const bool roomy = window().x >= 1280 && window().y >= 720;
    eng::Label* status = controller->status_line();
    ASSERT_NE(status, nullptr);
    // Reads the label's text at the time of each call; the same label serves the hub, the world
    // page and the options page.
    const auto expect_readable = [&](const std::string& where) {
        SCOPED_TRACE(where + ": \"" + status->get_text() + "\"");
        ASSERT_TRUE(status->is_visible_in_tree());
        const eng::Rect2 rect = status->get_global_rect();
        // The floor depends on the window: 16 at 1280x720, 12 at 390x844 and 10 at 640x360.
        const int font = status->get_theme_font_size("font_size");
        EXPECT_TRUE(contains({{0, 0}, view()}, rect)) << rect_text(rect);
        EXPECT_FALSE(status->is_clipping_text()) << "cut";
        // The height the text needs against the height the label got, with half a pixel for
        // rounding.
        EXPECT_LE(status->get_minimum_size().y, rect.size.y + 0.5) << "does not fit";
        // A short window's lower buttons leave the line less height: 10 px there at the least.
        EXPECT_GE(font, roomy ? 16 : window().y < 720 ? 10 : 12);
        if (roomy) {
            // The height of the text wrapped at the label's width, divided by the height of one
            // line. It is rounded because the division need not come out whole: 2.4 still counts
            // as two lines, 2.5 as three.
            const double lines = eng::text::measure(status->get_text(), font, rect.size.x).y / eng::text::line_height(font);
            EXPECT_LE(std::lround(lines), 2) << "in " << lines << " lines of " << font << " px";
        }
        // Nothing is left out here. The status line is a label and so never appears in the list
        // itself.
        for (const auto& [name, control] : shown_controls(nullptr)) {
            EXPECT_FALSE(overlap(rect, control)) << "under " << name << " " << rect_text(control);
        }
    };
    // Set directly and in English in each language case, so the length to fit is the same in all
    // of them.
    controller->set_status(
        "Ready in Canada / locale en. Choose a world, play fast, review what you learned, and keep your progress safe.");
    loop.step_frames(2);
    expect_readable("the hub");
    tap(controller->home_buttons().front());  // PUZZLE
    bring_card_into_view(controller->world_cards()[4]);
    tap(controller->world_cards()[4]);  // the longest world title
    loop.step_frames(2);
    // Makes sure the tap has put the long title in the line; otherwise the next check could
    // measure a shorter text and prove little.
    ASSERT_NE(status->get_text().find("Educational Guidance"), std::string::npos);
    expect_readable("the world page after a card");
    wait_ms(1300);
    tap(controller->setup_button("next"));
    tap(controller->piece_count_chips().front());
    loop.step_frames(2);
    // Set after the choice has had its frames, so that this long text is the one measured and not
    // whatever the tap wrote.
    controller->set_status("Your progress could not be saved on this device.  |  Puzzle setup • Pieces and shape");
    loop.step_frames(2);
    expect_readable("the options page after a choice");
    tap(controller->setup_button("options_back"));
    // The way back keeps the same wait between page changes, then the hub's line is checked with
    // the text it holds after the trip.
    wait_ms(1300);
    tap(controller->setup_button("world_back"));
    loop.step_frames(2);
    expect_readable("the hub again");
}

INSTANTIATE_TEST_SUITE_P(EveryWindowAndLanguage, SetupScreens,
                         ::testing::Combine(::testing::ValuesIn(kSizes), ::testing::ValuesIn(kLanguages)), case_name);

}  // namespace
}  // namespace hub_test
