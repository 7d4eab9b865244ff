/*
 * Probes the numbered picture names on disk and returns the paths found, keeping the default
 * count's list in a function-local static, which C++ initialises once even across threads.
 */
#include "game/hub/packaged_puzzle_pictures.h"

#include "engine/core/format.h"
#include "engine/os/files.h"

namespace game::hub {

namespace {

std::vector<std::string> look_up(int count) {
    std::vector<std::string> paths;
    for (int i = 1; i <= count; ++i) {
        for (const char* extension : {"jpg", "png"}) {
            const std::string path = eng::format("res://assets/backgrounds/puzzle/puzzle%02d.%s", i, extension);
            const std::optional<std::string> file = eng::files::resolve_resource_path(path);
            if (file && eng::files::is_file(*file)) {
                paths.push_back(path);
                break;
            }
        }
    }
    return paths;
}

}  // namespace

std::vector<std::string> packaged_puzzle_pictures(int count) {
    // Other counts probe the disk at each call; zero or less gives an empty list.
    if (count != kPackagedPuzzlePictureCount) return look_up(count);
    static const std::vector<std::string> packaged = look_up(kPackagedPuzzlePictureCount);
    return packaged;
}

}  // namespace game::hub
