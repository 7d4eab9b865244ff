// A developer probe that asks the game server for its time once, when it
// becomes ready, and logs the offset between the server's and the device's clock.
#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/coroutine.h"
#include "engine/scene/node.h"

namespace game::server {

class ServerTimeProbe : public eng::Node {
    ENG_CLASS(ServerTimeProbe, eng::Node)

public:
    ServerTimeProbe();
    std::string api_base;

    void _ready() override { request_time(); }
    void request_time();
    std::int64_t synced_unix_time() const;
    std::int64_t offset_sec() const { return offset_sec_; }

private:
    static void bind_members(eng::ClassInfo& c);
    eng::Task run_request(std::string url);

    std::int64_t server_ts_ = 0;
    std::int64_t offset_sec_ = 0;
};

}  // namespace game::server
