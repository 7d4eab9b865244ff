// The window: a plain platform window with a raster backing store. A timer
// steps the tree at the display's rate (or the tree's FPS cap, if lower),
// each frame due one period after the last one's deadline. Each step's draw
// hook paints the frame straight into the backing store and shows it, but
// only when it shows something new (or the window was resized or uncovered):
// a still screen costs the tree's step and nothing more. A press or release
// does not wait for the next deadline: its frame starts at once, and the
// deadlines go on from it.
#include "engine/render/game_window.h"

#include <QBackingStore>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QInputMethodQueryEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <chrono>

#include "engine/os/clock.h"
#include "engine/platform/application.h"
#include "engine/render/internal/canvas_painter.h"
#include "engine/render/internal/frame_changes.h"
#include "engine/render/internal/frame_planner.h"
#include "engine/render/internal/still_runs.h"
#include "engine/render/internal/frame_pacer.h"
#include "engine/render/internal/window_events.h"
#include "engine/render/viewport.h"
#include "engine/scene/input_event.h"
#include "engine/scene/scene_tree.h"

namespace eng {

namespace {

constexpr double kMaxFrameDelta = 0.25;  // a stall (a drag of the window, a debugger) is not replayed as one huge step
// The tree's first step waits for the window's first frame, but no longer
// than this for a window the platform never uncovers.
constexpr int kFirstExposeWaitMsec = 250;

class PlatformWindow : public QWindow {
public:
    explicit PlatformWindow(GameWindow::Impl& owner) : owner_(owner) {}

protected:
    bool event(QEvent* event) override;
    void exposeEvent(QExposeEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    GameWindow::Impl& owner_;
};

}  // namespace

struct GameWindow::Impl {
    SceneTree& tree;
    render_internal::FramePlanner planner{tree};
    PlatformWindow window{*this};
    QBackingStore backing_store{&window};
    QTimer timer;
    std::function<void(const WindowEvent&)> handler;
    render_internal::TouchIndexes touches;
    QColor clear_color = Qt::black;
    FrameStats last_stats;
    render_internal::FrameChanges changes;
    std::shared_ptr<render_internal::StillRuns> still_runs = std::make_shared<render_internal::StillRuns>();
    std::uint64_t frames_painted = 0;
    std::uint64_t last_tick_usec = 0;
    QElapsedTimer monotonic;  // paces frames on real time, also under the tests' fake clock
    std::uint64_t deadline_usec = 0;  // when the frame now waited for is due
    bool steps_wait_for_expose = false;
    bool stepping = false;
    bool prompt_frame_wanted = false;  // a press or release came while the tree stepped

    explicit Impl(SceneTree& t) : tree(t) { monotonic.start(); }

    double scale() const { return window.devicePixelRatio(); }

    Vector2i frame_size() const {
        return {std::max(1, int(window.width() * scale())), std::max(1, int(window.height() * scale()))};
    }

    void sync_viewport() {
        if (auto* viewport = dynamic_cast<Viewport*>(tree.get_root())) viewport->set_size(frame_size());
    }

    void deliver(const WindowEvent& event) {
        if (auto* viewport = dynamic_cast<Viewport*>(tree.get_root())) {
            if (event.kind == WindowEvent::Kind::MouseMotion || event.kind == WindowEvent::Kind::MouseButton) {
                viewport->set_mouse_position(event.position);
            }
        }
        if (handler) handler(event);
    }

