// Video decoding lives in a module over FFmpeg (engine/codecs), open only
// while a video is being decoded or is about to be: it is opened when a
// decoder is made (or on a worker, when asked for ahead) and closed again, on
// a thread of its own, once nothing holds it and nothing has asked for it for
// the idle time. FFmpeg and its ninety-odd libraries then leave the process.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "engine/codecs/codec_library_api.h"

namespace eng::platform {

// The codec module's table, which keeps the module open while it (or a copy)
// lives: whatever the module made must go before it. Opens the module when
// it is not open, which takes tens of milliseconds: call it on a worker.
// nullptr when the module is missing or from another build (said once in the
// error log; `error`, optional, then says why).
using CodecLibrary = std::shared_ptr<const codecs::CodecLibraryApi>;
CodecLibrary codec_library(std::string* error = nullptr);

// Keeps the module open while the hold lives, opening it on a worker now when
// it is not, so a video started meanwhile finds it loaded. Never blocks.
using CodecLibraryHold = std::shared_ptr<const void>;
CodecLibraryHold hold_codec_library();

// How long the module stays open once nothing holds it.
inline constexpr std::chrono::milliseconds kCodecLibraryIdleTime{2000};
// Another idle time from now on; tests only.
void set_codec_library_idle_time(std::chrono::milliseconds idle);
// Whether the module is loaded now.
bool codec_library_open();
// Waits until the module is unloaded (not merely let go) or `limit` passed;
// whether it is. Tests only.
bool wait_for_codec_library_closed(std::chrono::milliseconds limit);

}  // namespace eng::platform
