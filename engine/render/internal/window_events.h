// Engine-internal: Qt window events turned into WindowEvents.
#pragma once

#include <QEvent>
#include <map>
#include <optional>

#include "engine/render/window_event.h"

namespace eng::render_internal {

// Gives each finger the smallest free index while it is down.
class TouchIndexes {
public:
    int press(int platform_id);
    int find(int platform_id) const;  // -1 when unknown
    void release(int platform_id);
    void clear() { indexes_.clear(); }

private:
    std::map<int, int> indexes_;
};

// The event in our terms, or nothing for events the game does not see.
// `scale` turns the platform's logical coordinates into frame pixels.
std::optional<WindowEvent> window_event_from_qt(QEvent* event, double scale, TouchIndexes& touches);

Key key_from_qt(int qt_key);

}  // namespace eng::render_internal
