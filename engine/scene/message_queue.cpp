#include "engine/scene/message_queue.h"

#include <deque>
#include <utility>

#include "engine/core/object_registry.h"
#include "engine/os/log.h"
#include "engine/scene/node.h"
#include "engine/thread/game_thread.h"

namespace eng::message_queue {
namespace {

struct DeferredCall {
    ObjectId target = 0;
    std::function<void()> fn;
};

std::deque<DeferredCall>& calls() {
    static std::deque<DeferredCall> queue;
    return queue;
}

std::deque<ObjectId>& frees() {
    static std::deque<ObjectId> queue;
    return queue;
}

// A flush stops here so that a call that always queues itself again cannot
// hang the frame; the rest runs in the next frame.
constexpr std::size_t kMaxCallsPerFlush = 1'000'000;

}  // namespace

// The queues are the game's thread's: a worker posts to main_thread_queue().
void push(ObjectId target, std::function<void()> fn) {
    ENG_ASSERT_MAIN_THREAD();
    calls().push_back({target, std::move(fn)});
}

std::size_t flush() {
    std::size_t ran = 0;
    while (!calls().empty()) {
        if (ran >= kMaxCallsPerFlush) {
            log::error("[MessageQueue] deferred calls keep queueing themselves; the rest waits for the next frame");
            break;
        }
        DeferredCall call = std::move(calls().front());
        calls().pop_front();
        if (call.target && !object_registry::lookup(call.target)) continue;
        call.fn();
        ++ran;
    }
    return ran;
}

std::size_t pending() { return calls().size(); }

void push_free(Node* node) {
    ENG_ASSERT_MAIN_THREAD();
    if (node) frees().push_back(node->get_instance_id());
}

std::size_t flush_frees() {
    std::size_t freed = 0;
    // Frees queued by a freed node's exit hooks run in this same step.
    while (!frees().empty()) {
        ObjectId id = frees().front();
        frees().pop_front();
        if (auto* node = dynamic_cast<Node*>(object_registry::lookup(id))) {
            node->free();
            ++freed;
        }
    }
    return freed;
}

void clear() {
    calls().clear();
    frees().clear();
}

}  // namespace eng::message_queue
