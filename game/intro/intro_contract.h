// Names of the intro's methods and signals: the dialogue and subtitle
// service, the intro player's hand-off, and the older intro stage's signals
// that the start-up observers follow.
#pragma once

#include "engine/scene/member_name.h"

namespace game::intro::contract {

inline constexpr eng::SignalName timeline_finished{"timeline_finished"};
inline constexpr eng::SignalName timeline_skipped{"timeline_skipped"};
inline constexpr eng::SignalName sequence_finished{"sequence_finished"};
inline constexpr eng::SignalName intro_finished{"intro_finished"};
inline constexpr eng::SignalName intro_skipped{"intro_skipped"};
inline constexpr eng::SignalName welcome_requested{"welcome_requested"};
inline constexpr eng::SignalName puzzle_requested{"puzzle_requested"};
inline constexpr eng::SignalName handoff_requested{"handoff_requested"};

inline constexpr eng::MethodName skip{"skip"};
inline constexpr eng::SignalName intro_handoff_requested{"intro_handoff_requested"};

// The dialogue and subtitle service (DialogueSystem).
inline constexpr eng::MethodName play_dialogue{"play_dialogue"};
inline constexpr eng::MethodName show_dialogue_text{"show_dialogue_text"};
inline constexpr eng::MethodName play_line{"play_line"};
inline constexpr eng::MethodName play_intro_dialogue{"play_intro_dialogue"};
inline constexpr eng::MethodName set_locale{"set_locale"};
inline constexpr eng::MethodName get_locale{"get_locale"};
inline constexpr eng::MethodName get_current_locale{"get_current_locale"};
inline constexpr eng::MethodName is_voice_playing{"is_voice_playing"};
inline constexpr eng::MethodName tr_key{"tr_key"};
inline constexpr eng::SignalName dialogue_started{"dialogue_started"};
inline constexpr eng::SignalName dialogue_finished{"dialogue_finished"};
inline constexpr eng::SignalName locale_changed{"locale_changed"};

}  // namespace game::intro::contract
