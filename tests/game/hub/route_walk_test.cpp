// START on the real game along the language route: every route place from
// the opening puzzles through the daily phrases into the second letter
// builds a board of its own lesson, with no stand-in unit on the way.
#include <cctype>
#include <vector>

#include "engine/core/string_utils.h"
#include "engine/render/text.h"

#include "game/generator/generator_contract.h"
#include "game/lessons/lessons_contract.h"
#include "game/services/record_fields.h"
#include "game/session/session_contract.h"
#include "game/board/puzzle_board.h"
#include "game/board/puzzle_piece.h"
#include "game/board/words_apart.h"
#include "game/review/review_practice.h"
#include "tests/game/hub/hub_fixture.h"
#include "tests/support/sanitizer_build.h"
#include "tools/solve_board.h"

namespace hub_test {
namespace {

using game::services::text_of;

// Printed when the route or the picture finder gave a stand-in.
constexpr const char* kStandInLines[] = {"ROUTE WAITING", "emergency_card", "START TIMEOUT", "MISSING AAA"};

class RouteWalk : public HubFixture {
protected:
    void start_language_at(int position) {
        controller->_qbk_language_route_position_aaa = position;
        start_card(0);
    }
    void start_card(int card) {
        start_world(card);
        EXPECT_EQ(count_lines("START PRESSED AAA"), ++starts);
    }
    int starts = 0;

    eng::Dictionary last_unit() const {
        return controller->active_session()->call(game::session::contract::get_last_generated_data).as_dictionary();
    }
    void go_home() {
        controller->_qbk_open_home_hub_aaa();
        loop.step();
        wait_ms(1300);
    }
    // Each world card from `first` to `last` plays its first `units` lessons;
    // the simple worlds' puzzles are pictures without a sentence.
    void walk_cards(int first, int last, int units, bool with_sentence) {
        start_on_hub();
        for (int card = first; card <= last; ++card) {
            for (int unit = 1; unit <= units; ++unit) {
                SCOPED_TRACE(testing::Message() << "card " << card << " unit " << unit);
                const std::size_t from = capture.printed().size();
                place_world_at(card, unit);
                start_card(card);
                EXPECT_TRUE(controller->_qbk_live_puzzle_has_visible_pieces());
                EXPECT_EQ(stand_in_lines(from), "");
                const eng::Dictionary data = last_unit();
                EXPECT_EQ(data.get(game::generator::contract::keys::puzzle_id).to_int(), unit);  // the world's place
                EXPECT_NE(text_of(data.get(game::generator::contract::keys::sentence_text)).empty(), with_sentence);
                EXPECT_NE(data.get(game::generator::contract::keys::word_tokens).as_packed_strings().empty(),
                          with_sentence);
                go_home();
            }
        }
    }

    // The world of a card has solved every place before `place`: the solved
    // record a profile load brings back, which the world goes on after.
    void place_world_at(int card, int place) {
        static constexpr const char* kCardWorlds[] = {
            "language",         "psychology_general", "psychology_parenting",      "psychology_career",
            "psychology_educational_guidance", "simple_general", "simple_animals", "simple_historic_buildings",
            "simple_nature",    "simple_birds"};
        eng::Array records;
        if (place > 1) {
            records.push_back(eng::Dictionary{
                {"generated_data", eng::Dictionary{{"puzzle_mode", kCardWorlds[card]}, {"generated_puzzle_id", place - 1}}}});
        }
        controller->review_practice()->import_snapshots(records, true);
    }

