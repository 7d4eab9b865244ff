/*
 * Turns a path into text in up to three steps; a path that does not resolve and one that names no
 * file both give not_found, so open_failed means the file was there but reading it gave nothing.
 */
#include "game/services/content_file.h"

#include "engine/os/files.h"

namespace game::services {

ContentFile read_content_file(const std::string& file_path) {
    const auto resolved = eng::files::resolve_resource_path(file_path);
    if (!resolved || !eng::files::is_file(*resolved)) return {ContentFileError::not_found, {}};
    auto text = eng::files::read_text(*resolved);
    if (!text) return {ContentFileError::open_failed, {}};
    return {ContentFileError::none, std::move(*text)};
}

}  // namespace game::services
