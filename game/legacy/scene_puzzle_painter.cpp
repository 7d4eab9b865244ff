/*
 * Paints one scene from its record, back to front: background, figure, props, then the sentence on
 * its panel. paint_scene reads the environment, subject and sentence from the dictionary and hands
 * each to its painter. Backgrounds come from a table of simple shapes, which one loop turns into
 * draw calls, so a new place needs data and no drawing code. Nothing is kept between calls except
 * the constant tables.
 */
#include "game/legacy/scene_puzzle_painter.h"

#include <map>
#include <vector>

#include "game/legacy/legacy_contract.h"

namespace game::legacy {
namespace {

// One shape of a background: the whole canvas, a full-width band, a fixed
// rectangle or a circle.
struct BackgroundShape {
    // Decides how a, b, c and d are read in paint_background; a new kind needs a case in the
    // switch there.
    enum class Kind { Canvas, Band, Rect, Circle } kind;
    const char* color;
    double a = 0, b = 0, c = 0, d = 0;  // band: y0, y1; rect: x, y, w, h; circle: x, y, radius
};

using Kind = BackgroundShape::Kind;

// These four helpers tie each kind to its own order of numbers, so the tables can't mix up the
// meanings of a to d.
BackgroundShape canvas_fill(const char* color) { return {Kind::Canvas, color}; }
// y1 is the bottom edge, not a height. The floor from 545 to 720 is drawn 720 - 545 = 175 high.
BackgroundShape band(const char* color, double y0, double y1) { return {Kind::Band, color, y0, y1}; }
BackgroundShape panel(const char* color, double x, double y, double w, double h) {
    return {Kind::Rect, color, x, y, w, h};
}
BackgroundShape sun(const char* color, double x, double y, double radius) { return {Kind::Circle, color, x, y, radius}; }

constexpr double kFloorTop = 545;
// Bands end here whatever the canvas height, while canvas_fill covers the real size; on a taller
// canvas the fill colour shows below the floor.
constexpr double kCanvasBottom = 720;

// The order within a list is the drawing order. The classroom's second panel sits 15 inside the
// first and leaves it visible as a frame, and the street's last band covers the top 15 of the
// road, from 460 to 475.
const std::map<std::string, std::vector<BackgroundShape>>& backgrounds() {
    static const std::vector<BackgroundShape> clinic{canvas_fill("#dff6ff"), band("#c7e7ef", kFloorTop, kCanvasBottom),
                                                     panel("#f8ffff", 80, 95, 1120, 390)};
    static const std::vector<BackgroundShape> classroom{
        canvas_fill("#fff0c8"), band("#c89560", kFloorTop, kCanvasBottom), panel("#2f7d5b", 180, 105, 920, 250),
        panel("#3a916b", 195, 120, 890, 220)};
    static const std::map<std::string, std::vector<BackgroundShape>> table{
        {"farm",
         {canvas_fill("#9ed8ff"), band("#6fbd57", 430, kCanvasBottom), sun("#ffd85a", 1080, 115, 55),
          band("#9a6a3a", 520, 590)}},
        {"library",
         {canvas_fill("#f3d7a2"), band("#b98254", kFloorTop, kCanvasBottom), panel("#ffe8bd", 60, 80, 1160, 420)}},
        {"clinic", clinic},
        {"hospital", clinic},
        {"classroom", classroom},
        {"school", classroom},
        {"bakery",
         {canvas_fill("#ffe1b8"), band("#d49a64", kFloorTop, kCanvasBottom), panel("#fff2dc", 90, 110, 1090, 380)}},
        {"workshop",
         {canvas_fill("#e7c49b"), band("#8f623e", kFloorTop, kCanvasBottom), panel("#d7aa78", 80, 120, 1120, 360)}},
        {"garden", {canvas_fill("#bfeeff"), band("#79c96d", 430, kCanvasBottom), sun("#ffe26a", 1040, 110, 50)}},
        {"street", {canvas_fill("#bde7ff"), band("#626a73", 460, kCanvasBottom), band("#7bc56f", 430, 475)}},
    };
    return table;
}

void paint_background(eng::CanvasItem& canvas, const std::string& environment, eng::Vector2 canvas_size) {
    const auto found = backgrounds().find(environment);
    // An unknown place gets no fill either, so what was on the canvas before stays visible behind
    // the figure.
    if (found == backgrounds().end()) return;
    for (const BackgroundShape& shape : found->second) {
        const eng::Color color = hex_color(shape.color);
        switch (shape.kind) {
            case Kind::Canvas: canvas.draw_rect(eng::Rect2(0, 0, canvas_size.x, canvas_size.y), color); break;
            case Kind::Band: canvas.draw_rect(eng::Rect2(0, shape.a, canvas_size.x, shape.b - shape.a), color); break;
            case Kind::Rect: canvas.draw_rect(eng::Rect2(shape.a, shape.b, shape.c, shape.d), color); break;
            case Kind::Circle: canvas.draw_circle(eng::Vector2(shape.a, shape.b), shape.c, color); break;
        }
    }
}

// Built at program start, not on first use like the tables above, so paint_scene must not be
// called while another file's globals are being set up.
const std::map<std::string, const char*> kShirtColors{
    {"farmer", "#5aa447"},    {"doctor", "#ffffff"},  {"nurse", "#ffffff"},    {"teacher", "#7b61ff"},
    {"baker", "#f8f8f8"},     {"carpenter", "#c9823a"}, {"gardener", "#46a35c"}, {"student", "#ff8f40"},
    {"child", "#ff8f40"},     {"driver", "#3454d1"},
};

// All parts hang on the point c in the torso. The head ends at y = 314 and the torso starts at
// 315; the legs begin at 420, 5 above the torso's lower edge, so no gap opens. A subject without
// an entry wears white.
void paint_figure(eng::CanvasItem& canvas, const std::string& subject) {
    const eng::Vector2 c(620, 365);
    const eng::Color skin = hex_color("#f2c18d");
    const auto shirt = kShirtColors.find(subject);
    const eng::Color shirt_color = hex_color(shirt != kShirtColors.end() ? shirt->second : "#ffffff");
    const eng::Color legs = hex_color("#33415c");
    canvas.draw_circle(c + eng::Vector2(0, -95), 44, skin);
    canvas.draw_rect(eng::Rect2(c.x - 45, c.y - 50, 90, 110), shirt_color);
    canvas.draw_rect(eng::Rect2(c.x - 70, c.y + 55, 45, 95), legs);
    canvas.draw_rect(eng::Rect2(c.x + 25, c.y + 55, 45, 95), legs);
    canvas.draw_line(c + eng::Vector2(-45, -25), c + eng::Vector2(-95, 35), skin, 13);
    canvas.draw_line(c + eng::Vector2(45, -25), c + eng::Vector2(95, 35), skin, 13);
}

void paint_sentence_panel(eng::CanvasItem& canvas, const std::string& sentence) {
    // The alpha of 0.45 darkens the scene without hiding it, so that white text stands out on
    // bright floors.
    canvas.draw_rect(eng::Rect2(90, 610, 1100, 70), eng::Color(0, 0, 0, 0.45));
    canvas.draw_string(eng::Vector2(130, 657), sentence, 34, eng::Color(1, 1, 1, 1), eng::text::HAlign::Left, 1040);
}

}  // namespace

// Kept outside the unnamed namespace because the prop painters call it too.
eng::Color hex_color(const char* html) { return eng::Color::from_html(html); }

// The order of the calls is the layering: props may cover the figure, and the sentence panel lies
// over everything. An environment missing from the tables still gets its figure and sentence.
void paint_scene(eng::CanvasItem& canvas, const eng::Dictionary& scene, eng::Vector2 canvas_size) {
    const std::string environment = scene.get(contract::environment.text).as_string();
    paint_background(canvas, environment, canvas_size);
    paint_figure(canvas, scene.get(contract::main_subject.text).as_string());
    paint_scene_props(canvas, environment);
    paint_sentence_panel(canvas, scene.get(contract::sentence.text).as_string());
}

}  // namespace game::legacy
