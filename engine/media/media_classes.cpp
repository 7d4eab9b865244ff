/*
 * Makes one registry call for each of four types; a further media class needs its own include and
 * its own call here.
 */
#include "engine/media/media_classes.h"

#include "engine/audio/audio_stream.h"
#include "engine/audio/audio_stream_player.h"
#include "engine/net/http_request.h"
#include "engine/scene/class_registry.h"
#include "engine/video/video_stream_player.h"

namespace eng {

void register_media_classes() {
    class_registry::register_class<AudioStreamPlayer>();
    class_registry::register_class<AudioStreamWav>();
    class_registry::register_class<HTTPRequest>();
    class_registry::register_class<VideoStreamPlayer>();
}

}  // namespace eng
