// The player's sectioned profile file ("profile", "progress", "history") in
// the per-user folder. Every write replaces the whole file atomically and
// leaves it readable by the user only; a single-key change re-reads the file
// right before it writes, so keys another step wrote a moment earlier survive.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/config_file.h"

namespace game::account {

inline constexpr std::string_view kProfileSection = "profile";
inline constexpr std::string_view kProgressSection = "progress";
inline constexpr std::string_view kHistorySection = "history";

class ProfileFile {
public:
    // `location` is a "user://" path (the controller's save_file_path) or an
    // absolute path inside the per-user folder; anything else is refused.
    explicit ProfileFile(std::string_view location);

    bool usable() const { return !path_.empty(); }
    const std::string& path() const { return path_; }

    // The file's contents; nothing when it is missing or unreadable.
    std::optional<eng::ConfigFile> read() const;
    // Replaces the file with `contents`. False when it could not be written.
    bool write(const eng::ConfigFile& contents) const;
    // Read-modify-write: a missing or unreadable file counts as empty.
    bool update(const std::function<void(eng::ConfigFile&)>& change) const;

    // One value of the file; `fallback` when the file or the key is missing.
    eng::Variant value(std::string_view section, std::string_view key, const eng::Variant& fallback = {}) const;

private:
    std::string path_;
};

}  // namespace game::account
