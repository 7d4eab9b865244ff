// The real Review screen on the headless loop with a stand-in home
// controller: opening and paging, the word links into the dictionary drawer,
// the quiz answers kept across a restart, and the layout at its breakpoints.
#include <gtest/gtest.h>

#include "engine/core/config_file.h"
#include "engine/core/string_utils.h"
#include "engine/input/pointer_events.h"
#include "engine/os/files.h"
#include "engine/os/write_behind_file.h"
#include "engine/scene/engine_signals.h"
#include "engine/os/clock.h"
#include "engine/render/viewport.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/button.h"
#include "engine/ui/rich_text_label.h"
#include "game/review/review_card_layout.h"
#include "game/review/review_contract.h"
#include "game/review/review_markup.h"
#include "game/review/review_practice.h"
#include "game/review/review_screen.h"
#include "tests/game/review/review_fixture.h"
#include "tests/support/temp_user_folder.h"

namespace {

using game::review::ReviewScreen;

class ReviewScreenTest : public ::testing::Test {
protected:
    TempUserFolder folder;
    review_test::ReviewFixture fixture;
    // Must stay the last member: its initializer uses the fixture and the user folder, and the
    // screen has to be destroyed before either.
    std::unique_ptr<ReviewScreen> screen = make_screen();

    // Loading the profile is a separate step from making the screen. A second call in the same
    // test therefore acts as a restart, since it reads back what the earlier screen saved in the
    // same folder.
    std::unique_ptr<ReviewScreen> make_screen() {
        auto result = std::make_unique<ReviewScreen>(fixture.host, game::review::LearningMemory::in_user_folder());
        result->memory().load_profile();
        return result;
    }
    // The cast is unchecked, so it holds only while the fixture's bridge is a
    // FakeDictionaryBridge.
    review_test::FakeDictionaryBridge* bridge() { return static_cast<review_test::FakeDictionaryBridge*>(fixture.host.bridge); }

