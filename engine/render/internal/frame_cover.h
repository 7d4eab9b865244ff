// Engine-internal: whether a planned item hides everything under it (a
// full-screen background, a playing video), so what lies under it is
// neither prepared nor painted.
#pragma once

#include <QRectF>

#include "engine/render/internal/canvas_commands.h"

namespace eng::render_internal {

// Whether the item starts with an opaque picture or fill over all of `area`
// (screen coordinates): nothing under it shows there.
bool covers_opaquely(const ItemPaint& item, const QRectF& area);
// Whether the item may cover the whole window opaquely, told before it is
// prepared: only a fill or a picture laid over all of it can.
bool may_cover(const ItemPaint& item, const QRectF& window);

}  // namespace eng::render_internal
