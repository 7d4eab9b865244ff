#include "engine/os/store_file.h"

#include <cstdint>

#include "engine/os/clock.h"
#include "engine/os/files.h"
#include "engine/os/log.h"

namespace eng::files {

std::string free_aside_name(std::string_view path, std::string_view kind) {
    const auto seconds = static_cast<std::int64_t>(clock::unix_time());
    const std::string base = std::string(path) + "." + std::string(kind) + "-" + std::to_string(seconds);
    std::string candidate = base;
    for (int n = 2; exists(candidate); ++n) candidate = base + "-" + std::to_string(n);
    return candidate;
}

std::string free_corrupt_name(std::string_view path) { return free_aside_name(path, "corrupt"); }

StoreFile::StoreFile(std::string path, std::string owner) : path_(std::move(path)), owner_(std::move(owner)) {}

void StoreFile::open() {
    if (!opened_) remove_stale_temporaries(path_);
    opened_ = true;
}

std::optional<std::string> StoreFile::read() {
    open();
    // Something else in the file's place (a folder) is not the store's to
    // move: writes fail on it and say so.
    if (!path_.empty() && is_link(path_)) {
        set_aside("it is a link");
        return std::nullopt;
    }
    if (path_.empty() || !is_file(path_)) return std::nullopt;
    std::optional<std::string> text = read_text(path_);
    if (!text) set_aside("the file could not be read");
    return text;
}

bool StoreFile::set_aside(std::string_view reason) {
    const std::string aside = free_corrupt_name(path_);
    if (rename(path_, aside)) {
        aside_path_ = aside;
        log::error(owner_ + " " + path_ + " is unusable (" + std::string(reason) + "); kept it as " + aside +
                   " and started afresh.");
        return true;
    }
    writes_refused_ = true;
    log::error(owner_ + " " + path_ + " is unusable (" + std::string(reason) +
               ") and could not be moved aside; it is not written again in this run so nothing in it is lost.");
    return false;
}

bool StoreFile::write(std::string_view text) {
    return !writes_refused_ && !path_.empty() && write_text_atomic(path_, text);
}

bool StoreFile::append(std::string_view text) {
    open();
    // A link put in the file's place while the game runs.
    if (!path_.empty() && is_link(path_)) set_aside("it is a link");
    return !writes_refused_ && !path_.empty() && append_text(path_, text);
}

}  // namespace eng::files
