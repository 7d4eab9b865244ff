// One process's hold on a folder it must not share with another running
// copy of itself: an OS lock on a file in the folder, taken without waiting
// and kept until the process ends. The system lets the lock go however the
// process ends (a crash, a kill), so nothing is ever left stuck: the file
// stays and the next process simply locks it again. A process asking again
// for a lock it holds already is told it holds it, so several parts of one
// process may ask.
#pragma once

#include <string_view>

namespace eng::files {

enum class LockHold {
    held,        // by this process, from now until it ends
    taken,       // another running process holds it
    unavailable  // the lock file could not be made or locked (a read-only folder, a link in its place)
};

// The lock file is created readable by the user only, and never followed
// through a link.
LockHold hold_lock_file(std::string_view path);

}  // namespace eng::files
