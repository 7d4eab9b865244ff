// A count of every change that may alter a drawn frame: a canvas item's
// place, size, tint, order, filtering or drawing; a drawing layer's or the
// viewport's transform, number or size; the camera; a texture's pixels or a
// style box's look; and every change of the tree's shape or a text. A frame
// drawn when the count stands where it stood at the last one shows what that
// one showed, so the renderer neither plans nor paints it.
#pragma once

#include <cstdint>

namespace eng {

std::uint64_t frame_change_serial();
// Any thread (a texture may get its pixels on a worker).
void note_frame_change();

// Sets `field` to `value`, noting a frame change when the value differs.
template <class T, class U>
void set_drawn(T& field, U&& value) {
    if (field == value) return;
    field = static_cast<U&&>(value);
    note_frame_change();
}

}  // namespace eng
