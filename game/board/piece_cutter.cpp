#include "game/board/piece_cutter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <vector>

namespace game::board {

namespace {

// The picture under a piece image: the image's origin in the picture may lie
// outside it, and what lies outside is transparent.
struct SourceWindow {
    const std::uint8_t* pixels = nullptr;
    int stride = 0;
    int picture_w = 0, picture_h = 0;
    int origin_x = 0, origin_y = 0;
    bool opaque = false;  // every picture pixel has full alpha
};

// Columns [x0, x1) of one piece row that lie inside the picture.
struct RowExtent {
    int x0 = 0, x1 = 0;
    bool empty() const { return x1 <= x0; }
};

inline std::uint8_t scale_byte(std::uint32_t value, std::uint32_t by) { return std::uint8_t((value * by + 127) / 255); }

// One mask row's runs copied from the picture into a row of 4-byte pixels;
// with `premultiply` the colours are multiplied by the resulting alpha, with
// `clear_gaps` every other pixel of the row is made transparent.
RowExtent copy_row_runs(const SourceWindow& src, const PieceMask& mask, int y, std::uint8_t* dst, bool premultiply,
                        bool clear_gaps) {
    RowExtent extent{mask.width, 0};
    int cleared_to = 0;
    auto clear_up_to = [&](int x) {
        if (clear_gaps && x > cleared_to) std::memset(dst + std::size_t(cleared_to) * 4, 0, std::size_t(x - cleared_to) * 4);
        cleared_to = std::max(cleared_to, x);
    };
    const int py = src.origin_y + y;
    if (py < 0 || py >= src.picture_h) {
        clear_up_to(mask.width);
        return extent;
    }
    const std::uint8_t* src_row = src.pixels + std::size_t(py) * std::size_t(src.stride);
    const int lo = std::max(0, -src.origin_x), hi = std::min(mask.width, src.picture_w - src.origin_x);
    for (const MaskRun* run = mask.row_begin(y); run != mask.row_end(y); ++run) {
        const int x0 = std::max(run->x0, lo), x1 = std::min(run->x1, hi);
        if (x1 <= x0) continue;
        clear_up_to(x0);
        cleared_to = x1;
        extent.x0 = std::min(extent.x0, x0);
        extent.x1 = std::max(extent.x1, x1);
        const std::uint8_t* in = src_row + std::size_t(src.origin_x + x0) * 4;
        std::uint8_t* out = dst + std::size_t(x0) * 4;
        if (run->solid && (src.opaque || !premultiply)) {
            std::memcpy(out, in, std::size_t(x1 - x0) * 4);
            continue;
        }
        for (int x = x0; x < x1; ++x, in += 4, out += 4) {
            const std::uint32_t m = run->solid ? 255 : mask.at(x, y);
            const std::uint8_t a = scale_byte(in[3], m);
            if (premultiply) {
                out[0] = scale_byte(in[0], a);
                out[1] = scale_byte(in[1], a);
                out[2] = scale_byte(in[2], a);
            } else {
                out[0] = in[0];
                out[1] = in[1];
                out[2] = in[2];
            }
            out[3] = a;
        }
    }
    clear_up_to(mask.width);
    return extent;
}

// Same size: the masked pixels straight into the piece image, which may come
// uninitialised: every pixel is written.
void copy_masked(const SourceWindow& src, const PieceMask& mask, eng::Image& out) {
    std::uint8_t* dst = out.ptrw();
    const std::size_t stride = std::size_t(out.bytes_per_line());
    for (int y = 0; y < mask.height; ++y) copy_row_runs(src, mask, y, dst + std::size_t(y) * stride, false, true);
}

struct AxisTap {
    int first = 0, second = 0;
    std::uint32_t weight = 0;  // share of `second`, 0..256
};

std::vector<AxisTap> bilinear_axis(int source, int drawn) {
    std::vector<AxisTap> taps(static_cast<std::size_t>(drawn));
    const double step = double(source) / double(drawn);
    for (int i = 0; i < drawn; ++i) {
        const double at = std::clamp((i + 0.5) * step - 0.5, 0.0, double(source - 1));
        const int first = int(std::floor(at));
        AxisTap& t = taps[std::size_t(i)];
        t.first = first;
        t.second = std::min(first + 1, source - 1);
        t.weight = std::uint32_t(nearest((at - first) * 256.0));
    }
    return taps;
}

// Two rows of pixels mixed by w / 256, two pixels per step, each 8-bit
// channel in its own 16-bit lane.
void mix_rows(const std::uint8_t* a, const std::uint8_t* b, std::uint8_t* out, std::size_t pixels, std::uint64_t w) {
    constexpr std::uint64_t lanes = 0x00FF00FF00FF00FFull;
    constexpr std::uint64_t half = 0x0080008000800080ull;  // rounds each lane
    const std::uint64_t iw = 256 - w;
    std::size_t i = 0;
    for (; i + 2 <= pixels; i += 2) {
        std::uint64_t pa, pb;
        std::memcpy(&pa, a + i * 4, 8);
        std::memcpy(&pb, b + i * 4, 8);
        const std::uint64_t low = (((pa & lanes) * iw + (pb & lanes) * w + half) >> 8) & lanes;
        const std::uint64_t high = (((pa >> 8) & lanes) * iw + ((pb >> 8) & lanes) * w + half) & ~lanes;
        const std::uint64_t mixed = low | high;
        std::memcpy(out + i * 4, &mixed, 8);
    }
    for (; i < pixels; ++i) {
        for (std::size_t c = 0; c < 4; ++c) out[i * 4 + c] = std::uint8_t((a[i * 4 + c] * iw + b[i * 4 + c] * w + 128) >> 8);
    }
}

// Two packed pixels mixed by w / 256, two channels per multiply.
inline std::uint32_t mix_pixels(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
    const std::uint32_t iw = 256 - w;
    const std::uint32_t rb = (((a & 0x00FF00FFu) * iw + (b & 0x00FF00FFu) * w + 0x00800080u) >> 8) & 0x00FF00FFu;
    const std::uint32_t ag = (((a >> 8) & 0x00FF00FFu) * iw + ((b >> 8) & 0x00FF00FFu) * w + 0x00800080u) & 0xFF00FF00u;
    return rb | ag;
}

// 255 / a in 16.16 fixed point, to turn premultiplied colour back to straight.
const std::array<std::uint32_t, 256>& unpremultiply_table() {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t a = 1; a < 256; ++a) t[a] = (255u << 16) / a;
        return t;
    }();
    return table;
}

