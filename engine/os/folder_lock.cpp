#include "engine/os/folder_lock.h"

#include <map>
#include <mutex>
#include <string>

#ifdef _WIN32
#include <QLockFile>
#include <memory>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace eng::files {

namespace {

#ifdef _WIN32
// The system's share lock on an open file; a holder that died is found stale.
using Lock = std::unique_ptr<QLockFile>;

LockHold take(const std::string& path, Lock& lock) {
    lock = std::make_unique<QLockFile>(QString::fromStdString(path));
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) return LockHold::held;
    return lock->error() == QLockFile::LockFailedError ? LockHold::taken : LockHold::unavailable;
}
#else
// flock on an open descriptor: held as long as the descriptor is open.
using Lock = int;

LockHold take(const std::string& path, Lock& lock) {
    lock = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (lock < 0) return LockHold::unavailable;
    if (::flock(lock, LOCK_EX | LOCK_NB) == 0) return LockHold::held;
    const bool taken = errno == EWOULDBLOCK;
    ::close(lock);
    return taken ? LockHold::taken : LockHold::unavailable;
}
#endif

}  // namespace

LockHold hold_lock_file(std::string_view path) {
    static std::mutex guard;
    static std::map<std::string, Lock> held;  // kept open for the rest of the process
    const std::lock_guard lock(guard);
    const std::string key(path);
    if (held.contains(key)) return LockHold::held;
    Lock taken_lock{};
    const LockHold result = take(key, taken_lock);
    if (result == LockHold::held) held.emplace(key, std::move(taken_lock));
    return result;
}

}  // namespace eng::files
