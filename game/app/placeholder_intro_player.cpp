/*
 * Races a title timer against the skip button and the cancel or accept actions. Both routes end in
 * request_handoff, whose flag lets only the first arrival emit the signal and stop input
 * processing.
 */
#include "game/app/placeholder_intro_player.h"

#include "engine/scene/engine_signals.h"
#include "engine/scene/input_event.h"
#include "engine/scene/scene_tree.h"
#include "game/intro/intro_contract.h"

namespace game::app {

void PlaceholderIntroPlayer::bind_members(eng::ClassInfo& c) {
    c.property("title_seconds", &PlaceholderIntroPlayer::title_seconds);
    c.method(intro::contract::skip, &PlaceholderIntroPlayer::skip);
    c.signal(intro::contract::intro_handoff_requested);
}

void PlaceholderIntroPlayer::_ready() {
    if (eng::Node* button = find_child("SkipButton"); button != nullptr && button->has_signal(eng::signals::pressed)) {
        button->connect(eng::signals::pressed, eng::Callable(this, intro::contract::skip));
    }
    run_title();
}

eng::Task PlaceholderIntroPlayer::run_title() {
    // A skip does not cancel this wait here; a call that arrives after a skip is dropped by the
    // flag in request_handoff.
    co_await eng::seconds(this, title_seconds);
    request_handoff();
}

void PlaceholderIntroPlayer::_unhandled_input(eng::InputEvent& event) {
    if (event.is_action_pressed("ui_cancel") || event.is_action_pressed("ui_accept")) {
        if (eng::SceneTree* tree = get_tree()) tree->set_input_as_handled();
        skip();
    }
}

void PlaceholderIntroPlayer::skip() { request_handoff(); }

void PlaceholderIntroPlayer::request_handoff() {
    if (handoff_requested_) return;
    // Set before the signal goes out, so a handler that calls skip again cannot cause a second
    // emission.
    handoff_requested_ = true;
    set_process_input(false);
    set_process_unhandled_input(false);
    emit_signal(intro::contract::intro_handoff_requested);
}

}  // namespace game::app
