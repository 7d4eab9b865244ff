// Draws the pages of the intro's silent welcome video with the engine: page i
// shows piece i's box of the intro picture, filling a 960 x 540 frame, inside
// a cream border; pages 1 to 3 carry a green speaker caption spot where the
// player's caption mask lies, and every page a cream corner mark where its
// watermark mask lies. The intro media script encodes the pages with FFmpeg.
//
//   intro_video_pages PICTURE.svg PIECE_BOXES.txt OUT_DIR
//
// PIECE_BOXES.txt holds the piece boxes in the order of the pages; the pages
// are written as OUT_DIR/page_<i>.png.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "engine/os/files.h"
#include "engine/platform/application.h"
#include "engine/render/image.h"
#include "tools/content/compose/paint.h"
#include "tools/intro_piece_boxes.h"

namespace {

// The size the piece boxes are measured in.
constexpr int kPictureWidth = 1248;
constexpr int kPictureHeight = 831;
const eng::Vector2i kPage{960, 540};
constexpr int kBorder = 14;
const eng::Color kCream = eng::Color::from_html("#fff8e6");
const eng::Color kCaptionGreen = eng::Color::from_html("#2f7d32");

struct Spot {
    double x, y, width, height, radius;
};
// Where the player lays its caption and watermark masks over the video.
constexpr Spot kCaptionSpot{217, 234, 226, 42, 12};
constexpr int kFirstCaptionPage = 1;
constexpr int kLastCaptionPage = 3;
constexpr Spot kCornerMark{29, 435, 217, 55, 10};

// Scales the box to cover the page, keeping its shape, and cuts the middle.
eng::Image cover_page(const eng::Image& picture, const eng::Rect2i& box) {
    eng::Image part = picture.get_region(box);
    const double scale = std::max(double(kPage.x) / double(part.get_width()), double(kPage.y) / double(part.get_height()));
    const int width = std::max(int(kPage.x), int(std::lround(part.get_width() * scale)));
    const int height = std::max(int(kPage.y), int(std::lround(part.get_height() * scale)));
    part.resize(width, height, eng::Interpolation::Lanczos);
    return part.get_region(eng::Rect2i((width - kPage.x) / 2, (height - kPage.y) / 2, kPage.x, kPage.y));
}

// The border is added around the full page and the whole shrunk back, so the
// picture stays whole inside its frame.
eng::Image framed(const eng::Image& page) {
    eng::Image frame = eng::Image::create(page.get_width() + 2 * kBorder, page.get_height() + 2 * kBorder);
    frame.fill(kCream);
    frame.blend_rect(page, eng::Rect2i(0, 0, page.get_width(), page.get_height()), eng::Vector2i(kBorder, kBorder));
    frame.resize(kPage.x, kPage.y, eng::Interpolation::Lanczos);
    return frame;
}

void paint_spot(content::Painter& painter, eng::Color color, const Spot& spot) {
    painter.rounded_rect(color, spot.x, spot.y, spot.width, spot.height, spot.radius);
}

eng::Image draw_page(const eng::Image& picture, const eng::Rect2i& box, int index) {
    eng::Image page = framed(cover_page(picture, box));
    content::Painter painter(page);
    if (index >= kFirstCaptionPage && index <= kLastCaptionPage) paint_spot(painter, kCaptionGreen, kCaptionSpot);
    paint_spot(painter, kCream, kCornerMark);
    return page;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s PICTURE.svg PIECE_BOXES.txt OUT_DIR\n", argv[0]);
        return 2;
    }
    eng::platform::ensure_application();
    const std::optional<std::string> svg = eng::files::read_text(argv[1]);
    const eng::Image picture = svg ? eng::Image::from_svg(*svg, kPictureWidth, kPictureHeight) : eng::Image();
    if (picture.is_empty()) {
        std::fprintf(stderr, "could not draw %s\n", argv[1]);
        return 1;
    }
    const auto boxes = tools::read_intro_piece_boxes(argv[2]);
    if (!boxes || boxes->empty()) {
        std::fprintf(stderr, "no piece boxes in %s\n", argv[2]);
        return 1;
    }
    const std::string out_dir = argv[3];
    if (!eng::files::make_dirs(out_dir)) {
        std::fprintf(stderr, "could not make %s\n", out_dir.c_str());
        return 1;
    }
    for (std::size_t i = 0; i < boxes->size(); ++i) {
        const std::string path = out_dir + "/page_" + std::to_string(i) + ".png";
        if (!draw_page(picture, (*boxes)[i].box, int(i)).save_png(path)) {
            std::fprintf(stderr, "could not write %s\n", path.c_str());
            return 1;
        }
    }
    std::printf("%zu pages written to %s\n", boxes->size(), out_dir.c_str());
    return 0;
}