    // Paints and shows the frame if it differs from the one shown, or always
    // when `fresh` (the window's contents were lost or resized).
    void paint(bool fresh) {
        if (!window.isExposed() || (!fresh && changes.stands())) return;
        const render_internal::FramePlan plan = planner.plan();
        if (!changes.differs(plan) && !fresh) return;
        ++frames_painted;
        const QRect whole(QPoint(0, 0), window.size());
        if (backing_store.size() != window.size()) {
            backing_store.resize(window.size());
            still_runs->forget();
        }
        // Only the part that changed is painted and shown again; the backing
        // store keeps the rest of the last frame.
        std::optional<QRect> changed = fresh ? std::nullopt : changes.changed_area();
        QRect area = whole;
        if (changed) {
            const QRectF in_window(QPointF(changed->topLeft()) / scale(), QSizeF(changed->size()) / scale());
            area = in_window.toAlignedRect().intersected(whole);
            changed = QRect(QPointF(area.topLeft() * scale()).toPoint(), QSizeF(area.size() * scale()).toSize());
        }
        backing_store.beginPaint(QRegion(area));
        QPaintDevice* device = backing_store.paintDevice();
        auto* image = dynamic_cast<QImage*>(device);
        if (image && image->devicePixelRatio() == scale() && !image->isNull()) {
            const render_internal::PaintStats stats = render_internal::paint_plan(*image, plan, clear_color, changed, still_runs.get());
            last_stats = {stats.items, stats.commands};
        } else {
            area = whole;
            QPainter painter(device);
            painter.fillRect(area, clear_color);
            painter.scale(1.0 / scale(), 1.0 / scale());
            const render_internal::PaintStats stats = render_internal::paint_plan_with(painter, plan);
            last_stats = {stats.items, stats.commands};
        }
        backing_store.endPaint();
        backing_store.flush(QRegion(area));
        render_internal::paint_still_runs_after_frames(tree, still_runs);
    }

    std::uint64_t monotonic_usec() const { return std::uint64_t(monotonic.nsecsElapsed() / 1000); }

    // The first step runs once the window's first frame is on screen, so
    // what the tree does on its first frame signal comes after that frame
    // rather than before it.
    void start_stepping() {
        steps_wait_for_expose = false;
        last_tick_usec = 0;
        deadline_usec = monotonic_usec();
        timer.start(0);
    }

    void start_stepping_after_first_expose() {
        if (window.isExposed()) {
            start_stepping();
            return;
        }
        steps_wait_for_expose = true;
        QTimer::singleShot(kFirstExposeWaitMsec, &timer, [this] {
            if (steps_wait_for_expose) start_stepping();
        });
    }

    std::uint64_t frame_period_usec() const {
        const double rate = window.screen() ? window.screen()->refreshRate() : 60.0;
        return render_internal::frame_period_usec(rate, tree.get_max_fps());
    }

    // Waits for the next frame's deadline (whole milliseconds, rounded up:
    // a frame starts at most a millisecond late, and the next one's deadline
    // does not move by it).
    void wait_for_next_frame() {
        const std::uint64_t now = monotonic_usec();
        deadline_usec = render_internal::next_frame_deadline(deadline_usec, now, frame_period_usec());
        const std::uint64_t wait_usec = deadline_usec > now ? deadline_usec - now : 0;
        timer.start(int((wait_usec + 999) / 1000));
    }

    // Tells the tree when the frame after this one is due, so work that
    // readies it ahead knows how long it may take.
    void note_next_frame_due() {
        const std::uint64_t due = deadline_usec + frame_period_usec(), now = monotonic_usec();
        tree.set_next_frame_due(std::chrono::steady_clock::now() + std::chrono::microseconds(due > now ? due - now : 0));
    }

    void start_frame_now() {
        deadline_usec = monotonic_usec();
        timer.start(0);
    }

    // A press or release is answered by a frame at once rather than at the
    // next deadline, up to a period later (motion and repeats keep the pace).
    void input_queued(const InputEvent& event) {
        if (!event.is_press_or_release()) return;
        if (stepping) {
            prompt_frame_wanted = true;
        } else if (timer.isActive()) {
            start_frame_now();
        }
    }

