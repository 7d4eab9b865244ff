// Timers: the Timer node (placed in a scene, processed with the tree) and
// SceneTreeTimer (made on the fly by SceneTree::create_timer, kept alive by
// the tree until it fires). Both emit "timeout".
#pragma once

#include "engine/scene/node.h"
#include "engine/scene/ref_counted.h"

namespace eng {

// Time left at or below this counts as run out, so a 0.1 s timer stepped in
// 0.01 s frames fires in the tenth frame despite rounding.
constexpr double kTimerEpsilon = 1e-9;

class Timer : public Node {
    ENG_CLASS(Timer, Node)

    enum class ProcessCallback { Idle, Physics };

    Timer();

    void set_wait_time(double seconds);
    double get_wait_time() const { return wait_time_; }
    void set_one_shot(bool one_shot) { one_shot_ = one_shot; }
    bool is_one_shot() const { return one_shot_; }
    void set_autostart(bool autostart) { autostart_ = autostart; }
    bool has_autostart() const { return autostart_; }
    void set_paused(bool paused) { paused_ = paused; }
    bool is_paused() const { return paused_; }
    void set_process_callback(ProcessCallback callback);
    ProcessCallback get_process_callback() const { return callback_; }

    // Starts (or restarts) with `seconds`, or the wait time when <= 0.
    void start(double seconds = -1.0);
    void stop();
    bool is_stopped() const { return stopped_; }
    double get_time_left() const { return stopped_ ? 0.0 : time_left_; }

    void _ready() override;
    void _process_internal(double delta) override;
    void _physics_process_internal(double delta) override;

private:
    static void bind_members(ClassInfo& c);
    void advance(double delta);
    void update_processing();

    double wait_time_ = 1.0;
    double time_left_ = 0.0;
    bool one_shot_ = false;
    bool autostart_ = false;
    bool paused_ = false;
    bool stopped_ = true;
    ProcessCallback callback_ = ProcessCallback::Idle;
};

class SceneTreeTimer : public RefCounted {
    ENG_CLASS(SceneTreeTimer, RefCounted)

    double get_time_left() const { return time_left_; }
    void set_time_left(double seconds) { time_left_ = seconds; }
    bool is_process_always() const { return process_always_; }
    bool has_fired() const { return fired_; }

private:
    friend class SceneTree;
    static void bind_members(ClassInfo& c);
    double time_left_ = 0.0;
    bool process_always_ = true;
    bool fired_ = false;
};

}  // namespace eng
