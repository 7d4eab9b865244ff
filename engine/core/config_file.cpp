#include "engine/core/config_file.h"

#include <algorithm>

#include "engine/core/config_value.h"
#include "engine/core/string_utils.h"
#include "engine/os/files.h"
#include "engine/os/store_file.h"
#include "engine/os/write_behind_file.h"

namespace eng {

namespace {
// Names made only of these characters are written bare, all others quoted.
bool is_bare_name(std::string_view name) {
    if (name.empty()) return false;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                  c == '-' || c == '.' || c == '/';
        if (!ok) return false;
    }
    return true;
}

std::string name_text(std::string_view name) {
    return is_bare_name(name) ? std::string(name) : value_to_config_text(Variant(name));
}

// A section or key name: a quoted text, or the bare text trimmed.
bool read_name(std::string_view text, std::string& out, std::string& error) {
    std::string trimmed = trim(text);
    if (begins_with(trimmed, "\"")) {
        ConfigValueRead read = config_text_to_value(trimmed);
        if (!read.ok || !read.value.is_string()) {
            error = "bad quoted name";
            return false;
        }
        out = read.value.as_string();
        return true;
    }
    if (trimmed.empty()) {
        error = "empty name";
        return false;
    }
    out = std::move(trimmed);
    return true;
}

ConfigResult failure(int line, std::string message) {
    ConfigResult r;
    r.error_line = line;
    r.error_message = std::move(message);
    return r;
}

// Where a key line's '=' stands: the first one outside a quoted key.
std::size_t key_end(std::string_view line) {
    std::size_t start = line.find_first_not_of(" \t");
    if (start != std::string_view::npos && line[start] == '"') {
        for (std::size_t i = start + 1; i < line.size(); ++i) {
            if (line[i] == '\\') ++i;
            else if (line[i] == '"') return line.find('=', i);
        }
        return std::string_view::npos;
    }
    return line.find('=');
}
}  // namespace

void ConfigFile::set_value(std::string_view section, std::string_view key, const Variant& value) {
    if (value.is_nil()) {
        erase_section_key(section, key);
        return;
    }
    // The section is taken out while it changes: held once, it is changed in
    // place rather than copied whole for each key set.
    Variant& slot = sections_[section];
    Dictionary keys = slot.as_dictionary();
    slot = Variant();
    keys.set(key, value);
    slot = Variant(std::move(keys));
}

Variant ConfigFile::get_value(std::string_view section, std::string_view key, const Variant& fallback) const {
    const Variant* keys = sections_.find(section);
    return keys ? keys->as_dictionary().get(key, fallback) : fallback;
}

bool ConfigFile::has_section(std::string_view section) const { return sections_.has(section); }

bool ConfigFile::has_section_key(std::string_view section, std::string_view key) const {
    const Variant* keys = sections_.find(section);
    return keys && keys->as_dictionary().has(key);
}

PackedStringArray ConfigFile::get_sections() const { return sections_.keys(); }

PackedStringArray ConfigFile::get_section_keys(std::string_view section) const {
    const Variant* keys = sections_.find(section);
    return keys ? keys->as_dictionary().keys() : PackedStringArray{};
}

void ConfigFile::erase_section(std::string_view section) { sections_.erase(section); }

void ConfigFile::erase_section_key(std::string_view section, std::string_view key) {
    const Variant* found = sections_.find(section);
    if (!found || !found->as_dictionary().has(key)) return;
    Dictionary keys = found->as_dictionary();
    keys.erase(key);
    if (keys.empty()) sections_.erase(section);
    else sections_.set(section, keys);
}

void ConfigFile::clear() { sections_.clear(); }

ConfigResult ConfigFile::load(std::string_view path) {
    if (!files::is_file(path)) {
        ConfigResult r = failure(0, "file not found: " + std::string(path));
        r.missing = !files::exists(path);
        return r;
    }
    std::optional<std::string> text = files::read_text(path);
    if (!text) return failure(0, "cannot read file: " + std::string(path));
    return parse(*text);
}

