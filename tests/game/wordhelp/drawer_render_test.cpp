// The real drawer drawn offscreen: "apple" in each of the 13 languages shows
// its meaning in the right script and direction with real glyphs (no
// missing-glyph boxes, joined Arabic and Persian, shaped Devanagari), and
// the panel takes its place on phone, tablet and desktop sizes.
#include <gtest/gtest.h>

#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/render/text.h"
#include "engine/scene/headless_loop.h"
#include "engine/scene/scene_tree.h"
#include "game/wordhelp/dictionary_visual_panel.h"
#include "tests/game/wordhelp/fake_collaborators.h"

using game::wordhelp::DictionaryVisualPanel;
using namespace wordhelp_test;

namespace {

// One language code with the meaning of apple expected in that language.
struct Sample {
    const char* code;
    const char* meaning;
};

// SetUp turns these rows into the engine's records and the first test looks for the same strings
// in the drawn box, so a language added here is both served and checked.
const Sample kApple[] = {
    {"en", "a round fruit"}, {"fa", "سیب"},     {"ar", "تفاحة"}, {"fr", "pomme"},   {"es", "manzana"},
    {"de", "Apfel"},         {"tr", "elma"},    {"ru", "яблоко"}, {"uk", "яблуко"}, {"zh", "苹果"},
    {"ja", "りんご"},         {"hi", "सेब का फल"}, {"ko", "사과"},
};

// The same text with a zero-width non-joiner after each character: letters
// that cannot join or combine.
std::string apart(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = 1;
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length of a UTF-8 character: the Arabic letter in D8 B3 takes
        // two bytes, a Devanagari letter starting with E0 takes three. Since i moves on by n, it
        // stays on a lead byte as long as the text is valid UTF-8.
        if (c >= 0xF0) n = 4; else if (c >= 0xE0) n = 3; else if (c >= 0xC0) n = 2;
        // The joiner itself takes three bytes, so the six bytes of سیب become fifteen.
        out += text.substr(i, n) + "\u200C";
        i += n;
    }
    return out;
}

// Measures the text on one unwrapped line. The language goes along because shaping can depend on
// it.
double width_of(const std::string& text, const std::string& language) {
    eng::text::TextOptions options;
    options.font_size = 32;
    options.language = language;
    return eng::text::layout(text, options)->get_natural_width();
}

// Joins the drawer to a renderer that draws into memory, so the tests can look at pixels as well
// as at the nodes' own values.
class DrawerRender : public ::testing::Test {
protected:
    eng::SceneTree tree;
    eng::OffscreenRenderer renderer{tree, {1280, 720}};
    eng::HeadlessLoop loop{tree};
    FakeEngine* engine = nullptr;
    DictionaryVisualPanel* drawer = nullptr;

    void SetUp() override {
        engine = new FakeEngine();
        tree.get_root()->add_child(engine);
        for (const Sample& s : kApple) {
            // Records are keyed by word and language code, as in apple|fr.
            engine->records.set(std::string("apple|") + s.code,
                                eng::Dictionary{{"word", "apple"}, {"localized_meaning", s.meaning},
                                                {"english_meaning", "a round fruit"}});
        }
        drawer = new DictionaryVisualPanel();
        // Cleared before the drawer enters the tree, so the flag already holds when the first
        // frame runs.
        drawer->qbk_independent_preload_enabled_aaa = false;
        tree.get_root()->add_child(drawer);
        loop.step();
        drawer->configure(engine);
    }
    // Opens apple in a language and returns the drawn frame. The language is set first because
    // show_word is called without one, and the frame is drawn last so that the fade cannot dim the
    // text that ink_in counts.
    eng::Image open(const std::string& locale) {
        drawer->set_selected_locale_aaa(locale);
        drawer->show_word("apple");
        loop.advance_seconds(0.3);  // past the opening fade
        renderer.render();
        return renderer.get_image();
    }
    // Counts the near-white pixels inside a control's rectangle, cut off at the right and bottom
    // edges of the image.
    int ink_in(const eng::Image& image, const eng::Control* control) const {
        const eng::Rect2 r = control->get_global_rect();
        int n = 0;
        for (int y = int(r.position.y); y < int(r.position.y + r.size.y) && y < image.get_height(); ++y) {
            for (int x = int(r.position.x); x < int(r.position.x + r.size.x) && x < image.get_width(); ++x) {
                const eng::Color c = image.get_pixel(x, y);
                // The comparison is worth 0 or 1, so it adds one for each pixel that passes in all
                // three channels.
                n += c.r > 0.8 && c.g > 0.8 && c.b > 0.8;  // the near-white text
            }
        }
        return n;
    }
};

}  // namespace

