/*
 * Builds simple coins and stars from polygons and plays short reward effects: flashes, confetti,
 * rising texts, growing squares and falling coins. Apart from the flash, which recolours one
 * lasting rectangle, an effect drawn here adds a new node under one of the roots in s_, starts a
 * tween on it and hands both to fx::free_when_done. A root has to be tested for null before a node
 * is made for it, since the node has no other owner. Random spread comes from the shared rng_, and
 * positions are based on window_ or the caller's origin.
 */
#include "game/board/older_reward_effects.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/ui/label.h"
#include "game/board/coin_picture.h"
#include "game/board/fx_kit.h"

namespace game::board {

namespace {

constexpr eng::Color kStarGold{1.0, 0.92, 0.22};
// Half transparent, so the board still shows through the large squares that grow_square lays over
// it.
constexpr eng::Color kPaleYellow{1.0, 0.97, 0.7, 0.5};
constexpr eng::Color kCream{1.0, 0.97, 0.86};
constexpr eng::Color kDarkOutline{0.16, 0.08, 0.02, 1.0};

// The points start on the positive x axis and the first is not repeated at the end; 24 sides put
// them 15 degrees apart. With no sides the list is empty.
std::vector<eng::Vector2> circle_points(double radius, int sides) {
    std::vector<eng::Vector2> points;
    for (int i = 0; i < sides; ++i) {
        const double a = 2.0 * std::numbers::pi * i / sides;
        points.push_back({std::cos(a) * radius, std::sin(a) * radius});
    }
    return points;
}

// With a null parent the polygon comes back unattached, and the caller has to add it to a tree or
// free it.
eng::Polygon2D* add_polygon(eng::Node* parent, std::vector<eng::Vector2> points, eng::Color colour) {
    auto* polygon = new eng::Polygon2D();
    polygon->set_polygon(std::move(points));
    polygon->set_color(colour);
    if (parent) parent->add_child(polygon);
    return polygon;
}

// Even-odd test: each edge crossed by a ray running from p towards larger x flips the answer. For
// an empty polygon the size minus one wraps around, but the loop never runs, so j is not used as
// an index.
bool inside_polygon(const std::vector<eng::Vector2>& polygon, eng::Vector2 p) {
    bool inside = false;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const eng::Vector2 a = polygon[i], b = polygon[j];
        // The strict comparison on both ends counts a corner shared by two edges only once and
        // skips level edges. It must stay ahead of the division, which would otherwise divide by
        // zero when a.y equals b.y.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

}  // namespace

// ---- stand-in coins and stars ----

std::vector<eng::Vector2> star_points(eng::Vector2 centre, double radius, double inner_ratio) {
    std::vector<eng::Vector2> points;
    for (int i = 0; i < 10; ++i) {
        // Ten corners 36 degrees apart, beginning at minus 90 degrees, which is straight up
        // because y grows downwards. Even corners are tips and odd ones notches.
        const double angle = -std::numbers::pi / 2.0 + i * std::numbers::pi / 5.0;
        const double r = i % 2 == 0 ? radius : radius * inner_ratio;
        points.push_back(centre + eng::Vector2(std::cos(angle), std::sin(angle)) * r);
    }
    return points;
}

eng::Image make_star_image(int size) {
    size = std::max(1, size);
    eng::Image image = eng::Image::create(size, size);
    // The radius stays below half the size to leave a margin: at size 100 the top tip lies at y =
    // 7.
    const auto star = star_points({size / 2.0, size / 2.0}, 0.43 * size, 0.46);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // The test uses the pixel's corner coordinates and gives full gold or nothing, so the
            // star's edge is not smoothed.
            if (inside_polygon(star, {double(x), double(y)})) image.set_pixel(x, y, kStarGold);
        }
    }
    return image;
}

eng::Polygon2D* make_star_polygon(double radius) { return add_polygon(nullptr, star_points({}, radius, 0.46), kStarGold); }