    // Solves puzzles with these words, oldest first.
    void solve_words(const std::vector<std::string>& words) {
        // A failed ASSERT in here ends only this helper, not the test that called it; the test
        // goes on with fewer snapshots.
        for (const std::string& word : words) {
            fixture.solve({{"word", word},
                           {"sentence", word + " is a word."},
                           {"image_path", "res://assets/backgrounds/puzzle/A.png"}});
            ASSERT_TRUE(screen->snapshots().capture());
            // Counted after the capture, because a snapshot's total is the host's count plus one.
            // Starting from 6, "cat" becomes puzzle 7, "dog" 8 and "tree" 9.
            ++fixture.host.solved;
        }
    }
    std::string header() { return screen->header()->get_text(); }
    bool disabled(int action) { return screen->action_button(action)->is_disabled(); }
};

TEST_F(ReviewScreenTest, OpensOnTheNewestAndPagesToOlderPuzzles) {
    // Six earlier puzzles make the number in the header (9) differ from the number of snapshots
    // (3), so the two cannot be mixed up.
    fixture.host.solved = 6;
    solve_words({"cat", "dog", "tree"});
    screen->open();
    ASSERT_TRUE(screen->is_open());
    EXPECT_EQ(fixture.host.back_home_shown, 1);
    // The count is still 3, so opening adds no second snapshot of the puzzle that was just
    // captured.
    EXPECT_EQ(header(), "Review Completed Puzzle • 1/3 • Completed Puzzle 9");
    // Action 0 pages towards newer puzzles and action 3 towards older ones, and each is disabled
    // at its own end. The newest puzzle is page 1.
    EXPECT_TRUE(disabled(0));
    EXPECT_FALSE(disabled(3));
    EXPECT_EQ(screen->active_dictionary_word(), "tree");

    // Two steps lead from "tree" over "dog" to "cat", the oldest. The previous() below then
    // returns to "dog", the word that the repeat and dictionary checks expect.
    screen->next();
    screen->next();
    EXPECT_TRUE(eng::begins_with(header(), "Review Completed Puzzle • 3/3"));
    EXPECT_TRUE(disabled(3));
    EXPECT_FALSE(disabled(0));
    EXPECT_EQ(fixture.host.statuses.back(), "Review next lesson with puzzle preview.");
    screen->previous();
    EXPECT_EQ(fixture.host.statuses.back(), "Review previous lesson with puzzle preview.");
    screen->repeat();
    EXPECT_EQ(fixture.host.statuses.back(), "Repeat: Dog");
    EXPECT_TRUE(screen->preview()->is_visible());  // paging shows the whole picture again
    // No piece of the twelve has been placed yet, so the replay puzzle on this page starts from
    // zero.
    EXPECT_EQ(screen->replay_status()->get_text(), "Drag Review Puzzle pieces to their places • 0/12");

    // No word is passed, so the drawer gets the word of the page that is showing.
    screen->open_dictionary();
    EXPECT_EQ(bridge()->shown.back(), "dog");
    // The signal is sent instead of calling a close method, so the button's connection is tested
    // too.
    screen->action_button(4)->emit_signal(eng::signals::pressed);
    EXPECT_FALSE(screen->is_open());
    // A closed review has no active word, although its snapshots are still there.
    EXPECT_EQ(screen->active_dictionary_word(), "");
    EXPECT_EQ(fixture.host.returned_home, 1);  // CLOSE takes the player back to the hub
}

TEST_F(ReviewScreenTest, WaitingPageWithoutASolvedPuzzle) {
    // The fixture's board has a picture by default. Without it nothing can be captured, and
    // opening has to fall back to the waiting page.
    fixture.host.board->puzzle_texture = nullptr;
    screen->open();
    EXPECT_EQ(header(), "Review Waiting • Complete one puzzle first");
    EXPECT_TRUE(disabled(0));
    EXPECT_TRUE(disabled(3));
    EXPECT_FALSE(screen->preview()->is_visible());
    EXPECT_EQ(screen->replay_status()->get_text(), "No completed replay puzzle has been captured in this run yet.");
    // The waiting page has a lesson of its own: its answers are filled, its text carries
    // dictionary links like any other, and its word is "lesson".
    EXPECT_EQ(screen->answer_button(0)->get_text(), "Review");
    EXPECT_TRUE(eng::contains(screen->lesson_text()->get_text(), "[url=complete]Complete[/url]"));
    EXPECT_EQ(screen->current_lesson_word(), "lesson");
}

TEST_F(ReviewScreenTest, HoveredAndClickedWordsOpenTheDrawer) {
    solve_words({"apple"});
    screen->open();
    // The hovered word is passed to the host at once and in lower case; only the drawer waits for
    // the delay.
    screen->on_word_hover("Apple");
    EXPECT_EQ(fixture.host.noted_word, "apple");
    fixture.loop.step_frames(5);
    // Ten steps of 0.02 s are too short to open the drawer, and the five after them are enough. A
    // pointer that only brushes over a word therefore opens nothing.
    for (int i = 0; i < 10; ++i) screen->process(0.02);  // 0.2 s
    EXPECT_TRUE(bridge()->shown.empty());
    for (int i = 0; i < 5; ++i) screen->process(0.02);
    ASSERT_EQ(bridge()->shown, std::vector<std::string>{"apple"});
    EXPECT_EQ(fixture.host.statuses.back(), "Dictionary: Apple");

    // The hover is dropped and not put off: a whole second of processing afterwards still opens
    // nothing.
    screen->on_word_hover("tree");  // within the cooldown: only noted
    EXPECT_EQ(fixture.host.noted_word, "tree");
    screen->process(1.0);
    EXPECT_EQ(bridge()->shown.size(), 1u);
    fixture.loop.advance_seconds(0.5);
    // Half a second has passed on the loop's clock, yet "apple" is the word the drawer showed
    // last, so a hover does not send it again.
    screen->on_word_hover("apple");  // the same word again does nothing
    screen->process(1.0);
    EXPECT_EQ(bridge()->shown.size(), 1u);

    // A click needs no delay and no process() step, and it may show the same word again. The three
    // entries are "apple" from the hover, "apple" from this click and "tree".
    screen->on_word_click("'");  // no letters: the review's own word
    EXPECT_EQ(bridge()->shown.back(), "apple");
    screen->on_word_click("Tree");
    EXPECT_EQ(bridge()->shown.back(), "tree");
    EXPECT_EQ(bridge()->shown.size(), 3u);
}

TEST_F(ReviewScreenTest, QuizAnswersAreMarkedAndKeptAfterARestart) {
    // A fixed time keeps whatever reads the clock the same on every run.
    eng::clock::set_fake_unix_time(1767225600.0);
    fixture.host.solved = 5;
    fixture.solve({{"word", "apple"}, {"sentence", "A is for apple."}});
    ASSERT_TRUE(screen->snapshots().capture());
    screen->open();
    // The answers are pressed by index, so their order is confirmed first: 0 is wrong and 1 is
    // right. If the order changed, the test would stop here and not report misleading marks.
    ASSERT_EQ(screen->answer_button(0)->get_text(), "School");
    ASSERT_EQ(screen->answer_button(1)->get_text(), "Apple");
    // A wrong choice marks two buttons: the pressed one with a cross and the right one with a
    // tick. The third keeps its plain text.
    screen->answer_button(0)->emit_signal(eng::signals::pressed);
    EXPECT_EQ(screen->answer_button(0)->get_text(), "✕ School");
    EXPECT_EQ(screen->answer_button(1)->get_text(), "✓ Apple");
    EXPECT_EQ(screen->answer_button(2)->get_text(), "Family");
    // All three are locked after one answer, so the same question cannot be counted twice without
    // a repeat.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(screen->answer_button(i)->is_disabled());
    EXPECT_EQ(fixture.host.statuses.back(), "Smart Memory saved: review again later.");

    // Repeating the page asks the question afresh, which unlocks the answers and lets a second
    // attempt count.
    screen->repeat();
    EXPECT_FALSE(screen->answer_button(1)->is_disabled());
    screen->answer(1);
    EXPECT_EQ(fixture.host.statuses.back(), "Smart Memory saved: correct answer.");
    screen->answer(7);  // outside the answers: ignored

    // The old screen is destroyed before the new one is made. A plain assignment would build the
    // new screen, and load its profile, while the old one was still alive.
    screen.reset();
    screen = make_screen();
    const eng::Dictionary totals = screen->memory().profile().get("summary").as_dictionary();
    // One wrong and then one right answer give two attempts, one correct and a streak of one. The
    // ignored answer(7) adds nothing.
    EXPECT_EQ(totals.get("total_attempts").to_int(), 2);
    EXPECT_EQ(totals.get("total_correct").to_int(), 1);
    EXPECT_EQ(totals.get("streak_correct").to_int(), 1);
}

TEST_F(ReviewScreenTest, AnUnwritableMemoryFileIsReported) {
    // A plain file now has the name that the memory paths need as a folder, so neither path below
    // it can be written.
    ASSERT_TRUE(eng::files::write_text_atomic(folder.file("blocked"), "a file, not a folder"));
    screen = std::make_unique<ReviewScreen>(
        fixture.host, game::review::LearningMemory(folder.file("blocked/memory.cfg"), folder.file("blocked/profile.cfg")));
    // Comes after the screen is replaced, because the helper captures into whichever screen the
    // fixture holds at that moment.
    solve_words({"dog"});
    screen->open();
    // This answer starts the writes, whose outcome is not known yet, so no status is checked here.
    screen->answer(0);
    // Both files are written on a worker: once the failed writes have landed,
    // the failed-save notice says so, and so does the next answer.
    eng::files::WriteBehindFile::finish_all();
    EXPECT_TRUE(eng::files::WriteBehindFile::any_last_write_failed());
    // Opening again unlocks the answers; without it the second answer would meet locked buttons.
    screen->open();
    screen->answer(0);
    EXPECT_EQ(fixture.host.statuses.back(), "Smart Memory could not be saved.");
}

TEST(ReviewMarkup, WordsBecomeLinksAndTextCannotOpenTags) {
    using game::review::link_dictionary_words;
    // The link target is in lower case while the shown word keeps its capitals, so "A" links to
    // "a". The full stop stays outside the link.
    EXPECT_EQ(link_dictionary_words("A is for apple."),
              "[color=#fff000][url=a]A[/url][/color] [color=#fff000][url=is]is[/url][/color] "
              "[color=#fff000][url=for]for[/url][/color] [color=#fff000][url=apple]apple[/url][/color].");
    // Digits are left as plain text.
    EXPECT_EQ(link_dictionary_words("3 apples"), "3 [color=#fff000][url=apples]apples[/url][/color]");
    // Square brackets are replaced by their full-width forms, so a lesson text containing "[b]"
    // shows it instead of switching to bold.
    EXPECT_EQ(link_dictionary_words("[b]"), "［[color=#fff000][url=b]b[/url][/color]］");
    // A hyphen splits the word into two links, and an underscore on its own is no word.
    EXPECT_EQ(link_dictionary_words("ice-cream _"),
              "[color=#fff000][url=ice]ice[/url][/color]-[color=#fff000][url=cream]cream[/url][/color] _");
    // 30 + 1 + 29 characters make exactly 60 and stay on one line; adding " c" would make 62, so
    // "c" moves down. A word of 70 gets its own line and is not cut.
    EXPECT_EQ(game::review::wrap_review_text_60(std::string(30, 'a') + " " + std::string(29, 'b') + " c " +
                                                std::string(70, 'd')),
              std::string(30, 'a') + " " + std::string(29, 'b') + "\nc\n" + std::string(70, 'd'));
}

// Compact and mobile are separate flags: 1280x720 counts as mobile but is not compact, so it keeps
// the desktop's 58-pixel answers.
TEST(ReviewCardLayout, PageSizesAtTheBreakpoints) {
    struct Case {
        eng::Vector2 viewport;
        bool compact, mobile;
        eng::Rect2 frame;
        double inner_width, preview_height, answer_width, answer_height, column_width;
    };
    // The column keeps 28 pixels of the frame for the scroll area's sides and 14 for its scrollbar.
    const std::vector<Case> cases = {
        {{1920, 1080}, false, false, {14, 92, 1480, 916}, 1464.4, 567.92, 466.8, 58, 1438.4},
        {{1280, 720}, false, true, {10, 90, 966, 564}, 950.4, 535, 295.466667, 58, 924.4},
        {{720, 1280}, true, true, {8, 88, 704, 1182}, 688, 455, 219.333333, 50, 662},
        {{390, 844}, true, true, {8, 88, 374, 746}, 358, 432.68, 109.333333, 50, 332},
    };
    for (const Case& c : cases) {
        const auto layout = game::review::review_card_layout(c.viewport);
        EXPECT_EQ(layout.compact, c.compact) << c.viewport.x;
        EXPECT_EQ(game::review::review_mobile_view(c.viewport), c.mobile) << c.viewport.x;
        EXPECT_EQ(layout.frame.position, c.frame.position) << c.viewport.x;
        EXPECT_EQ(layout.frame.size, c.frame.size) << c.viewport.x;
        // Widths and heights with fractions are compared with a tolerance, whereas the frame must
        // match exactly. The answer width gets a wider one because its thirds are written with six
        // decimals.
        EXPECT_NEAR(layout.inner_width, c.inner_width, 1e-6) << c.viewport.x;
        EXPECT_NEAR(layout.preview_height, c.preview_height, 1e-6) << c.viewport.x;
        EXPECT_NEAR(layout.answer_button.x, c.answer_width, 1e-5) << c.viewport.x;
        EXPECT_EQ(layout.answer_button.y, c.answer_height) << c.viewport.x;
        EXPECT_NEAR(layout.column_width, c.column_width, 1e-6) << c.viewport.x;
    }
}

}  // namespace

