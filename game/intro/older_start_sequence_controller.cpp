/*
 * Guards a start button found by path and turns its press into a timed chain of signals. _ready
 * must find the button first, since reveal_start and hide_start do nothing without it. Revealing
 * and pressing are tracked by separate flags, and reset_sequence clears both when the button
 * exists.
 */
#include "game/intro/older_start_sequence_controller.h"

#include "engine/scene/coroutine.h"
#include "engine/scene/engine_signals.h"
#include "engine/scene/tween.h"
#include "game/intro/intro_contract.h"

namespace game::intro {

void StartSequenceController::bind_members(eng::ClassInfo& c) {
    c.method(contract::reveal_start, &StartSequenceController::reveal_start);
    c.method(contract::hide_start, &StartSequenceController::hide_start);
    c.method(contract::reset_sequence, &StartSequenceController::reset_sequence);
    c.method(contract::is_revealed, &StartSequenceController::is_revealed);
    c.method(contract::has_started, &StartSequenceController::has_started);
    c.property("start_button_path", &StartSequenceController::start_button_path);
    c.property("auto_hide_button_on_ready", &StartSequenceController::auto_hide_button_on_ready);
    c.property("auto_disable_button_on_ready", &StartSequenceController::auto_disable_button_on_ready);
    c.property("welcome_delay", &StartSequenceController::welcome_delay);
    c.signal(contract::start_revealed);
    c.signal(contract::start_pressed);
    c.signal(contract::welcome_requested);
    c.signal(contract::puzzle_requested);
}

void StartSequenceController::_ready() {
    auto* button = dynamic_cast<eng::BaseButton*>(get_node_or_null(start_button_path));
    // With no button at the path nothing is connected, and a later reveal_start sends no
    // start_revealed.
    if (!button) return;
    start_button_ = button;
    if (auto_hide_button_on_ready) button->set_visible(false);
    if (auto_disable_button_on_ready) button->set_disabled(true);
    button->connect(eng::signals::pressed, eng::Callable::from(this, [this] { on_start_button_pressed(); }));
}

void StartSequenceController::reveal_start() {
    eng::BaseButton* button = start_button_.get();
    if (!button) return;
    revealed_ = true;
    button->set_visible(true);
    // The button takes presses from the start of the fade, not from its end.
    button->set_disabled(false);
    eng::Color tint = button->get_modulate();
    // Alpha alone is changed, from 0 to 1 over 0.3 s, so the button keeps its own colour tint.
    tint.a = 0.0;
    button->set_modulate(tint);
    tint.a = 1.0;
    button->create_tween()->tween_property(button, "modulate", tint, kRevealFadeSeconds);
    emit_signal(contract::start_revealed);
}

void StartSequenceController::hide_start() {
    eng::BaseButton* button = start_button_.get();
    if (!button) return;
    revealed_ = false;
    button->set_visible(false);
    button->set_disabled(true);
}

void StartSequenceController::reset_sequence() {
    // hide_start leaves this flag alone. After a press, hiding and revealing again shows a button
    // whose press is ignored until reset_sequence has run.
    pressed_once_ = false;
    hide_start();
}

eng::Task StartSequenceController::on_start_button_pressed() {
    if (pressed_once_) co_return;
    // Set before the signals and the wait, so a second press during welcome_delay returns at once
    // and can't ask for the puzzle twice.
    pressed_once_ = true;
    emit_signal(contract::start_pressed);
    emit_signal(contract::welcome_requested);
    // Suspends this coroutine without blocking the game. With the default delay, puzzle_requested
    // follows the other two signals by one second.
    co_await eng::seconds(this, welcome_delay);
    emit_signal(contract::puzzle_requested);
}

}  // namespace game::intro
