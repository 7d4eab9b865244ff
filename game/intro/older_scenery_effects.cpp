/*
 * Finds seven named figures once, on entering the tree, and then runs small coroutine animations
 * on them by key and preset name. A preset call looks up the figure, announces the start, launches
 * the effect from a table and announces the finish without waiting for the movement. The bundle is
 * a fixed list of such calls, so its effects overlap in time. Figures are held by weak reference,
 * so a lookup after one has been freed is treated like a figure that was never found.
 */
#include "game/intro/older_scenery_effects.h"

#include <functional>
#include <vector>

#include "engine/os/log.h"
#include "engine/scene/coroutine.h"
#include "engine/scene/scene_tree.h"
#include "game/intro/intro_contract.h"
#include "game/services/global_lookup.h"

namespace game::intro {
namespace {

// Ties a figure's lookup key to its property name, the field holding its path and the node name to
// search for when that path is empty. The pointer to member lets one table serve both bind_members
// and _enter_tree.
struct FigureBinding {
    const char* key;
    const char* setting;
    std::string FXController::*path;
    const char* fallback_name;
};

const FigureBinding kFigures[] = {
    {"robot", "robot_path", &FXController::robot_path, "RobotOverlay"},
    {"mobile", "mobile_path", &FXController::mobile_path, "MobileOverlay"},
    {"rocket", "rocket_path", &FXController::rocket_path, "RocketOverlay"},
    {"stars", "stars_root_path", &FXController::stars_root_path, "StarOverlayRoot"},
    {"coins", "coins_root_path", &FXController::coins_root_path, "CoinOverlayRoot"},
    {"ferris_wheel", "ferris_wheel_path", &FXController::ferris_wheel_path, "FerrisWheelOverlay"},
    {"windmill", "windmill_path", &FXController::windmill_path, "WindmillOverlay"},
};

// The celebration bundle, in the order its effects start.
const std::pair<const char*, const char*> kCelebrationWorld[] = {
    {"robot", "robot_blink_on_off_on"},     {"mobile", "mobile_screen_glow_pulse"},
    {"rocket", "rocket_light_move_short"},  {"stars", "stars_blink_wave"},
    {"coins", "coins_spin_wave"},           {"ferris_wheel", "ferris_rotate_slow"},
    {"windmill", "windmill_rotate_loop"},
};

// Searches depth first, testing a node before its children, so the first match in tree order wins.
// A node with the right name but another type is passed over, and its children are still searched.
eng::Node2D* first_2d_named(eng::Node* node, const std::string& name) {
    if (!node) return nullptr;
    if (auto* item = dynamic_cast<eng::Node2D*>(node); item && node->get_name() == name) return item;
    for (eng::Node* child : node->get_children()) {
        if (eng::Node2D* found = first_2d_named(child, name)) return found;
    }
    return nullptr;
}

// Each effect belongs to its figure: freeing the figure ends it.
eng::Task blink(eng::Node2D* figure, int times, double seconds_each) {
    // Each round hides first and shows last, so a completed blink leaves the figure visible. Three
    // rounds of 0.15 s per half take 3 x 0.3 = 0.9 s.
    for (int i = 0; i < times; ++i) {
        figure->set_visible(false);
        co_await eng::seconds(figure, seconds_each);
        figure->set_visible(true);
        co_await eng::seconds(figure, seconds_each);
    }
}

eng::Task pulse(eng::Node2D* figure) {
    // The scale is set from this saved base and not from the current value, so the 1.15 factor
    // doesn't build up over the four rounds. The whole pulse takes 4 x 0.24 = 0.96 s.
    const eng::Vector2 base = figure->get_scale();
    for (int i = 0; i < 4; ++i) {
        figure->set_scale(base * 1.15);
        co_await eng::seconds(figure, 0.12);
        figure->set_scale(base);
        co_await eng::seconds(figure, 0.12);
    }
}

eng::Task bob(eng::Node2D* figure) {
    const eng::Vector2 base = figure->get_position();
    for (int i = 0; i < 3; ++i) {
        // Offsets start from the saved position, so three hops of 25 units end exactly where they
        // began, after 3 x 0.24 = 0.72 s.
        figure->set_position(base - eng::Vector2(0, 25));
        co_await eng::seconds(figure, 0.12);
        figure->set_position(base);
        co_await eng::seconds(figure, 0.12);
    }
}

// Counts frames and not seconds, so the total angle is fixed while the duration follows the frame
// rate. The ferris wheel turns 120 x 0.02 = 2.4 rad, which takes 2 s at 60 frames per second.
eng::Task turn(eng::Node2D* figure, double radians_per_frame, int frames) {
    for (int i = 0; i < frames; ++i) {
        figure->set_rotation(figure->get_rotation() + radians_per_frame);
        co_await eng::next_frame(figure);
    }
}

// Reaches direct children only; deeper nodes and children that are not Node2D are left alone. The
// effect starts on all of them in the same pass, with no delay from one to the next.
void on_children(eng::Node2D* group, const std::function<void(eng::Node2D*)>& effect) {
    for (eng::Node* child : group->get_children()) {
        if (auto* item = dynamic_cast<eng::Node2D*>(child)) effect(item);
    }
}

using Effect = std::function<void(eng::Node2D*)>;

// Built on first use and shared by all controllers. An entry starts its coroutine and returns at
// the first wait. The windmill entry ends by itself after 120 x 0.05 = 6 rad, a little under a
// full turn.
const std::map<std::string, Effect>& effects() {
    static const std::map<std::string, Effect> table{
        {"robot_blink_on_off_on", [](eng::Node2D* f) { blink(f, 3, 0.15); }},
        {"mobile_screen_glow_pulse", [](eng::Node2D* f) { pulse(f); }},
        {"rocket_light_move_short", [](eng::Node2D* f) { bob(f); }},
        {"stars_blink_wave", [](eng::Node2D* f) { on_children(f, [](eng::Node2D* star) { blink(star, 2, 0.1); }); }},
        // 75 frames of 0.2 rad: 15 rad in all.
        {"coins_spin_wave", [](eng::Node2D* f) { on_children(f, [](eng::Node2D* coin) { turn(coin, 0.2, 75); }); }},
        {"ferris_rotate_slow", [](eng::Node2D* f) { turn(f, 0.02, 120); }},
        {"windmill_rotate_loop", [](eng::Node2D* f) { turn(f, 0.05, 120); }},
    };
    return table;
}

}  // namespace

void FXController::bind_members(eng::ClassInfo& c) {
    c.method(contract::play_fx_preset, &FXController::play_fx_preset, {"fx_key", "preset_name"});
    c.method(contract::play_fx_bundle, &FXController::play_fx_bundle, {"bundle_name"});
    c.property("debug_prints", &FXController::debug_prints);
    for (const FigureBinding& binding : kFigures) c.property(binding.setting, binding.path);
    c.signal(contract::fx_started, {"fx_key", "preset"});
    c.signal(contract::fx_finished, {"fx_key", "preset"});
}

void FXController::_enter_tree() {
    // Entering the tree again keeps the figures found the first time; later changes to the path
    // properties have no effect on them.
    if (bound_) return;
    bound_ = true;
    eng::Node* root = services::own_scene_root(*this);
    for (const FigureBinding& binding : kFigures) {
        const std::string& path = this->*binding.path;
        eng::Node2D* found = nullptr;
        // A path that is set is final: if it leads to no Node2D, the figure stays null and the
        // fallback name is not tried.
        if (!path.empty()) {
            found = dynamic_cast<eng::Node2D*>(get_node_or_null(path));
        } else {
            found = first_2d_named(root, binding.fallback_name);
        }
        figures_[binding.key] = found;
    }
}

// Returns null for an unknown key, a figure that was not found and one freed since, so callers
// need a single test.
eng::Node2D* FXController::figure(const std::string& fx_key) const {
    const auto found = figures_.find(fx_key);
    return found == figures_.end() ? nullptr : found->second.get();
}

void FXController::log(const std::string& line) const { eng::log::print_if(debug_prints, "FXController: " + line); }

// A missing figure ends the call before either signal. An unknown preset still sends both, so a
// listener can't tell from them that an effect ran.
void FXController::play_fx_preset(const std::string& fx_key, const std::string& preset_name) {
    eng::Node2D* target = figure(fx_key);
    if (!target) {
        log("FX node not found: " + fx_key);
        return;
    }
    emit_signal(contract::fx_started, fx_key, preset_name);
    const auto effect = effects().find(preset_name);
    if (effect == effects().end()) {
        log("Unknown FX preset: " + preset_name);
    } else {
        effect->second(target);
    }
    // Sent in the same call as fx_started, while the effect may still be moving its figure; it
    // doesn't mark the end of the animation.
    emit_signal(contract::fx_finished, fx_key, preset_name);
}

void FXController::play_fx_bundle(const std::string& bundle_name) {
    if (bundle_name != "celebration_world") return;
    for (const auto& [key, preset] : kCelebrationWorld) play_fx_preset(key, preset);
}

}  // namespace game::intro