namespace {

// The home controller reaches its review node by name.
TEST(ReviewPracticeNode, TheControllerReachesTheReviewByName) {
    namespace names = game::review::contract;
    TempUserFolder folder;
    review_test::ReviewFixture fixture;
    auto* practice = new game::review::ReviewPractice();
    fixture.host.root->add_child(practice);
    // The host is attached before any call by name, as the review needs its board and session
    // payload.
    practice->attach_host(fixture.host);
    practice->call(names::load_adaptive_brain_profile);

    fixture.solve({{"word", "horse"}, {"sentence", "The horse runs."}});
    EXPECT_TRUE(practice->call(names::capture_completed_puzzle).to_bool());
    // A snapshot alone does not set an active word; the page has to be showing, as the next lines
    // confirm.
    EXPECT_EQ(practice->call(names::review_active_dictionary_word).to_string(), "");
    practice->call(names::show_review_panel);
    EXPECT_EQ(practice->call(names::review_active_dictionary_word).to_string(), "horse");
    EXPECT_EQ(practice->call(names::current_lesson_word).to_string(), "horse");
    EXPECT_EQ(practice->call(names::export_review_snapshots).as_array().size(), 1u);
    // The list is empty and the flag asks to replace the history, yet the one snapshot must
    // survive.
    practice->call(names::import_review_snapshots, eng::Array(), true);  // a profile load keeps the history
    EXPECT_EQ(practice->screen()->snapshots().list().size(), 1u);
    practice->call(names::hide_review_panel);
    EXPECT_FALSE(practice->screen()->is_open());
}

}  // namespace

