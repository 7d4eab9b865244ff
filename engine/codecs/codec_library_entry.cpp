/*
 * Exports the codec library's one static table, pairing the interface version with the function
 * that creates video decoders.
 */
#include "engine/codecs/ffmpeg_codecs.h"

extern "C" __attribute__((visibility("default"))) const eng::codecs::CodecLibraryApi* eng_codec_library_api() {
    static const eng::codecs::CodecLibraryApi api{eng::codecs::CodecLibraryApi::kVersion,
                                                  &eng::codecs::make_ffmpeg_video_decoder};
    return &api;
}
