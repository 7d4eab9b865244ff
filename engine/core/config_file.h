// Sectioned key-value files (profile store, daily loop, learning files).
//
//   ; comment lines start with ';' or '#'
//   [profile]
//   email="kid@example.com"
//   age=9
//
//   [progress]
//   scores=[1, 2.5, {"best": 3}]
//
// Sections and their keys keep the order in which they were first written.
// Values use the notation of config_value.h, one per line, and read back as
// the same kind with the same content. Sections this game does not know are
// kept as they are. A file that cannot be read is reported and the object
// keeps what it held; nothing here ever writes a file unless save() is called.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/variant.h"

namespace eng {

namespace files {
class StoreFile;
class WriteBehindFile;
}

struct ConfigResult {
    bool ok = false;
    bool missing = false;  // load(): there is no such file
    int error_line = 0;    // 1-based line of a parse fault, 0 otherwise
    std::string error_message;
};

class ConfigFile {
public:
    // Setting nil removes the key, and the section once it has no keys left.
    void set_value(std::string_view section, std::string_view key, const Variant& value);
    Variant get_value(std::string_view section, std::string_view key, const Variant& fallback = Variant()) const;

    bool has_section(std::string_view section) const;
    bool has_section_key(std::string_view section, std::string_view key) const;
    PackedStringArray get_sections() const;
    PackedStringArray get_section_keys(std::string_view section) const;  // empty when absent
    void erase_section(std::string_view section);
    void erase_section_key(std::string_view section, std::string_view key);  // drops an emptied section
    void clear();

    // Replaces the contents with the file's; on any failure nothing changes.
    ConfigResult load(std::string_view path);
    ConfigResult parse(std::string_view text);
    // Replaces the contents with every line of the text that reads, skipping
    // the damaged ones (and the keys under a damaged section line); returns
    // how many lines it skipped.
    int salvage(std::string_view text);
    // Atomic: a crash leaves the old file or the new one. False on failure.
    bool save(std::string_view path) const;
    std::string encode_to_text() const;

private:
    Dictionary sections_;  // section name -> Dictionary of keys
};

// The contents of a store's per-user file; nothing when it is missing or
// cannot be read. A file that does not parse is set aside unchanged and its
// lines that still read are the contents.
std::optional<ConfigFile> read_config_store(files::StoreFile& file);
// The same for a file written behind: the save still waiting for its worker
// when there is one (it is newer than the file), else the file.
std::optional<ConfigFile> read_config_behind(files::WriteBehindFile& file);

}  // namespace eng
