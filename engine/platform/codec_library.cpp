#include "engine/platform/codec_library.h"

#include "engine/platform/engine_module.h"

namespace eng::platform {

const codecs::CodecLibraryApi* codec_library(std::string* error) {
    return module_table<codecs::CodecLibraryApi>("[Codecs] Sounds and videos cannot be decoded", error);
}

}  // namespace eng::platform