    void tick() {
        const std::uint64_t now = clock::ticks_usec();
        const double delta = last_tick_usec ? std::min(kMaxFrameDelta, (now - last_tick_usec) / 1e6) : 1.0 / 60.0;
        last_tick_usec = now;
        note_next_frame_due();
        stepping = true;
        prompt_frame_wanted = false;
        tree.step(delta);
        stepping = false;
        if (tree.is_quit_requested()) {
            platform::quit(tree.get_exit_code());
            return;
        }
        if (prompt_frame_wanted) {
            start_frame_now();
        } else {
            wait_for_next_frame();
        }
    }
};

namespace {

bool PlatformWindow::event(QEvent* event) {
    if (event->type() == QEvent::InputMethodQuery) {
        // Let input methods compose text into the game.
        auto* query = static_cast<QInputMethodQueryEvent*>(event);
        query->setValue(Qt::ImEnabled, true);
        query->accept();
        return true;
    }
    if (event->type() == QEvent::Close) {
        owner_.deliver(WindowEvent::of(WindowEvent::Kind::CloseRequested));
        if (!owner_.tree.is_quit_requested()) owner_.tree.quit(0);
        platform::quit(owner_.tree.get_exit_code());
        return QWindow::event(event);
    }
    if (std::optional<WindowEvent> ours = render_internal::window_event_from_qt(event, owner_.scale(), owner_.touches)) {
        owner_.deliver(*ours);
        event->accept();  // accepted touches are not turned into mouse presses
        return true;
    }
    return QWindow::event(event);
}

void PlatformWindow::exposeEvent(QExposeEvent*) {
    owner_.paint(true);
    if (owner_.steps_wait_for_expose && isExposed()) {
        owner_.steps_wait_for_expose = false;
        // Queued behind what the platform posted about this frame (its
        // presentation), so that comes first.
        QMetaObject::invokeMethod(&owner_.timer, [owner = &owner_] { owner->start_stepping(); }, Qt::QueuedConnection);
    }
}

void PlatformWindow::resizeEvent(QResizeEvent*) {
    owner_.sync_viewport();
    WindowEvent resized = WindowEvent::of(WindowEvent::Kind::Resize);
    resized.size = owner_.frame_size();
    owner_.deliver(resized);
    owner_.paint(true);
}

}  // namespace

GameWindow::GameWindow(SceneTree& tree, const WindowOptions& options) {
    platform::ensure_application();
    impl_ = std::make_unique<Impl>(tree);
    QWindow& w = impl_->window;
    w.setSurfaceType(QSurface::RasterSurface);
    w.setTitle(QString::fromStdString(options.title));
    w.resize(int(options.size.x), int(options.size.y));
    w.setMinimumSize(QSize(int(options.min_size.x), int(options.min_size.y)));
    if (!options.resizable) w.setMaximumSize(w.size());
    if (options.fullscreen) w.setWindowState(Qt::WindowFullScreen);
    impl_->sync_viewport();
    tree.set_draw_hook([impl = impl_.get()] { impl->paint(false); });
    tree.set_input_queued_hook([impl = impl_.get()](const InputEvent& event) { impl->input_queued(event); });
    impl_->timer.setTimerType(Qt::PreciseTimer);
    impl_->timer.setSingleShot(true);
    QObject::connect(&impl_->timer, &QTimer::timeout, [impl = impl_.get()] { impl->tick(); });
}

GameWindow::~GameWindow() {
    impl_->timer.stop();
    impl_->tree.set_draw_hook(nullptr);
    impl_->tree.set_input_queued_hook(nullptr);
    impl_->tree.set_next_frame_due(std::nullopt);
}

void GameWindow::set_event_handler(std::function<void(const WindowEvent&)> handler) {
    impl_->handler = std::move(handler);
}

void GameWindow::show() {
    impl_->window.show();
    impl_->sync_viewport();
}

int GameWindow::run() {
    if (!impl_->window.isVisible()) show();
    impl_->start_stepping_after_first_expose();
    const int code = platform::run_event_loop();
    impl_->timer.stop();
    impl_->steps_wait_for_expose = false;
    return impl_->tree.is_quit_requested() ? impl_->tree.get_exit_code() : code;
}

void GameWindow::close() { impl_->window.close(); }

Vector2i GameWindow::get_size() const { return impl_->frame_size(); }

void GameWindow::set_size(Vector2i size) {
    const double scale = impl_->scale();
    impl_->window.resize(std::max(1, int(size.x / scale)), std::max(1, int(size.y / scale)));
    impl_->sync_viewport();
}

void GameWindow::set_title(const std::string& title) { impl_->window.setTitle(QString::fromStdString(title)); }

void GameWindow::set_fullscreen(bool fullscreen) {
    impl_->window.setWindowState(fullscreen ? Qt::WindowFullScreen : Qt::WindowNoState);
}

void GameWindow::set_clear_color(const Color& color) {
    impl_->clear_color = render_internal::qt_color(color);
    impl_->changes.forget();
    impl_->still_runs->forget();
}

FrameStats GameWindow::get_last_frame_stats() const { return impl_->last_stats; }

void GameWindow::repaint_all() { impl_->changes.forget(); }

std::uint64_t GameWindow::get_frames_painted() const { return impl_->frames_painted; }

}  // namespace eng
