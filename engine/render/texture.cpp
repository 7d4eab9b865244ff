/*
 * Keeps a texture's pixels and turns them into the QImages the painter draws, sharing one texture
 * per picture file. Every pixel change ends in changed(), which bumps the generation. The drawing
 * side compares that number with the one in the texture's draw cache and rebuilds the prepared
 * image only when they differ, dropping the tinted and scaled copies made from the old one.
 * Loading runs the other way: a path is resolved to a file, a texture still held for that file is
 * reused, and only otherwise is the picture decoded.
 */
#include "engine/render/texture.h"

#include <QImage>
#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/string_utils.h"
#include "engine/os/files.h"
#include "engine/render/internal/canvas_painter.h"
#include "engine/render/internal/image_impl.h"
#include "engine/render/internal/texture_cache.h"

namespace eng {

// Constructor and destructor are defined here because the header only forward-declares
// TextureDrawCache, and the unique_ptr member needs the complete type to delete it.
Texture2D::Texture2D() = default;
Texture2D::~Texture2D() = default;

void Texture2D::bind_members(ClassInfo& c) {
    c.method("get_width", &Texture2D::get_width);
    c.method("get_height", &Texture2D::get_height);
    c.method("get_size", &Texture2D::get_size);
    c.method("has_alpha", &Texture2D::has_alpha);
}

bool Texture2D::has_alpha() const { return get_image().has_alpha(); }

// Made on first use, so a texture that is never drawn carries no cache. The member is mutable
// because drawing sees textures as const.
render_internal::TextureDrawCache& Texture2D::draw_cache() const {
    if (!draw_cache_) draw_cache_ = std::make_unique<render_internal::TextureDrawCache>();
    return *draw_cache_;
}

Ref<ImageTexture> ImageTexture::create_from_image(const Image& image) {
    if (image.is_empty()) return nullptr;
    auto texture = make_ref<ImageTexture>();
    texture->set_image(image);
    return texture;
}

// The pixels are held as RGBA8 whatever format came in. changed() comes last, so the new
// generation stands for the converted pixels.
void ImageTexture::set_image(const Image& image) {
    image_ = image;
    image_.convert(Image::Format::RGBA8);
    changed();
}

void ImageTexture::update(const Image& image) { set_image(image); }

Image ImageTexture::get_image() const { return image_; }

namespace render_internal {

namespace {

constexpr std::size_t kTintedCopies = 4;

// Packs red, green and blue into a cache key, one byte each: 0.5 gives 32 and 2.0 gives 128. Tints
// that round to the same bytes share one copy. Alpha is not part of the key, so it has no effect
// on the tinted pixels.
std::uint32_t pack_tint(const Color& c) {
    auto channel = [](double v) { return std::uint32_t(std::clamp(v, 0.0, 4.0) * 63.75 + 0.5); };  // 0..255 over 0..4
    return channel(c.r) << 16 | channel(c.g) << 8 | channel(c.b);
}

// Pictures this large are converted in bands of rows side by side on the
// paint threads: a board's full picture, first shown, would cost its frame
// several milliseconds on one thread.
constexpr int kBandedPixels = 256 * 1024;
// With this minimum a picture 100 rows high gets at most 3 bands: rows 0-32, 33-65 and 66-99.
// Under 32 rows the division gives 0, which the clamp raises to 1.
constexpr int kMinBandRows = 32;

}  // namespace

// Opaque pictures become a layout without alpha, which the painter copies
// instead of blending; others are premultiplied. One pass reorders the
// channels and finds whether every pixel is opaque (a first-shown picture
// costs its frame this pass only).
QImage drawable_from_rgba(const QImage& rgba) {
    QImage out(rgba.size(), QImage::Format_ARGB32);
    if (out.isNull()) return out;
    const int width = rgba.width(), height = rgba.height();
    const int bands = width * height < kBandedPixels ? 1 : std::clamp(height / kMinBandRows, 1, 4 * paint_thread_count());
    const auto rows_of = [height, bands](int band) { return std::pair{height * band / bands, height * (band + 1) / bands}; };
    // One slot per band, so the bands write their results without sharing a variable.
    std::vector<std::uint32_t> band_alpha(std::size_t(bands), 0xff);
    uchar* const bits = out.bits();  // detached once, not in every band
    const qsizetype stride = out.bytesPerLine();
    run_in_parallel(bands, [&](int band) {
        // ANDing the alphas leaves 0xff only if each pixel had 0xff; a single 0x80 clears bits for
        // good.
        std::uint32_t every_alpha = 0xff;
        for (auto [y, end] = rows_of(band); y < end; ++y) {
            const uchar* from = rgba.constScanLine(y);
            auto* to = reinterpret_cast<std::uint32_t*>(bits + y * stride);
            for (int x = 0; x < width; ++x, from += 4) {
                const std::uint32_t alpha = from[3];
                every_alpha &= alpha;
                to[x] = alpha << 24 | std::uint32_t(from[0]) << 16 | std::uint32_t(from[1]) << 8 | from[2];
            }
        }
        band_alpha[std::size_t(band)] = every_alpha;
    });
    const bool opaque = std::all_of(band_alpha.begin(), band_alpha.end(), [](std::uint32_t a) { return a == 0xff; });
    // Reinterpreting only relabels the 32-bit pixels, so an opaque picture is finished without a
    // second pass.
    if (opaque) {
        out.reinterpretAsFormat(QImage::Format_RGB32);
        return out;
    }
    run_in_parallel(bands, [&](int band) {
        for (auto [y, end] = rows_of(band); y < end; ++y) {
            auto* row = reinterpret_cast<QRgb*>(bits + y * stride);
            for (int x = 0; x < width; ++x) row[x] = qPremultiply(row[x]);
        }
    });
    out.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
    return out;
}

namespace {

// Must run before anything in the cache is read. An ImageTexture lends its pixels by reference;
// other textures hand over a copy through get_image().
void refresh(const Texture2D& texture, TextureDrawCache& cache) {
    if (cache.generation == texture.get_generation()) return;
    cache.generation = texture.get_generation();
    cache.tinted.clear();
    cache.scaled.clear();
    const auto* held = dynamic_cast<const ImageTexture*>(&texture);
    cache.premultiplied = drawable_from_rgba(image_internal::qimage_of(held ? held->image() : texture.get_image())
                                                 .convertToFormat(QImage::Format_RGBA8888));
}

}  // namespace

// Installs a drawable prepared elsewhere and marks it current, so the next refresh() skips the
// conversion. It has to be made from the texture's present pixels, as nothing here compares the
// two.
void adopt_drawable(const Texture2D& texture, QImage drawable) {
    TextureDrawCache& cache = texture.draw_cache();
    cache.generation = texture.get_generation();
    cache.tinted.clear();
    cache.scaled.clear();
    cache.premultiplied = std::move(drawable);
}

bool drawable_is_stale(const Texture2D& texture) { return texture.draw_cache().generation != texture.get_generation(); }

const QImage& drawable_image(const Texture2D& texture) {
    TextureDrawCache& cache = texture.draw_cache();
    refresh(texture, cache);
    return cache.premultiplied;
}

// The returned reference points into the cache: it lasts until the pixels change or enough other
// tints push this copy out.
const QImage& tinted_image(const Texture2D& texture, const Color& tint) {
    TextureDrawCache& cache = texture.draw_cache();
    refresh(texture, cache);
    const std::uint32_t key = pack_tint(tint);
    for (auto it = cache.tinted.begin(); it != cache.tinted.end(); ++it) {
        if (it->first == key) {
            // Moves the hit to the front without copying its image, which keeps the list ordered
            // by last use and the back entry the one to drop.
            cache.tinted.splice(cache.tinted.begin(), cache.tinted, it);
            return cache.tinted.front().second;
        }
    }
    QImage tinted = cache.premultiplied.copy();
    // Premultiplied channels scale like straight ones; brighter-than-white tints stay under alpha.
    const int mul[3] = {int((key >> 16) & 255), int((key >> 8) & 255), int(key & 255)};
    // The key holds a quarter of the 0..255 multiplier, hence the 4. For a channel of 200, tint
    // 0.5 (32) gives (200*32*4+127)/255 = 100; tint 2.0 (128) gives 402, which is cut to the
    // pixel's alpha, since a premultiplied channel may not exceed it.
    for (int y = 0; y < tinted.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(tinted.scanLine(y));
        for (int x = 0; x < tinted.width(); ++x) {
            const QRgb p = row[x];
            const int a = qAlpha(p);
            auto scale = [&](int v, int m) { return std::min(a, (v * m * 4 + 127) / 255); };
            row[x] = qRgba(scale(qRed(p), mul[0]), scale(qGreen(p), mul[1]), scale(qBlue(p), mul[2]), a);
        }
    }
    cache.tinted.emplace_front(key, std::move(tinted));
    if (cache.tinted.size() > kTintedCopies) cache.tinted.pop_back();
    return cache.tinted.front().second;
}

}  // namespace render_internal

namespace {

bool has_picture_extension(const std::string& path) {
    const std::string lower = to_lower(path);
    const auto& extensions = picture_extensions();
    return std::any_of(extensions.begin(), extensions.end(), [&](const std::string& ext) { return lower.ends_with(ext); });
}

// Keyed by resolved file, so different paths to one file meet in one entry. Weak pointers let a
// texture die with its last holder.
std::map<std::string, std::weak_ptr<Texture2D>>& loaded_textures() {
    static std::map<std::string, std::weak_ptr<Texture2D>> textures;
    return textures;
}

// The texture still held by someone for a resolved file; expired entries are dropped.
Ref<Texture2D> held_texture(const std::string& file) {
    auto& cache = loaded_textures();
    auto it = cache.find(file);
    if (it == cache.end()) return nullptr;
    if (Ref<Texture2D> held = it->second.lock()) return held;
    cache.erase(it);
    return nullptr;
}

}  // namespace

const std::vector<std::string>& picture_extensions() {
    static const std::vector<std::string> extensions = {".png", ".jpg", ".jpeg", ".webp"};
    return extensions;
}

bool texture_exists(const std::string& path) {
    const std::optional<std::string> file = files::resolve_resource_path(path);
    return file && has_picture_extension(*file) && files::is_file(*file);
}

// If the file's texture is still held, `image` and `path` are ignored and the texture keeps its
// first name.
Ref<Texture2D> share_picture_texture(const std::string& file, const Image& image, const std::string& path) {
    if (Ref<Texture2D> held = held_texture(file)) return held;
    Ref<ImageTexture> texture = ImageTexture::create_from_image(image);
    if (!texture) return nullptr;
    texture->set_path(path);
    loaded_textures()[file] = texture;
    return texture;
}

Ref<Texture2D> load_texture(const std::string& path) {
    const std::optional<std::string> file = files::resolve_resource_path(path);
    if (!file || !has_picture_extension(*file)) return nullptr;
    // Looked up before decoding, so a repeated load of a held picture reads no file. Failed loads
    // are not remembered and are tried again next time.
    if (Ref<Texture2D> held = held_texture(*file)) return held;
    return share_picture_texture(*file, Image::load_from_file(*file), path);
}

}  // namespace eng
