/*
 * Sorts a viewport into a device class by its short and long sides. make_device_profile first
 * replaces an unusable size, then reads orientation and class from the stored viewport, so that
 * order matters. With the mobile runtime off, the class is desktop whatever the size.
 */
#include "game/board/device_profile.h"

#include <algorithm>

namespace game::board {

const char* device_class_name(DeviceClass device_class) {
    switch (device_class) {
        case DeviceClass::tablet: return "tablet";
        case DeviceClass::phone: return "phone";
        case DeviceClass::tiny_phone: return "tiny_phone";
        case DeviceClass::desktop: break;
    }
    return "desktop";
}

double DeviceProfile::short_side() const { return std::min(viewport.x, viewport.y); }
double DeviceProfile::long_side() const { return std::max(viewport.x, viewport.y); }

eng::Vector2 safe_viewport_size(eng::Vector2 raw_viewport) {
    // One side at zero or below discards both: 0 by 900 becomes 1280 by 720.
    if (raw_viewport.x <= 0.0 || raw_viewport.y <= 0.0) return {1280.0, 720.0};
    return raw_viewport;
}

bool is_mobile_os(std::string_view os_name) { return os_name == "Android" || os_name == "iOS"; }

namespace {

DeviceClass classify(double short_side, double long_side, bool mobile_os) {
    if (mobile_os) {
        if (short_side <= 480.0) return DeviceClass::tiny_phone;
        if (short_side <= 760.0) return DeviceClass::phone;
        return DeviceClass::tablet;
    }
    // Off a mobile system the large screens go first. A 1550 by 900 window misses this test and
    // also the tablet's limit of 1500, so it falls through to desktop.
    if (long_side >= 1600.0 && short_side >= 900.0) return DeviceClass::desktop;
    if (short_side <= 520.0) return DeviceClass::tiny_phone;
    if (short_side <= 760.0) return DeviceClass::phone;
    if (short_side <= 980.0 && long_side <= 1500.0) return DeviceClass::tablet;
    return DeviceClass::desktop;
}

}  // namespace

DeviceProfile make_device_profile(eng::Vector2 raw_viewport, bool mobile_os, bool mobile_runtime_enabled) {
    DeviceProfile profile;
    profile.viewport = safe_viewport_size(raw_viewport);
    profile.portrait = profile.viewport.y > profile.viewport.x;
    profile.device_class = mobile_runtime_enabled
                               ? classify(profile.short_side(), profile.long_side(), mobile_os)
                               : DeviceClass::desktop;
    profile.mobile_like = profile.device_class != DeviceClass::desktop;
    return profile;
}

}  // namespace game::board
