// The process-wide translation registry: tables of messages (message id ->
// text), each under a locale, registered and unregistered by whoever owns
// them. A look-up in a locale takes the tables of that locale first, then
// those of its language ("fa" for "fa-IR"); among equals the table
// registered last wins. Locale codes match without regard to letter case,
// "-" and "_" alike.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace eng {

namespace translations {

using Messages = std::unordered_map<std::string, std::string>;
using TableId = std::uint64_t;

// Registers a table; the id (never 0) unregisters it.
TableId add(std::string_view locale, Messages messages);
// Unknown ids are ignored.
void remove(TableId id);
// How many tables are registered under this locale (matched as above, not by language).
int count(std::string_view locale);
// The message for `key` in `locale`; nothing when no table of it or its language holds the key.
std::optional<std::string> find(std::string_view key, std::string_view locale);

}  // namespace translations

// `key` translated into the current translation locale (system::translation_locale),
// else `key` itself.
std::string tr(std::string_view key);

}  // namespace eng
