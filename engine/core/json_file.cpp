/*
 * Loads whole JSON files through json_parse and turns each failure into an empty optional.
 * Packaged content reports its faults to the error log, while a store's file is set aside with a
 * reason, so the caller only has to handle "no value".
 */
#include "engine/core/json_file.h"

#include <string>

#include "engine/core/json.h"
#include "engine/os/files.h"
#include "engine/os/log.h"
#include "engine/os/store_file.h"

namespace eng {

namespace {

// Where the text stops parsing; the parser's message is left out, as it
// quotes the file, which may hold a person's data.
std::string parse_fault(const JsonParseResult& parsed) {
    return "no JSON at line " + std::to_string(parsed.error_line);
}

}  // namespace

std::optional<Variant> read_packaged_json(std::string_view path, std::string_view owner) {
    if (path.empty() || !files::exists(path)) return std::nullopt;
    const std::optional<std::string> text = files::read_text(path);
    if (!text) {
        log::error(std::string(owner) + " packaged file could not be read: " + std::string(path));
        return std::nullopt;
    }
    JsonParseResult parsed = json_parse(*text);
    if (!parsed.ok) {
        log::error(std::string(owner) + " packaged file is damaged (" + parse_fault(parsed) + "): " + std::string(path));
        return std::nullopt;
    }
    return std::move(parsed.value);
}

std::optional<Dictionary> read_json_object_store(files::StoreFile& file, std::size_t max_bytes) {
    const std::optional<std::string> text = file.read();
    if (!text) return std::nullopt;
    const JsonParseResult parsed = json_parse(*text, max_bytes);
    if (!parsed.ok) {
        file.set_aside(parse_fault(parsed));
    } else if (!parsed.value.is_dictionary()) {
        // Valid JSON of another kind, such as an array at the root, is treated like damage.
        file.set_aside("the file holds no JSON object");
    } else {
        return parsed.value.as_dictionary();
    }
    return std::nullopt;
}

}  // namespace eng
