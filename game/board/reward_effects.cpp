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
    // Index 0 is the normal form and 1 the strong one, in this pair and in those below; play_glow
    // picks one index for all of them.
    double side[2], alpha[2];
    double start_scale;
    double end_scale[2], grow_sec[2], fade_sec[2];
};

// The colours of the three squares give no alpha, since play_glow sets it from the alpha pair of
// the chosen strength.
constexpr GlowSquare kPulse{"AAA_RewardPulse_", 1999, {1.0, 0.88, 0.18}, {190, 330}, {0.18, 0.28},
                            0.15, {1.05, 1.35}, {0.26, 0.38}, {0.35, 0.55}};
constexpr GlowSquare kRing{"AAA_RewardGoldRing_", 1980, {1.0, 0.82, 0.05}, {96, 170}, {0.11, 0.18},
                           0.2, {1.2, 1.65}, {0.32, 0.48}, {0.36, 0.52}};
constexpr GlowSquare kGoldFlash{"AAA_GoldFlash_", 1900, {1.0, 0.78, 0.04}, {160, 260}, {0.16, 0.24},
                                0.12, {1.35, 1.9}, {0.38, 0.52}, {0.42, 0.58}};

void play_glow(eng::Control* root, const GlowSquare& g, eng::Vector2 origin, bool strong) {
    // This test covers the callers too: they pass stage_ unchecked, and stage_ is null when the
    // effects were made without a root.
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
    // Only the viewport of the profile is filled in; its other fields keep their defaults, so the
    // clamping sees no other trait of the device.
    DeviceProfile profile;
    profile.viewport = safe_viewport_size(window_);
    return clamp_ui_origin(profile, origin, margin);
}

double RewardEffects::short_side_scale() const {
    const double short_side = std::min(window_.x, window_.y);
    // A short side of 540 gives 540 / 720 = 0.75, 1080 stays at 1, and 300 would give 0.42 but is
    // held at 0.5. A window without a size counts as full size.
    return short_side > 0.0 ? std::clamp(short_side / kFullSizeShortSide, kLeastEffectScale, 1.0) : 1.0;
}

double RewardEffects::fit_across(double width, double margin) const {
    // Margins that use up the window, or a width of zero, would give a zero or negative share or a
    // division by zero, so only the short side counts then.
    if (window_.x <= 2.0 * margin || width <= 0.0) return short_side_scale();
    // The result may go below kLeastEffectScale: on a window 400 wide with a margin of 20, a width
    // of 900 gets 360 / 900 = 0.4, less than the short side's 0.56.
    return std::min(short_side_scale(), (window_.x - 2.0 * margin) / width);
}

namespace {

// What is showing is recorded on the nodes themselves and in no separate list, so a box becomes
// free as soon as its node leaves the stage or is queued for deletion.
constexpr const char* kShownBoxMeta = "qbk_reward_box";
constexpr const char* kShownWordsMeta = "qbk_reward_words";
constexpr const char* kShownRankMeta = "qbk_reward_rank";
constexpr double kShownGap = 8.0;

// The effects' band: a child of the root that clips what is drawn in it to
// the band, holding a window-sized stage, so the effects keep window coordinates.
eng::Control* band_stage(eng::Control* root, eng::Vector2 window, const eng::Rect2& band) {
    constexpr const char* kBandName = "AAA_RewardBand";
    constexpr const char* kStageName = "AAA_RewardBandStage";
    // Clip and stage are looked up by name first, so a later RewardEffects on the same root shares
    // them and its claims see the boxes that earlier effects still hold.
    auto* clip = dynamic_cast<eng::Control*>(root->find_child(kBandName, false));
    if (!clip) {
        clip = fx::add(root, new eng::Control(), kBandName);
        clip->set_clip_contents(true);
    }
    // Position and size are set on each call, also for a band found again, so a changed window or
    // band takes effect.
    clip->set_position(band.position);
    clip->set_size(band.size);
    auto* stage = dynamic_cast<eng::Control*>(clip->find_child(kStageName, false));
    if (!stage) stage = fx::add(clip, new eng::Control(), kStageName);
    // The negative offset cancels the clip's own position. With the band at y = 80 the stage sits
    // at -80 inside it, so a node at y = 200 on the stage still shows at 200 in the window.
    stage->set_position(-band.position);
    stage->set_size(window);
    return stage;
}

}  // namespace

