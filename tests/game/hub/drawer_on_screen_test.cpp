// The dictionary drawer opened from a word on the live board, driven by a
// player's own input: a new long press starts afresh, the whole entry fits
// the window, and the language buttons keep their places in any language.
#include <array>
#include <chrono>
#include <map>
#include <thread>

#include "engine/core/string_utils.h"
#include "engine/input/pointer_events.h"
#include "engine/render/viewport.h"
#include "engine/ui/scroll_bar.h"
#include "game/dictionary/visual_dictionary_engine.h"
#include "game/wordhelp/dictionary_visual_panel.h"
#include "tests/game/hub/play_road_fixture.h"

namespace hub_test {
namespace {

using game::wordhelp::DictionaryVisualPanel;

bool encloses(const eng::Rect2& outer, const eng::Rect2& inner) {
    return inner.position.x >= outer.position.x - 0.5 && inner.position.y >= outer.position.y - 0.5 &&
           inner.end().x <= outer.end().x + 0.5 && inner.end().y <= outer.end().y + 0.5;
}

class DrawerOnScreen : public PlayRoad {
protected:
    DictionaryVisualPanel* drawer() const {
        return dynamic_cast<DictionaryVisualPanel*>(controller->find_child("DictionaryVisualPanel", false));
    }
    // The board is played once the dictionary's banks are in.
    void start_playing() {
        start_on_hub_and_play();
        wait_for_dictionary_warm_up();
        wait_ms(4000);
    }
    // Holds the mouse still on a piece for `ms`, then lets go.
    void press_for(QBKPuzzlePiece* piece, int ms) {
        const eng::Vector2 at = piece->get_global_transform_with_canvas().xform(grab_point(piece));
        input.mouse_move(at);
        loop.step();
        input.mouse_press(at);
        loop.step();
        wait_ms(ms);
        input.mouse_release(at);
        loop.step();
    }
    // Holds the mouse on a piece until its word opens the drawer, then lets go.
    void long_press(QBKPuzzlePiece* piece) {
        press_for(piece, 600);
        wait_ms(300);  // the opening fade
    }
    // A piece with a word whose grab point no other piece covers.
    QBKPuzzlePiece* piece_with_word(int not_this = -1) const {
        const std::vector<QBKPuzzlePiece*> all = pieces();
        for (QBKPuzzlePiece* piece : all) {
            if (piece->word_index < 0 || piece->word_index == not_this) continue;
            const eng::Vector2 at = piece->get_global_transform_with_canvas().xform(grab_point(piece));
            const bool covered = std::any_of(all.begin(), all.end(), [&](QBKPuzzlePiece* other) {
                return other != piece && other->get_global_rect().has_point(at) &&
                       (other->get_z_index() > piece->get_z_index() ||
                        (other->get_z_index() == piece->get_z_index() && other->get_index() > piece->get_index()));
            });
            if (!covered) return piece;
        }
        return nullptr;
    }
    // The window at `size`, then a long press on a board word; whether the drawer opened.
    bool open_drawer_at(eng::Vector2i size) {
        resize(size);
        // A resize lays the puzzle out anew, so the word is looked up again.
        QBKPuzzlePiece* piece = piece_with_word();
        if (piece == nullptr) return false;
        long_press(piece);
        return drawer()->is_open();
    }
    void type_search(const std::string& text) {
        tap(drawer()->search_input());
        input.type_text(text);
        input.key_tap(eng::Key::Enter);
        loop.step_frames(2);
    }
};

TEST_F(DrawerOnScreen, ANewLongPressClearsTheLastSearch) {
    start_playing();
    QBKPuzzlePiece* first = piece_with_word();
    ASSERT_NE(first, nullptr);
    long_press(first);
    ASSERT_TRUE(drawer()->is_open());
    type_search("ant");
    EXPECT_EQ(drawer()->search_status()->get_text().rfind("Found:", 0), 0u) << drawer()->search_status()->get_text();

    tap(drawer()->close_button());
    wait_ms(300);
    QBKPuzzlePiece* second = piece_with_word(first->word_index);
    ASSERT_NE(second, nullptr);
    long_press(second);
    ASSERT_TRUE(drawer()->is_open());
    EXPECT_EQ(drawer()->search_status()->get_text(), "Input language: Auto Detect • Meaning language: English");
    EXPECT_EQ(drawer()->search_input()->get_text(), "");
}

// Every shown row of the entry lies inside the panel, the panel inside the
// window, on a phone, a laptop and a desktop screen, with no scrolling.
TEST_F(DrawerOnScreen, TheWholeEntryFitsThePanelOnEveryScreen) {
    start_playing();
    for (const eng::Vector2i size : {eng::Vector2i{390, 844}, eng::Vector2i{1280, 720}, eng::Vector2i{1920, 1080}}) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        ASSERT_TRUE(open_drawer_at(size));
        const eng::Rect2 panel = drawer()->panel()->get_global_rect();
        EXPECT_GE(panel.position.y, 0);
        EXPECT_LE(panel.end().y, size.y);
        EXPECT_LE(panel.end().x, size.x);
        EXPECT_GE(panel.position.x, 0);
        std::vector<eng::Control*> rows{drawer()->word_title(), drawer()->listen_button(), drawer()->close_button(),
                                        drawer()->search_input(), drawer()->search_status(), drawer()->meaning_box(),
                                        drawer()->examples_box(), drawer()->related_line()};
        for (const char* code : {"en", "fa", "ko", "hi"}) rows.push_back(drawer()->language_button(code));
        for (eng::Control* row : rows) {
            const eng::Rect2 rect = row->get_global_rect();
            EXPECT_GE(rect.position.x, panel.position.x) << row->get_name();
            EXPECT_LE(rect.end().x, panel.end().x + 0.5) << row->get_name();
            EXPECT_GE(rect.position.y, panel.position.y) << row->get_name();
            EXPECT_LE(rect.end().y, panel.end().y + 0.5) << row->get_name();
        }
        // The meaning shows whole above the sentence block: no line hides under it.
        const eng::Rect2 meaning = drawer()->meaning_box()->get_global_rect();
        EXPECT_GE(meaning.size.y, drawer()->meaning_box()->get_content_height() - 0.5);
        EXPECT_LE(meaning.end().y, drawer()->examples_box()->get_global_rect().position.y + 0.5);
        EXPECT_NE(drawer()->meaning_box()->get_text().find("English"), std::string::npos);
        // A phone's texts stay a size a child reads there.
        if (size.x < 760) {
            for (eng::RichTextLabel* text : {drawer()->meaning_box(), drawer()->examples_box()}) {
                EXPECT_GE(text->get_theme_font_size("normal_font_size"), 14) << text->get_name();
                EXPECT_GE(text->get_theme_font_size("bold_font_size"), 14) << text->get_name();
            }
            for (eng::Label* text : {drawer()->word_title(), drawer()->related_line()})
                EXPECT_GE(text->get_theme_font_size("font_size"), 14) << text->get_name();
        }
        tap(drawer()->close_button());
        wait_ms(300);
    }
}

// A phone held sideways has no height for the whole entry: the word and its
// meaning show at the top of the panel without scrolling, the search and the
// language grid below them scroll inside the panel, and nothing lies past it.
TEST_F(DrawerOnScreen, ALandscapePhoneShowsTheMeaningUnderTheWord) {
    start_playing();
    for (const eng::Vector2i size : {eng::Vector2i{844, 390}, eng::Vector2i{640, 360}}) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        ASSERT_TRUE(open_drawer_at(size));
        const eng::Rect2 window{{0, 0}, size.to_vector2()};
        const eng::Rect2 panel = drawer()->panel()->get_global_rect();
        EXPECT_TRUE(encloses(window, panel)) << panel.position.y << "-" << panel.end().y;
        // Whatever scrolls does so inside the panel.
        for (eng::Node* child : drawer()->panel()->get_children()) {
            if (auto* part = dynamic_cast<eng::Control*>(child)) {
                EXPECT_LE(part->get_global_rect().end().y, panel.end().y + 0.5) << part->get_name();
            }
        }
        const std::vector<eng::Control*> head{drawer()->word_title(), drawer()->listen_button(), drawer()->close_button()};
        for (eng::Control* row : head) {
            EXPECT_TRUE(encloses(panel, row->get_global_rect())) << row->get_name();
        }
        eng::RichTextLabel* meaning = drawer()->meaning_box();
        ASSERT_NE(meaning->get_text().find("English"), std::string::npos) << meaning->get_text();
        const eng::Rect2 box = meaning->get_global_rect();
        const double first_line = box.position.y + meaning->get_theme_font_size("bold_font_size") * 1.4;
        EXPECT_GE(box.position.y, panel.position.y);
        EXPECT_LE(first_line, panel.end().y) << "the meaning starts below the panel's foot at " << box.position.y;
        EXPECT_LE(first_line, size.y);
        EXPECT_GE(meaning->get_theme_font_size("normal_font_size"), 14) << "too small to read on a phone";
        tap(drawer()->close_button());
        wait_ms(300);
    }
}

