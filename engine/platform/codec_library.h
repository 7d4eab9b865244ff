// Sound and video decoding live in a separate library over FFmpeg, opened
// the first time something is decoded, so a start that decodes nothing
// never loads FFmpeg. It is looked for next to the executable, then in the
// build's own library folder.
#pragma once

#include <string>

#include "engine/codecs/codec_library_api.h"

namespace eng::platform {

// The library's table; nullptr when it is missing or from another build
// (said once in the error log; `error`, optional, then says why).
const codecs::CodecLibraryApi* codec_library(std::string* error = nullptr);

// Opens the codec library at `path`; nullptr with the reason in `error`
// when the file is missing, is no codec library or is from another build.
const codecs::CodecLibraryApi* open_codec_library(const std::string& path, std::string* error);

}  // namespace eng::platform
