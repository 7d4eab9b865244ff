// From what the game window reports to input events: mouse buttons, motion
// (with its movement since the last one), wheel notches as wheel-button
// presses, trackpad scrolling as pan gestures, touches and finger drags,
// keys and input-method text. Losing the window's focus releases whatever
// was held, so nothing stays pressed.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/render/window_event.h"

namespace eng {

class InputEvent;
class GameWindow;
class SceneTree;

class WindowInput {
public:
    // Trackpad pixels that count as one scroll step of a pan gesture.
    static constexpr double kPanPixelsPerStep = 24.0;
    // A second finger press this soon and this near after the last one is a double tap.
    static constexpr std::uint64_t kDoubleTapMsec = 400;
    static constexpr double kDoubleTapDistance = 40.0;

    // The input events one window event stands for (none for size and
    // close events; a focus loss releases the fingers still down).
    std::vector<std::shared_ptr<InputEvent>> convert(const WindowEvent& event);

    // Converts and queues into the tree; a focus loss also drops held
    // buttons, keys and pointer captures.
    void deliver(SceneTree& tree, const WindowEvent& event);

    // Makes the window's events reach the tree's input queue (replaces the
    // window's event handler; `also` still sees every window event first).
    static void attach(GameWindow& window, SceneTree& tree,
                       std::function<void(const WindowEvent&)> also = nullptr);

private:
    Vector2 mouse_;
    bool mouse_known_ = false;
    std::map<int, Vector2> touches_;
    std::uint64_t last_tap_msec_ = 0;
    Vector2 last_tap_;
    bool tapped_ = false;
};

}  // namespace eng
