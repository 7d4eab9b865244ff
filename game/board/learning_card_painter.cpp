/*
 * Paints a word's card from lists of simple shapes. learning_card_word settles the word, and
 * paint_learning_card joins the background's shapes with the figure's and paints them in list
 * order, so later shapes cover earlier ones. Each shape goes through paint to one of three public
 * primitives. Ellipses and triangles test every pixel of their cut box, with hard edges and no
 * blending. Coordinates are pixels of the 1280 x 720 card, with y growing downward.
 */
#include "game/board/learning_card_painter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/string_utils.h"
#include "game/board/payload_fields.h"
#include "game/generator/generator_contract.h"

namespace game::board {

namespace {

namespace key = game::generator::contract::keys;
using eng::Color;
using eng::Vector2;

// One shape of a figure: a rectangle (corner, size), an ellipse (centre,
// radii) or a triangle (three corners).
struct CardShape {
    enum class Kind { rect, ellipse, triangle } kind;
    Vector2 a, b, c;
    Color color;
};

CardShape rect(Vector2 corner, Vector2 size, Color color) { return {CardShape::Kind::rect, corner, size, {}, color}; }
CardShape ellipse(Vector2 centre, Vector2 radii, Color color) {
    return {CardShape::Kind::ellipse, centre, radii, {}, color};
}
CardShape triangle(Vector2 a, Vector2 b, Vector2 c, Color color) { return {CardShape::Kind::triangle, a, b, c, color}; }

const Color kGreen{0.12, 0.62, 0.24, 1.0};
const Color kDarkGreen{0.06, 0.42, 0.14, 1.0};
const Color kInk{0.02, 0.04, 0.03, 1.0};

// Back to front: sky, meadow, yellow sheet, pale inner sheet. The inner sheet starts 24 pixels
// further in and is 48 smaller each way, which leaves a yellow border 24 wide. The meadow shows
// only outside that border.
std::vector<CardShape> card_background() {
    const Vector2 card(kLearningCardWidth, kLearningCardHeight);
    return {
        rect({0, 0}, card, {0.72, 0.94, 1.0, 1.0}),
        rect({0, 500}, {card.x, 220}, {0.62, 0.88, 0.48, 1.0}),
        rect({54, 54}, {1172, 612}, {1.0, 0.96, 0.55, 1.0}),
        rect({78, 78}, {1124, 564}, {0.83, 0.98, 1.0, 1.0}),
    };
}

// The order matters: the belly lies over the body, and pupils, mouth and teeth come after the
// shapes they stand on.
std::vector<CardShape> alligator() {
    std::vector<CardShape> shapes{
        ellipse({600, 390}, {360, 110}, kGreen),
        ellipse({880, 350}, {190, 92}, kGreen),
        triangle({270, 390}, {150, 330}, {150, 450}, kDarkGreen),
        ellipse({590, 430}, {270, 44}, {0.72, 0.95, 0.5, 1.0}),
    };
    for (double x : {410.0, 500.0, 590.0, 680.0, 770.0}) {
        shapes.push_back(triangle({x, 280}, {x + 34, 334}, {x - 34, 334}, kDarkGreen));
    }
    for (const auto& [eye, pupil] : {std::pair{Vector2(925, 300), Vector2(930, 302)},
                                     std::pair{Vector2(825, 300), Vector2(830, 302)}}) {
        shapes.push_back(ellipse(eye, {34, 28}, {1, 1, 1, 1}));
        shapes.push_back(ellipse(pupil, {12, 12}, kInk));
    }
    shapes.push_back(rect({805, 374}, {240, 12}, kInk));
    for (double x : {830.0, 870.0, 910.0, 950.0, 990.0}) {
        // The teeth hang from the mouth's lower edge, 374 + 12 = 386, so they have to move with
        // it.
        shapes.push_back(triangle({x, 386}, {x + 16, 386}, {x + 8, 410}, {1.0, 1.0, 0.9, 1.0}));
    }
    for (double x : {430.0, 710.0}) shapes.push_back(rect({x, 500}, {54, 74}, kDarkGreen));
    // Each foot is centred under its leg: 430 + 54 / 2 = 457.
    for (double x : {457.0, 737.0}) shapes.push_back(ellipse({x, 578}, {54, 18}, kDarkGreen));
    return shapes;
}

std::vector<CardShape> generic_object() {
    return {
        ellipse({640, 360}, {250, 170}, {0.2, 0.56, 0.95, 1.0}),
        ellipse({640, 330}, {190, 110}, {0.45, 0.82, 1.0, 1.0}),
        rect({500, 500}, {280, 56}, {0.12, 0.36, 0.7, 1.0}),
    };
}

void paint(eng::Image& image, const CardShape& shape) {
    switch (shape.kind) {
        case CardShape::Kind::rect: paint_rect(image, shape.a, shape.b, shape.color); break;
        case CardShape::Kind::ellipse: paint_ellipse(image, shape.a, shape.b, shape.color); break;
        case CardShape::Kind::triangle: paint_triangle(image, shape.a, shape.b, shape.c, shape.color); break;
    }
}

// Pixel rows and columns of a box, cut to the image.
struct PixelBox {
    int x0, y0, x1, y1;  // inclusive
};
// Rounds outward so that no touched pixel is missed. A box wholly outside the image comes out with
// its end before its start, and the callers' loops then do not run: from x 1300 on a 1280 wide
// image, x0 is 1300 and x1 is 1279.
PixelBox cut_box(const eng::Image& image, double x0, double y0, double x1, double y1) {
    return {std::max(0, int(std::floor(x0))), std::max(0, int(std::floor(y0))),
            std::min(image.get_width() - 1, int(std::ceil(x1))), std::min(image.get_height() - 1, int(std::ceil(y1)))};
}

}  // namespace

void paint_rect(eng::Image& image, Vector2 position, Vector2 size, const Color& color) {
    // Fractions are dropped toward zero, 10.9 becoming 10; the cut to the image is left to
    // fill_rect.
    image.fill_rect(eng::Rect2i(std::int64_t(position.x), std::int64_t(position.y), std::int64_t(size.x),
                                std::int64_t(size.y)),
                    color);
}

void paint_ellipse(eng::Image& image, Vector2 centre, Vector2 radii, const Color& color) {
    // Radii under 1 are raised to 1, which keeps the divisions below from meeting zero. A zero
    // radius at a whole-numbered centre still paints that pixel and its four direct neighbours.
    const double rx = std::max(1.0, radii.x), ry = std::max(1.0, radii.y);
    const PixelBox box = cut_box(image, centre.x - rx, centre.y - ry, centre.x + rx, centre.y + ry);
    for (int y = box.y0; y <= box.y1; ++y) {
        const double dy = (y - centre.y) / ry;
        for (int x = box.x0; x <= box.x1; ++x) {
            const double dx = (x - centre.x) / rx;
            if (dx * dx + dy * dy <= 1.0) image.set_pixel(x, y, color);
        }
    }
}

void paint_triangle(eng::Image& image, Vector2 a, Vector2 b, Vector2 c, const Color& color) {
    // The sign depends on the order of the corners. It cancels in the weights below, so either
    // order paints the same triangle; corners almost on one line return before the division.
    const double twice_area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
    if (std::abs(twice_area) < 0.001) return;
    const PixelBox box = cut_box(image, std::min({a.x, b.x, c.x}), std::min({a.y, b.y, c.y}),
                                 std::max({a.x, b.x, c.x}), std::max({a.y, b.y, c.y}));
    for (int y = box.y0; y <= box.y1; ++y) {
        for (int x = box.x0; x <= box.x1; ++x) {
            // The weights tell how much each corner counts at this pixel, and a negative one means
            // outside. For corners (0, 0), (4, 0), (0, 4) the pixel (1, 1) gets 8/16, 4/16 and the
            // remaining 0.25, so it is painted. Pixels on an edge have a zero weight and are
            // painted too.
            const double wa = ((b.x - x) * (c.y - y) - (c.x - x) * (b.y - y)) / twice_area;
            const double wb = ((c.x - x) * (a.y - y) - (a.x - x) * (c.y - y)) / twice_area;
            const double wc = 1.0 - wa - wb;
            if (wa >= 0.0 && wb >= 0.0 && wc >= 0.0) image.set_pixel(x, y, color);
        }
    }
}

std::string learning_card_word(const eng::Dictionary& payload, std::string_view matched_path) {
    // Trimmed before the test, so a word of blanks counts as missing and the path is tried.
    std::string word = eng::trim(first_text(payload, {key::word, key::alphabet_word, key::dictionary_word}));
    if (word.empty()) {
        const std::size_t first = matched_path.find(':');
        if (first != std::string_view::npos) {
            const std::size_t second = matched_path.find(':', first + 1);
            // Without a second colon the part runs to the end of the path. In "x:apple:3" the
            // colons are at 1 and 7, so five characters from 2 are taken.
            const std::size_t end = second == std::string_view::npos ? matched_path.size() : second;
            word = eng::capitalize(eng::trim(matched_path.substr(first + 1, end - first - 1)));
        }
    }
    return word.empty() ? "Object" : word;
}

std::string learning_card_sentence(const eng::Dictionary& payload, const std::string& board_sentence) {
    const auto sentence = first_present(payload, {key::sentence_text, key::generated_sentence_text, key::sentence});
    // The board's sentence is used only when none of the three keys is found.
    return sentence ? text_of(*sentence) : board_sentence;
}

eng::Image paint_learning_card(const std::string& word) {
    eng::Image card = eng::Image::create(kLearningCardWidth, kLearningCardHeight);
    card.fill({0.73, 0.94, 1.0, 1.0});
    std::vector<CardShape> shapes = card_background();
    // Case is ignored because a word taken from the path arrives capitalised.
    const std::vector<CardShape> figure = eng::to_lower(word) == "alligator" ? alligator() : generic_object();
    shapes.insert(shapes.end(), figure.begin(), figure.end());
    for (const CardShape& shape : shapes) paint(card, shape);
    return card;
}

}  // namespace game::board
