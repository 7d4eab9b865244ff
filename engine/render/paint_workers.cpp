// Worker threads for painting frame bands: a pool of its own, kept alive,
// so a frame pays only for waking them.
#include <QThread>
#include <QThreadPool>
#include <functional>
#include <latch>

#include "engine/os/app_info.h"
#include "engine/render/internal/canvas_painter.h"

namespace eng::render_internal {

namespace {

// Enough bands to share a frame, leaving cores to the rest of the game.
constexpr int kMaxPaintThreads = 8;

QThreadPool& paint_pool() {
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool();
        p->setMaxThreadCount(paint_thread_count());
        p->setExpiryTimeout(-1);
        return p;
    }();
    return *pool;
}

}  // namespace

// <prefix>PAINT_THREADS overrides the count (1 paints on the calling thread only).
int paint_thread_count() {
    static const int count = [] {
        const int wanted = qEnvironmentVariableIntValue(env_name("PAINT_THREADS").c_str());
        if (wanted > 0) return std::min(wanted, 64);
        return std::clamp(QThread::idealThreadCount() / 2, 1, kMaxPaintThreads);
    }();
    return count;
}

void run_in_parallel(int count, const std::function<void(int)>& fn) {
    if (count <= 1) {
        fn(0);
        return;
    }
    std::latch done(count - 1);
    for (int i = 1; i < count; ++i) {
        paint_pool().start([&fn, &done, i] {
            fn(i);
            done.count_down();
        });
    }
    fn(0);
    done.wait();
}

}  // namespace eng::render_internal
