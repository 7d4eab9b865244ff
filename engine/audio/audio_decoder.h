// Decodes a sound file (Ogg Vorbis, WAV, MP3) into PCM, whole or a block at a
// time. Safe to call on a worker thread. Only local files of those three
// containers are opened. The reading is done by the sound reader module
// (engine/sound_reader), opened by the first sound.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio_reader.h"
#include "engine/audio/pcm_buffer.h"

namespace eng::audio {

// nullptr when the file is missing, of another kind, holds no sound, is
// damaged or is longer than the decoder accepts, or when the sound reader
// module is missing; `error` (optional) then says why.
std::shared_ptr<const PcmBuffer> decode_audio_file(const std::string& file_path, std::string* error = nullptr);
// The rest of an opened reader's sound, whole; nullptr as above.
std::shared_ptr<const PcmBuffer> decode_audio(AudioReaderBackend& reader, std::string* error = nullptr);
// The file's samples in order, a block at a time; nullptr as above.
std::unique_ptr<AudioReaderBackend> open_audio_reader(const std::string& file_path, std::string* error = nullptr);

}  // namespace eng::audio
