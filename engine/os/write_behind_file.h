// A per-user file replaced whole on a worker, for stores that save in a
// frame (the daily loop, the adaptive profile): a save hands over what makes
// its text (made on the worker too) and never waits for the disk. The newest
// save waiting is taken and written one write at a time (the disk lock), so a
// later save always lands last; the state lock is held only for a moment.
// Until a save lands, a store that opens the file takes the waiting text
// rather than the older file.
//
// A store that grows its file (a journal) hands over jobs instead: each runs
// on a worker with the file, every one of them and in the order handed over.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/os/store_file.h"

namespace eng::files {

// Made only through of(): its stores and a worker with its write keep the
// writer alive; once none does, the next of() makes a new one.
class WriteBehindFile : public std::enable_shared_from_this<WriteBehindFile> {
public:
    WriteBehindFile(const std::string& path, const std::string& owner) : file_(path, owner) {}

    // The one writer of the file at path in this process, shared by every store of it.
    static std::shared_ptr<WriteBehindFile> of(const std::string& path, const std::string& owner);
    // Runs every file's waiting jobs and lands its waiting text now, on the
    // calling thread (the game's end, tests).
    static void finish_all();

    const std::string& path() const { return file_.path(); }
    // The text of the save handed over and not yet written, if any.
    std::optional<std::string> waiting_text();
    // Runs `use` on the file while no write lands: reading and judging it.
    template <class Use>
    auto with_file(Use&& use) {
        const std::lock_guard writing(disk_);
        return use(file_);
    }
    // Hands the save to a worker (written here when no worker takes it):
    // `text` makes the file's text and may run on any thread. Once the
    // write lands, `landed` runs with its outcome on the thread that wrote;
    // a save replaced by a newer one before it landed is told nothing (the
    // newer one's outcome is the one that counts).
    void save(std::function<std::string()> text, std::function<void(bool written)> landed = {});
    // Hands a job to a worker (run here when no worker takes it): `job`
    // works on the file, under the disk lock, after every job handed over
    // before it, and answers whether its write landed; then `landed` runs
    // with that outcome on the thread that ran it. The job owns what it holds.
    void run_behind(std::function<bool(StoreFile&)> job, std::function<void(bool written)> landed = {});
    // Runs the waiting jobs, then writes the waiting save, now.
    void land();

private:
    std::mutex disk_, state_;
    StoreFile file_;
    std::function<std::string()> waiting_;  // empty when nothing waits
    std::function<void(bool)> landed_;
    struct Job {
        std::function<bool(StoreFile&)> work;
        std::function<void(bool)> landed;
    };
    std::deque<Job> jobs_;
};

}  // namespace eng::files
