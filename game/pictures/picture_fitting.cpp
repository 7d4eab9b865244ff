/*
 * Scales a picture until it covers the wanted size, then cuts a rectangle of that size out of it.
 * Both fits share one path: the target is raised to the minimum side, a cover plan gives the
 * resized dimensions, an RGBA8 copy is resized, and the cut yields the output, so the caller's
 * picture stays unchanged. The general fit plans for a slightly enlarged output, which leaves room
 * to move the cut, and then tints and darkens the result in place. Its variation comes from the
 * seed alone, so equal inputs repeat.
 */
#include "game/pictures/picture_fitting.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace game::pictures {
namespace {

constexpr double kZoomStep = 0.012;
constexpr std::int64_t kZoomSteps = 11;
constexpr double kGradeStrength = 0.06;
constexpr double kVignetteStrength = 0.18;

// A repeatable value in [0, 1) for a seed and a slot.
double seeded_unit(std::int64_t seed, std::uint64_t slot) {
    // Unsigned arithmetic wraps, so negative and huge seeds work too. The slot keeps draws from
    // one seed apart: 1 and 2 place the cut, 3 to 5 set the channel gains.
    std::uint64_t x = std::uint64_t(seed) * 0x9E3779B97F4A7C15ULL + slot * 0xBF58476D1CE4E5B9ULL;
    x ^= x >> 31;
    x *= 0x94D049BB133111EBULL;
    x ^= x >> 29;
    // The top 53 bits fit a double exactly, so the quotient stays below 1.0.
    return double(x >> 11) / double(1ULL << 53);
}

eng::Image rgba_copy(const eng::Image& picture) {
    eng::Image copy = picture;
    if (copy.get_format() != eng::Image::Format::RGBA8) copy.convert(eng::Image::Format::RGBA8);
    return copy;
}

eng::Image cut(const eng::Image& resized, eng::Vector2i origin, eng::Vector2i output) {
    eng::Image out = eng::Image::create(int(output.x), int(output.y));
    out.blit_rect(resized, eng::Rect2i(origin, output), eng::Vector2i(0, 0));
    return out;
}

// A per-channel gain from the seed and a darkening towards the corners.
void grade_and_vignette(eng::Image& image, std::int64_t seed) {
    // Each gain lies in [0.97, 1.03): half of the strength either way.
    const double gains[3] = {1.0 + (seeded_unit(seed, 3) - 0.5) * kGradeStrength,
                             1.0 + (seeded_unit(seed, 4) - 0.5) * kGradeStrength,
                             1.0 + (seeded_unit(seed, 5) - 0.5) * kGradeStrength};
    const int w = image.get_width(), h = image.get_height();
    // The squared distance from centre to corner, so shade runs from 1.0 in the middle to 0.82 at
    // the corners. It must not be zero; the minimum side of 256 sees to that.
    const double cx = (w - 1) * 0.5, cy = (h - 1) * 0.5, reach = cx * cx + cy * cy;
    std::uint8_t* base = image.ptrw();
    for (int y = 0; y < h; ++y) {
        std::uint8_t* row = base + std::ptrdiff_t(y) * image.bytes_per_line();
        const double dy = (y - cy) * (y - cy);
        for (int x = 0; x < w; ++x) {
            const double shade = 1.0 - kVignetteStrength * ((x - cx) * (x - cx) + dy) / reach;
            for (int c = 0; c < 3; ++c)
                row[x * 4 + c] = std::uint8_t(std::clamp(row[x * 4 + c] * gains[c] * shade, 0.0, 255.0));
        }
    }
}

}  // namespace

eng::Vector2i fitted_size(eng::Vector2i target) {
    return {std::max<std::int64_t>(kMinFittedSide, target.x), std::max<std::int64_t>(kMinFittedSide, target.y)};
}

CoverPlan cover_plan(eng::Vector2i source, eng::Vector2i output) {
    const double sw = double(std::max<std::int64_t>(1, source.x)), sh = double(std::max<std::int64_t>(1, source.y));
    // The larger ratio covers both sides. A 640x640 source for 1280x720 gives ratios 2 and 1.125,
    // so it becomes 1280x1280 with the cut at (0, 280).
    const double scale = std::max(double(output.x) / sw, double(output.y) / sh);
    const eng::Vector2i resized(std::max<std::int64_t>(output.x, std::int64_t(std::ceil(sw * scale))),
                                std::max<std::int64_t>(output.y, std::int64_t(std::ceil(sh * scale))));
    const eng::Vector2i origin(std::max<std::int64_t>(0, std::int64_t((resized.x - output.x) * 0.5)),
                               std::max<std::int64_t>(0, std::int64_t((resized.y - output.y) * 0.5)));
    return {resized, origin};
}

eng::Image fast_fit(const eng::Image& picture, eng::Vector2i target, int filter) {
    if (picture.is_empty()) return {};
    const eng::Vector2i output = fitted_size(target);
    const CoverPlan plan = cover_plan(picture.get_size(), output);
    eng::Image resized = rgba_copy(picture);
    resized.resize(int(plan.resized.x), int(plan.resized.y), eng::Interpolation(std::clamp(filter, 0, 4)));
    return cut(resized, plan.origin, output);
}

eng::Image general_fit(const eng::Image& picture, eng::Vector2i target, std::int64_t seed) {
    if (picture.is_empty()) return {};
    const eng::Vector2i output = fitted_size(target);
    // The remainder is taken before the absolute value, so the lowest integer cannot overflow.
    // Seed 25 leaves 3, a zoom of 1.036; the largest is 1.12.
    const double zoom = 1.0 + double(std::llabs(seed % kZoomSteps)) * kZoomStep;
    const eng::Vector2i zoomed(std::int64_t(std::ceil(double(output.x) * zoom)),
                               std::int64_t(std::ceil(double(output.y) * zoom)));
    const CoverPlan plan = cover_plan(picture.get_size(), zoomed);
    eng::Image resized = rgba_copy(picture);
    resized.resize(int(plan.resized.x), int(plan.resized.y), eng::Interpolation::Lanczos);
    // Never negative, as the plan covers the zoomed output; fractions below 1 keep the cut inside
    // the resized picture.
    const eng::Vector2i slack = plan.resized - output;
    const eng::Vector2i origin(std::int64_t(double(slack.x) * seeded_unit(seed, 1)),
                               std::int64_t(double(slack.y) * seeded_unit(seed, 2)));
    eng::Image out = cut(resized, origin, output);
    grade_and_vignette(out, seed);
    return out;
}

}  // namespace game::pictures
