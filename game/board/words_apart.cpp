#include "game/board/words_apart.h"

#include <algorithm>
#include <limits>

namespace game::board {

std::vector<double> widths_apart(const std::vector<RowWord>& row, double gap) {
    std::vector<double> widths;
    widths.reserve(row.size());
    for (const RowWord& word : row) widths.push_back(word.width);
    // Left to right: a word only ever gets narrower, so a pair set right
    // stays right when the next pair narrows its right-hand word.
    for (std::size_t k = 1; k < row.size(); ++k) {
        double& left = widths[k - 1];
        double& right = widths[k];
        const double together = 2.0 * std::max(0.0, row[k].centre - row[k - 1].centre - gap);
        if (left + right <= together) continue;
        const double half = together / 2.0;
        if (left <= half) {
            right = together - left;
        } else if (right <= half) {
            left = together - right;
        } else {
            left = right = half;
        }
        // Neither below its least while the other has room to give.
        if (left < row[k - 1].least) {
            left = std::min(row[k - 1].least, together - row[k].least);
            right = together - left;
        } else if (right < row[k].least) {
            right = std::min(row[k].least, together - row[k - 1].least);
            left = together - right;
        }
    }
    return widths;
}

namespace {

using eng::Rect2;
using eng::Vector2;

// A word's box around a middle, moved inside the picture where it would leave it.
Rect2 box_in(const Rect2& picture, Vector2 middle, Vector2 size) {
    Vector2 at = middle - size / 2.0;
    at.x = std::max(picture.position.x, std::min(at.x, picture.end().x - size.x));
    at.y = std::max(picture.position.y, std::min(at.y, picture.end().y - size.y));
    return {at, size};
}

bool apart(const Rect2& a, const Rect2& b, double gap) {
    return a.end().x + gap <= b.position.x || b.end().x + gap <= a.position.x || a.end().y + gap <= b.position.y ||
           b.end().y + gap <= a.position.y;
}

struct Layout {
    const std::vector<WordToPlace>& words;
    const Rect2& picture;
    const WordInk& ink;
    const WordSpacing& spacing;
    std::vector<Rect2> placed;
    std::vector<WordPlace> out;
    bool crowded = false;  // a word found no free place
    // Once a row has taken two lines, every later row starts below the
    // lowest word so far (twice `apart` below it), so no two rows' lines
    // run into one.
    bool stacked = false;

    double lowest() const {
        double bottom = picture.position.y - spacing.apart;
        for (const Rect2& box : placed) bottom = std::max(bottom, box.end().y);
        return bottom;
    }

    bool free(const Rect2& box, double gap) const {
        return std::ranges::all_of(placed, [&](const Rect2& other) { return apart(box, other, gap); });
    }
    void put(std::size_t k, int font, const Rect2& box) {
        out[k] = {font, box.center() - words[k].centre};
        placed.push_back(box);
    }
    double line_room() const {
        return spacing.line_room > 0.0 ? spacing.line_room : std::numeric_limits<double>::infinity();
    }
    // The size a word takes on one of two lines in its row: as large as two
    // lines fit in the row's room, else the one-line size.
    int two_line_size(std::size_t k) const {
        return fitting(k, std::numeric_limits<double>::infinity(), (line_room() - spacing.apart) / 2.0,
                       std::min(words[k].font, kSmallestPieceWordFont));
    }
    // The largest size up to the word's own whose letters are no wider than
    // `width` and no taller than `height`, never below `least`.
    int fitting(std::size_t k, double width, double height, int least) const {
        const int font = words[k].font;
        const auto fits = [&](int size) {
            const Vector2 letters = ink(k, size);
            return letters.x <= width && letters.y <= height;
        };
        if (font <= least || fits(font)) return font;
        // Letters grow about in step with the size: start from the
        // proportional guess and step past the outline and any rounding.
        const Vector2 at_own = ink(k, font);
        const double share = std::min(width / std::max(1.0, at_own.x), height / std::max(1.0, at_own.y));
        int size = std::clamp(int(std::floor(font * share)), least, font - 1);
        while (size > least && !fits(size)) --size;
        while (size + 1 < font && fits(size + 1)) ++size;
        return size;
    }

