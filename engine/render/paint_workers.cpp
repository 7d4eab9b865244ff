// Worker threads for painting frame bands: a pool of its own, kept alive,
// so a frame pays only for waking them, and the caller for waking one.
#include <QThread>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/os/app_info.h"
#include "engine/render/internal/canvas_painter.h"
#include "engine/render/renderer.h"

namespace eng::render_internal {

namespace {

// Enough bands to share a frame, leaving cores to the rest of the game.
constexpr int kMaxPaintThreads = 8;

// The helpers wait on the standard library's own lock and wake-up, so a
// race detector sees every hand-over of a job from the caller to a helper.
class PaintHelpers {
public:
    explicit PaintHelpers(int count) {
        for (int i = 0; i < count; ++i) threads_.emplace_back([this] { run(); });
    }

    void start(std::function<void()> job) {
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(job));
        }
        wake_.notify_one();
    }

private:
    [[noreturn]] void run() {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return !jobs_.empty(); });
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            job();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> threads_;
};

// Made once and never torn down: a helper holds only the parts of a frame in
// progress, and no frame is in progress once main has returned.
PaintHelpers& paint_pool() {
    static auto* pool = new PaintHelpers(paint_thread_count() - 1);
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

// The parts are taken in turn by whoever is running: the caller once it
// finishes and the helpers that start in time. A helper that starts after
// all parts are taken finds nothing to do, so finishing never waits for a
// thread the system has not scheduled yet, only for parts in progress.
struct ParallelParts::Parts {
    int count = 0;
    std::function<void(int)> fn;  // used only while parts remain
    std::atomic<int> next{0};
    std::atomic<int> done{0};

    void take() {
        for (int i = next.fetch_add(1); i < count; i = next.fetch_add(1)) {
            fn(i);
            if (done.fetch_add(1) + 1 == count) done.notify_all();
        }
    }
};

namespace {

// Waking a sleeping thread costs the waker microseconds (tens in a virtual
// machine): the caller wakes one helper, which wakes the rest.
template <class Parts>
void start_helpers(const std::shared_ptr<Parts>& parts, int helpers) {
    if (helpers <= 0) return;
    paint_pool().start([parts, rest = helpers - 1] {
        for (int i = 0; i < rest; ++i) paint_pool().start([parts] { parts->take(); });
        parts->take();
    });
}

}  // namespace

ParallelParts::ParallelParts(int count, std::function<void(int)> fn, int helpers) : parts_(std::make_shared<Parts>()) {
    parts_->count = count;
    parts_->fn = std::move(fn);
    start_helpers(parts_, std::min({helpers, count, paint_thread_count() - 1}));
}

BackgroundParts::BackgroundParts(int count, std::function<void(int)> fn)
    : parts_(std::make_shared<ParallelParts::Parts>()) {
    parts_->count = count;
    parts_->fn = std::move(fn);
    start_helpers(parts_, std::min(count, paint_thread_count()));
}

bool BackgroundParts::finished() const { return parts_->done.load() == parts_->count; }

ParallelParts::~ParallelParts() { finish(); }

void ParallelParts::finish() {
    if (!parts_) return;
    parts_->take();
    // Waits as a latch does: a short spin, then asleep until the last part ends.
    for (int done = parts_->done.load(); done != parts_->count; done = parts_->done.load()) parts_->done.wait(done);
    parts_.reset();
}

void run_in_parallel(int count, const std::function<void(int)>& fn, int threads) {
    if (count <= 1) {
        if (count == 1) fn(0);
        return;
    }
    ParallelParts(count, fn, std::min(count, threads > 0 ? threads : count) - 1).finish();
}

}  // namespace eng::render_internal

namespace eng {

void run_side_by_side(int count, const std::function<void(int)>& work) { render_internal::run_in_parallel(count, work); }

}  // namespace eng
