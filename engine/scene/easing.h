// Easing curves for tweens: the usual transition shapes, each with in, out,
// in-out and out-in. ease(t) maps progress 0..1 to eased progress
// (back and elastic overshoot).
#pragma once

namespace eng {

enum class TransitionType { Linear, Sine, Quint, Quart, Quad, Expo, Elastic, Cubic, Circ, Bounce, Back };
enum class EaseType { In, Out, InOut, OutIn };

double ease(TransitionType trans, EaseType ease_type, double t);

}  // namespace eng