// DICT tapped on a phone as soon as the hub shows, before its screens are
// all built: the touch-size pass that comes after the drawer opened leaves
// every button of the drawer inside its panel.
TEST_F(DrawerOnScreen, ADrawerOpenedBeforeTheStartUpEndsStillFitsAPhone) {
    constexpr eng::Vector2i kPhone{390, 844};
    start_until_handoff([this] { dynamic_cast<eng::Viewport*>(tree.get_root())->set_size(kPhone); });
    for (int frame = 0; frame < 10 && !controller->home_hub_panel()->is_visible_in_tree(); ++frame) loop.step();
    ASSERT_FALSE(controller->deferred_boot_complete());
    tap(controller->home_buttons().at(1));  // DICT
    for (int frame = 0; frame < 30 && !controller->deferred_boot_complete(); ++frame) loop.step();
    ASSERT_TRUE(controller->deferred_boot_complete());
    wait_ms(500);
    ASSERT_NE(drawer(), nullptr);
    ASSERT_TRUE(drawer()->is_open());
    const eng::Rect2 panel = drawer()->panel()->get_global_rect();
    EXPECT_LE(panel.end().x, kPhone.x);
    std::vector<eng::Control*> rows{drawer()->close_button(), drawer()->listen_button(), drawer()->search_input()};
    for (const char* code : {"en", "fa", "ar", "fr", "ko"}) rows.push_back(drawer()->language_button(code));
    for (eng::Control* row : rows) {
        const eng::Rect2 rect = row->get_global_rect();
        EXPECT_GE(rect.position.x, panel.position.x) << row->get_name();
        EXPECT_LE(rect.end().x, panel.end().x + 0.5) << row->get_name();
    }
}

