/*
 * Lets only FFmpeg's fatal and panic messages through, set once however many threads call.
 */
#include "engine/codecs/ffmpeg_quiet.h"

extern "C" {
#include <libavutil/log.h>
}

#include <mutex>

namespace eng::codecs {

void quiet_ffmpeg_log() {
    static std::once_flag once;
    std::call_once(once, [] { av_log_set_level(AV_LOG_FATAL); });
}

}  // namespace eng::codecs