inline std::uint32_t unpremultiply(std::uint32_t p) {
    const std::uint32_t a = p >> 24;
    if (a == 255 || a == 0) return a == 0 ? 0 : p;
    const std::uint32_t k = unpremultiply_table()[a];
    auto channel = [k](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * k + 0x8000) >> 16); };
    return channel(p & 0xFF) | channel((p >> 8) & 0xFF) << 8 | channel((p >> 16) & 0xFF) << 16 | a << 24;
}

inline std::uint32_t load_pixel(const std::uint8_t* row, int x) {
    std::uint32_t value;
    std::memcpy(&value, row + std::size_t(x) * 4, 4);
    return value;
}

}  // namespace

// Scratch rows of premultiplied pixels, kept transparent between uses.
struct CutScratch {
    std::vector<std::uint8_t> piece;  // the masked piece at source size
    std::vector<RowExtent> extents;   // what each of its rows holds
    std::vector<std::uint8_t> mixed;  // one row of two source rows mixed
    // Bilinear taps by source and drawn length: most pieces share a few sizes.
    std::map<std::pair<int, int>, std::vector<AxisTap>> taps;

    const std::vector<AxisTap>& taps_for(int source, int drawn) {
        auto found = taps.find({source, drawn});
        if (found == taps.end()) found = taps.emplace(std::pair{source, drawn}, bilinear_axis(source, drawn)).first;
        return found->second;
    }
};

