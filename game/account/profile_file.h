// The player's sectioned profile file ("profile", "progress", "history") in
// the per-user folder. Every write replaces the whole file atomically, and
// the file is readable by the user only from its first byte; a single-key
// change re-reads the file right before it writes, so keys another step wrote
// a moment earlier survive. A file that cannot be read is kept aside as
// "<file>.corrupt-<unix seconds>" before anything could overwrite it. While
// the file stays as the game last read or wrote it (same file, size and
// modification time), a read takes the contents kept in memory rather than
// parsing the file again.
//
// A write may also be left to a worker (write_behind): until it lands, reads
// in the game take the contents it carries, a later write of the same file
// (behind or not) is never overtaken by it, and finish_writes_behind() lands
// whatever is still waiting before the game ends.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/config_file.h"
#include "engine/os/store_file.h"

namespace game::account {

inline constexpr std::string_view kProfileSection = "profile";
inline constexpr std::string_view kProgressSection = "progress";
inline constexpr std::string_view kHistorySection = "history";

class ProfileFile {
public:
    // `location` is a "user://" path (the controller's save_file_path) or an
    // absolute path inside the per-user folder; anything else is refused.
    explicit ProfileFile(std::string_view location);

    bool usable() const { return !store_.path().empty(); }
    const std::string& path() const { return store_.path(); }

    // The file's contents; nothing when it is missing or unreadable (an
    // unreadable one is set aside first).
    std::optional<eng::ConfigFile> read() const;
    // Replaces the file with `contents`. False when it could not be written,
    // or when a damaged file there could not be set aside.
    bool write(const eng::ConfigFile& contents) const;
    // Replaces the file with `contents` on a worker; `done` runs on the main
    // thread with the outcome, unless a later write of the file came first
    // (then that one's outcome is what counts).
    void write_behind(const eng::ConfigFile& contents, std::function<void(bool written)> done) const;
    // Lands every write still waiting, on the calling thread.
    static void finish_writes_behind();
    // Read-modify-write: a missing or unreadable file counts as empty.
    bool update(const std::function<void(eng::ConfigFile&)>& change) const;
    // The same change, its write left to a worker as write_behind leaves it.
    void update_behind(const std::function<void(eng::ConfigFile&)>& change, std::function<void(bool written)> done) const;

    // One value of the file; `fallback` when the file or the key is missing.
    eng::Variant value(std::string_view section, std::string_view key, const eng::Variant& fallback = {}) const;

    // Drops every file's contents kept in memory (bounded by the file's own
    // caps): the next read parses its file again.
    static void forget_kept_contents();

private:
    // Reading and judging the file is what every caller asks of it; the store
    // remembers what it found (set aside, or stuck) for the writes after.
    mutable eng::files::StoreFile store_;
};

}  // namespace game::account