// A phone's drawer is a sheet over the bottom strip: the status line goes
// while it shows and comes back when it closes. A side drawer leaves it be.
TEST_F(DrawerOnScreen, ThePhonesSheetTakesTheStatusLineWhileItShows) {
    start_on_hub([this] { dynamic_cast<eng::Viewport*>(tree.get_root())->set_size({390, 844}); });
    const struct {
        eng::Vector2i size;
        bool status_while_open;
    } cases[] = {{{390, 844}, false}, {{1280, 720}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.size.x) + "x" + std::to_string(c.size.y));
        resize(c.size);
        tap(controller->home_buttons().at(1));  // DICT
        wait_ms(300);
        ASSERT_TRUE(drawer()->is_open());
        EXPECT_EQ(controller->status_line()->is_visible_in_tree(), c.status_while_open);
        tap(drawer()->close_button());
        wait_ms(300);
        EXPECT_TRUE(controller->status_line()->is_visible_in_tree());
    }
}

// Pressing a right-to-left language and then a left-to-right one leaves
// every language button in its place (the texts may resize the panel's
// rows a little), so the same spot picks the same language: on a laptop
// and on a phone, whose sheet keeps its top whatever the entry's length.
TEST_F(DrawerOnScreen, LanguageButtonsKeepTheirPlacesAcrossDirections) {
    start_playing();
    const std::vector<std::string> codes{"en", "fa", "ar", "fr", "es", "de", "tr", "ru", "uk", "zh", "ja", "hi", "ko"};
    for (const eng::Vector2i size : {eng::Vector2i{1280, 720}, eng::Vector2i{390, 844}}) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        ASSERT_TRUE(open_drawer_at(size));
        drawer()->set_selected_locale_aaa("en");
        loop.step_frames(2);
        std::map<std::string, eng::Vector2> places;
        for (const std::string& code : codes) places[code] = centre(drawer()->language_button(code));
        const double top = drawer()->panel()->get_global_rect().position.y;
        for (const char* pressed : {"fa", "es", "hi", "ar", "uk", "en"}) {
            SCOPED_TRACE(pressed);
            input.tap(places[pressed]);
            loop.step();
            wait_ms(300);
            EXPECT_EQ(drawer()->get_selected_locale_aaa(), pressed);
            EXPECT_NEAR(drawer()->panel()->get_global_rect().position.y, top, 0.5);
            for (const std::string& code : codes) {
                EXPECT_TRUE(drawer()->language_button(code)->get_global_rect().has_point(places[code])) << code;
            }
        }
        tap(drawer()->close_button());
        wait_ms(300);
    }
    ASSERT_TRUE(open_drawer_at({1280, 720}));
    std::map<std::string, eng::Vector2> places;
    for (const std::string& code : codes) places[code] = centre(drawer()->language_button(code));
    // The texts still read in the chosen direction.
    input.tap(places["fa"]);
    loop.step();
    EXPECT_TRUE(drawer()->meaning_box()->is_layout_rtl());
    EXPECT_FALSE(drawer()->language_button("en")->is_layout_rtl());
}

