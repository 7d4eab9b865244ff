// The codec library's FFmpeg-backed pieces, gathered into its entry table.
#pragma once

#include "engine/codecs/codec_library_api.h"

namespace eng::codecs {

// A decoder of the picture track of local Ogg Theora and WebM files.
std::unique_ptr<VideoDecoderBackend> make_ffmpeg_video_decoder();

}  // namespace eng::codecs
