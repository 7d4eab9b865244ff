// Facts about the device and the process: locale, operating system, device
// identity, environment variables and the process-wide translation locale.
#pragma once

#include <string>
#include <string_view>

namespace eng::system {

// The device's locale as language and region ("en_US"); empty when the
// device names none (the "C" locale).
std::string device_locale();
// The device's language alone ("en"); empty when unknown.
std::string device_language();

// "Linux", "Windows", "macOS", "Android", "iOS", or the kernel's own name.
std::string os_name();
std::string device_name();   // the host name
std::string device_model();  // the hardware's product name where known, else "GenericDevice"
// A stable identifier of this device for this game: a keyed SHA-256 of the
// operating system's machine id, as 64 hex digits, so the raw id never leaves
// the engine. Empty when the system has no machine id.
std::string device_unique_id();

std::string env_get(std::string_view name);  // empty when not set
bool env_has(std::string_view name);
// True when the variable is set to "off", "null" or "0" (a service the
// environment switches off, such as sound output on a build machine).
bool env_switched_off(std::string_view name);

// The locale the game translates into; "en" until set.
std::string translation_locale();
void set_translation_locale(std::string_view locale);

}  // namespace eng::system