// Scrolled down to the smooth translation, by the wheel on a laptop and by a
// finger on a phone, the drawer keeps the word's title, LISTEN and CLOSE
// where they were, inside the panel: the first tap on CLOSE's place closes
// it, and no tap reaches a language button meanwhile. The scrolled lines,
// right-aligned in Persian and Arabic, keep a gap to the scroll bar.
TEST_F(DrawerOnScreen, CloseStaysInPlaceWhileTheEntryScrolls) {
    start_playing();
    const struct {
        eng::Vector2i size;
        bool by_finger;
    } cases[] = {{{1280, 720}, false}, {{390, 844}, true}, {{844, 390}, true}, {{1920, 1080}, false}};
    int scrolled_by_wheel = 0, scrolled_by_finger = 0;
    for (const auto& c : cases) {
        for (const char* locale : {"en", "fa", "ar"}) {
            SCOPED_TRACE(std::to_string(c.size.x) + "x" + std::to_string(c.size.y) + " " + locale);
            controller->_selected_locale_code = locale;
            ASSERT_TRUE(open_drawer_at(c.size));
            drawer()->set_selected_locale_aaa(locale);
            loop.step_frames(2);
            const std::vector<eng::Control*> head{drawer()->word_title(), drawer()->listen_button(),
                                                  drawer()->close_button()};
            std::vector<eng::Rect2> before;
            for (eng::Control* control : head) before.push_back(control->get_global_rect());
            eng::ScrollContainer* scroll = drawer()->rows_scroll();
            const eng::Rect2 rows = scroll->get_global_rect();
            for (int step = 0; step < 12; ++step) {
                if (c.by_finger) {
                    // A finger on the entry's text, not on a button, pushes it up.
                    eng::Rect2 text = drawer()->meaning_box()->get_global_rect().intersection(rows);
                    if (text.size.y < 40) text = drawer()->examples_box()->get_global_rect().intersection(rows);
                    const eng::Vector2 from = text.position + text.size * 0.5;
                    input.touch_drag(from, from - eng::Vector2{0, rows.size.y * 0.3}, 6);
                } else {
                    input.wheel(rows.position + rows.size * 0.5, eng::MouseButton::WheelDown);
                }
                loop.step();
            }
            wait_ms(300);
            const eng::Rect2 panel = drawer()->panel()->get_global_rect();
            if (scroll->get_v_scroll_bar()->is_visible()) {
                EXPECT_GT(scroll->get_v_scroll(), 0) << "the rows did not scroll";
                EXPECT_LT(drawer()->examples_box()->get_global_rect().position.y, panel.end().y)
                    << "the sentence is still below the panel";
                ++(c.by_finger ? scrolled_by_finger : scrolled_by_wheel);
                // A right-aligned line ends clear of the bar.
                const double bar = scroll->get_v_scroll_bar()->get_global_rect().position.x;
                for (eng::Control* text : std::initializer_list<eng::Control*>{
                         drawer()->meaning_box(), drawer()->examples_box(), drawer()->related_line()}) {
                    const double text_end = text->get_global_rect().end().x -
                                            text->get_theme_stylebox("normal")->get_margin(eng::SIDE_RIGHT);
                    EXPECT_LE(text_end, bar - 8) << text->get_name();
                }
            }
            for (std::size_t i = 0; i < head.size(); ++i) {
                const eng::Rect2 now = head[i]->get_global_rect();
                EXPECT_NEAR(now.position.y, before[i].position.y, 0.5) << head[i]->get_name();
                EXPECT_NEAR(now.position.x, before[i].position.x, 0.5) << head[i]->get_name();
                EXPECT_TRUE(encloses(panel, now)) << head[i]->get_name();
            }
            // The scrolled rows stay under the header: none lies over CLOSE.
            EXPECT_GE(rows.position.y, before[2].end().y);
            EXPECT_EQ(drawer()->get_selected_locale_aaa(), locale);
            input.tap(before[2].position + before[2].size * 0.5);
            loop.step();
            wait_ms(300);
            EXPECT_FALSE(drawer()->is_open()) << "the first tap on CLOSE's place missed it";
            EXPECT_EQ(drawer()->get_selected_locale_aaa(), locale);
        }
    }
    // The table holds entries too long for their panels, scrolled both ways.
    EXPECT_GT(scrolled_by_wheel, 0);
    EXPECT_GT(scrolled_by_finger, 0);
}

