// The coin and glow family of reward effects.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/render/text.h"
#include "game/board/board_geometry.h"
#include "game/board/fx_kit.h"
#include "game/board/reward_effects.h"

namespace game::board {

namespace {

// Normal or strong value.
double pick(bool strong, double normal, double strong_value) { return strong ? strong_value : normal; }

// A reward's words shrink to fit a narrow screen, but not below this.
constexpr int kSmallestRewardFont = 14;
// The effects keep their own sizes on a window at least this high and wide,
// and shrink with a smaller one down to half.
constexpr double kFullSizeShortSide = 720.0, kLeastEffectScale = 0.5;

// One square that starts small, grows and fades: the pulse, ring and gold flash.
struct GlowSquare {
    const char* prefix;
    int z;
    eng::Color colour;
    double side[2], alpha[2];
    double start_scale;
    double end_scale[2], grow_sec[2], fade_sec[2];
};

constexpr GlowSquare kPulse{"AAA_RewardPulse_", 1999, {1.0, 0.88, 0.18}, {190, 330}, {0.18, 0.28},
                            0.15, {1.05, 1.35}, {0.26, 0.38}, {0.35, 0.55}};
constexpr GlowSquare kRing{"AAA_RewardGoldRing_", 1980, {1.0, 0.82, 0.05}, {96, 170}, {0.11, 0.18},
                           0.2, {1.2, 1.65}, {0.32, 0.48}, {0.36, 0.52}};
constexpr GlowSquare kGoldFlash{"AAA_GoldFlash_", 1900, {1.0, 0.78, 0.04}, {160, 260}, {0.16, 0.24},
                                0.12, {1.35, 1.9}, {0.38, 0.52}, {0.42, 0.58}};

void play_glow(eng::Control* root, const GlowSquare& g, eng::Vector2 origin, bool strong) {
    if (!root) return;
    const int s = strong ? 1 : 0;
    eng::Color colour = g.colour;
    colour.a = g.alpha[s];
    auto* square = fx::add_square(root, fx::stem(g.prefix), g.z, colour, g.side[s], origin);
    square->set_scale({g.start_scale, g.start_scale});
    auto tween = fx::animate(square);
    fx::scale_to(*tween, square, g.end_scale[s], g.grow_sec[s]);
    fx::fade_out(*tween, square, g.fade_sec[s]);
    fx::free_when_done(tween, square);
}

}  // namespace

eng::Vector2 RewardEffects::clamped(eng::Vector2 origin, double margin) const {
    DeviceProfile profile;
    profile.viewport = safe_viewport_size(window_);
    return clamp_ui_origin(profile, origin, margin);
}

double RewardEffects::short_side_scale() const {
    const double short_side = std::min(window_.x, window_.y);
    return short_side > 0.0 ? std::clamp(short_side / kFullSizeShortSide, kLeastEffectScale, 1.0) : 1.0;
}

double RewardEffects::fit_across(double width, double margin) const {
    if (window_.x <= 2.0 * margin || width <= 0.0) return short_side_scale();
    return std::min(short_side_scale(), (window_.x - 2.0 * margin) / width);
}

void RewardEffects::keep_clear_of_shown(eng::Control* node, eng::Rect2 rest_box, const std::string& words) const {
    constexpr const char* kShownBoxMeta = "qbk_reward_box";
    constexpr const char* kShownWordsMeta = "qbk_reward_words";
    constexpr double kGap = 8.0, kHighest = 8.0;
    std::vector<eng::Rect2> shown;
    std::vector<eng::Node*> said_again;
    for (eng::Node* child : root_->get_children()) {
        if (child == node || child->is_queued_for_deletion() || !child->has_meta(kShownBoxMeta)) continue;
        if (child->get_meta(kShownWordsMeta, std::string()).as_string() == words) {
            said_again.push_back(child);
        } else {
            shown.push_back(child->get_meta(kShownBoxMeta).as_rect2());
        }
    }
    // The same words again take the place of their earlier showing.
    for (eng::Node* earlier : said_again) {
        root_->remove_child(earlier);
        earlier->queue_free();
    }
    // Each move goes above one box and only ever up, so no box is passed twice.
    eng::Rect2 placed = rest_box;
    for (bool moved = true; moved;) {
        moved = false;
        for (const eng::Rect2& other : shown) {
            if (!placed.grow(kGap / 2.0).intersects(other.grow(kGap / 2.0))) continue;
            placed.position.y = other.position.y - kGap - placed.size.y;
            moved = true;
        }
    }
    if (placed.position.y < kHighest) placed = rest_box;
    node->set_position(node->get_position() + placed.position - rest_box.position);
    node->set_meta(kShownBoxMeta, placed);
    node->set_meta(kShownWordsMeta, words);
}

void RewardEffects::reward_label(eng::Vector2 origin, const std::string& text, bool strong) {
    if (!root_) return;
    origin = clamped(origin, pick(strong, 52, 70));
    const double grown = pick(strong, 1.05, 1.18);
    // The words stay whole on the screen as they grow: smaller on a narrow
    // screen, and moved in from its edges.
    constexpr double kEdge = 8.0;
    const double room = std::max(1.0, window_.x - 2.0 * kEdge);
    const double scale = short_side_scale();
    const int start_font = std::max(kSmallestRewardFont, int(pick(strong, 24, 34) * scale));
    const int font_size = eng::text::size_to_fit(text, start_font, room, kSmallestRewardFont, grown);
    const double width = eng::text::measure(text, font_size).x * grown;
    origin.x = width <= room ? std::clamp(origin.x, kEdge + width / 2.0, window_.x - kEdge - width / 2.0)
                             : window_.x / 2.0;
    // A box as wide as the words at least, so they grow about its centre.
    const eng::Vector2 box{std::max(pick(strong, 180, 260) * scale, width / grown), pick(strong, 46, 62) * scale};
    const fx::TextLook look{font_size, {1.0, 0.96, 0.35}, {0.02, 0.02, 0.02, 0.92}, 3};
    const eng::Vector2 corner{origin.x - box.x / 2.0, origin.y - pick(strong, 58, 92)};
    auto* label = fx::add_label(root_, fx::stem("AAA_RewardText_"), text, look, {corner, box}, 2200);
    const double seconds = pick(strong, 0.75, 1.15);
    auto tween = fx::animate(label);
    fx::move_to(*tween, label, corner - eng::Vector2(0, pick(strong, 42, 70)), seconds);
    fx::scale_to(*tween, label, grown, 0.18);
    fx::fade_out(*tween, label, seconds);
    fx::free_when_done(tween, label);
}

void RewardEffects::reward_pulse(eng::Vector2 origin, bool strong) {
    play_glow(root_, kPulse, clamped(origin, pick(strong, 58, 90)), strong);
}

void RewardEffects::reward_ring(eng::Vector2 origin, bool strong) { play_glow(root_, kRing, origin, strong); }

void RewardEffects::gold_flash(eng::Vector2 origin, bool strong) { play_glow(root_, kGoldFlash, origin, strong); }

void RewardEffects::extra_coin_pop(eng::Vector2 origin, bool strong) {
    if (!root_) return;
    const std::string name = fx::stem("AAA_ExtraCoinPop_");
    const int count = strong ? 8 : 5;
    const double seconds = pick(strong, 0.54, 0.72);
    for (int i = 0; i < count; ++i) {
        const eng::Vector2 start = origin + eng::Vector2(uniform(-22, 22), uniform(-18, 18));
        auto* coin = fx::add_coin(root_, name + "_" + std::to_string(i), 2550, strong ? 34 : 26, pick(strong, 24, 32),
                                  start);
        const double angle = uniform(-std::numbers::pi, std::numbers::pi);
        const double distance = uniform(52, pick(strong, 86, 125));
        const eng::Vector2 end = origin + eng::Vector2(std::cos(angle), std::sin(angle)) * distance -
                                 eng::Vector2(0, pick(strong, 20, 34));
        auto tween = fx::animate(coin);
        fx::move_to(*tween, coin, fx::corner_for(end, coin->get_size()), seconds)
            .set_trans(eng::TransitionType::Back)
            .set_ease(eng::EaseType::Out);
        fx::scale_to(*tween, coin, 0.28, seconds);
        fx::turn_to(*tween, coin, uniform(-1.8, 1.8), seconds);
        fx::fade_out(*tween, coin, seconds);
        fx::free_when_done(tween, coin);
    }
}

void RewardEffects::trail_coin(eng::Vector2 origin, eng::Vector2 target, bool strong) {
    if (!root_) return;
    const std::string name = fx::stem("AAA_CoinArcTrail_");
    const int count = strong ? 7 : 5;
    for (int i = 0; i < count; ++i) {
        const double t = double(i + 1) / (count + 1);
        const eng::Vector2 centre =
            origin.lerp(target, t) - eng::Vector2(0, std::sin(t * std::numbers::pi) * pick(strong, 105, 150));
        auto* coin = fx::add_coin(root_, name + "_" + std::to_string(i), 3725, strong ? 18 : 14, pick(strong, 12, 16),
                                  centre);
        coin->set_modulate({1.0, 0.88, 0.12, 0.42});
        const double seconds = 0.42 + 0.035 * i;
        auto tween = fx::animate(coin);
        fx::scale_to(*tween, coin, 0.18, seconds);
        fx::fade_out(*tween, coin, seconds);
        fx::free_when_done(tween, coin);
    }
}

void RewardEffects::coin_burst(eng::Vector2 origin, int total, bool strong) {
    for (int i = 0; i < std::max(1, total); ++i) {
        scene_coin(origin + eng::Vector2(uniform(-90, 90), uniform(-50, 50)), strong);
    }
}

bool RewardEffects::scene_coin(eng::Vector2 origin, bool strong) {
    if (!root_) return false;
    const double scale = short_side_scale();
    origin = clamped(origin, pick(strong, 66, 92) * scale);
    const double side = pick(strong, 135, 170) * scale;
    const eng::Vector2 size{side, side};
    auto* panel = fx::add(root_, new eng::Control(), fx::stem("AAA_VISIBLE_COIN_REWARD_"), 2000);
    panel->set_position(fx::corner_for(origin, size));
    panel->set_size(size);
    panel->set_pivot_offset(size / 2.0);
    panel->set_scale({0.65, 0.65});
    fx::add_rect(panel, "AAA_CoinGoldVisibleBlock", 0, {1.0, 0.72, 0.0}, {{0, 0}, size}, {});
    fx::add_label(panel, "AAA_CoinDollarLabel", "$", {int(pick(strong, 86, 110) * scale), {0.08, 0.03, 0.0}}, {{0, 0}, size});
    const eng::Vector2 end = origin + eng::Vector2(uniform(-70, 70), -pick(strong, 230, 310)) * scale;
    const double travel = pick(strong, 1.8, 2.2);
    auto tween = fx::animate(panel);
    fx::move_to(*tween, panel, fx::corner_for(end, size), travel);
    fx::turn_to(*tween, panel, uniform(-0.55, 0.55), travel);
    fx::scale_to(*tween, panel, pick(strong, 1.25, 1.55), 0.35);
    fx::fade_out(*tween, panel, pick(strong, 2.2, 2.6));
    fx::free_when_done(tween, panel);
    return true;
}

}  // namespace game::board
