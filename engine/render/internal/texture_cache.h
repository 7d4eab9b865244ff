// Engine-internal: a texture's pixels prepared for painting (premultiplied),
// plus a few tinted copies for colour-modulated drawing.
#pragma once

#include <QImage>
#include <cstdint>
#include <list>
#include <utility>
#include <vector>

#include "engine/render/texture.h"

namespace eng::render_internal {

// A picture as scaled onto the screen at one placement (see scaled_pixels).
struct ScaledCopy {
    qint64 source_key = 0;          // the source pixels' QImage::cacheKey
    std::vector<double> placement;  // the rest of what decides its pixels
    QImage image;                   // null while the placement has been asked for once only
    QPoint top_left;                // screen pixel of the image's corner
};

struct TextureDrawCache {
    std::uint64_t generation = 0;
    QImage premultiplied;
    std::list<std::pair<std::uint32_t, QImage>> tinted;  // by packed tint, most recent first
    std::list<ScaledCopy> scaled;                         // most recent first
};

// The premultiplied pixels; a null image for a texture without pixels.
const QImage& drawable_image(const Texture2D& texture);
// Whether the texture's pixels changed since they were last made drawable.
// Different textures can be made drawable on different threads at once.
bool drawable_is_stale(const Texture2D& texture);
// Straight RGBA pixels in the layout the painter draws: opaque ones without
// alpha, others premultiplied. Any thread.
QImage drawable_from_rgba(const QImage& rgba);
// Gives the texture, whose pixels just changed, their drawable form made
// elsewhere (a video's picture, made on its decoding worker), so the frame
// that shows them does not make it again. Main thread only.
void adopt_drawable(const Texture2D& texture, QImage drawable);
// The pixels multiplied by a tint's colour channels (alpha stays with the painter's opacity).
const QImage& tinted_image(const Texture2D& texture, const Color& tint);

// `source` (the texture's drawable or tinted pixels) as drawImage paints its
// `source_rect` into `target` (item coordinates) under `to_screen`, at full
// opacity, on the screen pixels from `top_left` on: drawn 1:1 there, it
// gives the same frame without filtering every pixel again. Made the second
// time one placement is asked for, so a picture at rest is scaled once while
// one that slides or zooms is painted as before; a null image until then,
// and for a turned or mirrored placement, one without scaling or a copy
// larger than the source. Main thread only.
const ScaledCopy* scaled_pixels(const Texture2D& texture, const QImage& source, const QRectF& source_rect,
                                const QRectF& target, const QTransform& to_screen, bool smooth);

}  // namespace eng::render_internal
