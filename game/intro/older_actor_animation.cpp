/*
 * Moves the intro actors by named presets. play_actor_preset looks the scene's nodes up afresh,
 * picks the actor's node, raises it and awaits run_preset, which finds the preset in a table and
 * awaits looped or spin. A picture piece is then carried to its target by settle, while an overlay
 * figure stays where it stands. The node may be freed while a coroutine sleeps, so it is reached
 * through a weak reference after a wait. busy_ holds the actor and preset pairs now running, and
 * the started and finished signals bracket a run.
 */
#include "game/intro/older_actor_animation.h"

#include <initializer_list>
#include <vector>

#include "engine/core/string_utils.h"
#include "engine/os/log.h"
#include "engine/render/sprite_2d.h"
#include "engine/scene/scene_tree.h"
#include "engine/scene/tween.h"
#include "game/intro/intro_contract.h"
#include "game/services/global_lookup.h"

namespace game::intro {
namespace {

namespace c = contract;

namespace own {
// Reached by name only through this component's own table.
inline constexpr eng::MethodName update_squirrel_overlay{"_qbk_update_guaranteed_squirrel_overlay"};
}  // namespace own

// One actor: its key, the node names of its piece and its target, and the overlay names in order
// of preference. An empty overlay list means the actor is looked for as a piece only.
struct ActorRow {
    const char* key;
    const char* piece;
    const char* target;
    std::vector<const char*> overlays;
};

// Built on the first call and never changed afterwards, so the row pointers that row_of gives out
// stay valid while the program runs.
const std::vector<ActorRow>& actor_table() {
    static const std::vector<ActorRow> rows{
        {"squirrel", "Piece_0108", "Target_0108", {}},
        {"farmer", "Piece_0110", "Target_0110", {"FarmerOverlay", "FarmerActorOverlay", "FarmerLiveOverlay", "Farmer"}},
        {"girl", "Piece_0107", "Target_0107", {"GirlOverlay", "GirlActorOverlay", "GirlLiveOverlay", "Girl"}},
        {"boy", "Piece_0103", "Target_0103", {"BoyOverlay", "BoyActorOverlay", "BoyLiveOverlay", "Boy"}},
        {"panda", "Piece_0109", "Target_0109", {"PandaOverlay", "PandaActorOverlay", "PandaLiveOverlay", "Panda"}},
        {"robot", "Piece_0111", "Target_0111", {"RobotOverlay", "RobotActorOverlay", "RobotLiveOverlay", "Robot"}},
    };
    return rows;
}

// Matches the key exactly, so it must already be trimmed and in lower case. An unknown key gives
// null.
const ActorRow* row_of(const std::string& key) {
    for (const ActorRow& row : actor_table()) {
        if (key == row.key) return &row;
    }
    return nullptr;
}

constexpr const char* kOverlayFigureNames[] = {"Squirrel", "Farmer", "Girl", "Boy", "Panda", "Robot"};
constexpr int kPieceLeastZ = 50;
// In radians: a rotation increased by this much looks the same as before, which lets spin set the
// old angle back without a visible jump.
constexpr double kFullTurn = 6.283185307179586;

// The branch's own node, else the first of that name below it.
eng::Node* first_named(eng::Node* branch, const std::string& name) {
    if (!branch) return nullptr;
    return branch->get_name() == name ? branch : branch->find_child(name, true);
}

// The order of the names decides, not the place in the tree: the whole tree is searched for the
// first name before the second is tried. An IntroPieceLayer deep in the scene thus wins over a
// PieceLayer near its root.
eng::Node* first_root(eng::Node* tree_root, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        if (eng::Node* found = first_named(tree_root, name)) return found;
    }
    return nullptr;
}

// A 2D node that, when it is a sprite, has a picture.
eng::Node2D* usable(eng::Node* node) {
    // A null node goes through both casts as null and comes back as null, so lookups can be passed
    // in unchecked.
    auto* item = dynamic_cast<eng::Node2D*>(node);
    if (auto* sprite = dynamic_cast<eng::Sprite2D*>(item); sprite && !sprite->get_texture()) return nullptr;
    return item;
}

// Decides by name alone how play_actor_preset treats a node: "FarmerLiveOverlay" and "Farmer" are
// overlay figures, "Piece_0110" is not. A node set through overlay_paths under some other name is
// therefore handled as a piece.
bool is_overlay_figure(const eng::Node& node) {
    const std::string& name = node.get_name();
    // The length test comes first because a shorter name would make the start position wrap round
    // to a huge value, and compare throws on a position past the end.
    if (name.size() >= 7 && name.compare(name.size() - 7, 7, "Overlay") == 0) return true;
    for (const char* figure : kOverlayFigureNames) {
        if (name == figure) return true;
    }
    return false;
}

// An actor without an entry gives an empty string, which the callers read as "no path set" and
// answer with a search by name.
std::string path_of(const std::map<std::string, std::string>& paths, const std::string& key) {
    const auto found = paths.find(key);
    return found == paths.end() ? std::string() : found->second;
}

}  // namespace

