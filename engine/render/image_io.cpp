// Image decoding (files and bytes, bounded), SVG rasterising, PNG and JPEG writing.
#include <algorithm>

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>
#include <QSvgRenderer>

#include "engine/render/image.h"
#include "engine/render/internal/image_impl.h"
#include "engine/render/internal/svg_references.h"

namespace eng {

namespace {

using image_internal::image_from_qimage;
using image_internal::normalize_decoded;

bool size_allowed(QSize size, const ImageLimits& limits) {
    return image_internal::size_allowed(size.width(), size.height(), limits);
}

// Reads one picture, refusing it before decoding when its header announces a
// size over the limits; the allocation limit guards decoders that cannot tell.
Image read_bounded(QImageReader& reader, const ImageLimits& limits) {
    // Four bytes per pixel, in megabytes: the default 8192 * 8192 pixels give 256, plus 1. The
    // extra megabyte also keeps a small limit from coming out as 0, which Qt takes as no limit.
    const std::int64_t megabytes = (limits.max_pixels * 4) / (1024 * 1024) + 1;
    reader.setAllocationLimit(int(std::min<std::int64_t>(megabytes, 1 << 30)));
    reader.setAutoTransform(true);
    const QSize announced = reader.size();
    if (announced.isValid() && !size_allowed(announced, limits)) return Image();
    QImage decoded;
    // The decoded size is checked again, because a reader may announce no size up front and then
    // skips the test above.
    if (!reader.read(&decoded) || !size_allowed(decoded.size(), limits)) return Image();
    return image_from_qimage(normalize_decoded(decoded));
}

Image decode_bytes(std::span<const std::uint8_t> bytes, const char* format, const ImageLimits& limits) {
    if (bytes.empty() || std::int64_t(bytes.size()) > limits.max_file_bytes) return Image();
    // fromRawData does not copy, so the caller's bytes must stay alive while the reader works;
    // decoding finishes before this function returns.
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    QBuffer buffer(&data);
    if (!buffer.open(QIODevice::ReadOnly)) return Image();
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(false);  // the named decoder only: no other is loaded to guess
    return read_bounded(reader, limits);
}

// The format a file's first bytes announce, among those the game reads
// (PNG, JPEG, WebP), or nullptr. Told from the signature alone, so only that
// format's decoder is loaded.
const char* picture_kind_of(const QString& file) {
    QFile device(file);
    if (!device.open(QIODevice::ReadOnly)) return nullptr;
    // Twelve bytes reach the end of the longest signature: WebP has RIFF, four length bytes, then
    // WEBP at offset 8. A shorter file can still match PNG or JPEG here and is left for the
    // decoder to refuse.
    const QByteArray head = device.read(12);
    if (head.startsWith("\x89PNG\r\n\x1a\n")) return "png";
    if (head.startsWith("\xff\xd8\xff")) return "jpeg";
    if (head.size() == 12 && head.startsWith("RIFF") && head.mid(8, 4) == "WEBP") return "webp";
    return nullptr;
}

}  // namespace

Image Image::load_from_file(const std::string& path, const ImageLimits& limits) {
    const QString file = QString::fromStdString(path);
    QFileInfo info(file);
    // Type and size are checked from the file's metadata, before anything is opened; a directory
    // fails isFile.
    if (path.empty() || !info.isFile() || info.size() <= 0 || info.size() > limits.max_file_bytes) return Image();
    const char* kind = picture_kind_of(file);
    if (kind == nullptr) return Image();
    QImageReader reader(file, kind);
    reader.setAutoDetectImageFormat(false);
    return read_bounded(reader, limits);
}

// Limits are not applied, so a size returned here may still be refused by load_from_file.
Vector2i Image::read_size(const std::string& path) {
    const QString file = QString::fromStdString(path);
    const char* kind = path.empty() ? nullptr : picture_kind_of(file);
    if (kind == nullptr) return {0, 0};
    QImageReader reader(file, kind);
    reader.setAutoDetectImageFormat(false);
    const QSize announced = reader.size();
    return announced.isValid() ? Vector2i(announced.width(), announced.height()) : Vector2i(0, 0);
}

Image Image::load_png_from_bytes(std::span<const std::uint8_t> bytes, const ImageLimits& limits) {
    return decode_bytes(bytes, "png", limits);
}

Image Image::load_jpg_from_bytes(std::span<const std::uint8_t> bytes, const ImageLimits& limits) {
    return decode_bytes(bytes, "jpeg", limits);
}

Image Image::load_webp_from_bytes(std::span<const std::uint8_t> bytes, const ImageLimits& limits) {
    return decode_bytes(bytes, "webp", limits);
}

Image Image::load_png_from_bytes(std::string_view bytes, const ImageLimits& limits) {
    return load_png_from_bytes(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), limits);
}

