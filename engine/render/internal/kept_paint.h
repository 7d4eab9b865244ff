// Engine-internal: an item's prepared paint kept from frame to frame, so a
// frame prepares again only the items whose inputs changed. The inputs are
// everything preparing reads: the recorded drawing, the item-to-screen
// transform, the tint, the clip, the filtering, and the pixels of the
// textures and the looks of the style boxes the drawing names.
#pragma once

#include <QRectF>
#include <array>
#include <cstdint>
#include <vector>

#include "engine/render/internal/canvas_commands.h"

namespace eng::render_internal {

class KeptPaint {
public:
    // Gives the item (transform, tint and clip known) the prepared paint
    // kept for it when that was made from the same inputs and came out the
    // same the last two times it was made: caches that finish their pixels
    // on a later asking (a picture's scaled copy) have finished by then.
    // False when the item must be prepared again.
    bool reuse(ItemPaint& item);
    // Keeps the item's paint, prepared this frame (its bitmaps filled in);
    // true when the next frame may reuse it.
    bool keep(const ItemPaint& item);

private:
    // What preparing reads (a value that is not a number never matches).
    struct Inputs {
        std::uint64_t stamp = 0;
        std::array<double, 15> values{};  // transform, tint, clip
        bool clipped = false, smooth = false;
        std::vector<std::uint64_t> generations;  // of the drawing's textures and boxes, in order
        bool operator==(const Inputs&) const = default;
    };
    static void read(const ItemPaint& item, Inputs& out);
    bool matches(const ItemPaint& item) const;  // read in place: no copy of the inputs

    Inputs inputs_;  // what the kept paint was made from
    Inputs now_;     // read by keep(), kept to reuse its storage
    PreparedImages prepared_;  // shared with the plans that reuse it
    QRectF bounds_;
    bool settled_ = false;
};

}  // namespace eng::render_internal
