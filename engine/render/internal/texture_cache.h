// Engine-internal: a texture's pixels prepared for painting (premultiplied),
// plus a few tinted copies for colour-modulated drawing.
#pragma once

#include <QImage>
#include <cstdint>
#include <list>
#include <utility>

#include "engine/render/texture.h"

namespace eng::render_internal {

struct TextureDrawCache {
    std::uint64_t generation = 0;
    QImage premultiplied;
    std::list<std::pair<std::uint32_t, QImage>> tinted;  // by packed tint, most recent first
};

// The premultiplied pixels; a null image for a texture without pixels.
const QImage& drawable_image(const Texture2D& texture);
// Whether the texture's pixels changed since they were last made drawable.
// Different textures can be made drawable on different threads at once.
bool drawable_is_stale(const Texture2D& texture);
// The pixels multiplied by a tint's colour channels (alpha stays with the painter's opacity).
const QImage& tinted_image(const Texture2D& texture, const Color& tint);

}  // namespace eng::render_internal
