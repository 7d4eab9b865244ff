// Sound and video decoding live in a module over FFmpeg (engine/codecs),
// opened the first time something is decoded, so a start that decodes
// nothing never loads FFmpeg.
#pragma once

#include <string>

#include "engine/codecs/codec_library_api.h"

namespace eng::platform {

// The codec module's table; nullptr when it is missing or from another
// build (said once in the error log; `error`, optional, then says why).
const codecs::CodecLibraryApi* codec_library(std::string* error = nullptr);

}  // namespace eng::platform
