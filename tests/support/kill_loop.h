// A writer killed in the middle of its work: `work` runs over and over in a
// forked child, which is killed without warning after the given delay.
#pragma once

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>

namespace qbk_test {

// True when the child ran and was killed (false when it could not be forked).
inline bool kill_while_working(int delay_ms, const std::function<void(int round)>& work) {
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        for (int round = 0;; ++round) work(round);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(delay_ms));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    return true;
}

}  // namespace qbk_test