// A long press on a board word, on phones held both ways, a laptop and in
// English, Persian and Arabic: on a portrait phone the drawer opens on the
// word's MEANING, at 18 px or more, whole in the sheet's visible part, under the
// word and its LISTEN and CLOSE; every one of the 13 language buttons is a
// sure touch target (44 px at least) clear of CLOSE, and the first tap on
// its place picks its language (a button the side drawer scrolls is wheeled
// into view first). Right-aligned Persian and Arabic lines end clear of the
// scroll bar's place.
TEST_F(DrawerOnScreen, APortraitPhoneOpensOnTheMeaningAndEveryLanguageTakesOneTap) {
    start_playing();
    const std::vector<std::string> codes{"en", "fa", "ar", "fr", "es", "de", "tr", "ru", "uk", "zh", "ja", "hi", "ko"};
    const struct {
        eng::Vector2i size;
        bool portrait;
    } cases[] = {{{390, 844}, true}, {{360, 740}, true}, {{844, 390}, false}, {{1280, 720}, false}};
    for (const auto& c : cases) {
        const std::array<std::string, 3> locales{"en", "fa", "ar"};
        for (std::size_t l = 0; l < locales.size(); ++l) {
            const std::string& locale = locales[l];
            SCOPED_TRACE(std::to_string(c.size.x) + "x" + std::to_string(c.size.y) + " " + locale);
            controller->_selected_locale_code = locale;  // the first opening's; then the last press's
            ASSERT_TRUE(open_drawer_at(c.size));
            ASSERT_EQ(drawer()->get_selected_locale_aaa(), locale);
            const eng::Rect2 panel = drawer()->panel()->get_global_rect();
            const eng::Rect2 close = drawer()->close_button()->get_global_rect();
            eng::ScrollContainer* scroll = drawer()->rows_scroll();
            // The part of the scrolled rows in view.
            const eng::Rect2 rows = scroll->get_global_rect();
            eng::RichTextLabel* meaning = drawer()->meaning_box();
            EXPECT_EQ(meaning->get_text().rfind("[b]MEANING[/b]", 0), 0u) << meaning->get_text();
            EXPECT_GE(rows.position.y, close.end().y - 0.5) << "the rows start under CLOSE";
            if (c.portrait) {
                EXPECT_EQ(scroll->get_v_scroll(), 0);
                const eng::Rect2 text = meaning->get_global_rect();
                EXPECT_TRUE(encloses(rows, text)) << "MEANING at " << text.position.y << "-" << text.end().y
                                                  << " in the visible rows " << rows.position.y << "-" << rows.end().y;
                EXPECT_GE(text.size.y, meaning->get_content_height() - 0.5) << "its text is cut off";
                // Read at a child's size: the sheet scrolls rather than shrink it.
                EXPECT_GE(meaning->get_theme_font_size("normal_font_size"), 18);
                // The sentence follows right under it, its first line in view.
                const eng::Rect2 sentence = drawer()->examples_box()->get_global_rect();
                EXPECT_LE(sentence.position.y + 2 * drawer()->examples_box()->get_theme_font_size("bold_font_size"),
                          rows.end().y);
                for (const std::string& code : codes) {
                    const eng::Rect2 chip = drawer()->language_button(code)->get_global_rect();
                    EXPECT_GE(chip.position.y, rows.end().y - 0.5) << code << " lies over the entry";
                }
            }
            if (locale != "en") {
                const double bar = scroll->get_v_scroll_bar()->is_visible()
                                       ? scroll->get_v_scroll_bar()->get_global_rect().position.x
                                       : rows.end().x;
                for (eng::Control* text : std::initializer_list<eng::Control*>{
                         meaning, drawer()->examples_box(), drawer()->related_line(), drawer()->search_status()}) {
                    EXPECT_TRUE(text->is_layout_rtl()) << text->get_name();
                    const double text_end = text->get_global_rect().end().x -
                                            text->get_theme_stylebox("normal")->get_margin(eng::SIDE_RIGHT);
                    EXPECT_LE(text_end, bar - 8) << text->get_name() << " touches the scroll bar";
                }
            }
            // The next case's language last: the drawer keeps the player's choice for the next opening.
            const std::string& next = locales[(l + 1) % locales.size()];
            std::vector<std::string> taps;
            std::ranges::copy_if(codes, std::back_inserter(taps), [&](const std::string& code) { return code != next; });
            taps.push_back(next);
            for (const std::string& code : taps) {
                SCOPED_TRACE(code);
                eng::Button* chip = drawer()->language_button(code);
                // Wheeled into view where the rows scroll it.
                for (int step = 0; step < 30 && !c.portrait && centre(chip).y > rows.end().y; ++step) {
                    input.wheel(rows.position + rows.size * 0.5, eng::MouseButton::WheelDown);
                    loop.step();
                }
                const eng::Rect2 at = chip->get_global_rect();
                EXPECT_GE(at.size.x, 44) << "too narrow for a finger";
                EXPECT_GE(at.size.y, 44) << "too low for a finger";
                EXPECT_FALSE(rows.intersection(at).intersects(close)) << "on CLOSE";
                if (c.portrait) {
                    EXPECT_TRUE(encloses(panel, at));
                    EXPECT_GE(at.position.y, rows.end().y - 0.5) << "over the entry";
                } else {
                    EXPECT_TRUE(rows.has_point(centre(chip))) << "out of view";
                }
                input.tap(at.position + at.size * 0.5);
                loop.step();
                wait_ms(200);
                EXPECT_TRUE(drawer()->is_open());
                EXPECT_EQ(drawer()->get_selected_locale_aaa(), code) << "the first tap on its place missed it";
            }
            tap(drawer()->close_button());
            wait_ms(300);
            ASSERT_FALSE(drawer()->is_open());
        }
    }
}

