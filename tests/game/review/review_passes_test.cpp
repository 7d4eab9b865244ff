// The review's first layout pass and preview zoom, stepping in front of the
// account and language screens, the live board raised above the play
// surface, and the lesson records of the page.
#include <gtest/gtest.h>

#include "engine/input/pointer_events.h"
#include "engine/render/node_2d.h"
#include "engine/render/text.h"
#include "engine/render/viewport.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/panel.h"
#include "game/review/board_front.h"
#include "game/review/review_card_layout.h"
#include "game/review/review_lesson_lock.h"
#include "game/review/review_screen.h"
#include "tests/game/review/review_fixture.h"
#include "tests/support/temp_user_folder.h"

namespace {

using game::review::ReviewScreen;

// A host whose account and language screens exist.
class HostWithAccountScreens : public review_test::StandInHost {
public:
    // Raw pointers that the host only lends out. The test below gives the panels to the scene tree
    // as children of the root, so nothing may be deleted through this list.
    std::vector<eng::Node*> screens;
    // Returns a copy of the list, so the screen sees the nodes pushed before the call. A test must
    // fill `screens` before it opens the review.
    std::vector<eng::Node*> account_screens() override { return screens; }
};

// Members are built in this order and destroyed in reverse, so the temporary user folder is there
// before the fixture starts and outlives it. Each test makes its own ReviewScreen as a local,
// which goes before both.
class ReviewPassesTest : public ::testing::Test {
protected:
    TempUserFolder folder;
    review_test::ReviewFixture fixture;

