/*
 * Turns a word into one of seven simple pictures and paints it. object_symbol_for picks the symbol
 * by looking for known keys inside the word, and draw_kids_object_symbol sizes it from the area
 * and stacks a few discs, rectangles and lines. Later shapes cover earlier ones, so the order of
 * calls within a case is part of the drawing.
 */
#include "game/generator/object_symbol.h"

#include <algorithm>
#include <initializer_list>

#include "game/generator/image_painter.h"

namespace game::generator {
namespace {

using namespace paint;

struct SymbolGroup {
    std::initializer_list<std::string_view> keys;
    ObjectSymbol symbol;
};
// The order decides when a word holds keys of two groups: "catbird" is a Bird, because that row
// comes before the one with "cat". A new symbol needs a row here and a case in the switch below.
const SymbolGroup kGroups[] = {
    {{"apple", "fruit", "banana", "orange"}, ObjectSymbol::Fruit},
    {{"bird", "eagle", "duck"}, ObjectSymbol::Bird},
    {{"car", "bus", "truck", "airplane"}, ObjectSymbol::Vehicle},
    {{"tree", "plant", "flower"}, ObjectSymbol::Plant},
    {{"book", "desk", "school"}, ObjectSymbol::Book},
    {{"animal", "dog", "cat", "bear"}, ObjectSymbol::AnimalFace},
};

constexpr eng::Color kFruitRed{0.92, 0.16, 0.14};
constexpr eng::Color kStalkBrown{0.38, 0.2, 0.08};
constexpr eng::Color kLeafGreen{0.22, 0.7, 0.26};
constexpr eng::Color kBirdBlue{0.12, 0.48, 0.92};
constexpr eng::Color kWheel{0.05, 0.05, 0.06};
constexpr eng::Color kTrunkBrown{0.42, 0.22, 0.1};
constexpr eng::Color kBookRed{0.95, 0.32, 0.25};
constexpr eng::Color kFaceBrown{0.72, 0.44, 0.22};

}  // namespace

ObjectSymbol object_symbol_for(std::string_view word_key) {
    for (const SymbolGroup& group : kGroups) {
        for (std::string_view key : group.keys) {
            // A key may sit anywhere in the word, so "pineapple" finds "apple" and gives Fruit.
            if (word_key.find(key) != std::string_view::npos) return group.symbol;
        }
    }
    return ObjectSymbol::Target;
}

void draw_kids_object_symbol(eng::Image& image, const eng::Rect2i& area, std::string_view word_key,
                             const eng::Color& colour) {
    // An area of 200 x 300 puts the centre 100 across and 156 down, slightly below the middle,
    // with r = 48.
    const int cx = int(area.position.x + area.size.x / 2);
    const int cy = int(area.position.y + trunc_int(0.52 * double(area.size.y)));
    const int r = trunc_int(0.24 * double(std::min(area.size.x, area.size.y)));
    const eng::Vector2i centre{cx, cy};
    switch (object_symbol_for(word_key)) {
        case ObjectSymbol::Fruit:
            draw_circle(image, centre, r, kFruitRed);
            // The stalk starts 34 pixels above the disc and is 42 long, so it overlaps the disc by
            // 8 at any radius.
            draw_rect(image, {cx - 8, cy - (r + 34), 16, 42}, kStalkBrown);
            draw_circle(image, {cx + 34, cy - (r + 16)}, trunc_int(0.28 * r), kLeafGreen);
            break;
        case ObjectSymbol::Bird:
            draw_circle(image, centre, r, kBirdBlue);
            draw_circle(image, {cx + r, cy - r / 3}, r / 2, tint(kBirdBlue, kWhite, 0.18));
            draw_line(image, {cx - r, cy}, {cx + r, cy}, kWhite, std::max(8, r / 8));
            break;
        case ObjectSymbol::Vehicle:
            // With r = 48 the body ends at cy + 32 and the wheels reach cy + 36, so they stick out
            // below it.
            draw_rect(image, {cx - r, cy - r / 3, 2 * r, r}, kBirdBlue);
            draw_circle(image, {cx - r / 2, cy + r / 2}, r / 4, kWheel);
            draw_circle(image, {cx + r / 2, cy + r / 2}, r / 4, kWheel);
            break;
        case ObjectSymbol::Plant:
            // The trunk goes first and the crown covers its upper part: with r = 48 the crown
            // reaches cy + 36 and the trunk cy + 48.
            draw_rect(image, {cx - r / 8, cy, r / 4, r}, kTrunkBrown);
            draw_circle(image, {cx, cy - r / 4}, r, kLeafGreen);
            break;
        case ObjectSymbol::Book:
            draw_rect(image, {cx - r, cy - r / 2, 2 * r, r}, kBookRed);
            draw_line(image, {cx, cy - r / 2}, {cx, cy + r / 2}, kWhite, std::max(6, r / 12));
            break;
        case ObjectSymbol::AnimalFace:
            draw_circle(image, centre, r, kFaceBrown);
            draw_circle(image, {cx - r / 2, cy - r / 2}, r / 3, kFaceBrown);
            draw_circle(image, {cx + r / 2, cy - r / 2}, r / 3, kFaceBrown);
            break;
        case ObjectSymbol::Target:
            // The rings must go from large to small; r = 48 gives radii 48, 29 and 15. Only this
            // symbol uses the caller's colour.
            draw_circle(image, centre, r, colour);
            draw_circle(image, centre, trunc_int(0.62 * r), kWhite);
            draw_circle(image, centre, trunc_int(0.32 * r), tint(colour, kBlack, 0.12));
            break;
    }
}

}  // namespace game::generator
