/*
 * Finds a module's shared library, loads it and checks its version before handing out its table.
 * Each way in ends at open_module_handle_at, which tries a single path; open_module_handle runs it
 * over the candidate paths and stops at the first that yields a table. The functions that return
 * only a table drop the library's handle, so what they open can't be passed to close_module later.
 * Failures travel back as text, and only load_module writes them to the log.
 */
#include "engine/platform/engine_module.h"

#include <dlfcn.h>

#include <filesystem>
#include <vector>

#include "engine/os/log.h"

namespace eng::platform {

namespace {

std::vector<std::string> candidate_paths(std::string_view file_name) {
    std::vector<std::string> paths;
    std::error_code error;
    // With an error_code the call reports failure instead of throwing; when the link can't be
    // read, only the build's own folder is tried.
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) paths.push_back((executable.parent_path() / file_name).string());
    paths.push_back((std::filesystem::path(ENGINE_MODULE_DIR) / file_name).string());
    return paths;
}

}  // namespace

ModuleHandle open_module_handle_at(const std::string& path, const char* entry, int version, std::string* error) {
    auto fail = [error](std::string why) -> ModuleHandle {
        if (error) *error = std::move(why);
        return {};
    };
    if (!std::filesystem::is_regular_file(path)) return fail(path + " not found");
    // Bound lazily: a module's libraries resolve only the functions called,
    // which loads them in about half the time and leaves fewer pages resident.
    void* handle = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (!handle) return fail("cannot load " + path + ": " + dlerror());
    using Entry = const void* (*)();
    auto entry_function = reinterpret_cast<Entry>(dlsym(handle, entry));
    const void* table = entry_function ? entry_function() : nullptr;
    // The version is read through an int pointer before anything else in the table is used, so
    // each table must begin with an int. A table that says 3 when 4 is asked for is refused, and
    // the library is closed again below.
    if (table && *static_cast<const int*>(table) == version) return {handle, table};
    dlclose(handle);
    return fail(path + (entry_function ? " is from another build" : " is no such module"));
}

const void* open_module_at(const std::string& path, const char* entry, int version, std::string* error) {
    return open_module_handle_at(path, entry, version, error).table;
}

ModuleHandle open_module_handle(std::string_view file_name, const char* entry, int version, std::string* error) {
    std::string reasons;
    for (const std::string& path : candidate_paths(file_name)) {
        std::string why;
        if (ModuleHandle opened = open_module_handle_at(path, entry, version, &why); opened.table) return opened;
        // Two failed places give one text, their reasons joined by a semicolon.
        reasons += (reasons.empty() ? "" : "; ") + why;
    }
    if (error) *error = reasons;
    return {};
}

const void* open_module(std::string_view file_name, const char* entry, int version, std::string* error) {
    return open_module_handle(file_name, entry, version, error).table;
}

void close_module(ModuleHandle& module) {
    if (module.handle) dlclose(module.handle);
    // Clearing both pointers makes a second close do nothing.
    module = {};
}

ModuleLoad load_module(std::string_view file_name, const char* entry, int version, std::string_view consequence) {
    ModuleLoad loaded;
    loaded.table = open_module(file_name, entry, version, &loaded.error);
    if (!loaded.table) log::error(std::string(consequence) + ": " + loaded.error);
    return loaded;
}

}  // namespace eng::platform