namespace {

// Reads the lines of a config text into sections. Strictly, the first
// damaged line stops it and is told; salvaging, each damaged line is skipped
// (with the keys under a damaged section line, whose section is unknown) and
// counted in `skipped`.
ConfigResult read_sections(std::string_view text, bool salvage, Dictionary& parsed, int& skipped) {
    // No value is written with a NUL byte: one in the file is damage (a tail
    // of zeros after a crash, stray bytes), not text.
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos && !salvage) {
        const auto line = 1 + std::count(text.begin(), text.begin() + std::ptrdiff_t(nul), '\n');
        return failure(int(line), "NUL byte");
    }
    std::string section;
    bool in_section = false;
    Dictionary keys;  // of the section being read
    auto close_section = [&] {
        if (!in_section) return;
        Dictionary merged = parsed.get(section).as_dictionary();  // a section may appear twice
        merged.merge(keys);
        parsed.set(section, merged);
    };
    int line_number = 0;
    ConfigResult fault;
    const auto damaged = [&](std::string message) {
        if (fault.error_line == 0) fault = failure(line_number, std::move(message));
        ++skipped;
        return !salvage;
    };
    for (std::string_view rest = text; !rest.empty() || line_number == 0;) {
        std::size_t newline = rest.find('\n');
        std::string_view line = rest.substr(0, newline);
        rest = newline == std::string_view::npos ? std::string_view() : rest.substr(newline + 1);
        ++line_number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.find('\0') != std::string_view::npos) {
            if (damaged("NUL byte")) return fault;
            continue;
        }
        std::string trimmed = trim(line);
        if (trimmed.empty() || trimmed[0] == ';' || trimmed[0] == '#') continue;
        std::string error;
        if (trimmed[0] == '[') {
            std::string name;
            const bool closed = trimmed.back() == ']';
            if (!closed || !read_name(std::string_view(trimmed).substr(1, trimmed.size() - 2), name, error)) {
                close_section();
                in_section = false;
                if (damaged(closed ? "bad section name: " + error : "section line without ']'")) return fault;
                continue;
            }
            close_section();
            section = std::move(name);
            in_section = true;
            keys = Dictionary();
            if (!parsed.has(section)) parsed.set(section, Dictionary());  // empty sections are kept too
            continue;
        }
        if (!in_section) {
            if (damaged("key outside a section")) return fault;
            continue;
        }
        std::size_t equals = key_end(line);
        if (equals == std::string_view::npos) {
            if (damaged("expected key=value")) return fault;
            continue;
        }
        std::string key;
        if (!read_name(line.substr(0, equals), key, error)) {
            if (damaged("bad key: " + error)) return fault;
            continue;
        }
        ConfigValueRead value = config_text_to_value(line.substr(equals + 1));
        if (!value.ok) {
            if (damaged("bad value of '" + key + "': " + value.error)) return fault;
            continue;
        }
        keys.set(key, value.value);
    }
    close_section();
    if (fault.error_line != 0) return fault;
    ConfigResult ok;
    ok.ok = true;
    return ok;
}

}  // namespace

ConfigResult ConfigFile::parse(std::string_view text) {
    Dictionary parsed;  // section -> keys, in order of first appearance
    int skipped = 0;
    ConfigResult result = read_sections(text, false, parsed, skipped);
    if (result.ok) sections_ = std::move(parsed);
    return result;
}

int ConfigFile::salvage(std::string_view text) {
    Dictionary parsed;
    int skipped = 0;
    read_sections(text, true, parsed, skipped);
    sections_ = std::move(parsed);
    return skipped;
}

bool ConfigFile::save(std::string_view path) const { return files::write_text_atomic(path, encode_to_text()); }

std::string ConfigFile::encode_to_text() const {
    std::string out;
    for (const auto& [section, keys] : sections_) {
        if (!out.empty()) out += '\n';
        out += "[" + name_text(section) + "]\n";
        for (const auto& [key, value] : keys.as_dictionary()) {
            out += name_text(key);
            out += '=';
            out += value_to_config_text(value);
            out += '\n';
        }
    }
    return out;
}

std::optional<ConfigFile> read_config_store(files::StoreFile& file) {
    const std::optional<std::string> text = file.read();
    if (!text) return std::nullopt;
    ConfigFile contents;
    const ConfigResult parsed = contents.parse(*text);
    if (parsed.ok) return contents;
    // The damaged file is kept aside unchanged; its other lines are kept in
    // play, so one bad byte costs only the value it lies in. The parser's
    // message is left out of the log: it may quote the file.
    const int skipped = contents.salvage(*text);
    const bool kept = !contents.get_sections().empty();
    file.set_aside("it does not parse at line " + std::to_string(parsed.error_line) +
                   (kept ? "; the game keeps its other lines, " + std::to_string(skipped) + " damaged one(s) left out"
                         : std::string()));
    if (!kept) return std::nullopt;
    return contents;
}

std::optional<ConfigFile> read_config_behind(files::WriteBehindFile& file) {
    if (const std::optional<std::string> waiting = file.waiting_text()) {
        ConfigFile contents;
        if (contents.parse(*waiting).ok) return contents;
        return std::nullopt;
    }
    return file.with_file([](files::StoreFile& store) { return read_config_store(store); });
}

}  // namespace eng
