// The legacy game's save file: its own "quillbrook_legacy_save.json" in the
// per-user data folder, apart from the save store's "quillbrook_save.json",
// which holds every key it ever loaded and writes them all back (so a shared
// file would bring back stale legacy values). One compact JSON object, keys
// in ascending order, written atomically. Opening it clears the temporaries
// of killed saves; a damaged file is kept aside as
// "<file>.corrupt-<unix seconds>", never overwritten.
#pragma once

#include <optional>
#include <string>

#include "engine/os/store_file.h"
#include "game/legacy/legacy_state.h"

namespace game::legacy {

inline constexpr const char* kLegacySaveFileName = "quillbrook_legacy_save.json";

std::string default_legacy_save_path();

class LegacySaveFile {
public:
    explicit LegacySaveFile(std::string path);
    const std::string& path() const { return file_.path(); }

    // Nothing when the file is missing, or unreadable or without a JSON
    // object (then it is set aside).
    std::optional<LegacyState> read();
    // False (with a log line) when the file could not be written, or a
    // damaged file there could not be set aside.
    bool write(const LegacyState& state);

private:
    eng::files::StoreFile file_;
};

// One read or one write of the file at path.
std::optional<LegacyState> read_legacy_save(const std::string& path);
bool write_legacy_save(const std::string& path, const LegacyState& state);

}  // namespace game::legacy
