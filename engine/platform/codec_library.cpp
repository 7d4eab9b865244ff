#include "engine/platform/codec_library.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/os/log.h"
#include "engine/platform/engine_module.h"
#include "engine/thread/task_pool.h"

namespace eng::platform {

namespace {

using Clock = std::chrono::steady_clock;
using Api = codecs::CodecLibraryApi;

// The module's state, shared with every table and hold handed out and with
// the closer: a table let go after the process's statics went (a decoder
// kept by another static, a worker's last task) still finds it.
class CodecModuleState : public std::enable_shared_from_this<CodecModuleState> {
public:
    CodecLibrary acquire(std::string* error) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return !changing_; });  // one load or unload at a time
        if (!module_.table && !open(lock, error)) return nullptr;
        ++holds_;
        return CodecLibrary(static_cast<const Api*>(module_.table),
                            [state = shared_from_this()](const Api*) { state->release(); });
    }

    CodecLibraryHold hold() {
        bool needs_opening = false;
        {
            std::lock_guard lock(mutex_);
            ++holds_;
            needs_opening = !module_.table;
        }
        std::shared_ptr<CodecModuleState> state = shared_from_this();
        if (needs_opening) task_pool().submit([state] { state->acquire(nullptr); });
        return CodecLibraryHold(state.get(), [state](const void*) { state->release(); });
    }

    void set_idle_time(std::chrono::milliseconds idle) {
        {
            std::lock_guard lock(mutex_);
            idle_time_ = idle;
        }
        changed_.notify_all();
    }

    bool is_open() {
        std::lock_guard lock(mutex_);
        return module_.table != nullptr;
    }

    bool wait_closed(std::chrono::milliseconds limit) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, limit, [this] { return !module_.table && !changing_; });
    }

    // The closer's loop: the module goes once the idle time passed with
    // nothing holding it, here rather than on whichever thread let go last.
    void close_when_idle() {
        std::unique_lock lock(mutex_);
        while (!quitting_) {
            if (!module_.table || holds_ > 0) {
                changed_.wait(lock);
            } else if (Clock::now() >= idle_since_ + idle_time_) {
                close_now(lock);
            } else {
                changed_.wait_until(lock, idle_since_ + idle_time_);
            }
        }
    }

    // Ends the closer's loop and joins it; the module, if open, stays for
    // the process's end.
    void quit() {
        std::thread closer;
        {
            std::lock_guard lock(mutex_);
            quitting_ = true;
            closer = std::move(closer_);
        }
        changed_.notify_all();
        if (closer.joinable()) closer.join();
    }

private:
    // Loads the library with the lock let go, so that a hold asked for on
    // the main thread meanwhile does not wait for it.
    bool open(std::unique_lock<std::mutex>& lock, std::string* error) {
        std::string why;
        changing_ = true;
        lock.unlock();
        ModuleHandle opened = open_module_handle(Api::kFile, Api::kEntry, Api::kVersion, &why);
        lock.lock();
        changing_ = false;
        module_ = opened;
        changed_.notify_all();
        if (!module_.table) {
            if (!failure_said_) log::error("[Codecs] Videos cannot be decoded: " + why);
            failure_said_ = true;
            if (error) *error = why;
            return false;
        }
        if (!closer_.joinable() && !quitting_) closer_ = std::thread([this] { close_when_idle(); });
        return true;
    }

    void release() {
        {
            std::lock_guard lock(mutex_);
            --holds_;
            if (holds_ == 0) idle_since_ = Clock::now();
        }
        changed_.notify_all();
    }

    // Unloads the library with the lock let go: a hold taken or let go on
    // the main thread meanwhile does not wait for it.
    void close_now(std::unique_lock<std::mutex>& lock) {
        ModuleHandle closing = module_;
        module_ = {};
        changing_ = true;  // a decoder made meanwhile waits, then loads it afresh
        lock.unlock();
        close_module(closing);
        lock.lock();
        changing_ = false;
        changed_.notify_all();
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    ModuleHandle module_;
    int holds_ = 0;
    Clock::time_point idle_since_ = Clock::now();
    std::chrono::milliseconds idle_time_ = kCodecLibraryIdleTime;
    bool changing_ = false;  // being loaded or unloaded, with the lock let go
    bool failure_said_ = false;
    bool quitting_ = false;
    std::thread closer_;
};

// The process's module: at its end the closer stops, and the state stays for
// whatever still holds a table.
class CodecModule {
public:
    ~CodecModule() { state_->quit(); }
    CodecModuleState& state() { return *state_; }

private:
    std::shared_ptr<CodecModuleState> state_ = std::make_shared<CodecModuleState>();
};

CodecModuleState& codec_module() {
    static CodecModule module;
    return module.state();
}

}  // namespace

CodecLibrary codec_library(std::string* error) { return codec_module().acquire(error); }

CodecLibraryHold hold_codec_library() { return codec_module().hold(); }

void set_codec_library_idle_time(std::chrono::milliseconds idle) { codec_module().set_idle_time(idle); }

bool codec_library_open() { return codec_module().is_open(); }

bool wait_for_codec_library_closed(std::chrono::milliseconds limit) { return codec_module().wait_closed(limit); }

}  // namespace eng::platform
