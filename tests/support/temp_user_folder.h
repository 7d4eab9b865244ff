// A fresh temporary folder per test, used as the folder that an environment
// setting names while the test runs (the per-user data folder, or the
// packaged content); removed with everything in it afterwards.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class TempSettingFolder {
public:
    explicit TempSettingFolder(const char* variable) : variable_(variable) {
        std::string pattern = (std::filesystem::temp_directory_path() / "qbk-test-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
        if (const char* previous = std::getenv(variable_)) previous_ = previous;
        ::setenv(variable_, path_.c_str(), 1);
    }
    ~TempSettingFolder() {
        if (previous_) {
            ::setenv(variable_, previous_->c_str(), 1);
        } else {
            ::unsetenv(variable_);
        }
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    TempSettingFolder(const TempSettingFolder&) = delete;
    TempSettingFolder& operator=(const TempSettingFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    // The names in the folder (not below it) that start with prefix.
    std::vector<std::string> entries_starting_with(const std::string& prefix) const {
        std::vector<std::string> names;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(path_, error)) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with(prefix)) names.push_back(name);
        }
        return names;
    }

private:
    const char* variable_;
    std::string path_;
    std::optional<std::string> previous_;
};

// The per-user data folder.
class TempUserFolder : public TempSettingFolder {
public:
    TempUserFolder() : TempSettingFolder("QBK_USER_DIR") {}
};
