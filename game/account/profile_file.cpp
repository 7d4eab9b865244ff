#include "game/account/profile_file.h"

#include "engine/os/files.h"

namespace game::account {

namespace {

std::string profile_path_inside_user_folder(std::string_view location) {
    const std::optional<std::string> resolved = eng::files::resolve_resource_path(location);
    const std::string user_root = eng::files::user_dir();
    if (resolved && resolved->size() > user_root.size() && resolved->rfind(user_root + "/", 0) == 0) return *resolved;
    return {};
}

}  // namespace

ProfileFile::ProfileFile(std::string_view location)
    : store_(profile_path_inside_user_folder(location), "[Starlingmoor]") {}

std::optional<eng::ConfigFile> ProfileFile::read() const {
    if (!usable()) return std::nullopt;
    return eng::read_config_store(store_);
}

bool ProfileFile::write(const eng::ConfigFile& contents) const {
    if (!usable()) return false;
    // A file nobody judged yet may be a damaged one: it is set aside first.
    if (!store_.opened()) read();
    return store_.write(contents.encode_to_text());
}

bool ProfileFile::update(const std::function<void(eng::ConfigFile&)>& change) const {
    eng::ConfigFile contents = read().value_or(eng::ConfigFile{});
    change(contents);
    return write(contents);
}

eng::Variant ProfileFile::value(std::string_view section, std::string_view key, const eng::Variant& fallback) const {
    const std::optional<eng::ConfigFile> contents = read();
    return contents ? contents->get_value(section, key, fallback) : fallback;
}

}  // namespace game::account