namespace {

TEST(ReviewPopupHider, HidesLeftoverLessonPopupsButNeverTheReviewOrThePuzzle) {
    review_test::ReviewFixture fixture;
    // Stands for the area of the running puzzle. The host names it as the live one, and controls
    // below it must not be hidden even if their names match.
    auto* live = new eng::Control();
    live->set_name("LivePuzzleForeground");
    fixture.host.root->add_child(live);
    fixture.host.live_host = live;
    // The parent takes the label into the tree; the returned pointer is only for the later checks.
    auto add = [](eng::Node* parent, const std::string& name, const std::string& text = "") {
        auto* label = new eng::Label();
        label->set_name(name);
        label->set_text(text);
        parent->add_child(label);
        return label;
    };
    eng::Label* quote = add(fixture.host.root, "QuoteBoxLabel");
    // Placed beside the home root and not below it, so the search has to start above the root to
    // find it.
    eng::Label* helper = add(fixture.host.root->get_parent(), "PuzzleHelperTip");
    // The name says nothing here, so the text alone must give it away. The next label has the same
    // phrase in capitals and with an accent, so the match must ignore case and cope with more than
    // ASCII.
    eng::Label* by_text = add(fixture.host.root, "Caption", "Current lesson: apple");
    eng::Label* accented = add(fixture.host.root, "Caption", "CURRENT LESSON: ÉCOLE");  // not plain ASCII
    eng::Label* accented_plain = add(fixture.host.root, "Légende", "Très bien");
    // "Helper" in a name is not enough to hide a control; "PuzzleHelperTip" above is hidden and
    // this one stays.
    eng::Label* plain = add(fixture.host.root, "HelperBadge");
    eng::Label* in_puzzle = add(live, "QuoteBoxLabel");
    // Buttons and rich texts are judged by their words too; a plain control by its name.
    auto* button = new eng::Button("Learn, solve, and build your progress");
    fixture.host.root->add_child(button);
    auto* rich = new eng::RichTextLabel();
    rich->set_text("CURRENT LESSON: cat");
    fixture.host.root->add_child(rich);
    auto* panel = new eng::Control();
    panel->set_name("LegacyLessonPanel");
    fixture.host.root->add_child(panel);
    auto* kept_button = new eng::Button("PLAY");
    fixture.host.root->add_child(kept_button);

    // The learning memory plays no part in this test, so its paths lead nowhere and no user folder
    // is set up.
    game::review::ReviewScreen screen(fixture.host, game::review::LearningMemory("/nonexistent/a", "/nonexistent/b"));
    screen.build();
    // Its text is one that hides a control elsewhere, as the log further down shows. It stays
    // because it sits inside the review's own panel, which build() must have made first.
    eng::Label* in_review = add(screen.panel(), "QuoteInReview", "Every replay can ask a new question");
    screen.hide_legacy_popups();
    for (eng::Label* hidden : {quote, helper, by_text, accented}) {
        // A hidden popup is out of action in three ways: invisible, fully transparent and closed
        // to the mouse.
        EXPECT_FALSE(hidden->is_visible()) << hidden->get_name();
        EXPECT_EQ(hidden->get_modulate().a, 0.0);
        EXPECT_EQ(hidden->get_mouse_filter(), eng::Control::MOUSE_FILTER_IGNORE);
    }
    for (eng::Label* kept : {plain, in_puzzle, in_review, accented_plain}) EXPECT_TRUE(kept->is_visible()) << kept->get_name();
    for (eng::Control* hidden : std::vector<eng::Control*>{button, rich, panel}) EXPECT_FALSE(hidden->is_visible());
    EXPECT_TRUE(kept_button->is_visible());
    // A text or a name that turns legacy later, with nothing else changed, is
    // judged again; so is a control that comes later.
    auto* log = new eng::RichTextLabel();
    // The harmless text is judged once and kept, so the second pass cannot simply reuse its first
    // verdict.
    log->set_text("Well done. ");
    fixture.host.root->add_child(log);
    screen.hide_legacy_popups();
    EXPECT_TRUE(log->is_visible());
    // Each change reaches a kept control by another way: a new text, a new name and text appended
    // to a rich text. A cache of verdicts would have to notice all three.
    plain->set_text("Current lesson: dog");
    kept_button->set_name("LegacyReviewButton");
    log->append_text("Every replay can ask a new question");
    eng::Label* later = add(fixture.host.root, "LegacyLearnBanner");
    screen.hide_legacy_popups();
    for (eng::Control* hidden : std::vector<eng::Control*>{plain, kept_button, log, later})
        EXPECT_FALSE(hidden->is_visible()) << hidden->get_name();
}

}  // namespace