void CharacterAnimationController::bind_members(eng::ClassInfo& b) {
    // Three method names lead to the same coroutine, and further down two names lead to the same
    // reset, so a caller may use whichever it knows.
    b.method(c::play_actor_preset, &CharacterAnimationController::play_actor_preset, {"actor_key", "preset_name"});
    b.method(c::play_preset, &CharacterAnimationController::play_actor_preset, {"actor_key", "preset_name"});
    b.method(c::play_intro_actor_preset, &CharacterAnimationController::play_actor_preset,
             {"actor_key", "preset_name"});
    b.method(c::reset_intro_characters, &CharacterAnimationController::reset_intro_characters);
    b.method(c::reset_all_actors, &CharacterAnimationController::reset_intro_characters);
    b.signal(c::actor_animation_started, {"actor_key", "preset"});
    b.signal(c::actor_animation_finished, {"actor_key", "preset"});
    b.property("debug_prints", &CharacterAnimationController::debug_prints);
    b.property("intro_overlay_root_path", &CharacterAnimationController::intro_overlay_root_path);
    b.property("piece_root_path", &CharacterAnimationController::piece_root_path);
    b.property("targets_root_path", &CharacterAnimationController::targets_root_path);
    b.property("dialogue_system_path", &CharacterAnimationController::dialogue_system_path);
    // Each row yields three path properties. For the farmer they are farmer_piece_path,
    // farmer_path and farmer_target_path, where the one without a middle word is the overlay's
    // path. A new row in the table gets its properties here without further work.
    for (const ActorRow& row : actor_table()) {
        const std::string key = row.key;
        // The pointer to member selects which of the three maps a property reads and writes. The
        // inner lambdas copy key and table, since they can be called after this turn of the loop
        // has ended.
        const auto setting = [&b, key](const char* suffix, std::map<std::string, std::string> CharacterAnimationController::*table) {
            b.property(
                key + suffix, [key, table](const CharacterAnimationController& a) { return path_of(a.*table, key); },
                [key, table](CharacterAnimationController& a, const std::string& path) { (a.*table)[key] = path; });
        };
        setting("_piece_path", &CharacterAnimationController::piece_paths);
        setting("_path", &CharacterAnimationController::overlay_paths);
        setting("_target_path", &CharacterAnimationController::target_paths);
    }
    b.property("talk_rotation_amount", &CharacterAnimationController::talk_rotation_amount);
    b.property("talk_scale_amount", &CharacterAnimationController::talk_scale_amount);
    b.property("call_scale_amount", &CharacterAnimationController::call_scale_amount);
    b.property("call_lift_pixels", &CharacterAnimationController::call_lift_pixels);
    b.property("celebration_jump_pixels", &CharacterAnimationController::celebration_jump_pixels);
    b.property("settle_piece_to_target_after_preset",
               &CharacterAnimationController::settle_piece_to_target_after_preset);
    b.property("settle_move_duration", &CharacterAnimationController::settle_move_duration);
    b.property("settle_z_index", &CharacterAnimationController::settle_z_index);
    b.property("settle_rotation_zero", &CharacterAnimationController::settle_rotation_zero);
    b.property("settle_scale_from_target", &CharacterAnimationController::settle_scale_from_target);
    b.property("safe_living_overlay_z", &CharacterAnimationController::safe_living_overlay_z);
    b.property("overlay_animation_strength", &CharacterAnimationController::overlay_animation_strength);
    b.method(own::update_squirrel_overlay, &CharacterAnimationController::update_squirrel_overlay, {"delta"});
    b.property("guaranteed_squirrel_overlay_enabled", &CharacterAnimationController::guaranteed_squirrel_overlay_enabled);
    b.property("guaranteed_squirrel_overlay_debug", &CharacterAnimationController::guaranteed_squirrel_overlay_debug);
    b.property("guaranteed_squirrel_voice_player_path",
               &CharacterAnimationController::guaranteed_squirrel_voice_player_path);
    b.property("guaranteed_squirrel_layer_index", &CharacterAnimationController::guaranteed_squirrel_layer_index);
    b.property("guaranteed_squirrel_log_interval_sec",
               &CharacterAnimationController::guaranteed_squirrel_log_interval_sec);
    using C = CharacterAnimationController;
    b.property("safe_living_overlay_enabled", &C::safe_living_overlay_enabled);
    b.property("guaranteed_squirrel_body_path", &C::guaranteed_squirrel_body_path);
    b.property("guaranteed_squirrel_body_alt_path", &C::guaranteed_squirrel_body_alt_path);
    b.property("guaranteed_squirrel_mouth_closed_path", &C::guaranteed_squirrel_mouth_closed_path);
    b.property("guaranteed_squirrel_mouth_closed_alt_path", &C::guaranteed_squirrel_mouth_closed_alt_path);
    b.property("guaranteed_squirrel_mouth_half_path", &C::guaranteed_squirrel_mouth_half_path);
    b.property("guaranteed_squirrel_mouth_open_path", &C::guaranteed_squirrel_mouth_open_path);
    b.property("guaranteed_squirrel_screen_anchor", &C::guaranteed_squirrel_screen_anchor);
    b.property("guaranteed_squirrel_scale", &C::guaranteed_squirrel_scale);
    b.property("guaranteed_squirrel_mouth_position", &C::guaranteed_squirrel_mouth_position);
    b.property("guaranteed_squirrel_mouth_scale", &C::guaranteed_squirrel_mouth_scale);
    b.property("guaranteed_squirrel_enter_from_left_px", &C::guaranteed_squirrel_enter_from_left_px);
    b.property("guaranteed_squirrel_enter_duration", &C::guaranteed_squirrel_enter_duration);
    b.property("guaranteed_squirrel_exit_duration", &C::guaranteed_squirrel_exit_duration);
    b.property("guaranteed_squirrel_motion_lift_px", &C::guaranteed_squirrel_motion_lift_px);
    b.property("guaranteed_squirrel_motion_side_px", &C::guaranteed_squirrel_motion_side_px);
    b.property("guaranteed_squirrel_motion_rotation", &C::guaranteed_squirrel_motion_rotation);
    b.property("guaranteed_squirrel_motion_scale_x", &C::guaranteed_squirrel_motion_scale_x);
    b.property("guaranteed_squirrel_motion_scale_y", &C::guaranteed_squirrel_motion_scale_y);
}

