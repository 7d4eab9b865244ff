// Image resizing to exact sizes: nearest neighbour, and separable filters
// (bilinear, cubic, trilinear-like triangle, Lanczos) over premultiplied
// colour so transparent pixels do not bleed dark fringes into the result.
// Bilinear on 8-bit RGBA, the common case, runs in fixed point on the paint
// threads.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#if defined(__SSE2__) && defined(__x86_64__)
#include <emmintrin.h>
#define QBK_RESIZE_SSE2 1
#endif

#include "engine/render/image.h"
#include "engine/render/internal/canvas_painter.h"
#include "engine/render/internal/image_impl.h"

namespace eng {

namespace {

struct Kernel {
    double radius;
    bool widen_on_shrink;  // stretch the kernel over the source pixels one output covers
    double (*weight)(double);
};

double triangle(double x) {
    x = std::abs(x);
    return x < 1.0 ? 1.0 - x : 0.0;
}

double catmull_rom(double x) {
    x = std::abs(x);
    if (x < 1.0) return 1.5 * x * x * x - 2.5 * x * x + 1.0;
    if (x < 2.0) return -0.5 * x * x * x + 2.5 * x * x - 4.0 * x + 2.0;
    return 0.0;
}

double sinc(double x) {
    if (x == 0.0) return 1.0;
    const double px = kPi * x;
    return std::sin(px) / px;
}

double lanczos3(double x) {
    x = std::abs(x);
    return x < 3.0 ? sinc(x) * sinc(x / 3.0) : 0.0;
}

Kernel kernel_for(Interpolation interpolation) {
    switch (interpolation) {
        case Interpolation::Bilinear: return {1.0, false, triangle};
        case Interpolation::Trilinear: return {1.0, true, triangle};
        case Interpolation::Cubic: return {2.0, true, catmull_rom};
        case Interpolation::Lanczos:
        case Interpolation::Nearest: break;
    }
    return {3.0, true, lanczos3};
}

// The source taps of one output sample along an axis.
struct Taps {
    int first = 0;
    std::vector<float> weights;
};

std::vector<Taps> taps_for_axis(int src, int dst, const Kernel& kernel) {
    std::vector<Taps> out(dst);
    const double scale = double(src) / double(dst);
    const double stretch = kernel.widen_on_shrink ? std::max(1.0, scale) : 1.0;
    const double support = kernel.radius * stretch;
    for (int i = 0; i < dst; ++i) {
        const double center = (i + 0.5) * scale;
        int lo = std::max(0, int(std::floor(center - support)));
        int hi = std::min(src - 1, int(std::ceil(center + support)));
        std::vector<double> w;
        double sum = 0.0;
        for (int j = lo; j <= hi; ++j) {
            double v = kernel.weight((j + 0.5 - center) / stretch);
            w.push_back(v);
            sum += v;
        }
        Taps& t = out[i];
        if (std::abs(sum) < 1e-12) {  // no tap reached: take the nearest pixel
            t.first = std::clamp(int(center), 0, src - 1);
            t.weights = {1.0f};
            continue;
        }
        t.first = lo;
        for (double v : w) t.weights.push_back(float(v / sum));
    }
    return out;
}

QImage resize_nearest(const QImage& src, int w, int h, int bpp) {
    QImage out(w, h, src.format());
    const double sx = double(src.width()) / w, sy = double(src.height()) / h;
    std::vector<int> columns(w);
    for (int x = 0; x < w; ++x) columns[x] = std::min(src.width() - 1, int((x + 0.5) * sx));
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* in = src.constScanLine(std::min(src.height() - 1, int((y + 0.5) * sy)));
        std::uint8_t* row = out.scanLine(y);
        for (int x = 0; x < w; ++x) {
            for (int c = 0; c < bpp; ++c) row[x * bpp + c] = in[columns[x] * bpp + c];
        }
    }
    return out;
}

std::uint8_t to_byte(float v) {
    if (!(v > 0.0f)) return 0;
    if (v >= 255.0f) return 255;
    return std::uint8_t(v + 0.5f);
}

// Output pixels in one part of the work the paint threads share.
constexpr std::int64_t kPixelsPerBand = 64 * 1024;

// Separable filtering over premultiplied colour. Source rows are filtered
// horizontally on demand into a small ring (as many rows as the vertical
// kernel spans), so memory stays proportional to one output row per tap.
// Large results are made in bands of output rows on the paint threads;
// each band computes its rows exactly as a single pass would.
QImage resize_filtered(const QImage& source, int w, int h, const Kernel& kernel) {
    const QImage src = source.convertToFormat(QImage::Format_RGBA8888);
    const int sw = src.width();
    const std::vector<Taps> tx = taps_for_axis(sw, w, kernel);
    const std::vector<Taps> ty = taps_for_axis(src.height(), h, kernel);
    std::size_t span = 1;
    for (const Taps& t : ty) span = std::max(span, t.weights.size());

    QImage out(w, h, QImage::Format_RGBA8888);
    std::uint8_t* const out_bits = out.bits();  // detached once, before any band writes
    const qsizetype out_stride = out.bytesPerLine();

    const auto band = [&](int y_begin, int y_end) {
        std::vector<float> ring(span * std::size_t(w) * 4);
        std::vector<int> ring_row(span, -1);  // which source row each slot holds
        std::vector<float> premultiplied(std::size_t(sw) * 4);
        auto filtered_row = [&](int sy) -> const float* {
            float* row_out = ring.data() + std::size_t(sy % int(span)) * w * 4;
            if (ring_row[sy % span] == sy) return row_out;
            ring_row[sy % span] = sy;
            const std::uint8_t* in = src.constScanLine(sy);
            for (int x = 0; x < sw; ++x) {
                const float a = in[x * 4 + 3] / 255.0f;
                for (int c = 0; c < 3; ++c) premultiplied[x * 4 + c] = in[x * 4 + c] * a;
                premultiplied[x * 4 + 3] = float(in[x * 4 + 3]);
            }
            for (int x = 0; x < w; ++x) {
                const Taps& t = tx[x];
                float acc[4] = {0, 0, 0, 0};
                const float* p = premultiplied.data() + std::size_t(t.first) * 4;
                for (float wt : t.weights) {
                    acc[0] += p[0] * wt; acc[1] += p[1] * wt; acc[2] += p[2] * wt; acc[3] += p[3] * wt;
                    p += 4;
                }
                std::copy(acc, acc + 4, row_out + std::size_t(x) * 4);
            }
            return row_out;
        };
        std::vector<float> acc(std::size_t(w) * 4);
        for (int y = y_begin; y < y_end; ++y) {
            std::fill(acc.begin(), acc.end(), 0.0f);
            const Taps& t = ty[y];
            for (std::size_t k = 0; k < t.weights.size(); ++k) {
                const float wt = t.weights[k];
                const float* row = filtered_row(t.first + int(k));
                for (std::size_t i = 0; i < acc.size(); ++i) acc[i] += row[i] * wt;
            }
            std::uint8_t* o = out_bits + out_stride * y;
            for (int x = 0; x < w; ++x, o += 4) {
                const float* a = acc.data() + std::size_t(x) * 4;
                const std::uint8_t alpha = to_byte(a[3]);
                if (alpha == 0) {
                    o[0] = o[1] = o[2] = o[3] = 0;
                    continue;
                }
                const float unpremultiply = 255.0f / a[3];
                o[0] = to_byte(a[0] * unpremultiply);
                o[1] = to_byte(a[1] * unpremultiply);
                o[2] = to_byte(a[2] * unpremultiply);
                o[3] = alpha;
            }
        }
    };

    const int bands = int(std::clamp<std::int64_t>(std::int64_t(w) * h / kPixelsPerBand, 1, h));
    render_internal::run_in_parallel(bands, [&](int b) { band(h * b / bands, h * (b + 1) / bands); });
    return out.convertToFormat(source.format());
}

// ---- bilinear in fixed point, 8-bit RGBA ----

// The two source pixels of one output sample along an axis and the share
// of the second, 0..256.
struct BilinearTap {
    int first = 0, second = 0;
    std::uint32_t weight = 0;
};

std::vector<BilinearTap> bilinear_taps(int source, int drawn) {
    std::vector<BilinearTap> taps(static_cast<std::size_t>(drawn));
    const double step = double(source) / double(drawn);
    for (int i = 0; i < drawn; ++i) {
        const double at = std::clamp((i + 0.5) * step - 0.5, 0.0, double(source - 1));
        const int first = int(std::floor(at));
        BilinearTap& t = taps[std::size_t(i)];
        t.first = first;
        t.second = std::min(first + 1, source - 1);
        t.weight = std::uint32_t(std::lround((at - first) * 256.0));
    }
    return taps;
}

inline std::uint32_t load_pixel(const std::uint8_t* row, int x) {
    std::uint32_t value;
    std::memcpy(&value, row + std::size_t(x) * 4, 4);
    return value;
}

// Two rows of pixels mixed by w / 256, two pixels per step, each 8-bit
// channel in its own 16-bit lane. Returns whether every pixel of both rows
// is opaque.
bool mix_rows(const std::uint8_t* a, const std::uint8_t* b, std::uint8_t* out, std::size_t pixels, std::uint64_t w) {
    constexpr std::uint64_t lanes = 0x00FF00FF00FF00FFull;
    constexpr std::uint64_t half = 0x0080008000800080ull;  // rounds each lane
    const std::uint64_t iw = 256 - w;
    std::uint64_t all = ~0ull;
    std::size_t i = 0;
#ifdef QBK_RESIZE_SSE2
    // Four pixels a step, each channel in a 16-bit lane.
    const __m128i wa = _mm_set1_epi16(short(iw)), wb = _mm_set1_epi16(short(w));
    const __m128i round = _mm_set1_epi16(128), zero = _mm_setzero_si128();
    __m128i all4 = _mm_set1_epi32(-1);
    auto mix_half = [&](__m128i x, __m128i y) {
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(x, wa), _mm_mullo_epi16(y, wb)), round), 8);
    };
    for (; i + 4 <= pixels; i += 4) {
        const __m128i pa = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i * 4));
        const __m128i pb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i * 4));
        all4 = _mm_and_si128(all4, _mm_and_si128(pa, pb));
        const __m128i low = mix_half(_mm_unpacklo_epi8(pa, zero), _mm_unpacklo_epi8(pb, zero));
        const __m128i high = mix_half(_mm_unpackhi_epi8(pa, zero), _mm_unpackhi_epi8(pb, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i * 4), _mm_packus_epi16(low, high));
    }
    std::uint64_t halves[2];
    _mm_storeu_si128(reinterpret_cast<__m128i*>(halves), all4);
    all &= halves[0] & halves[1];
