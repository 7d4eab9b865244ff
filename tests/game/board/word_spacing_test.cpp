// The words of placed pieces read as separate words: neighbours in a row
// never touch, on a phone's small pieces as on a large window's.
#include <gtest/gtest.h>

#include "engine/render/text.h"
#include "game/board/live_layout.h"
#include "game/board/words_apart.h"
#include "tests/game/board/board_fixture.h"

namespace board_test {
namespace {

using game::board::RowWord;
using game::board::widths_apart;

TEST(WordsApart, TheWiderNeighbourGivesWayFirst) {
    struct Case {
        const char* what;
        std::vector<RowWord> row;
        std::vector<double> widths;
    };
    // Centres 100 apart with a gap of 10: a pair may be 180 wide together.
    const Case cases[] = {
        {"apart already", {{50, 80}, {150, 100}}, {80, 100}},
        {"the long one shrinks to the room the short one leaves", {{50, 60}, {150, 140}}, {60, 120}},
        {"two long ones share the room", {{50, 150}, {150, 130}}, {90, 90}},
        {"a middle word narrowed on its left keeps that on its right", {{50, 40}, {150, 170}, {250, 60}}, {40, 120, 60}},
        {"a chain narrows left to right", {{50, 150}, {150, 150}, {250, 150}}, {90, 90, 90}},
        {"an empty cell between leaves more room", {{50, 150}, {250, 150}}, {150, 150}},
        {"a word at its least width takes its room from the other", {{50, 100, 0}, {150, 100, 95}}, {85, 95}},
        {"and so does the left one", {{50, 100, 95}, {150, 100, 0}}, {95, 85}},
    };
    for (const Case& c : cases) {
        const std::vector<double> widths = widths_apart(c.row, 10);
        ASSERT_EQ(widths.size(), c.widths.size()) << c.what;
        for (std::size_t k = 0; k < widths.size(); ++k) EXPECT_DOUBLE_EQ(widths[k], c.widths[k]) << c.what << " " << k;
    }
}

// Letters half as wide as their size each, lines 1.4 sizes high.
game::board::WordInk ink_of(const std::vector<int>& letters) {
    return [letters](std::size_t k, int font) { return eng::Vector2(0.5 * font * letters[k], 1.4 * font); };
}

TEST(PlaceWords, ARoomyRowStaysOnItsLineAndATightOneTakesTwoLinesInTurn) {
    using game::board::place_words;
    using game::board::WordToPlace;
    const eng::Rect2 picture{{0, 0}, {400, 120}};
    const game::board::WordSpacing spacing{10, 4, 40};
    // Row 0: short words 100 apart. Row 1: long words 50 apart, too wide side by side even at 12.
    const std::vector<WordToPlace> words{{{50, 20}, 0, 20}, {{150, 20}, 0, 20}, {{250, 20}, 0, 20},
                                         {{25, 80}, 1, 14}, {{75, 80}, 1, 14}, {{125, 80}, 1, 14}, {{175, 80}, 1, 14}};
    const std::vector<int> letters{3, 3, 3, 8, 8, 8, 8};
    const auto places = place_words(words, picture, ink_of(letters), spacing);
    ASSERT_EQ(places.size(), words.size());
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(places[k].font, 20) << k;
        EXPECT_EQ(places[k].shift, eng::Vector2()) << k;
    }
    std::vector<eng::Rect2> boxes;
    for (std::size_t k = 0; k < words.size(); ++k) {
        const eng::Vector2 size = ink_of(letters)(k, places[k].font);
        boxes.push_back({words[k].centre + places[k].shift - size / 2.0, size});
        EXPECT_GE(places[k].font, game::board::kLeastPlacedWordFont) << k;
        EXPECT_TRUE(boxes[k].position.x >= 0 && boxes[k].end().x <= 400 && boxes[k].position.y >= 0 &&
                    boxes[k].end().y <= 120)
            << k << " leaves the picture";
    }
    // Up, down, up, down: the row reads as a zigzag in its order, never side by side.
    EXPECT_LT(places[3].shift.y, 0);
    EXPECT_GT(places[4].shift.y, 0);
    EXPECT_LT(places[5].shift.y, 0);
    EXPECT_GT(places[6].shift.y, 0);
    for (std::size_t a = 0; a < boxes.size(); ++a) {
        for (std::size_t b = a + 1; b < boxes.size(); ++b) {
            EXPECT_FALSE(boxes[a].grow(1.99).intersects(boxes[b].grow(1.99))) << a << " and " << b << " touch";
        }
    }
}

// A picture too short for its rows' two lines at the words' own size: the
// sentence is placed smaller, every word free of every other and inside the
// picture, rather than a last word laid over one placed before it.
TEST(PlaceWords, ASentenceTooTallForThePictureIsPlacedSmallerWithEveryWordApart) {
    using game::board::place_words;
    using game::board::WordToPlace;
    const eng::Rect2 picture{{0, 0}, {200, 90}};
    const game::board::WordSpacing spacing{10, 4, 0};
    // Two rows of long words 50 apart: each row takes two lines.
    const std::vector<WordToPlace> words{{{25, 20}, 0, 20}, {{75, 20}, 0, 20}, {{125, 20}, 0, 20},
                                         {{25, 65}, 1, 20}, {{75, 65}, 1, 20}, {{125, 65}, 1, 20}};
    const std::vector<int> letters(words.size(), 9);
    const auto places = place_words(words, picture, ink_of(letters), spacing);
    ASSERT_EQ(places.size(), words.size());
    std::vector<eng::Rect2> boxes;
    for (std::size_t k = 0; k < words.size(); ++k) {
        const eng::Vector2 size = ink_of(letters)(k, places[k].font);
        boxes.push_back({words[k].centre + places[k].shift - size / 2.0, size});
        EXPECT_GE(places[k].font, game::board::kLeastPlacedWordFont) << k;
        EXPECT_LT(places[k].font, 20) << k;
        EXPECT_TRUE(boxes[k].position.y >= 0 && boxes[k].end().y <= 90.01) << k << " leaves the picture";
    }
    for (std::size_t a = 0; a < boxes.size(); ++a) {
        for (std::size_t b = a + 1; b < boxes.size(); ++b) {
            EXPECT_FALSE(boxes[a].grow(1.99).intersects(boxes[b].grow(1.99))) << a << " and " << b << " touch";
        }
    }
}

// A phone's picture grows for its words while the loose pieces keep room;
// a larger window, or a count past 48, keeps the picture it had.
TEST(LiveFitForWords, OnlyAPhonesPictureGrowsForItsWordsAndEveryPieceKeepsASlot) {
    struct Case {
        eng::Vector2 view;
        int cols, rows;
        bool grows;
    };
    const Case cases[] = {{{390, 844}, 6, 4, true},
                          {{844, 390}, 6, 4, true},
                          {{390, 844}, 12, 8, false},
                          {{1280, 720}, 6, 4, false},
                          {{1920, 1080}, 8, 6, false}};
    for (const Case& c : cases) {
        const int pieces = c.cols * c.rows;
        SCOPED_TRACE(std::to_string(int(c.view.x)) + "x" + std::to_string(int(c.view.y)) + " " + std::to_string(pieces));
        game::board::LiveScreen screen{c.view, {{8, 0.2 * c.view.y}, {c.view.x - 16, 0.6 * c.view.y}}, {}};
        game::board::LiveFitInput input{{1280, 720}, c.cols, c.rows, 38, pieces};
        const game::board::LiveFit plain = game::board::fit_live_screen(screen, input);
        input.word_cell = 1000.0;  // more than any window gives
        const game::board::LiveFit worded = game::board::fit_live_screen(screen, input);
        EXPECT_EQ(worded.board_size.x > plain.board_size.x + 1.0, c.grows)
            << plain.board_size.x << " -> " << worded.board_size.x;
        EXPECT_GE(worded.board_size.x, plain.board_size.x - 0.01);
        EXPECT_EQ(int(worded.slots.size()), pieces);
    }
}

class PhoneBoardTest : public BoardFixture {
protected:
    PhoneBoardTest() : BoardFixture({390, 844}) {}
};

// The lesson sentence of a psychology puzzle, whose long words run past their
// small pieces on a phone.
const std::vector<std::string> kLongWords{"Did",  "you",      "know",   "Growth", "happens", "when",
                                          "we",   "keep",     "learning", "a",    "little", "every"};

TEST_F(PhoneBoardTest, PlacedNeighboursWordsKeepAGapBetweenThem) {
    mount_board();
    build(12, kLongWords);
    solve_all();
    struct Ink {
        double left, right;
    };
    auto ink_of = [](const QBKPuzzlePiece* piece) {
        const eng::Label* label = piece->text_label.get();
        const double centre = label->get_global_rect().center().x;
        const double width = eng::text::measure(label->get_text(), label->get_theme_font_size("font_size")).x;
        return Ink{centre - width / 2.0, centre + width / 2.0};
    };
    int pairs = 0;
    for (int row = 0; row < board->rows; ++row) {
        for (int col = 1; col < board->cols; ++col) {
            const QBKPuzzlePiece* left = piece_with_id(row * board->cols + col - 1);
            const QBKPuzzlePiece* right = piece_with_id(row * board->cols + col);
            ASSERT_NE(left, nullptr);
            ASSERT_NE(right, nullptr);
            if (!left->text_label.get() || !right->text_label.get()) continue;
            ++pairs;
            // Letters plus their outlines, and a little air between.
            const double gap = ink_of(right).left - ink_of(left).right - 2.0 * board->piece_text_outline_size;
            EXPECT_GE(gap, 4.0) << left->text_label->get_text() << " | " << right->text_label->get_text();
        }
    }
    EXPECT_GT(pairs, 6);
}

}  // namespace
}  // namespace board_test
