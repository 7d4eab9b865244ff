/*
 * Resolves a recipe's file value against the root; anything but a non-empty string gives no path.
 */
#include "tools/content/compose/source_paths.h"

#include "engine/os/files.h"

namespace content {

std::optional<std::string> source_file(const std::string& root, const eng::Variant& relative) {
    if (!relative.is_string() || relative.as_string().empty()) return std::nullopt;
    return eng::files::resolve_inside(root, relative.as_string());
}

}  // namespace content