namespace {

TEST_F(ReviewScreenTest, LinksWheelAndPreviewOnTheLivePage) {
    solve_words({"cat", "dog"});
    screen->open();
    EXPECT_FALSE(screen->preview()->is_visible());  // hidden right after opening
    // The page shows "dog", the newest puzzle, while the link says "cat". The clicked word must
    // win over the page's own.
    screen->lesson_text()->emit_signal(eng::signals::meta_clicked, std::string("cat"));
    EXPECT_EQ(bridge()->shown.back(), "cat");

    // A few frames pass before the wheel is used, so the page has been through the loop and its
    // scroll range is settled.
    fixture.loop.step_frames(3);
    eng::ScrollContainer* scroll = screen->scroll();
    // Hands a press straight to the scroll area, without going through a pointer position.
    auto wheel = [&](eng::MouseButton button) {
        auto event = eng::InputEventMouseButton::make({}, button, true);
        scroll->deliver_gui_input(*event);
    };
    wheel(eng::MouseButton::WheelDown);
    const int after_one = scroll->get_v_scroll();
    // One notch moves at most 78 pixels; it moves less if the end of the page is nearer.
    EXPECT_LE(after_one, 78);
    // Far more notches than the page needs, so the position stops at its end.
    for (int i = 0; i < 200; ++i) wheel(eng::MouseButton::WheelDown);
    const int at_end = scroll->get_v_scroll();
    // A sideways notch must leave the vertical position alone.
    wheel(eng::MouseButton::WheelLeft);
    EXPECT_EQ(scroll->get_v_scroll(), at_end);
    wheel(eng::MouseButton::WheelUp);
    // One notch up takes 78 off but never goes below 0: from 500 it would reach 422, from 50 it
    // stops at 0.
    EXPECT_EQ(scroll->get_v_scroll(), std::max(0, at_end - 78));
}

}  // namespace
