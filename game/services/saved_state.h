// A service's own keys in the global save store ("SaveManager"): read one
// stored dictionary back, or set a few keys and write the file. Without a
// save store both do nothing.
#pragma once

#include <optional>
#include <string>

#include "engine/scene/node.h"

namespace game::services {

// The dictionary stored under `key`; nothing without a save store or when the
// stored value is no dictionary.
std::optional<eng::Dictionary> load_saved_record(const eng::Node& from, const std::string& key);

// Sets every key of `values` in the store, in their order, then writes the
// file; false without a save store or when the file was not written.
bool save_values(const eng::Node& from, const eng::Dictionary& values);

}  // namespace game::services
