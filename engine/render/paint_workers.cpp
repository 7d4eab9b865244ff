// Worker threads for painting frame bands: a pool of its own, kept alive,
// so a frame pays only for waking them.
#include <QThread>
#include <QThreadPool>
#include <atomic>
#include <functional>
#include <memory>

#include "engine/os/app_info.h"
#include "engine/render/internal/canvas_painter.h"
#include "engine/render/renderer.h"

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

void run_in_parallel(int count, const std::function<void(int)>& fn, int threads) {
    if (count <= 1) {
        if (count == 1) fn(0);
        return;
    }
    // The parts are taken in turn by whoever is running: the calling thread
    // and the helpers that start in time. A helper that starts after all
    // parts are taken finds nothing to do, so the call never waits for a
    // thread the system has not scheduled yet, only for parts in progress.
    struct Parts {
        int count = 0;
        const std::function<void(int)>* fn = nullptr;  // used only while parts remain
        std::atomic<int> next{0};
        std::atomic<int> done{0};
    };
    auto parts = std::make_shared<Parts>();
    parts->count = count;
    parts->fn = &fn;
    auto take_parts = [](Parts& p) {
        for (int i = p.next.fetch_add(1); i < p.count; i = p.next.fetch_add(1)) {
            (*p.fn)(i);
            if (p.done.fetch_add(1) + 1 == p.count) p.done.notify_all();
        }
    };
    const int helpers = std::min({count, paint_thread_count(), threads > 0 ? threads : count}) - 1;
    for (int i = 0; i < helpers; ++i) paint_pool().start([parts, take_parts] { take_parts(*parts); });
    take_parts(*parts);
    // Waits as a latch does: a short spin, then asleep until the last part ends.
    for (int done = parts->done.load(); done != count; done = parts->done.load()) parts->done.wait(done);
}

}  // namespace eng::render_internal

namespace eng {

void run_side_by_side(int count, const std::function<void(int)>& work) { render_internal::run_in_parallel(count, work); }

}  // namespace eng
