// The process-wide queue of deferred calls and pending frees, flushed by
// the frame loop (see scene_tree.h for where in the frame).
#pragma once

#include <cstddef>
#include <functional>

#include "engine/core/variant.h"

namespace eng {

class Node;

namespace message_queue {

// Queues `fn` to run at the deferred step; it is skipped when `target`
// (if not 0) has been freed by then.
void push(ObjectId target, std::function<void()> fn);
// Runs queued calls in order, including calls queued meanwhile.
// Returns how many ran.
std::size_t flush();
std::size_t pending();

// Queues a node to be freed at the frees step.
void push_free(Node* node);
// Frees queued nodes that still live, in the order queued.
std::size_t flush_frees();

// Drops everything queued (a tree that goes away leaves nothing behind).
void clear();

}  // namespace message_queue
}  // namespace eng
