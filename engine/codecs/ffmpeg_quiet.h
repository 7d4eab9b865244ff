// FFmpeg prints its own complaints to the console; the engine reports
// failures through return values instead, so its log is turned down once.
#pragma once

namespace eng::codecs {

void quiet_ffmpeg_log();

}  // namespace eng::codecs
