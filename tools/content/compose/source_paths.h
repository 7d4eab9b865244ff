// Files named by a recipe are relative to the sources folder; a name that is
// absolute or climbs out of that folder is refused.
#pragma once

#include <optional>
#include <string>

#include "engine/core/variant.h"

namespace content {

std::optional<std::string> source_file(const std::string& root, const eng::Variant& relative);

}  // namespace content
