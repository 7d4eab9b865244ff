// The signals both signing services declare, with the same parameters.
#pragma once

#include "engine/scene/class_info.h"
#include "game/server/server_contract.h"

namespace game::server {

inline void declare_signing_signals(eng::ClassInfo& c) {
    c.signal(contract::headers_created, {"headers"});
    c.signal(contract::signature_created, {"signature", "payload"});
    c.signal(contract::verification_failed, {"reason"});
    c.signal(contract::verification_passed, {"payload"});
}

}  // namespace game::server