TEST_F(DrawerRender, AppleInEveryLanguage) {
    for (const Sample& s : kApple) {
        const eng::Image frame = open(s.code);
        // Saves the frames when the variable names a directory, for example as fa.png inside it.
        // Without the variable nothing is written.
        if (std::getenv("QBK_DRAWER_TEST_SHOTS")) frame.save_png(std::string(std::getenv("QBK_DRAWER_TEST_SHOTS")) + "/" + s.code + ".png");
        const std::string parsed = drawer->meaning_box()->get_parsed_text();
        EXPECT_NE(parsed.find(s.meaning), std::string::npos) << s.code;
        // The texts could be right while nothing is drawn, so the frame must also hold a fair
        // amount of light ink.
        EXPECT_GT(ink_in(frame, drawer->meaning_box()), 300) << s.code;
        eng::text::TextOptions options;
        options.font_size = 32;
        options.language = s.code;
        // The whole box is laid out here, so a missing glyph in its headings fails the check too.
        const auto layout = eng::text::layout(parsed, options);
        EXPECT_EQ(layout->missing_glyph_count(), 0) << s.code;
        // Direction is asked of the meaning alone, because the box also holds Latin text.
        EXPECT_EQ(eng::text::layout(s.meaning, options)->is_rtl(), std::string(s.code) == "fa" || std::string(s.code) == "ar")
            << s.code;
        // Persian and Arabic texts read right to left; the panel's rows keep their places.
        EXPECT_EQ(drawer->meaning_box()->is_layout_rtl(), std::string(s.code) == "fa" || std::string(s.code) == "ar") << s.code;
        EXPECT_FALSE(drawer->panel()->is_layout_rtl()) << s.code;
    }
    // Joined Arabic and Persian, shaped Devanagari: narrower than the same letters kept apart.
    const std::pair<const char*, const char*> shaped[] = {{"fa", "سیب"}, {"ar", "تفاحة"}, {"hi", "हिन्दी"}};
    // The shaped text must be at least five percent narrower: if the separated letters measure
    // 100, it has to stay below 95. The Hindi sample differs from the table's because it has a
    // conjunct that the non-joiner breaks up.
    for (const auto& [code, text] : shaped) {
        EXPECT_LT(width_of(text, code), width_of(apart(text), code) * 0.95) << code;
    }
}

TEST_F(DrawerRender, PanelPlaceOnPhoneTabletAndDesktop) {
    // A screen size with the grid columns expected on it, and whether the panel lies along the
    // bottom or at the side.
    struct Case {
        eng::Vector2i size;
        int columns;
        bool bottom_sheet;
    };
    for (const Case& c : {Case{{720, 1280}, 5, true}, Case{{1024, 768}, 4, false}, Case{{1920, 1080}, 4, false}}) {
        // The size is set before the word is opened, as the opening places the panel. One drawer
        // goes through all three sizes, so a place left over from the previous size would show.
        renderer.set_size(c.size);
        open("en");
        const eng::Rect2 panel = drawer->panel()->get_global_rect();
        EXPECT_EQ(drawer->language_grid()->get_columns(), c.columns) << c.size.x;
        // The panel ends 18 pixels above the screen's lower edge, at 1262 on the phone and 1062 on
        // the desktop.
        EXPECT_NEAR(panel.position.y + panel.size.y, c.size.y - 18, 1.0) << c.size.x;
        if (c.bottom_sheet) {
            // The sheet leaves 8 pixels on either side, so it is 704 wide on a 720 screen.
            EXPECT_NEAR(panel.position.x, 8, 1.0);
            EXPECT_NEAR(panel.size.x, c.size.x - 16, 1.0);
        } else {
            // At the side the panel stays clear of the right edge and keeps its least width of
            // 460, with a pixel of slack for rounding.
            EXPECT_LE(panel.position.x + panel.size.x, c.size.x - 7.0);
            EXPECT_GE(panel.size.x, 459.0);
        }
        EXPECT_FALSE(drawer->listen_button()->get_global_rect().size.x <= 0) << c.size.x;
    }
}
