/*
 * Parks coroutines until a frame count, a timer, a signal, a tween or another task wakes them, and
 * ends them when an object they depend on is gone. The wait functions call suspend(), which ties a
 * shared Suspension to the owner and the guards, and then hand it to whatever will wake it. Its
 * handle is used up once, by resume() or cancel(): whichever runs first empties it, so later calls
 * do nothing. Ending a sequence means destroying its coroutine frame.
 */
#include "engine/scene/coroutine.h"

#include "engine/core/object_registry.h"
#include "engine/os/log.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_tree.h"
#include "engine/scene/timer.h"
#include "engine/scene/tween.h"

namespace eng {
namespace detail {

namespace {

void unregister(Suspension* s) {
    if (Object* owner = object_registry::lookup(s->owner)) owner->detach_suspension(s);
    for (ObjectId id : s->guards) {
        if (Object* guard = object_registry::lookup(id)) guard->detach_suspension(s);
    }
}

bool all_alive(const Suspension& s) {
    // An owner id of 0 means the sequence has no owner, which does not count as a dead one.
    if (s.owner && !object_registry::lookup(s.owner)) return false;
    for (ObjectId id : s.guards) {
        if (!object_registry::lookup(id)) return false;
    }
    return true;
}

// A node outside any tree falls back to the main tree, as a null context does.
SceneTree* tree_for(Object* context) {
    if (auto* tree = dynamic_cast<SceneTree*>(context)) return tree;
    if (auto* node = dynamic_cast<Node*>(context); node && node->get_tree()) return node->get_tree();
    return SceneTree::get_main();
}

// The tree a timed wait runs on; `context` is the id the wait was made with
// and `ctx` what it names now. Without a tree the sequence ends here:
// silently when the context was freed, with `error` logged otherwise.
SceneTree* tree_or_end(std::coroutine_handle<> h, ObjectId context, Object* ctx, const char* error) {
    SceneTree* tree = (context && !ctx) ? nullptr : tree_for(ctx);
    if (!tree) {
        if (!context || ctx) log::error(error);
        h.destroy();
    }
    return tree;
}

// Suspends `h` until `signal` of `emitter` is emitted; its arguments become
// the suspension's result.
std::shared_ptr<Suspension> wait_for_signal(std::coroutine_handle<> h, ObjectId owner, Object* emitter,
                                            const std::string& signal, std::vector<Object*> guards) {
    if (!emitter || !emitter->has_signal(signal)) {
        log::error("[Task] awaited signal '" + signal + "' does not exist; the sequence ends here");
        h.destroy();
        return nullptr;
    }
    // With the emitter as a guard, resume() destroys the sequence instead of continuing it once
    // the emitter is gone.
    guards.push_back(emitter);
    auto s = suspend(h, owner, std::move(guards));
    if (!s) return nullptr;
    // A strong pointer here would form a cycle, since the suspension holds on_cancel, which holds
    // `wake`, which would hold the suspension.
    std::weak_ptr<Suspension> weak = s;
    Callable wake = Callable::from_vararg(nullptr, [weak](const VariantList& args) -> Variant {
        if (auto waiting = weak.lock()) {
            // Must be stored before resume(), because the coroutine reads it in await_resume() as
            // soon as it continues.
            waiting->result = Array(args);
            resume(waiting);
        }
        return {};
    });
    emitter->connect(signal, wake, CONNECT_ONE_SHOT);
    // Holds the emitter by id because it may be freed before the cancel. The copied `wake` shares
    // its function with the connected one, so the two compare equal and disconnect() can match
    // them.
    s->on_cancel = [emitter_id = emitter->get_instance_id(), signal, wake] {
        if (Object* e = object_registry::lookup(emitter_id)) e->disconnect(signal, wake);
    };
    return s;
}

}  // namespace

void resume(const std::shared_ptr<Suspension>& s) {
    if (!s || !s->handle) return;
    auto h = s->handle;
    // Emptied before anything else runs, so code reached from the resumed coroutine cannot resume
    // or destroy the same frame again.
    s->handle = {};
    unregister(s.get());
    if (!all_alive(*s)) {
        h.destroy();
        return;
    }
    h.resume();
}

void cancel(const std::shared_ptr<Suspension>& s) {
    if (!s || !s->handle) return;
    auto h = s->handle;
    s->handle = {};
    unregister(s.get());
    if (s->on_cancel) {
        auto remove_wake = std::move(s->on_cancel);
        remove_wake();
    }
    h.destroy();
}

// A null return means `h` has already been destroyed, because its owner was freed before the wait
// began.
std::shared_ptr<Suspension> suspend(std::coroutine_handle<> h, ObjectId owner_id, std::vector<Object*> guards) {
    Object* owner = owner_id ? object_registry::lookup(owner_id) : nullptr;
    if (owner_id && !owner) {
        h.destroy();
        return nullptr;
    }
    auto s = std::make_shared<Suspension>();
    s->handle = h;
    s->owner = owner_id;
    if (owner) owner->attach_suspension(s);
    for (Object* guard : guards) {
        // Null guards come from waits made without a context. The owner is already attached, and
        // listing it again would attach the suspension twice.
        if (!guard || guard == owner) continue;
        guard->attach_suspension(s);
        s->guards.push_back(guard->get_instance_id());
    }
    return s;
}

// `done` is set first so that a later abandon_task() returns at once. The waiter is moved out
// before h.destroy(), after which `state` is not read, so it may refer into the dying frame. The
// waiter resumes last, with the finished frame already gone.
void finish_task(std::coroutine_handle<> h, const std::shared_ptr<TaskState>& state) {
    state->done = true;
    auto waiting = std::move(state->continuation);
    h.destroy();
    resume(waiting);
}

void abandon_task(TaskState& state) {
    if (state.done) return;
    // Lets await_task() end a coroutine that awaits this task later, since no completion would
    // ever wake it.
    state.cancelled = true;
    auto waiting = std::move(state.continuation);
    cancel(waiting);
}

void await_task(std::coroutine_handle<> h, ObjectId owner, const std::shared_ptr<TaskState>& state) {
    if (state->cancelled) {
        h.destroy();
        return;
    }
    auto s = suspend(h, owner, {});
    if (!s) return;
    // There is room for one waiter: if A waits and then B awaits the same task, A is cancelled and
    // B takes the place.
    if (state->continuation) {
        log::error("[Task] a task is awaited twice; the earlier waiter ends");
        auto earlier = std::move(state->continuation);
        cancel(earlier);
    }
    state->continuation = std::move(s);
}

void log_task_exception() { log::error("[Task] a sequence ended with an exception"); }

}  // namespace detail

// ---- awaitables ----

FrameAwaiter next_frame(Object* context) { return frames(context, 1); }

FrameAwaiter frames(Object* context, int count) {
    // Keeping the id lets the wait tell a context freed in the meantime (nonzero id, no object)
    // from none given (0); only the latter may use the main tree.
    return FrameAwaiter{{}, context ? context->get_instance_id() : 0, count};
}

void FrameAwaiter::suspend_on(std::coroutine_handle<> h, ObjectId owner) {
    Object* ctx = object_registry::lookup(context);
    SceneTree* tree = detail::tree_or_end(h, context, ctx, "[Task] no tree to wait frames on; the sequence ends here");
    if (!tree) return;
    auto s = detail::suspend(h, owner, {ctx});
    if (s) tree->wait_frames(std::move(s), count);
}

SecondsAwaiter seconds(Object* context, double seconds, bool process_always) {
    return SecondsAwaiter{{}, context ? context->get_instance_id() : 0, seconds, process_always};
}

void SecondsAwaiter::suspend_on(std::coroutine_handle<> h, ObjectId owner) {
    Object* ctx = object_registry::lookup(context);
    SceneTree* tree = detail::tree_or_end(h, context, ctx, "[Task] no tree for a timed wait; the sequence ends here");
    if (!tree) return;
    auto timer = tree->create_timer(seconds, process_always);
    // The context is a guard here, so the sequence does not continue after it is freed, even if
    // the timer still fires.
    detail::wait_for_signal(h, owner, timer.get(), "timeout", {ctx});
}

SignalAwaiter signal(Object* emitter, std::string signal_name) {
    return SignalAwaiter{{}, emitter ? emitter->get_instance_id() : 0, std::move(signal_name), nullptr};
}

void SignalAwaiter::suspend_on(std::coroutine_handle<> h, ObjectId owner) {
    suspension = detail::wait_for_signal(h, owner, object_registry::lookup(emitter), signal, {});
}

Array SignalAwaiter::await_resume() const { return suspension ? suspension->result : Array(); }

TweenAwaiter tween_finished(std::shared_ptr<Tween> tween) { return TweenAwaiter{{}, std::move(tween)}; }

// A missing or no longer valid tween does not suspend at all, which is why suspend_on() can use
// `tween` without a null check.
bool TweenAwaiter::await_ready() const noexcept { return !tween || !tween->is_valid(); }

void TweenAwaiter::suspend_on(std::coroutine_handle<> h, ObjectId owner) {
    auto s = detail::suspend(h, owner, {});
    if (s) tween->add_finish_waiter(std::move(s));
}

}  // namespace eng
