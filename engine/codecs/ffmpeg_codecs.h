// The codec library's FFmpeg-backed pieces, gathered into its entry table.
#pragma once

#include "engine/codecs/codec_library_api.h"

namespace eng::codecs {

// Decodes a whole local Ogg Vorbis, WAV or MP3 file into PCM.
std::shared_ptr<const audio::PcmBuffer> ffmpeg_decode_audio_file(const std::string& file_path, std::string* error);

// A reader of a local Ogg Vorbis, WAV or MP3 file's samples, in order;
// nullptr (and `error`) when it does not open.
std::unique_ptr<AudioReaderBackend> open_ffmpeg_audio_reader(const std::string& file_path, std::string* error);

// A decoder of the picture track of local Ogg Theora and WebM files.
std::unique_ptr<VideoDecoderBackend> make_ffmpeg_video_decoder();

}  // namespace eng::codecs
