#include "engine/os/system.h"

#include <QLocale>
#include <QSysInfo>
#include <QtGlobal>

#include <fstream>
#include <mutex>

#include "engine/core/string_utils.h"
#include "engine/os/app_info.h"
#include "engine/os/crypto.h"

namespace eng::system {

namespace {

// Key of the device id hash: ties the id to this program, so it cannot be
// matched against the machine id other programs see.
std::string device_id_key() { return app_info().name + " device id"; }

std::string first_line_of(const char* path) {
    std::ifstream stream(path);
    std::string line;
    std::getline(stream, line);
    return trim(line);
}

std::mutex& translation_mutex() {
    static std::mutex mutex;
    return mutex;
}

std::string& translation_locale_value() {
    static std::string locale = "en";
    return locale;
}

}  // namespace

std::string device_locale() {
    std::string name = QLocale::system().name().toStdString();
    if (name == "C" || name == "POSIX") return std::string();
    return name;
}

std::string device_language() {
    std::string locale = device_locale();
    return locale.substr(0, locale.find('_'));
}

std::string os_name() {
#if defined(Q_OS_ANDROID)
    return "Android";
#elif defined(Q_OS_IOS)
    return "iOS";
#elif defined(Q_OS_MACOS)
    return "macOS";
#elif defined(Q_OS_WIN)
    return "Windows";
#elif defined(Q_OS_LINUX)
    return "Linux";
#else
    return QSysInfo::kernelType().toStdString();
#endif
}

std::string device_name() { return QSysInfo::machineHostName().toStdString(); }

std::string device_model() {
#if defined(Q_OS_LINUX) && !defined(Q_OS_ANDROID)
    std::string product = first_line_of("/sys/devices/virtual/dmi/id/product_name");
    if (!product.empty()) return product;
#endif
    return "GenericDevice";
}

std::string device_unique_id() {
    QByteArray machine_id = QSysInfo::machineUniqueId();
    if (machine_id.isEmpty()) return std::string();
    return crypto::hmac_sha256_hex(device_id_key(), std::string_view(machine_id.constData(), machine_id.size()));
}

std::string env_get(std::string_view name) {
    return qEnvironmentVariable(std::string(name).c_str()).toStdString();
}

bool env_has(std::string_view name) { return qEnvironmentVariableIsSet(std::string(name).c_str()); }

bool env_switched_off(std::string_view name) {
    const std::string value = env_get(name);
    return value == "off" || value == "null" || value == "0";
}

std::string translation_locale() {
    std::lock_guard lock(translation_mutex());
    return translation_locale_value();
}

void set_translation_locale(std::string_view locale) {
    std::lock_guard lock(translation_mutex());
    translation_locale_value() = std::string(locale);
}

}  // namespace eng::system
