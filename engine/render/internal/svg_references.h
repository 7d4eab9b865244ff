// Engine-internal: whether an SVG document draws only what it holds.
#pragma once

#include <QByteArray>

namespace eng::image_internal {

// True when every reference in the document stays inside it: pictures are
// embedded "data:" raster images, other references name an element of the
// document ("#id"). A document that names a file or an address, declares
// outside entities or is no well-formed XML is refused whole.
bool svg_is_self_contained(const QByteArray& document);

}  // namespace eng::image_internal