// A finger that comes down on a word gets the drawer ready during the hold:
// a press let go early leaves the drawer closed on the word it had (only its
// hidden rows hold the pressed word ready), and a long press opens its word
// just as a direct opening shows it.
TEST_F(DrawerOnScreen, AHeldWordOpensAsADirectOpeningShowsIt) {
    start_playing();
    QBKPuzzlePiece* tapped = piece_with_word();
    ASSERT_NE(tapped, nullptr);
    const std::string word_before = drawer()->last_word();
    const std::size_t cached_before = drawer()->payload_cache_size();
    press_for(tapped, 200);
    wait_ms(1500);
    EXPECT_FALSE(drawer()->is_open());
    EXPECT_EQ(drawer()->last_word(), word_before);
    EXPECT_GT(drawer()->payload_cache_size(), cached_before);  // the pressed word was looked up meanwhile

    QBKPuzzlePiece* held = piece_with_word(tapped->word_index);
    ASSERT_NE(held, nullptr);
    long_press(held);
    ASSERT_TRUE(drawer()->is_open());
    const std::string word = drawer()->last_word();
    const std::string title = drawer()->word_title()->get_text(), meaning = drawer()->meaning_box()->get_text(),
                      examples = drawer()->examples_box()->get_text();
    const int font = drawer()->word_title()->get_theme_font_size("font_size");
    EXPECT_NE(title.find(eng::to_upper(word)), std::string::npos);
    tap(drawer()->close_button());
    wait_ms(300);
    drawer()->show_word(word, drawer()->get_selected_locale_aaa());
    EXPECT_EQ(drawer()->word_title()->get_text(), title);
    EXPECT_EQ(drawer()->meaning_box()->get_text(), meaning);
    EXPECT_EQ(drawer()->examples_box()->get_text(), examples);
    EXPECT_EQ(drawer()->word_title()->get_theme_font_size("font_size"), font);
}

