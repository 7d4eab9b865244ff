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
// A sequence that gives a value returns eng::TaskOf<T> and ends with
// `co_return value;`; awaiting it gives the value (`T v = co_await task;`).
// eng::Task is TaskOf<void>.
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
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/variant.h"
#include "engine/scene/object.h"

namespace eng {

class Tween;
template <class T> class TaskOf;
using Task = TaskOf<void>;

namespace detail {

// One suspended coroutine waiting for an event.
struct Suspension {
    std::coroutine_handle<> handle;  // empty once resumed or cancelled
    ObjectId owner = 0;
    std::vector<ObjectId> guards;  // freeing any of these cancels the wait
    Array result;                  // arguments of an awaited signal
    std::function<void()> on_cancel;  // removes the wake-up source
};

// Resumes the waiting coroutine (destroys it instead when its owner is gone).
void resume(const std::shared_ptr<Suspension>& s);
// Destroys the waiting coroutine without resuming it.
void cancel(const std::shared_ptr<Suspension>& s);
// Creates the suspension for `h`, owned by `owner` (0: none) and guarded by
// `guards`. Returns nullptr (and destroys the frame) when the owner is gone.
std::shared_ptr<Suspension> suspend(std::coroutine_handle<> h, ObjectId owner, std::vector<Object*> guards);

struct TaskState {
    bool done = false;
    bool cancelled = false;
    std::shared_ptr<Suspension> continuation;  // the task awaiting this one
};

template <class T> struct ValueState : TaskState {
    std::optional<T> value;
};
template <> struct ValueState<void> : TaskState {};

// The promise's share of a task's end: the state marks done, the frame goes,
// then the awaiting task resumes. Called from the final suspension.
void finish_task(std::coroutine_handle<> h, const std::shared_ptr<TaskState>& state);
// A frame destroyed before its end cancels the task awaiting it.
void abandon_task(TaskState& state);
// Suspends `h` until `state` finishes.
void await_task(std::coroutine_handle<> h, ObjectId owner, const std::shared_ptr<TaskState>& state);
void log_task_exception();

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

// Hands an awaiter's suspend_on the awaiting coroutine with its owner.
template <class Self> struct AwaitsWithOwner {
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        static_cast<Self*>(this)->suspend_on(h, h.promise().owner);
    }
};

template <class T> struct PromiseResult {
    std::shared_ptr<ValueState<T>> state = std::make_shared<ValueState<T>>();
    template <class U = T>
    void return_value(U&& value) {
        state->value.emplace(std::forward<U>(value));
    }
};
template <> struct PromiseResult<void> {
    std::shared_ptr<ValueState<void>> state = std::make_shared<ValueState<void>>();
    void return_void() {}
};

}  // namespace detail

template <class T>
struct TaskPromise : detail::PromiseResult<T> {
    ObjectId owner = 0;

    TaskPromise() = default;
    template <class First, class... Rest>
    explicit TaskPromise(First& first, Rest&... rest) {
        owner = detail::owner_id_of(first);
        ((owner = owner ? owner : detail::owner_id_of(rest)), ...);
    }
    ~TaskPromise() { detail::abandon_task(*this->state); }

    TaskOf<T> get_return_object() { return TaskOf<T>(this->state); }
    std::suspend_never initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<TaskPromise> h) noexcept {
            detail::finish_task(h, h.promise().state);
        }
        void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() { detail::log_task_exception(); }
};

template <class T>
class TaskOf {
public:
    using promise_type = TaskPromise<T>;

    TaskOf() = default;
    explicit TaskOf(std::shared_ptr<detail::ValueState<T>> state) : state_(std::move(state)) {}

    bool is_done() const { return state_ && state_->done; }
    bool is_cancelled() const { return state_ && state_->cancelled; }
    // The value a finished task gave; nullptr before its end or when cancelled.
    template <class U = T>
        requires(!std::is_void_v<U>)
    const U* result() const {
        return state_ && state_->value ? &*state_->value : nullptr;
    }

    struct Awaiter {
        std::shared_ptr<detail::ValueState<T>> state;
        bool await_ready() const noexcept { return !state || state->done; }
        template <class P>
        void await_suspend(std::coroutine_handle<P> h) {
            detail::await_task(h, h.promise().owner, state);
        }
        T await_resume() const {
            if constexpr (!std::is_void_v<T>) {
                if (!state || !state->value) return T{};  // an empty task
                return *state->value;
            }
        }
    };
    Awaiter operator co_await() const { return Awaiter{state_}; }

private:
    std::shared_ptr<detail::ValueState<T>> state_;
};

// ---- awaitables ----

// Waits for the next frames of the tree `context` is in (the main tree for
// objects outside a tree). n <= 0 does not wait.
struct FrameAwaiter : detail::AwaitsWithOwner<FrameAwaiter> {
    ObjectId context = 0;
    int count = 1;
    bool await_ready() const noexcept { return count <= 0; }
    void suspend_on(std::coroutine_handle<> h, ObjectId owner);
    void await_resume() const noexcept {}
};
FrameAwaiter next_frame(Object* context);
FrameAwaiter frames(Object* context, int count);

// Waits for a one-shot tree timer.
struct SecondsAwaiter : detail::AwaitsWithOwner<SecondsAwaiter> {
    ObjectId context = 0;
    double seconds = 0.0;
    bool process_always = true;
    bool await_ready() const noexcept { return false; }
    void suspend_on(std::coroutine_handle<> h, ObjectId owner);
    void await_resume() const noexcept {}
};
SecondsAwaiter seconds(Object* context, double seconds, bool process_always = true);

// Waits for a declared signal; gives its arguments.
struct SignalAwaiter : detail::AwaitsWithOwner<SignalAwaiter> {
    ObjectId emitter = 0;
    std::string signal;
    std::shared_ptr<detail::Suspension> suspension;
    bool await_ready() const noexcept { return false; }
    void suspend_on(std::coroutine_handle<> h, ObjectId owner);
    Array await_resume() const;
};
SignalAwaiter signal(Object* emitter, std::string signal_name);

// Waits until the tween finishes or is killed; no wait for an ended tween.
struct TweenAwaiter : detail::AwaitsWithOwner<TweenAwaiter> {
    std::shared_ptr<Tween> tween;
    bool await_ready() const noexcept;
    void suspend_on(std::coroutine_handle<> h, ObjectId owner);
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
