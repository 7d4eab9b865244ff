// The board's layout on the live play screen: the picture as large as the
// free band between the HUD and the bottom buttons allows, and a slot for
// every loose piece on the screen, clear of the buttons, the HUD, the picture
// and its small preview. Pure computation.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/math_types.h"

namespace game::board {

// What the screen around the board holds, as the home controller reports it.
struct LiveScreen {
    eng::Vector2 view;                    // the window
    eng::Rect2 play_area;                 // where the picture may go
    std::vector<eng::Rect2> keep_clear;   // buttons, HUD strip, coin counter
    bool empty() const { return play_area.size.x < 1.0 || play_area.size.y < 1.0; }
};

struct LiveFitInput {
    eng::Vector2 texture;   // picture size, source pixels
    int cols = 4, rows = 3;
    int pad_src = 38;       // knob pad around a cell, source pixels
    int pieces = 12;        // loose pieces to place
    // The least cell width at which the words of each row stand side by
    // side, apart, at a size a child reads; 0 without words.
    double word_cell = 0.0;
    // Where the words lie apart: how many loose pieces carry a word, and the
    // letters of word k with their outline as drawn on a piece at `scale`.
    // A word wider than its piece's body reaches past it on both sides.
    std::size_t words = 0;
    std::function<eng::Vector2(std::size_t word, double scale)> word_ink = nullptr;
};

// A crowded pile on a phone's window (short side under 600 px, more than 24
// and up to 48 pieces): its loose pieces are drawn at least a finger's body
// large, the picture smaller where the room asks for it, and the pieces with
// a word lie in rows of their own above the rest, each word uncovered.
bool loose_words_apart(eng::Vector2 view, int pieces);
// The size a word is shown at on a loose piece of such a pile, and the least
// it takes at rest or in the hand.
inline constexpr int kLooseWordFont = 14;
inline constexpr int kLeastLooseWordFont = 12;

struct LiveFit {
    double scale = 1.0;
    eng::Vector2 board_top_left, board_size;
    eng::Rect2 preview;
    // Top-left corners of piece images, in drawing order: a later slot never
    // covers the top-left part of an earlier one, so every piece keeps a
    // visible part to take hold of.
    std::vector<eng::Vector2> slots;
    eng::Rect2 tray;  // the bounds of the slots
    // Where the words lie apart: the scale loose pieces are drawn at and a
    // slot for each piece with a word, in the order of `LiveFitInput::word_ink`,
    // drawn over every slot above.
    double loose_scale = 1.0;
    std::vector<eng::Vector2> word_slots;
};

// Sizes of one piece at a scale: the cell and the whole image with its pads.
eng::Vector2 live_cell_size(const LiveFitInput& input, double scale);
eng::Vector2 live_piece_image_size(const LiveFitInput& input, double scale);

// The largest picture for which every piece gets a slot; nothing fits only
// when the play area is empty.
LiveFit fit_live_screen(const LiveScreen& screen, const LiveFitInput& input);

// Slots for the loose pieces around a picture already placed at `board`:
// the pile's, and where the words lie apart, the words' pieces'.
struct LiveSlots {
    std::vector<eng::Vector2> pile, words;
};
LiveSlots live_piece_slots(const LiveScreen& screen, const LiveFitInput& input, double scale, const eng::Rect2& board,
                           const eng::Rect2& preview);

// Whether a loose piece's image at `rect` lies over a button, the HUD strip,
// the coin counter or the status line.
bool over_controls(const LiveScreen& screen, const eng::Rect2& rect);

// The place nearest `from` (a top-left corner) for a loose piece's image of
// `image` size that lies on the screen, beside the picture at `board` and
// clear of its preview and of what the screen keeps clear; among those, the
// nearest that covers none of `others` more than `tolerated` of the smaller
// of the two and keeps a quarter of the image clear of `above` (the pieces
// drawn over it), where there is one, else the nearest that keeps that
// quarter. Nothing when no place is free.
std::optional<eng::Vector2> free_place_near(const LiveScreen& screen, const eng::Rect2& board, const eng::Rect2& preview,
                                            eng::Vector2 image, eng::Vector2 from, const std::vector<eng::Rect2>& others,
                                            double tolerated, const std::vector<eng::Rect2>& above = {});

}  // namespace game::board
