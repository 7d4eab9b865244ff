// The process's platform application. Created once, before anything that
// draws text, opens a window or talks to the network.
#pragma once

#include <functional>

#include "engine/os/app_info.h"

namespace eng::platform {

// Hands the engine the program's names (eng::app_info) and creates the
// platform application under them. The program's main calls this first.
void ensure_application(const AppInfo& info, int argc = 0, char** argv = nullptr);
// Creates the platform application, if none exists yet, under the names
// already handed over. Safe to call again.
void ensure_application();

// Runs the platform's event loop until quit() (used by the windowed game).
int run_event_loop();
void quit(int code = 0);
// After every expose of a window (a window draws when it is first shown),
// once the event has been handled, quits the event loop with 0 if `shown`
// answers true. For timing start-up to the first frame on screen.
void quit_when_exposed_frame_shown(std::function<bool()> shown);

// Lets the platform deliver pending events without blocking (headless loop).
void process_platform_events();

}  // namespace eng::platform
