// JSON files read whole: packaged content, and the per-user files of stores.
#pragma once

#include <optional>
#include <string_view>

#include "engine/core/json.h"
#include "engine/core/variant.h"

namespace eng {

namespace files {
class StoreFile;
}

// A packaged JSON file: nothing when it is missing; one that is there but
// cannot be read or parsed is named in the error log (with `owner` first), so
// damaged content never goes unnoticed.
std::optional<Variant> read_packaged_json(std::string_view path, std::string_view owner);

// The JSON object of a store's per-user file; nothing when it is missing, or
// cannot be read or holds no JSON object (the store then has set it aside).
// A text beyond max_bytes counts as no JSON.
std::optional<Dictionary> read_json_object_store(files::StoreFile& file,
                                                 std::size_t max_bytes = kJsonDefaultMaxBytes);

}  // namespace eng
