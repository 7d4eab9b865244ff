// Parts of the engine that pull in large libraries (FFmpeg, Qt Multimedia)
// are shared libraries of their own, opened on first use, so a start that
// does not need them never loads them. Each hands the engine one table of
// functions from one exported entry function; the table's first field is its
// version, so a stale library from another build is refused. Modules are
// looked for next to the executable, then in the build's own library folder.
// A module opened through module_table stays open until the process ends
// (what it made may live as long); one opened through open_module_handle is
// closed by its owner once nothing it made lives (engine/platform/
// codec_library.h).
#pragma once

#include <string>
#include <string_view>

namespace eng::platform {

// The table that `entry` of the module at `path` returns; nullptr with the
// reason in `error` when the file is missing, is no such module or is from
// another build.
const void* open_module_at(const std::string& path, const char* entry, int version, std::string* error);

// The same for the module file `file_name`, tried at each place in turn;
// `error` then holds every place's reason.
const void* open_module(std::string_view file_name, const char* entry, int version, std::string* error);

// A module opened to be closed again: its table lives until close_module.
struct ModuleHandle {
    void* handle = nullptr;
    const void* table = nullptr;
};
// open_module, with the library's handle.
ModuleHandle open_module_handle(std::string_view file_name, const char* entry, int version, std::string* error);
// Unloads the module (a no-op on one not open): nothing it made may live,
// and no thread may be running its code.
void close_module(ModuleHandle& module);

struct ModuleLoad {
    const void* table = nullptr;
    std::string error;
};
// open_module, with `consequence` and the reason in the error log on failure.
ModuleLoad load_module(std::string_view file_name, const char* entry, int version, std::string_view consequence);

// The table of the module that Api describes (its kFile, kEntry and
// kVersion), opened once per process; a failure is logged once, after
// `consequence`, and `error` (optional) says why on every call.
template <class Api>
const Api* module_table(std::string_view consequence, std::string* error = nullptr) {
    static const ModuleLoad loaded = load_module(Api::kFile, Api::kEntry, Api::kVersion, consequence);
    if (!loaded.table && error) *error = loaded.error;
    return static_cast<const Api*>(loaded.table);
}

}  // namespace eng::platform
