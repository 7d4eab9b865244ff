// Reading the warm-up's packaged banks: each can be parsed on a worker ahead
// of its turn, so the frame that merges a bank does not also parse it. A
// bank nobody asked ahead for is parsed when it is read.
#pragma once

#include <optional>
#include <string>

#include "engine/core/variant.h"

namespace game::dictionary {

// Starts parsing the bank on a worker; false when the file cannot be loaded that way.
bool parse_bank_ahead(const std::string& path);
// True while a worker is still parsing the bank.
bool bank_parsing(const std::string& path);
// The parsed bank: the worker's result when there is one (waited for if it
// is still running), else parsed now; none for a missing or damaged file.
std::optional<eng::Variant> read_bank(const std::string& path);
// The bank parsed now; none for a missing or damaged file. A damaged file,
// and one that holds no entries at all ([] or {} or a bare value), is named
// in the error log.
std::optional<eng::Variant> read_bank_now(const std::string& path);

}  // namespace game::dictionary
