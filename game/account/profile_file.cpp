#include "game/account/profile_file.h"

#include <filesystem>
#include <system_error>

#include "engine/os/files.h"

namespace game::account {

namespace {

// The profile holds the player's e-mail, phone and birth date: no other
// account on the machine may read it.
void restrict_to_owner(const std::string& path) {
    std::error_code ignored;
    std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::replace, ignored);
}

}  // namespace

ProfileFile::ProfileFile(std::string_view location) {
    const std::optional<std::string> resolved = eng::files::resolve_resource_path(location);
    const std::string user_root = eng::files::user_dir();
    if (resolved && resolved->size() > user_root.size() && resolved->rfind(user_root + "/", 0) == 0) {
        path_ = *resolved;
        eng::files::remove_stale_temporaries(path_);
    }
}

std::optional<eng::ConfigFile> ProfileFile::read() const {
    if (!usable()) return std::nullopt;
    eng::ConfigFile contents;
    if (!contents.load(path_).ok) return std::nullopt;
    return contents;
}

bool ProfileFile::write(const eng::ConfigFile& contents) const {
    if (!usable() || !contents.save(path_)) return false;
    restrict_to_owner(path_);
    return true;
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