void CharacterAnimationController::log(const std::string& line) const {
    eng::log::print_if(debug_prints, "CharacterAnimationController: " + line);
}

void CharacterAnimationController::_enter_tree() { resolve(); }

// Runs on entering the tree and again at the start of each play_actor_preset call, so nodes added,
// replaced or freed in between are noticed.
void CharacterAnimationController::resolve() {
    eng::Node* root = services::own_scene_root(*this);
    // A path that is set but leads nowhere is treated like an empty one: the search by name takes
    // over.
    const auto at_or = [this, root](const std::string& path, std::initializer_list<const char*> names) {
        eng::Node* at_path = path.empty() ? nullptr : get_node_or_null(path);
        return at_path ? at_path : first_root(root, names);
    };
    // The branch roots have to be found before the loop below, because resolve_actor and
    // resolve_target search under them.
    overlay_root_ = at_or(intro_overlay_root_path, {"IntroOverlayRoot"});
    piece_root_ = at_or(piece_root_path, {"IntroPieceLayer", "PieceLayer", "PiecesLayer", "PuzzleRoot"});
    targets_root_ = at_or(targets_root_path, {"PieceTargets", "Targets"});
    dialogue_ = at_or(dialogue_system_path, {"DialogueSystem"});
    // Every entry is overwritten, with null where nothing was found, so no node from an earlier
    // lookup lingers in the maps.
    for (const ActorRow& row : actor_table()) {
        actors_[row.key] = resolve_actor(row.key);
        targets_[row.key] = resolve_target(row.key);
    }
}

