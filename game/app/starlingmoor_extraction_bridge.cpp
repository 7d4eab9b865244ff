/*
 * Keeps nodes under normalized text keys and forwards method calls to them by name. Registration,
 * lookup and calls share system_key, so spelling differences in case or outer spaces reach the
 * same entry. call_system builds on get_system and checks the method before it calls.
 */
#include "game/app/starlingmoor_extraction_bridge.h"

#include "engine/core/string_utils.h"
#include "engine/os/log.h"
#include "game/app/app_contract.h"

namespace game::app {

void StarlingmoorExtractionBridge::bind_members(eng::ClassInfo& c) {
    c.property("debug_prints", &StarlingmoorExtractionBridge::debug_prints);
    c.method(contract::register_system, &StarlingmoorExtractionBridge::register_system, {"key", "node"});
    c.method(contract::get_system, &StarlingmoorExtractionBridge::get_system, {"key"});
    c.method(contract::has_system, &StarlingmoorExtractionBridge::has_system, {"key"});
    c.method(contract::call_system, &StarlingmoorExtractionBridge::call_system, {"key", "method_name", "args"},
             {eng::Array()});
}

// For example, " HUD " and "hud" both become "hud".
std::string StarlingmoorExtractionBridge::system_key(const std::string& key) { return eng::to_lower(eng::trim(key)); }

void StarlingmoorExtractionBridge::register_system(const std::string& key, eng::Node* node) {
    const std::string k = system_key(key);
    // An empty key or a null node is ignored without a message; registering a used key again
    // replaces its node.
    if (k.empty() || node == nullptr) return;
    systems_.set(k, eng::Variant(static_cast<eng::Object*>(node)));
    eng::log::print_if(debug_prints, "[StarlingmoorExtractionBridge] REGISTER AAA -> " + k);
}

eng::Node* StarlingmoorExtractionBridge::get_system(const std::string& key) const {
    return systems_.get(system_key(key)).as<eng::Node>();
}

// Tests the key alone. An entry whose node has since been freed still counts, so use get_system to
// learn whether a node is there.
bool StarlingmoorExtractionBridge::has_system(const std::string& key) const { return systems_.has(system_key(key)); }

eng::Variant StarlingmoorExtractionBridge::call_system(const std::string& key, const std::string& method_name,
                                                       const eng::Array& args) {
    eng::Node* node = get_system(key);
    if (node == nullptr || !node->has_method(method_name)) return {};
    return node->callv(method_name, args.items());
}

}  // namespace game::app
