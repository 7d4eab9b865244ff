#include "game/account/profile_file.h"

#include <map>
#include <mutex>

#include "engine/os/files.h"
#include "engine/thread/main_thread_queue.h"
#include "engine/thread/task_pool.h"

namespace game::account {

namespace {

constexpr const char* kLogOwner = "[Starlingmoor]";
// Its writes' outcomes go to their callers, which tell the player.
constexpr auto kNotice = eng::files::StoreFile::FailureNotice::told_by_owner;

// The contents last read or written of each profile file, with the file's
// stamp at that moment. While the file keeps that stamp a read is a copy of
// them (copies share their storage until one is changed) instead of a parse
// of the whole file, which grows with every puzzle solved.
class KnownContents {
public:
    static KnownContents& shared() {
        static KnownContents known;
        return known;
    }
    std::optional<eng::ConfigFile> current(const std::string& path) const {
        const std::optional<eng::files::FileStamp> stamp = eng::files::file_stamp(path);
        const std::lock_guard lock(mutex_);
        const auto it = by_path_.find(path);
        if (!stamp || it == by_path_.end() || it->second.stamp != *stamp) return std::nullopt;
        return it->second.contents;
    }
    void remember(const std::string& path, const std::optional<eng::files::FileStamp>& stamp,
                  const std::optional<eng::ConfigFile>& contents) {
        const std::lock_guard lock(mutex_);
        if (stamp && contents) {
            by_path_[path] = {*stamp, *contents};
        } else {
            by_path_.erase(path);
        }
    }

    void forget_all() {
        const std::lock_guard lock(mutex_);
        by_path_.clear();
    }

private:
    struct Entry {
        eng::files::FileStamp stamp;
        eng::ConfigFile contents;
    };
    mutable std::mutex mutex_;
    std::map<std::string, Entry> by_path_;
};

// Writes waiting for a worker, newest per file. Each write carries a number
// that grows with every write of any file; a waiting write lands only while
// it is still the newest of its file, so an older one never replaces a newer
// one. Writes to disk go one at a time; whoever lands a write posts its
// outcome to the main thread.
class WritesBehind {
public:
    static WritesBehind& shared() {
        static WritesBehind writes;
        return writes;
    }
    std::optional<eng::ConfigFile> waiting(const std::string& path) const {
        const std::lock_guard lock(state_);
        const auto it = waiting_.find(path);
        if (it == waiting_.end()) return std::nullopt;
        return it->second.contents;
    }
    std::uint64_t queue(const std::string& path, const eng::ConfigFile& contents, std::function<void(bool)> done) {
        const std::lock_guard lock(state_);
        waiting_[path] = {++serial_, contents, std::move(done)};
        return serial_;
    }
    // Lands the write numbered `serial` if it is still the newest of `path`.
    void land(const std::string& path, std::uint64_t serial) {
        const std::lock_guard disk(disk_);
        Waiting write;
        {
            const std::lock_guard lock(state_);
            const auto it = waiting_.find(path);
            if (it == waiting_.end() || it->second.serial != serial) return;
            write = it->second;
        }
        // Encoded here, off the main thread: the text grows with the saved history.
        const bool written = eng::files::StoreFile(path, kLogOwner, kNotice).write(write.contents.encode_to_text());
        const std::optional<eng::files::FileStamp> stamp = written ? eng::files::file_stamp(path) : std::nullopt;
        {
            const std::lock_guard lock(state_);
            const auto it = waiting_.find(path);
            if (it != waiting_.end() && it->second.serial == serial) {
                KnownContents::shared().remember(path, stamp, write.contents);
                waiting_.erase(it);
            }
        }
        eng::main_thread_queue().post([done = std::move(write.done), written] { done(written); });
    }
    // A write made here and now: whatever waits for `path` is older, and dropped.
    template <class Write>
    bool write_now(const std::string& path, Write&& write) {
        const std::lock_guard disk(disk_);
        {
            const std::lock_guard lock(state_);
            waiting_.erase(path);
        }
        return write();
    }
    void land_all() {
        std::vector<std::pair<std::string, std::uint64_t>> all;
        {
            const std::lock_guard lock(state_);
            for (const auto& [path, write] : waiting_) all.emplace_back(path, write.serial);
        }
        for (const auto& [path, serial] : all) land(path, serial);
    }

private:
    struct Waiting {
        std::uint64_t serial = 0;
        eng::ConfigFile contents;
        std::function<void(bool)> done;
    };
    mutable std::mutex state_;
    std::mutex disk_;
    std::map<std::string, Waiting> waiting_;
    std::uint64_t serial_ = 0;
};

}  // namespace

ProfileFile::ProfileFile(std::string_view location) : store_(eng::files::resolve_store_path(location), kLogOwner, kNotice) {}

std::optional<eng::ConfigFile> ProfileFile::read() const {
    if (!usable()) return std::nullopt;
    KnownContents& known = KnownContents::shared();
    if (std::optional<eng::ConfigFile> contents = WritesBehind::shared().waiting(path())) {
        store_.open();
        return contents;
    }
    if (std::optional<eng::ConfigFile> contents = known.current(path())) {
        store_.open();
        return contents;
    }
    // Stamped before reading: a change in between only makes the next read read again.
    const std::optional<eng::files::FileStamp> stamp = eng::files::file_stamp(path());
    std::optional<eng::ConfigFile> contents = eng::read_config_store(store_);
    known.remember(path(), stamp, contents);
    return contents;
}

void ProfileFile::forget_kept_contents() { KnownContents::shared().forget_all(); }

bool ProfileFile::write(const eng::ConfigFile& contents) const {
    if (!usable()) return false;
    KnownContents& known = KnownContents::shared();
    // A file nobody judged yet may be a damaged one: it is set aside first.
    if (!store_.opened()) read();
    const std::string text = contents.encode_to_text();
    return WritesBehind::shared().write_now(path(), [&] {
        const bool written = store_.write(text);
        known.remember(path(), written ? eng::files::file_stamp(path()) : std::nullopt, contents);
        return written;
    });
}

void ProfileFile::write_behind(const eng::ConfigFile& contents, std::function<void(bool written)> done) const {
    if (usable() && !store_.opened()) read();  // a damaged file is set aside first
    if (!usable() || store_.writes_refused()) {
        done(false);
        return;
    }
    const std::string target = path();
    const std::uint64_t serial = WritesBehind::shared().queue(target, contents, std::move(done));
    auto land = [target, serial] { WritesBehind::shared().land(target, serial); };
    // Without a worker to take it the write lands here and now.
    if (!eng::task_pool().submit(land)) land();
}

void ProfileFile::finish_writes_behind() { WritesBehind::shared().land_all(); }

bool ProfileFile::update(const std::function<void(eng::ConfigFile&)>& change) const {
    eng::ConfigFile contents = read().value_or(eng::ConfigFile{});
    change(contents);
    return write(contents);
}

void ProfileFile::update_behind(const std::function<void(eng::ConfigFile&)>& change,
                                std::function<void(bool written)> done) const {
    eng::ConfigFile contents = read().value_or(eng::ConfigFile{});
    change(contents);
    write_behind(contents, std::move(done));
}

eng::Variant ProfileFile::value(std::string_view section, std::string_view key, const eng::Variant& fallback) const {
    const std::optional<eng::ConfigFile> contents = read();
    return contents ? contents->get_value(section, key, fallback) : fallback;
}

}  // namespace game::account
