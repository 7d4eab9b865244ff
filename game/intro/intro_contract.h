// Names of the intro's methods and signals: the dialogue and subtitle
// service, the intro player's hand-off, and the older intro stage's signals
// that the start-up observers follow.
#pragma once

#include "engine/scene/member_name.h"

namespace game::intro::contract {

// These texts are compared with member names at run time, so the text, not the constant's
// identifier, must agree with the node's member. Being inline constexpr, each constant is one
// object shared by the whole program and ready before dynamic initialisation, which lets the
// legacy lock build its method lists at namespace scope without depending on start-up order.
inline constexpr eng::SignalName timeline_finished{"timeline_finished"};
inline constexpr eng::SignalName timeline_skipped{"timeline_skipped"};
inline constexpr eng::SignalName sequence_finished{"sequence_finished"};
inline constexpr eng::SignalName intro_finished{"intro_finished"};
inline constexpr eng::SignalName intro_skipped{"intro_skipped"};
inline constexpr eng::SignalName welcome_requested{"welcome_requested"};
inline constexpr eng::SignalName puzzle_requested{"puzzle_requested"};
inline constexpr eng::SignalName handoff_requested{"handoff_requested"};

// A different text from handoff_requested, so a listener connected to one does not hear the other.
inline constexpr eng::SignalName intro_handoff_requested{"intro_handoff_requested"};

// The intro player (IntroPieceLayer): its run's signals, and the handler a
// scene may connect a welcome screen's next button to.
inline constexpr eng::SignalName piece_started{"piece_started"};
inline constexpr eng::SignalName piece_matched{"piece_matched"};
inline constexpr eng::SignalName intro_puzzle_started{"intro_puzzle_started"};
inline constexpr eng::SignalName intro_puzzle_finished{"intro_puzzle_finished"};
// The text starts with an underscore that the constant's identifier drops. A connection made by
// name depends on the exact text, underscore included.
inline constexpr eng::MethodName on_welcome_next_button_pressed{"_on_welcome_next_button_pressed"};
// Methods the player tries, in order, on its dialogue service for a piece's line.
inline constexpr eng::MethodName play_piece_dialogue{"play_piece_dialogue"};
// Second in the player's list, which runs play_piece_dialogue, this, on_intro_piece_started,
// play_step, start_step and finally play_dialogue. DialogueSystem declares a member function for
// the last one but for none of the five before it. Whichever is used receives one argument, the
// dialogue key.
inline constexpr eng::MethodName play_intro_piece_dialogue{"play_intro_piece_dialogue"};
inline constexpr eng::MethodName on_intro_piece_started{"on_intro_piece_started"};
inline constexpr eng::MethodName play_step{"play_step"};
inline constexpr eng::MethodName start_step{"start_step"};
// Stop methods of the older intro's nodes.
inline constexpr eng::MethodName stop_intro_timeline{"stop_intro_timeline"};
// The legacy lock calls each of stop_intro_timeline, stop, halt, reset_timeline and end_intro that
// a locked node offers, with no arguments, and asks has_method first. A changed text would
// therefore raise no error: the call would be left out and the node would miss that stop.
inline constexpr eng::MethodName stop{"stop"};
inline constexpr eng::MethodName halt{"halt"};
inline constexpr eng::MethodName reset_timeline{"reset_timeline"};
inline constexpr eng::MethodName end_intro{"end_intro"};
// This and hide_dialogue stand outside the legacy lock's stop list, which ends with end_intro;
// adding a name to this group does not make the lock call it.
inline constexpr eng::MethodName clear_dialogue{"clear_dialogue"};
inline constexpr eng::MethodName hide_dialogue{"hide_dialogue"};

// The dialogue and subtitle service (DialogueSystem).
inline constexpr eng::MethodName play_dialogue{"play_dialogue"};
// Unlike play_dialogue and play_line, whose members return a task, this one returns nothing, so a
// caller cannot wait on its result for the end of the line.
inline constexpr eng::MethodName show_dialogue_text{"show_dialogue_text"};
inline constexpr eng::MethodName play_line{"play_line"};
inline constexpr eng::MethodName play_intro_dialogue{"play_intro_dialogue"};
inline constexpr eng::MethodName set_locale{"set_locale"};
inline constexpr eng::MethodName get_locale{"get_locale"};
inline constexpr eng::MethodName get_current_locale{"get_current_locale"};
// Asks about one line rather than the service as a whole: the member takes a dialogue key and
// returns a bool.
inline constexpr eng::MethodName is_voice_playing{"is_voice_playing"};
inline constexpr eng::MethodName tr_key{"tr_key"};
inline constexpr eng::SignalName dialogue_started{"dialogue_started"};
inline constexpr eng::SignalName dialogue_finished{"dialogue_finished"};
inline constexpr eng::SignalName locale_changed{"locale_changed"};
// The older intro stage's skip controller (SkipController).
inline constexpr eng::SignalName skip_requested{"skip_requested"};
inline constexpr eng::SignalName skip_completed{"skip_completed"};
inline constexpr eng::MethodName request_skip{"request_skip"};
inline constexpr eng::MethodName reset_skip{"reset_skip"};
inline constexpr eng::MethodName set_enabled{"set_enabled"};
inline constexpr eng::MethodName has_skipped{"has_skipped"};

// Its start-sequence controller (StartSequenceController); it also emits
// welcome_requested and puzzle_requested above.
inline constexpr eng::SignalName start_revealed{"start_revealed"};
inline constexpr eng::SignalName start_pressed{"start_pressed"};
inline constexpr eng::MethodName reveal_start{"reveal_start"};
// The legacy lock does not go through this method: it hides the button node directly, by
// visibility, transparency and the disabled state, and repeats that until the final lock is
// reached.
inline constexpr eng::MethodName hide_start{"hide_start"};
inline constexpr eng::MethodName reset_sequence{"reset_sequence"};
inline constexpr eng::MethodName is_revealed{"is_revealed"};
inline constexpr eng::MethodName has_started{"has_started"};

// Its scenery effects (FXController).
inline constexpr eng::MethodName play_fx_preset{"play_fx_preset"};
inline constexpr eng::MethodName play_fx_bundle{"play_fx_bundle"};
inline constexpr eng::SignalName fx_started{"fx_started"};
inline constexpr eng::SignalName fx_finished{"fx_finished"};

// The onboarding captions (OnboardingCinematicDirector) and their records.
inline constexpr eng::MethodName build_onboarding_steps{"build_onboarding_steps"};
inline constexpr eng::MethodName should_skip_on_touch{"should_skip_on_touch"};
inline constexpr eng::MethodName get_first_action_text{"get_first_action_text"};
inline constexpr eng::MethodName log_started{"log_started"};
inline constexpr eng::MethodName log_finished{"log_finished"};
// These three are field names inside a record, not members of a node, hence the KeyName type; the
// code that fills a record and the code that reads it must use the same text.
inline constexpr eng::KeyName caption_time{"time"};
inline constexpr eng::KeyName caption_title{"title"};
inline constexpr eng::KeyName caption_message{"message"};

// The older timed intro script (IntroTimeline).
inline constexpr eng::SignalName intro_timeline_started{"intro_timeline_started"};
inline constexpr eng::SignalName intro_timeline_step_started{"intro_timeline_step_started"};
inline constexpr eng::SignalName intro_timeline_step_finished{"intro_timeline_step_finished"};
// Separate from the plain timeline_finished above: the prefix is part of the text, so connecting
// to one does not follow the other. The same holds for intro_timeline_step_started and the
// step_started further down.
inline constexpr eng::SignalName intro_timeline_finished{"intro_timeline_finished"};
inline constexpr eng::MethodName start_timeline{"start_timeline"};
inline constexpr eng::MethodName start_intro_timeline{"start_intro_timeline"};
inline constexpr eng::MethodName is_intro_timeline_running{"is_intro_timeline_running"};
inline constexpr eng::MethodName get_elapsed_seconds{"get_elapsed_seconds"};
inline constexpr eng::MethodName get_piece_to_target_map{"get_piece_to_target_map"};
inline constexpr eng::MethodName get_piece_content_map{"get_piece_content_map"};

// What the timed script asks of its collaborators, first offered name wins.
// The dialogue service (DialogueSystem):
inline constexpr eng::MethodName show_text_only{"show_text_only"};
inline constexpr eng::MethodName show_subtitle_key{"show_subtitle_key"};
// The actor animation (CharacterAnimationController):
inline constexpr eng::MethodName play_actor_preset{"play_actor_preset"};
inline constexpr eng::MethodName play_preset{"play_preset"};
inline constexpr eng::MethodName play_intro_actor_preset{"play_intro_actor_preset"};
inline constexpr eng::MethodName reset_intro_characters{"reset_intro_characters"};
inline constexpr eng::MethodName reset_all_actors{"reset_all_actors"};
inline constexpr eng::SignalName actor_animation_started{"actor_animation_started"};
inline constexpr eng::SignalName actor_animation_finished{"actor_animation_finished"};
// The scenery effects, beside play_fx_preset and play_fx_bundle:
inline constexpr eng::MethodName play_intro_fx_preset{"play_intro_fx_preset"};
inline constexpr eng::MethodName play_bundle{"play_bundle"};
inline constexpr eng::MethodName play_intro_fx_bundle{"play_intro_fx_bundle"};
inline constexpr eng::MethodName reset_intro_fx{"reset_intro_fx"};
inline constexpr eng::MethodName reset_all_fx{"reset_all_fx"};
// The start-sequence controller, beside hide_start:
inline constexpr eng::MethodName hide_start_button{"hide_start_button"};
inline constexpr eng::MethodName show_start{"show_start"};
inline constexpr eng::MethodName show_start_button{"show_start_button"};
// The intro music node (IntroMusic):
inline constexpr eng::MethodName duck_for_intro_voice{"duck_for_intro_voice"};
inline constexpr eng::MethodName duck_music{"duck_music"};
// A short general name such as this, stop or restore can exist on unrelated nodes; a test by name
// shows that a method is there, not that it means the same thing.
inline constexpr eng::MethodName duck{"duck"};
inline constexpr eng::MethodName restore_after_intro_voice{"restore_after_intro_voice"};
inline constexpr eng::MethodName restore_music{"restore_music"};
inline constexpr eng::MethodName restore{"restore"};

// The older intro director (IntroDirector): what it probes on its children.
inline constexpr eng::MethodName skip_timeline{"skip_timeline"};
inline constexpr eng::SignalName step_started{"step_started"};
inline constexpr eng::MethodName start_fx{"start_fx"};
inline constexpr eng::MethodName cancel{"cancel"};
inline constexpr eng::MethodName stop_celebration{"stop_celebration"};
inline constexpr eng::MethodName show_actor_by_name{"show_actor_by_name"};
inline constexpr eng::MethodName play_block{"play_block"};
inline constexpr eng::MethodName rebind_runtime{"rebind_runtime"};
inline constexpr eng::MethodName refresh_bindings{"refresh_bindings"};
inline constexpr eng::SignalName line_started{"line_started"};
inline constexpr eng::MethodName start_intro{"start_intro"};
inline constexpr eng::MethodName skip_intro{"skip_intro"};
inline constexpr eng::MethodName show_intro_page{"show_intro_page"};
inline constexpr eng::MethodName show_welcome_page{"show_welcome_page"};
inline constexpr eng::MethodName show_gleamhaven_page{"show_gleamhaven_page"};

}  // namespace game::intro::contract
