/*
 * Animates values over time as a list of steps, each a group of tweeners that run side by side.
 * step_from_tree checks the bound node and the pause mode, then custom_step hands the scaled delta
 * to the current step's tweeners and carries what they leave over into the next step or loop.
 * Property targets and the bound node are kept as instance ids and looked up at use, so a freed
 * object ends its tweener or tween. Finishing and kill both resume the waiting coroutines, but
 * kill emits no "finished".
 */
#include "engine/scene/tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object_registry.h"
#include "engine/os/log.h"
#include "engine/scene/coroutine.h"
#include "engine/scene/node.h"

namespace eng {

// ---- values ----

Variant interpolate_variant(const Variant& from, const Variant& to, double weight) {
    using T = Variant::Type;
    // Two ints stay int: 0 to 5 at weight 0.5 gives 2.5, rounded to 3. An int mixed with a float
    // falls through to the next case and gives a float.
    if (from.is_int() && to.is_int()) {
        return Variant(round_half_away(lerp(double(from.to_int()), double(to.to_int()), weight)));
    }
    if (from.is_number() && to.is_number()) return Variant(lerp(from.to_float(), to.to_float(), weight));
    if (from.type() == T::Vector2 && to.type() == T::Vector2) return Variant(from.as_vector2().lerp(to.as_vector2(), weight));
    if (from.type() == T::Vector2i && to.type() == T::Vector2i) {
        Vector2 v = from.as_vector2().lerp(to.as_vector2(), weight);
        return Variant(Vector2i(round_half_away(v.x), round_half_away(v.y)));
    }
    if (from.type() == T::Color && to.type() == T::Color) return Variant(from.as_color().lerp(to.as_color(), weight));
    // Types that cannot be blended, including a Vector2 paired with a Vector2i, hold the start
    // value and switch to the end value once the weight reaches 1.
    return weight >= 1.0 ? to : from;
}

Variant add_variants(const Variant& a, const Variant& b) {
    using T = Variant::Type;
    if (a.is_int() && b.is_int()) return Variant(a.to_int() + b.to_int());
    if (a.is_number() && b.is_number()) return Variant(a.to_float() + b.to_float());
    if (a.type() == T::Vector2 && (b.type() == T::Vector2 || b.type() == T::Vector2i))
        return Variant(a.as_vector2() + b.as_vector2());
    if (a.type() == T::Vector2i && b.type() == T::Vector2i) return Variant(a.as_vector2i() + b.as_vector2i());
    if (a.type() == T::Color && b.type() == T::Color) {
        Color x = a.as_color(), y = b.as_color();
        return Variant(Color(x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a));
    }
    // With no sum for these types, b stands alone, so a relative tween of such a type ends at its
    // plain target value.
    return b;
}

// ---- tweeners ----

bool Tweener::step(double delta, double& leftover) {
    leftover = delta;
    // A finished tweener gives the whole delta back, so it does not cut the time left by slower
    // ones beside it; a lost target counts as finished.
    if (finished_ || !has_target()) {
        finished_ = true;
        return true;
    }
    elapsed_ += delta;
    if (elapsed_ < delay_) {
        leftover = 0.0;
        return false;
    }
    const double t = elapsed_ - delay_;
    if (t < duration_) {
        update(t / duration_);
        leftover = 0.0;
        return false;
    }
    // With delay 0.5 and duration 1, an elapsed time of 1.6 makes t 1.1 and leaves 0.1 for the
    // next step. A zero duration comes here as soon as the delay is over, so it never reaches the
    // division above.
    leftover = t - duration_;
    finished_ = true;
    finish();
    return true;
}

// The tween's defaults are read at each update, so changing them also affects running tweeners
// that set none of their own.
double Tweener::eased(double fraction) const {
    return ease(trans_.value_or(tween_->default_trans()), ease_.value_or(tween_->default_ease()), fraction);
}

PropertyTweener& PropertyTweener::from(Variant value) {
    from_ = std::move(value);
    has_from_ = true;
    return *this;
}
PropertyTweener& PropertyTweener::from_current() {
    has_from_ = false;
    return *this;
}
PropertyTweener& PropertyTweener::as_relative() {
    relative_ = true;
    return *this;
}
PropertyTweener& PropertyTweener::set_trans(TransitionType trans) {
    trans_ = trans;
    return *this;
}
PropertyTweener& PropertyTweener::set_ease(EaseType ease) {
    ease_ = ease;
    return *this;
}
PropertyTweener& PropertyTweener::set_delay(double seconds) {
    delay_ = seconds;
    return *this;
}

Object* PropertyTweener::target() const { return object_registry::lookup(target_); }

void PropertyTweener::start() {
    Tweener::start();
    Object* object = target();
    if (!object) {
        finished_ = true;
        return;
    }
    // Read when the step starts, not when the tween is built. A relative tween by 10 without
    // from() therefore goes from 0 to 10 in the first loop and from 10 to 20 in the second.
    initial_ = has_from_ ? from_ : object->get(property_);
    final_ = relative_ ? add_variants(initial_, to_) : to_;
    setter_ = object->get_class_info().find_property(property_);
    // A property without a setter is treated like a missing one: the tweener still takes its time
    // but writes nothing.
    if (setter_ != nullptr && !setter_->setter) setter_ = nullptr;
}

bool PropertyTweener::has_target() const { return target() != nullptr; }

void PropertyTweener::update(double fraction) {
    if (setter_ == nullptr) return;  // no such property to set
    if (Object* object = target()) setter_->setter(*object, interpolate_variant(initial_, final_, eased(fraction)));
}

void PropertyTweener::finish() {
    if (setter_ == nullptr) return;
    // The end value is written as it is, not through easing and blending, so no rounding is left
    // in it.
    if (Object* object = target()) setter_->setter(*object, final_);
}

CallbackTweener& CallbackTweener::set_delay(double seconds) {
    delay_ = seconds;
    return *this;
}

void CallbackTweener::finish() { callback_.callv({}); }

MethodTweener& MethodTweener::set_trans(TransitionType trans) {
    trans_ = trans;
    return *this;
}
MethodTweener& MethodTweener::set_ease(EaseType ease) {
    ease_ = ease;
    return *this;
}
MethodTweener& MethodTweener::set_delay(double seconds) {
    delay_ = seconds;
    return *this;
}

bool MethodTweener::has_target() const { return method_.is_valid(); }

void MethodTweener::update(double fraction) { method_.callv({interpolate_variant(from_, to_, eased(fraction))}); }

void MethodTweener::finish() { method_.callv({to_}); }

// ---- Tween ----

void Tween::bind_members(ClassInfo& c) {
    c.method("kill", &Tween::kill);
    c.method("pause", &Tween::pause);
    c.method("play", &Tween::play);
    c.method("is_running", &Tween::is_running);
    c.method("is_valid", &Tween::is_valid);
    c.signal("finished");
    c.signal("step_finished", {"idx"});
    c.signal("loop_finished", {"loop_count"});
}

template <class T>
T& Tween::add_tweener(std::unique_ptr<T> tweener) {
    tweener->tween_ = this;
    T& ref = *tweener;
    if (steps_.empty() || !parallel_enabled_) steps_.emplace_back();
    // parallel() and chain() hold for one tweener only, then the set_parallel default returns: A,
    // parallel(), B, C gives the steps {A, B} and {C}.
    parallel_enabled_ = default_parallel_;
    steps_.back().push_back(std::move(tweener));
    // A tweener added to the step that is running now starts right away.
    if (started_ && steps_.size() - 1 == current_step_) ref.start();
    return ref;
}

PropertyTweener& Tween::tween_property(Object* target, std::string property, Variant to, double duration) {
    auto tweener = std::make_unique<PropertyTweener>();
    // On an error the tweener is still added, because callers chain on the returned reference; its
    // target_ is left unset.
    if (!target || !target->has_property(property)) {
        log::error("[Tween] no property '" + property + "' to tween on " + (target ? target->to_string() : "nothing"));
    } else {
        tweener->target_ = target->get_instance_id();
    }
    tweener->property_ = std::move(property);
    tweener->to_ = std::move(to);
    tweener->duration_ = std::max(0.0, duration);
    return add_tweener(std::move(tweener));
}

IntervalTweener& Tween::tween_interval(double seconds) {
    auto tweener = std::make_unique<IntervalTweener>();
    tweener->duration_ = std::max(0.0, seconds);
    return add_tweener(std::move(tweener));
}

CallbackTweener& Tween::tween_callback(Callable callback) {
    auto tweener = std::make_unique<CallbackTweener>();
    tweener->callback_ = std::move(callback);
    return add_tweener(std::move(tweener));
}

MethodTweener& Tween::tween_method(Callable method, Variant from, Variant to, double duration) {
    auto tweener = std::make_unique<MethodTweener>();
    tweener->method_ = std::move(method);
    tweener->from_ = std::move(from);
    tweener->to_ = std::move(to);
    tweener->duration_ = std::max(0.0, duration);
    return add_tweener(std::move(tweener));
}

Tween& Tween::set_parallel(bool parallel) {
    default_parallel_ = parallel;
    parallel_enabled_ = parallel;
    return *this;
}
Tween& Tween::parallel() {
    parallel_enabled_ = true;
    return *this;
}
Tween& Tween::chain() {
    parallel_enabled_ = false;
    return *this;
}
Tween& Tween::set_loops(int loops) {
    // 0 means endless; a negative count is taken as 0.
    loops_ = std::max(0, loops);
    return *this;
}
Tween& Tween::set_trans(TransitionType trans) {
    trans_ = trans;
    return *this;
}
Tween& Tween::set_ease(EaseType ease) {
    ease_ = ease;
    return *this;
}
Tween& Tween::set_speed_scale(double scale) {
    speed_scale_ = scale;
    return *this;
}
Tween& Tween::set_pause_mode(PauseMode mode) {
    pause_mode_ = mode;
    return *this;
}
Tween& Tween::bind_node(Node* node) {
    bound_node_ = node ? node->get_instance_id() : 0;
    is_bound_ = node != nullptr;
    return *this;
}

void Tween::kill() {
    if (!is_valid()) return;
    // Set before end() so that a resumed coroutine already sees the tween as invalid.
    killed_ = true;
    end(false);
}

void Tween::pause() { running_ = false; }
void Tween::play() { running_ = true; }
bool Tween::is_running() const { return running_ && is_valid(); }
bool Tween::is_valid() const { return !killed_ && !finished_; }
int Tween::get_loops_left() const { return loops_ <= 0 ? -1 : loops_ - loops_done_; }

void Tween::add_finish_waiter(std::shared_ptr<detail::Suspension> waiter) {
    // After the end nothing would resume a newly stored waiter, so it is resumed at once.
    if (!is_valid()) {
        detail::resume(waiter);
        return;
    }
    finish_waiters_.push_back(std::move(waiter));
}

void Tween::end(bool emit_finished) {
    running_ = false;
    if (emit_finished) emit_signal("finished");
    // The list is moved out first because a resumed coroutine may run code that reaches this tween
    // again.
    auto waiters = std::move(finish_waiters_);
    finish_waiters_.clear();
    for (auto& w : waiters) detail::resume(w);
}

void Tween::start_step(std::size_t index) {
    for (auto& tweener : steps_[index]) tweener->start();
}

void Tween::step_from_tree(double delta, bool tree_paused) {
    if (!is_valid()) return;
    if (is_bound_) {
        // Looked up before the pause modes are checked, so a tween whose node is gone ends even
        // while the tree is paused.
        auto* node = dynamic_cast<Node*>(object_registry::lookup(bound_node_));
        if (!node) {
            kill();  // ends with the node it belongs to
            return;
        }
        if (pause_mode_ == PauseMode::Bound && !node->can_process()) return;
    } else if (pause_mode_ == PauseMode::Bound && tree_paused) {
        return;
    }
    if (pause_mode_ == PauseMode::Stop && tree_paused) return;
    custom_step(delta);
}

bool Tween::custom_step(double delta) {
    if (!is_valid()) return false;
    // A paused tween is still valid, hence true; false means it has ended.
    if (!running_) return true;
    const bool just_started = !started_;
    if (!started_) {
        if (steps_.empty()) {
            log::error("[Tween] a tween without tweeners ends at once");
            kill();
            return false;
        }
        started_ = true;
        current_step_ = 0;
        loops_done_ = 0;
        start_step(0);
    }
    // From here on time is counted after scaling. When the result is zero or negative the loop
    // below does not run and no tweener advances.
    double remaining = delta * speed_scale_;
    // Time left when the running loop began in this call; -1 when it began
    // in an earlier one (and so has used time already).
    double loop_began_with = just_started ? remaining : -1.0;
    while (remaining > 0.0 && running_ && is_valid()) {
        bool step_done = true;
        double step_left = remaining;
        for (auto& tweener : steps_[current_step_]) {
            double leftover = 0.0;
            if (!tweener->step(remaining, leftover)) step_done = false;
            // The slowest tweener sets the time carried over: with durations 0.1 and 0.2 and 0.25
            // to spend, the leftovers are 0.15 and 0.05, and 0.05 goes on.
            step_left = std::min(step_left, leftover);
            if (!is_valid()) return false;  // a callback killed the tween
        }
        remaining = step_left;
        if (!step_done) break;
        emit_signal("step_finished", std::int64_t(current_step_));
        // The next step begins within the same call, so several short steps can pass in one frame.
        if (++current_step_ < steps_.size()) {
            start_step(current_step_);
            continue;
        }
        ++loops_done_;
        if (loops_ > 0 && loops_done_ >= loops_) {
            finished_ = true;
            end(true);
            return false;
        }
        // An endless loop that takes no time would never let the frame end.
        if (loops_ <= 0 && loop_began_with >= 0.0 && std::abs(remaining - loop_began_with) < 1e-12) {
            log::error("[Tween] an endless tween takes no time; it is stopped");
            kill();
            return false;
        }
        emit_signal("loop_finished", loops_done_);
        current_step_ = 0;
        start_step(0);
        loop_began_with = remaining;
    }
    return is_valid();
}

}  // namespace eng
