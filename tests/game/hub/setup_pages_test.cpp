// Both puzzle setup pages: every world card and chip, the selection status
// text, the visual record sent to a board, and the pages under mouse and touch.
#include "engine/render/viewport.h"
#include "engine/scene/class_info.h"
#include "game/board/board_contract.h"
#include "tests/game/hub/hub_fixture.h"

namespace hub_test {
namespace {

// A board that records the visual records it is sent.
class RecordingBoard : public eng::Node {
    ENG_CLASS(RecordingBoard, eng::Node)

public:
    // Holds one entry per call in the order received, so its size tells how many records were
    // sent.
    std::vector<std::pair<eng::Dictionary, bool>> received;
    void apply(const eng::Dictionary& config, bool rebuild) { received.emplace_back(config, rebuild); }

private:
    static void bind_members(eng::ClassInfo& c) {
        // apply is registered under the contract's method name, not its C++ name, with the
        // argument names in the order of its parameters.
        c.method(game::board::contract::qbk_apply_visual_config, &RecordingBoard::apply, {"config", "rebuild_now"});
    }
};

class SetupPages : public HubFixture {
protected:
    // Leaves the world page open, reached through the first hub button. The closing step ends the
    // frame of that press, so the test's first action falls in a new frame.
    void open_setup() {
        start_on_hub();
        press(controller->home_buttons().front());
        loop.step();
    }
    // A child that is absent or is not a Label gives "<missing>", so the comparison fails with a
    // readable text instead of a crash on null.
    std::string label_text(eng::Node* card, std::string_view name) const {
        auto* label = dynamic_cast<eng::Label*>(card->find_child(name));
        return label ? label->get_text() : std::string("<missing>");
    }
    // Returns the pressed state of the chips in their order, so one comparison shows both that the
    // right chip is on and that the others are off.
    std::vector<bool> chip_states(const std::vector<eng::Button*>& chips) const {
        std::vector<bool> states;
        for (eng::Button* chip : chips) states.push_back(chip->is_pressed());
        return states;
    }
};

TEST_F(SetupPages, TheWorldPageShowsTenCardsAndTheDefaultSelection) {
    open_setup();
    auto* title = dynamic_cast<eng::Label*>(controller->world_page()->find_child("SetupMainRedTextAAA", false));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->get_text(), "CHOOSE WORLD");
    // Read before any card is pressed, so this is the selection the controller starts with.
    EXPECT_EQ(controller->selection_line()->get_text(),
              "Selected: Language World | 24 pieces | Classic shape | Auto Fullscreen screen | Language A-Z course");
    const std::vector<std::pair<std::string, std::string>> cards{
        {"LANGUAGE", "Language Learning"}, {"PSYCHOLOGY", "Psychology Puzzle"}, {"PARENTING", "Child Development"},
        {"CAREER", "Career Guidance"},     {"STUDY", "Learning Skills"},        {"SIMPLE", "Fun Learning"},
        {"ANIMALS", "Animal Puzzles"},     {"HISTORY", "Civilizations"},        {"NATURE", "Environment"},
        {"BIRDS", "Flying World"},
    };
    const std::vector<eng::Button*> shown = controller->world_cards();
    // The loop below indexes shown by the length of cards, so a differing count has to stop the
    // test here.
    ASSERT_EQ(shown.size(), cards.size());
    const eng::Rect2 page = controller->puzzle_select_panel()->get_global_rect();
    for (std::size_t i = 0; i < cards.size(); ++i) {
        EXPECT_EQ(label_text(shown[i], "WorldTitleAAA"), cards[i].first);
        EXPECT_EQ(label_text(shown[i], "WorldSubtitleAAA"), cards[i].second);
        EXPECT_NE(shown[i]->find_child("OwnedIconTextureAAA"), nullptr) << cards[i].first;
        const eng::Rect2 r = shown[i]->get_global_rect();
        EXPECT_LE(r.position.x + r.size.x, page.position.x + page.size.x) << cards[i].first << " runs off the page";
    }
    // Row 1: the language and four psychology worlds; row 2: the five simple worlds.
    EXPECT_EQ(shown[0]->get_global_rect().position.y, shown[4]->get_global_rect().position.y);
    EXPECT_LT(shown[4]->get_global_rect().position.y, shown[5]->get_global_rect().position.y);
}

TEST_F(SetupPages, EachWorldCardSetsTheWorldAndItsStatusText) {
    open_setup();
    // Each entry pairs a world's id with its status text, in the order of world_cards(); the
    // "Selected: " prefix is added when comparing. The last part of the text follows the kind of
    // world: language, psychology or simple.
    const std::vector<std::pair<std::string, std::string>> expected{
        {"language", "Language World | 24 pieces | Classic shape | Auto Fullscreen screen | Language A-Z course"},
        {"psychology_general", "Psychology: General | 24 pieces | Classic shape | Auto Fullscreen screen | Psychology module"},
        {"psychology_parenting", "Psychology: Parenting | 24 pieces | Classic shape | Auto Fullscreen screen | Psychology module"},
        {"psychology_career", "Psychology: Career | 24 pieces | Classic shape | Auto Fullscreen screen | Psychology module"},
        {"psychology_educational_guidance",
         "Psychology: Educational Guidance | 24 pieces | Classic shape | Auto Fullscreen screen | Psychology module"},
        {"simple_general", "Simple: General | 24 pieces | Classic shape | Auto Fullscreen screen | Simple image puzzle"},
        {"simple_animals", "Simple: Animals | 24 pieces | Classic shape | Auto Fullscreen screen | Simple image puzzle"},
        {"simple_historic_buildings",
         "Simple: Historic Buildings | 24 pieces | Classic shape | Auto Fullscreen screen | Simple image puzzle"},
        {"simple_nature", "Simple: Nature | 24 pieces | Classic shape | Auto Fullscreen screen | Simple image puzzle"},
        {"simple_birds", "Simple: Birds | 24 pieces | Classic shape | Auto Fullscreen screen | Simple image puzzle"},
    };
    const std::vector<eng::Button*> cards = controller->world_cards();
    for (std::size_t i = 0; i < cards.size(); ++i) {
        press(cards[i]);
        EXPECT_EQ(controller->_qbk_selected_puzzle_mode, expected[i].first);
        EXPECT_EQ(controller->selection_line()->get_text(), "Selected: " + expected[i].second);
        // The same sentence must reach both the page's selection line and the controller's general
        // status, so the two cannot drift apart.
        EXPECT_EQ(controller->status_text(), "Selected: " + expected[i].second);
        EXPECT_TRUE(controller->world_page()->is_visible());  // a card tap keeps the page
        // Ends the frame so that the lock taken by this choice is freed; a second choice in the
        // same frame would be ignored.
        loop.step();
    }
    // Unknown worlds read as the language world's title but a global kind.
    controller->_qbk_selected_puzzle_mode = "space";
    // The mode was set directly on the field and no card was pressed, so the text is asked of the
    // controller here instead of being read from the selection line.
    EXPECT_EQ(controller->_qbk_puzzle_setup_status_text_aaa(),
              "Selected: Language World | 24 pieces | Classic shape | Auto Fullscreen screen | Global puzzle world");
}

TEST_F(SetupPages, NextShowsTheOptionsPageWithItsChipsAndBackReturns) {
    open_setup();
    // This choice has to survive the whole test: it shows up again on the options page and finally
    // in the hub's own line.
    press(controller->world_cards()[6]);  // ANIMALS
    loop.step();
    press(controller->setup_button("next"));
    EXPECT_FALSE(controller->world_page()->is_visible());
    EXPECT_TRUE(controller->options_page()->is_visible());
    EXPECT_EQ(controller->status_text(), "Puzzle setup • Pieces and shape");
    auto* world_line = dynamic_cast<eng::Label*>(controller->options_page()->find_child("SetupSelectedBlackTextAAA", false));
    ASSERT_NE(world_line, nullptr);
    // The world's name has a colon of its own, so the "World: " prefix leads to two colons in the
    // line.
    EXPECT_EQ(world_line->get_text(), "World: Simple: Animals");

    std::vector<std::string> counts, shapes;
    for (eng::Button* chip : controller->piece_count_chips()) counts.push_back(chip->get_text());
    for (eng::Button* chip : controller->piece_style_chips()) shapes.push_back(chip->get_text());
    EXPECT_EQ(counts, (std::vector<std::string>{"12", "24", "48", "96", "144", "192"}));
    EXPECT_EQ(shapes, (std::vector<std::string>{"Classic", "Rounded"}));
    // The second chip is on because the default count is 24, and the first shape chip because the
    // default is Classic.
    EXPECT_EQ(chip_states(controller->piece_count_chips()), (std::vector<bool>{false, true, false, false, false, false}));
    EXPECT_EQ(chip_states(controller->piece_style_chips()), (std::vector<bool>{true, false}));
    loop.step();

    for (std::size_t i = 0; i < counts.size(); ++i) {
        press(controller->piece_count_chips()[i]);
        // The caption doubles as the expected number: the chip reading "48" must select 48.
        EXPECT_EQ(controller->qbk_selected_piece_count, std::stoi(counts[i]));
        std::vector<bool> on(counts.size(), false);
        // Just the pressed chip may be on. At i = 2 the states are off, off, on, off, off, off,
        // which also proves that the chip pressed before it was released.
        on[i] = true;
        EXPECT_EQ(chip_states(controller->piece_count_chips()), on);
        loop.step();
    }
    press(controller->piece_style_chips()[1]);
    EXPECT_EQ(controller->qbk_selected_piece_style, "rounded");
    EXPECT_EQ(chip_states(controller->piece_style_chips()), (std::vector<bool>{false, true}));
    // The count is 192 because the loop above ended on the last chip.
    EXPECT_EQ(controller->selection_line()->get_text(),
              "Selected: Simple: Animals | 192 pieces | Rounded shape | Auto Fullscreen screen | Simple image puzzle");
    loop.step();

    // The way back has two levels: this button returns to the world page, and world_back then
    // closes the setup panel and shows the hub.
    press(controller->setup_button("options_back"));
    EXPECT_TRUE(controller->world_page()->is_visible());
    EXPECT_EQ(controller->status_text(), "Puzzle setup • World");
    loop.step();
    press(controller->setup_button("world_back"));
    EXPECT_FALSE(controller->puzzle_select_panel()->is_visible());
    EXPECT_TRUE(controller->home_hub_panel()->is_visible());
    // The hub's own selection line shows the choice made on the pages, not the defaults it was built with.
    EXPECT_EQ(controller->home_selection_line()->get_text(),
              "Selected: Simple: Animals | 192 pieces | Rounded shape | Auto Fullscreen screen | Simple image puzzle");
}

TEST_F(SetupPages, SelectionValuesAreClampedAndNormalised) {
    open_setup();
    // act makes a choice and read fetches the field it changed as text, so number and string
    // fields share one loop. read runs after act and therefore sees the new value.
    struct Case {
        std::function<void()> act;
        std::function<std::string()> read;
        std::string expected;
    };
    // The cases run in order on one controller and their results add up. Counts are held to 12 to
    // 192, so 500 gives 192 and 6 gives 12. An unknown size gives auto_fullscreen, while " Giant "
    // is trimmed and lowercased to "giant". "star" is kept although the chips offer just Classic
    // and Rounded.
    const Case cases[] = {
        {[&] { controller->_qbk_select_piece_count_aaa(500); },
         [&] { return std::to_string(controller->qbk_selected_piece_count); }, "192"},
        {[&] { controller->_qbk_select_piece_count_aaa(6); },
         [&] { return std::to_string(controller->qbk_selected_piece_count); }, "12"},
        {[&] { controller->_qbk_select_puzzle_size_mode_aaa("huge"); },
         [&] { return controller->qbk_selected_puzzle_size_mode; }, "auto_fullscreen"},
        {[&] { controller->_qbk_select_puzzle_size_mode_aaa(" Giant "); },
         [&] { return controller->qbk_selected_puzzle_size_mode; }, "giant"},
        {[&] { controller->_qbk_select_piece_style_aaa("  Star "); },
         [&] { return controller->qbk_selected_piece_style; }, "star"},
        {[&] { controller->_qbk_select_background_theme_aaa(" SKY"); },
         [&] { return controller->qbk_selected_background_theme; }, "sky"},
    };
    for (const Case& c : cases) {
        c.act();
        EXPECT_EQ(c.read(), c.expected);
        loop.step();  // each choice frees the lock at the end of its frame
    }
    // Sums up the cases: the later count of 12, the star shape and the giant size. The chosen
    // background, sky, has no part in this text.
    EXPECT_EQ(controller->selection_line()->get_text(),
              "Selected: Language World | 12 pieces | Star shape | Giant screen | Language A-Z course");
}

TEST_F(SetupPages, TwoChipTapsInOneFrameTakeOnlyTheFirst) {
    open_setup();
    press(controller->setup_button("next"));
    loop.step();
    press(controller->piece_count_chips()[0]);
    // No frame is stepped between the two presses, so the lock taken by the first still holds and
    // this one is dropped, leaving the count at 12.
    press(controller->piece_count_chips()[3]);
    EXPECT_EQ(controller->qbk_selected_piece_count, 12);
    // age_ms=0 is part of the expected text, so nothing that lets time pass may be put between the
    // two presses.
    EXPECT_TRUE(capture.contains("[Starlingmoor] PAGE ACTION LOCK HOLD AAA -> reason=select_piece_count "
                                 "active=select_piece_count age_ms=0"));
    loop.step();
    // The same chip works one frame later, which shows that the refused press was dropped because
    // of the lock and not because of the chip.
    press(controller->piece_count_chips()[3]);
    EXPECT_EQ(controller->qbk_selected_piece_count, 96);
    EXPECT_TRUE(capture.contains("[Starlingmoor] PAGE ACTION LOCK RELEASE AAA -> piece_count_selected"));
}

TEST_F(SetupPages, TheVisualRecordGoesToABoardOnlyWhenThereIsOne) {
    open_setup();
    auto* board = new RecordingBoard();
    tree.get_root()->add_child(board);
    // Set directly on the field, so the record is built from the current selection without a chip
    // press or its lock.
    controller->qbk_selected_piece_count = 48;
    controller->_qbk_apply_puzzle_visual_preferences_aaa(board, true);
    // The lines below read received[0], so an empty list must end the test here.
    ASSERT_EQ(board->received.size(), 1u);
    const eng::Dictionary& config = board->received[0].first;
    EXPECT_EQ(config.get("piece_count"), eng::Variant(48));
    EXPECT_EQ(config.get("piece_style"), eng::Variant("classic"));
    EXPECT_EQ(config.get("background_theme"), eng::Variant("mint"));
    EXPECT_EQ(config.get("screen_size_mode"), eng::Variant("auto_fullscreen"));
    // The second argument of the call must arrive unchanged as the board's rebuild flag.
    EXPECT_TRUE(board->received[0].second);
    EXPECT_TRUE(capture.contains(
        "[Starlingmoor] PUZZLE VISUAL STYLE AAA -> pieces=48 style=classic size=auto_fullscreen bg=mint"));
    // No board bound: a chip choice changes the selection and sends nothing.
    press(controller->setup_button("next"));
    loop.step();
    press(controller->piece_count_chips()[5]);
    EXPECT_EQ(controller->qbk_selected_piece_count, 192);
    // Still the one record from the direct call. The board is in the tree, but that alone does not
    // make it the controller's board, so the chip press sent it nothing.
    EXPECT_EQ(board->received.size(), 1u);
    // Freed last, because the check above still reads its records.
    board->free();
}

TEST_F(SetupPages, ThePagesAnswerTouchAndMouse) {
    start_on_hub();
    tap(controller->home_buttons().front());  // PUZZLE by touch
    // The next input needs the page to be showing, so a failed opening stops the test here.
    ASSERT_TRUE(controller->puzzle_select_panel()->is_visible());
    // Touch and mouse alternate from here on, so a page reached with one kind of input must also
    // answer the other.
    click(controller->world_cards()[9]);  // BIRDS by mouse
    EXPECT_EQ(controller->_qbk_selected_puzzle_mode, "simple_birds");
    tap(controller->setup_button("next"));
    ASSERT_TRUE(controller->options_page()->is_visible());
    click(controller->piece_count_chips()[2]);
    EXPECT_EQ(controller->qbk_selected_piece_count, 48);
    tap(controller->piece_style_chips()[1]);
    EXPECT_EQ(controller->qbk_selected_piece_style, "rounded");
}

// On a phone the options page stays inside its panel whatever the world:
// a long world name takes a smaller font or a second line, never more width
// (it pushed the chips and START past the panel's right edge).
TEST_F(SetupPages, EveryWorldsOptionsPageStaysInsideThePanelOnAPhone) {
    start_on_hub([&] { dynamic_cast<eng::Viewport*>(tree.get_root())->set_size(eng::Vector2i(390, 844)); });
    tap(controller->home_buttons().front());
    ASSERT_TRUE(controller->puzzle_select_panel()->is_visible());
    // Measured once, before any world is chosen. All later pages are held to this rect, so a panel
    // that grew with a long world name would not widen the limit along with it.
    const eng::Rect2 panel = controller->puzzle_select_panel()->get_global_rect();
    // The panel's top edge stays below HOME's caption (it crossed the letters).
    eng::Button* home = controller->top_home_button();
    // Compares with the caption, not the whole button: half the font size below HOME's centre is
    // taken as the bottom of the letters. With the centre at y 30 and a font of 24, the panel may
    // start at 42 or lower, even if the button's rect reaches further down.
    EXPECT_GE(panel.position.y, home->get_global_rect().center().y + home->get_theme_font_size("font_size") / 2.0);
    // As in the screen checks, the right and bottom edges get half a pixel of slack and the left
    // and top get none.
    const auto inside_panel = [&panel](const eng::Control* control) {
        const eng::Rect2 r = control->get_global_rect();
        return r.position.x >= panel.position.x && r.position.x + r.size.x <= panel.position.x + panel.size.x + 0.5 &&
               r.position.y >= panel.position.y && r.position.y + r.size.y <= panel.position.y + panel.size.y + 0.5;
    };
    for (std::size_t world = 0; world < controller->world_cards().size(); ++world) {
        press(controller->world_cards()[world]);
        // Frees the lock of the card press, so that the tap on next is accepted.
        loop.step();
        tap(controller->setup_button("next"));
        loop.step_frames(2);
        ASSERT_TRUE(controller->options_page()->is_visible()) << world;
        auto* line = dynamic_cast<eng::Label*>(controller->options_page()->find_child("SetupSelectedBlackTextAAA", false));
        ASSERT_NE(line, nullptr);
        // The world line is measured along with the buttons, since its text is what changes in
        // length from world to world.
        std::vector<eng::Control*> shown{line, controller->setup_button("options_back"), controller->setup_button("start")};
        for (eng::Button* chip : controller->piece_count_chips()) shown.push_back(chip);
        for (eng::Button* chip : controller->piece_style_chips()) shown.push_back(chip);
        for (const eng::Control* control : shown) {
            const eng::Rect2 r = control->get_global_rect();
            EXPECT_TRUE(inside_panel(control)) << line->get_text() << ": " << control->get_name() << " at " << r.position.x
                                               << "," << r.position.y << " size " << r.size.x << "x" << r.size.y;
        }
        // Staying inside the panel is not enough for the line: it may wrap once, but a third line
        // fails even where there is room for it.
        EXPECT_LE(line->get_line_count(), 2) << line->get_text();
        // BACK and START's thick outlined captions stay inside their buttons (they poked out on a phone).
        for (const char* which : {"options_back", "start"}) {
            eng::Button* button = controller->setup_button(which);
            const double outline = button->get_theme_constant("outline_size");
            // Makes sure there is an outline to account for. With an outline of 0 the sum below
            // would shrink to the plain minimum size and say nothing about outlined captions.
            ASSERT_GE(outline, 4) << which;
            // The outline is added once to each axis: a minimum size of 100 x 40 with an outline
            // of 8 needs a button of 108 x 48, less the half pixel allowed below.
            const eng::Vector2 caption = button->get_minimum_size() + eng::Vector2(outline, outline);
            EXPECT_LE(caption.x, button->get_size().x + 0.5) << which;
            EXPECT_LE(caption.y, button->get_size().y + 0.5) << which;
        }
        // Returns to the world page, where the next pass chooses its card.
        tap(controller->setup_button("options_back"));
        wait_ms(1300);  // the page lock of the options opening has aged out
    }
}

}  // namespace
}  // namespace hub_test
