/*
 * Moves a LegacyState to and from its JSON file through a StoreFile, which does the file handling.
 * The state converts itself to and from a record; this code adds the JSON text and the error line.
 */
#include "game/legacy/legacy_save_file.h"

#include "engine/core/json.h"
#include "engine/core/json_file.h"
#include "engine/os/files.h"
#include "engine/os/log.h"

namespace game::legacy {

std::string default_legacy_save_path() { return eng::files::user_store_path(kLegacySaveFileName); }

LegacySaveFile::LegacySaveFile(std::string path) : file_(std::move(path), "[MainGame]") {}

std::optional<LegacyState> LegacySaveFile::read() {
    const std::optional<eng::Dictionary> saved = eng::read_json_object_store(file_);
    if (!saved) return std::nullopt;
    return LegacyState::from_record(*saved);
}

bool LegacySaveFile::write(const LegacyState& state) {
    // A file nobody judged yet may be a damaged one: it is set aside first.
    if (!file_.opened()) read();
    // Without a read before the first write, a damaged file could be overwritten. What read()
    // returns is not needed there, only its effect on the store.
    const bool ok = file_.write(eng::json_stringify(state.to_record(), eng::JsonStyle::Sorted));
    if (!ok) eng::log::error("[MainGame] could not write the save file " + file_.path());
    return ok;
}

std::optional<LegacyState> read_legacy_save(const std::string& path) { return LegacySaveFile(path).read(); }

// Each call builds a new LegacySaveFile, so it reads the present file before writing. Keep one
// object for repeated saves.
bool write_legacy_save(const std::string& path, const LegacyState& state) { return LegacySaveFile(path).write(state); }

}  // namespace game::legacy