namespace {

// Other sizes: the masked piece is premultiplied into scratch rows, then each
// drawn row mixes two of them and each drawn pixel two of the mixed ones.
void sample_bilinear(const SourceWindow& src, const PieceMask& mask, CutScratch& s, eng::Image& out) {
    const int w = mask.width, h = mask.height;
    const std::size_t row_bytes = std::size_t(w) * 4;
    if (s.piece.size() < row_bytes * std::size_t(h)) s.piece.assign(row_bytes * std::size_t(h), 0);
    if (s.mixed.size() < row_bytes) s.mixed.assign(row_bytes, 0);
    s.extents.assign(std::size_t(h), RowExtent{});
    for (int y = 0; y < h; ++y) s.extents[std::size_t(y)] = copy_row_runs(src, mask, y, s.piece.data() + std::size_t(y) * row_bytes, true, false);

    const int dw = out.get_width(), dh = out.get_height();
    const std::vector<AxisTap>& columns = s.taps_for(w, dw);
    const std::vector<AxisTap>& rows = s.taps_for(h, dh);
    std::uint8_t* dst = out.ptrw();
    const std::size_t dst_stride = std::size_t(out.bytes_per_line());
    for (int oy = 0; oy < dh; ++oy) {
        const AxisTap& ty = rows[std::size_t(oy)];
        const RowExtent& ea = s.extents[std::size_t(ty.first)];
        const RowExtent& eb = s.extents[std::size_t(ty.second)];
        const int x0 = std::min(ea.empty() ? w : ea.x0, eb.empty() ? w : eb.x0);
        const int x1 = std::max(ea.empty() ? 0 : ea.x1, eb.empty() ? 0 : eb.x1);
        if (x1 <= x0) continue;
        mix_rows(s.piece.data() + std::size_t(ty.first) * row_bytes + std::size_t(x0) * 4,
                 s.piece.data() + std::size_t(ty.second) * row_bytes + std::size_t(x0) * 4,
                 s.mixed.data() + std::size_t(x0) * 4, std::size_t(x1 - x0), ty.weight);
        // The drawn columns whose taps reach the mixed stretch.
        const auto first_column = std::partition_point(columns.begin(), columns.end(),
                                                       [x0](const AxisTap& t) { return t.second < x0; });
        const auto end_column = std::partition_point(first_column, columns.end(),
                                                     [x1](const AxisTap& t) { return t.first < x1; });
        std::uint32_t* out_row = reinterpret_cast<std::uint32_t*>(dst + std::size_t(oy) * dst_stride);
        const std::uint8_t* mixed = s.mixed.data();
        for (auto tx = first_column; tx != end_column; ++tx) {
            const std::uint32_t p = mix_pixels(load_pixel(mixed, tx->first), load_pixel(mixed, tx->second), tx->weight);
            out_row[tx - columns.begin()] = unpremultiply(p);
        }
        std::memset(s.mixed.data() + std::size_t(x0) * 4, 0, std::size_t(x1 - x0) * 4);
    }
    for (int y = 0; y < h; ++y) {
        const RowExtent& e = s.extents[std::size_t(y)];
        if (!e.empty()) std::memset(s.piece.data() + std::size_t(y) * row_bytes + std::size_t(e.x0) * 4, 0, std::size_t(e.x1 - e.x0) * 4);
    }
}

eng::Vector2i drawn_size(int width, int height, double scale) {
    return {std::max(2, nearest(width * scale)), std::max(2, nearest(height * scale))};
}

// A solid rectangle as runs; its pixels are never asked for one by one.
PieceMask solid_rect_mask(int width, int height) {
    PieceMask mask;
    mask.width = width;
    mask.height = height;
    mask.runs.assign(std::size_t(height), MaskRun{0, width, true});
    mask.row_first_run.resize(std::size_t(height) + 1);
    for (int y = 0; y <= height; ++y) mask.row_first_run[std::size_t(y)] = y;
    return mask;
}

bool all_opaque(const eng::Image& image) {
    const int w = image.get_width(), h = image.get_height();
    const std::size_t stride = std::size_t(image.bytes_per_line());
    const std::uint8_t* data = image.ptr();
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* row = data + std::size_t(y) * stride;
        std::uint32_t all = 0xFFFFFFFFu;
        for (int x = 0; x < w; ++x) all &= load_pixel(row, x);
        if ((all >> 24) != 255) return false;
    }
    return true;
}

}  // namespace

