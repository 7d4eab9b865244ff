// Paints the sample pictures the board tests use, named like pictures of the
// opening A set (the packaged content itself comes from tools/content/).
// Deterministic: the same files every run.
//
//   make_sample_pictures [folder]   (default: the packaged picture folder)
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "engine/os/files.h"
#include "engine/render/image.h"
#include "game/board/picture_marker.h"

namespace {

// Paints each picture back to front on its own canvas, then saves it as a JPEG. The primitives
// mostly supply a signed distance and a bounding box; shape turns the distance into coverage, and
// put blends the colour into the pixels. Every paint function starts with the gradient, which
// covers the whole canvas, so later translucent shapes blend over known colours. A failed write
// does not stop the remaining pictures, but it does decide the exit code.
constexpr int kWidth = 1280;
constexpr int kHeight = 720;

using eng::Color;

// A canvas with a few painting primitives; shapes are antialiased by
// coverage so the pictures compress well and cut cleanly.
class Canvas {
public:
    Canvas() : image_(eng::Image::create(kWidth, kHeight)) {}

    void vertical_gradient(Color top, Color bottom) {
        for (int y = 0; y < kHeight; ++y) {
            // Row 0 gets exactly the top colour and row 719 exactly the bottom one. The cast comes
            // before the division, which in integers would give 0 for every row but the last.
            const Color c = top.lerp(bottom, double(y) / (kHeight - 1));
            for (int x = 0; x < kWidth; ++x) put(x, y, c, 1.0);
        }
    }
    // Paints where `inside` gives the signed distance (negative inside).
    void shape(Color color, const std::function<double(double, double)>& distance, int x0 = 0, int y0 = 0,
               int x1 = kWidth, int y1 = kHeight) {
        // The box is clipped to the canvas here because put does no bounds check; x1 and y1 are
        // exclusive.
        for (int y = std::max(0, y0); y < std::min(kHeight, y1); ++y) {
            for (int x = std::max(0, x0); x < std::min(kWidth, x1); ++x) {
                // Sampling at the pixel's centre gives an edge one pixel wide: distance -0.5 or
                // less is full coverage, 0 is half, 0.2 is 0.3, and 0.5 or more paints nothing.
                const double coverage = std::clamp(0.5 - distance(x + 0.5, y + 0.5), 0.0, 1.0);
                if (coverage > 0.0) put(x, y, color, coverage * color.a);
            }
        }
    }
    // The box reaches 2 pixels past the radius, leaving room for the soft edge and for int()
    // cutting off fractions.
    void circle(Color color, double cx, double cy, double r) {
        shape(color, [=](double x, double y) { return std::hypot(x - cx, y - cy) - r; }, int(cx - r - 2),
              int(cy - r - 2), int(cx + r + 2), int(cy + r + 2));
    }
    void ellipse(Color color, double cx, double cy, double rx, double ry) {
        shape(color, [=](double x, double y) {
            // k is 1 on the outline, and scaling by the smaller radius makes the distance exact
            // only along the shorter axis. With radii 420 and 60, one pixel past the long end
            // gives about 0.14, so the tips fade more softly. Both radii must be non-zero.
            const double k = std::hypot((x - cx) / rx, (y - cy) / ry);
            return (k - 1.0) * std::min(rx, ry);
        }, int(cx - rx - 2), int(cy - ry - 2), int(cx + rx + 2), int(cy + ry + 2));
    }
    void rect(Color color, double x, double y, double w, double h) {
        shape(color, [=](double px, double py) {
            // The largest of the four side distances is negative only when the point is inside all
            // four sides.
            return std::max(std::max(x - px, px - (x + w)), std::max(y - py, py - (y + h)));
        }, int(x - 2), int(y - 2), int(x + w + 2), int(y + h + 2));
    }
    // The ground below a wavy line y = base + amplitude * sin(...).
    void hill(Color color, double base, double amplitude, double wavelength, double phase) {
        // y grows downwards, so points below the line come out negative and are filled. No box is
        // passed, so the whole canvas is scanned.
        shape(color, [=](double x, double y) {
            return base + amplitude * std::sin(x / wavelength * 2.0 * eng::kPi + phase) - y;
        });
    }
    void triangle(Color color, eng::Vector2 a, eng::Vector2 b, eng::Vector2 c) {
        // Dividing by the edge's length turns the cross product into a distance in pixels, so the
        // corners must be distinct.
        auto edge = [](eng::Vector2 p, eng::Vector2 q, double x, double y) {
            const eng::Vector2 d = q - p;
            return (d.x * (y - p.y) - d.y * (x - p.x)) / d.length();
        };
        // The sign lets corners come in either winding. The airplane's upper wing has a negative
        // cross product and keeps 1, the lower wing a positive one and takes -1; both end up
        // negative inside.
        const double sign = (b - a).cross(c - a) > 0 ? -1.0 : 1.0;
        shape(color, [=](double x, double y) {
            return std::max({sign * edge(a, b, x, y), sign * edge(b, c, x, y), sign * edge(c, a, x, y)});
        }, int(std::min({a.x, b.x, c.x})) - 2, int(std::min({a.y, b.y, c.y})) - 2,
              int(std::max({a.x, b.x, c.x})) + 2, int(std::max({a.y, b.y, c.y})) + 2);
    }

