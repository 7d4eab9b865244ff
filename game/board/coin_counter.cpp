// The coin counter in the window's top-right corner, its pulse, bounce and
// glow, the feedback played where a coin was earned, and the older banner.
#include <algorithm>
#include <cmath>

#include "game/board/board_contract.h"
#include "game/board/coin_counter_text.h"
#include "game/board/coin_picture.h"
#include "game/board/fx_kit.h"
#include "game/board/reward_effects.h"

namespace game::board {

namespace {

double pick(bool strong, double normal, double strong_value) { return strong ? strong_value : normal; }

constexpr int kCounterZ = 2600;
// The scale the counter was last laid out for, kept on the panel itself so coin_stack_panel can
// tell when the window asks for another.
constexpr const char* kCounterScaleMeta = "qbk_coin_stack_scale";

// The counter's children at their classic places and sizes, grown together by the counter's scale.
struct CounterPart {
    const char* name;
    eng::Rect2 box;
    int font_size;  // 0: not a text
};
// make_counter takes boxes 0, 2 and 3 by position, so the order matters; lay_out_counter goes by
// name, so each name must match the one the child was made with.
constexpr CounterPart kCounterParts[] = {
    {"CoinStackGoldBack", {{0, 0}, {contract::kCoinCounterWidth, contract::kCoinCounterHeight}}, 0},
    {kCoinStackIconName, {{5, 5}, {24, 24}}, 0},
    {"CoinStackLabel", {{32, 0}, {56, 18}}, 13},
    {"CoinStackSubLabel", {{33, 18}, {54, 12}}, 8},
};

double counter_scale(eng::Vector2 window) { return contract::coin_counter_scale(window.x, window.y); }

eng::Vector2 counter_size(double scale) {
    return eng::Vector2(contract::kCoinCounterWidth, contract::kCoinCounterHeight) * scale;
}

// The scale goes into positions, sizes and fonts, not into the node's own scale. That leaves the
// node's scale free for the pulses, which rest at 1. Each value is worked out from the table and
// not from the child's present size, so repeated calls do not add up.
void lay_out_counter(eng::Control* panel, double scale) {
    for (const CounterPart& part : kCounterParts) {
        auto* child = dynamic_cast<eng::Control*>(panel->find_child(part.name, false));
        if (child == nullptr) continue;
        child->set_position(part.box.position * scale);
        child->set_size(part.box.size * scale);
        if (part.font_size == 0) continue;
        // Font sizes are whole numbers: 13 at a scale of 1.5 is 19.5 and becomes 20.
        child->add_theme_font_size_override("font_size", static_cast<int>(std::lround(part.font_size * scale)));
        child->set_pivot_offset(part.box.size * scale / 2.0);
    }
    panel->set_meta(kCounterScaleMeta, scale);
}

// Scale steps about the top-left corner, one after the other, from 1.
void pulse_steps(eng::Control* node, std::initializer_list<std::pair<double, double>> steps) {
    node->set_pivot_offset({0, 0});
    node->set_scale({1, 1});
    auto tween = node->create_tween();
    // The callers end their steps with 1.0, so the node comes back to its laid-out size.
    for (const auto& [scale, seconds] : steps) fx::scale_to(*tween, node, scale, seconds);
}

// The icon gets no box here: a new panel has no scale stored yet, so coin_stack_panel lays out the
// parts right after.
eng::Control* make_counter(eng::Control* root) {
    auto* panel = fx::add(root, new eng::Control(), kCoinStackPanelName, kCounterZ);
    fx::add_rect(panel, "CoinStackGoldBack", 0, {0.02, 0.06, 0.05, 0.58}, kCounterParts[0].box, {});
    auto* icon = fx::add(panel, new eng::TextureRect(), kCoinStackIconName);
    icon->set_texture(make_runtime_coin_texture(30));
    icon->set_expand_mode(eng::TextureRect::EXPAND_IGNORE_SIZE);
    icon->set_stretch_mode(eng::TextureRect::STRETCH_SCALE);
    const CoinCounterText zero = coin_counter_text(0);
    fx::add_label(panel, "CoinStackLabel", zero.amount, {13, {1.0, 0.92, 0.36}, {0, 0, 0, 0.9}, 2, false},
                  kCounterParts[2].box);
    fx::add_label(panel, "CoinStackSubLabel", zero.progress, {8, {1.0, 0.96, 0.7, 0.84}, {}, 0, false},
                  kCounterParts[3].box);
    return panel;
}

}  // namespace

// Finds the counter or makes it, and fits it to the present window. The other counter methods here
// go through it, so they work whichever comes first; without a root it gives null and they do
// nothing.
eng::Control* RewardEffects::coin_stack_panel() {
    if (!root_) return nullptr;
    auto* panel = dynamic_cast<eng::Control*>(root_->find_child(kCoinStackPanelName, false));
    if (!panel) panel = make_counter(root_);
    const double scale = counter_scale(window_);
    if (!panel->has_meta(kCounterScaleMeta) || panel->get_meta(kCounterScaleMeta).to_float() != scale) {
        lay_out_counter(panel, scale);
    }
    const eng::Vector2 size = counter_size(scale);
    panel->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
    panel->set_custom_minimum_size(size);
    panel->set_size(size);
    // The place the screen keeps for it, also when an effect without one asks.
    if (counter_place_) panel->set_meta(kCoinStackPlaceMeta, *counter_place_);
    // The stored place comes first, even one from an earlier call; a panel without one goes 18
    // from the window's right edge, but with its left edge at no less than 12.
    panel->set_position(panel->has_meta(kCoinStackPlaceMeta)
                            ? panel->get_meta(kCoinStackPlaceMeta).as_vector2()
                            : eng::Vector2(std::max(12.0, window_.x - size.x - 18.0), 116.0));
    panel->set_z_index(kCounterZ);
    panel->set_visible(true);
    // Last among the root's children; hud_soft_glow counts on this when it puts the glow just
    // before it.
    root_->move_child(panel, -1);
    return panel;
}

void RewardEffects::coin_stack_redraw(long long total_tiny) {
    eng::Control* panel = coin_stack_panel();
    if (!panel) return;
    const CoinCounterText text = coin_counter_text(total_tiny);
    if (auto* label = dynamic_cast<eng::Label*>(panel->find_child("CoinStackLabel", false))) label->set_text(text.amount);
    if (auto* sub = dynamic_cast<eng::Label*>(panel->find_child("CoinStackSubLabel", false))) sub->set_text(text.progress);
    if (auto* icon = dynamic_cast<eng::TextureRect*>(panel->find_child(kCoinStackIconName, false))) {
        icon->set_texture(make_runtime_coin_texture(40));
        icon->set_modulate({1, 1, 1, 1});
    }
}

void RewardEffects::hud_icon_pulse(bool strong) {
    eng::Control* panel = coin_stack_panel();
    auto* icon = panel ? dynamic_cast<eng::Control*>(panel->find_child(kCoinStackIconName, false)) : nullptr;
    if (!icon) return;
    pulse_steps(icon, {{pick(strong, 1.16, 1.28), 0.1}, {1.0, 0.16}});
}

void RewardEffects::hud_bounce(bool strong) {
    eng::Control* panel = coin_stack_panel();
    if (!panel) return;
    // The swings about the resting size shrink: 1.1 or 1.18, then 0.94, 1.04 and 1.0, in 0.38
    // seconds.
    pulse_steps(panel, {{pick(strong, 1.1, 1.18), 0.1}, {0.94, 0.08}, {1.04, 0.08}, {1.0, 0.12}});
}

void RewardEffects::hud_soft_glow(bool strong) {
    eng::Control* panel = coin_stack_panel();
    if (!panel) return;
    // The offset is half the added size, so the glow stands out 15 at either side and 12 above and
    // below before it grows. Its z of 2599 is written out and must stay under kCounterZ.
    auto* glow = fx::add_rect(root_, fx::stem("AAA_HUD_CoinGlow_"), 2599, {1.0, 0.82, 0.08, pick(strong, 0.24, 0.34)},
                              {panel->get_position() - eng::Vector2(15, 12), panel->get_size() + eng::Vector2(30, 24)},
                              {});
    // The new glow is last and the counter second to last. With 7 children the glow moves from
    // index 6 to 5 and the counter becomes 6.
    root_->move_child(glow, std::max(0, root_->get_child_count() - 2));  // just below the counter
    auto tween = fx::animate(glow);
    fx::scale_to(*tween, glow, pick(strong, 1.14, 1.24), pick(strong, 0.3, 0.38));
    fx::fade_out(*tween, glow, pick(strong, 0.36, 0.46));
    fx::free_when_done(tween, glow);
}

void RewardEffects::micro_feedback(eng::Vector2 origin) {
    reward_ring(origin, false);
    reward_pulse(origin, false);
    reward_label(origin, "+1", false);
}

// The larger form of the ring, pulse and label, plus the counter's own effects, which
// micro_feedback leaves alone.
void RewardEffects::milestone_feedback(eng::Vector2 origin, const std::string& text) {
    reward_ring(origin, true);
    reward_pulse(origin, true);
    reward_label(origin, text, true);
    hud_bounce(true);
    hud_icon_pulse(true);
    hud_soft_glow(true);
}

// ---- older effects ----

void RewardEffects::big_reward_banner(const std::string& title, const std::string& subtitle) {
    if (!root_) return;
    const eng::Vector2 size{420, 104};
    constexpr double kOvershoot = fx::back_peak(0.7, 1.08);  // the grow's
    const double fit = fit_across(size.x * kOvershoot, 12);
    // The centre of the banner: in a window 720 high the top is at 502 and the centre at 554. The
    // top does not go above 170.
    const eng::Vector2 wanted{window_.x / 2.0, std::max(170.0, window_.y - 218.0) + size.y / 2.0};
    const std::optional<Claim> place = claim(size * fit * kOvershoot, wanted, title, kRankMilestone, 0.75);
    if (!place) return;
    const double k = fit * place->scale;
    auto* banner = fx::add(stage_, new eng::Control(), fx::stem("AAA_BigRewardBanner_"), 3100);
    hold(banner, place->box, title, kRankMilestone);
    banner->set_position(place->box.center() - size / 2.0);
    banner->set_size(size);
    banner->set_pivot_offset(size / 2.0);  // it grows about its middle, so it stays centred at every scale
    fx::add_rect(banner, "BannerGlowBack", 0, {0.04, 0.08, 0.06, 0.8}, {{0, 0}, size}, {});
    fx::add_label(banner, "BannerTitle", title, {42, {1.0, 0.78, 0.08}, {0, 0, 0, 0.95}, 4}, {{10, 4}, {400, 56}});
    fx::add_label(banner, "BannerSubtitle", subtitle, {20, {1.0, 0.96, 0.72}}, {{10, 58}, {400, 38}});
    banner->set_scale({0.7 * k, 0.7 * k});
    // A plain tween, so these steps follow one another without chain(): 0.14 + 0.12 + 0.85 + 0.35
    // = 1.46 seconds.
    auto tween = banner->create_tween();
    fx::scale_to(*tween, banner, 1.08 * k, 0.14).set_trans(eng::TransitionType::Back).set_ease(eng::EaseType::Out);
    fx::scale_to(*tween, banner, k, 0.12);
    tween->tween_interval(0.85);
    fx::fade_out(*tween, banner, 0.35);
    fx::free_when_done(tween, banner);
}

}  // namespace game::board