// Prefers an overlay figure and falls back to the picture piece. Within each kind a configured
// path comes first, then the names below the matching branch root, then the names in the whole
// scene.
eng::Node2D* CharacterAnimationController::resolve_actor(const std::string& key) const {
    const ActorRow* row = row_of(key);
    if (!row) return nullptr;
    eng::Node* root = services::own_scene_root(*this);
    const auto at_path = [this](const std::string& path) {
        return path.empty() ? nullptr : usable(get_node_or_null(path));
    };
    if (!row->overlays.empty()) {
        eng::Node2D* figure = at_path(path_of(overlay_paths, key));
        // All names are tried below the overlay root before the scene as a whole is searched. The
        // first usable hit stays, as the remaining turns do nothing once figure is set. A sprite
        // without a texture does not count, so the next name gets its chance.
        for (eng::Node* branch : {overlay_root_.get(), root}) {
            for (const char* name : row->overlays) {
                if (!figure) figure = usable(first_named(branch, name));
            }
        }
        if (figure) {
            log("OVERLAY FORCE AAA selected -> actor=" + key + " node=" + figure->get_name() +
                " path=" + figure->get_path());
            return figure;
        }
    }
    log("OVERLAY FORCE AAA fallback to piece -> actor=" + key);
    if (eng::Node2D* piece = at_path(path_of(piece_paths, key))) return piece;
    if (eng::Node2D* piece = usable(first_named(piece_root_.get(), row->piece))) return piece;
    return usable(first_named(root, row->piece));
}

// Takes the same three steps as the piece lookup but without the picture check: a target only
// lends its position and scale, so an empty sprite will do.
eng::Node2D* CharacterAnimationController::resolve_target(const std::string& key) const {
    const ActorRow* row = row_of(key);
    if (!row) return nullptr;
    const std::string path = path_of(target_paths, key);
    if (auto* at_path = path.empty() ? nullptr : dynamic_cast<eng::Node2D*>(get_node_or_null(path))) return at_path;
    if (auto* in_branch = dynamic_cast<eng::Node2D*>(first_named(targets_root_.get(), row->target))) return in_branch;
    return dynamic_cast<eng::Node2D*>(first_named(services::own_scene_root(*this), row->target));
}

// Answers from what the last resolve() stored. Null means an unknown key, an actor that was not
// found, or a node freed since then.
eng::Node2D* CharacterAnimationController::actor(const std::string& actor_key) const {
    const auto found = actors_.find(actor_key);
    return found == actors_.end() ? nullptr : found->second.get();
}

// Sets scale 1 and rotation 0 whatever the scene had given the actors, and leaves position and z
// index alone. It does not stop a running preset: looped writes its own pose again at the next
// beat.
void CharacterAnimationController::reset_intro_characters() {
    for (const auto& [key, node] : actors_) {
        if (eng::Node2D* item = node.get()) {
            item->set_scale({1, 1});
            item->set_rotation(0);
        }
    }
}