eng::Node2D* make_reward_coin_fallback() {
    auto* coin = new eng::Node2D();
    coin->set_name("RewardCoinFallback");
    // The wide disc goes in first, so that the smaller, paler one is drawn over it and leaves a 9
    // px rim.
    add_polygon(coin, circle_points(34, 24), {1.0, 0.86, 0.14, 0.98});
    add_polygon(coin, circle_points(25, 24), {1.0, 0.94, 0.4});
    auto* holder = new eng::Control();  // a label needs a control parent to draw in 2D space
    holder->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
    coin->add_child(holder);
    // The box runs from -18 to 18 across and from -28 to 28 down, which centres it on the coin's
    // own origin.
    fx::add_label(holder, "Dollar", "$", {42, {0.48, 0.22, 0.02}}, {{-18, -28}, {36, 56}})
        ->add_theme_color_override("font_outline_color", {1.0, 0.98, 0.78});
    return coin;
}

eng::Node2D* make_reward_star_fallback() {
    auto* star = new eng::Node2D();
    star->set_name("RewardStarFallback");
    // The ratio gives notches at radius 15 for tips at radius 34.
    add_polygon(star, star_points({}, 34, 15.0 / 34.0), {1.0, 0.92, 0.25});
    return star;
}

eng::Sprite2D* make_coin_sprite(int size) {
    auto* sprite = new eng::Sprite2D();
    sprite->set_texture(make_runtime_coin_texture(size));
    sprite->set_centered(true);
    return sprite;
}

namespace {

// Copies only the look: texture, scale and modulate for a sprite, scale and modulate for another
// Node2D. Name, position and children stay behind. A null template, a sprite without a texture or
// a node of another kind gives null, which makes the callers build their fallback.
eng::Node2D* copy_of_template(eng::Node* template_node) {
    if (auto* sprite = dynamic_cast<eng::Sprite2D*>(template_node); sprite && sprite->get_texture()) {
        auto* copy = new eng::Sprite2D();
        copy->set_texture(sprite->get_texture());
        copy->set_scale(sprite->get_scale());
        copy->set_modulate(sprite->get_modulate());
        return copy;
    }
    // A sprite is a Node2D too, so it is ruled out here; otherwise one without a texture would
    // yield an empty node instead of the fallback.
    if (auto* node = dynamic_cast<eng::Node2D*>(template_node); node && !dynamic_cast<eng::Sprite2D*>(node)) {
        auto* copy = new eng::Node2D();
        copy->set_scale(node->get_scale());
        copy->set_modulate(node->get_modulate());
        return copy;
    }
    return nullptr;
}

}  // namespace

eng::Node2D* make_scene_coin_fx(eng::Node* template_node) {
    eng::Node2D* copy = copy_of_template(template_node);
    return copy ? copy : make_reward_coin_fallback();
}

eng::Node2D* make_scene_star_fx(eng::Node* template_node) {
    eng::Node2D* copy = copy_of_template(template_node);
    return copy ? copy : make_reward_star_fallback();
}

// ---- the older effects ----

void OlderRewardEffects::reward_flash(bool strong) {
    eng::ColorRect* flash = s_.flash_rect;
    if (!flash) return;
    const double peak = strong ? settings_.sentence_flash_alpha : settings_.flash_alpha;
    // The colour jumps to the peak at once, then falls in two steps: quickly to about a third or
    // nearly half of it, then slowly to clear. Strong takes 0.1 + 0.48 seconds, weak 0.07 + 0.2.
    flash->set_color({1.0, 0.92, 0.25, peak});
    auto tween = flash->create_tween();
    tween->tween_property(flash, "color", eng::Color(1.0, 0.92, 0.25, peak * (strong ? 0.45 : 0.35)),
                          strong ? 0.1 : 0.07);
    tween->tween_property(flash, "color", eng::Color(1.0, 0.92, 0.25, 0.0), strong ? 0.48 : 0.2);
}

