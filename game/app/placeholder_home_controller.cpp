/*
 * Answers the first intro hand-off by building a placeholder home screen on its own layer under
 * this node. It works only when called, so _ready switches off frame and input processing.
 */
#include "game/app/placeholder_home_controller.h"

#include "engine/os/log.h"
#include "engine/render/canvas_layer.h"
#include "game/app/placeholder_screen.h"
#include "game/hub/hub_contract.h"

namespace game::app {

void PlaceholderHomeController::bind_members(eng::ClassInfo& c) {
    // The empty default lets callers by name leave out the source.
    c.method(hub::contract::on_intro_handoff_requested, &PlaceholderHomeController::_on_intro_handoff_requested,
             {"source"}, {eng::Variant()});
}

void PlaceholderHomeController::_ready() {
    set_process(false);
    set_physics_process(false);
    set_process_input(false);
    set_process_unhandled_input(false);
}

void PlaceholderHomeController::_on_intro_handoff_requested(eng::Node* source) {
    ++handoff_calls_;
    // Repeats are still counted, but only the first call passes, so a second hand-off cannot stack
    // another layer.
    if (handoff_calls_ > 1) return;
    handoff_source_ = source;
    eng::log::print("[Starlingmoor] Intro handoff received from " +
                    (source != nullptr ? source->get_path() : std::string("null")));
    show_home();
}

void PlaceholderHomeController::show_home() {
    auto* layer = new eng::CanvasLayer();
    layer->set_name("PlaceholderHomeLayer");
    layer->set_layer(kHomeLayer);
    auto* screen = new PlaceholderScreen();
    screen->set_name("PlaceholderHomeScreen");
    screen->background = eng::Color(0.93, 0.96, 0.89, 1.0);
    screen->text_color = eng::Color(0.16, 0.27, 0.2, 1.0);
    screen->shadow_color = eng::Color(0.16, 0.27, 0.2, 0.12);
    screen->set_title("Home");
    screen->set_subtitle("Your puzzle worlds will appear here.");
    // Colours and texts are set before the screen is attached, and the layer joins this node last,
    // already complete.
    layer->add_child(screen);
    add_child(layer);
    home_shown_ = true;
}

}  // namespace game::app
