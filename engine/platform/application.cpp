#include "engine/platform/application.h"

#include <QCoreApplication>
#include <QGuiApplication>

namespace eng::platform {

void ensure_application(int argc, char** argv) {
    if (QCoreApplication::instance()) return;
    // Qt keeps references to argc/argv for the application's lifetime.
    static int stored_argc = 1;
    static char name[] = "quillbrook";
    static char* fallback_argv[] = {name, nullptr};
    static char** stored_argv = fallback_argv;
    if (argc > 0 && argv) {
        stored_argc = argc;
        stored_argv = argv;
    }
    QCoreApplication::setApplicationName("Quillbrook");
    QCoreApplication::setOrganizationName("Quillbrook");
    new QGuiApplication(stored_argc, stored_argv);
}

int run_event_loop() { return QCoreApplication::exec(); }

void quit(int code) { QCoreApplication::exit(code); }

void process_platform_events() { QCoreApplication::processEvents(); }

}  // namespace eng::platform