#endif
    for (; i + 2 <= pixels; i += 2) {
        std::uint64_t pa, pb;
        std::memcpy(&pa, a + i * 4, 8);
        std::memcpy(&pb, b + i * 4, 8);
        all &= pa & pb;
        const std::uint64_t low = (((pa & lanes) * iw + (pb & lanes) * w + half) >> 8) & lanes;
        const std::uint64_t high = (((pa >> 8) & lanes) * iw + ((pb >> 8) & lanes) * w + half) & ~lanes;
        const std::uint64_t mixed = low | high;
        std::memcpy(out + i * 4, &mixed, 8);
    }
    bool opaque = (all & 0xFF000000FF000000ull) == 0xFF000000FF000000ull;
    for (; i < pixels; ++i) {
        opaque = opaque && a[i * 4 + 3] == 255 && b[i * 4 + 3] == 255;
        for (std::size_t c = 0; c < 4; ++c) out[i * 4 + c] = std::uint8_t((a[i * 4 + c] * iw + b[i * 4 + c] * w + 128) >> 8);
    }
    return opaque;
}

// Two packed pixels mixed by w / 256, two channels per multiply.
inline std::uint32_t mix_pixels(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
    const std::uint32_t iw = 256 - w;
    const std::uint32_t rb = (((a & 0x00FF00FFu) * iw + (b & 0x00FF00FFu) * w + 0x00800080u) >> 8) & 0x00FF00FFu;
    const std::uint32_t ag = (((a >> 8) & 0x00FF00FFu) * iw + ((b >> 8) & 0x00FF00FFu) * w + 0x00800080u) & 0xFF00FF00u;
    return rb | ag;
}

