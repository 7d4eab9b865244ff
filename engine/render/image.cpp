// Image basics: creation, pixels, rectangles, flips and layout conversion.
#include "engine/render/image.h"

#include <cstring>

#include "engine/render/internal/image_impl.h"

namespace eng {

namespace image_internal {

QImage::Format qt_format_of(Image::Format format) {
    switch (format) {
        case Image::Format::L8: return QImage::Format_Grayscale8;
        case Image::Format::RGB8: return QImage::Format_RGB888;
        case Image::Format::RGBA8: break;
    }
    return QImage::Format_RGBA8888;
}

// Brings a picture of whatever Qt format to one of the three layouts Image knows. Alpha is tested
// before grey so that a grey picture with alpha becomes RGBA8 and keeps its transparency.
QImage normalize_decoded(const QImage& decoded) {
    if (decoded.isNull()) return {};
    if (decoded.hasAlphaChannel()) return decoded.convertToFormat(QImage::Format_RGBA8888);
    if (decoded.isGrayscale()) return decoded.convertToFormat(QImage::Format_Grayscale8);
    return decoded.convertToFormat(QImage::Format_RGB888);
}

// Stores the three known formats as they are, sharing pixels with q, and converts others first.
// This keeps the rule that an Image holds either a null QImage or one of those formats, which
// our_format_of and the byte offsets in the pixel loops rely on.
Image image_from_qimage(const QImage& q) {
    Image image;
    if (q.isNull()) return image;
    switch (q.format()) {
        case QImage::Format_Grayscale8:
        case QImage::Format_RGB888:
        case QImage::Format_RGBA8888: image.impl_mut().q = q; break;
        default: image.impl_mut().q = normalize_decoded(q); break;
    }
    return image;
}

const QImage& qimage_of(const Image& image) { return image.impl().q; }

// The sides are checked before the product, so the 64-bit multiplication only sees values that fit
// in an int and cannot overflow. With the default limits 16384 x 4096 passes, being exactly 8192 *
// 8192 pixels, and 16384 x 4097 does not.
bool size_allowed(std::int64_t width, std::int64_t height, const ImageLimits& limits) {
    return width > 0 && height > 0 && width <= limits.max_side && height <= limits.max_side &&
           width * height <= limits.max_pixels;
}

}  // namespace image_internal

namespace {

using image_internal::qt_format_of;
using image_internal::size_allowed;

// Adding 0.5 before the cast rounds to nearest instead of cutting off: 0.5 gives 127.5 + 0.5 =
// 128.
std::uint8_t to_byte(double c) {
    if (!(c > 0.0)) return 0;  // also catches NaN
    if (c >= 1.0) return 255;
    return static_cast<std::uint8_t>(c * 255.0 + 0.5);
}

// A null QImage falls through to RGBA8, so an empty image reports that format with 4 bytes per
// pixel; has_alpha therefore tests is_empty as well.
Image::Format our_format_of(const QImage& q) {
    if (q.format() == QImage::Format_Grayscale8) return Image::Format::L8;
    if (q.format() == QImage::Format_RGB888) return Image::Format::RGB8;
    return Image::Format::RGBA8;
}

int channels_of(Image::Format format) {
    switch (format) {
        case Image::Format::L8: return 1;
        case Image::Format::RGB8: return 3;
        case Image::Format::RGBA8: break;
    }
    return 4;
}

// Clips a copy of src_rect (inside a source of src_size) to dst (inside dst_size).
// Returns false when nothing remains; otherwise the source rect and target point.
bool clip_copy(Vector2i src_size, Vector2i dst_size, Rect2i src_rect, Vector2i dst, Rect2i& out_src, Vector2i& out_dst) {
    Rect2i in_src = src_rect.intersection(Rect2i({0, 0}, src_size));
    if (!in_src.has_area()) return false;
    // Cutting the source's left or top edge moves the target by the same amount. With src_rect at
    // (-2, 0) sized 5 x 5 and dst (0, 0), in_src starts at (0, 0) and is 3 wide, and shifted
    // becomes (2, 0).
    Vector2i shifted = dst + (in_src.position - src_rect.position);
    Rect2i in_dst = Rect2i(shifted, in_src.size).intersection(Rect2i({0, 0}, dst_size));
    if (!in_dst.has_area()) return false;
    // What the target's edges cut off is carried back to the source. For shifted (-3, 0), a 5 x 5
    // source rect at (0, 0) and a large enough target, in_dst starts at (0, 0) and is 2 wide, so
    // the copy reads from source x = 3.
    out_src = Rect2i(in_src.position + (in_dst.position - shifted), in_dst.size);
    out_dst = in_dst.position;
    return true;
}

QImage in_format(const QImage& q, QImage::Format format) {
    return q.format() == format ? q : q.convertToFormat(format);
}

}  // namespace

Image::Image() : impl_(std::make_unique<Impl>()) {}
Image::~Image() = default;
Image::Image(const Image& o) : impl_(std::make_unique<Impl>(*o.impl_)) {}
// The source keeps an Impl of its own, since the methods dereference impl_ without a check and
// must still work on a moved-from image.
Image::Image(Image&& o) noexcept : impl_(std::make_unique<Impl>(std::move(*o.impl_))) {}
Image& Image::operator=(const Image& o) {
    if (this != &o) impl_->q = o.impl_->q;
    return *this;
}
Image& Image::operator=(Image&& o) noexcept {
    if (this != &o) std::swap(impl_->q, o.impl_->q);
    return *this;
}

Image Image::create(int width, int height, Format format) {
    Image image = create_uninitialized(width, height, format);
    if (!image.is_empty()) image.impl_->q.fill(0);
    return image;
}

Image Image::create_uninitialized(int width, int height, Format format) {
    Image image;
    if (!size_allowed(width, height, ImageLimits{})) return image;
    QImage q(width, height, qt_format_of(format));
    if (q.isNull()) return image;
    image.impl_->q = q;
    return image;
}

Image Image::create_from_data(int width, int height, Format format, std::span<const std::uint8_t> data) {
    Image image = create(width, height, format);
    if (image.is_empty()) return image;
    // The incoming rows have no padding, while Qt aligns each scan line to 4 bytes. Three RGB8
    // pixels are 9 bytes here but 12 in the QImage, so rows are copied one at a time.
    std::size_t row = std::size_t(width) * channels_of(format);
    if (data.size() != row * std::size_t(height)) return Image();
    QImage& q = image.impl_->q;
    for (int y = 0; y < height; ++y) std::memcpy(q.scanLine(y), data.data() + row * y, row);
    return image;
}

bool Image::is_empty() const { return impl_->q.isNull(); }
int Image::get_width() const { return impl_->q.width(); }
int Image::get_height() const { return impl_->q.height(); }
Vector2i Image::get_size() const { return {get_width(), get_height()}; }
Image::Format Image::get_format() const { return our_format_of(impl_->q); }
bool Image::has_alpha() const { return !is_empty() && get_format() == Format::RGBA8; }
int Image::bytes_per_line() const { return int(impl_->q.bytesPerLine()); }
int Image::bytes_per_pixel() const { return channels_of(get_format()); }
const std::uint8_t* Image::ptr() const { return impl_->q.constBits(); }
std::uint8_t* Image::ptrw() { return impl_->q.isNull() ? nullptr : impl_->q.bits(); }

Color Image::get_pixel(int x, int y) const {
    const QImage& q = impl_->q;
    // An empty image has width and height 0, so this test turns away every coordinate and needs no
    // separate null check.
    if (x < 0 || y < 0 || x >= q.width() || y >= q.height()) return Color(0, 0, 0, 0);
    const std::uint8_t* p = q.constScanLine(y) + std::size_t(x) * bytes_per_pixel();
    switch (get_format()) {
        case Format::L8: return Color::from_rgba8(p[0], p[0], p[0]);
        case Format::RGB8: return Color::from_rgba8(p[0], p[1], p[2]);
        case Format::RGBA8: break;
    }
    return Color::from_rgba8(p[0], p[1], p[2], p[3]);
}

namespace {

// Writes one colour into a pixel of the given layout.
void store_pixel(std::uint8_t* p, Image::Format format, const Color& c) {
    switch (format) {
        // The weights add up to 1, so white stays 255; pure red gives 0.299 * 255 = 76.2, stored
        // as 76. Alpha is ignored.
        case Image::Format::L8: p[0] = to_byte(0.299 * c.r + 0.587 * c.g + 0.114 * c.b); return;
        case Image::Format::RGB8: p[0] = to_byte(c.r); p[1] = to_byte(c.g); p[2] = to_byte(c.b); return;
        case Image::Format::RGBA8: break;
    }
    p[0] = to_byte(c.r); p[1] = to_byte(c.g); p[2] = to_byte(c.b); p[3] = to_byte(c.a);
}

}  // namespace

void Image::set_pixel(int x, int y, const Color& color) {
    QImage& q = impl_->q;
    if (x < 0 || y < 0 || x >= q.width() || y >= q.height()) return;
    store_pixel(q.scanLine(y) + std::size_t(x) * bytes_per_pixel(), get_format(), color);
}

void Image::fill(const Color& color) { fill_rect(Rect2i({0, 0}, get_size()), color); }

void Image::fill_rect(const Rect2i& rect, const Color& color) {
    Rect2i r = rect.intersection(Rect2i({0, 0}, get_size()));
    if (!r.has_area()) return;
    const int bpp = bytes_per_pixel();
    std::uint8_t pixel[4] = {0, 0, 0, 0};
    store_pixel(pixel, get_format(), color);
    QImage& q = impl_->q;
    // One row is filled pixel by pixel, the others are copies of it.
    std::uint8_t* first = q.scanLine(int(r.position.y)) + r.position.x * bpp;
    std::uint8_t* p = first;
    for (std::int64_t x = 0; x < r.size.x; ++x, p += bpp) std::memcpy(p, pixel, bpp);
    const std::size_t row_bytes = std::size_t(r.size.x) * std::size_t(bpp);
    // The pointer first stays valid through these scanLine calls because the call that produced it
    // already detached the pixels.
    for (std::int64_t y = r.position.y + 1; y < r.end().y; ++y)
        std::memcpy(q.scanLine(int(y)) + r.position.x * bpp, first, row_bytes);
}

void Image::blit_rect(const Image& src, const Rect2i& src_rect, Vector2i dst) {
    Rect2i s;
    Vector2i d;
    if (is_empty() || src.is_empty() || !clip_copy(src.get_size(), get_size(), src_rect, dst, s, d)) return;
    // This holds its own reference to the source pixels. When src is this very image, the first
    // write detaches q, so overlapping areas are read from the old content and the row order does
    // not matter.
    QImage from = in_format(src.impl_->q, impl_->q.format());
    QImage& q = impl_->q;
    const int bpp = bytes_per_pixel();
    for (std::int64_t y = 0; y < s.size.y; ++y) {
        std::memcpy(q.scanLine(int(d.y + y)) + d.x * bpp, from.constScanLine(int(s.position.y + y)) + s.position.x * bpp,
                    std::size_t(s.size.x) * bpp);
    }
}

void Image::blit_rect_mask(const Image& src, const Image& mask, const Rect2i& src_rect, Vector2i dst) {
    Rect2i s;
    Vector2i d;
    if (is_empty() || src.is_empty() || mask.is_empty()) return;
    if (!clip_copy(src.get_size(), get_size(), src_rect, dst, s, d)) return;
    QImage from = in_format(src.impl_->q, impl_->q.format());
    // A mask without alpha becomes fully opaque here, so it lets through every pixel it covers.
    QImage alpha = in_format(mask.impl_->q, QImage::Format_RGBA8888);
    QImage& q = impl_->q;
    const int bpp = bytes_per_pixel();
    for (std::int64_t y = 0; y < s.size.y; ++y) {
        const int sy = int(s.position.y + y);
        // Source pixels beyond the mask's edge count as masked out. Rows only go further down, so
        // the loop can end; columns past the right edge are skipped one by one.
        if (sy >= alpha.height()) break;
        const std::uint8_t* a = alpha.constScanLine(sy);
        const std::uint8_t* in = from.constScanLine(sy);
        std::uint8_t* out = q.scanLine(int(d.y + y));
        for (std::int64_t x = 0; x < s.size.x; ++x) {
            const std::int64_t sx = s.position.x + x;
            if (sx >= alpha.width() || a[sx * 4 + 3] == 0) continue;
            std::memcpy(out + (d.x + x) * bpp, in + sx * bpp, bpp);
        }
    }
}

void Image::blend_rect(const Image& src, const Rect2i& src_rect, Vector2i dst) {
    Rect2i s;
    Vector2i d;
    if (is_empty() || src.is_empty() || !clip_copy(src.get_size(), get_size(), src_rect, dst, s, d)) return;
    const Format own = get_format();
    QImage from = in_format(src.impl_->q, QImage::Format_RGBA8888);
    // Both sides are blended as RGBA8 with colour not premultiplied by alpha. A target without
    // alpha gets alpha 255, so oa stays 1 and the conversion back to its own format loses no
    // transparency.
    QImage target = in_format(impl_->q, QImage::Format_RGBA8888);
    for (std::int64_t y = 0; y < s.size.y; ++y) {
        const std::uint8_t* in = from.constScanLine(int(s.position.y + y)) + s.position.x * 4;
        std::uint8_t* out = target.scanLine(int(d.y + y)) + d.x * 4;
        for (std::int64_t x = 0; x < s.size.x; ++x, in += 4, out += 4) {
            const double sa = in[3] / 255.0;
            // Besides saving work, this keeps oa above zero for the division below.
            if (sa <= 0.0) continue;
            const double da = out[3] / 255.0;
            const double oa = sa + da * (1.0 - sa);
            for (int c = 0; c < 3; ++c) {
                // Colours are weighted by their alphas, then divided by oa to undo the weighting.
                // White with alpha byte 51 over opaque black: sa = 0.2, da = 1, oa = 1, giving
                // 0.2, stored as 51. Over a fully transparent pixel oa equals sa and the source
                // colour comes out unchanged.
                out[c] = to_byte((in[c] / 255.0 * sa + out[c] / 255.0 * da * (1.0 - sa)) / oa);
            }
            out[3] = to_byte(oa);
        }
    }
    impl_->q = in_format(target, qt_format_of(own));
}

Image Image::get_region(const Rect2i& rect) const {
    Rect2i r = rect.intersection(Rect2i({0, 0}, get_size()));
    Image out;
    if (!r.has_area()) return out;
    out.impl_->q = impl_->q.copy(int(r.position.x), int(r.position.y), int(r.size.x), int(r.size.y));
    return out;
}

void Image::crop(int width, int height) {
    if (is_empty() || !size_allowed(width, height, ImageLimits{})) return;
    impl_->q = impl_->q.copy(0, 0, width, height);  // Qt fills the outside with zero bytes
}

void Image::flip_x() {
    if (!is_empty()) impl_->q = impl_->q.mirrored(true, false);
}

void Image::flip_y() {
    if (!is_empty()) impl_->q = impl_->q.mirrored(false, true);
}

void Image::convert(Format format) {
    if (is_empty() || get_format() == format) return;
    impl_->q = impl_->q.convertToFormat(qt_format_of(format));
}

std::vector<std::uint8_t> Image::get_data() const {
    std::vector<std::uint8_t> data;
    if (is_empty()) return data;
    const std::size_t row = std::size_t(get_width()) * bytes_per_pixel();
    data.resize(row * get_height());
    for (int y = 0; y < get_height(); ++y) std::memcpy(data.data() + row * y, impl_->q.constScanLine(y), row);
    return data;
}

// Padding at the end of scan lines is not compared, as its content has no meaning. Two empty
// images are equal: both report size 0 x 0 and RGBA8, and the loop does not run.
bool Image::same_pixels(const Image& other) const {
    if (get_size() != other.get_size() || get_format() != other.get_format()) return false;
    const std::size_t row = std::size_t(get_width()) * bytes_per_pixel();
    for (int y = 0; y < get_height(); ++y) {
        if (std::memcmp(impl_->q.constScanLine(y), other.impl_->q.constScanLine(y), row) != 0) return false;
    }
    return true;
}

}  // namespace eng