void OlderRewardEffects::confetti_bit(eng::Control* parent, const std::string& name, eng::Color colour,
                                      eng::Vector2 from, eng::Vector2 to, double seconds) {
    // Both from and to mean the centre of the 10 by 16 bit, so half its size is taken off each.
    // The parent is not tested here; callers must do that first.
    auto* bit = fx::add_rect(parent, name, 0, colour, {from - eng::Vector2(5, 8), {10, 16}}, {5, 8});
    auto tween = fx::animate(bit);
    fx::move_to(*tween, bit, to - eng::Vector2(5, 8), seconds).set_trans(eng::TransitionType::Sine);
    fx::turn_to(*tween, bit, rng_.randf_range(-9.0, 9.0), seconds);
    fx::fade_out(*tween, bit, seconds);
    fx::free_when_done(tween, bit);
}

void OlderRewardEffects::reward_confetti(eng::Vector2 origin, int count, bool strong) {
    if (!s_.reward_root) return;
    const std::string name = fx::stem("VISIBLE_CONFETTI_");
    // The count can only raise the number: a weak burst asked for 20 still gets 48, one asked for
    // 200 gets 200.
    const int bits = std::max(count, strong ? 160 : 48);
    for (int i = 0; i < bits; ++i) {
        const double side = rng_.randf() < 0.5 ? -1.0 : 1.0;
        // Bits fly left or right by at least 210 px and end at least 160 px below the origin, so
        // none lands on the spot being rewarded.
        const eng::Vector2 to = origin + eng::Vector2(side * rng_.randf_range(210, strong ? 820 : 380),
                                                      rng_.randf_range(160, strong ? 960 : 470));
        confetti_bit(s_.reward_root, name + "_" + std::to_string(i), eng::Color::from_hsv(rng_.randf(), 0.8, 1.0),
                     origin, to, strong ? 1.75 : 1.05);
    }
}

void OlderRewardEffects::floating_text(const std::string& name, const std::string& text, int font_size,
                                       eng::Color colour, eng::Vector2 position, double rise, double seconds) {
    if (!s_.confetti_root) return;
    // The width is estimated from the text's bytes, with a floor of 200: ten letters at size 72
    // get 504 by 100.8. Letters of several bytes only make the box wider.
    const eng::Vector2 box{std::max(200.0, 0.7 * font_size * double(text.size())), font_size * 1.4};
    auto* label = fx::add_label(s_.confetti_root, fx::stem(name), text, {font_size, colour}, {position, box});
    label->add_theme_color_override("font_outline_color", kDarkOutline);
    label->add_theme_constant_override("outline_size", std::max(4, font_size / 8));
    auto tween = fx::animate(label);
    fx::move_to(*tween, label, position - eng::Vector2(0, rise), seconds);
    fx::fade_out(*tween, label, seconds);
    fx::free_when_done(tween, label);
}

void OlderRewardEffects::show_piece_reward_text(eng::Vector2 origin, const std::string& text) {
    // Up to six bytes at size 42 keep the 200 px minimum width, so this offset centres the box on
    // the origin.
    floating_text("PieceRewardText_", text, 42, kCream, origin - eng::Vector2(100, 30), 70, 0.85);
}

void OlderRewardEffects::show_micro_coin(eng::Vector2 origin) {
    // The scene's coin is tried first, even without an fx_root; the drawn coin is made only when
    // that returns false and there is a root to hold it.
    if (RewardEffects(s_.reward_root, window_, rng_).scene_coin(origin, false) || !s_.fx_root) return;
    eng::Node2D* coin = make_reward_coin_fallback();
    coin->set_name("RewardCoinFallbackFx");
    s_.fx_root->add_child(coin);
    coin->set_position(origin);
    auto tween = fx::animate(coin);
    fx::move_to(*tween, coin, origin + eng::Vector2(rng_.randf_range(-90, 90), -260), 1.25);
    fx::fade_out(*tween, coin, 1.25);
    fx::free_when_done(tween, coin);
}

