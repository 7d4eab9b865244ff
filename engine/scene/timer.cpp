/*
 * Counts a Timer node down by the delta of either the idle or the physics step and emits "timeout"
 * when it runs out. Starting, stopping and changing the callback all end in update_processing,
 * which switches on at most one of the two internal callbacks. That way no time is counted twice,
 * and a stopped timer asks for no processing.
 */
#include "engine/scene/timer.h"

namespace eng {

Timer::Timer() { update_processing(); }

void Timer::bind_members(ClassInfo& c) {
    c.property("wait_time", &Timer::get_wait_time, &Timer::set_wait_time);
    c.property("one_shot", &Timer::is_one_shot, &Timer::set_one_shot);
    c.property("autostart", &Timer::has_autostart, &Timer::set_autostart);
    c.property("paused", &Timer::is_paused, &Timer::set_paused);
    c.property("time_left", &Timer::get_time_left);
    c.method("start", &Timer::start, {"time_sec"}, {-1.0});
    c.method("stop", &Timer::stop);
    c.method("is_stopped", &Timer::is_stopped);
    c.method("get_time_left", &Timer::get_time_left);
    c.signal("timeout");
}

// A running countdown keeps its time; the new value counts from the next start or repeat.
void Timer::set_wait_time(double seconds) { wait_time_ = seconds > 0.0 ? seconds : 0.001; }

void Timer::set_process_callback(ProcessCallback callback) {
    callback_ = callback;
    update_processing();
}

void Timer::update_processing() {
    set_process_internal(!stopped_ && callback_ == ProcessCallback::Idle);
    set_physics_process_internal(!stopped_ && callback_ == ProcessCallback::Physics);
}

void Timer::start(double seconds) {
    if (seconds > 0.0) set_wait_time(seconds);
    time_left_ = wait_time_;
    stopped_ = false;
    update_processing();
}

void Timer::stop() {
    stopped_ = true;
    time_left_ = 0.0;
    update_processing();
}

void Timer::_ready() {
    if (autostart_ && stopped_) start();
}

void Timer::_process_internal(double delta) { advance(delta); }
void Timer::_physics_process_internal(double delta) { advance(delta); }

void Timer::advance(double delta) {
    if (stopped_ || paused_) return;
    time_left_ -= delta;
    if (time_left_ > kTimerEpsilon) return;
    // At most one timeout per frame; a repeating timer keeps the overshoot.
    if (one_shot_) {
        // Stopping comes before the signal, so a receiver that calls start() again is not undone.
        stop();
    } else {
        // With 0.02 s left of 0.1 and a delta of 0.03, the next round starts at 0.09; an overshoot
        // of a whole round or more is dropped and the round starts full.
        time_left_ += wait_time_;
        if (time_left_ <= kTimerEpsilon) time_left_ = wait_time_;
    }
    emit_signal("timeout");
}

void SceneTreeTimer::bind_members(ClassInfo& c) {
    c.property("time_left", &SceneTreeTimer::get_time_left, &SceneTreeTimer::set_time_left);
    c.signal("timeout");
}

}  // namespace eng
