/*
 * Draws each frame from scratch at a time t that runs from 0 to 1, and saves it as a numbered PNG.
 * Frames share only the confetti list, set up once from the seed, and the art cache. Within a
 * frame the layers go from back to front, ending with the confetti.
 */
#include "tools/content/compose/reward_clip.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/format.h"
#include "engine/core/random.h"
#include "engine/os/files.h"
#include "tools/content/compose/paint.h"

namespace content {
namespace {

// x and sway are fractions of the canvas width, but w and h are pixels and do not grow with the
// canvas. phase sets the starting height as well as the swing.
struct Confetto {
    double x, speed, sway, phase, w, h;
    eng::Color color;
};

const std::vector<eng::Color> kConfettiColours = {
    eng::Color::from_html("#ff5a5f"), eng::Color::from_html("#ffb400"), eng::Color::from_html("#00a699"),
    eng::Color::from_html("#7b61ff"), eng::Color::from_html("#ff7ac6"), eng::Color::from_html("#3fa9f5")};

std::string art_file(const eng::Dictionary& recipe, const char* key) {
    const eng::Variant v = recipe.get("art", eng::Dictionary()).as_dictionary().get(key, std::string());
    return v.is_string() ? v.as_string() : std::string();
}

// Fast at first, then slowing: 0.5 gives 0.875. The clamp lets callers pass values beyond 1 to
// finish early.
double ease_out(double t) { return 1.0 - std::pow(1.0 - std::clamp(t, 0.0, 1.0), 3.0); }

}  // namespace

int render_reward_clip(const eng::Dictionary& recipe, ArtCache& art, const std::string& frames_dir) {
    const int width = int(recipe.get("width", 640).to_int()), height = int(recipe.get("height", 360).to_int());
    const int frames = int(recipe.get("frames", 45).to_int());
    const eng::Color sky = eng::Color::from_html(recipe.get("sky", std::string("#bfe8ff")).to_string());
    // The random calls below run in written order, so adding or reordering one changes the
    // confetti for a given seed.
    eng::Rng rng(std::uint64_t(recipe.get("seed", 1).to_int()));
    std::vector<Confetto> confetti(70);
    for (Confetto& c : confetti)
        c = {rng.randf(), rng.randf_range(0.5, 0.9), rng.randf_range(0.01, 0.03), rng.randf_range(0, 6.28),
             rng.randf_range(6, 11), rng.randf_range(10, 16), kConfettiColours[rng.randi() % kConfettiColours.size()]};
    if (!eng::files::make_dirs(frames_dir)) return 0;

    const double h = height, w = width;
    for (int f = 0; f < frames; ++f) {
        // The max avoids dividing by zero when the clip has a single frame.
        const double t = double(f) / std::max(1, frames - 1);
        eng::Image image = eng::Image::create(width, height);
        Painter p(image);
        p.fill(sky);
        p.hill(eng::Color::from_html("#9bd77f"), 0.86 * h, 0.02 * h, 1.1 * w, 1.0);
        // The rainbow rises from below in the first half second.
        p.rainbow(0.5 * w, h * (1.3 - 0.42 * ease_out(t * 2.2)), 0.62 * h, 0.05 * h);
        // Stars twinkle at fixed places.
        for (int i = 0; i < 6; ++i) {
            const double pulse = 0.5 + 0.5 * std::sin(2 * std::numbers::pi * (t * 2.0 + i / 6.0));
            p.star(eng::Color::from_html("#ffd23f"), w * (0.1 + 0.16 * i), h * (0.14 + 0.1 * (i % 2)),
                   h * (0.025 + 0.02 * pulse), 0.3 * i);
        }
        // Coins pop up one after another and settle.
        for (int i = 0; i < 3; ++i) {
            // Coins start at 0.25, 0.37 and 0.49 and each moves for 0.25, so the last settles at
            // 0.74.
            const double start = 0.25 + 0.12 * i;
            if (t < start) continue;
            const double k = std::min(1.0, (t - start) / 0.25);
            // The half sine is zero at both ends, so a coin appears at 0.8 h and rests at 0.7 h.
            const double bounce = std::sin(k * std::numbers::pi) * 0.08 * h;
            p.place(art.get(art_file(recipe, "coin"), int(0.13 * h)), w * (0.38 + 0.12 * i),
                    h * 0.8 - bounce - 0.1 * h * ease_out(k), 0.13 * h);
        }
        // The bird crosses in a gentle arc, left to right.
        const double bx = w * (-0.15 + 1.3 * t), by = h * (0.42 - 0.12 * std::sin(std::numbers::pi * t));
        // At t = 0 and t = 1 the centre lies 0.15 of the width outside the canvas.
        p.place(art.get(art_file(recipe, "bird"), int(0.28 * h)), bx, by, 0.28 * h, true);
        for (const Confetto& c : confetti) {
            // The height wraps from 1.1 back to -0.1, so a piece jumps while beyond the canvas
            // edges at the default size.
            const double y = std::fmod(c.phase * 0.16 + t * c.speed * 1.6, 1.2) - 0.1;
            const double x = c.x + c.sway * std::sin(c.phase + t * 9.0);
            p.rounded_rect(c.color, x * w, y * h, c.w * (0.6 + 0.4 * std::abs(std::cos(c.phase + t * 7))), c.h, 2.0);
        }
        image.convert(eng::Image::Format::RGB8);
        // A failed save returns 0 even though earlier frames stay on disk.
        if (!image.save_png(eng::format("%s/frame_%04d.png", frames_dir.c_str(), f + 1))) return 0;
    }
    return frames;
}

}  // namespace content
