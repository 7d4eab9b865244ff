/*
 * Turns linear progress into eased progress in two steps. ease picks the direction and, for the
 * two mixed ones, rescales each half of t to 0..1; ease_in and ease_out then evaluate the chosen
 * shape. Most outward curves are the inward one turned around both axes, while Expo and Bounce
 * have direct outward forms. Everything is pure arithmetic without state.
 */
#include "engine/scene/easing.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math_types.h"

namespace eng {
namespace {

// Each curve's "in" form over 0..1; out, in-out and out-in derive from it.
double bounce_out(double t) {
    // The four arcs are one parabola shifted along t and raised, meeting at 1 because 2.75 squared
    // is 7.5625. At t = 1/2.75 this arc gives 1, and the next gives 0.25 + 0.75 = 1.
    if (t < 1.0 / 2.75) return 7.5625 * t * t;
    if (t < 2.0 / 2.75) {
        t -= 1.5 / 2.75;
        return 7.5625 * t * t + 0.75;
    }
    if (t < 2.5 / 2.75) {
        t -= 2.25 / 2.75;
        return 7.5625 * t * t + 0.9375;
    }
    t -= 2.625 / 2.75;
    return 7.5625 * t * t + 0.984375;
}

double ease_in(TransitionType trans, double t) {
    switch (trans) {
        case TransitionType::Linear: return t;
        case TransitionType::Sine: return 1.0 - std::cos(t * kPi / 2.0);
        case TransitionType::Quad: return t * t;
        case TransitionType::Cubic: return t * t * t;
        case TransitionType::Quart: return t * t * t * t;
        case TransitionType::Quint: return t * t * t * t * t;
        // Zero is returned exactly because the formula would give 2^-10 - 0.001, slightly below 0.
        case TransitionType::Expo: return t == 0.0 ? 0.0 : std::pow(2.0, 10.0 * (t - 1.0)) - 0.001;
        case TransitionType::Circ: return 1.0 - std::sqrt(std::max(0.0, 1.0 - t * t));
        case TransitionType::Back: {
            constexpr double s = 1.70158;
            // Dips below zero first: t = 0.5 gives about -0.088.
            return t * t * ((s + 1.0) * t - s);
        }
        case TransitionType::Elastic: {
            if (t == 0.0 || t == 1.0) return t;
            constexpr double p = 0.3;
            const double u = t - 1.0;
            return -std::pow(2.0, 10.0 * u) * std::sin((u - p / 4.0) * (2.0 * kPi) / p);
        }
        case TransitionType::Bounce: return 1.0 - bounce_out(1.0 - t);
    }
    return t;
}

double ease_out(TransitionType trans, double t) {
    switch (trans) {
        case TransitionType::Expo: return t == 1.0 ? 1.0 : 1.001 * (1.0 - std::pow(2.0, -10.0 * t));
        case TransitionType::Bounce: return bounce_out(t);
        default: return 1.0 - ease_in(trans, 1.0 - t);
    }
}

}  // namespace

double ease(TransitionType trans, EaseType ease_type, double t) {
    switch (ease_type) {
        case EaseType::In: return ease_in(trans, t);
        case EaseType::Out: return ease_out(trans, t);
        case EaseType::InOut:
            // With Quad, t = 0.25 gives 0.25 / 2 = 0.125 and t = 0.75 gives 0.75 / 2 + 0.5 =
            // 0.875.
            return t < 0.5 ? ease_in(trans, t * 2.0) / 2.0 : ease_out(trans, t * 2.0 - 1.0) / 2.0 + 0.5;
        case EaseType::OutIn:
            return t < 0.5 ? ease_out(trans, t * 2.0) / 2.0 : ease_in(trans, t * 2.0 - 1.0) / 2.0 + 0.5;
    }
    return t;
}

}  // namespace eng
