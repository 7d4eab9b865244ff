// The game's thread: the one that starts the program and runs main, the
// scene tree, its frames and their painting. Calls documented "main thread
// only" check it in debug builds (ENG_ASSERT_MAIN_THREAD), as a worker must
// work on copies, never on the live objects the game's thread changes.
#pragma once

namespace eng {

// True on the thread that started the program.
bool on_game_thread();

// Reports `what` as called off the game's thread and aborts (debug builds).
[[noreturn]] void fail_off_game_thread(const char* what, const char* file, int line);

}  // namespace eng

#ifndef NDEBUG
#define ENG_ASSERT_MAIN_THREAD()                                                         \
    do {                                                                                 \
        if (!::eng::on_game_thread()) ::eng::fail_off_game_thread(__func__, __FILE__, __LINE__); \
    } while (false)
#else
#define ENG_ASSERT_MAIN_THREAD() ((void)0)
#endif