void OlderRewardEffects::grow_square(const std::string& name, eng::Vector2 origin, double side, double scale,
                                     double seconds) {
    if (!s_.confetti_root) return;
    auto* square = fx::add_square(s_.confetti_root, fx::stem(name), 0, kPaleYellow, side, origin);
    auto tween = fx::animate(square);
    fx::scale_to(*tween, square, scale, seconds);
    fx::fade_out(*tween, square, seconds);
    fx::free_when_done(tween, square);
}

void OlderRewardEffects::spawn_piece_glow(eng::Vector2 origin, bool strong) {
    // A strong glow grows from 640 to 1664 px, a weak one from 340 to 714.
    grow_square("PieceGlow_", origin, strong ? 640 : 340, strong ? 2.6 : 2.1, strong ? 0.55 : 0.34);
}

void OlderRewardEffects::spawn_reward_ring(eng::Vector2 origin, bool strong) {
    grow_square("RewardRing_", origin, 104, strong ? 9.0 : 6.0, strong ? 0.55 : 0.34);
}

void OlderRewardEffects::show_completion_banner() {
    floating_text("CompletionBanner_", settings_.banner_text, settings_.banner_font_size, kCream,
                  window_ / 2.0 - eng::Vector2(210, 120), 58, 1.2);
}

void OlderRewardEffects::show_completion_blast_label() {
    floating_text("CompletionBlast_", "COIN RAIN!", 72, {1.0, 0.9, 0.2}, window_ / 2.0 - eng::Vector2(240, 240), 65,
                  1.1);
}

void OlderRewardEffects::spawn_completion_coin_rain(int scene_coins) {
    if (scene_coins > 0) {
        RewardEffects scene(s_.reward_root, window_, rng_);
        // At least 12 coins fall: 3 scene coins give 12, 10 give 20. They start in the upper half
        // of the window, and the drawn discs below are then left out.
        for (int i = 0; i < std::max(12, 2 * scene_coins); ++i) {
            scene.scene_coin({rng_.randf_range(0, window_.x), rng_.randf_range(0, window_.y * 0.5)}, false);
        }
        return;
    }
    if (!s_.fx_root) return;
    for (int i = 0; i < 20; ++i) {
        eng::Node2D* disc = make_reward_coin_fallback();  // 68 px across: scaled to 118
        disc->set_name(fx::stem("CoinRainDisc_") + "_" + std::to_string(i));
        disc->set_scale({118.0 / 68.0, 118.0 / 68.0});
        const double x = rng_.randf_range(0, window_.x);
        s_.fx_root->add_child(disc);
        // A scaled disc has a radius of 59, so 70 px beyond the edge hides it fully at both ends
        // and no fade is needed.
        disc->set_position({x, -70});
        auto tween = fx::animate(disc);
        fx::move_to(*tween, disc, {x, window_.y + 70}, rng_.randf_range(1.0, 1.55)).set_trans(eng::TransitionType::Sine);
        fx::free_when_done(tween, disc);
    }
}

void OlderRewardEffects::spawn_completion_confetti_burst() {
    if (!s_.confetti_root) return;
    const std::string name = fx::stem("VISIBLE_CONFETTI_");
    const eng::Vector2 centre{window_.x * 0.5, window_.y * 0.4};
    for (int i = 0; i < 36; ++i) {
        const eng::Vector2 from = centre + eng::Vector2(rng_.randf_range(-40, 40), rng_.randf_range(-30, 30));
        const eng::Vector2 to{rng_.randf_range(0, window_.x), rng_.randf_range(0, window_.y)};
        // Twelve evenly spaced hues, each used three times over the 36 bits.
        confetti_bit(s_.confetti_root, name + "_" + std::to_string(i), eng::Color::from_hsv((i % 12) / 12.0, 0.8, 1.0),
                     from, to, rng_.randf_range(0.7, 1.3));
    }
}

}  // namespace game::board