PieceCutter::PieceCutter(const eng::Image& picture, Grid grid, KnobSize knobs)
    : picture_(picture),
      grid_{std::max(1, grid.cols), std::max(1, grid.rows)},
      knobs_(knobs),
      edges_(grid_),
      scratch_(std::make_unique<CutScratch>()) {
    if (!picture_.is_empty() && picture_.get_format() != eng::Image::Format::RGBA8) {
        picture_.convert(eng::Image::Format::RGBA8);
        picture_opaque_ = true;  // a picture without alpha
    }
}

bool PieceCutter::picture_opaque() {
    if (!picture_opaque_) picture_opaque_ = !picture_.is_empty() && all_opaque(picture_);
    return *picture_opaque_;
}

PieceCutter::~PieceCutter() = default;
PieceCutter::PieceCutter(PieceCutter&&) noexcept = default;
PieceCutter& PieceCutter::operator=(PieceCutter&&) noexcept = default;

bool PieceCutter::valid_id(int piece_id) const { return piece_id >= 0 && piece_id < grid_.total(); }

PieceCutGeometry PieceCutter::geometry(int piece_id) const {
    return piece_cut_geometry(picture_.get_size(), grid_, knobs_, edges_, piece_id);
}

std::shared_ptr<const PieceMask> PieceCutter::mask(int piece_id) { return masks_.mask_for(geometry(piece_id)); }

eng::Image PieceCutter::render(int origin_x, int origin_y, const PieceMask& mask, eng::Vector2i draw_size) {
    SourceWindow src{picture_.ptr(), picture_.bytes_per_line(), picture_.get_width(), picture_.get_height(),
                     origin_x, origin_y, false};
    const int w = int(draw_size.x), h = int(draw_size.y);
    if (w == mask.width && h == mask.height) {
        eng::Image out = eng::Image::create_uninitialized(w, h);
        if (!out.is_empty()) copy_masked(src, mask, out);
        return out;
    }
    eng::Image out = eng::Image::create(w, h);  // the sampler writes only what the shape covers
    if (out.is_empty()) return out;
    src.opaque = picture_opaque();
    sample_bilinear(src, mask, *scratch_, out);
    return out;
}

PieceCut PieceCutter::cut_jigsaw(int piece_id, double scale) {
    PieceCut cut;
    if (!has_picture() || !valid_id(piece_id)) return cut;
    const PieceCutGeometry g = geometry(piece_id);
    const std::shared_ptr<const PieceMask> shape = masks_.mask_for(g);
    cut.draw_size = drawn_size(g.width, g.height, scale);
    cut.image = render(int(g.source_origin.x), int(g.source_origin.y), *shape, cut.draw_size);
    cut.has_side_pads = true;
    cut.pad_left_draw = g.pad_left * scale;
    cut.pad_top_draw = g.pad_top * scale;
    cut.pad_right_draw = g.pad_right * scale;
    cut.pad_bottom_draw = g.pad_bottom * scale;
    cut.pad_draw = std::max({g.pad_left, g.pad_top, g.pad_right, g.pad_bottom}) * scale;
    return cut;
}

PieceCut PieceCutter::cut_rect(int piece_id, double scale) {
    PieceCut cut;
    if (!has_picture() || !valid_id(piece_id)) return cut;
    const int pw = picture_.get_width(), ph = picture_.get_height();
    const int cw = std::max(1, pw / grid_.cols), ch = std::max(1, ph / grid_.rows);
    const int col = piece_id % grid_.cols, row = piece_id / grid_.cols;
    const int x = std::clamp(col * cw, 0, std::max(0, pw - 1));
    const int y = std::clamp(row * ch, 0, std::max(0, ph - 1));
    const int width = col == grid_.cols - 1 ? std::max(1, pw - x) : cw;
    const int height = row == grid_.rows - 1 ? std::max(1, ph - y) : ch;
    cut.draw_size = drawn_size(width, height, scale);
    cut.image = render(x, y, solid_rect_mask(width, height), cut.draw_size);
    return cut;
}

}  // namespace game::board
