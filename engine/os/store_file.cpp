#include "engine/os/store_file.h"

#include <cstdint>
#include <mutex>
#include <set>

#include "engine/os/clock.h"
#include "engine/os/files.h"
#include "engine/os/log.h"

namespace eng::files {

std::string free_aside_name(std::string_view path, std::string_view kind) {
    const auto seconds = static_cast<std::int64_t>(clock::unix_time());
    const std::string base = std::string(path) + "." + std::string(kind) + "-" + std::to_string(seconds);
    std::string candidate = base;
    for (int n = 2; exists(candidate); ++n) candidate = base + "-" + std::to_string(n);
    return candidate;
}

std::string free_corrupt_name(std::string_view path) { return free_aside_name(path, "corrupt"); }

namespace {
// The paths whose last write failed, of every store in this process.
class FailedWrites {
public:
    static FailedWrites& shared() {
        static FailedWrites failed;
        return failed;
    }
    bool note(const std::string& path, bool written) {
        const std::lock_guard lock(mutex_);
        if (written) paths_.erase(path);
        else paths_.insert(path);
        return written;
    }
    bool any_inside(const std::string& folder) const {
        if (folder.empty()) return false;
        const std::lock_guard lock(mutex_);
        const std::string prefix = folder + "/";
        const auto first = paths_.lower_bound(prefix);
        return first != paths_.end() && first->starts_with(prefix);
    }

private:
    mutable std::mutex mutex_;
    std::set<std::string> paths_;
};
}  // namespace

StoreFile::StoreFile(std::string path, std::string owner, FailureNotice notice)
    : path_(std::move(path)), owner_(std::move(owner)), notice_(notice) {}

void StoreFile::open() {
    if (!opened_) remove_stale_temporaries(path_);
    opened_ = true;
}

std::optional<std::string> StoreFile::read() {
    open();
    // Something else in the file's place (a folder) is not the store's to
    // move: writes fail on it and say so.
    if (!path_.empty() && is_link(path_)) {
        set_aside("it is a link");
        return std::nullopt;
    }
    if (path_.empty() || !is_file(path_)) return std::nullopt;
    std::optional<std::string> text = read_text(path_);
    if (!text) set_aside("the file could not be read");
    return text;
}

bool StoreFile::set_aside(std::string_view reason) {
    const std::string aside = free_corrupt_name(path_);
    if (rename(path_, aside)) {
        aside_path_ = aside;
        log::error(owner_ + " " + path_ + " is unusable (" + std::string(reason) + "); kept it as " + aside + ".");
        return true;
    }
    writes_refused_ = true;
    log::error(owner_ + " " + path_ + " is unusable (" + std::string(reason) +
               ") and could not be moved aside; it is not written again in this run so nothing in it is lost.");
    return false;
}

bool StoreFile::write(std::string_view text) {
    if (path_.empty()) return false;
    // A link put in the file's place while the game runs.
    if (is_link(path_)) set_aside("it is a link");
    return noted(!writes_refused_ && write_text_atomic(path_, text));
}

bool StoreFile::append(std::string_view text) {
    open();
    if (path_.empty()) return false;
    if (is_link(path_)) set_aside("it is a link");
    return noted(!writes_refused_ && append_text(path_, text));
}

bool StoreFile::noted(bool written) const {
    return notice_ == FailureNotice::listed ? FailedWrites::shared().note(path_, written) : written;
}

bool StoreFile::any_write_failing() { return FailedWrites::shared().any_inside(user_dir()); }

}  // namespace eng::files
