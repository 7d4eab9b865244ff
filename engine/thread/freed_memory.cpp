#include "engine/thread/freed_memory.h"

#include <atomic>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/thread/task_pool.h"

namespace eng {

void release_freed_memory() {
#if defined(__GLIBC__)
    static std::atomic<bool> queued{false};
    if (queued.exchange(true)) return;
    const bool submitted = task_pool().submit([] {
        queued = false;
        malloc_trim(0);
    });
    if (!submitted) queued = false;
#endif
}

void limit_heap_count() {
#if defined(__GLIBC__)
    // Two: the main thread and the threads beside it rarely allocate at the
    // same moment, and one heap would make every frame's paint threads wait
    // for the decoding workers' allocations.
    mallopt(M_ARENA_MAX, 2);
#endif
}

}  // namespace eng
