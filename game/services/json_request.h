// Handing a JSON request to the network sender ("NetworkManager"). The
// requester names itself as the one to hear the outcome: the sender calls its
// request_json_finished(operation, ok, response) once the server answered.
#pragma once

#include <string>

#include "engine/core/variant.h"
#include "engine/scene/node.h"

namespace game::services {

enum class HandOver { sent, sender_missing, request_json_missing, refused };

struct JsonRequest {
    std::string operation;
    std::string method;
    std::string path;
    eng::Dictionary body;
};

HandOver hand_json_request(eng::Node& requester, const JsonRequest& request);

// "network_manager_missing", "request_json_missing", "request_refused"; empty when sent.
std::string hand_over_reason(HandOver result);

}  // namespace game::services
