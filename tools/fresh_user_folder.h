// A benchmark or a screenshot tool plays on a profile of its own: a fresh
// per-user folder for the run, removed afterwards, so every run starts alike
// and a player's saved game is never touched. A progress write still waiting on a worker lands
// before the folder goes, so it can reach neither a removed folder nor the
// next run's folder of the same name.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <unistd.h>

#include "game/account/profile_file.h"

namespace tools {

class FreshUserFolder {
public:
    // Call before the platform starts.
    explicit FreshUserFolder(const std::string& name)
        : path_(std::filesystem::temp_directory_path() / (name + "_" + std::to_string(getpid()))) {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
        std::filesystem::create_directories(path_, ignored);
        setenv("QBK_USER_DIR", path_.c_str(), 1);
    }
    ~FreshUserFolder() {
        game::account::ProfileFile::finish_writes_behind();
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    FreshUserFolder(const FreshUserFolder&) = delete;
    FreshUserFolder& operator=(const FreshUserFolder&) = delete;

private:
    std::filesystem::path path_;
};

// A fresh folder for the run, unless QBK_USER_DIR already names the folder
// to play in (a picture of a chosen profile).
inline std::optional<FreshUserFolder> fresh_user_folder_unless_named(const std::string& name) {
    if (std::getenv("QBK_USER_DIR") != nullptr) return std::nullopt;
    return std::optional<FreshUserFolder>(std::in_place, name);
}

}  // namespace tools
