#include "engine/os/write_behind_file.h"

#include <map>
#include <vector>

#include "engine/thread/task_pool.h"

namespace eng::files {

namespace {

std::mutex& every_lock() {
    static std::mutex lock;
    return lock;
}

std::map<std::string, std::weak_ptr<WriteBehindFile>>& every() {
    static std::map<std::string, std::weak_ptr<WriteBehindFile>> by_path;
    return by_path;
}

// The writers still in use; the entries of the others are dropped.
std::vector<std::shared_ptr<WriteBehindFile>> live_writers() {
    const std::lock_guard lock(every_lock());
    std::vector<std::shared_ptr<WriteBehindFile>> live;
    for (auto it = every().begin(); it != every().end();) {
        if (std::shared_ptr<WriteBehindFile> file = it->second.lock()) {
            live.push_back(std::move(file));
            ++it;
        } else {
            it = every().erase(it);
        }
    }
    return live;
}

}  // namespace

std::shared_ptr<WriteBehindFile> WriteBehindFile::of(const std::string& path, const std::string& owner) {
    const std::lock_guard lock(every_lock());
    std::weak_ptr<WriteBehindFile>& entry = every()[path];
    std::shared_ptr<WriteBehindFile> shared = entry.lock();
    if (!shared) {
        shared = std::make_shared<WriteBehindFile>(path, owner);
        entry = shared;
    }
    return shared;
}

void WriteBehindFile::finish_all() {
    for (const auto& file : live_writers()) file->land();
}

std::optional<std::string> WriteBehindFile::waiting_text() {
    std::function<std::string()> text;
    {
        const std::lock_guard lock(state_);
        text = waiting_;
    }
    if (!text) return std::nullopt;
    return text();
}

void WriteBehindFile::save(std::function<std::string()> text, std::function<void(bool written)> landed) {
    {
        const std::lock_guard lock(state_);
        waiting_ = std::move(text);
        landed_ = std::move(landed);
    }
    // The pool is stopping (the game's end): written here.
    if (!task_pool().submit([self = shared_from_this()] { self->land(); })) land();
}

void WriteBehindFile::run_behind(std::function<bool(StoreFile&)> job, std::function<void(bool written)> landed) {
    {
        const std::lock_guard lock(state_);
        jobs_.push_back({std::move(job), std::move(landed)});
    }
    if (!task_pool().submit([self = shared_from_this()] { self->land(); })) land();
}

void WriteBehindFile::land() {
    // Taken under the disk lock: a worker that comes later runs only what was
    // handed over after, so jobs keep their order whichever worker runs them.
    const std::lock_guard writing(disk_);
    std::deque<Job> jobs;
    {
        const std::lock_guard lock(state_);
        jobs.swap(jobs_);
    }
    // The save still waits while the jobs run: a job reading the file takes its text.
    for (Job& job : jobs) {
        const bool written = job.work(file_);
        if (job.landed) job.landed(written);
    }
    std::function<std::string()> text;
    std::function<void(bool)> landed;
    {
        const std::lock_guard lock(state_);
        text.swap(waiting_);
        landed.swap(landed_);
    }
    if (!text) return;
    const bool written = file_.write(text());
    if (landed) landed(written);
}

}  // namespace eng::files
