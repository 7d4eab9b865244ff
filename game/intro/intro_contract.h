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

inline constexpr eng::SignalName intro_handoff_requested{"intro_handoff_requested"};

// The intro player (IntroPieceLayer): its run's signals, and the handler a
// scene may connect a welcome screen's next button to.
inline constexpr eng::SignalName piece_started{"piece_started"};
inline constexpr eng::SignalName piece_matched{"piece_matched"};
inline constexpr eng::SignalName intro_puzzle_started{"intro_puzzle_started"};
inline constexpr eng::SignalName intro_puzzle_finished{"intro_puzzle_finished"};
inline constexpr eng::MethodName on_welcome_next_button_pressed{"_on_welcome_next_button_pressed"};
// Methods the player tries, in order, on its dialogue service for a piece's line.
inline constexpr eng::MethodName play_piece_dialogue{"play_piece_dialogue"};
inline constexpr eng::MethodName play_intro_piece_dialogue{"play_intro_piece_dialogue"};
inline constexpr eng::MethodName on_intro_piece_started{"on_intro_piece_started"};
inline constexpr eng::MethodName play_step{"play_step"};
inline constexpr eng::MethodName start_step{"start_step"};
// Stop methods of the older intro's nodes.
inline constexpr eng::MethodName stop_intro_timeline{"stop_intro_timeline"};
inline constexpr eng::MethodName stop{"stop"};
inline constexpr eng::MethodName halt{"halt"};
inline constexpr eng::MethodName reset_timeline{"reset_timeline"};
inline constexpr eng::MethodName end_intro{"end_intro"};
inline constexpr eng::MethodName clear_dialogue{"clear_dialogue"};
inline constexpr eng::MethodName hide_dialogue{"hide_dialogue"};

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
