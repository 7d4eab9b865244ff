// Image resizing to exact sizes: nearest neighbour, and separable filters
// (bilinear, cubic, trilinear-like triangle, Lanczos) over premultiplied
// colour so transparent pixels do not bleed dark fringes into the result.
#include <algorithm>
#include <cmath>
#include <thread>
#include <vector>

#include "engine/render/image.h"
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

// Separable filtering over premultiplied colour. Source rows are filtered
// horizontally on demand into a small ring (as many rows as the vertical
// kernel spans), so memory stays proportional to one output row per tap.
// Large results are made in bands of output rows on short-lived threads;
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

    constexpr std::int64_t kBandedFromPixels = 512 * 512;
    constexpr int kMinBandRows = 64;
    const int threads = std::int64_t(w) * h < kBandedFromPixels
                            ? 1
                            : std::clamp(int(std::thread::hardware_concurrency()), 1, std::min(8, h / kMinBandRows));
    if (threads <= 1) {
        band(0, h);
    } else {
        std::vector<std::thread> workers;
        const int rows_per_band = (h + threads - 1) / threads;
        for (int i = 1; i < threads; ++i) {
            const int y0 = i * rows_per_band, y1 = std::min(h, y0 + rows_per_band);
            if (y0 < y1) workers.emplace_back(band, y0, y1);
        }
        band(0, std::min(h, rows_per_band));
        for (std::thread& worker : workers) worker.join();
    }
    return out.convertToFormat(source.format());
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
    } else {
        q = resize_filtered(q, width, height, kernel_for(interpolation));
    }
}

}  // namespace eng
