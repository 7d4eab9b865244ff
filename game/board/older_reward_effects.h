// The board's older reward effects and the stand-in coin and star nodes,
// kept for callers that may want them; the game flow uses the effects of
// reward_effects.h instead. Each draws on the part of the reward overlay it
// needs (flash, confetti root or effect root) and does nothing without it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/render/node_2d.h"
#include "engine/render/polygon_2d.h"
#include "engine/render/sprite_2d.h"
#include "engine/render/texture.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/control.h"
#include "game/board/reward_effects.h"

namespace game::board {

// A five-pointed star, first point up: ten corners from angle -pi/2 in steps
// of pi/5, the outer ones at `radius`, the inner ones at `inner_ratio` of it.
std::vector<eng::Vector2> star_points(eng::Vector2 centre, double radius, double inner_ratio);
eng::Image make_star_image(int size);
eng::Polygon2D* make_star_polygon(double radius);
eng::Node2D* make_reward_coin_fallback();
eng::Node2D* make_reward_star_fallback();
eng::Sprite2D* make_coin_sprite(int size);
// A copy of a scene template (a sprite with a texture, or a 2D node of another kind), else the fallback.
eng::Node2D* make_scene_coin_fx(eng::Node* template_node);
eng::Node2D* make_scene_star_fx(eng::Node* template_node);

struct OlderEffectSettings {
    double flash_alpha = 0.62;
    double sentence_flash_alpha = 0.95;
    std::string banner_text = "AWESOME!";
    int banner_font_size = 92;
    double shake_strength = 12.0;
    double shake_time = 0.22;
};

class OlderRewardEffects {
public:
    struct Surfaces {
        eng::ColorRect* flash_rect = nullptr;
        eng::Control* confetti_root = nullptr;
        eng::Node2D* fx_root = nullptr;
        eng::Control* reward_root = nullptr;  // for the confetti and the scene coins
    };
    OlderRewardEffects(Surfaces surfaces, eng::Vector2 window, OlderEffectSettings settings, eng::Rng& rng)
        : s_(surfaces), window_(window), settings_(std::move(settings)), rng_(rng) {}

    void reward_flash(bool strong);
    void reward_confetti(eng::Vector2 origin, int count, bool strong);
    void show_piece_reward_text(eng::Vector2 origin, const std::string& text);
    void show_micro_coin(eng::Vector2 origin);
    void spawn_piece_glow(eng::Vector2 origin, bool strong);
    void show_completion_banner();
    void spawn_reward_ring(eng::Vector2 origin, bool strong);
    // `scene_coins` is how many scene coin templates the board found.
    void spawn_completion_coin_rain(int scene_coins);
    void spawn_completion_confetti_burst();
    void show_completion_blast_label();

private:
    void floating_text(const std::string& name, const std::string& text, int font_size, eng::Color colour,
                       eng::Vector2 position, double rise, double seconds);
    void confetti_bit(eng::Control* parent, const std::string& name, eng::Color colour, eng::Vector2 from,
                      eng::Vector2 to, double seconds);
    void grow_square(const std::string& name, eng::Vector2 origin, double side, double scale, double seconds);

    Surfaces s_;
    eng::Vector2 window_;
    OlderEffectSettings settings_;
    eng::Rng& rng_;
};

}  // namespace game::board
