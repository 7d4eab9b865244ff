/*
 * Connects `fn` to frame_drawn as a one-shot receiver; with a null `owner`, no object's death can
 * stop it.
 */
#include "engine/scene/after_frame.h"

#include "engine/scene/callable.h"
#include "engine/scene/engine_signals.h"
#include "engine/scene/scene_tree.h"

namespace eng {

void call_after_frame_drawn(SceneTree& tree, Object* owner, std::function<void()> fn) {
    tree.connect(signals::frame_drawn, Callable::from(owner, [fn = std::move(fn)] { fn(); }), CONNECT_ONE_SHOT);
}

}  // namespace eng
