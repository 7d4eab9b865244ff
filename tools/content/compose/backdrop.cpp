/*
 * Covers a canvas with one background, picked by the recipe's "kind". The painted scenes place
 * their shapes by fractions of the canvas, so they follow its size, and fall back to built-in
 * colours and numbers. The photo and svg kinds load a file through source_file and are the ones
 * that can fail.
 */
#include "tools/content/compose/backdrop.h"

#include <cmath>

#include "engine/core/math_types.h"
#include "engine/os/files.h"
#include "tools/content/compose/paint.h"
#include "tools/content/compose/source_paths.h"

namespace content {
namespace {

// A value of the wrong type gets the fallback just like a missing key.
eng::Color color_of(const eng::Dictionary& recipe, const char* key, const char* fallback) {
    const eng::Variant value = recipe.get(key, std::string(fallback));
    return eng::Color::from_html(value.is_string() ? value.as_string() : fallback);
}

double number_of(const eng::Dictionary& recipe, const char* key, double fallback) {
    const eng::Variant value = recipe.get(key, fallback);
    return value.is_number() ? value.to_float() : fallback;
}

// The four shapes are blended one after another, so a translucent colour would show where they
// overlap.
void cloud(Painter& p, eng::Color color, double cx, double cy, double s) {
    p.ellipse(color, cx, cy, 1.1 * s, 0.42 * s);
    p.circle(color, cx - 0.45 * s, cy - 0.12 * s, 0.38 * s);
    p.circle(color, cx + 0.15 * s, cy - 0.3 * s, 0.5 * s);
    p.circle(color, cx + 0.62 * s, cy - 0.05 * s, 0.32 * s);
}

void paint_outdoors(Painter& p, const eng::Dictionary& recipe) {
    const double w = p.width(), h = p.height();
    p.fill(color_of(recipe, "sky", "#9fd8f5"));
    if (recipe.get("sun_shown", true).to_bool()) {
        const double sun_x = number_of(recipe, "sun_x", 0.84) * w;
        // The glow goes first and the smaller disc covers its middle: on a 720 high canvas a 54
        // pixel sun leaves a ring out to about 79.
        p.circle(color_of(recipe, "sun_glow", "#fff3b8"), sun_x, 0.16 * h, 0.11 * h);
        p.circle(color_of(recipe, "sun", "#ffd54a"), sun_x, 0.16 * h, 0.075 * h);
    }
    const eng::Color cloud_color = color_of(recipe, "cloud", "#ffffff");
    cloud(p, cloud_color, 0.2 * w, 0.17 * h, 0.075 * h);
    cloud(p, cloud_color, 0.56 * w, 0.11 * h, 0.055 * h);
    const double phase = number_of(recipe, "phase", 0.0);
    // The far row must come before the near one, which paints over its lower part. The added 2.0
    // shifts the near wave against the far one.
    p.hill(color_of(recipe, "hill_far", "#a5d98a"), 0.64 * h, 0.045 * h, 0.9 * w, phase);
    p.hill(color_of(recipe, "hill_near", "#7cc46a"), 0.74 * h, 0.03 * h, 1.3 * w, phase + 2.0);
}

void paint_room(Painter& p, const eng::Dictionary& recipe) {
    const double w = p.width(), h = p.height();
    p.fill(color_of(recipe, "wall", "#fde9c9"));
    const eng::Color frame = color_of(recipe, "frame", "#ffffff");
    p.rounded_rect(frame, 0.08 * w, 0.12 * h, 0.2 * w, 0.36 * h, 0.012 * h);
    // The pane is drawn inside the frame's box, so the frame shows as a border 0.01 of the width
    // and 0.02 of the height.
    p.rounded_rect(color_of(recipe, "window", "#b9e4fb"), 0.09 * w, 0.14 * h, 0.18 * w, 0.32 * h, 0.008 * h);
    p.rounded_rect(frame, 0.176 * w, 0.14 * h, 0.008 * w, 0.32 * h, 0.0);
    p.rounded_rect(color_of(recipe, "floor", "#e0b383"), 0, 0.76 * h, w, 0.24 * h, 0.0);
    p.ellipse(color_of(recipe, "rug", "#f7a8a0"), 0.5 * w, 0.88 * h, 0.34 * w, 0.07 * h);
}

void paint_card(Painter& p, const eng::Dictionary& recipe) {
    const double w = p.width(), h = p.height();
    p.fill(color_of(recipe, "paper", "#fff6e0"));
    const eng::Color dot = color_of(recipe, "dots", "#ffe6a8");
    // Odd rows move right by half a cell. At 1280 wide a cell is 80 pixels, so row 0 starts at x =
    // 40 and row 1 at x = 80, with its last dot centred on the right edge.
    for (int row = 0; row < 9; ++row)
        for (int col = 0; col < 16; ++col)
            p.circle(dot, (col + 0.5 + 0.5 * (row % 2)) * w / 16.0, (row + 0.5) * h / 9.0, 0.012 * h);
}

}  // namespace

// The larger of the two ratios fills both directions. A 640 x 640 picture for 1280 x 720 scales by
// 2 to 1280 x 1280, then loses 280 rows at the top and at the bottom. The picture must not be
// empty, since its sides are divisors.
eng::Image cover_fit(const eng::Image& picture, int width, int height) {
    const double scale = std::max(double(width) / picture.get_width(), double(height) / picture.get_height());
    eng::Image sized = picture;
    sized.convert(eng::Image::Format::RGBA8);
    // Rounding up, with the target as a minimum, keeps the crop below from reaching past the
    // resized picture.
    const int w = std::max(width, int(std::ceil(picture.get_width() * scale)));
    const int h = std::max(height, int(std::ceil(picture.get_height() * scale)));
    sized.resize(w, h, eng::Interpolation::Lanczos);
    return sized.get_region(eng::Rect2i((w - width) / 2, (h - height) / 2, width, height));
}

// An unknown or non-string kind paints the outdoor scene. On a false return the canvas is still as
// the caller passed it.
bool paint_backdrop(eng::Image& image, const eng::Dictionary& recipe, const std::string& sources_root) {
    Painter p(image);
    const eng::Variant kind = recipe.get("kind", std::string("outdoors"));
    const std::string name = kind.is_string() ? kind.as_string() : "outdoors";
    if (name == "photo") {
        const std::optional<std::string> file = source_file(sources_root, recipe.get("photo", std::string()));
        const eng::Image photo = file ? eng::Image::load_from_file(*file) : eng::Image();
        if (photo.is_empty()) return false;
        image.blit_rect(cover_fit(photo, image.get_width(), image.get_height()),
                        eng::Rect2i(0, 0, image.get_width(), image.get_height()), eng::Vector2i(0, 0));
    } else if (name == "svg") {
        const std::optional<std::string> file = source_file(sources_root, recipe.get("file", std::string()));
        const std::optional<std::string> text = file ? eng::files::read_text(*file) : std::nullopt;
        const eng::Image drawing = text ? eng::Image::from_svg(*text, image.get_width(), image.get_height()) : eng::Image();
        if (drawing.is_empty()) return false;
        // Blended rather than copied, so clear parts of the drawing let the canvas's earlier
        // content show through.
        image.blend_rect(drawing, eng::Rect2i(0, 0, image.get_width(), image.get_height()), eng::Vector2i(0, 0));
    } else if (name == "room") {
        paint_room(p, recipe);
    } else if (name == "card") {
        paint_card(p, recipe);
    } else {
        paint_outdoors(p, recipe);
    }
    return true;
}

}  // namespace content
