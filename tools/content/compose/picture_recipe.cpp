#include "tools/content/compose/picture_recipe.h"

#include <algorithm>
#include <cmath>

#include "engine/core/format.h"
#include "engine/core/string_utils.h"
#include "engine/os/files.h"
#include "tools/content/compose/backdrop.h"
#include "tools/content/compose/paint.h"

namespace content {
namespace {

constexpr int kDefaultWidth = 1280;
constexpr int kDefaultHeight = 720;
constexpr int kDefaultJpegQuality = 82;

double number(const eng::Dictionary& d, const char* key, double fallback) {
    const eng::Variant v = d.get(key, fallback);
    return v.is_number() ? v.to_float() : fallback;
}

std::string text(const eng::Dictionary& d, const char* key) {
    const eng::Variant v = d.get(key, std::string());
    return v.is_string() ? v.as_string() : std::string();
}

// A drawing: "x" and "y" are fractions of the width and height, "size" a
// fraction of the height. A soft ground shadow sits under subjects that stand;
// "trim" fits the figure itself, not its page, into the box.
// {"paint": "rainbow"} paints a rainbow arch in the same box instead.
void place_art(Painter& painter, ArtCache& art, const eng::Dictionary& item) {
    const double w = painter.width(), h = painter.height();
    const double size = number(item, "size", 0.5) * h;
    const double cx = number(item, "x", 0.5) * w, cy = number(item, "y", 0.5) * h;
    if (text(item, "paint") == "rainbow") {  // a whole arch (the emoji drawing is half of one)
        painter.rainbow(cx, cy + 0.3 * size, 0.55 * size, 0.06 * size);
        return;
    }
    const eng::Image& drawing = art.get(text(item, "file"), int(std::lround(size)), item.get("trim", false).to_bool());
    double figure_y = cy;
    if (item.get("shadow", false).to_bool() && !drawing.is_empty()) {
        // A standing figure keeps its feet on the box's ground line, so a
        // wide, low one sits on the floor beside the tall ones rather than
        // floating at the middle of its box; the shadow is under its feet.
        const double drawn = size * drawing.get_height() / std::max(drawing.get_width(), drawing.get_height());
        figure_y = cy + 0.45 * (size - drawn);
        painter.ellipse(eng::Color(0, 0, 0, 0.13), cx, cy + 0.45 * size, 0.36 * size, 0.06 * size);
    }
    painter.place(drawing, cx, figure_y, size, item.get("mirror", false).to_bool());
}

// A big capital in a round, friendly face: a white rim drawn under the fill.
eng::Image letter_image(const std::string& letter, const std::string& fill, int size) {
    const std::string svg = eng::format(
        "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 200 200'>"
        "<text x='100' y='166' font-family='Noto Sans' font-weight='bold' font-size='184' text-anchor='middle' "
        "fill='#ffffff' stroke='#ffffff' stroke-width='22' stroke-linejoin='round'>%s</text>"
        "<text x='100' y='166' font-family='Noto Sans' font-weight='bold' font-size='184' text-anchor='middle' "
        "fill='%s'>%s</text></svg>",
        letter.c_str(), fill.c_str(), letter.c_str());
    return eng::Image::from_svg(svg, size, size);
}

}  // namespace

PictureResult compose_picture(const eng::Dictionary& recipe, ArtCache& art, const std::string& out_root) {
    const std::string out = text(recipe, "out");
    const std::optional<std::string> target = eng::files::resolve_inside(out_root, out);
    if (!target) return {false, "refused output name: " + out};
    eng::Image image = eng::Image::create(int(number(recipe, "width", kDefaultWidth)),
                                          int(number(recipe, "height", kDefaultHeight)));
    if (image.is_empty()) return {false, out + ": bad size"};
    image.fill(eng::Color(1, 1, 1, 1));
    if (!paint_backdrop(image, recipe.get("backdrop", eng::Dictionary()).as_dictionary(), art.root()))
        return {false, out + ": backdrop photo missing"};

    Painter painter(image);
    for (const eng::Variant& item : recipe.get("art", eng::Array()).as_array())
        if (item.is_dictionary()) place_art(painter, art, item.as_dictionary());
    const eng::Dictionary letter = recipe.get("letter", eng::Dictionary()).as_dictionary();
    if (!text(letter, "char").empty()) {
        const double size = number(letter, "size", 0.6) * image.get_height();
        painter.place(letter_image(text(letter, "char"), text(letter, "fill"), int(std::lround(size))),
                      number(letter, "x", 0.5) * image.get_width(), number(letter, "y", 0.5) * image.get_height(),
                      size);
    }

    eng::files::make_dirs(target->substr(0, target->rfind('/')));
    const bool saved = eng::ends_with(eng::to_lower(out), ".png")
                           ? (image.convert(eng::Image::Format::RGB8), image.save_png(*target))
                           : image.save_jpg(*target, int(number(recipe, "quality", kDefaultJpegQuality)));
    return saved ? PictureResult{true, {}} : PictureResult{false, out + ": could not be written"};
}

}  // namespace content