// Takes its strings by value because the coroutine goes on after the caller's statement has ended,
// when a reference could point to a dead temporary.
eng::Task CharacterAnimationController::play_actor_preset(std::string actor_key, std::string preset_name) {
    resolve();
    // Makes " Farmer " match the table's "farmer". The preset name is not altered, so its case and
    // spaces matter.
    const std::string key = eng::to_lower(eng::trim(actor_key));
    // Leaves before either signal is sent, so nobody should wait for a finished signal from the
    // squirrel.
    if (key == "squirrel") {
        log("SQUIRREL TIMELINE PRESET MUTED -> professional squirrel presenter owns voice preset=" + preset_name);
        co_return;
    }
    // For example "farmer:farmer_talk_warm". A second request for the same pair during its run is
    // dropped without a signal.
    const std::string busy_key = key + ":" + preset_name;
    if (busy_.count(busy_key)) co_return;
    eng::Node2D* node = actor(key);
    if (!node) node = resolve_actor(key);
    // An unknown key ends up here too. Nothing has been put into busy_ yet, so leaving early needs
    // no cleanup.
    if (!node) {
        eng::log::error("CharacterAnimationController: actor not found -> " + key);
        co_return;
    }
    const bool overlay = is_overlay_figure(*node);
    node->set_visible(true);
    // An overlay gets a fixed z index that is not added to its parent's, so it keeps its layer
    // wherever it hangs in the tree.
    if (overlay) {
        node->set_z_index(safe_living_overlay_z);
        node->set_z_as_relative(false);
        log("overlay prepared -> actor=" + key + " z=" + std::to_string(safe_living_overlay_z) +
            " path=" + node->get_path());
    } else {
        // Only ever raises a piece: a z index of 12 becomes 50, while 80 stays 80.
        node->set_z_index(std::max(node->get_z_index(), kPieceLeastZ));
    }
    // From here on the code must reach the erase at the end, or this pair would stay blocked. That
    // is why the early returns all stand above this line.
    busy_.insert(busy_key);
    emit_signal(c::actor_animation_started, key, preset_name);
    log("SAFE LIVING FINAL -> actor=" + key + " preset=" + preset_name + " node=" + node->get_name() +
        " path=" + node->get_path());
    const eng::WeakRef<eng::Node2D> weak(node);
    // run_preset takes key and preset_name by reference. This is sound because both live in this
    // coroutine's frame, which waits here until run_preset is done.
    co_await run_preset(node, key, preset_name, overlay);
    if (eng::Node2D* live = weak.get()) {
        // looped and spin bring back the scale and rotation they found. Here both go to 1 and 0
        // regardless, and settle starts its glide from these values.
        live->set_scale({1, 1});
        live->set_rotation(0);
        if (!overlay && settle_piece_to_target_after_preset) co_await settle(live, key);
    }
    // Sent even when the node was freed on the way or the preset name was unknown, so each started
    // signal is followed by a finished one. The pair still counts as busy while the signal goes
    // out.
    emit_signal(c::actor_animation_finished, key, preset_name);
    busy_.erase(busy_key);
}

