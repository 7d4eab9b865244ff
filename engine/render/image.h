// Pixel images in memory: 8-bit channels, value-like (copies share pixels
// until one of them is written), loaded from files or bytes, resized with
// several filters to exact sizes, and saved as PNG.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math_types.h"
#include "engine/render/rect2i.h"

namespace eng {

// Resize filters, numbered as the game's settings number them (0..4).
enum class Interpolation { Nearest = 0, Bilinear = 1, Cubic = 2, Trilinear = 3, Lanczos = 4 };

// Bounds for decoding outside data: files larger than max_file_bytes, or
// pictures with a side over max_side or more than max_pixels, are refused.
struct ImageLimits {
    std::int64_t max_file_bytes = 64LL * 1024 * 1024;
    int max_side = 16384;
    std::int64_t max_pixels = 8192LL * 8192;
};

class Image {
public:
    // Channel layouts. RGBA8 is the working layout; loaded pictures without
    // alpha come in as RGB8 (grey ones as L8) until converted.
    enum class Format { L8, RGB8, RGBA8 };

    Image();  // the empty image (0 x 0)
    ~Image();
    Image(const Image&);
    Image(Image&&) noexcept;
    Image& operator=(const Image&);
    Image& operator=(Image&&) noexcept;

    // A new image of transparent black (black for formats without alpha);
    // empty when a side is not positive or the size passes the default limits.
    static Image create(int width, int height, Format format = Format::RGBA8);
    // Like create, but the pixels are left as they come: for writers that
    // fill every pixel themselves.
    static Image create_uninitialized(int width, int height, Format format = Format::RGBA8);
    // Pixels given as tightly packed rows; empty when the byte count does not match.
    static Image create_from_data(int width, int height, Format format, std::span<const std::uint8_t> data);

    // PNG, JPEG or WebP by content. Empty on a missing, oversize or undecodable file.
    static Image load_from_file(const std::string& path, const ImageLimits& limits = {});
    // The size a picture file's header announces, without decoding it; (0, 0)
    // when the file is not a picture the game reads or does not say.
    static Vector2i read_size(const std::string& path);
    // Decoders for bytes received from elsewhere; each accepts only its own format.
    static Image load_png_from_bytes(std::span<const std::uint8_t> bytes, const ImageLimits& limits = {});
    static Image load_jpg_from_bytes(std::span<const std::uint8_t> bytes, const ImageLimits& limits = {});
    static Image load_webp_from_bytes(std::span<const std::uint8_t> bytes, const ImageLimits& limits = {});
    static Image load_png_from_bytes(std::string_view bytes, const ImageLimits& limits = {});
    // An SVG document drawn to width x height with a transparent background;
    // empty when the document does not parse, the size is out of bounds, or it
    // names a file or an address (it draws only what it holds: embedded
    // "data:" raster pictures and references to its own elements).
    static Image from_svg(std::string_view svg_text, int width, int height, const ImageLimits& limits = {});

    bool is_empty() const;
    int get_width() const;
    int get_height() const;
    Vector2i get_size() const;
    Format get_format() const;
    bool has_alpha() const;  // RGBA8 layout (whether or not any pixel is translucent)

    // Pixels as colours with components in 0..1. Reads outside give transparent
    // black and writes outside are ignored.
    Color get_pixel(int x, int y) const;
    void set_pixel(int x, int y, const Color& color);
    Color get_pixelv(Vector2i p) const { return get_pixel(int(p.x), int(p.y)); }
    void set_pixelv(Vector2i p, const Color& color) { set_pixel(int(p.x), int(p.y), color); }
    void fill(const Color& color);
    void fill_rect(const Rect2i& rect, const Color& color);  // clipped to the image

    // Copies src_rect of src to dst (top-left) here, clipped on both sides;
    // src is converted to this image's format first.
    void blit_rect(const Image& src, const Rect2i& src_rect, Vector2i dst);
    // Like blit_rect, but only pixels whose mask pixel has a non-zero alpha;
    // the mask lines up with src (same coordinates, normally the same size).
    void blit_rect_mask(const Image& src, const Image& mask, const Rect2i& src_rect, Vector2i dst);
    // Alpha-composites src_rect of src over this image ("source over").
    void blend_rect(const Image& src, const Rect2i& src_rect, Vector2i dst);

    // The part of the image inside rect (clipped); empty when nothing is inside.
    Image get_region(const Rect2i& rect) const;
    // Keeps the top-left width x height; grows with transparent pixels when larger.
    void crop(int width, int height);
    void flip_x();
    void flip_y();
    // Scales to exactly width x height (sides clamped to 1..max_side); left
    // unchanged when the result would hold more than the default max_pixels.
    void resize(int width, int height, Interpolation interpolation = Interpolation::Bilinear);
    void convert(Format format);

    // PNG written atomically (a temporary file renamed into place).
    bool save_png(const std::string& path) const;
    std::vector<std::uint8_t> save_png_to_buffer() const;
    // JPEG (quality 1..100), written atomically like save_png.
    bool save_jpg(const std::string& path, int quality = 85) const;
    std::vector<std::uint8_t> save_jpg_to_buffer(int quality = 85) const;

    // Tightly packed copy of the pixel rows in the current format.
    std::vector<std::uint8_t> get_data() const;
    // Direct row access for tight loops: row y starts at data + y * bytes_per_line.
    // The writable pointer detaches shared pixels first.
    int bytes_per_line() const;
    int bytes_per_pixel() const;
    const std::uint8_t* ptr() const;
    std::uint8_t* ptrw();

    // True when both show the same size, format and pixels.
    bool same_pixels(const Image& other) const;

    struct Impl;
    const Impl& impl() const { return *impl_; }
    Impl& impl_mut() { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

// One bit per pixel, used as a click mask: set where a picture is solid.
class BitMap {
public:
    BitMap() = default;
    BitMap(int width, int height);
    // A bit is set where the pixel's alpha exceeds the threshold.
    static BitMap create_from_image_alpha(const Image& image, double threshold = 0.1);

    bool is_empty() const { return width_ <= 0 || height_ <= 0; }
    int get_width() const { return width_; }
    int get_height() const { return height_; }
    Vector2i get_size() const { return {width_, height_}; }
    bool get_bit(int x, int y) const;  // false outside
    void set_bit(int x, int y, bool value);
    std::int64_t get_true_bit_count() const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> bits_;
};

}  // namespace eng
