// Reading a content file named by a caller: resolved inside the packaged or
// per-user folder, then read whole. The failure says which step failed.
#pragma once

#include <string>

namespace game::services {

enum class ContentFileError { none, not_found, open_failed };

struct ContentFile {
    ContentFileError error = ContentFileError::none;
    std::string text;
};

ContentFile read_content_file(const std::string& file_path);

}  // namespace game::services