eng::Task CharacterAnimationController::run_preset(eng::Node2D* node, const std::string& key, const std::string& preset,
                                                  bool overlay) {
    // Scales the sway, lift and tilt of the 't' motion and the lift of the 'c' motion. At 0.5 the
    // 't' lift of 18 becomes 9, while its scale of 1.18 stays.
    const double k = overlay_animation_strength;
    // A beat is the time one pose is held, in seconds, and a loop has two poses:
    // squirrel_talk_soft lasts 14 x 2 x 0.075 = 2.1 seconds. For 's' the beat is the length of the
    // whole turn and loops is not read.
    struct Preset {
        const char* name;
        char motion;  // t talk-living, c call-living, f final-living, w talk, j jump, s spin, b bounce
        int loops;
        double beat;
    };
    static constexpr Preset kPresets[] = {
        {"squirrel_talk_soft", 't', 14, 0.075},     {"squirrel_talk_confident", 't', 16, 0.07},
        {"squirrel_call_invite", 'c', 8, 0.1},      {"squirrel_call_energy", 'c', 9, 0.1},
        {"squirrel_call_final", 'f', 10, 0.09},     {"farmer_talk_warm", 'w', 7, 0.1},
        {"girl_celebrate_jump", 'j', 4, 0.12},      {"boy_clap_spin", 's', 1, 1.25},
        {"panda_celebrate_bounce", 'b', 6, 0.09},
    };
    const Preset* chosen = nullptr;
    // The preset is chosen by name alone and is not checked against the actor, so the farmer can
    // play a preset named after the girl.
    for (const Preset& p : kPresets) {
        if (preset == p.name) chosen = &p;
    }
    // Returns without moving anything, yet play_actor_preset still carries on with its reset, the
    // settling of a piece and the finished signal.
    if (!chosen) {
        log("unknown preset -> " + preset);
        co_return;
    }
    // Serves the log line only; settle looks the target up again for itself. The count test
    // matters because at() throws on a missing key.
    const eng::Node2D* target = targets_.count(key) ? targets_.at(key).get() : nullptr;
    log("run_preset -> actor=" + key + " preset=" + preset + " target=" + (target ? std::string(target->get_path()) : "none") +
        " overlay=" + (overlay ? "true" : "false"));
    switch (chosen->motion) {
        case 't':
            co_await looped(node, chosen->loops, chosen->beat, {{8 * k, -18 * k}, 1.18, 0.11 * k},
                            {{-4 * k, 5}, 0.96, -0.11 * k}, true);
            break;
        case 'c':
            co_await looped(node, chosen->loops, chosen->beat, {{10, -30 * k}, 1.25, 0.12}, {{0, 2}, 1.0, -0.08}, true);
            break;
        case 'f':
            co_await looped(node, chosen->loops, chosen->beat, {{14, -36}, 1.3, 0.15}, {{-4.9, 4}, 1.02, -0.1}, true);
            break;
        case 'w':
            // The only motion that takes its scale and tilt from the talk settings. With the
            // defaults it swings between scale 1.16 at 0.18 radians and scale 1.0 at -0.18.
            co_await looped(node, chosen->loops, chosen->beat, {{5, -8}, talk_scale_amount, talk_rotation_amount},
                            {{-5, 2}, 1.0, -talk_rotation_amount}, true);
            break;
        case 'j':
            // A plain hop: negative y lifts the node, the down pose is the starting point itself,
            // and there is no sway or tilt. Four loops at 0.12 take 0.96 seconds.
            co_await looped(node, chosen->loops, chosen->beat, {{0, -celebration_jump_pixels}, 1.1, 0},
                            {{0, 0}, 1.0, 0}, false);
            break;
        case 'b':
            co_await looped(node, chosen->loops, chosen->beat, {{0, -18}, 1.08, 0}, {{0, 0}, 1.0, 0}, false);
            break;
        case 's': co_await spin(node, chosen->beat); break;
    }
}

