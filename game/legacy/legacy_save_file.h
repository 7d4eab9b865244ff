// The legacy game's save file: its own "quillbrook_legacy_save.json" in the
// per-user data folder, apart from the save store's "quillbrook_save.json",
// which holds every key it ever loaded and writes them all back (so a shared
// file would bring back stale legacy values). One compact JSON object, keys
// in ascending order, written atomically.
#pragma once

#include <optional>
#include <string>

#include "game/legacy/legacy_state.h"

namespace game::legacy {

inline constexpr const char* kLegacySaveFileName = "quillbrook_legacy_save.json";

std::string default_legacy_save_path();

// Nothing when the file is missing, unreadable or holds no JSON object.
std::optional<LegacyState> read_legacy_save(const std::string& path);
// False (with a log line) when the file could not be written.
bool write_legacy_save(const std::string& path, const LegacyState& state);

}  // namespace game::legacy
