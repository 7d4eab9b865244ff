// Engine-internal: small translucent fills drawn from a picture of their
// colour. The painter blends a translucent fill a row at a time, paying a
// call per row, which a board's hundreds of small target cells feel; a
// picture of the same pixel blends in one call, to the same pixels.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QRectF>

namespace eng::render_internal {

// The device pixels an unantialiased fill of `rect` (device coordinates) covers.
QRect filled_device_rect(const QRectF& rect);

// A picture of `size` in the colour, to draw at painter opacity 1 in place
// of filling; a null one where filling is as fast (an opaque colour, a big
// area) or draws nothing. Main thread only.
QImage solid_tile(const QColor& color, QSize size);

}  // namespace eng::render_internal
