// The words of placed pieces read as separate words: neighbours in a row
// never touch, on a phone's small pieces as on a large window's.
#include <gtest/gtest.h>

#include "engine/render/text.h"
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
    };
    for (const Case& c : cases) {
        const std::vector<double> widths = widths_apart(c.row, 10);
        ASSERT_EQ(widths.size(), c.widths.size()) << c.what;
        for (std::size_t k = 0; k < widths.size(); ++k) EXPECT_DOUBLE_EQ(widths[k], c.widths[k]) << c.what << " " << k;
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
