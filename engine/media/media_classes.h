// Registers the sound, video and HTTP node and resource classes by name.
#pragma once

namespace eng {

void register_media_classes();

}  // namespace eng