inline std::uint8_t scale_byte(std::uint32_t value, std::uint32_t by) { return std::uint8_t((value * by + 127) / 255); }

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

void premultiply_row(const std::uint8_t* row, int width, std::vector<std::uint8_t>& out) {
    out.resize(std::size_t(width) * 4);
    for (int x = 0; x < width; ++x) {
        const std::uint8_t* in = row + std::size_t(x) * 4;
        std::uint8_t* p = out.data() + std::size_t(x) * 4;
        const std::uint32_t a = in[3];
        p[0] = scale_byte(in[0], a);
        p[1] = scale_byte(in[1], a);
        p[2] = scale_byte(in[2], a);
        p[3] = std::uint8_t(a);
    }
}

// The taps of the output columns, and with SSE2 each tap's weights as
// 16-bit lanes: four of 256 - w for the first pixel, four of w for the second.
struct ColumnTaps {
    std::vector<BilinearTap> taps;
#ifdef QBK_RESIZE_SSE2
    std::vector<std::array<std::int16_t, 8>> weights;
#endif
    ColumnTaps(int source, int drawn) : taps(bilinear_taps(source, drawn)) {
#ifdef QBK_RESIZE_SSE2
        weights.reserve(taps.size());
        for (const BilinearTap& t : taps) {
            const auto iw = std::int16_t(256 - t.weight), tw = std::int16_t(t.weight);
            weights.push_back({iw, iw, iw, iw, tw, tw, tw, tw});
        }
#endif
    }
};

