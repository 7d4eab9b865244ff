// What kind of screen the board is on: worked out again on every query from
// the viewport size and the operating system, nothing cached.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/math_types.h"

namespace game::board {

enum class DeviceClass { desktop, tablet, phone, tiny_phone };

const char* device_class_name(DeviceClass device_class);

struct DeviceProfile {
    eng::Vector2 viewport{1280, 720};  // never zero: a missing size reads 1280 x 720
    bool portrait = false;
    DeviceClass device_class = DeviceClass::desktop;
    bool mobile_like = false;  // tablet, phone or tiny phone

    double short_side() const;
    double long_side() const;
};

// The viewport size, or 1280 x 720 when either side is zero or negative.
eng::Vector2 safe_viewport_size(eng::Vector2 raw_viewport);

// True for the phone and tablet operating systems.
bool is_mobile_os(std::string_view os_name);

// `mobile_runtime_enabled` false makes every screen a desktop.
DeviceProfile make_device_profile(eng::Vector2 raw_viewport, bool mobile_os, bool mobile_runtime_enabled);

}  // namespace game::board
