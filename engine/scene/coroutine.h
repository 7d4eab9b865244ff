// Long sequences as C++20 coroutines. A function returning eng::Task runs at
// once until its first co_await, then continues when the awaited event comes:
//
//   eng::Task Launcher::_on_intro_handoff_requested(eng::Node* source) {
//       co_await eng::next_frame(this);
//       co_await _create_runtime_once();         // another Task
//       eng::Array args = co_await eng::signal(intro, "finished");
//       co_await eng::seconds(this, 0.5);
//   }
//
// Ownership: a Task belongs to the first Object among its parameters, which
// for a member function is the object itself (for a lambda, pass the owner
// as a parameter; captures do not outlive the lambda). When the owner is
// freed while the coroutine waits, the coroutine frame is destroyed at that
// point without resuming; the same happens when the awaited object (the node
// whose tree is waited on, the emitter of an awaited signal) is freed. A task
// that awaits a destroyed task is destroyed too.
#pragma once

#include <coroutine>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/variant.h"
#include "engine/scene/object.h"

namespace eng {

class Tween;
struct TaskPromise;

namespace detail {

// One suspended coroutine waiting for an event.
struct Suspension {
    std::coroutine_handle<TaskPromise> handle;  // empty once resumed or cancelled
    ObjectId owner = 0;
    std::vector<ObjectId> guards;  // freeing any of these cancels the wait
    Array result;                  // arguments of an awaited signal
    std::function<void()> on_cancel;  // removes the wake-up source
};

// Resumes the waiting coroutine (destroys it instead when its owner is gone).
void resume(const std::shared_ptr<Suspension>& s);
// Destroys the waiting coroutine without resuming it.
void cancel(const std::shared_ptr<Suspension>& s);
// Creates the suspension for `h`, registered with its owner and the guards.
// Returns nullptr (and destroys the frame) when the owner is already gone.
std::shared_ptr<Suspension> suspend(std::coroutine_handle<TaskPromise> h, std::vector<Object*> guards);

struct TaskState {
    bool done = false;
    bool cancelled = false;
    std::shared_ptr<Suspension> continuation;  // the task awaiting this one
};

template <class A>
ObjectId owner_id_of(A& arg) {
    using U = std::remove_cvref_t<A>;
    if constexpr (std::is_base_of_v<Object, U>) {
        return arg.get_instance_id();
    } else if constexpr (std::is_pointer_v<U> && std::is_base_of_v<Object, std::remove_cv_t<std::remove_pointer_t<U>>>) {
        return arg ? arg->get_instance_id() : 0;
    } else {
        return 0;
    }
}

}  // namespace detail

class Task {
public:
    using promise_type = TaskPromise;

    Task() = default;
    explicit Task(std::shared_ptr<detail::TaskState> state) : state_(std::move(state)) {}

    bool is_done() const { return state_ && state_->done; }
    bool is_cancelled() const { return state_ && state_->cancelled; }

    struct Awaiter {
        std::shared_ptr<detail::TaskState> state;
        bool await_ready() const noexcept { return !state || state->done; }
        void await_suspend(std::coroutine_handle<TaskPromise> h);
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const { return Awaiter{state_}; }

private:
    std::shared_ptr<detail::TaskState> state_;
};

struct TaskPromise {
    ObjectId owner = 0;
    std::shared_ptr<detail::TaskState> state = std::make_shared<detail::TaskState>();

    TaskPromise() = default;
    template <class First, class... Rest>
    explicit TaskPromise(First& first, Rest&... rest) {
        owner = detail::owner_id_of(first);
        ((owner = owner ? owner : detail::owner_id_of(rest)), ...);
    }
    ~TaskPromise();

    Task get_return_object() { return Task(state); }
    std::suspend_never initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<TaskPromise> h) noexcept;
        void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
};

// ---- awaitables ----

// Waits for the next frames of the tree `context` is in (the main tree for
// objects outside a tree). n <= 0 does not wait.
struct FrameAwaiter {
    ObjectId context = 0;
    int count = 1;
    bool await_ready() const noexcept { return count <= 0; }
    void await_suspend(std::coroutine_handle<TaskPromise> h);
    void await_resume() const noexcept {}
};
FrameAwaiter next_frame(Object* context);
FrameAwaiter frames(Object* context, int count);

// Waits for a one-shot tree timer.
struct SecondsAwaiter {
    ObjectId context = 0;
    double seconds = 0.0;
    bool process_always = true;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<TaskPromise> h);
    void await_resume() const noexcept {}
};
SecondsAwaiter seconds(Object* context, double seconds, bool process_always = true);

// Waits for a declared signal; gives its arguments.
struct SignalAwaiter {
    ObjectId emitter = 0;
    std::string signal;
    std::shared_ptr<detail::Suspension> suspension;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<TaskPromise> h);
    Array await_resume() const;
};
SignalAwaiter signal(Object* emitter, std::string signal_name);

// Waits until the tween finishes or is killed; no wait for an ended tween.
struct TweenAwaiter {
    std::shared_ptr<Tween> tween;
    bool await_ready() const noexcept;
    void await_suspend(std::coroutine_handle<TaskPromise> h);
    void await_resume() const noexcept {}
};
TweenAwaiter tween_finished(std::shared_ptr<Tween> tween);

// Run tokens: each new run of a sequence takes a new serial; an older run
// sees after its next wait that it is no longer current and ends.
//
//   auto run = _intro_run.begin();
//   co_await eng::seconds(this, 1.0);
//   if (!_intro_run.is_current(run)) co_return;
class RunToken {
public:
    std::uint64_t begin() { return ++serial_; }
    bool is_current(std::uint64_t run) const { return run == serial_; }
    std::uint64_t current() const { return serial_; }
    void end_all() { ++serial_; }

private:
    std::uint64_t serial_ = 0;
};

}  // namespace eng