    // The stand-in lines printed since line `from`, one a line.
    std::string stand_in_lines(std::size_t from) const {
        const std::vector<std::string> lines = capture.printed();
        std::string found;
        for (std::size_t i = from; i < lines.size(); ++i)
            for (const char* fragment : kStandInLines)
                if (lines[i].find(fragment) != std::string::npos) found += lines[i] + "\n";
        return found;
    }
};

// The route: 13 opening puzzles, 10 opening phrases, then per letter 20
// word puzzles and 10 phrases.
std::string expected_phase(int position) {
    if (position < 13) return "00_opening_13_a_puzzles";
    if (position < 23) return "00B_opening_10_daily_communication";
    return (position - 23) % 30 < 20 ? "01_strict_a_to_z_20" : "02_daily_10_same_letter";
}

// Every place of the first 60; under the sanitizers the first and last place
// of each phase.
std::vector<int> language_places() {
    if (test_support::kSanitizerBuild) return {0, 12, 13, 22, 23, 42, 43, 52, 53, 59};
    std::vector<int> places(60);
    for (int position = 0; position < 60; ++position) places[position] = position;
    return places;
}
constexpr int kUnitsPerCard = test_support::kSanitizerBuild ? 3 : 12;

TEST_F(RouteWalk, EveryLanguagePlaceBuildsItsBoard) {
    start_on_hub();
    for (int position : language_places()) {
        SCOPED_TRACE(position);
        const std::size_t from = capture.printed().size();
        start_language_at(position);
        EXPECT_TRUE(controller->_qbk_live_puzzle_has_visible_pieces());
        EXPECT_EQ(stand_in_lines(from), "");
        const eng::Dictionary unit = last_unit();
        const std::string phase = text_of(unit.get(game::lessons::contract::keys::language_priority_phase));
        EXPECT_EQ(phase, expected_phase(position));
        EXPECT_EQ(unit.get(game::lessons::contract::keys::language_priority_position).to_int(), position);
        EXPECT_FALSE(unit.get(game::generator::contract::keys::word_tokens).as_packed_strings().empty());
        go_home();
    }
}

// Cards 1 to 4 are the psychology worlds, 5 to 9 the simple ones.
TEST_F(RouteWalk, EveryPsychologyWorldBuildsItsBoards) { walk_cards(1, 4, kUnitsPerCard, true); }
TEST_F(RouteWalk, EverySimpleWorldBuildsItsBoards) { walk_cards(5, 9, kUnitsPerCard, false); }

// The words a child reads in a sentence, without its punctuation.
std::vector<std::string> words_of(const std::string& text) {
    std::vector<std::string> words;
    for (const std::string& part : eng::split(text, " ", false)) {
        std::string word;
        for (char c : part)
            if (!std::ispunct((unsigned char)c) || c == '\'' || c == '-') word += c;
        if (!word.empty()) words.push_back(word);
    }
    return words;
}

// Each board of a run, START after START with the puzzle before solved: its
// sentence's words, in order, are the words on its pieces, none left out;
// each word is whole on its piece, the letters no wider than the piece.
class SentenceRun : public HubFixture {
protected:
    eng::HeadlessLoop coarse{tree, 0.25};  // the celebration's wait in fewer frames

