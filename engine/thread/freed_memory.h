// Handing freed heap memory back to the system. Pictures and sounds decoded
// on the workers are freed later, often on the main thread, and the
// allocator keeps those pages in the workers' heaps, resident, until asked to
// give them back. The game asks at quiet moments (the hub shown); the
// trimming runs on a worker, so no frame waits for it.
#pragma once

namespace eng {

// Queues one pass that returns the free pages of every heap to the system;
// a pass already queued or running covers a second call.
void release_freed_memory();

// Keeps every thread's allocations in a few shared heaps rather than one
// heap per thread: the workers, paint threads and the audio thread would
// otherwise each hold a heap of their own, whose freed pages stay resident
// and scattered. Called once at start, before the threads come.
void limit_heap_count();

}  // namespace eng
