// The process's platform application. Created once, before anything that
// draws text, opens a window or talks to the network.
#pragma once

namespace eng::platform {

// Creates the platform application if none exists yet. Safe to call again.
void ensure_application(int argc = 0, char** argv = nullptr);

// Runs the platform's event loop until quit() (used by the windowed game).
int run_event_loop();
void quit(int code = 0);

// Lets the platform deliver pending events without blocking (headless loop).
void process_platform_events();

}  // namespace eng::platform