// What a drawer shows, row by row: texts, font sizes, minimum heights and
// the panel's place.
std::vector<std::string> rows_of(const DictionaryVisualPanel& drawer) {
    std::vector<std::string> rows{drawer.word_title()->get_text(), drawer.meaning_box()->get_text(),
                                  drawer.examples_box()->get_text(), drawer.related_line()->get_text(),
                                  drawer.search_status()->get_text(), drawer.search_input()->get_text()};
    for (eng::Control* control : std::initializer_list<eng::Control*>{
             drawer.word_title(), drawer.meaning_box(), drawer.examples_box(), drawer.related_line(),
             drawer.search_status(), drawer.search_input(), drawer.listen_button(), drawer.language_button("fr")}) {
        const char* font = dynamic_cast<eng::RichTextLabel*>(control) ? "normal_font_size" : "font_size";
        rows.push_back(std::to_string(control->get_theme_font_size(font)) + " " +
                       std::to_string(control->get_custom_minimum_size().y) + " " +
                       std::to_string(control->is_visible()));
    }
    const eng::Rect2 panel = drawer.panel()->get_global_rect();
    rows.push_back(std::to_string(panel.position.x) + "," + std::to_string(panel.position.y) + " " +
                   std::to_string(panel.size.x) + "x" + std::to_string(panel.size.y));
    return rows;
}

