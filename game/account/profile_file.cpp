#include "game/account/profile_file.h"

#include <map>
#include <mutex>

#include "engine/os/files.h"

namespace game::account {

namespace {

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

std::string profile_path_inside_user_folder(std::string_view location) {
    const std::optional<std::string> resolved = eng::files::resolve_resource_path(location);
    const std::string user_root = eng::files::user_dir();
    if (resolved && resolved->size() > user_root.size() && resolved->rfind(user_root + "/", 0) == 0) return *resolved;
    return {};
}

}  // namespace

ProfileFile::ProfileFile(std::string_view location)
    : store_(profile_path_inside_user_folder(location), "[Starlingmoor]") {}

std::optional<eng::ConfigFile> ProfileFile::read() const {
    if (!usable()) return std::nullopt;
    KnownContents& known = KnownContents::shared();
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
    const bool written = store_.write(contents.encode_to_text());
    known.remember(path(), written ? eng::files::file_stamp(path()) : std::nullopt, contents);
    return written;
}

bool ProfileFile::update(const std::function<void(eng::ConfigFile&)>& change) const {
    eng::ConfigFile contents = read().value_or(eng::ConfigFile{});
    change(contents);
    return write(contents);
}

eng::Variant ProfileFile::value(std::string_view section, std::string_view key, const eng::Variant& fallback) const {
    const std::optional<eng::ConfigFile> contents = read();
    return contents ? contents->get_value(section, key, fallback) : fallback;
}

}  // namespace game::account