Image Image::from_svg(std::string_view svg_text, int width, int height, const ImageLimits& limits) {
    if (svg_text.empty() || std::int64_t(svg_text.size()) > limits.max_file_bytes) return Image();
    if (!size_allowed(QSize(width, height), limits)) return Image();
    const QByteArray document(svg_text.data(), qsizetype(svg_text.size()));
    // This check must come before the renderer is built, because its constructor already parses
    // the document.
    if (!image_internal::svg_is_self_contained(document)) return Image();
    QSvgRenderer renderer(document);
    if (!renderer.isValid()) return Image();
    // QPainter blends in premultiplied colour; the last line converts to the plain RGBA8 that
    // Image stores. The fill is needed since a new QImage has undefined pixels.
    QImage canvas(width, height, QImage::Format_RGBA8888_Premultiplied);
    canvas.fill(Qt::transparent);
    {
        // The inner block destroys the painter, which ends painting before the canvas is read
        // below.
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // The drawing is stretched to the whole rectangle: a 100 x 50 document asked for at 200 x
        // 200 comes out twice as wide and four times as tall.
        renderer.render(&painter, QRectF(0, 0, width, height));
    }
    return image_from_qimage(canvas.convertToFormat(QImage::Format_RGBA8888));
}

namespace {

// quality -1: the format's default.
std::vector<std::uint8_t> encode(const QImage& image, const char* format, int quality) {
    // Failure is reported as an empty vector, which write_file turns into false.
    std::vector<std::uint8_t> out;
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (quality >= 0) writer.setQuality(quality);
    if (!writer.write(image)) return out;
    out.assign(data.begin(), data.end());
    return out;
}

bool write_file(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    // An empty buffer means encoding failed; returning here leaves a file already at path
    // untouched.
    if (bytes.empty()) return false;
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly)) return false;
    // QSaveFile writes to a temporary file and puts it at path only in commit, so after a short
    // write the cancel keeps the previous file.
    if (file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size())) != qint64(bytes.size())) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

}  // namespace

std::vector<std::uint8_t> Image::save_png_to_buffer() const {
    if (is_empty()) return {};
    return encode(impl_->q, "png", -1);
}

bool Image::save_png(const std::string& path) const {
    if (is_empty() || path.empty()) return false;
    return write_file(path, save_png_to_buffer());
}

// Clamping means a quality of 0 is written as 1 and 250 as 100, so encode's -1 default cannot be
// reached from here.
std::vector<std::uint8_t> Image::save_jpg_to_buffer(int quality) const {
    if (is_empty()) return {};
    // JPEG has no alpha: transparent pixels come out over black.
    return encode(impl_->q.convertToFormat(QImage::Format_RGB888), "jpg", std::clamp(quality, 1, 100));
}

bool Image::save_jpg(const std::string& path, int quality) const {
    if (is_empty() || path.empty()) return false;
    return write_file(path, save_jpg_to_buffer(quality));
}

}  // namespace eng
