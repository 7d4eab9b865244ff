// The cent panel a coin add shows at the window's foot: ten coin slots, those
// of the current cent filled, a progress bar and the count. The cinematic
// and the older panel are one build in two looks.
#include <algorithm>

#include "game/board/coin_counter_text.h"
#include "game/board/coin_picture.h"
#include "game/board/fx_kit.h"
#include "game/board/reward_effects.h"

namespace game::board {

struct PanelPart {
    const char* name;
    eng::Color colour;
};

// One look of the panel. Places and sizes of the parts are in the panel's own unscaled units,
// because show_cent_panel scales the panel as a whole. start_scale is a fraction of the final
// scale, not a scale on the screen.
struct CentPanelLook {
    const char* name;
    int z;
    eng::Vector2 size;
    double right, bottom;  // its right edge from the window's, its top from the window's foot
    PanelPart back;
    const char* title_name;
    int title_font;
    eng::Color title_colour;
    eng::Rect2 title_box;
    const char* slot_prefix;
    eng::Vector2 first_slot;
    double slot_step, slot_side;
    eng::Color empty_tint;
    PanelPart empty;
    PanelPart bar_back, bar_fill;
    eng::Rect2 bar;
    const char* count_name;
    int count_font;
    eng::Rect2 count_box;
    double start_scale, grow_sec, hold_sec, fade_sec;
};

namespace {

constexpr CentPanelLook kCinematicLook{
    kCentPanelName, 0, {420, 126}, 32, 160, {"CentBack", {0.04, 0.08, 0.05, 0.82}},
    "CentTitle", 22, {0.7, 1.0, 0.22}, {{10, 6}, {400, 32}},
    "CoinSlot_", {18, 48}, 34, 28, {0.1, 0.22, 0.2, 0.92}, {"Empty", {0.05, 0.18, 0.16, 0.96}},
    {"ProgressBack", {0.08, 0.18, 0.17, 0.92}}, {"ProgressFill", {0.55, 1.0, 0.24, 0.96}}, {{24, 96}, {300, 12}},
    "Count", 17, {{326, 84}, {78, 38}},
    0.86, 0.15, 0.9, 0.3};

// The name differs from the other look's, so showing one look does not take away a panel of the
// other.
constexpr CentPanelLook kOlderLook{
    "AAA_CentProgressPanel", 3000, {430, 138}, 34, 176, {"CentPanelBack", {0.03, 0.08, 0.06, 0.82}},
    "CentPanelTitle", 24, {0.62, 1.0, 0.22}, {{10, 8}, {410, 36}},
    "AAA_CentSlot_", {18, 58}, 35, 30, {0.1, 0.18, 0.17, 0.88}, {"EmptyCircle", {0.06, 0.18, 0.17, 0.92}},
    {"CentProgressBack", {0.07, 0.18, 0.17, 0.92}}, {"CentProgressFill", {0.55, 1.0, 0.24, 0.95}}, {{20, 105}, {300, 12}},
    "CentProgressText", 18, {{326, 92}, {80, 36}},
    0.92, 0.12, 1.0, 0.28};

}  // namespace

void RewardEffects::cent_panel(long long total_tiny) { show_cent_panel(kCinematicLook, total_tiny); }

void RewardEffects::cent_progress_panel(long long total_tiny) { show_cent_panel(kOlderLook, total_tiny); }

void RewardEffects::show_cent_panel(const CentPanelLook& look, long long total_tiny) {
    if (!root_) return;
    // One at a time: a new total takes the earlier panel's place.
    if (eng::Node* earlier = stage_->find_child(look.name, false)) {
        // queue_free only marks the node for a later deletion, so it is taken off the stage at
        // once and the new panel has the name to itself.
        stage_->remove_child(earlier);
        earlier->queue_free();
    }
    // 37 tiny coins fill 7 slots; 40 fill none, as a new cent starts.
    const int filled = int(total_tiny % kTinyCoinsPerCent);
    // Back easing shoots past its end before settling, so the place is sized for the peak and not
    // for the resting panel; otherwise the panel could briefly reach outside it.
    const double peak = fx::back_peak(look.start_scale, 1.0);  // the grow's
    const double fit = fit_across(look.size.x * peak, 12);
    // The centre of the resting panel: its left edge and its top, each with a floor, plus half the
    // size. A 1280 by 720 window and a fit of 1 put the cinematic look's left edge at 828 and its
    // top at 560, so the centre is 1038, 623.
    const eng::Vector2 wanted{std::max(12.0, window_.x - look.right - look.size.x * fit) + look.size.x * fit / 2.0,
                              std::max(150.0, window_.y - look.bottom) + look.size.y * fit / 2.0};
    const std::optional<Claim> place = claim(look.size * fit * peak, wanted, look.name, kRankCoin, 0.75);
    if (!place) return;
    const double k = fit * place->scale;
    auto* panel = fx::add(stage_, new eng::Control(), look.name, look.z);
    hold(panel, place->box, look.name, kRankCoin);
    panel->set_position(place->box.position);
    panel->set_size(look.size);
    fx::add_rect(panel, look.back.name, 0, look.back.colour, {{0, 0}, look.size}, {});
    fx::add_label(panel, look.title_name, "10 COINS = 1 CENT", {look.title_font, look.title_colour}, look.title_box);
    for (int i = 0; i < kTinyCoinsPerCent; ++i) {
        auto* slot = fx::add(panel, new eng::TextureRect(), look.slot_prefix + std::to_string(i));
        slot->set_expand_mode(eng::TextureRect::EXPAND_IGNORE_SIZE);
        slot->set_stretch_mode(eng::TextureRect::STRETCH_SCALE);
        slot->set_position(look.first_slot + eng::Vector2(look.slot_step * i, 0));
        slot->set_size({look.slot_side, look.slot_side});
        if (i < filled) {
            // Drawn at 34 and stretched to the slot's side; the filled slots share one texture.
            slot->set_texture(make_runtime_coin_texture(34));
        } else {
            slot->set_modulate(look.empty_tint);
            fx::add_rect(slot, look.empty.name, 0, look.empty.colour,
                         {{2, 2}, {look.slot_side - 4, look.slot_side - 4}}, {});
        }
    }
    fx::add_rect(panel, look.bar_back.name, 0, look.bar_back.colour, look.bar, {});
    // Multiplied before it is divided: 300 * 7 / 10 gives 210, while filled / kTinyCoinsPerCent
    // alone is an integer division and gives 0.
    fx::add_rect(panel, look.bar_fill.name, 0, look.bar_fill.colour,
                 {look.bar.position, {look.bar.size.x * filled / kTinyCoinsPerCent, look.bar.size.y}}, {});
    // The 10 here and in the title is written out, so both texts must change with
    // kTinyCoinsPerCent.
    fx::add_label(panel, look.count_name, std::to_string(filled) + "/10", {look.count_font}, look.count_box);
    panel->set_scale({look.start_scale * k, look.start_scale * k});
    // A plain tween runs its steps one after the other: grow, hold, fade, then free. The cinematic
    // look lasts 0.15 + 0.9 + 0.3 = 1.35 seconds.
    auto tween = panel->create_tween();
    fx::scale_to(*tween, panel, k, look.grow_sec).set_trans(eng::TransitionType::Back).set_ease(eng::EaseType::Out);
    tween->tween_interval(look.hold_sec);
    fx::fade_out(*tween, panel, look.fade_sec);
    fx::free_when_done(tween, panel);
}

}  // namespace game::board
