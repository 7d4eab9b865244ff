// Engine-internal: the Qt image behind eng::Image. Only engine .cpp files include this.
#pragma once

#include <QImage>

#include "engine/render/image.h"

namespace eng {

struct Image::Impl {
    QImage q;
};

namespace image_internal {

QImage::Format qt_format_of(Image::Format format);
// The layout a decoded picture keeps: grey, opaque colour or colour with alpha.
QImage normalize_decoded(const QImage& decoded);
// Wraps a Qt image (converted to one of our layouts) as an Image.
Image image_from_qimage(const QImage& q);
const QImage& qimage_of(const Image& image);
// Whether a picture of that size is within the limits (both sides positive).
bool size_allowed(std::int64_t width, std::int64_t height, const ImageLimits& limits);

}  // namespace image_internal
}  // namespace eng
