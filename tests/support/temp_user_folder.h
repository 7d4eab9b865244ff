// A fresh temporary folder per test, used as the per-user data folder while
// the test runs; removed with everything in it afterwards.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

class TempUserFolder {
public:
    TempUserFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "qbk-test-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
        if (const char* previous = std::getenv("QBK_USER_DIR")) previous_ = previous;
        ::setenv("QBK_USER_DIR", path_.c_str(), 1);
    }
    ~TempUserFolder() {
        if (previous_) {
            ::setenv("QBK_USER_DIR", previous_->c_str(), 1);
        } else {
            ::unsetenv("QBK_USER_DIR");
        }
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    TempUserFolder(const TempUserFolder&) = delete;
    TempUserFolder& operator=(const TempUserFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
    std::optional<std::string> previous_;
};
