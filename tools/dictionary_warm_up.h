// The dictionary's start-up warm-up, for tools and tests that drive the
// real game: its banks are parsed on workers in real time and merged a
// slice a frame, so on the headless loop, whose frames run many times
// faster than real time, its frames are stepped a millisecond apart until
// it is done, as it is for a player by the time they read a word.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "engine/scene/headless_loop.h"
#include "game/dictionary/visual_dictionary_engine.h"
#include "game/hub/starlingmoor_game_controller.h"

namespace tools {

inline bool dictionary_warmed_up(game::hub::StarlingmoorGameController& controller) {
    auto* engine = dynamic_cast<game::dictionary::GlobalVisualDictionaryEngine*>(
        controller.find_child("GlobalVisualDictionaryEngine", false));
    return engine == nullptr || engine->warmup_finished();
}

// Steps the loop, a millisecond of real time apart, until `done` holds (for
// at most about 20 seconds).
inline void step_in_real_time_until(eng::HeadlessLoop& loop, const std::function<bool()>& done) {
    for (int i = 0; i < 20000 && !done(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        loop.step();
    }
}

}  // namespace tools
