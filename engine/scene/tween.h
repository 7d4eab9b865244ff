// Tween: animates properties over time in steps. Tweeners added one after
// another run in sequence; parallel() (or set_parallel) runs the next one
// with the previous. A tween starts in the frame it is made, runs in the
// loop's timers-and-tweens step, and is kept by the tree until it ends.
// A tween bound to a node pauses with the node and is killed when the node
// is freed; a property tweener whose target is freed ends at once.
//
//   auto tween = node->create_tween();
//   tween->tween_property(piece, "position", Vector2(40, 0), 0.25)
//       .set_trans(TransitionType::Back).set_ease(EaseType::Out);
//   tween->tween_callback(Callable(this, "_on_settled"));
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/callable.h"
#include "engine/scene/easing.h"
#include "engine/scene/ref_counted.h"

namespace eng {

class Node;
class Tween;
struct PropertyInfo;
namespace detail {
struct Suspension;
}

class Tweener {
public:
    virtual ~Tweener() = default;

protected:
    friend class Tween;
    virtual void start() {
        elapsed_ = 0.0;
        finished_ = false;
    }
    // Advances by delta; returns true when finished and sets `leftover` to
    // the time not used (0 while still running). Every tweener keeps the
    // same clock: it waits out its delay, runs for its duration, then ends.
    bool step(double delta, double& leftover);
    // False once what the tweener works on is gone; it then ends at once.
    virtual bool has_target() const { return true; }
    // While running: the part of the duration done, from 0 up to 1.
    virtual void update(double /*fraction*/) {}
    // Once, when the duration is over.
    virtual void finish() {}
    // The weight for a part of the duration, with the tweener's own
    // transition and ease or else the tween's.
    double eased(double fraction) const;

    double elapsed_ = 0.0;
    bool finished_ = false;
    double delay_ = 0.0;
    double duration_ = 0.0;
    std::optional<TransitionType> trans_;
    std::optional<EaseType> ease_;
    Tween* tween_ = nullptr;
};

class PropertyTweener : public Tweener {
public:
    PropertyTweener& from(Variant value);
    PropertyTweener& from_current();
    PropertyTweener& as_relative();
    PropertyTweener& set_trans(TransitionType trans);
    PropertyTweener& set_ease(EaseType ease);
    PropertyTweener& set_delay(double seconds);

private:
    friend class Tween;
    void start() override;
    bool has_target() const override;
    void update(double fraction) override;
    void finish() override;
    Object* target() const;

    ObjectId target_ = 0;
    std::string property_;
    // The target's setter, found by name once at the start rather than each step.
    const PropertyInfo* setter_ = nullptr;
    Variant initial_, final_, to_;
    Variant from_;
    bool has_from_ = false;
    bool relative_ = false;
};

// Waits for its duration.
class IntervalTweener : public Tweener {
private:
    friend class Tween;
};

class CallbackTweener : public Tweener {
public:
    CallbackTweener& set_delay(double seconds);

private:
    friend class Tween;
    void finish() override;
    Callable callback_;
};

// Calls a method with the interpolated value each step.
class MethodTweener : public Tweener {
public:
    MethodTweener& set_trans(TransitionType trans);
    MethodTweener& set_ease(EaseType ease);
    MethodTweener& set_delay(double seconds);

private:
    friend class Tween;
    bool has_target() const override;
    void update(double fraction) override;
    void finish() override;
    Callable method_;
    Variant from_, to_;
};

class Tween : public RefCounted {
    ENG_CLASS(Tween, RefCounted)

    enum class PauseMode { Bound, Stop, Process };

    PropertyTweener& tween_property(Object* target, std::string property, Variant to, double duration);
    IntervalTweener& tween_interval(double seconds);
    CallbackTweener& tween_callback(Callable callback);
    MethodTweener& tween_method(Callable method, Variant from, Variant to, double duration);

    Tween& set_parallel(bool parallel = true);
    Tween& parallel();  // the next tweener runs with the previous one
    Tween& chain();     // the next tweener starts a new step
    Tween& set_loops(int loops = 0);  // 0: forever
    Tween& set_trans(TransitionType trans);
    Tween& set_ease(EaseType ease);
    Tween& set_speed_scale(double scale);
    Tween& set_pause_mode(PauseMode mode);
    Tween& bind_node(Node* node);

    void kill();   // stops for good, without "finished"
    void pause();
    void play();
    bool is_running() const;
    bool is_valid() const;  // not killed and not finished
    bool is_finished() const { return finished_; }
    int get_loops_left() const;

    // Advances by hand (used by the tree each frame). False once ended.
    bool custom_step(double delta);

    TransitionType default_trans() const { return trans_; }
    EaseType default_ease() const { return ease_; }

    // Coroutines waiting for the end (see coroutine.h).
    void add_finish_waiter(std::shared_ptr<detail::Suspension> waiter);

private:
    friend class SceneTree;
    static void bind_members(ClassInfo& c);
    // The tree's step: honours the pause mode and the bound node.
    void step_from_tree(double delta, bool tree_paused);
    void end(bool emit_finished);
    template <class T> T& add_tweener(std::unique_ptr<T> tweener);
    void start_step(std::size_t index);

    std::vector<std::vector<std::unique_ptr<Tweener>>> steps_;
    std::size_t current_step_ = 0;
    bool default_parallel_ = false;
    bool parallel_enabled_ = false;  // the next tweener joins the last step
    int loops_ = 1;
    int loops_done_ = 0;
    TransitionType trans_ = TransitionType::Linear;
    EaseType ease_ = EaseType::InOut;
    double speed_scale_ = 1.0;
    PauseMode pause_mode_ = PauseMode::Bound;
    ObjectId bound_node_ = 0;
    bool is_bound_ = false;
    bool started_ = false;
    bool running_ = true;
    bool killed_ = false;
    bool finished_ = false;
    std::vector<std::shared_ptr<detail::Suspension>> finish_waiters_;
};

// Interpolates numbers, Vector2, Vector2i and Color; other values jump to
// `to` at the end.
Variant interpolate_variant(const Variant& from, const Variant& to, double weight);
// a + b for numbers, vectors and colours (relative tweens); b otherwise.
Variant add_variants(const Variant& a, const Variant& b);

}  // namespace eng
