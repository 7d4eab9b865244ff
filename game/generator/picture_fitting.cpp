/*
 * Fits pictures to a canvas in two ways and wraps the results as textures. The cover route fills
 * the canvas, crops what sticks out and grades the colours, with zoom, crop and grade all derived
 * from a seed, so equal inputs give equal plans. The contain route keeps the whole picture inside
 * white margins and leaves its colours ungraded. Both take their size from safe_canvas_size, and
 * the texture functions at the end only unwrap, fit and wrap again.
 */
#include "game/generator/picture_fitting.h"

#include <algorithm>
#include <cmath>

#include "game/generator/image_painter.h"

namespace game::generator {
namespace {

constexpr int kMinSide = 256;

// Clamped before the cast, since a value outside 0 to 1 would not fit the byte; 0.5 becomes 128.
std::uint8_t to_byte(double v) { return std::uint8_t(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); }
double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

eng::Image rgba_copy(const eng::Image& source) {
    // Works on a copy because the source is const and may have another format; the caller's image
    // keeps its own.
    eng::Image copy = source;
    if (copy.get_format() != eng::Image::Format::RGBA8) copy.convert(eng::Image::Format::RGBA8);
    return copy;
}

eng::Image filled_canvas(eng::Vector2i size, const eng::Color& colour) {
    eng::Image canvas = eng::Image::create(int(size.x), int(size.y));
    canvas.fill(colour);
    return canvas;
}

eng::Ref<eng::Texture2D> as_texture(const eng::Image& image) {
    return eng::ImageTexture::create_from_image(image);
}

}  // namespace

// Each side is raised separately, so 100 x 400 becomes 256 x 400 and the proportions may change.
// Zero and negative sides become 256 too.
eng::Vector2i safe_canvas_size(eng::Vector2i requested) {
    return {std::max<std::int64_t>(kMinSide, requested.x), std::max<std::int64_t>(kMinSide, requested.y)};
}

// Both source sides must be above zero, as they are divisors; cover_fit_image checks this before
// the call. With source 400 x 300, canvas 800 x 800 and seed 100, zoom is 1.012 and cover 2.667,
// so the picture scales to 1079 x 810 and is cropped from (14, 7).
CoverPlan plan_cover_fit(eng::Vector2i source, eng::Vector2i canvas, std::int64_t seed) {
    const std::int64_t s = std::llabs(seed);
    CoverPlan plan{};
    // The remainders bound each value: zoom 1.0 to 1.12, warmth 1.0 to 1.048, contrast 1.04 to
    // 1.076, brightness 0.01 to 0.022.
    plan.zoom = 1.0 + double(s % 11) * 0.012;
    plan.warmth = 1.0 + double(s % 5) * 0.012;
    plan.contrast = 1.04 + double((s / 11) % 4) * 0.012;
    plan.brightness = 0.01 + double((s / 17) % 4) * 0.004;
    const double cover = std::max(double(canvas.x) / double(source.x), double(canvas.y) / double(source.y));
    const double f = cover * plan.zoom;
    plan.scaled_w = int(std::max<long long>(1, std::llround(double(source.x) * f)));
    plan.scaled_h = int(std::max<long long>(1, std::llround(double(source.y) * f)));
    const std::int64_t mx = std::max<std::int64_t>(0, plan.scaled_w - canvas.x);
    const std::int64_t my = std::max<std::int64_t>(0, plan.scaled_h - canvas.y);
    // The + 1 lets the crop reach the far edge and keeps the divisor above zero when nothing
    // sticks out.
    plan.crop_x = int((s / 7) % (mx + 1));
    plan.crop_y = int((s / 13) % (my + 1));
    return plan;
}

void apply_photo_grade(eng::Image& image, std::int64_t seed) {
    if (image.is_empty()) return;
    // Must come before the stride and pointer are read: both passes step four bytes per pixel and
    // leave the fourth, alpha, alone.
    if (image.get_format() != eng::Image::Format::RGBA8) image.convert(eng::Image::Format::RGBA8);
    // Only the grade fields are used, and they depend on the seed alone, so unit sizes will do.
    const CoverPlan p = plan_cover_fit({1, 1}, {1, 1}, seed);
    const int w = image.get_width(), h = image.get_height();
    const int stride = image.bytes_per_line();
    std::uint8_t* data = image.ptrw();
    // Colour pass.
    for (int y = 0; y < h; ++y) {
        std::uint8_t* px = data + std::ptrdiff_t(y) * stride;
        for (int x = 0; x < w; ++x, px += 4) {
            const double r = px[0] / 255.0, g = px[1] / 255.0, b = px[2] / 255.0;
            // Contrast turns around middle grey, then red gets the full brightness, green three
            // quarters and blue none, which warms the picture. With seed 0, grey 128 becomes 131,
            // 130, 128.
            const double r1 = clamp01((r - 0.5) * p.contrast + 0.5 + p.brightness);
            const double g1 = clamp01((g - 0.5) * p.contrast + 0.5 + 0.75 * p.brightness);
            const double b1 = clamp01((b - 0.5) * p.contrast + 0.5);
            px[0] = to_byte(r1 * p.warmth);
            px[1] = to_byte(g1);
            px[2] = to_byte(b1);
        }
    }
    // Vignette pass: one darkening per 2 x 2 block, from its top-left pixel.
    const double cx = w / 2.0, cy = h / 2.0;
    const double reach = std::max(1.0, std::hypot(cx, cy));
    for (int y = 0; y < h; y += 2) {
        for (int x = 0; x < w; x += 2) {
            // The darkening grows from 0 at the centre to 0.1 at the top-left corner, about 25 of
            // 255 levels, and stays under the 0.12 cap.
            const double v = std::clamp(0.1 * std::hypot(x - cx, y - cy) / reach, 0.0, 0.12);
            // The min cuts the last block to a single row or column when a side is odd.
            for (int by = y; by < std::min(h, y + 2); ++by) {
                std::uint8_t* px = data + std::ptrdiff_t(by) * stride + std::ptrdiff_t(x) * 4;
                for (int bx = x; bx < std::min(w, x + 2); ++bx, px += 4) {
                    for (int ch = 0; ch < 3; ++ch) px[ch] = to_byte(std::max(0.0, px[ch] / 255.0 - v));
                }
            }
        }
    }
}

eng::Image cover_fit_image(const eng::Image& source, eng::Vector2i requested, std::int64_t seed) {
    const eng::Vector2i canvas_size = safe_canvas_size(requested);
    eng::Image canvas = filled_canvas(canvas_size, {0, 0, 0, 1});
    // A source without pixels gives the plain black canvas, ungraded, before the plan would divide
    // by its sides.
    if (source.get_width() <= 0 || source.get_height() <= 0) return canvas;
    const CoverPlan plan = plan_cover_fit(source.get_size(), canvas_size, seed);
    eng::Image scaled = rgba_copy(source);
    scaled.resize(plan.scaled_w, plan.scaled_h, eng::Interpolation::Lanczos);
    scaled.convert(eng::Image::Format::RGBA8);
    // The zoom is at least 1, so the scaled picture covers the canvas; the region is then the full
    // canvas size and the offsets are 0.
    const std::int64_t cw = std::min<std::int64_t>(canvas_size.x, plan.scaled_w);
    const std::int64_t ch = std::min<std::int64_t>(canvas_size.y, plan.scaled_h);
    canvas.blit_rect(scaled, {plan.crop_x, plan.crop_y, cw, ch},
                     {std::int64_t((canvas_size.x - cw) * 0.5), std::int64_t((canvas_size.y - ch) * 0.5)});
    // Graded after the crop, so that the vignette centres on the canvas and not on the larger
    // scaled picture.
    apply_photo_grade(canvas, seed);
    return canvas;
}

eng::Image contain_fit_image(const eng::Image& source, eng::Vector2i requested) {
    const eng::Vector2i canvas_size = safe_canvas_size(requested);
    const double W = double(canvas_size.x), H = double(canvas_size.y);
    eng::Image canvas = filled_canvas(canvas_size, {1, 1, 1, 1});
    const double sw = std::max(1, source.get_width()), sh = std::max(1, source.get_height());
    // A source of 400 x 400 on a 1000 x 800 canvas gets margins of 35 and 28, leaving 930 x 744.
    // The smaller factor, 1.86, makes it 744 x 744, placed at (128, 28).
    const double px = double(std::llround(W * 0.035)), py = double(std::llround(H * 0.035));
    const double iw = std::max(64.0, W - 2 * px), ih = std::max(64.0, H - 2 * py);
    const double f = std::min(iw / sw, ih / sh);
    const int rw = int(std::max<long long>(1, std::llround(sw * f)));
    const int rh = int(std::max<long long>(1, std::llround(sh * f)));
    if (source.is_empty()) return canvas;
    // Bilinear: the board scales this picture again to the size it draws
    // the pieces at, so a sharper filter here is not seen.
    eng::Image scaled = rgba_copy(source);
    scaled.resize(rw, rh, eng::Interpolation::Bilinear);
    canvas.blit_rect(scaled, {0, 0, rw, rh}, {std::llround((W - rw) * 0.5), std::llround((H - rh) * 0.5)});
    return canvas;
}

eng::Ref<eng::Texture2D> resize_texture_to_image_texture(const eng::Ref<eng::Texture2D>& texture,
                                                         eng::Vector2i requested, std::int64_t seed) {
    if (!texture) return nullptr;
    const eng::Image source = texture->get_image();
    // An empty image hands back the very texture passed in, so the result is not always a new
    // object.
    if (source.is_empty()) return texture;
    return as_texture(cover_fit_image(source, requested, seed));
}

eng::Ref<eng::Texture2D> resize_opening_a_texture_contain(const eng::Ref<eng::Texture2D>& texture,
                                                          eng::Vector2i requested) {
    if (!texture) return nullptr;
    const eng::Image source = texture->get_image();
    if (source.is_empty()) return texture;
    // Takes no seed: the whole picture stays visible and looks the same each time.
    return as_texture(contain_fit_image(source, requested));
}

eng::Ref<eng::Texture2D> build_missing_real_asset_texture(const std::string& /*scene_key*/,
                                                          const std::string& /*sentence*/, eng::Vector2i requested) {
    const eng::Vector2i size = safe_canvas_size(requested);
    eng::Image card = filled_canvas(size, {0.08, 0.12, 0.18, 1});
    // The canvas sides are at least 256, so the panel is never smaller than 176 x 176. Its fill
    // has alpha 0.22 and only tints the dark ground: red goes from 0.08 to about 0.27. The border
    // follows so that the fill does not tint it.
    const eng::Rect2i panel{40, 40, size.x - 80, size.y - 80};
    paint::draw_rect(card, panel, {0.95, 0.8, 0.18, 0.22});
    paint::draw_border(card, panel, {1.0, 0.82, 0.18, 1}, 8);
    return as_texture(card);
}

}  // namespace game::generator