    // The tree's root must be a Viewport, since the result of the cast is used without a check.
    // The new size alone is not relied on to move the page: the tests call apply_layout() or
    // open() after it.
    void resize(eng::Vector2i size) { dynamic_cast<eng::Viewport*>(fixture.tree.get_root())->set_size(size); }
};

// The mobile flag is an input here and not worked out from the size, which is why 1280x720 can be
// laid out as mobile. The last two checks fix only that the phone's header font and answer height
// are smaller than the desktop's, not their values.
TEST(ReviewFirstLayout, FramesByBreakpointAndDrawerRoom) {
    struct Case {
        eng::Vector2 viewport;
        bool mobile;
        eng::Rect2 frame;
    };
    // On a 390x844 phone the frame is 390 - 2 * 10 = 370 wide and 844 - 90 - 14 = 740 high. On a
    // 1920 desktop 13 % is 249.6, rounded to 250, and 1920 - 250 - 364 leaves 1306. At 1300 the
    // page starts at 14 instead, which gives 1300 - 14 - 364 = 922. Both desktop frames end 18
    // pixels above the bottom, as in 1080 - 92 - 970.
    const std::vector<Case> cases = {
        // Mobile: below the 90-pixel top, 10 in from the sides, 14 from the bottom.
        {{390, 844}, true, {10, 90, 370, 740}},
        {{1280, 720}, true, {10, 90, 1260, 616}},
        // Desktop: from 13 % of the width (250), 364 kept free on the right.
        {{1920, 1080}, false, {250, 92, 1306, 970}},
        // 13 % of 1300 would leave 767 pixels: the page starts at the side margin.
        {{1300, 900}, false, {14, 92, 922, 790}},
    };
    for (const Case& c : cases) {
        const auto layout = game::review::review_first_layout(c.viewport, c.mobile);
        EXPECT_EQ(layout.frame.position, c.frame.position) << c.viewport.x;
        EXPECT_EQ(layout.frame.size, c.frame.size) << c.viewport.x;
    }
    const auto mobile = game::review::review_first_layout({390, 844}, true);
    const auto desktop = game::review::review_first_layout({1920, 1080}, false);
    EXPECT_LT(mobile.header_font, desktop.header_font);
    EXPECT_LT(mobile.answer_button.y, desktop.answer_button.y);
}

// The picture-card pass after the first pass decides the page wherever the
// viewport is larger than a pixel; the first pass's mobile flag stays for the zoom.
TEST_F(ReviewPassesTest, ThePictureCardPassFollowsTheFirstPassAndTheZoomReadsItsFlag) {
    ReviewScreen screen(fixture.host, game::review::LearningMemory::in_user_folder());
    // The panel and preview must exist before apply_layout() is called by hand. The page is built
    // but never opened in this test.
    screen.build();
    // One screen takes both sizes in turn, so the second round also shows that the frame and the
    // flag of the desktop round are replaced.
    for (const eng::Vector2i size : {eng::Vector2i{1920, 1080}, eng::Vector2i{390, 844}}) {
        resize(size);
        screen.apply_layout();
        // The two passes give different frames, so the checks can tell which one had the last
        // word. At 390x844 the first pass asks for (10, 90, 370, 740), the card pass for (8, 88,
        // 374, 746).
        const auto card = game::review::review_card_layout(eng::Vector2(size.x, size.y));
        EXPECT_EQ(screen.panel()->get_position(), card.frame.position) << size.x;
        EXPECT_EQ(screen.panel()->get_size(), card.frame.size) << size.x;
        EXPECT_EQ(screen.mobile_layout_active(), size.x == 390);
    }

    struct Zoom {
        eng::Vector2i viewport;
        double height_before;
        eng::Vector2 after;
    };
    // Each pair sits on both sides of a limit: 440 on mobile, 500 on desktop. Below it the picture
    // grows, to 520 or 540; at or above it the picture shrinks, to 320 or 460. The minimum width
    // becomes 0 on mobile and 1280 on desktop.
    const std::vector<Zoom> zooms = {
        {{390, 844}, 439, {0, 520}}, {{390, 844}, 440, {0, 320}},
        {{1920, 1080}, 499, {1280, 540}}, {{1920, 1080}, 500, {1280, 460}},
    };
    for (const Zoom& z : zooms) {
        resize(z.viewport);
        // The layout runs first because it refreshes the mobile flag, and the height is set after
        // it so that the zoom reads exactly this value.
        screen.apply_layout();
        screen.preview()->set_custom_minimum_size({0, z.height_before});
        screen.toggle_preview_zoom();
        EXPECT_EQ(screen.preview()->get_custom_minimum_size(), z.after) << z.viewport.x << " " << z.height_before;
    }
    // A left press or a touch on the picture zooms; a right press does not.
    screen.preview()->set_custom_minimum_size({0, 400});
    // The viewport is still 1920x1080 from the last zoom case, so the desktop limit of 500 applies
    // from here on.
    screen.preview()->deliver_gui_input(*eng::InputEventMouseButton::make({}, eng::MouseButton::Right, true));
    EXPECT_EQ(screen.preview()->get_custom_minimum_size().y, 400);
    // A height of 400 is below 500, so the touch grows the picture to 540. The left press that
    // follows finds 540, which is over the limit, and brings it down to 460.
    screen.preview()->deliver_gui_input(*eng::InputEventScreenTouch::make({}, true));
    EXPECT_EQ(screen.preview()->get_custom_minimum_size().y, 540);
    screen.preview()->deliver_gui_input(*eng::InputEventMouseButton::make({}, eng::MouseButton::Left, true));
    EXPECT_EQ(screen.preview()->get_custom_minimum_size().y, 460);
}

// On a phone nothing of the page runs past its column: the picture, the
// answers, the action buttons (two to a row) with their whole captions, and
// the lesson text, whose word line is sized by the window's height.
TEST_F(ReviewPassesTest, ThePageFitsAPhoneColumn) {
    // The picture is wide, 16:9, so its width is what could push it past a narrow column.
    fixture.solve({{"word", "apple"}, {"sentence", "A is for apple."}}, review_test::make_picture(192, 108));
    ReviewScreen screen(fixture.host, game::review::LearningMemory::in_user_folder());
    struct Case {
        eng::Vector2i viewport;
        int action_columns;
        std::string word_font;
    };
    const std::vector<Case> cases = {
        {{390, 844}, 2, "[font_size=38]"},
        {{720, 1280}, 3, "[font_size=58]"},
        {{1920, 1080}, 5, "[font_size=49]"},
    };
    for (const Case& c : cases) {
        resize(c.viewport);
        // The same screen is opened again for each size without a close in between, so opening
        // must also lay out a page that is already showing.
        screen.open();
        screen.repeat();  // the full picture shows after paging
        const double column = game::review::review_card_layout(eng::Vector2(c.viewport.x, c.viewport.y)).column_width;
        EXPECT_LE(screen.preview()->get_custom_minimum_size().x, column) << c.viewport.x;
        // Three answers stand side by side with two gaps of 14 pixels. In the 332-pixel column of
        // a 390-wide phone that leaves (332 - 28) / 3, about 101 pixels for each button.
        double answers = 2 * 14;
        for (int i = 0; i < 3; ++i) answers += screen.answer_button(i)->get_custom_minimum_size().x;
        EXPECT_LE(answers, column) << c.viewport.x;
        // The columns are read from the container that holds the buttons. Five buttons take three
        // rows in 2 columns, two rows in 3 and a single row in 5.
        auto* row = dynamic_cast<eng::GridContainer*>(screen.action_button(0)->get_parent());
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->get_columns(), c.action_columns) << c.viewport.x;
        for (int i = 0; i < 5; ++i) {
            const eng::Button* button = screen.action_button(i);
            // The caption is measured at the font size the button really uses, and 24 pixels of
            // the button's minimum width must remain beside it. A longer caption or a larger font
            // therefore needs a wider button.
            const double caption = eng::text::measure(button->get_text(), button->get_theme_font_size("font_size")).x;
            EXPECT_LE(caption, button->get_custom_minimum_size().x - 24) << c.viewport.x << " " << button->get_text();
        }
        // The sizes match 4.5 % of the window's height, rounded: 844 gives 38, 1280 gives 58 and
        // 1080 gives 49. Width plays no part, as the widest window does not get the largest word.
        EXPECT_TRUE(screen.lesson_text()->get_text().starts_with(c.word_font)) << c.viewport.x;
    }
}

