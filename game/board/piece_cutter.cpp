#include "game/board/piece_cutter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>

#include "engine/render/renderer.h"

namespace game::board {

namespace {

// The picture under a piece image: the image's origin in the picture may lie
// outside it, and what lies outside is transparent.
struct SourceWindow {
    const std::uint8_t* pixels = nullptr;
    int stride = 0;
    int picture_w = 0, picture_h = 0;
    int origin_x = 0, origin_y = 0;
};

inline std::uint8_t scale_byte(std::uint32_t value, std::uint32_t by) { return std::uint8_t((value * by + 127) / 255); }

// One mask row's runs copied from the picture into a row of 4-byte pixels,
// the alpha multiplied by the mask; every other pixel of the row is made
// transparent.
void copy_row_runs(const SourceWindow& src, const PieceMask& mask, int y, std::uint8_t* dst) {
    int cleared_to = 0;
    auto clear_up_to = [&](int x) {
        if (x > cleared_to) std::memset(dst + std::size_t(cleared_to) * 4, 0, std::size_t(x - cleared_to) * 4);
        cleared_to = std::max(cleared_to, x);
    };
    const int py = src.origin_y + y;
    if (py < 0 || py >= src.picture_h) {
        clear_up_to(mask.width);
        return;
    }
    const std::uint8_t* src_row = src.pixels + std::size_t(py) * std::size_t(src.stride);
    const int lo = std::max(0, -src.origin_x), hi = std::min(mask.width, src.picture_w - src.origin_x);
    for (const MaskRun* run = mask.row_begin(y); run != mask.row_end(y); ++run) {
        const int x0 = std::max(run->x0, lo), x1 = std::min(run->x1, hi);
        if (x1 <= x0) continue;
        clear_up_to(x0);
        cleared_to = x1;
        const std::uint8_t* in = src_row + std::size_t(src.origin_x + x0) * 4;
        std::uint8_t* out = dst + std::size_t(x0) * 4;
        if (run->solid) {
            std::memcpy(out, in, std::size_t(x1 - x0) * 4);
            continue;
        }
        for (int x = x0; x < x1; ++x, in += 4, out += 4) {
            std::memcpy(out, in, 3);
            out[3] = scale_byte(in[3], mask.at(x, y));
        }
    }
    clear_up_to(mask.width);
}

// The masked pixels straight into the piece image, which may come
// uninitialised: every pixel is written.
void copy_masked(const eng::Image& picture, eng::Vector2i origin, const PieceMask& mask, eng::Image& out) {
    const SourceWindow src{picture.ptr(), picture.bytes_per_line(), picture.get_width(), picture.get_height(),
                           int(origin.x), int(origin.y)};
    std::uint8_t* dst = out.ptrw();
    const std::size_t stride = std::size_t(out.bytes_per_line());
    for (int y = 0; y < mask.height; ++y) copy_row_runs(src, mask, y, dst + std::size_t(y) * stride);
}

// The masks of all cutters. Made anew for every picture, the few megabytes
// of shapes cost more than the cut itself, mostly in fresh pages. Emptied
// when it grows past its budget. A missing mask is made outside the lock, so
// pieces cut side by side make theirs side by side.
std::shared_ptr<const PieceMask> shared_mask_for(const PieceCutGeometry& geometry) {
    constexpr std::size_t kBudgetBytes = 32u << 20;
    static std::mutex mutex;
    static PieceMaskCache cache;
    static std::size_t bytes = 0;
    {
        const std::lock_guard lock(mutex);
        if (auto kept = cache.find(geometry)) return kept;
    }
    auto made = std::make_shared<const PieceMask>(build_piece_mask(geometry));
    const std::lock_guard lock(mutex);
    if (bytes > kBudgetBytes) {
        cache = PieceMaskCache();
        bytes = 0;
    }
    const std::size_t known = cache.size();
    std::shared_ptr<const PieceMask> mask = cache.keep(geometry, std::move(made));
    if (cache.size() != known) bytes += mask->alpha.size() + mask->runs.size() * sizeof(MaskRun);
    return mask;
}

double usable_scale(double scale) { return std::isfinite(scale) ? std::max(0.0, scale) : 1.0; }

// The picture's size at a scale: at least two pixels a cell, so every cut
// piece is at least two pixels wide and high.
eng::Vector2i drawn_picture_size(eng::Vector2i size, Grid grid, double scale) {
    return {std::max<std::int64_t>(2 * grid.cols, nearest(double(size.x) * scale)),
            std::max<std::int64_t>(2 * grid.rows, nearest(double(size.y) * scale))};
}

}  // namespace

PieceCutter::PieceCutter(const eng::Image& picture, Grid grid, KnobSize knobs)
    : grid_{std::max(1, grid.cols), std::max(1, grid.rows)}, knobs_(knobs), edges_(grid_) {
    full_.picture = picture;
    full_.knobs = knobs_;
    if (!full_.picture.is_empty() && full_.picture.get_format() != eng::Image::Format::RGBA8) {
        full_.picture.convert(eng::Image::Format::RGBA8);
    }
}

PieceCutter::~PieceCutter() = default;
PieceCutter::PieceCutter(PieceCutter&&) noexcept = default;
PieceCutter& PieceCutter::operator=(PieceCutter&&) noexcept = default;

bool PieceCutter::valid_id(int piece_id) const { return piece_id >= 0 && piece_id < grid_.total(); }

CutPlane& PieceCutter::plane(double scale) {
    scale = usable_scale(scale);
    const eng::Vector2i size = drawn_picture_size(full_.picture.get_size(), grid_, scale);
    if (size == full_.picture.get_size()) return full_;
    if (scaled_ && scaled_->scale == scale) return *scaled_;
    scaled_ = std::make_unique<CutPlane>();
    scaled_->scale = scale;
    scaled_->knobs = {std::max(0, nearest(knobs_.pad_src * scale)), std::max(1, nearest(knobs_.radius_src * scale))};
    eng::Image& picture = scaled_->picture;
    picture = full_.picture;
    picture.resize(int(size.x), int(size.y), eng::Interpolation::Bilinear);
    if (picture.get_size() != size) picture = eng::Image();  // past the image limits: nothing to cut
    return *scaled_;
}

PieceCutGeometry PieceCutter::geometry_in(const CutPlane& plane, int piece_id) const {
    return piece_cut_geometry(plane.picture.get_size(), grid_, plane.knobs, edges_, piece_id);
}

PieceCutGeometry PieceCutter::geometry(int piece_id) const { return geometry_in(full_, piece_id); }

std::shared_ptr<const PieceMask> PieceCutter::mask(int piece_id) { return shared_mask_for(geometry(piece_id)); }

eng::Vector2i PieceCutter::drawn_cell_size(double scale) const {
    const eng::Vector2i size = drawn_picture_size(full_.picture.get_size(), grid_, usable_scale(scale));
    return {std::max<std::int64_t>(1, size.x / grid_.cols), std::max<std::int64_t>(1, size.y / grid_.rows)};
}

eng::Image PieceCutter::drawn_cells_picture(double scale) {
    if (!has_picture()) return {};
    const eng::Image& picture = plane(scale).picture;
    if (picture.is_empty()) return {};
    const eng::Vector2i cell = drawn_cell_size(scale);
    return picture.get_region(eng::Rect2i(0, 0, cell.x * grid_.cols, cell.y * grid_.rows));
}

PieceCut PieceCutter::cut_jigsaw_from(const CutPlane& at, int piece_id) const {
    PieceCut cut;
    if (at.picture.is_empty() || !valid_id(piece_id)) return cut;
    const PieceCutGeometry g = geometry_in(at, piece_id);
    cut.image = eng::Image::create_uninitialized(g.width, g.height);
    if (cut.image.is_empty()) return cut;
    copy_masked(at.picture, g.source_origin, *shared_mask_for(g), cut.image);
    cut.draw_size = {g.width, g.height};
    cut.has_side_pads = true;
    cut.pad_left_draw = g.pad_left;
    cut.pad_top_draw = g.pad_top;
    cut.pad_right_draw = g.pad_right;
    cut.pad_bottom_draw = g.pad_bottom;
    cut.pad_draw = std::max({g.pad_left, g.pad_top, g.pad_right, g.pad_bottom});
    return cut;
}

PieceCut PieceCutter::cut_jigsaw(int piece_id, double scale) {
    if (!has_picture() || !valid_id(piece_id)) return {};
    return cut_jigsaw_from(plane(scale), piece_id);
}

std::vector<PieceCut> PieceCutter::cut_jigsaw_each(const std::vector<int>& piece_ids, double scale) {
    std::vector<PieceCut> cuts(piece_ids.size());
    if (!has_picture() || piece_ids.empty()) return cuts;
    const CutPlane& at = plane(scale);  // made here, once, before the cuts share it
    eng::run_side_by_side(int(piece_ids.size()),
                          [&](int n) { cuts[std::size_t(n)] = cut_jigsaw_from(at, piece_ids[std::size_t(n)]); });
    return cuts;
}

PieceCut PieceCutter::cut_rect(int piece_id, double scale) {
    PieceCut cut;
    if (!has_picture() || !valid_id(piece_id)) return cut;
    const eng::Image& picture = plane(scale).picture;
    if (picture.is_empty()) return cut;
    const int pw = picture.get_width(), ph = picture.get_height();
    const int cw = std::max(1, pw / grid_.cols), ch = std::max(1, ph / grid_.rows);
    const int col = piece_id % grid_.cols, row = piece_id / grid_.cols;
    const int x = std::clamp(col * cw, 0, std::max(0, pw - 1));
    const int y = std::clamp(row * ch, 0, std::max(0, ph - 1));
    const int width = col == grid_.cols - 1 ? std::max(1, pw - x) : cw;
    const int height = row == grid_.rows - 1 ? std::max(1, ph - y) : ch;
    cut.image = picture.get_region(eng::Rect2i(x, y, width, height));
    cut.draw_size = {width, height};
    return cut;
}

}  // namespace game::board
