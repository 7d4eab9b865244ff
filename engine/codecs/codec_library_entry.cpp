#include "engine/codecs/ffmpeg_codecs.h"

extern "C" __attribute__((visibility("default"))) const eng::codecs::CodecLibraryApi* eng_codec_library_api() {
    static const eng::codecs::CodecLibraryApi api{eng::codecs::CodecLibraryApi::kVersion,
                                                  &eng::codecs::ffmpeg_decode_audio_file,
                                                  &eng::codecs::make_ffmpeg_video_decoder,
                                                  &eng::codecs::open_ffmpeg_audio_reader};
    return &api;
}
