// One composed picture from its recipe record: a backdrop, then drawings
// placed by centre and size (as fractions of the canvas height and width),
// then an optional big letter. Written as PNG or JPEG by the file name.
#pragma once

#include <string>

#include "engine/core/variant.h"
#include "tools/content/compose/art_cache.h"

namespace content {

struct PictureResult {
    bool ok = false;
    std::string error;
};

PictureResult compose_picture(const eng::Dictionary& recipe, ArtCache& art, const std::string& out_root);

}  // namespace content