// The generator is kept by reference and must outlive this object, as must the root, which is held
// as a plain pointer.
RewardEffects::RewardEffects(eng::Control* root, eng::Vector2 window, eng::Rng& rng,
                             std::optional<eng::Vector2> counter_place, std::optional<RewardRoom> room)
    : root_(root), stage_(root), window_(window), rng_(rng), counter_place_(counter_place), room_(std::move(room)) {
    if (root_ && room_ && room_->band.size.x >= 1.0 && room_->band.size.y >= 1.0) {
        stage_ = band_stage(root_, window_, room_->band);
    } else {
        // A band less than 1 wide or high counts as no room at all. The reset makes claim search
        // the whole window without any keep-out boxes, in step with stage_ being the root.
        room_.reset();
    }
}

std::optional<RewardEffects::Claim> RewardEffects::claim(eng::Vector2 size, eng::Vector2 centre,
                                                         const std::string& words, int rank,
                                                         double least_scale) const {
    if (!stage_) return std::nullopt;
    // The same words again take the place of their earlier showing.
    if (!words.empty()) {
        for (eng::Node* child : stage_->get_children()) {
            if (child->is_queued_for_deletion() || !child->has_meta(kShownBoxMeta)) continue;
            if (child->get_meta(kShownWordsMeta, std::string()).as_string() != words) continue;
            stage_->remove_child(child);
            child->queue_free();
        }
    }
    const eng::Rect2 within = room_ ? room_->band : eng::Rect2({0, 0}, window_);
    // The first pass searches around everything still showing. Only if that fails at every scale
    // does the second pass take the lower ranks off the stage and search again.
    for (bool lower_ones_gone : {false, true}) {
        std::vector<eng::Rect2> taken = room_ ? room_->keep_out : std::vector<eng::Rect2>{};
        bool lower_shown = false;
        for (eng::Node* child : stage_->get_children()) {
            if (child->is_queued_for_deletion() || !child->has_meta(kShownBoxMeta)) continue;
            // A node without a rank counts as 0. Boxes of an equal or higher rank stay taken in
            // both passes, so a newcomer never pushes out its equals unless it has the same words.
            if (child->get_meta(kShownRankMeta, 0).to_int() < rank) {
                if (lower_ones_gone) {
                    stage_->remove_child(child);
                    child->queue_free();
                    continue;
                }
                lower_shown = true;
            }
            taken.push_back(child->get_meta(kShownBoxMeta).as_rect2());
        }
        // Quarter steps from full size: a least_scale of 0.5 tries 1, 0.75 and 0.5, while 1.0
        // tries full size only. The small tolerance keeps a step equal to least_scale from being
        // lost to rounding.
        for (double scale = 1.0; scale >= least_scale - 1e-9; scale -= 0.25) {
            if (auto box = free_box(within, taken, size * scale, centre, kShownGap)) return Claim{*box, scale};
        }
        // With nothing of a lower rank showing, a second pass would search the same boxes again.
        if (!lower_shown) break;
    }
    return std::nullopt;
}

// The box must be the whole area the node covers over its animation, not its size now, because
// claim compares these stored boxes and does not look at where a node currently is.
void RewardEffects::hold(eng::Node* node, eng::Rect2 box, const std::string& words, int rank) {
    node->set_meta(kShownBoxMeta, box);
    node->set_meta(kShownWordsMeta, words);
    node->set_meta(kShownRankMeta, rank);
}

std::optional<eng::Rect2> RewardEffects::hold_room_for(eng::Vector2 size, eng::Vector2 centre,
                                                       const std::string& words, double seconds) {
    // The box found may be three quarters of the requested size, so the caller has to lay out its
    // words by the returned box and not by `size`. A missing stage also ends here, as claim then
    // returns nothing.
    const std::optional<Claim> room = claim(size, centre, words, kRankCompletion, 0.75);
    if (!room) return std::nullopt;
    auto* held = fx::add(stage_, new eng::Control(), fx::stem("AAA_RewardHeldRoom_"));
    // The hidden control draws nothing but is still a child with a box, which is what keeps other
    // claims off the place until the interval ends.
    held->hide();
    hold(held, room->box, words, kRankCompletion);
    auto tween = fx::animate(held);
    tween->tween_interval(std::max(0.0, seconds));
    fx::free_when_done(tween, held);
    return room->box;
}

