#include "game/board/live_layout.h"

#include <algorithm>
#include <cmath>

namespace game::board {

namespace {

using eng::Rect2;
using eng::Vector2;

constexpr double kEdge = 6.0;       // kept free along the window's edges
constexpr double kGap = 8.0;        // between a piece and the picture, a button or the preview
constexpr double kPhoneGap = 4.0;   // between a phone's piece and a button or the HUD
constexpr double kLooseGap = 10.0;  // between loose pieces when there is room
constexpr double kMaxScale = 1.0;   // pieces are cut at most at the picture's own size
// Part of a cell that stays uncovered per axis when pieces must overlap (a
// phone's larger pieces keep as much of a finger's room with a smaller share).
constexpr double kVisibleShare = 0.55, kPhoneVisibleShare = 0.35;
// Under the words of a crowded pile the pieces without a word lie closer:
// they need only a part to take hold of.
constexpr double kPileVisibleShare = 0.25;
// A phone's window (short side under 600 px) has little room to give: its
// picture keeps most of its largest size, and a piece's body at least what a
// child's finger holds for the count (none asked past 48 pieces).
constexpr double kPhoneShortSide = 600.0, kPhoneKeptShare = 0.75;
double phone_body(int pieces) { return pieces <= 12 ? 44.0 : pieces <= 48 ? 32.0 : 0.0; }
// The picture gives up to this share of its size so the loose pieces can lie
// apart: at `kRoomySpread` they barely touch.
constexpr double kRoomyShare = 0.5, kRoomySpread = 0.8;
// Nor does it shrink a cell below a finger's width for that.
constexpr double kFingerCell = 46.0;
// A phone's picture grows for its words only as far as the loose pieces keep this spacing.
constexpr double kWordsSpread = 0.5;

Rect2 grown(const Rect2& r, double by) { return {r.position - Vector2(by, by), r.size + Vector2(2 * by, 2 * by)}; }

bool overlaps(const Rect2& a, const Rect2& b) {
    return a.position.x < b.position.x + b.size.x && b.position.x < a.position.x + a.size.x &&
           a.position.y < b.position.y + b.size.y && b.position.y < a.position.y + a.size.y;
}

bool contains(const Rect2& outer, const Rect2& inner) {
    return inner.position.x >= outer.position.x - 0.01 && inner.position.y >= outer.position.y - 0.01 &&
           inner.position.x + inner.size.x <= outer.position.x + outer.size.x + 0.01 &&
           inner.position.y + inner.size.y <= outer.position.y + outer.size.y + 0.01;
}

// The first lattice line at or after `low` that keeps `anchor` on the lattice.
double phase(double anchor, double low, double stride) {
    return anchor - std::floor((anchor - low) / stride) * stride;
}

// Lattice slots clear of every obstacle, row by row, kept in `out` when one
// is given; stops at `enough`. Returns how many were found. Each row is
// tried only against the obstacles its band meets. A slot's own part, the
// stride from its corner that no later slot covers, also stays clear of
// what is drawn over the lattice (`above`), so its piece can be taken.
std::size_t lattice(const LiveScreen& screen, Vector2 image, Vector2 stride, Vector2 origin,
                    const std::vector<Rect2>& obstacles, std::size_t enough, std::vector<Vector2>* out,
                    const std::vector<Rect2>& above = {}) {
    std::size_t found = 0;
    std::vector<const Rect2*> across;
    const double right = screen.view.x - kEdge, bottom = screen.view.y - kEdge;
    const Vector2 own{std::min(stride.x, image.x), std::min(stride.y, image.y)};
    for (double y = origin.y; y + image.y <= bottom + 0.01; y += stride.y) {
        across.clear();
        for (const Rect2& o : obstacles) {
            if (y < o.position.y + o.size.y && o.position.y < y + image.y) across.push_back(&o);
        }
        for (double x = origin.x; x + image.x <= right + 0.01; x += stride.x) {
            const Rect2 piece{{x, y}, image};
            if (std::ranges::any_of(across, [&](const Rect2* o) { return overlaps(piece, *o); })) continue;
            const Rect2 part{{x, y}, own};
            if (std::ranges::any_of(above, [&](const Rect2& o) { return overlaps(part, o); })) continue;
            if (out != nullptr) out->push_back({x, y});
            if (++found >= enough) return found;
        }
    }
    return found;
}

// A piece with a word as a crowded pile draws it: its image and body, and
// its word's letters centred on the body, maybe wider than the body.
struct WordPiece {
    Vector2 image, body, word;
    // Where the letters stand for the piece's image at `at`.
    Rect2 letters(Vector2 at) const { return {at + image / 2.0 - word / 2.0, word}; }
    // All it draws: the image and the letters.
    Rect2 drawn(Vector2 at) const { return Rect2{at, image}.merge(letters(at)); }
};

// The pieces with a word, in rows from `origin`: each piece's image and word
// start right of the word before it, and each row below the words of the
// row before, so a piece drawn later covers no word; every word lies inside
// the window and clear of the obstacles. Returns how many found a place;
// what each draws goes to `drawn`.
std::size_t word_rows(const LiveScreen& screen, const std::vector<WordPiece>& words, Vector2 origin,
                      const std::vector<Rect2>& obstacles, std::vector<Vector2>& out, std::vector<Rect2>& drawn) {
    const Rect2 window{{kEdge, kEdge}, screen.view - Vector2(2 * kEdge, 2 * kEdge)};
    // A word's outline and rounding at the size it is drawn take a few pixels more.
    constexpr double kWordSlack = 6.0;
    constexpr double kNudge = 2.0;  // steps past an obstacle
    const auto clear = [&](const Rect2& area) {
        return contains(window, area) && std::ranges::none_of(obstacles, [&](const Rect2& o) { return overlaps(area, o); });
    };
    const auto slack = [&](const WordPiece& piece) {
        WordPiece grown = piece;
        grown.word += Vector2(kWordSlack, kWordSlack);
        return grown;
    };
    std::size_t k = 0;
    for (double y = origin.y; k < words.size() && y + words[k].image.y <= window.end().y + 0.01;) {
        double under_words = 0.0;  // below the row's words
        // The left edge of what the next piece may draw: right of the last word.
        for (double free_x = origin.x; k < words.size();) {
            const WordPiece piece = slack(words[k]);
            // The image starts at the free edge, or further right where its word reaches left of it.
            const double x = free_x + std::max(0.0, free_x - piece.letters({free_x, y}).position.x);
            if (piece.drawn({x, y}).end().x > window.end().x + 0.01) break;
            if (!clear(piece.drawn({x, y}))) {
                free_x += kNudge;
                continue;
            }
            out.push_back({x, y});
            drawn.push_back(piece.drawn({x, y}));
            const Rect2 letters = piece.letters({x, y});
            under_words = std::max(under_words, letters.end().y);
            // Right of the word, and at least past the body's middle.
            free_x = std::max(letters.end().x, x + piece.image.x / 2.0) + 1.0;
            ++k;
        }
        y = under_words > 0.0 ? under_words + 1.0 : y + kNudge;
    }
    return k;
}

Rect2 preview_rect(const LiveScreen& screen, const LiveFitInput& input) {
    const Rect2& area = screen.play_area;
    const double aspect = input.texture.y / std::max(1.0, input.texture.x);
    double width = std::clamp(0.14 * screen.view.x, 96.0, 240.0);
    width = std::min(width, std::max(48.0, 0.24 * area.size.y / std::max(aspect, 0.01)));
    const Vector2 size{width, width * aspect};
    return {area.position + area.size - size, size};
}

struct Slots {
    std::vector<Vector2> points;  // only when asked for
    std::vector<Vector2> word_points;
    std::size_t capacity = 0;
};

bool phone_window(Vector2 view) { return std::min(view.x, view.y) < kPhoneShortSide; }

// The scale a loose piece is drawn at: where the words lie apart, large
// enough for a finger's body, else the picture's own.
double loose_scale(const LiveScreen& screen, const LiveFitInput& input, double scale) {
    if (!loose_words_apart(screen.view, input.pieces)) return 1.0;
    const Vector2 cell = live_cell_size(input, scale);
    return std::max(1.0, phone_body(input.pieces) / std::max(1.0, std::min(cell.x, cell.y)));
}

Slots slots_at(const LiveScreen& screen, const LiveFitInput& input, double scale, const Rect2& board,
               const Rect2& preview, double spread, std::size_t enough, bool with_points = false) {
    const double loose = loose_scale(screen, input, scale);
    const Vector2 cell = live_cell_size(input, scale) * loose;
    const Vector2 image = live_piece_image_size(input, scale) * loose;
    const Vector2 pad = (image - cell) / 2.0;
    const bool phone = phone_window(screen.view);
    const bool apart = loose_words_apart(screen.view, input.pieces) && input.words > 0 && input.word_ink;
    const Vector2 tightest =
        pad + cell * (apart ? kPileVisibleShare : phone ? kPhoneVisibleShare : kVisibleShare);
    const Vector2 roomy = image + Vector2(kLooseGap, kLooseGap);
    const Vector2 stride = tightest + (roomy - tightest) * spread;
    std::vector<Rect2> obstacles;
    // A phone's pieces lie closer to its buttons and HUD: it has no room to spare.
    for (const Rect2& r : screen.keep_clear) obstacles.push_back(grown(r, phone ? kPhoneGap : kGap));
    obstacles.push_back(grown(board, kGap));
    obstacles.push_back(grown(preview, kGap));
    std::vector<WordPiece> words;
    for (std::size_t k = 0; apart && k < input.words; ++k) words.push_back({image, cell, input.word_ink(k, loose)});
    const std::size_t pile_wanted = enough - std::min(enough, words.size());
    const double top = screen.play_area.position.y;
    Slots best;
    for (const double ox : {board.position.x + board.size.x + kGap, kEdge}) {
        for (const double oy : {board.position.y + board.size.y + kGap, top}) {
            std::vector<Vector2> word_points;
            std::vector<Rect2> word_images;
            const std::size_t placed =
                words.empty() ? 0 : word_rows(screen, words, {ox, oy}, obstacles, word_points, word_images);
            if (placed < words.size()) {
                if (placed > best.capacity) best = {{}, {}, placed};
                continue;
            }
            // The rest lie under the words' pieces, each with its own part clear of them.
            const Vector2 origin{phase(ox, kEdge, stride.x), phase(oy, top, stride.y)};
            std::vector<Vector2> points;
            const std::size_t found = placed + lattice(screen, image, stride, origin, obstacles, pile_wanted,
                                                       with_points ? &points : nullptr, word_images);
            if (found > best.capacity) {
                best.capacity = found;
                best.points = std::move(points);
                best.word_points = std::move(word_points);
            }
            if (best.capacity >= enough) break;
        }
        if (best.capacity >= enough) break;
    }
    return best;
}

// The picture's place for one arrangement, or nothing when it does not fit.
bool place_board(const LiveScreen& screen, Vector2 size, bool beside, const Rect2& preview, Rect2& board) {
    const Rect2& area = screen.play_area;
    const double x = beside ? area.position.x : area.position.x + (area.size.x - size.x) / 2.0;
    board = {{x, area.position.y}, size};
    return contains(area, board) && !overlaps(grown(board, kGap), preview);
}

}  // namespace

bool loose_words_apart(Vector2 view, int pieces) { return phone_window(view) && pieces > 24 && pieces <= 48; }

Vector2 live_cell_size(const LiveFitInput& input, double scale) {
    return {std::max(1.0, std::floor(input.texture.x * scale / std::max(1, input.cols))),
            std::max(1.0, std::floor(input.texture.y * scale / std::max(1, input.rows)))};
}

Vector2 live_piece_image_size(const LiveFitInput& input, double scale) {
    const double pad = std::ceil(input.pad_src * scale) + 1.0;
    return live_cell_size(input, scale) + Vector2(2 * pad, 2 * pad);
}

LiveSlots live_piece_slots(const LiveScreen& screen, const LiveFitInput& input, double scale, const Rect2& board,
                           const Rect2& preview) {
    const std::size_t wanted = std::size_t(std::max(0, input.pieces));
    if (wanted == 0) return {};
    // The widest spacing that still gives every piece a slot.
    double low = 0.0, high = 1.0;
    if (slots_at(screen, input, scale, board, preview, high, wanted).capacity < wanted) {
        for (int step = 0; step < 10; ++step) {
            const double mid = (low + high) / 2.0;
            (slots_at(screen, input, scale, board, preview, mid, wanted).capacity >= wanted ? low : high) = mid;
        }
        high = low;
    }
    Slots all = slots_at(screen, input, scale, board, preview, high, SIZE_MAX, true);
    LiveSlots out{{}, std::move(all.word_points)};
    const std::size_t pile = wanted - std::min(wanted, out.words.size());
    if (all.points.size() <= pile) {
        out.pile = std::move(all.points);
        return out;
    }
    // Spread over the whole tray, keeping the rows' order.
    for (std::size_t i = 0; i < pile; ++i) out.pile.push_back(all.points[i * all.points.size() / pile]);
    return out;
}

bool over_controls(const LiveScreen& screen, const Rect2& rect) {
    return std::ranges::any_of(screen.keep_clear, [&](const Rect2& control) { return overlaps(rect, control); });
}

std::optional<Vector2> free_place_near(const LiveScreen& screen, const Rect2& board, const Rect2& preview, Vector2 image,
                                       Vector2 from, const std::vector<Rect2>& others, double tolerated,
                                       const std::vector<Rect2>& above) {
    const bool phone = std::min(screen.view.x, screen.view.y) < kPhoneShortSide;
    std::vector<Rect2> obstacles{grown(board, kGap), grown(preview, kGap)};
    for (const Rect2& r : screen.keep_clear) obstacles.push_back(grown(r, phone ? kPhoneGap : kGap));
    const auto covers_too_much = [&](const Rect2& piece) {
        return std::ranges::any_of(others, [&](const Rect2& other) {
            if (!overlaps(piece, other)) return false;
            const double smaller = std::max(1.0, std::min(piece.area(), other.area()));
            return piece.intersection(other).area() / smaller > tolerated;
        });
    };
    // Enough of it to take hold of: a quarter of a grid of points over the
    // image lies clear of every piece drawn over it.
    constexpr int kGrid = 8;
    std::vector<const Rect2*> over;
    const auto can_be_taken = [&](const Rect2& piece) {
        over.clear();
        for (const Rect2& o : above) {
            if (overlaps(piece, o)) over.push_back(&o);
        }
        if (over.empty()) return true;
        int clear = 0;
        for (int gy = 0; gy < kGrid; ++gy) {
            for (int gx = 0; gx < kGrid; ++gx) {
                const Vector2 at = piece.position + piece.size * Vector2((gx + 0.5) / kGrid, (gy + 0.5) / kGrid);
                clear += std::ranges::none_of(over, [&](const Rect2* o) { return o->has_point(at); });
            }
        }
        return clear * 4 >= kGrid * kGrid;
    };
    // A few pixels apart is as near as a finger tells; the nearest clear
    // place wins, one over no other piece before one that buries one, and
    // one a press can take before one buried under the pieces drawn over it.
    constexpr double kStep = 4.0;
    std::optional<Vector2> nearest, nearest_taken, nearest_uncovering;
    double best = 0.0, best_taken = 0.0, best_uncovering = 0.0;
    const double right = screen.view.x - kEdge - image.x, bottom = screen.view.y - kEdge - image.y;
    for (double y = kEdge; y <= bottom + 0.01; y += kStep) {
        for (double x = kEdge; x <= right + 0.01; x += kStep) {
            const double d = (Vector2(x, y) - from).length_squared();
            if (nearest_uncovering && d >= best_uncovering) continue;
            const Rect2 piece{{x, y}, image};
            if (std::ranges::any_of(obstacles, [&](const Rect2& o) { return overlaps(piece, o); })) continue;
            if (!nearest || d < best) {
                nearest = piece.position;
                best = d;
            }
            // Past the check above, nearer than any uncovering place found.
            if (!can_be_taken(piece)) continue;
            if (!nearest_taken || d < best_taken) {
                nearest_taken = piece.position;
                best_taken = d;
            }
            if (!covers_too_much(piece)) {
                nearest_uncovering = piece.position;
                best_uncovering = d;
            }
        }
    }
    return nearest_uncovering ? nearest_uncovering : nearest_taken ? nearest_taken : nearest;
}

LiveFit fit_live_screen(const LiveScreen& screen, const LiveFitInput& input) {
    LiveFit fit;
    if (screen.empty() || input.texture.x <= 0 || input.texture.y <= 0) return fit;
    const Rect2 preview = preview_rect(screen, input);
    const std::size_t wanted = std::size_t(std::max(0, input.pieces));
    double best_scale = 0.0;
    Rect2 best_board;
    bool best_beside = false;
    for (const bool beside : {true, false}) {
        auto fits = [&](double scale, double spread, Rect2& board) {
            return place_board(screen, input.texture * scale, beside, preview, board) &&
                   slots_at(screen, input, scale, board, preview, spread, wanted).capacity >= wanted;
        };
        // The largest picture at a spacing.
        auto largest = [&](double spread) {
            double low = 0.0, high = kMaxScale;
            Rect2 board;
            if (fits(high, spread, board)) return high;
            // Tiny pictures draw their loose pieces so much larger that they
            // may fit where a larger picture does not: a scale that fits is
            // first found from the top down, then the halving goes on above it.
            for (double step = high / 2.0; step > kMaxScale / 64.0 && low == 0.0; step /= 2.0) {
                for (double at = high - step; at > 0.0; at -= 2.0 * step) {
                    if (fits(at, spread, board)) {
                        low = at;
                        high = std::min(kMaxScale, at + step);
                        break;
                    }
                }
            }
            if (low == 0.0) return 0.0;
            for (int step = 0; step < 16; ++step) {
                const double mid = (low + high) / 2.0;
                (fits(mid, spread, board) ? low : high) = mid;
            }
            return low;
        };
        const double tight = largest(0.0);
        const Vector2 cell_at_one = live_cell_size(input, 1.0);
        const double per_body = 1.0 / std::max(1.0, std::min(cell_at_one.x, cell_at_one.y));
        const bool phone = std::min(screen.view.x, screen.view.y) < kPhoneShortSide;
        const double finger = (phone ? phone_body(input.pieces) : kFingerCell) * per_body;
        const double kept = (phone ? kPhoneKeptShare : kRoomyShare) * tight;
        // A phone's picture also grows, as far as the loose pieces allow, so
        // that each row's words fit side by side (none asked past 48 pieces).
        const double words = phone && phone_body(input.pieces) > 0.0
                                 ? std::min(input.word_cell / std::max(1.0, cell_at_one.x), largest(kWordsSpread))
                                 : 0.0;
        const double scale = std::min(tight, std::max({largest(kRoomySpread), kept, finger, words}));
        Rect2 board;
        const double chosen = fits(scale, 0.0, board) ? scale : tight;
        if (chosen > best_scale && fits(chosen, 0.0, board)) {
            best_scale = chosen;
            best_board = board;
            best_beside = beside;
        }
    }
    if (best_scale <= 0.0) {  // nothing fits: the smallest picture at the top of the play area
        best_scale = 0.02;
        place_board(screen, input.texture * best_scale, false, preview, best_board);
    }
    LiveSlots slots = live_piece_slots(screen, input, best_scale, best_board, preview);
    // A picture placed at the left for pieces beside it whose pieces all lie
    // below it (a portrait phone) stands centred, when they all fit there too.
    const auto all_below = [&](const std::vector<Vector2>& slots, const Rect2& board) {
        const double bottom = board.position.y + board.size.y;
        return std::ranges::all_of(slots, [&](const Vector2& slot) { return slot.y >= bottom; });
    };
    if (Rect2 centred; best_beside && all_below(slots.pile, best_board) && all_below(slots.words, best_board) &&
                       place_board(screen, best_board.size, false, preview, centred)) {
        LiveSlots moved = live_piece_slots(screen, input, best_scale, centred, preview);
        if (moved.pile.size() + moved.words.size() >= slots.pile.size() + slots.words.size()) {
            best_board = centred;
            slots = std::move(moved);
        }
    }
    fit.slots = std::move(slots.pile);
    fit.word_slots = std::move(slots.words);
    fit.loose_scale = loose_scale(screen, input, best_scale);
    fit.scale = best_scale;
    fit.board_top_left = best_board.position;
    fit.board_size = best_board.size;
    fit.preview = preview;
    if (!fit.slots.empty() || !fit.word_slots.empty()) {
        const Vector2 image = live_piece_image_size(input, best_scale) * fit.loose_scale;
        Rect2 tray{fit.slots.empty() ? fit.word_slots.front() : fit.slots.front(), image};
        for (const auto* list : {&fit.slots, &fit.word_slots}) {
            for (const Vector2 slot : *list) tray = tray.merge({slot, image});
        }
        fit.tray = tray;
    }
    return fit;
}

}  // namespace game::board
