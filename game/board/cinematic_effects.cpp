// The cinematic reward effects: screen flash, shockwave, starburst, coin
// rain, coin arc, flying coin, the bursts built from them, the cent panel and
// the reward banner.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "game/board/coin_counter_text.h"
#include "game/board/coin_picture.h"
#include "game/board/fx_kit.h"
#include "game/board/reward_effects.h"

namespace game::board {

namespace {

// The normal value comes before the strong one: pick(true, 0.22, 0.36) is 0.36.
double pick(bool strong, double normal, double strong_value) { return strong ? strong_value : normal; }

eng::Vector2 direction(double angle) { return {std::cos(angle), std::sin(angle)}; }

// A bar with one end at `start`, pointing along `angle`, turning about that end.
eng::ColorRect* add_bar(eng::Node* parent, const std::string& name, eng::Color colour, eng::Vector2 start,
                        double length, double thickness, double angle) {
    // The box is shifted up by half the thickness and the pivot set halfway down its left edge, so
    // the pivot falls on `start`: at a thickness of 8 the box begins 4 above it and the pivot is 4
    // down.
    auto* bar = fx::add_rect(parent, name, 0, colour, {start - eng::Vector2(0, thickness / 2.0), {length, thickness}},
                             {0, thickness / 2.0});
    bar->set_rotation(angle);
    bar->set_scale({0.05, 1.0});  // grows out from its start
    return bar;
}

}  // namespace

// Flashes that overlap share one veil. Veils of one colour stacked with
// opacities a1..an look exactly like one veil at 1 - (1 - a1)...(1 - an), so
// the frame pays for one full-screen pass however many flashes run.
class SharedGoldVeil : public eng::ColorRect {
public:
    // The veil on `root` that still fades, if any.
    static SharedGoldVeil* running_on(eng::Node* root) {
        for (eng::Node* child : root->get_children()) {
            auto* veil = dynamic_cast<SharedGoldVeil*>(child);
            // A veil queued for deletion can still be among the children; a flash added to it
            // would vanish with it, so the caller makes a new one.
            if (veil && !veil->is_queued_for_deletion()) return veil;
        }
        return nullptr;
    }

    void add_flash(double opacity, double seconds) {
        // The callback keeps an index and not a reference, since a later push_back can move the
        // vector's storage. Entries are not erased, so the index stays right; a finished flash
        // stays behind at 0 and multiplies by 1 in show().
        const std::size_t index = opacities_.size();
        opacities_.push_back(opacity);
        ++running_;
        show();
        auto tween = fx::animate(this);
        tween->tween_method(eng::Callable::from(this, [this, index](double a) {
                                opacities_[index] = a;
                                show();
                            }),
                            opacity, 0.0, seconds);
        // Chained, so it runs after the fade and not beside it. Flashes may end in any order; the
        // one that brings the count to 0 frees the veil.
        tween->chain().tween_callback(eng::Callable::from(this, [this] {
            if (--running_ == 0) queue_free();
        }));
    }

private:
    void show() {
        double clear = 1.0;
        // Flashes at 0.12 and 0.06 let 0.88 * 0.94 = 0.8272 through, so the veil's opacity is
        // 0.1728.
        for (double a : opacities_) clear *= 1.0 - a;
        set_color({1.0, 0.78, 0.05, 1.0 - clear});
    }