// Up pose for one beat, down pose for one beat, per loop; the side sign
// swaps every loop; the base comes back at the end. A pose's x offset is
// multiplied by the side sign when the motion sways.
eng::Task CharacterAnimationController::looped(eng::Node2D* node, int loops, double beat, Pose up, Pose down,
                                               bool side_sway) {
    // Each pose is computed from these starting values and not from the previous pose, so errors
    // do not add up over the loops.
    const eng::Vector2 base_position = node->get_position();
    const eng::Vector2 base_scale = node->get_scale();
    const double base_rotation = node->get_rotation();
    const eng::WeakRef<eng::Node2D> weak(node);
    for (int loop = 0; loop < loops; ++loop) {
        // Mirrors x only, on every second loop. With offsets 8 and -4 the first loop goes to +8
        // and -4, the second to -8 and +4; height, scale and tilt stay as given.
        const double side = side_sway && loop % 2 == 1 ? -1.0 : 1.0;
        for (const Pose& pose : {up, down}) {
            eng::Node2D* live = weak.get();
            // The node can vanish during any beat. Then there is nothing left to restore, and the
            // motion just ends.
            if (!live) co_return;
            live->set_position(base_position + eng::Vector2(pose.offset.x * side, pose.offset.y));
            live->set_scale(base_scale * pose.scale);
            live->set_rotation(base_rotation + pose.rotation);
            co_await eng::seconds(this, beat);
        }
    }
    if (eng::Node2D* live = weak.get()) {
        live->set_position(base_position);
        live->set_scale(base_scale);
        live->set_rotation(base_rotation);
    }
}

// Turns the node once round while it grows to 1.08 times its size. The growth takes half the time,
// so with 1.25 seconds it is complete after 0.625 and holds until the turn ends.
eng::Task CharacterAnimationController::spin(eng::Node2D* node, double seconds) {
    const eng::Vector2 base_scale = node->get_scale();
    const double base_rotation = node->get_rotation();
    auto tween = node->create_tween();
    // Without this the growth would wait for the turn to finish, as tween steps otherwise run one
    // after another.
    tween->set_parallel(true);
    tween->tween_property(node, "rotation", base_rotation + kFullTurn, seconds);
    tween->tween_property(node, "scale", base_scale * 1.08, seconds / 2);
    const eng::WeakRef<eng::Node2D> weak(node);
    co_await eng::tween_finished(tween);
    if (eng::Node2D* live = weak.get()) {
        live->set_rotation(base_rotation);
        live->set_scale(base_scale);
    }
}

// Glides a piece onto its target. Without a target, or with a parent that is not a 2D node, it
// logs the reason and leaves the piece where it is.
eng::Task CharacterAnimationController::settle(eng::Node2D* node, std::string actor_key) {
    const auto target_ref = targets_.find(actor_key);
    eng::Node2D* target = target_ref == targets_.end() ? nullptr : target_ref->second.get();
    if (!target) {
        log("target not found for actor -> " + actor_key);
        co_return;
    }
    auto* parent = dynamic_cast<eng::Node2D*>(node->get_parent());
    if (!parent) {
        log("invalid actor parent for settle -> " + actor_key);
        co_return;
    }
    // A node's position is relative to its parent, so the target's global place is converted
    // first. With an unrotated, unscaled parent at (100, 50), a target at (300, 200) becomes (200,
    // 150).
    const eng::Vector2 end_position = parent->to_local(target->get_global_position());
    const double end_rotation = settle_rotation_zero ? 0.0 : node->get_rotation();
    const eng::Vector2 end_scale = settle_scale_from_target ? target->get_scale() : node->get_scale();
    auto tween = node->create_tween();
    tween->set_parallel(true);
    tween->set_trans(eng::TransitionType::Sine);
    tween->set_ease(eng::EaseType::InOut);
    tween->tween_property(node, "position", end_position, settle_move_duration);
    tween->tween_property(node, "rotation", end_rotation, settle_move_duration);
    tween->tween_property(node, "scale", end_scale, settle_move_duration);
    const eng::WeakRef<eng::Node2D> weak(node);
    co_await eng::tween_finished(tween);
    eng::Node2D* live = weak.get();
    if (!live) co_return;
    // Writes the exact end values once the tween is over. The z index changes only now, so the
    // piece keeps its raised layer during the glide and drops to settle_z_index on arrival.
    live->set_position(end_position);
    live->set_rotation(end_rotation);
    live->set_scale(end_scale);
    live->set_z_index(settle_z_index);
    log("settled actor=" + actor_key + " -> " + target->get_name() + " pos=" + eng::Variant(end_position).to_string());
}

}  // namespace game::intro