TEST_F(ReviewPassesTest, OpeningTheReviewStepsInFrontOfTheAccountAndLanguageScreens) {
    // This host stands in for the fixture's own but borrows its root, board, manager and bridge,
    // so the review works on the fixture's nodes. It is declared before the screen because the
    // screen keeps using it.
    HostWithAccountScreens host;
    host.root = fixture.host.root;
    host.board = fixture.host.board;
    host.manager = fixture.host.manager;
    host.bridge = fixture.host.bridge;
    for (const char* name : {"AccountPanel", "LanguagePanel"}) {
        // The root takes each panel as a child, while the host's list keeps a plain pointer for
        // the check at the end.
        auto* panel = new eng::Panel();
        panel->set_name(name);
        fixture.host.root->add_child(panel);
        host.screens.push_back(panel);
    }
    ReviewScreen screen(host, game::review::LearningMemory::in_user_folder());
    screen.open();
    EXPECT_TRUE(screen.is_open());
    // The screens are checked straight after open(), with no frame in between, so hiding them must
    // not wait for the next frame.
    for (eng::Node* account_screen : host.screens) {
        EXPECT_FALSE(dynamic_cast<eng::Panel*>(account_screen)->is_visible()) << account_screen->get_name();
    }
}

TEST(ReviewBoardFront, TheBoardAndItsLayersDrawAboveThePlaySurfaceInOrder) {
    eng::Node2D board;
    board.set_name("PuzzleBoard");
    for (const char* name : {"PiecesLayer", "TargetsLayer", "PreviewLayer", "OtherLayer"}) {
        auto* layer = new eng::Node2D();
        layer->set_name(name);
        // Every layer starts at 3, so a layer the function leaves alone can be told from one it
        // sets.
        layer->set_z_index(3);
        board.add_child(layer);
    }
    // The board goes to 999 and its known layers to 1000, 1001 and 1002. These are absolute
    // levels, since the relative flag is off; were it on, a layer's level would be added to the
    // board's.
    game::review::force_puzzle_board_front_only(&board, false);
    EXPECT_TRUE(board.is_set_as_top_level());
    EXPECT_FALSE(board.is_z_relative());
    EXPECT_EQ(board.get_z_index(), 999);
    const std::vector<std::pair<std::string, int>> levels = {
        {"PreviewLayer", 1000}, {"TargetsLayer", 1001}, {"PiecesLayer", 1002}, {"OtherLayer", 3}};
    for (const auto& [name, z] : levels) {
        auto* layer = board.get_node_as<eng::Node2D>(name);
        EXPECT_EQ(layer->get_z_index(), z) << name;
        // Only the layer with an unknown name keeps its relative flag and its old level of 3.
        EXPECT_EQ(layer->is_z_relative(), name == "OtherLayer") << name;
        // The board alone is made top level; its layers stay ordinary children of it.
        EXPECT_FALSE(layer->is_set_as_top_level()) << name;
    }
    // A missing board, or one without its layers, is skipped.
    game::review::force_puzzle_board_front_only(nullptr, false);
    eng::Node2D bare;
    game::review::force_puzzle_board_front_only(&bare, false);
    // A board without layers is still raised itself; only the layers that are not found are passed
    // over.
    EXPECT_EQ(bare.get_z_index(), 999);
}

