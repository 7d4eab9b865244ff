// The props of each place in the scene puzzle, each drawn around its anchor.
#include <cmath>
#include <map>
#include <vector>

#include "game/legacy/scene_puzzle_painter.h"

namespace game::legacy {
namespace {

using eng::Rect2;
using eng::Vector2;
using Canvas = eng::CanvasItem;

// Sets both the number of books and flowers and the hue step. Books go six to a row, so 12 fills
// two rows, and the last flower stands at x = 120 + 90 * 11 = 1110. A larger count adds rows and
// widens the flower bed.
constexpr int kRainbowCount = 12;

// The cast keeps the division from being done in whole numbers, which would give hue 0 for k from
// 0 to 11. With it, k = 3 gives 0.25, and the twelve hues stay below 1, where the colour wheel
// would start again.
eng::Color rainbow(int k) { return eng::Color::from_hsv(double(k) / kRainbowCount, 0.55, 0.95); }

// dx and dy lead from the anchor to the top left corner, not to the centre, and y grows downwards.
// The barn's walls (-110, -40, 220, 170) thus reach from 110 left to 110 right and from 40 above
// to 130 below the anchor.
Rect2 around(Vector2 anchor, double dx, double dy, double w, double h) {
    return Rect2(anchor.x + dx, anchor.y + dy, w, h);
}

// Later shapes cover earlier ones, so the wheels come after the body and each hub after its tyre.
void tractor(Canvas& c, Vector2 a) {
    c.draw_rect(around(a, -90, -50, 180, 60), hex_color("#e43d30"));
    c.draw_rect(around(a, -30, -105, 70, 55), hex_color("#ff6b4a"));
    c.draw_circle(a + Vector2(-55, 25), 42, hex_color("#222222"));
    c.draw_circle(a + Vector2(-55, 25), 14, hex_color("#dddddd"));
    c.draw_circle(a + Vector2(70, 35), 28, hex_color("#222222"));
    c.draw_circle(a + Vector2(70, 35), 10, hex_color("#dddddd"));
}

void barn(Canvas& c, Vector2 a) {
    c.draw_rect(around(a, -110, -40, 220, 170), hex_color("#b23a32"));
    // The roof's lower edge lies on the top of the walls at -40 and juts out 25 on either side.
    c.draw_colored_polygon({a + Vector2(-135, -40), a + Vector2(0, -140), a + Vector2(135, -40)}, hex_color("#7a2520"));
    c.draw_rect(around(a, -35, 40, 70, 90), hex_color("#6d2d25"));
}

void bookshelf(Canvas& c, Vector2 a) {
    c.draw_rect(around(a, -95, -150, 190, 300), hex_color("#80543a"));
    for (int shelf = 0; shelf < 4; ++shelf) {
        // The boards lie at -90, -30, 30 and 90 from the anchor. The books below use the same
        // spacing of 60: row 0 ends at -140 + 48 = -92, just above the first board's centre line,
        // and row 1 at -32. Change both together.
        const double y = a.y - 150 + 60 * (shelf + 1);
        c.draw_line(Vector2(a.x - 95, y), Vector2(a.x + 95, y), hex_color("#4b2f20"), 6);
    }
    for (int k = 0; k < kRainbowCount; ++k) {
        const int row = k / 6;
        const int column = k % 6;
        c.draw_rect(around(a, -85 + column * 29, -140 + row * 60, 22, 48), rainbow(k));
    }
}

// Also drawn by student_desks and bread_table, so a change here shows in the library, classroom,
// school and bakery.
void table(Canvas& c, Vector2 a) {
    c.draw_rect(around(a, -90, -20, 180, 22), hex_color("#9a633d"));
    c.draw_rect(around(a, -80, 2, 16, 60), hex_color("#6a3f26"));
    c.draw_rect(around(a, 64, 2, 16, 60), hex_color("#6a3f26"));
    c.draw_rect(around(a, -20, -60, 40, 40), hex_color("#3b76ff"));
}

void patient_bed(Canvas& c, Vector2 a) {
    c.draw_rect(around(a, -150, 10, 300, 45), hex_color("#7cc7e8"));
    // Reaches down to 12, over the frame's top at 10, so no gap shows between them.
    c.draw_rect(around(a, -140, -20, 280, 32), hex_color("#ffffff"));
    c.draw_circle(a + Vector2(-115, -30), 24, hex_color("#f2c18d"));
}

void medical_chart(Canvas& c, Vector2 a) {
    c.draw_rect(around(a, -70, -90, 140, 180), hex_color("#ffffff"));
    const eng::Color red = hex_color("#e53935");
    // Each stroke starts where the one before it ends, which makes the three lines one unbroken
    // curve.
    c.draw_line(a + Vector2(-55, 0), a + Vector2(-15, -45), red, 5);
    c.draw_line(a + Vector2(-15, -45), a + Vector2(15, 40), red, 5);
    c.draw_line(a + Vector2(15, 40), a + Vector2(55, -10), red, 5);
}

void board(Canvas& c, Vector2 a) {
    c.draw_rect(around(a, -260, -80, 520, 160), hex_color("#25684f"));
    c.draw_string(a + Vector2(-185, 10), "Quillbrook English", 36, eng::Color(1, 1, 1, 1), eng::text::HAlign::Left, 420);
}

// Takes an anchor only to fit the pointer type in PlacedProp and ignores it; the desks stand at
// fixed places.
void student_desks(Canvas& c, Vector2) {
    for (double x : {340.0, 640.0, 940.0}) table(c, Vector2(x, 540));
}

void oven(Canvas& c, Vector2 a) {
    c.draw_rect(around(a, -110, -90, 220, 180), hex_color("#5a5f66"));
    c.draw_rect(around(a, -75, -35, 150, 90), hex_color("#ffb347"));
    for (int k = -1; k <= 1; ++k) c.draw_circle(a + Vector2(45.0 * k, -62), 10, hex_color("#222222"));
}

void bread_table(Canvas& c, Vector2 a) {
    table(c, a);
    // The centres run from -80 to 80 in steps of 40. The middle one overlaps the box that table
    // has drawn, so table must come first.
    for (int k = 0; k < 5; ++k) c.draw_circle(a + Vector2(-80 + 40.0 * k, -65), 17, hex_color("#c9823a"));
}

void workbench(Canvas& c, Vector2 a) {
    c.draw_rect(around(a, -130, -20, 260, 28), hex_color("#8a5a36"));
    c.draw_rect(around(a, -115, 8, 20, 70), hex_color("#5b3a24"));
    c.draw_rect(around(a, 95, 8, 20, 70), hex_color("#5b3a24"));
    c.draw_line(a + Vector2(-60, -30), a + Vector2(40, -55), hex_color("#d0d0d0"), 10);
}

void wood_stack(Canvas& c, Vector2 a) {
    // Each plank lies 18 higher and 18 further right than the last; with a height of 16 this
    // leaves a gap of 2 between them.
    for (int k = 0; k < 5; ++k) c.draw_rect(around(a, -80 + 18.0 * k, -18.0 * k, 120, 16), hex_color("#9b6539"));
}

void flowers(Canvas& c, Vector2) {
    for (int k = 0; k < kRainbowCount; ++k) {
        // The sine of k moves each stem up or down by at most 28 around y = 540. It depends on k
        // alone, so the flowers don't jump between redraws.
        const Vector2 base(120 + 90.0 * k, 540 + 28 * std::sin(double(k)));
        c.draw_line(base, base + Vector2(0, -55), hex_color("#2d8b3f"), 5);
        c.draw_circle(base + Vector2(0, -62), 14, rainbow(k));
    }
}

void water_can(Canvas& c, Vector2 a) {
    const eng::Color blue = hex_color("#78b7d8");
    c.draw_rect(around(a, -50, -40, 100, 70), blue);
    c.draw_circle(a + Vector2(50, -5), 35, blue);
    // The spout starts inside the body, whose left edge is at -50, so the two join without a gap.
    c.draw_line(a + Vector2(-45, -20), a + Vector2(-115, -80), blue, 10);
}

void car(Canvas& c, Vector2 a) {
    c.draw_rect(around(a, -120, -40, 240, 55), hex_color("#ff4747"));
    c.draw_rect(around(a, -65, -85, 130, 45), hex_color("#ff6b6b"));
    c.draw_circle(a + Vector2(-70, 20), 24, hex_color("#222222"));
    c.draw_circle(a + Vector2(70, 20), 24, hex_color("#222222"));
}

void traffic_light(Canvas& c, Vector2 a) {
    c.draw_rect(around(a, -8, 60, 16, 150), hex_color("#333333"));
    c.draw_rect(around(a, -35, -90, 70, 150), hex_color("#222222"));
    const char* lamps[] = {"#ff3b30", "#ffd60a", "#34c759"};
    // Lamp centres at -60, -15 and 30 with radius 18 leave 9 between lamps and stay inside the
    // housing, which spans -90 to 60.
    for (int k = 0; k < 3; ++k) c.draw_circle(a + Vector2(0, -60 + 45.0 * k), 18, hex_color(lamps[k]));
}

// A painter and the spot it is drawn around. The plain function pointer means that a new painter
// needs exactly this signature, even if it has no use for the anchor.
struct PlacedProp {
    void (*paint)(Canvas&, Vector2);
    Vector2 anchor;
};

// Built on the first call and then shared. The keys are the same ten as in backgrounds(), so a new
// place needs an entry in both tables. The empty anchors belong to painters that ignore them.
const std::map<std::string, std::vector<PlacedProp>>& props_by_place() {
    static const std::vector<PlacedProp> clinic{{patient_bed, {900, 430}}, {medical_chart, {260, 300}}};
    static const std::vector<PlacedProp> classroom{{board, {640, 220}}, {student_desks, {}}};
    static const std::map<std::string, std::vector<PlacedProp>> table_of_props{
        {"farm", {{tractor, {250, 470}}, {barn, {970, 355}}}},
        {"library", {{bookshelf, {220, 270}}, {table, {850, 500}}}},
        {"clinic", clinic},
        {"hospital", clinic},
        {"classroom", classroom},
        {"school", classroom},
        {"bakery", {{oven, {900, 405}}, {bread_table, {300, 500}}}},
        {"workshop", {{workbench, {850, 470}}, {wood_stack, {250, 500}}}},
        {"garden", {{flowers, {}}, {water_can, {260, 500}}}},
        {"street", {{car, {850, 500}}, {traffic_light, {260, 300}}}},
    };
    return table_of_props;
}

}  // namespace

// The name must match a key exactly, including case; an unknown one draws no props. Props are
// painted in list order, so a later one would cover an earlier one.
void paint_scene_props(eng::CanvasItem& canvas, const std::string& environment) {
    const auto found = props_by_place().find(environment);
    if (found == props_by_place().end()) return;
    for (const PlacedProp& prop : found->second) prop.paint(canvas, prop.anchor);
}

}  // namespace game::legacy
