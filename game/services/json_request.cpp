/*
 * Looks the network sender up by its global name on each request, checks that it offers the
 * request method and calls it by name. The outcome is an enum value, which the second function
 * turns into a short reason text.
 */
#include "game/services/json_request.h"

#include "game/server/server_contract.h"
#include "game/services/global_lookup.h"

namespace game::services {

HandOver hand_json_request(eng::Node& requester, const JsonRequest& request) {
    namespace server = game::server::contract;
    eng::Node* sender = find_global_node(requester, server::network_manager_global);
    if (sender == nullptr) return HandOver::sender_missing;
    if (!sender->has_method(server::request_json)) return HandOver::request_json_missing;
    const eng::Variant accepted = sender->call(server::request_json, request.operation, request.method, request.path,
                                               request.body, static_cast<eng::Object*>(&requester));
    // Acceptance means a boolean true and nothing else: a sender that returns no value, a number
    // or a text counts as having refused.
    return accepted.is_bool() && accepted.to_bool() ? HandOver::sent : HandOver::refused;
}

std::string hand_over_reason(HandOver result) {
    switch (result) {
        case HandOver::sender_missing: return "network_manager_missing";
        case HandOver::request_json_missing: return "request_json_missing";
        case HandOver::refused: return "request_refused";
        case HandOver::sent: break;
    }
    return "";
}

}  // namespace game::services