    void start_board(int card, std::size_t count_chip) {
        tap(controller->home_buttons().front());
        bring_into_view(controller->world_cards()[std::size_t(card)]);
        tap(controller->world_cards()[std::size_t(card)]);
        wait_ms(700);
        tap(controller->setup_button("next"));
        tap(controller->piece_count_chips()[count_chip]);
        wait_ms(700);
        tap(controller->setup_button("start"));
        loop.step_frames(2);
    }
    void check_board_words(const game::board::PuzzleBoard& board) {
        const std::vector<std::string> sentence = words_of(board.educational_sentence);
        std::vector<std::string> on_pieces;
        for (const std::string& text : board.sentence_words_in_order())
            for (const std::string& word : words_of(text)) on_pieces.push_back(word);
        EXPECT_EQ(on_pieces, sentence) << board.educational_sentence;
        const double window = dynamic_cast<eng::Viewport*>(tree.get_root())->get_visible_rect().size.x;
        for (const auto& piece : board.pieces) {
            const eng::Label* label = piece ? piece->text_label.get() : nullptr;
            if (label == nullptr) continue;
            const double letters = eng::text::measure(label->get_text(), label->get_theme_font_size("font_size")).x;
            // A phone's tight row takes its words down to the least size a
            // child reads, as drawn (a crowded pile draws its pieces larger).
            EXPECT_GE(label->get_theme_font_size("font_size") * std::abs(piece->get_scale().x) + 0.01,
                      game::board::kLeastPlacedWordFont)
                << label->get_text();
            const eng::Rect2 shown = label->get_global_rect();
            EXPECT_GE(shown.size.x, letters) << label->get_text();
            EXPECT_GE(shown.position.x, -1.0) << label->get_text();
            EXPECT_LE(shown.end().x, window + 1.0) << label->get_text();
            // At 12 pieces a word fits its piece unless it is already at the
            // smallest size a child reads (a long word on a phone); smaller
            // pieces let a word reach over its neighbours' edges.
            const int font = label->get_theme_font_size("font_size");
            if (board.pieces.size() <= 12 && font > game::board::kSmallestPieceWordFont) {
                EXPECT_LE(letters, piece->get_size().x) << label->get_text();
            }
        }
    }
    // The pieces lock, the completion runs and the game returns home.
    void finish_board(game::board::PuzzleBoard& board) {
        for (const auto& piece : board.pieces)
            if (piece) piece->set_locked(true);
        coarse.advance_seconds(3.75);
        ASSERT_TRUE(controller->home_hub_panel()->is_visible());
        wait_ms(1300);
    }
};

// Solved with the mouse, a board's reading overlay builds its sentence word
// by word, each word with the punctuation after it, so every text it shows
// is the sentence as written up to a blank; the whole sentence stands as the
// last word comes in, and stays to the way home.
TEST_F(SentenceRun, TheReadingOverlayBuildsTheSentenceAsWritten) {
    start_on_hub();
    controller->debug_prints = false;
    for (int card = 0; card < 5; ++card) {  // the language and psychology worlds have sentences
        SCOPED_TRACE(card);
        start_board(card, 0);
        auto* board = dynamic_cast<game::board::PuzzleBoard*>(controller->active_board());
        ASSERT_NE(board, nullptr);
        const std::string sentence = eng::trim(board->educational_sentence);
        ASSERT_FALSE(sentence.empty());
        eng::WeakRef<game::board::PuzzleBoard> live(board);
        loop.advance_seconds(1.0);  // the pieces rise into place
        ASSERT_GT(tools::solve_live_board(tree, loop), 0);
        // One step per word from the first (each ends on a frame): the last step shows the whole sentence.
        const double one_frame = 1.0 / 60.0;
        const double build = (board->sentence_animation_word_step_sec + one_frame) * double(words_of(sentence).size() - 1);
        std::string last;
        double first_at = -1.0, whole_at = -1.0;
        for (int frame = 0; frame < 60 * 5 && live.get() != nullptr; ++frame) {
            loop.step();
            const eng::Label* overlay = live.get() ? live->reading_overlay_label() : nullptr;
            if (overlay == nullptr || !overlay->is_visible_in_tree() || overlay->get_text().empty()) continue;
            if (overlay->get_text() != last) {
                last = overlay->get_text();
                if (first_at < 0) first_at = loop.elapsed();
                const bool up_to_a_blank = last.size() == sentence.size() || std::isspace(static_cast<unsigned char>(sentence[last.size()]));
                EXPECT_TRUE(eng::begins_with(sentence, last) && up_to_a_blank)
                    << "\"" << last << "\" is not \"" << sentence << "\" as written up to a blank";
                if (last == sentence && whole_at < 0) whole_at = loop.elapsed();
            }
        }
        EXPECT_EQ(last, sentence);
        EXPECT_GE(whole_at, 0.0);
        EXPECT_LE(whole_at - first_at, build + one_frame) << "the whole sentence came late";
        for (int frame = 0; frame < 60 * 5 && !controller->home_hub_panel()->is_visible(); ++frame) loop.step();
        ASSERT_TRUE(controller->home_hub_panel()->is_visible());
        wait_ms(1300);
        capture.clear();
    }
}

struct SentenceCase {
    eng::Vector2i window;
    std::size_t count_chip;  // 12, 24 or 48 pieces
    int puzzles;             // the first puzzles of each world's route
};

TEST_F(SentenceRun, EveryBoardSentenceKeepsAllItsWords) {
    const int puzzles = test_support::kSanitizerBuild ? 4 : 30;
    const SentenceCase cases[] = {{{1280, 720}, 0, puzzles},     {{390, 844}, 0, puzzles / 3},
                                  {{390, 844}, 1, puzzles / 3},  {{844, 390}, 2, puzzles / 3},
                                  {{390, 844}, 2, puzzles / 3},  {{360, 740}, 2, puzzles / 3},
                                  {{360, 640}, 2, puzzles / 3},  {{1920, 1080}, 2, puzzles / 3}};
    start_on_hub();
    controller->debug_prints = false;
    for (const SentenceCase& c : cases) {
        dynamic_cast<eng::Viewport*>(tree.get_root())->set_size(c.window);
        loop.step_frames(2);
        for (int card = 0; card < int(controller->world_cards().size()); ++card) {
            for (int puzzle = 0; puzzle < c.puzzles; ++puzzle) {
                SCOPED_TRACE(testing::Message() << c.window.x << "x" << c.window.y << " chip " << c.count_chip
                                                << " card " << card << " puzzle " << puzzle);
                start_board(card, c.count_chip);
                auto* board = dynamic_cast<game::board::PuzzleBoard*>(controller->active_board());
                ASSERT_NE(board, nullptr);
                check_board_words(*board);
                ASSERT_NO_FATAL_FAILURE(finish_board(*board));
                capture.clear();
            }
        }
    }
}

}  // namespace
}  // namespace hub_test
