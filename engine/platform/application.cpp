#include "engine/platform/application.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>

#include "engine/thread/freed_memory.h"

namespace eng::platform {

namespace {

// Qt keeps references to argc/argv for the application's lifetime.
int stored_argc = 1;
char** stored_argv = nullptr;

class ExposeWatcher : public QObject {
public:
    explicit ExposeWatcher(std::function<bool()> shown) : shown_(std::move(shown)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose) {
            // Queued, so it runs after the window has handled (drawn) the expose.
            QMetaObject::invokeMethod(this, [this] {
                if (shown_()) QCoreApplication::exit(0);
            }, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<bool()> shown_;
};

}  // namespace

void ensure_application(const AppInfo& info, int argc, char** argv) {
    if (!QCoreApplication::instance()) set_app_info(info);
    if (argc > 0 && argv) {
        stored_argc = argc;
        stored_argv = argv;
    }
    ensure_application();
}

void ensure_application() {
    if (QCoreApplication::instance()) return;
    limit_heap_count();
    static std::string program_name = app_info().user_folder;
    static char* fallback_argv[] = {program_name.data(), nullptr};
    if (!stored_argv) stored_argv = fallback_argv;
    QCoreApplication::setApplicationName(QString::fromStdString(app_info().name));
    QCoreApplication::setOrganizationName(QString::fromStdString(app_info().name));
    new QGuiApplication(stored_argc, stored_argv);
}

int run_event_loop() { return QCoreApplication::exec(); }

void quit(int code) { QCoreApplication::exit(code); }

void quit_when_exposed_frame_shown(std::function<bool()> shown) {
    ensure_application();
    auto* watcher = new ExposeWatcher(std::move(shown));
    watcher->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(watcher);
}

void process_platform_events() { QCoreApplication::processEvents(); }

}  // namespace eng::platform
