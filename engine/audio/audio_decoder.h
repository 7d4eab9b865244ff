// Decodes a whole sound file (Ogg Vorbis, WAV, MP3) into PCM. Safe to call on
// a worker thread. Only local files of those three containers are opened.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/pcm_buffer.h"

namespace eng::audio {

// nullptr when the file is missing, of another kind, holds no sound or is
// longer than the decoder accepts, or when the codec library is missing;
// `error` (optional) then says why.
std::shared_ptr<const PcmBuffer> decode_audio_file(const std::string& file_path, std::string* error = nullptr);

}  // namespace eng::audio
