// The board's reward effects, drawn on one reward root (the forced reward
// layer in the live game): the coin and glow family, the cinematic bursts,
// banners and cent panel, and the coin counter in the window's top-right
// corner. Every operation does nothing without a root. Pairs of sizes and
// times come in a normal and a strong form.
#pragma once

#include <optional>

#include <string>

#include "engine/core/random.h"
#include "engine/ui/control.h"
#include "game/board/coin_counter_text.h"
#include "game/board/reward_room.h"

namespace game::board {

// Name prefixes the home controller's clean-up knows.
inline constexpr const char* kCoinStackPanelName = "AAA_CoinStackPanel";
inline constexpr const char* kCentPanelName = "AAA_CinematicCentPanel";
inline constexpr const char* kCoinStackIconName = "CoinStackIcon";
inline constexpr const char* kCoinStackPlaceMeta = "qbk_coin_stack_place";
// The tiny-coin total, kept on the reward root for the whole run.
inline constexpr const char* kTinyTotalMeta = "aaa_coin_stack_tiny_total";

// The sizes, colours and names of one look of the cent panel.
struct CentPanelLook;

class RewardEffects {
public:
    // `window` is the visible viewport size; random values come from `rng`.
    // `counter_place` puts the coin counter where the screen keeps room for
    // it; without one it sits in the window's top-right corner. With a
    // `room` the effects are drawn inside its band only, and what carries
    // words keeps off its boxes.
    RewardEffects(eng::Control* root, eng::Vector2 window, eng::Rng& rng,
                  std::optional<eng::Vector2> counter_place = std::nullopt,
                  std::optional<RewardRoom> room = std::nullopt);
    eng::Control* root() const { return root_; }
    // Where the effects are drawn: the room's band, else the root itself.
    eng::Control* stage() const { return stage_; }

    // Holds a free box of `size` near `centre` for `seconds` for words the
    // caller shows itself, as the celebration's own words are held; nothing
    // when the room has none.
    std::optional<eng::Rect2> hold_room_for(eng::Vector2 size, eng::Vector2 centre, const std::string& words,
                                            double seconds);

    // ---- the coin and glow family ----
    // `rank` weighs the words when room is short (see claim); -1 takes the strength's.
    void reward_label(eng::Vector2 origin, const std::string& text, bool strong, int rank = -1);
    void reward_pulse(eng::Vector2 origin, bool strong);
    void reward_ring(eng::Vector2 origin, bool strong);
    void gold_flash(eng::Vector2 origin, bool strong);
    void extra_coin_pop(eng::Vector2 origin, bool strong);
    void trail_coin(eng::Vector2 origin, eng::Vector2 target, bool strong);
    void coin_burst(eng::Vector2 origin, int total, bool strong);
    bool scene_coin(eng::Vector2 origin, bool strong);

    // ---- cinematic effects ----
    void screen_gold_flash(bool strong);
    void shockwave(eng::Vector2 origin, bool strong);
    void starburst(eng::Vector2 origin, bool strong);
    void coin_rain(eng::Vector2 origin, eng::Vector2 target, bool strong);
    void coin_arc(eng::Vector2 origin, eng::Vector2 target, bool strong);
    void flying_coin(eng::Vector2 origin, eng::Vector2 target, bool strong);
    void cinematic_burst(eng::Vector2 origin, eng::Vector2 target, bool strong);
    void snap_burst(eng::Vector2 origin, bool strong);
    void cent_panel(long long total_tiny);
    void reward_banner(const std::string& title, const std::string& subtitle, bool strong, int rank = -1);

    // ---- the coin counter ----
    // The counter, made when missing, pinned to the top-right corner and moved last.
    eng::Control* coin_stack_panel();
    void coin_stack_redraw(long long total_tiny);
    void hud_icon_pulse(bool strong);
    void hud_bounce(bool strong);
    void hud_soft_glow(bool strong);
    void micro_feedback(eng::Vector2 origin);
    void milestone_feedback(eng::Vector2 origin, const std::string& text);

    // ---- older effects the game flow does not use ----
    void big_reward_banner(const std::string& title, const std::string& subtitle);
    void cent_progress_panel(long long total_tiny);

private:
    eng::Vector2 clamped(eng::Vector2 origin, double margin) const;
    // The effects' scale on a window whose short side is under 720 px, so a
    // phone (held sideways above all) still shows the finished picture.
    double short_side_scale() const;
    // The scale at which `width` fits across the window with `margin` on
    // either side (a panel or banner wider than a phone), never above the
    // short side's scale: 1 where it fits on a large window.
    double fit_across(double width, double margin) const;
    // What shows words for a moment (a banner, a word, the cent panel, a $
    // card) takes a box of its own: `size` is the most it covers over its
    // animation. The box is free of the room's boxes and of every other one
    // still showing, `scale` (1, else smaller down to `least_scale`) the
    // share of `size` that found room. One still showing the same `words`
    // goes, the new one taking its place; where nothing is free, the ones of
    // a lower `rank` go; nothing when still none is free, and it does not show.
    struct Claim {
        eng::Rect2 box;
        double scale;
    };
    std::optional<Claim> claim(eng::Vector2 size, eng::Vector2 centre, const std::string& words, int rank,
                               double least_scale) const;
    static void hold(eng::Node* node, eng::Rect2 box, const std::string& words, int rank);
    double uniform(double lo, double hi) { return rng_.randf_range(lo, hi); }
    void show_cent_panel(const CentPanelLook& look, long long total_tiny);

    eng::Control* root_;
    eng::Control* stage_;
    eng::Vector2 window_;
    eng::Rng& rng_;
    std::optional<eng::Vector2> counter_place_;
    std::optional<RewardRoom> room_;
};

// The feedback of a coin add whose new total reached `milestone`, at the origin.
void play_milestone_feedback(RewardEffects& fx, CoinMilestone milestone, eng::Vector2 origin);
// How much a shown item weighs when room is short: a higher rank makes a
// lower one still showing go.
inline constexpr int kRankCard = 0, kRankCoin = 1, kRankMilestone = 2, kRankCompletion = 3;

// The completion bonus's own effects, from the window's centre towards the coin counter.
void play_completion_bonus(RewardEffects& fx, eng::Vector2 centre, eng::Vector2 target);

}  // namespace game::board
