// The engine's mutex: the standard one, named once so callers need not pick.
#pragma once

#include <mutex>

namespace eng {

using Mutex = std::mutex;
using MutexLock = std::lock_guard<std::mutex>;

}  // namespace eng