void RewardEffects::reward_label(eng::Vector2 origin, const std::string& text, bool strong, int rank) {
    if (rank < 0) rank = strong ? kRankMilestone : kRankCoin;
    if (!root_) return;
    origin = clamped(origin, pick(strong, 52, 70));
    const double grown = pick(strong, 1.05, 1.18);
    // The words stay whole on the screen as they grow: smaller on a narrow screen.
    constexpr double kEdge = 8.0;
    // The usable width is that of the band, or of the window without one, less 8 on either side,
    // and at least 1 so the fitting never gets a zero or negative width.
    const double room = std::max(1.0, (room_ ? room_->band.size.x : window_.x) - 2.0 * kEdge);
    const double scale = short_side_scale();
    const int start_font = std::max(kSmallestRewardFont, int(pick(strong, 24, 34) * scale));
    const int font_size = eng::text::size_to_fit(text, start_font, room, kSmallestRewardFont, grown);
    // This is the width at the end of the growth; dividing by `grown` below turns it back into the
    // width of the words at scale 1.
    const double width = eng::text::measure(text, font_size).x * grown;
    // A box as wide as the words at least, so they grow about its centre.
    const eng::Vector2 box{std::max(pick(strong, 180, 260) * scale, std::ceil(width / grown) + 1.0),
                           pick(strong, 46, 62) * scale};
    const double rise = pick(strong, 42, 70) * scale;
    // The claim covers the label at its largest plus its rise. Strong at full scale that is 62 *
    // 1.18 + 70, about 143 high.
    const eng::Vector2 most{box.x * grown, box.y * grown + rise};
    // The label's top is wanted 58 or 92 above the origin. Adding half the box gives its middle,
    // and taking off half the rise gives the middle of the whole path, which is what claim
    // expects.
    const eng::Vector2 wanted{origin.x, origin.y - pick(strong, 58, 92) + box.y / 2.0 - rise / 2.0};
    const std::optional<Claim> place = claim(most, wanted, text, rank, 0.5);
    if (!place) return;
    const double k = place->scale;
    // Its middle starts at the foot of its box, as large as it grows, and rises to the top.
    const eng::Vector2 middle{place->box.center().x, place->box.end().y - box.y * grown * k / 2.0};
    const fx::TextLook look{font_size, {1.0, 0.96, 0.35}, {0.02, 0.02, 0.02, 0.92}, 3};
    const eng::Vector2 corner = middle - box / 2.0;
    auto* label = fx::add_label(stage_, fx::stem("AAA_RewardText_"), text, look, {corner, box}, 2200);
    hold(label, place->box, text, rank);
    // The share k is applied as a node scale, so font and box keep their full sizes; this is why
    // `corner` is worked out from the unscaled box while the rise and the final scale are
    // multiplied by k.
    label->set_scale({k, k});
    const double seconds = pick(strong, 0.75, 1.15);
    auto tween = fx::animate(label);
    fx::move_to(*tween, label, corner - eng::Vector2(0, rise * k), seconds);
    fx::scale_to(*tween, label, grown * k, 0.18);
    fx::fade_out(*tween, label, seconds);
    fx::free_when_done(tween, label);
}

void RewardEffects::reward_pulse(eng::Vector2 origin, bool strong) {
    // Only the pulse is pulled in from the window's edge; the ring and the flash below stay at the
    // origin they are given.
    play_glow(stage_, kPulse, clamped(origin, pick(strong, 58, 90)), strong);
}

void RewardEffects::reward_ring(eng::Vector2 origin, bool strong) { play_glow(stage_, kRing, origin, strong); }

void RewardEffects::gold_flash(eng::Vector2 origin, bool strong) { play_glow(stage_, kGoldFlash, origin, strong); }

void RewardEffects::extra_coin_pop(eng::Vector2 origin, bool strong) {
    if (!root_) return;
    const std::string name = fx::stem("AAA_ExtraCoinPop_");
    const int count = strong ? 8 : 5;
    const double seconds = pick(strong, 0.54, 0.72);
    for (int i = 0; i < count; ++i) {
        const eng::Vector2 start = origin + eng::Vector2(uniform(-22, 22), uniform(-18, 18));
        auto* coin = fx::add_coin(stage_, name + "_" + std::to_string(i), 2550, strong ? 34 : 26, pick(strong, 24, 32),
                                  start);
        const double angle = uniform(-std::numbers::pi, std::numbers::pi);
        const double distance = uniform(52, pick(strong, 86, 125));
        // The coin lands at a random angle and distance around the origin, and the whole scatter
        // is then shifted up by 20 or 34, so the pop leans upwards.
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
        // Dividing by count + 1 leaves both ends free: five coins stand at 1/6 to 5/6 of the way.
        const double t = double(i + 1) / (count + 1);
        // The sine lifts the straight line into an arc: nothing at the ends and the full 105 or
        // 150 halfway. Up is negative y.
        const eng::Vector2 centre =
            origin.lerp(target, t) - eng::Vector2(0, std::sin(t * std::numbers::pi) * pick(strong, 105, 150));
        auto* coin = fx::add_coin(stage_, name + "_" + std::to_string(i), 3725, strong ? 18 : 14, pick(strong, 12, 16),
                                  centre);
        coin->set_modulate({1.0, 0.88, 0.12, 0.42});
        // Later coins last longer, 0.42 s for the first and 0.56 s for the fifth, so the trail
        // goes out from the origin towards the target.
        const double seconds = 0.42 + 0.035 * i;
        auto tween = fx::animate(coin);
        fx::scale_to(*tween, coin, 0.18, seconds);
        fx::fade_out(*tween, coin, seconds);
        fx::free_when_done(tween, coin);
    }
}

