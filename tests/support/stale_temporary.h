// Temporary files as a writer killed in the middle of a save leaves them:
// "<target>.tmp-<process id>-<unique part>" of a process that has ended.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace qbk_test {

// The id of a process that has ended, so nothing writes through its temporaries.
inline pid_t ended_process_id() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

// Leaves a half-written temporary of target behind; returns its path.
inline std::string plant_stale_temporary(const std::string& target, const std::string& unique_part = "0") {
    const std::string path = target + ".tmp-" + std::to_string(ended_process_id()) + "-" + unique_part;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path) << "half a sa";
    return path;
}

}  // namespace qbk_test