    // The row on one line, the wider words giving way first; false (and
    // nothing placed) when a word would go below kLeastPlacedWordFont, come
    // closer than `apart` to a word of an earlier row, or rise into the
    // lines of an earlier row that took two.
    bool one_line(std::size_t first, std::size_t end) {
        std::vector<RowWord> row;
        for (std::size_t k = first; k < end; ++k) {
            const int least = std::min(words[k].font, kLeastPlacedWordFont);
            row.push_back({words[k].centre.x, ink(k, words[k].font).x, ink(k, least).x});
        }
        const std::vector<double> widths = widths_apart(row, spacing.on_line);
        std::vector<Rect2> line;
        const double top = stacked ? lowest() + 2.0 * spacing.apart : picture.position.y;
        bool fits = true;
        const double room = line_room();
        std::vector<int> fonts;
        for (std::size_t k = first; k < end; ++k) {
            fonts.push_back(fitting(k, widths[k - first], room, kLeastPlacedWordFont));
            const Vector2 size = ink(k, fonts.back());
            const Rect2 box = box_in(picture, words[k].centre, size);
            fits = fits && box.position.y >= top - 0.01 && size.x <= widths[k - first] + 0.01 &&
                   (spacing.line_room <= 0.0 || size.y <= spacing.line_room + 0.01) && free(box, spacing.apart) &&
                   std::ranges::all_of(line, [&](const Rect2& other) { return apart(box, other, spacing.on_line); });
            line.push_back(box);
        }
        if (!fits) return false;
        for (std::size_t k = first; k < end; ++k) put(k, fonts[k - first], line[k - first]);
        return true;
    }

    // One word of a row too tight for one line, at its largest free size up
    // to `cap`: on the row's upper line, else its lower one, or the other way
    // round (the two a line apart around the row's middle, both inside the
    // picture and below `top`); at kSmallestPieceWordFont or more first, then
    // smaller, and a line further out last.
    void one_word(std::size_t k, int cap, bool upper_first, double top) {
        struct Try {
            int least;
            std::vector<double> lines;  // in half lines from the middle
        };
        const Try tries[] = {{kSmallestPieceWordFont, {-1.0, 1.0}},
                             {kLeastPlacedWordFont, {-1.0, 1.0}},
                             {kLeastPlacedWordFont, {3.0, -3.0, 0.0, 5.0, -5.0, 7.0, -7.0}}};
        for (const Try& attempt : tries) {
            for (int font = cap; font >= std::min(cap, attempt.least); --font) {
                const Vector2 size = ink(k, font);
                const double half = (size.y + spacing.apart) / 2.0;
                // Both lines move in together where one would leave the
                // picture or come up to an earlier row.
                const double up = words[k].centre.y - half - size.y / 2.0;
                const double down = words[k].centre.y + half + size.y / 2.0;
                double inward = std::max(0.0, top - up);
                if (inward == 0.0) inward = std::min(0.0, picture.end().y - down);
                for (const double line : attempt.lines) {
                    const double side = upper_first ? line : -line;
                    const Vector2 middle = words[k].centre + Vector2(0.0, side * half + inward);
                    const Rect2 box = box_in(picture, middle, size);
                    if (box.position.y < top - 0.01 || !free(box, spacing.apart)) continue;
                    put(k, font, box);
                    return;
                }
            }
        }
        const int font = std::min(cap, kLeastPlacedWordFont);
        crowded = true;
        put(k, font, box_in(picture, words[k].centre, ink(k, font)));
    }
};

}  // namespace

namespace {

// One pass with every word at most `cap`; `crowded` when a word found no free place.
std::vector<WordPlace> place_words_up_to(const std::vector<WordToPlace>& words, const Rect2& picture,
                                         const WordInk& ink, const WordSpacing& spacing, bool& crowded) {
    Layout layout{words, picture, ink, spacing, {}, std::vector<WordPlace>(words.size())};
    for (std::size_t first = 0; first < words.size();) {
        std::size_t end = first;
        while (end < words.size() && words[end].row == words[first].row) ++end;
        if (!layout.one_line(first, end)) {
            // Up and down in turn, so the row reads as a zigzag in its order,
            // below the rows before it.
            const double top = std::max(picture.position.y, layout.lowest() + 2.0 * spacing.apart);
            for (std::size_t k = first; k < end; ++k) layout.one_word(k, layout.two_line_size(k), (k - first) % 2 == 0, top);
            layout.stacked = true;
        }
        first = end;
    }
    crowded = layout.crowded;
    return layout.out;
}

}  // namespace

std::vector<WordPlace> place_words(const std::vector<WordToPlace>& words, const Rect2& picture, const WordInk& ink,
                                   const WordSpacing& spacing) {
    // A picture too small for the sentence at its sizes takes it smaller,
    // size by size, until every word stands free (or all are at the least).
    int largest = kLeastPlacedWordFont;
    for (const WordToPlace& word : words) largest = std::max(largest, word.font);
    std::vector<WordToPlace> capped = words;
    for (int cap = largest;; --cap) {
        for (std::size_t k = 0; k < words.size(); ++k) capped[k].font = std::min(words[k].font, cap);
        bool crowded = false;
        std::vector<WordPlace> out = place_words_up_to(capped, picture, ink, spacing, crowded);
        if (!crowded || cap <= kLeastPlacedWordFont) return out;
    }
}

}  // namespace game::board