TEST(ReviewLessonLock, RecordsTitlesAndDictionaryKnowledge) {
    // The second argument is empty, so the message comes from the third, trimmed. In the "dog"
    // call further down the second has text and wins over "old". Word and title both come from the
    // word, with the underscore turned into a space.
    const eng::Dictionary locked = game::review::semantic_locked_lesson("apple_tree", "", "  An apple is red.  ");
    EXPECT_EQ(locked.get("word").to_string(), "Apple Tree");
    EXPECT_EQ(locked.get("title").to_string(), "Apple Tree");
    EXPECT_EQ(locked.get("message").to_string(), "An apple is red.");
    EXPECT_EQ(locked.get("concept").to_string(), "live_generator_payload");
    EXPECT_EQ(locked.get("correct").to_string(), "Replay the completed puzzle");
    EXPECT_EQ(locked.get("letter").to_string(), "");
    EXPECT_EQ(locked.get("wrong_a").to_string(), "");
    EXPECT_EQ(game::review::semantic_locked_lesson("dog", "The dog runs.", "old").get("message").to_string(),
              "The dog runs.");

    // Blanks and punctuation around the word are dropped before title case is applied. Unlike the
    // locked lesson above, this record has no message and no correct answer to offer.
    const eng::Dictionary for_word = game::review::semantic_lesson_lock_for_word("  KITE! ");
    EXPECT_EQ(for_word.get("word").to_string(), "Kite");
    EXPECT_EQ(for_word.get("message").to_string(), "");
    EXPECT_EQ(for_word.get("correct").to_string(), "");

    // A sentence with text in it is the title, trimmed; a blank one gives way to the word in title
    // case.
    EXPECT_EQ(game::review::current_semantic_lesson_title(" The sun is warm. ", "sun"), "The sun is warm.");
    EXPECT_EQ(game::review::current_semantic_lesson_title("  ", "sun"), "Sun");

    // Both maps hold empty entries because only the key counts for the lookup.
    const eng::Dictionary runtime_entries{{"kite", eng::Dictionary{}}};
    const eng::Dictionary runtime_localized{{"puddle", eng::Dictionary{}}};
    struct Known {
        const char* word;
        bool known;
    };
    // "kite" and "puddle" are each in one of the two maps. "apple" is in neither and is still
    // known, so the function also consults a source besides its arguments.
    for (const Known& k : {Known{"apple", true}, Known{"kite", true}, Known{"puddle", true}, Known{"zzyzx", false}}) {
        EXPECT_EQ(game::review::review_has_dictionary_word(k.word, runtime_entries, runtime_localized), k.known) << k.word;
    }
}

}  // namespace