    const eng::Image& image() const { return image_; }

private:
    void put(int x, int y, Color c, double alpha) {
        // Rows are found through bytes_per_line, which need not equal width times 4.
        std::uint8_t* p = image_.ptrw() + std::size_t(y) * std::size_t(image_.bytes_per_line()) + std::size_t(x) * 4;
        auto mix = [alpha](std::uint8_t old, double value) {
            // Adding 0.5 after the clamp rounds to nearest without passing 255: old 100, value 1.0
            // and alpha 0.35 give 154.25, stored as 154.
            return std::uint8_t(std::clamp(old + (value * 255.0 - old) * alpha, 0.0, 255.0) + 0.5);
        };
        p[0] = mix(p[0], c.r);
        p[1] = mix(p[1], c.g);
        p[2] = mix(p[2], c.b);
        p[3] = 255;
    }
    eng::Image image_;
};

void paint_apple(Canvas& c) {
    c.vertical_gradient(Color(1.0, 0.93, 0.7), Color(0.98, 0.7, 0.5));
    c.ellipse(Color(0.55, 0.36, 0.2), 640, 660, 420, 60);
    c.circle(Color(0.86, 0.12, 0.14), 575, 420, 190);
    c.circle(Color(0.86, 0.12, 0.14), 705, 420, 190);
    c.ellipse(Color(1, 1, 1, 0.35), 540, 340, 50, 80);
    c.rect(Color(0.4, 0.24, 0.1), 630, 190, 20, 90);
    c.ellipse(Color(0.2, 0.62, 0.22), 720, 220, 80, 34);
}

void paint_airplane(Canvas& c) {
    c.vertical_gradient(Color(0.2, 0.5, 0.9), Color(0.7, 0.88, 1.0));
    c.ellipse(Color(1, 1, 1, 0.9), 250, 560, 200, 60);
    c.ellipse(Color(1, 1, 1, 0.9), 1000, 160, 180, 50);
    // Both wings go in before the body, which then covers their roots along y = 360.
    c.triangle(Color(0.85, 0.2, 0.2), {560, 360}, {720, 360}, {520, 120});
    c.triangle(Color(0.85, 0.2, 0.2), {560, 360}, {720, 360}, {520, 600});
    c.ellipse(Color(0.95, 0.95, 0.97), 640, 360, 380, 70);
    c.triangle(Color(0.2, 0.3, 0.7), {300, 350}, {380, 350}, {270, 230});
    for (int i = 0; i < 6; ++i) c.circle(Color(0.3, 0.55, 0.85), 700 + i * 45, 345, 14);
}

void paint_anchor(Canvas& c) {
    c.vertical_gradient(Color(0.1, 0.45, 0.6), Color(0.05, 0.2, 0.35));
    c.hill(Color(0.9, 0.82, 0.6), 640, 18, 500, 1.0);
    const Color iron(0.25, 0.27, 0.3);
    c.circle(iron, 640, 160, 50);
    // The ring's hole is a disc in the gradient's top colour, not a real opening.
    c.circle(Color(0.1, 0.45, 0.6), 640, 160, 24);
    c.rect(iron, 620, 200, 40, 330);
    c.rect(iron, 520, 260, 240, 30);
    c.shape(iron, [](double x, double y) {
        const double d = std::hypot(x - 640, y - 420);
        // Keeps a band 20 pixels either side of radius 160, and only its part below y = 440, which
        // leaves the curved arms.
        return std::max(std::abs(d - 160) - 20, 440 - y);
    });
    c.triangle(iron, {460, 470}, {520, 400}, {430, 400});
    c.triangle(iron, {820, 470}, {760, 400}, {850, 400});
}

struct Picture {
    std::string file_name;
    void (*paint)(Canvas&);
};

}  // namespace

int main(int argc, char** argv) {
    const std::string folder = argc > 1 ? std::string(argv[1])
                                        : eng::files::content_path(game::board::kPuzzlePictureFolder);
    if (folder.empty() || !eng::files::make_dirs(folder)) {
        std::fprintf(stderr, "cannot use the folder %s\n", folder.c_str());
        return 1;
    }
    const std::string marker(game::board::kOpeningSetPictureMarker);
    const Picture pictures[] = {
        {marker + "_apple.jpg", paint_apple},
        {marker + "_airplane.jpg", paint_airplane},
        {marker + "_anchor.jpg", paint_anchor},
    };
    int failures = 0;
    for (const Picture& picture : pictures) {
        Canvas canvas;
        picture.paint(canvas);
        const std::string path = folder + "/" + picture.file_name;
        if (!canvas.image().save_jpg(path, 82)) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            ++failures;
            continue;
        }
        std::printf("%s\n", path.c_str());
    }
    return failures == 0 ? 0 : 1;
}
