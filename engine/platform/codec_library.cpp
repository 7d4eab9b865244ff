#include "engine/platform/codec_library.h"

#include <dlfcn.h>

#include <filesystem>
#include <vector>

#include "engine/os/log.h"

namespace eng::platform {

namespace {

struct LoadResult {
    const codecs::CodecLibraryApi* api = nullptr;
    std::string error;
};

std::vector<std::string> candidate_paths() {
    std::vector<std::string> paths;
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) paths.push_back((executable.parent_path() / ENGINE_CODEC_LIBRARY_FILE).string());
    paths.push_back(std::string(ENGINE_CODEC_LIBRARY_DIR) + "/" + ENGINE_CODEC_LIBRARY_FILE);
    return paths;
}

LoadResult load() {
    LoadResult result;
    for (const std::string& path : candidate_paths()) {
        std::string why;
        result.api = open_codec_library(path, &why);
        if (result.api) return result;
        result.error += (result.error.empty() ? "" : "; ") + why;
    }
    return result;
}

}  // namespace

const codecs::CodecLibraryApi* open_codec_library(const std::string& path, std::string* error) {
    auto fail = [error](std::string why) -> const codecs::CodecLibraryApi* {
        if (error) *error = std::move(why);
        return nullptr;
    };
    if (!std::filesystem::is_regular_file(path)) return fail(path + " not found");
    // Never closed: decoders made by it may live until the process ends.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) return fail("cannot load " + path + ": " + dlerror());
    using Entry = const codecs::CodecLibraryApi* (*)();
    auto entry = reinterpret_cast<Entry>(dlsym(handle, codecs::kCodecLibraryEntry));
    const codecs::CodecLibraryApi* api = entry ? entry() : nullptr;
    if (api && api->version == codecs::kCodecLibraryApiVersion) return api;
    dlclose(handle);
    return fail(path + (entry ? " is from another build" : " is no codec library"));
}

const codecs::CodecLibraryApi* codec_library(std::string* error) {
    static const LoadResult loaded = [] {
        LoadResult result = load();
        if (!result.api) log::error("[Codecs] Sounds and videos cannot be decoded: " + result.error);
        return result;
    }();
    if (!loaded.api && error) *error = loaded.error;
    return loaded.api;
}

}  // namespace eng::platform
