// Names of the engine's own signals that game components connect to, named
// once like the game's contract names (game/<subsystem>/<subsystem>_contract.h).
#pragma once

#include "engine/scene/member_name.h"

namespace eng::signals {

inline constexpr SignalName timeout{"timeout"};            // Timer, tree timers
inline constexpr SignalName pressed{"pressed"};            // buttons
inline constexpr SignalName button_down{"button_down"};    // buttons, on press-down
inline constexpr SignalName finished{"finished"};          // audio and video players, tweens
inline constexpr SignalName size_changed{"size_changed"};  // Viewport
inline constexpr SignalName gui_input{"gui_input"};        // controls
inline constexpr SignalName meta_clicked{"meta_clicked"};  // rich text, a link clicked or tapped
inline constexpr SignalName frame_started{"frame_started"};  // SceneTree, before a frame's input
inline constexpr SignalName frame_drawn{"frame_drawn"};    // SceneTree, after each drawn frame
inline constexpr SignalName mouse_entered{"mouse_entered"};  // controls
inline constexpr SignalName visibility_changed{"visibility_changed"};  // canvas items
inline constexpr SignalName text_submitted{"text_submitted"};  // LineEdit, on Enter
inline constexpr SignalName text_changed{"text_changed"};      // LineEdit, TextEdit, a change by the player
inline constexpr SignalName meta_hover_started{"meta_hover_started"};  // RichTextLabel, pointer onto a link
inline constexpr SignalName confirmed{"confirmed"};  // AcceptDialog, its OK button
inline constexpr SignalName item_selected{"item_selected"};  // OptionButton

}  // namespace eng::signals
