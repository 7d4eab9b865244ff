/*
 * Finds a setting by key in the environment first, then in the per-user settings file, and falls
 * back to the caller's default. setting and has_setting share lookup, so they agree on what counts
 * as set. No value is cached between calls.
 */
#include "engine/os/settings.h"

#include <cctype>
#include <cstdlib>

#include "engine/core/string_utils.h"
#include "engine/os/app_info.h"
#include "engine/os/files.h"

namespace eng::settings {

namespace {

// Strips one outer pair of quotes; a lone quote stays. Blanks inside the quotes survive, since the
// caller trims before this.
std::string_view unquoted(std::string_view value) {
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') return value.substr(1, value.size() - 2);
    return value;
}

// The file is read on every lookup: settings are few and read rarely, and
// this way a test's fresh user folder is always the one that counts.
std::optional<std::string> value_from_file(std::string_view key) {
    std::string path = files::user_path(app_info().settings_file);
    if (path.empty()) return std::nullopt;
    std::optional<std::string> text = files::read_text(path);
    if (!text) return std::nullopt;

    std::optional<std::string> found;
    std::string section;
    std::string_view rest(*text);
    while (!rest.empty()) {
        std::size_t end = rest.find('\n');
        const std::string line = trim(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (line.empty() || line.front() == ';' || line.front() == '#') continue;
        // A section holds until the next header; "[]" returns to names without a prefix.
        if (line.front() == '[' && line.back() == ']') {
            section = trim(std::string_view(line).substr(1, line.size() - 2));
            continue;
        }
        // Splits at the first "=", so a value may contain more. Under [audio], volume = "5"
        // answers the key "audio/volume" with 5.
        std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) continue;
        std::string name = trim(std::string_view(line).substr(0, equals));
        if (!section.empty()) name = section + "/" + name;
        // The last one wins.
        if (name == key) found = std::string(unquoted(trim(std::string_view(line).substr(equals + 1))));
    }
    return found;
}

std::optional<std::string> lookup(std::string_view key) {
    if (key.empty()) return std::nullopt;
    // A variable that is set but empty still counts and hides the file's value.
    if (const char* from_environment = std::getenv(environment_name_for(key).c_str())) {
        return std::string(from_environment);
    }
    return value_from_file(key);
}

}  // namespace

std::string environment_name_for(std::string_view key) {
    std::string name = env_name("SETTING_");
    // "audio/volume" ends in AUDIO_VOLUME. Keys that differ only in letter case or punctuation
    // share one variable.
    for (char c : key) {
        auto byte = static_cast<unsigned char>(c);
        name += std::isalnum(byte) != 0 && byte < 0x80 ? static_cast<char>(std::toupper(byte)) : '_';
    }
    return name;
}

// The default serves only a key that is not found; "key=" in the file gives empty text.
std::string setting(std::string_view key, std::string_view default_value) {
    return lookup(key).value_or(std::string(default_value));
}

bool has_setting(std::string_view key) { return lookup(key).has_value(); }

}  // namespace eng::settings