// Word A, then word B, then A again, each by a long press: every opening
// shows the rows a drawer opened afresh on its word shows, and an opening
// whose rows the hold readied only shows them.
TEST_F(DrawerOnScreen, EachHeldWordOpensWithItsOwnRows) {
    start_playing();
    QBKPuzzlePiece* first = piece_with_word();
    ASSERT_NE(first, nullptr);
    QBKPuzzlePiece* second = piece_with_word(first->word_index);
    ASSERT_NE(second, nullptr);
    for (QBKPuzzlePiece* piece : {first, second, first}) {
        long_press(piece);
        ASSERT_TRUE(drawer()->is_open());
        EXPECT_TRUE(drawer()->opened_prepared_rows());
        const std::string word = drawer()->last_word();
        EXPECT_NE(drawer()->word_title()->get_text().find(eng::to_upper(word)), std::string::npos);
        const std::vector<std::string> shown = rows_of(*drawer());

        auto* fresh = new DictionaryVisualPanel();
        fresh->qbk_independent_preload_enabled_aaa = false;
        tree.get_root()->add_child(fresh);
        loop.step();
        fresh->configure(drawer()->bound_engine());
        fresh->show_word(word, drawer()->get_selected_locale_aaa());
        loop.step_frames(2);
        EXPECT_FALSE(fresh->opened_prepared_rows());
        EXPECT_EQ(shown, rows_of(*fresh)) << word;
        EXPECT_EQ(rows_of(*drawer()), shown) << word;  // nothing left to lay out after the opening frame
        fresh->queue_free();
        loop.step();
        tap(drawer()->close_button());
        wait_ms(300);
        ASSERT_FALSE(drawer()->is_open());
    }
}

}  // namespace
}  // namespace hub_test

namespace hub_test {
namespace {

// The search field's placeholder shows whole in the field's text area (less
// its clear button) at every window the drawer opens in and in the player's
// language, right-to-left and long ones too, at a size a child reads there
// (on a phone's narrow sheet down to the field's own smallest text, 12 px,
// beside SEARCH where that fits, else SEARCH under the field).
TEST_F(DrawerOnScreen, TheSearchPlaceholderShowsWholeInEveryWindowAndLanguage) {
    start_playing();
    const eng::Vector2i sizes[] = {{1920, 1080}, {1280, 720}, {390, 844}, {844, 390}, {360, 640}};
    for (const eng::Vector2i size : sizes) {
        for (const char* locale : {"en", "fa", "de", "ru", "es"}) {
            SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y) + " " + locale);
            controller->_selected_locale_code = locale;
            ASSERT_TRUE(open_drawer_at(size));
            ASSERT_EQ(drawer()->get_selected_locale_aaa(), locale);
            eng::LineEdit* field = drawer()->search_input();
            const auto* text_area = dynamic_cast<eng::Control*>(field->find_child("_text", false));
            ASSERT_NE(text_area, nullptr);
            const auto needed = [&](int font) {
                eng::text::TextOptions options;
                options.font_size = font;
                return eng::text::layout(field->get_placeholder(), options)->get_natural_width();
            };
            const int font = field->get_theme_font_size("font_size");
            const double room = text_area->get_size().x;
            EXPECT_LE(needed(font), room) << field->get_placeholder() << " at " << font << " px";
            EXPECT_GE(font, size.x < 600 ? 12 : 14);
            // No smaller than it needs: as large as the status line's, or one pixel more would not
            // fit beside the room the panel keeps for a scroll bar.
            const int status_font = drawer()->search_status()->get_theme_font_size("font_size");
            EXPECT_TRUE(font >= status_font || needed(font + 1) > room - 40) << font << " px for " << room << ": " << needed(font) << " / " << needed(font + 1);
            tap(drawer()->close_button());
            wait_ms(300);
        }
    }
}

}  // namespace
}  // namespace hub_test
