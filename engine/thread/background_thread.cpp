/*
 * Moves the calling thread to Linux's batch scheduling policy, with the priority of zero that
 * policy requires.
 */
#include "engine/thread/background_thread.h"

#if defined(__linux__)
#include <sched.h>
#endif

namespace eng {

bool run_calling_thread_in_background() {
#if defined(__linux__)
    const sched_param param{};
    return sched_setscheduler(0, SCHED_BATCH, &param) == 0;
#else
    return false;
#endif
}

}  // namespace eng
