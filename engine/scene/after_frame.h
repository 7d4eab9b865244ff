// Work that should not share a frame's time: run once the frame in progress
// has been drawn (outside a frame, once the next one has), in the time
// before the next frame starts.
#pragma once

#include <functional>

namespace eng {

class Object;
class SceneTree;

// Calls `fn` once, after the tree's next "frame_drawn"; nothing if `owner` is freed first.
void call_after_frame_drawn(SceneTree& tree, Object* owner, std::function<void()> fn);

}  // namespace eng
