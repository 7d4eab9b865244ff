// CharacterAnimationController of the older intro stage: short preset
// motions on the six actors of the intro picture (squirrel, farmer, girl,
// boy, panda, robot). An actor is an overlay figure or, failing that, the
// picture piece that shows it; after a preset a piece glides onto its
// target. The squirrel's presets are muted: the live intro's presenter owns
// its voice.
#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/audio/audio_stream_player.h"
#include "engine/render/node_2d.h"
#include "engine/render/sprite_2d.h"
#include "engine/scene/tween.h"
#include "engine/scene/coroutine.h"
#include "engine/scene/object.h"

namespace game::intro {

class CharacterAnimationController : public eng::Node {
    ENG_CLASS(CharacterAnimationController, eng::Node)

public:
    bool debug_prints = true;
    std::string intro_overlay_root_path;
    std::string piece_root_path;
    std::string targets_root_path;
    std::string dialogue_system_path;
    std::map<std::string, std::string> piece_paths;    // by actor key
    std::map<std::string, std::string> overlay_paths;  // by actor key
    std::map<std::string, std::string> target_paths;   // by actor key
    double talk_rotation_amount = 0.18;
    double talk_scale_amount = 1.16;
    double call_scale_amount = 1.24;
    double call_lift_pixels = 32.0;
    double celebration_jump_pixels = 36.0;
    bool settle_piece_to_target_after_preset = true;
    double settle_move_duration = 1.35;
    int settle_z_index = 12;
    bool settle_rotation_zero = true;
    bool settle_scale_from_target = true;
    int safe_living_overlay_z = 950;
    double overlay_animation_strength = 1.0;
    // The talking squirrel overlay, off by default: it follows the squirrel
    // voice with body motion and a three-picture mouth.
    bool guaranteed_squirrel_overlay_enabled = false;
    bool guaranteed_squirrel_overlay_debug = true;
    std::string guaranteed_squirrel_voice_player_path =
        "/root/qbk_root_master/MainGame/GameShell/PresentationRoot/IntroRoot/AudioRoot/Voice_Squirrel";
    int guaranteed_squirrel_layer_index = 200;
    double guaranteed_squirrel_log_interval_sec = 1.0;
    // Settings a scene may set that no step reads: the overlay uses fixed values.
    bool safe_living_overlay_enabled = true;
    std::string guaranteed_squirrel_body_path, guaranteed_squirrel_body_alt_path;
    std::string guaranteed_squirrel_mouth_closed_path, guaranteed_squirrel_mouth_closed_alt_path;
    std::string guaranteed_squirrel_mouth_half_path, guaranteed_squirrel_mouth_open_path;
    eng::Vector2 guaranteed_squirrel_screen_anchor{0.77, 0.36};
    eng::Vector2 guaranteed_squirrel_scale{2.25, 2.25};
    eng::Vector2 guaranteed_squirrel_mouth_position{30, -104};
    eng::Vector2 guaranteed_squirrel_mouth_scale{0.55, 0.55};
    double guaranteed_squirrel_enter_from_left_px = 260;
    double guaranteed_squirrel_enter_duration = 0.45;
    double guaranteed_squirrel_exit_duration = 0.35;
    double guaranteed_squirrel_motion_lift_px = 0.0, guaranteed_squirrel_motion_side_px = 0.0;
    double guaranteed_squirrel_motion_rotation = 0.0;
    double guaranteed_squirrel_motion_scale_x = 0.0, guaranteed_squirrel_motion_scale_y = 0.0;

    // Returns at its first wait; the preset runs on by itself.
    eng::Task play_actor_preset(std::string actor_key, std::string preset_name);
    void reset_intro_characters();

    eng::Node2D* actor(const std::string& actor_key) const;

    // One update of the talking squirrel overlay (older_squirrel_overlay.cpp).
    void update_squirrel_overlay(double delta);
    eng::Node2D* squirrel_overlay_root() const { return overlay_.root.get(); }
    bool squirrel_overlay_active() const { return overlay_.active; }

    void _enter_tree() override;

private:
    static void bind_members(eng::ClassInfo& c);

    struct Pose {
        eng::Vector2 offset;
        double scale;
        double rotation;
    };

    void resolve();
    eng::Node2D* resolve_actor(const std::string& key) const;
    eng::Node2D* resolve_target(const std::string& key) const;
    eng::Task run_preset(eng::Node2D* node, const std::string& key, const std::string& preset, bool overlay);
    eng::Task looped(eng::Node2D* node, int loops, double beat, Pose up, Pose down, bool side_sway);
    eng::Task spin(eng::Node2D* node, double seconds);
    eng::Task settle(eng::Node2D* node, std::string actor_key);
    void log(const std::string& line) const;

    struct SquirrelOverlay {
        bool built = false;
        eng::WeakRef<eng::Node2D> root;
        eng::WeakRef<eng::Sprite2D> mouth;
        eng::Ref<eng::Texture2D> mouth_closed, mouth_half, mouth_open;
        eng::WeakRef<eng::AudioStreamPlayer> voice;
        std::shared_ptr<eng::Tween> tween;
        double last_log_seconds = -1e9;
        bool active = false, entered = false, exit_started = false;
    };
    bool build_squirrel_overlay();
    eng::AudioStreamPlayer* squirrel_voice();
    void enter_squirrel_overlay();
    void exit_squirrel_overlay();
    void hide_squirrel_overlay();
    void move_squirrel_with_voice(double p);
    void show_mouth(const eng::Ref<eng::Texture2D>& picture);

    SquirrelOverlay overlay_;
    eng::WeakRef<eng::Node> overlay_root_;
    eng::WeakRef<eng::Node> piece_root_;
    eng::WeakRef<eng::Node> targets_root_;
    eng::WeakRef<eng::Node> dialogue_;
    std::map<std::string, eng::WeakRef<eng::Node2D>> actors_;
    std::map<std::string, eng::WeakRef<eng::Node2D>> targets_;
    std::set<std::string> busy_;
};

}  // namespace game::intro