#ifdef QBK_RESIZE_SSE2
inline __m128i weights_at(const ColumnTaps& columns, std::size_t i) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(columns.weights[i].data()));
}
#endif

// One output row from a mixed row (which holds one pixel more than the
// source row, so the pair at the last column can be read whole; its weight
// there is 0).
void mix_columns(const std::uint8_t* mixed, const ColumnTaps& columns, std::uint32_t* out) {
    const int w = int(columns.taps.size());
    int x = 0;
#ifdef QBK_RESIZE_SSE2
    // Two output pixels a step: each pair of neighbours in 16-bit lanes,
    // weighted, and the pair's halves added.
    const __m128i round = _mm_set1_epi16(128), zero = _mm_setzero_si128();
    for (; x + 2 <= w; x += 2) {
        const std::size_t i = std::size_t(x);
        const __m128i p0 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(mixed + std::size_t(columns.taps[i].first) * 4));
        const __m128i p1 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(mixed + std::size_t(columns.taps[i + 1].first) * 4));
        const __m128i v0 = _mm_mullo_epi16(_mm_unpacklo_epi8(p0, zero), weights_at(columns, i));
        const __m128i v1 = _mm_mullo_epi16(_mm_unpacklo_epi8(p1, zero), weights_at(columns, i + 1));
        const __m128i sum = _mm_add_epi16(_mm_unpacklo_epi64(v0, v1), _mm_unpackhi_epi64(v0, v1));
        const __m128i two = _mm_packus_epi16(_mm_srli_epi16(_mm_add_epi16(sum, round), 8), zero);
        std::uint64_t pair;
        _mm_storel_epi64(reinterpret_cast<__m128i*>(&pair), two);
        if ((pair & 0xFF000000FF000000ull) == 0xFF000000FF000000ull) {
            std::memcpy(out + x, &pair, 8);
            continue;
        }
        out[x] = unpremultiply(std::uint32_t(pair));
        out[x + 1] = unpremultiply(std::uint32_t(pair >> 32));
    }
#endif
    for (; x < w; ++x) {
        const BilinearTap& t = columns.taps[std::size_t(x)];
        out[x] = unpremultiply(mix_pixels(load_pixel(mixed, t.first), load_pixel(mixed, t.second), t.weight));
    }
}

// Each output row mixes two source rows, and each output pixel two pixels
// of the mixed row. Opaque rows mix as they are; rows with translucent
// pixels are mixed again from premultiplied copies. Bands of output rows
// share the paint threads.
QImage resize_bilinear_rgba8(const QImage& src, int w, int h) {
    const int sw = src.width(), sh = src.height();
    const ColumnTaps columns(sw, w);
    const std::vector<BilinearTap> rows = bilinear_taps(sh, h);
    QImage out(w, h, src.format());
    std::uint8_t* pixels = out.bits();
    const qsizetype stride = out.bytesPerLine();
    const int bands = int(std::clamp<std::int64_t>(std::int64_t(w) * h / kPixelsPerBand, 1, h));
    render_internal::run_in_parallel(bands, [&](int band) {
        std::vector<std::uint8_t> first, second, mixed(std::size_t(sw + 1) * 4, 0);
        for (int y = h * band / bands; y < h * (band + 1) / bands; ++y) {
            const BilinearTap& ty = rows[std::size_t(y)];
            const std::uint8_t* a = src.constScanLine(ty.first);
            const std::uint8_t* b = src.constScanLine(ty.second);
            if (!mix_rows(a, b, mixed.data(), std::size_t(sw), ty.weight)) {
                premultiply_row(a, sw, first);
                premultiply_row(b, sw, second);
                mix_rows(first.data(), second.data(), mixed.data(), std::size_t(sw), ty.weight);
            }
            mix_columns(mixed.data(), columns, reinterpret_cast<std::uint32_t*>(pixels + stride * y));
        }
    });
    return out;
}

}  // namespace

void Image::resize(int width, int height, Interpolation interpolation) {
    if (is_empty()) return;
    const ImageLimits limits;
    width = std::clamp(width, 1, limits.max_side);
    height = std::clamp(height, 1, limits.max_side);
    if (std::int64_t(width) * height > limits.max_pixels) return;
    QImage& q = impl_->q;
    if (width == q.width() && height == q.height()) return;
    if (interpolation == Interpolation::Nearest) {
        q = resize_nearest(q, width, height, bytes_per_pixel());
    } else if (interpolation == Interpolation::Bilinear && get_format() == Format::RGBA8) {
        q = resize_bilinear_rgba8(q, width, height);
    } else {
        q = resize_filtered(q, width, height, kernel_for(interpolation));
    }
}

}  // namespace eng
