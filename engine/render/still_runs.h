// Drawing a still screen under effects that change most of it every frame
// (a finished board under its celebration) from kept pictures: while asked,
// each long run of items in the draw order that stayed as it was since the
// last frame is painted once into a picture of its own, and later frames
// copy that picture instead of painting the run's items again, for as long
// as every item of the run stays exactly as it was (its drawing, place,
// tint, clip and pixels); while an item over the whole run covers the
// window, its picture waits for the run to show again. Runs are also cut
// where `cut`'s subtree draws, so effects that come there later do not
// split a picture made before them. Main thread only.
#pragma once

#include <cstdint>

namespace eng {

class CanvasItem;

// Asks for it until stop_flattening_still_runs() or until `owner` is freed
// (while it is hidden or out of the tree, nothing is kept); `cut` is the
// root the effects will be added under.
void flatten_still_runs(const CanvasItem& owner, const CanvasItem& cut);
void stop_flattening_still_runs();
// Frames so far that copied a kept picture of a run (for tests).
std::uint64_t frames_drawn_from_still_runs();

}  // namespace eng