void RewardEffects::coin_burst(eng::Vector2 origin, int total, bool strong) {
    // A total of zero or less still throws one card. Each card claims its own room, so fewer than
    // `total` may show in a small band.
    for (int i = 0; i < std::max(1, total); ++i) {
        scene_coin(origin + eng::Vector2(uniform(-90, 90), uniform(-50, 50)), strong);
    }
}

// The result is false only without a root; a card that finds no room still counts as handled and
// gives true.
bool RewardEffects::scene_coin(eng::Vector2 origin, bool strong) {
    if (!root_) return false;
    const double scale = short_side_scale();
    origin = clamped(origin, pick(strong, 66, 92) * scale);
    const double side = pick(strong, 135, 170) * scale;
    const double grown = pick(strong, 1.25, 1.55);
    // Turned by up to 0.55 rad, a square's bounds are up to 1.37 times its side.
    const double widest = side * grown * 1.37, drift = 20.0 * scale, rise = pick(strong, 230, 310) * scale;
    // The largest card that finds room beside the picture, rising as far as the room lets it.
    std::optional<Claim> place;
    double k = 1.0, lift = 1.0;
    // Size goes before movement: a full-size card is tried with its whole rise, half of it and
    // none before the next smaller card gets its turn.
    for (const double card_scale : {1.0, 0.75, 0.5, 0.35, 0.25}) {
        for (const double rise_share : {1.0, 0.5, 0.0}) {
            const eng::Vector2 most = eng::Vector2(widest + 2.0 * drift, widest + rise * rise_share) * card_scale;
            // The claim's centre lies half the rise above the origin, so the card starts near the
            // origin itself. The empty words keep cards from replacing one another, and a least
            // scale of 1.0 leaves the shrinking to these loops.
            place = claim(most, origin - eng::Vector2(0, rise * rise_share * card_scale / 2.0), "", kRankCard, 1.0);
            if (!place) continue;
            k = card_scale;
            lift = rise_share;
            break;
        }
        if (place) break;
    }
    if (!place) return true;  // no room left beside the picture: this card does not show
    const eng::Vector2 size{side * k, side * k};
    // The card starts at the foot of its box, with half its widest extent below its middle; rising
    // by rise * lift * k then brings its top edge to the box's top.
    const eng::Vector2 start{place->box.center().x, place->box.end().y - widest * k / 2.0};
    auto* panel = fx::add(stage_, new eng::Control(), fx::stem("AAA_VISIBLE_COIN_REWARD_"), 2000);
    hold(panel, place->box, "", kRankCard);
    panel->set_position(fx::corner_for(start, size));
    panel->set_size(size);
    // Growing and turning about the middle is what the `widest` bound assumes; about a corner the
    // card would leave its claimed box.
    panel->set_pivot_offset(size / 2.0);
    panel->set_scale({0.65, 0.65});
    fx::add_rect(panel, "AAA_CoinGoldVisibleBlock", 0, {1.0, 0.72, 0.0}, {{0, 0}, size}, {});
    // Unlike the label's k, the card's share is already in its size, so the font has to be
    // multiplied by it as well; the node scale is left to the growth.
    fx::add_label(panel, "AAA_CoinDollarLabel", "$", {std::max(1, int(pick(strong, 86, 110) * scale * k)), {0.08, 0.03, 0.0}},
                  {{0, 0}, size});
    const eng::Vector2 end = start + eng::Vector2(uniform(-drift, drift), -rise * lift) * k;
    const double travel = pick(strong, 1.8, 2.2);
    auto tween = fx::animate(panel);
    fx::move_to(*tween, panel, fx::corner_for(end, size), travel);
    fx::turn_to(*tween, panel, uniform(-0.55, 0.55), travel);
    fx::scale_to(*tween, panel, grown, 0.35);
    fx::fade_out(*tween, panel, pick(strong, 2.2, 2.6));
    fx::free_when_done(tween, panel);
    return true;
}

}  // namespace game::board