    std::vector<double> opacities_;
    int running_ = 0;
};

void RewardEffects::screen_gold_flash(bool strong) {
    if (!root_) return;
    SharedGoldVeil* veil = SharedGoldVeil::running_on(stage_);
    if (!veil) {
        veil = fx::add(stage_, new SharedGoldVeil(), fx::stem("AAA_REAL_ScreenGoldFlash_"));
        veil->set_anchors_and_offsets_preset(eng::Control::PRESET_FULL_RECT);
    }
    veil->add_flash(pick(strong, 0.06, 0.12), pick(strong, 0.22, 0.36));
}

void RewardEffects::shockwave(eng::Vector2 origin, bool strong) {
    if (!root_) return;
    const std::string name = fx::stem("AAA_REAL_Shockwave_");
    const int waves = strong ? 3 : 2;
    for (int i = 0; i < waves; ++i) {
        auto* wave = fx::add_square(stage_, name + "_" + std::to_string(i), 0,
                                    {1.0, 0.78, 0.04, pick(strong, 0.14, 0.22)}, pick(strong, 48, 72), origin);
        wave->set_scale({0.12, 0.12});
        auto tween = fx::animate(wave);
        // Scaling and fading run side by side, so both take the same delay. The strong waves start
        // at 0, 0.08 and 0.16 seconds, and the last has faded by 0.88.
        const double wait = i * 0.08;
        fx::scale_to(*tween, wave, pick(strong, 4.2, 7.8), pick(strong, 0.46, 0.7)).set_delay(wait);
        fx::fade_out(*tween, wave, pick(strong, 0.48, 0.72)).set_delay(wait);
        fx::free_when_done(tween, wave);
    }
}

void RewardEffects::starburst(eng::Vector2 origin, bool strong) {
    if (!root_) return;
    const std::string name = fx::stem("AAA_REAL_Ray_");
    const int rays = strong ? 26 : 14;
    for (int i = 0; i < rays; ++i) {
        // An even share of the circle plus a small jitter. Strong rays are about 0.24 radians
        // apart, so a jitter of 0.1 each way cannot make neighbours swap places.
        const double angle = i * 2.0 * std::numbers::pi / rays + uniform(-0.1, 0.1);
        const double length = uniform(46, pick(strong, 85, 150));
        const eng::Color colour{1.0, uniform(0.68, 0.96), 0.08, pick(strong, 0.62, 0.88)};
        auto* ray = add_bar(stage_, name + "_" + std::to_string(i), colour, origin, length, uniform(4, 10), angle);
        auto tween = fx::animate(ray);
        tween->tween_property(ray, "scale", eng::Vector2(1, 1), pick(strong, 0.14, 0.18));
        const eng::Vector2 slide = direction(angle) * uniform(55, pick(strong, 105, 190));
        fx::move_to(*tween, ray, ray->get_position() + slide, pick(strong, 0.32, 0.46));
        fx::fade_out(*tween, ray, pick(strong, 0.38, 0.54));
        fx::free_when_done(tween, ray);
    }
}

void RewardEffects::coin_rain(eng::Vector2 origin, eng::Vector2 target, bool strong) {
    if (!root_) return;
    const std::string name = fx::stem("AAA_REAL_CoinRain_");
    const int coins = strong ? 18 : 7;
    for (int i = 0; i < coins; ++i) {
        const eng::Vector2 start = origin + eng::Vector2(uniform(-35, 35), uniform(-30, 30));
        auto* coin = fx::add_coin(stage_, name + "_" + std::to_string(i), 0, strong ? 46 : 34, pick(strong, 30, 42), start);
        const eng::Vector2 size = coin->get_size();
        const eng::Vector2 burst = strong ? eng::Vector2(uniform(-210, 210), uniform(-190, 70))
                                          : eng::Vector2(uniform(-85, 85), uniform(-95, 45));
        const eng::Vector2 land = target + eng::Vector2(uniform(-10, 10), uniform(-8, 8));
        auto tween = fx::animate(coin);
        // The steps of this tween run together until chain() opens a new stage. The first stage is
        // only the wait, which lets the coins leave one by one: the last of 18 strong coins waits
        // 17 * 0.028 = 0.476 seconds.
        tween->tween_interval(i * pick(strong, 0.028, 0.018));
        tween->chain();
        fx::move_to(*tween, coin, fx::corner_for(origin + burst, size), pick(strong, 0.18, 0.24))
            .set_trans(eng::TransitionType::Back)
            .set_ease(eng::EaseType::Out);
        fx::scale_to(*tween, coin, pick(strong, 1.08, 1.28), 0.18);
        fx::turn_to(*tween, coin, uniform(-1.4, 1.4), 0.18);
        tween->chain();
        fx::move_to(*tween, coin, fx::corner_for(land, size), pick(strong, 0.34, 0.48))
            .set_trans(eng::TransitionType::Sine)
            .set_ease(eng::EaseType::In);
        fx::scale_to(*tween, coin, 0.3, 0.36);
        fx::turn_to(*tween, coin, uniform(3, 7), 0.36);
        fx::fade_out(*tween, coin, 0.34);
        fx::free_when_done(tween, coin);
    }
}

void RewardEffects::coin_arc(eng::Vector2 origin, eng::Vector2 target, bool strong) {
    if (!root_) return;
    const std::string name = fx::stem("AAA_CinematicGoldArc_");
    const eng::Vector2 span = target - origin;
    const double heading = span.length() > 0.0 ? std::atan2(span.y, span.x) : 0.0;
    // A little over half the distance, but at least 90: a span of 500 gives 260, and one of 100
    // gives 90 and not 52.
    const double length = std::max(90.0, 0.52 * span.length());
    // Smaller y is higher on the screen, so this point hangs above the midpoint. The bars start
    // here and grow away from it; they are not centred on it.
    const eng::Vector2 middle = (origin + target) / 2.0 - eng::Vector2(0, pick(strong, 105, 150));
    const int bars = strong ? 3 : 2;
    for (int i = 0; i < bars; ++i) {
        // Each further bar sits 12 lower and turns 0.07 more, so three bars lie at 0.22, 0.15 and
        // 0.08 radians before the heading and fan out.
        auto* bar = add_bar(stage_, name + "_" + std::to_string(i), {1.0, 0.78, 0.04, pick(strong, 0.22, 0.3)},
                            middle + eng::Vector2(0, 12.0 * i), length, pick(strong, 4, 6), heading - 0.22 + 0.07 * i);
        auto tween = fx::animate(bar);
        tween->tween_property(bar, "scale", eng::Vector2(1, 1), 0.22);
        fx::fade_out(*tween, bar, pick(strong, 0.54, 0.72));
        fx::free_when_done(tween, bar);
    }
}

void RewardEffects::flying_coin(eng::Vector2 origin, eng::Vector2 target, bool strong) {
    if (!root_) return;
    auto* coin = fx::add_coin(stage_, fx::stem("AAA_CinematicFlyingCoin_"), 0, strong ? 50 : 42, pick(strong, 38, 46),
                              origin);
    const eng::Vector2 size = coin->get_size();
    // The point a fraction t along the straight line, lifted by `raise`. From (0, 600) to (1000,
    // 100), t = 0.28 is (280, 460), and the normal lift of 125 makes it (280, 335).
    auto waypoint = [&](double t, double raise) { return origin.lerp(target, t) - eng::Vector2(0, raise); };
    auto tween = fx::animate(coin);
    fx::move_to(*tween, coin, fx::corner_for(waypoint(0.28, pick(strong, 125, 170)), size), pick(strong, 0.17, 0.22))
        .set_trans(eng::TransitionType::Back)
        .set_ease(eng::EaseType::Out);
    fx::scale_to(*tween, coin, pick(strong, 1.45, 1.65), 0.18);
    fx::turn_to(*tween, coin, uniform(-0.8, 0.8), 0.18);
    // Each leg waits for the longest step of the one before. A strong flight takes 0.22 + 0.24 +
    // 0.38 = 0.84 seconds; a normal one takes 0.18 + 0.24 + 0.34 = 0.76, as there the turn
    // outlasts the move.
    tween->chain();
    fx::move_to(*tween, coin, fx::corner_for(waypoint(0.62, pick(strong, 108, 150)), size), pick(strong, 0.2, 0.24))
        .set_trans(eng::TransitionType::Sine)
        .set_ease(eng::EaseType::InOut);
    fx::turn_to(*tween, coin, uniform(1.3, 2.8), 0.24);
    tween->chain();
    fx::move_to(*tween, coin, fx::corner_for(target, size), pick(strong, 0.3, 0.38))
        .set_trans(eng::TransitionType::Back)
        .set_ease(eng::EaseType::In);
    fx::scale_to(*tween, coin, 0.42, 0.34);
    fx::turn_to(*tween, coin, uniform(3.0, 6.2), 0.34);
    fx::fade_out(*tween, coin, 0.32);
    fx::free_when_done(tween, coin);
}

void RewardEffects::cinematic_burst(eng::Vector2 origin, eng::Vector2 target, bool strong) {
    screen_gold_flash(strong);
    shockwave(origin, strong);
    starburst(origin, strong);
    coin_rain(origin, target, strong);
}

void RewardEffects::snap_burst(eng::Vector2 origin, bool strong) {
    if (!root_) return;
    // With origin as the target too, the coins burst out and fall back to where they began. The
    // burst plays even when the claim below yields no place for the label.
    cinematic_burst(origin, origin, strong);
    const fx::TextLook look{int(pick(strong, 24, 34)), {1.0, 0.9, 0.1}, {0, 0, 0, 0.95}, 3};
    const eng::Vector2 box{120, 54};
    const double grown = pick(strong, 1.05, 1.35), rise = pick(strong, 34, 54);
    const double peak = fx::back_peak(0.6, grown);
    const eng::Vector2 most{box.x * peak, box.y * peak + rise};
    // The label's corner starts at (-60, -74) from origin. Its box reaches from `rise` above that
    // corner to the grown height below it, so a grown height of 60 and a rise of 34 put the middle
    // 30 - 17 = 13 below the corner.
    const eng::Vector2 wanted = origin + eng::Vector2(-60, -74) + eng::Vector2(most.x / 2.0, box.y * peak / 2.0 - rise / 2.0);
    const std::optional<Claim> place = claim(most, wanted, "+1", kRankCoin, 0.75);
    if (!place) return;
    const double k = place->scale;
    // It grows about its top-left corner from the foot of its box and rises to the top.
    const eng::Vector2 corner{place->box.position.x, place->box.end().y - box.y * peak * k};
    auto* label = fx::add_label(stage_, fx::stem("AAA_REAL_PlusOne_"), "+1", look, {corner, box});
    hold(label, place->box, "+1", kRankCoin);
    // The claimed box counts on growth to the right and down only; with another pivot the label
    // would also spread left and up out of it.
    label->set_pivot_offset({0, 0});
    label->set_scale({0.6 * k, 0.6 * k});
    auto tween = fx::animate(label);
    fx::scale_to(*tween, label, grown * k, 0.12)
        .set_trans(eng::TransitionType::Back)
        .set_ease(eng::EaseType::Out);
    fx::move_to(*tween, label, corner - eng::Vector2(0, rise * k), pick(strong, 0.3, 0.42));
    tween->chain();
    fx::fade_out(*tween, label, 0.3);
    fx::free_when_done(tween, label);
}

void RewardEffects::reward_banner(const std::string& title, const std::string& subtitle, bool strong, int rank) {
    if (!root_) return;
    const eng::Vector2 size{pick(strong, 320, 520), pick(strong, 78, 132)};
    const eng::Vector2 glow{34, 24};
    constexpr double kOvershoot = 1.12, kPeak = fx::back_peak(0.42, kOvershoot);
    const double fit = fit_across((size.x + glow.x) * kPeak, 8);
    // The glow is part of the claim: it reaches 17 past the banner at either side and 12 above and
    // below.
    const eng::Vector2 most = (size + glow) * fit * kPeak;
    const eng::Vector2 wanted{window_.x / 2.0, window_.y - pick(strong, 178, 270) + size.y / 2.0};
    // A negative rank means the caller leaves the choice to the strength.
    if (rank < 0) rank = strong ? kRankMilestone : kRankCoin;
    const std::optional<Claim> place = claim(most, wanted, title, rank, 0.5);
    if (!place) return;
    const double k = fit * place->scale;
    auto* banner = fx::add(stage_, new eng::Control(), fx::stem("AAA_REAL_CinematicBanner_"));
    hold(banner, place->box, title, rank);
    // The unscaled size is used, since scaling about the middle leaves the centre in place; a
    // scaled size would shift the banner off its box.
    banner->set_position(place->box.center() - size / 2.0);
    banner->set_size(size);
    banner->set_pivot_offset(size / 2.0);  // it grows about its middle, so it stays centred at every scale
    fx::add_rect(banner, "AAA_REAL_BannerBack", 0, {0.02, 0.05, 0.03, 0.88}, {{0, 0}, size}, {});
    fx::add_rect(banner, "AAA_REAL_BannerGoldGlow", 0, {1.0, 0.73, 0.04, 0.18}, {-glow / 2.0, size + glow}, {});
    fx::add_label(banner, "AAA_REAL_BannerTitle", title,
                  {int(pick(strong, 34, 56)), {1.0, 0.76, 0.04}, {0, 0, 0, 0.98}, 5},
                  {{8, 4}, {size.x - 16, 0.6 * size.y}});
    fx::add_label(banner, "AAA_REAL_BannerSub", subtitle, {int(pick(strong, 14, 22)), {1.0, 0.96, 0.72}},
                  {{8, 0.58 * size.y}, {size.x - 16, 0.34 * size.y}});
    banner->set_scale({0.42 * k, 0.42 * k});
    auto tween = fx::animate(banner);
    fx::scale_to(*tween, banner, kOvershoot * k, 0.16).set_trans(eng::TransitionType::Back).set_ease(eng::EaseType::Out);
    // The stages run in turn: overshoot, settle, hold, fade. A strong banner lasts 0.16 + 0.12 +
    // 1.05 + 0.36 = 1.69 seconds.
    tween->chain();
    fx::scale_to(*tween, banner, k, 0.12);
    tween->chain().tween_interval(pick(strong, 0.54, 1.05));
    tween->chain();
    fx::fade_out(*tween, banner, 0.36);
    fx::free_when_done(tween, banner);
}

}  // namespace game::board
