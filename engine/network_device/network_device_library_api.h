// What the network device module hands the engine: HTTP over Qt Network. A
// module of its own (engine/platform/engine_module.h), opened when the first
// request goes out, so Qt Network and the libraries it pulls in (proxies,
// Kerberos) are not loaded at start.
#pragma once

#include <memory>

#include "engine/net/http_backend.h"

namespace eng::net {

struct NetworkDeviceLibraryApi {
    static constexpr const char* kFile = "libengine_network_device.so";  // the CMake target engine_network_device
    static constexpr const char* kEntry = "eng_network_device_library_api";
    static constexpr int kVersion = 1;

    int version = kVersion;
    std::unique_ptr<HttpBackend> (*make_http_backend)();
};

}  // namespace eng::net

extern "C" const eng::net::NetworkDeviceLibraryApi* eng_network_device_library_api();
