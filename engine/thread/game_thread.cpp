#include "engine/thread/game_thread.h"

#include <cstdio>
#include <cstdlib>
#include <thread>

namespace eng {

namespace {

std::thread::id game_thread_id() {
    static const std::thread::id id = std::this_thread::get_id();
    return id;
}

// Taken while the program loads, which its starting thread does.
[[maybe_unused]] const std::thread::id taken_at_start = game_thread_id();

}  // namespace

bool on_game_thread() { return std::this_thread::get_id() == game_thread_id(); }

void fail_off_game_thread(const char* what, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: %s is for the game's thread only, called from another thread\n", file, line, what);
    std::abort();
}

}  // namespace eng
