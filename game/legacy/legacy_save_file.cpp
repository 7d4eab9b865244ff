#include "game/legacy/legacy_save_file.h"

#include "engine/core/json.h"
#include "engine/os/files.h"
#include "engine/os/log.h"

namespace game::legacy {

std::string default_legacy_save_path() { return eng::files::user_path(kLegacySaveFileName); }

std::optional<LegacyState> read_legacy_save(const std::string& path) {
    if (path.empty() || !eng::files::is_file(path)) return std::nullopt;
    const std::optional<std::string> text = eng::files::read_text(path);
    if (!text) return std::nullopt;
    const eng::JsonParseResult parsed = eng::json_parse(*text);
    if (!parsed.ok || !parsed.value.is_dictionary()) return std::nullopt;
    return LegacyState::from_record(parsed.value.as_dictionary());
}

bool write_legacy_save(const std::string& path, const LegacyState& state) {
    const bool ok = !path.empty() &&
                    eng::files::write_text_atomic(path, eng::json_stringify(state.to_record(), eng::JsonStyle::Sorted));
    if (!ok) eng::log::error("[MainGame] could not write the save file " + path);
    return ok;
}

}  // namespace game::legacy
