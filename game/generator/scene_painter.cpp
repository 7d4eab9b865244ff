/*
 * Paints picture scenes chosen by a text key, using flat rectangles, discs, triangles and borders
 * drawn into an image. The two scene painters get the key from scene_painter_key, turn the target
 * rectangle into an Area, then compare the key with literal lists to choose a setting, figures and
 * props. Settings measure from the Area's edges, figures and props from one anchor point. Later
 * shapes cover earlier ones, so the order of calls is the depth order, back to front. Nothing is
 * kept between calls, and draw_scene_background has to run before draw_real_scene because it fills
 * the whole image.
 */
#include "game/generator/scene_painter.h"

#include <algorithm>
#include <cstdlib>

#include "game/generator/generator_contract.h"
#include "game/generator/image_painter.h"
#include "game/services/record_fields.h"

namespace game::generator {
namespace {

using namespace paint;
using eng::Color;
using eng::Image;
using eng::Rect2i;
using eng::Vector2i;

namespace colours {
// Components run from 0 to 1. Painters that want a thinner layer call with_alpha where they draw,
// so a change to a value here reaches each scene that uses the name.
constexpr Color sky_blue{0.45, 0.72, 0.95};
constexpr Color light_sky{0.72, 0.86, 0.98};
constexpr Color grass{0.32, 0.66, 0.28};
constexpr Color warm_brown{0.62, 0.44, 0.28};
constexpr Color dark_brown{0.36, 0.22, 0.12};
constexpr Color very_light_blue{0.88, 0.95, 1.0};
constexpr Color near_white{0.96, 0.97, 0.98};
constexpr Color sandy{0.84, 0.72, 0.52};
constexpr Color pale_blue_wall{0.8, 0.9, 0.97};
constexpr Color wood{0.66, 0.46, 0.26};
constexpr Color window_blue{0.62, 0.82, 0.98};
constexpr Color board_green{0.12, 0.42, 0.3};
constexpr Color gold{1.0, 0.82, 0.18};
constexpr Color desk_brown{0.55, 0.36, 0.2};
constexpr Color dark{0.16, 0.14, 0.14};
constexpr Color cream{0.98, 0.93, 0.82};
constexpr Color grey{0.62, 0.64, 0.66};
constexpr Color yellow{1.0, 0.88, 0.24};
constexpr Color pale_yellow{1.0, 0.96, 0.72};
constexpr Color tan{0.82, 0.7, 0.52};
constexpr Color asphalt{0.28, 0.28, 0.3};
constexpr Color tree_green{0.2, 0.6, 0.24};
constexpr Color skin{0.98, 0.78, 0.6};
constexpr Color dark_red{0.6, 0.1, 0.12};
constexpr Color navy{0.12, 0.16, 0.32};
constexpr Color straw{0.94, 0.8, 0.36};
constexpr Color blue{0.22, 0.42, 0.92};
constexpr Color light_blue{0.5, 0.66, 0.98};
constexpr Color orange{0.98, 0.58, 0.18};
constexpr Color red{0.88, 0.2, 0.18};
constexpr Color green{0.26, 0.72, 0.32};
constexpr Color white{1, 1, 1};
constexpr Color violet{0.58, 0.34, 0.92};
constexpr Color slate{0.28, 0.32, 0.38};
constexpr Color near_black{0.08, 0.08, 0.1};
constexpr Color pink{0.96, 0.62, 0.72};
constexpr Color black{0, 0, 0};
}  // namespace colours

using namespace colours;

// The area with x, y, w, h as plain ints.
struct Area {
    // x and y are the top left corner in image pixels; settings add them to their offsets so that
    // the picture moves with the area.
    int x, y, w, h;
    int cx() const { return x + w / 2; }
    // The anchor line for figures lies below the middle: y = 0 and h = 720 give 0.58 * 720 =
    // 417.6, cut to 417. Moving it shifts the figures in both scene painters and the tractor,
    // while the rooms stay put, since they measure from the area's edges.
    int cy() const { return y + trunc_int(0.58 * h); }
};

// Takes a corner and a size, unlike disc, which takes a centre: a disc of radius 20 is 40 pixels
// wide and starts 20 to the left of its x.
void rect(Image& img, int x, int y, int w, int h, const Color& c) { draw_rect(img, {x, y, w, h}, c); }
void disc(Image& img, int x, int y, int r, const Color& c) { draw_circle(img, {x, y}, r, c); }

// ---- settings ----

void classroom(Image& img, const Area& a) {
    // Wall and floor share this one height and the floor takes what is left, so rounding cannot
    // open a gap: h = 720 gives a wall of 460 and a floor of 260.
    const int wall_h = trunc_int(0.64 * a.h);
    rect(img, a.x, a.y, a.w, wall_h, pale_blue_wall);
    rect(img, a.x, a.y + wall_h, a.w, a.h - wall_h, wood);
    // Both windows sit 130 pixels in from their side. The right one also takes off its own width
    // of 230, so w = 1280 puts them at 130 and 920.
    for (int left : {a.x + 130, a.x + a.w - 130 - 230}) {
        rect(img, left, a.y + 85, 230, 145, window_blue);
        draw_border(img, {left, a.y + 85, 230, 145}, white.with_alpha(0.9), 6);
    }
    const Rect2i blackboard{a.x + 410, a.y + 115, a.w - 820, 150};
    draw_rect(img, blackboard, board_green);
    // The board gives up 410 pixels on both sides to the windows, so w = 1280 leaves it 460 wide.
    // At 820 or less no width is left, and the frame is skipped.
    if (blackboard.size.x > 0) draw_border(img, blackboard, gold, 8);
    // With w = 1280 the step is 940 / 4 = 235, and the desks start at 170, 405, 640 and 875. The
    // lower bound of 120 keeps them spread in a narrow area, where desks 150 wide then overlap by
    // 30.
    const int step = std::max(120, (a.w - 340) / 4);
    const int top = a.y + trunc_int(0.78 * a.h);
    for (int i = 0; i < 4; ++i) {
        const int left = a.x + 170 + i * step;
        rect(img, left, top, 150, 45, desk_brown);
        rect(img, left + 18, top + 45, 22, 60, dark);
        rect(img, left + 110, top + 45, 22, 60, dark);
    }
}

// Unlike classroom, which fills the area, this leaves a margin of 50 pixels at the sides
// untouched, so whatever the image already holds stays visible around the room.
void home(Image& img, const Area& a) {
    rect(img, a.x + 50, a.y + 70, a.w - 100, a.h - 130, cream.with_alpha(0.86));
    rect(img, a.x + 120, a.y + 120, 180, 120, window_blue.with_alpha(0.9));
    draw_border(img, {a.x + 120, a.y + 120, 180, 120}, white.with_alpha(0.82), 5);
    rect(img, a.x + a.w - 280, a.y + 125, 170, 115, window_blue.with_alpha(0.86));
    // The strip is 70 tall and ends 45 above the area's bottom. The wall ends 60 above it, so the
    // strip covers the wall's last 55 pixels and has to come after it.
    rect(img, a.x + 65, a.y + a.h - 45 - 70, a.w - 130, 70, warm_brown.with_alpha(0.72));
}

void clinic_room(Image& img, const Area& a) {
    rect(img, a.x + 55, a.y + 55, a.w - 110, a.h - 110, very_light_blue.with_alpha(0.88));
}

// The shelf boards follow the area's width but the books do not: the last of the 18 starts at 65 +
// 48 * 17 = 881 and ends at 909, whatever the width.
void library_shelves(Image& img, const Area& a) {
    for (int j = 0; j < 3; ++j) {
        const int top = a.y + 45 + 90 * j;
        rect(img, a.x + 40, top, a.w - 80, 70, dark_brown);
        for (int i = 0; i < 18; ++i) {
            // The hue moves 37 degrees per book and 55 per shelf, so neighbours differ without a
            // random source and the picture repeats exactly. The division brings it to the range 0
            // to 1: i = 10 and j = 1 give 425 % 360 = 65, or about 0.18.
            const Color book = Color::from_hsv(double((37 * i + 55 * j) % 360) / 360.0, 0.55, 0.92);
            rect(img, a.x + 65 + 48 * i, top + 12, 28, 48, book);
        }
    }
}

void garage(Image& img, const Area& a) {
    rect(img, a.x + 55, a.y + 60, a.w - 110, a.h - 120, grey.with_alpha(0.88));
    rect(img, a.x + 95, a.y + 105, a.w - 190, 105, dark.with_alpha(0.92));
    for (int i = 0; i < 5; ++i) rect(img, a.x + 140 + 85 * i, a.y + 125, 45, 14, yellow.with_alpha(0.95));
}

void court(Image& img, const Area& a) {
    rect(img, a.x + 60, a.y + 65, a.w - 120, a.h - 125, tan.with_alpha(0.86));
    rect(img, a.x + 125, a.y + 110, a.w - 250, 105, dark_brown.with_alpha(0.92));
    // The columns come last to stand in front of the dark panel, and rise 5 pixels above its top
    // edge.
    for (int i = 0; i < 4; ++i) rect(img, a.x + 170 + 145 * i, a.y + 105, 32, a.h - 180, warm_brown.with_alpha(0.88));
}

// Declared ahead of its body because learning draws a book, while the props are defined after the
// settings.
void open_book(Image& img, int x, int y);

void learning(Image& img, const Area& a) {
    rect(img, a.x + 70, a.y + 80, a.w - 140, a.h - 160, pale_yellow.with_alpha(0.8));
    open_book(img, a.x + trunc_int(0.62 * a.w), a.y + trunc_int(0.58 * a.h));
}

void safe_road(Image& img, const Area& a) {
    rect(img, a.x + 40, a.y + 60, a.w - 80, a.h - 120, light_sky.with_alpha(0.78));
    // The road has to come before the dashes, which lie on it: with h = 720 it runs from 417 to
    // 647 and the dashes from 518 to 528.
    rect(img, a.x + 40, a.y + trunc_int(0.58 * a.h), a.w - 80, trunc_int(0.32 * a.h), asphalt.with_alpha(0.96));
    for (int i = 0; i < 6; ++i) rect(img, a.x + 95 + 140 * i, a.y + trunc_int(0.72 * a.h), 72, 10, yellow);
}

void nature(Image& img, const Area& a) {
    rect(img, a.x + 40, a.y + 50, a.w - 80, trunc_int(0.48 * a.h), light_sky.with_alpha(0.78));
    // The grass must follow the sky, because it covers their overlap: with h = 720 the sky ends at
    // 395 and the grass starts at 360.
    rect(img, a.x + 40, a.y + trunc_int(0.5 * a.h), a.w - 80, trunc_int(0.42 * a.h), grass.with_alpha(0.88));
    // With w = 1280 the step is 1100 / 7 = 157, which puts the trees at 90, 247 and so on up to
    // 1032. A narrow area falls back to 70, less than the 84 a crown spans, so the crowns overlap.
    const int step = std::max(70, (a.w - 180) / 7);
    for (int i = 0; i < 7; ++i) {
        const int tx = a.x + 90 + i * step;
        // Odd trees stand 30 pixels lower, which splits the row into a far and a near line.
        const int ty = a.y + trunc_int(0.5 * a.h) + (i % 2 == 1 ? 30 : 0);
        rect(img, tx - 10, ty - 5, 20, 85, warm_brown);
        // The crown reaches 17 pixels below ty and the trunk starts 5 above it, so the crown has
        // to be painted second to cover the trunk's end.
        disc(img, tx, ty - 25, 42, tree_green.with_alpha(0.95));
    }
}

void field_rows(Image& img, const Area& a) {
    // The rows keep a fixed spacing of 32 and need 210 pixels from here down: with h = 720 they
    // run from 417 to 627.
    const int first = a.y + trunc_int(0.58 * a.h);
    for (int i = 0; i < 7; ++i) {
        const int row = first + 32 * i;
        rect(img, a.x + 35, row, a.w - 70, 10, grass.with_alpha(0.85));
        rect(img, a.x + 45, row + 12, a.w - 90, 6, warm_brown.with_alpha(0.65));
    }
}

// ---- figure and props (relative to their point) ----

void person(Image& img, int x, int y, const Color& shirt, bool hat = false) {
    // The point lies in the torso. A bare-headed figure reaches 160 pixels up, 158 down and 80 to
    // either side; a hat raises the top to 192. Use these to space figures. The hat is painted
    // before the head, so the head covers the middle of the brim and leaves its two ends showing.
    if (hat) {
        rect(img, x - 58, y - 155, 116, 16, straw);
        rect(img, x - 34, y - 192, 68, 42, straw);
    }
    disc(img, x, y - 118, 42, skin);
    disc(img, x - 14, y - 126, 5, dark);
    disc(img, x + 14, y - 126, 5, dark);
    rect(img, x - 17, y - 101, 34, 5, dark_red);
    rect(img, x - 46, y - 72, 92, 122, shirt);
    draw_border(img, {x - 46, y - 72, 92, 122}, white.with_alpha(0.35), 3);
    rect(img, x - 80, y - 50, 34, 100, skin);
    rect(img, x + 46, y - 50, 34, 100, skin);
    // The legs start 2 pixels above the torso's lower edge at y + 50, so no line of background
    // shows between shirt and trousers.
    rect(img, x - 48, y + 48, 38, 110, navy);
    rect(img, x + 10, y + 48, 38, 110, navy);
}

// The top spans y - 25 to y + 20 and the legs end at y + 95. Painted after a person the table
// crosses in front of their legs, painted before it stands behind them; draw_real_scene does both.
void table(Image& img, int x, int y) {
    rect(img, x - 190, y - 25, 380, 45, wood);
    rect(img, x - 165, y + 15, 30, 80, dark);
    rect(img, x + 135, y + 15, 30, 80, dark);
}

void open_book(Image& img, int x, int y) {
    rect(img, x - 80, y - 36, 76, 72, cream);
    rect(img, x + 4, y - 36, 76, 72, cream);
    // One frame round both pages joins them into a book. The 8 pixels between the pages are not
    // filled, so what lies behind shows there as the fold.
    draw_border(img, {x - 80, y - 36, 160, 72}, dark.with_alpha(0.9), 3);
}

void piggy_bank(Image& img, int x, int y) {
    disc(img, x, y, 58, pink);
    disc(img, x + 54, y - 22, 22, pink);
    // The slot straddles the body's top edge, from y - 66 to y - 56 against y - 58, so it has to
    // follow the body.
    rect(img, x - 18, y - 66, 36, 10, dark);
}

void patient_bed(Image& img, int x, int y) {
    rect(img, x - 120, y - 20, 240, 45, light_blue);
    disc(img, x - 115, y - 50, 24, skin);
}

void health_cross(Image& img, int x, int y) {
    rect(img, x - 15, y - 45, 30, 90, red);
    rect(img, x - 45, y - 15, 90, 30, red);
}

// The point lies between the two props: the phone ends 25 pixels to its left and the clock starts
// 4 to its right. The clock's second disc is 10 smaller in radius, which leaves the rim.
void phone_and_clock(Image& img, int x, int y) {
    rect(img, x - 95, y - 105, 70, 140, near_black);
    rect(img, x - 84, y - 88, 48, 100, blue.with_alpha(0.92));
    disc(img, x + 62, y - 28, 58, yellow);
    disc(img, x + 62, y - 28, 48, pale_yellow);
}

void barn(Image& img, int x, int y) {
    rect(img, x - 70, y - 10, 140, 120, red);
    // The roof rests on the wall's top edge at y - 10 and juts out 16 pixels on both sides.
    // Changing one of the two heights alone would part them or make them overlap.
    draw_triangle(img, {{x - 86, y - 10}, {x, y - 92}, {x + 86, y - 10}}, dark_red);
    rect(img, x - 25, y + 45, 50, 65, dark);
}

void tractor(Image& img, int x, int y) {
    rect(img, x - 90, y - 45, 150, 70, red);
    rect(img, x - 45, y - 95, 75, 55, dark);
    // Tyres follow the body to cover its lower edge, and hubs follow the tyres, which would
    // otherwise hide them completely.
    disc(img, x - 55, y + 35, 42, black);
    disc(img, x + 65, y + 36, 56, black);
    disc(img, x - 55, y + 35, 20, grey);
    disc(img, x + 65, y + 36, 28, grey);
}

void crate(Image& img, int x, int y) {
    rect(img, x - 75, y - 38, 150, 76, warm_brown);
    // Odd discs sit 25 lower, giving two staggered rows. Within a row the centres are 36 apart and
    // the discs 32 wide, so they do not touch.
    for (int i = 0; i < 7; ++i) disc(img, x - 55 + 18 * i, y - 18 + (i % 2 == 1 ? 25 : 0), 16, red);
}

void simple_car(Image& img, int x, int y) {
    rect(img, x - 120, y - 40, 240, 58, blue);
    rect(img, x - 62, y - 92, 124, 56, light_blue);
    disc(img, x - 72, y + 24, 28, black);
    disc(img, x + 72, y + 24, 28, black);
}

void justice_scale(Image& img, int x, int y) {
    rect(img, x - 8, y - 105, 16, 190, gold);
    rect(img, x - 95, y - 92, 190, 10, gold);
    rect(img, x - 125, y - 20, 92, 16, gold);
    rect(img, x + 33, y - 20, 92, 16, gold);
    rect(img, x - 55, y + 78, 110, 18, gold);
}

// The red bars for "Canada" cover the outer quarters of the white field, 35 of 140 pixels each.
// Other keys get the tan plate; draw_real_scene passes just "museum" besides.
void leaf_or_artifact(Image& img, int x, int y, const std::string& key) {
    if (key == "Canada") {
        rect(img, x - 70, y - 45, 140, 90, white.with_alpha(0.94));
        rect(img, x - 70, y - 45, 35, 90, red);
        rect(img, x + 35, y - 45, 35, 90, red);
        return;
    }
    rect(img, x - 80, y - 58, 160, 116, tan);
    disc(img, x, y, 38, warm_brown);
}

void tree_and_food(Image& img, int x, int y, bool vegetables) {
    rect(img, x - 18, y - 20, 36, 120, warm_brown);
    disc(img, x, y - 55, 70, tree_green.with_alpha(0.96));
    if (!vegetables) return;
    for (int i = 0; i < 7; ++i) {
        // Hues start at 90 degrees and rise by 33 to 288, so the seven discs differ in colour and
        // the remainder does not wrap yet.
        const Color veg = Color::from_hsv(double((33 * i + 90) % 360) / 360.0, 0.75, 0.95);
        disc(img, x - 105 + 35 * i, y + 105 + (i % 2 == 1 ? 12 : 0), 18, veg);
    }
}

// Compares whole texts and heeds case, so "canada" does not match "Canada". Because key is a
// std::string, == compares characters and not pointers.
bool is_one_of(const std::string& key, std::initializer_list<const char*> keys) {
    return std::any_of(keys.begin(), keys.end(), [&](const char* k) { return key == k; });
}

// ---- the storybook painter's layers ----

bool is_farm_key(const std::string& key) { return is_one_of(key, {"farmer", "tree", "forest", "vegetables"}); }

void gradient_backdrop(Image& img, const Area& a, const std::string& key) {
    struct Palette { Color sky_top, sky_bottom, floor_top, floor_bottom; };
    // is_farm_key also steers storybook_setting, so backdrop and setting switch together.
    // draw_scene_background lists the same four keys itself, so a new farm key has to go in both
    // places.
    const Palette p = is_farm_key(key) ? Palette{{0.46, 0.74, 0.98}, {0.78, 0.9, 1.0}, grass, {0.18, 0.42, 0.16}}
                      : key == "doctor" ? Palette{{0.86, 0.94, 1.0}, {0.96, 0.98, 1.0}, near_white, {0.78, 0.82, 0.86}}
                      : key == "coin"   ? Palette{{1.0, 0.94, 0.78}, {1.0, 0.98, 0.9}, warm_brown, dark_brown}
                                        : Palette{light_sky, {0.9, 0.95, 1.0}, sandy, {0.6, 0.48, 0.32}};
    const int horizon = trunc_int(0.63 * a.h);
    for (int row = 0; row < a.h; ++row) {
        const bool sky = row < horizon;
        // t restarts at 0 in both bands and stays below 1. With h = 720 the horizon is 453: row
        // 452 gives 452 / 453, row 453 starts the floor at 0, and row 719 gives 266 / 267.
        const double t = sky ? double(row) / std::max(1, horizon) : double(row - horizon) / std::max(1, a.h - horizon);
        rect(img, a.x, a.y + row, a.w, 1, sky ? p.sky_top.lerp(p.sky_bottom, t) : p.floor_top.lerp(p.floor_bottom, t));
    }
}

void sun_and_clouds(Image& img, const Area& a, std::int64_t seed) {
    const Vector2i sun{a.x + trunc_int(0.8 * a.w), a.y + trunc_int(0.18 * a.h)};
    // The glow goes first so that the solid disc covers its middle.
    draw_glow_circle(img, sun, 90, yellow.with_alpha(0.6), 5);
    disc(img, int(sun.x), int(sun.y), 46, yellow);
    const std::int64_t s = std::llabs(seed);
    for (int i = 0; i < 5; ++i) {
        const int cx = a.x + 90 + i * std::max(80, (a.w - 180) / 5);
        // Dividing by i + 1 draws five different heights from one seed: 1000 gives offsets of 40,
        // 20, 33, 10 and 20 pixels.
        const int cy = a.y + 60 + int((s / (i + 1)) % 60);
        for (int dx : {-30, 0, 30}) disc(img, cx + dx, cy + (dx == 0 ? -12 : 0), 26, white.with_alpha(0.9));
    }
}

void storybook_setting(Image& img, const Area& a, const std::string& key) {
    if (is_farm_key(key)) {
        field_rows(img, a);
        barn(img, a.x + 190, a.y + 250);
        tractor(img, a.x + a.w - 285, a.cy() + 80);
        // Same spacing as in nature, but in one straight line. The trees come last here, so they
        // stand in front of the barn and the tractor where they meet.
        const int step = std::max(70, (a.w - 180) / 7);
        for (int i = 0; i < 7; ++i) {
            const int tx = a.x + 90 + i * step, ty = a.y + trunc_int(0.5 * a.h);
            rect(img, tx - 10, ty - 5, 20, 85, warm_brown);
            disc(img, tx, ty - 25, 42, tree_green.with_alpha(0.95));
        }
    } else if (key == "doctor") {
        clinic_room(img, a);
    } else if (is_one_of(key, {"coin", "family", "mobile phone"})) {
        home(img, a);
    } else {
        // Keys without a branch of their own end here, among them "lawyer" and "car", which have
        // their own settings in draw_real_scene.
        classroom(img, a);
    }
}

void storybook_figures(Image& img, const Area& a, const std::string& key) {
    const int cx = a.cx(), cy = a.cy();
    if (is_one_of(key, {"kindness", "school", "book"})) {
        person(img, cx - 150, cy + 80, blue);
        person(img, cx + 150, cy + 80, orange);
        // The two hands end at cy + 78, right above the book's top edge at cy + 79; move the hands
        // and the book together.
        disc(img, cx - 38, cy + 58, 20, skin);
        disc(img, cx + 38, cy + 58, 20, skin);
        open_book(img, cx, cy + 115);
    } else if (key == "farmer") {
        person(img, cx - 160, cy + 80, green);
        person(img, cx + 20, cy + 45, blue, true);
        crate(img, cx + 190, cy + 155);
    } else if (key == "doctor") {
        person(img, cx - 120, cy + 60, white);
        person(img, cx + 120, cy + 80, orange);
    } else if (key == "coin") {
        person(img, cx - 140, cy + 70, blue);
        piggy_bank(img, cx + 120, cy + 105);
        for (int i = 0; i < 5; ++i) disc(img, cx + 40 + 36 * i, cy + 190, 16, yellow);
    } else {
        person(img, cx - 120, cy + 80, blue);
        person(img, cx + 120, cy + 80, red);
    }
}

void title_and_badges(Image& img, const Area& a, const std::string& sentence) {
    const Rect2i title{a.x + a.w / 2 - 260, a.y + 24, 520, 64};
    draw_soft_panel(img, title, white.with_alpha(0.92), gold);
    // The sentence's text is not painted: it matters just whether it is empty. Badges are 170 wide
    // at a step of 190, which leaves 20 pixels between them.
    const int badges = sentence.empty() ? 1 : 2;
    for (int i = 0; i < badges; ++i)
        draw_soft_panel(img, {a.x + 40 + i * 190, a.y + a.h - 96, 170, 56}, pale_yellow, orange);
}

}  // namespace

// The backdrop must come first, as it covers the whole area, and the frames last, so that shapes
// reaching the edge end beneath them. The seed affects nothing but the height of the clouds. The
// inner frame is inset by 14 on all sides, hence 28 off both sizes.
void draw_storybook_scene(Image& image, const Rect2i& area, const eng::Dictionary& scene, std::int64_t scene_seed,
                          const std::string& sentence) {
    const std::string key = scene_painter_key(scene);
    const Area a{int(area.position.x), int(area.position.y), int(area.size.x), int(area.size.y)};
    gradient_backdrop(image, a, key);
    sun_and_clouds(image, a, scene_seed);
    storybook_setting(image, a, key);
    storybook_figures(image, a, key);
    title_and_badges(image, a, sentence);
    draw_border(image, area, dark_brown, 10);
    draw_border(image, {area.position.x + 14, area.position.y + 14, area.size.x - 28, area.size.y - 28}, gold, 4);
}

// The background and scene painters both read the key here, which keeps them in agreement. The key
// is not checked against the known ones; one that no list names falls to the last branch of each
// chain.
std::string scene_painter_key(const eng::Dictionary& scene) {
    return services::text_of(scene.get(contract::keys::scene_key, "school"));
}

void draw_scene_background(Image& image, const eng::Dictionary& scene) {
    const std::string key = scene_painter_key(scene);
    const int w = image.get_width(), h = image.get_height();
    if (is_one_of(key, {"farmer", "tree", "forest", "vegetables"})) {
        const int split = trunc_int(0.52 * h);
        rect(image, 0, 0, w, split, sky_blue);
        rect(image, 0, split, w, h - split, grass);
        return;
    }
    // floor_from is the fraction of the image height at which the floor starts.
    struct Backdrop { Color fill, floor; double floor_from; };
    const Backdrop b = is_one_of(key, {"book", "museum"}) ? Backdrop{warm_brown, dark_brown, 0.62}
                       : key == "doctor"                   ? Backdrop{very_light_blue, near_white, 0.65}
                                                           : Backdrop{light_sky, sandy, 0.62};
    // The fill covers the whole image and the floor is then laid over its lower part: with h =
    // 720, 0.62 puts the floor at 446 with a height of 274.
    rect(image, 0, 0, w, h, b.fill);
    const int from = trunc_int(b.floor_from * h);
    rect(image, 0, from, w, h - from, b.floor);
}

// Paints no backdrop of its own. The field, barn and shelf scenes leave wide parts of the image
// untouched, so they depend on the background already being there.
void draw_real_scene(Image& image, const Rect2i& area, const eng::Dictionary& scene) {
    const std::string key = scene_painter_key(scene);
    const Area a{int(area.position.x), int(area.position.y), int(area.size.x), int(area.size.y)};
    const int cx = a.cx(), cy = a.cy();
    Image& img = image;
    if (is_one_of(key, {"kindness", "school"})) {
        classroom(img, a);
        // In a 1280 x 720 area at the origin, cx is 640 and cy 417: the figures stand at x 475 and
        // 805 with y 497, and their feet end at 655.
        person(img, cx - 165, cy + 80, blue);
        person(img, cx + 165, cy + 80, orange);
        // The table follows the figures so that it crosses in front of their legs, and the book
        // follows the table because it overlaps the table top.
        table(img, cx, cy + 165);
        open_book(img, cx, cy + 115);
        disc(img, cx - 38, cy + 58, 20, skin);
        disc(img, cx + 38, cy + 58, 20, skin);
    } else if (key == "family") {
        home(img, a);
        // Here the table comes first, so the three figures stand in front of it.
        table(img, cx, cy + 145);
        person(img, cx - 190, cy + 70, red);
        person(img, cx, cy + 70, blue);
        person(img, cx + 190, cy + 80, green);
    } else if (key == "doctor") {
        clinic_room(img, a);
        person(img, cx - 150, cy + 60, white);
        patient_bed(img, cx + 145, cy + 125);
        // The cross hangs on the wall, so it is measured from the area's top right corner and does
        // not move with the figures.
        health_cross(img, a.x + a.w - 145, a.y + 120);
    } else if (key == "book") {
        library_shelves(img, a);
        table(img, cx, cy + 125);
        person(img, cx - 75, cy + 55, blue);
        open_book(img, cx + 105, cy + 85);
    } else if (key == "coin") {
        home(img, a);
        table(img, cx, cy + 145);
        person(img, cx - 130, cy + 70, blue);
        piggy_bank(img, cx + 130, cy + 105);
    } else if (key == "mobile phone") {
        home(img, a);
        person(img, cx - 100, cy + 70, violet);
        phone_and_clock(img, cx + 150, cy + 70);
    } else if (key == "farmer") {
        barn(img, a.x + 190, a.y + 250);
        field_rows(img, a);
        tractor(img, a.x + a.w - 285, cy + 80);
        person(img, cx - 120, cy + 45, blue, true);
        crate(img, cx + 150, cy + 155);
    } else if (key == "mechanic") {
        garage(img, a);
        simple_car(img, cx + 165, cy + 145);
        person(img, cx - 150, cy + 70, slate);
    } else if (key == "lawyer") {
        court(img, a);
        person(img, cx - 95, cy + 70, near_black);
        justice_scale(img, cx + 170, cy + 50);
    } else if (key == "footballer") {
        field_rows(img, a);
        person(img, cx - 80, cy + 70, red);
        disc(img, cx + 105, cy + 155, 30, white);
    } else if (is_one_of(key, {"Canada", "museum"})) {
        learning(img, a);
        person(img, cx - 80, cy + 70, red);
        // Both keys share this branch and differ just in the prop, which is why the key is passed
        // on.
        leaf_or_artifact(img, cx + 140, cy + 80, key);
    } else if (key == "car") {
        safe_road(img, a);
        simple_car(img, cx + 95, cy + 145);
        person(img, cx - 205, cy + 70, blue);
    } else if (is_one_of(key, {"tree", "forest", "vegetables"})) {
        nature(img, a);
        person(img, cx - 130, cy + 70, green);
        tree_and_food(img, cx + 145, cy + 105, key == "vegetables");
    } else {
        // An unknown key still gives a picture: a classroom with one figure.
        classroom(img, a);
        person(img, cx, cy + 70, blue);
    }
}

}  // namespace game::generator
