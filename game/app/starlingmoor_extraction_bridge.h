// StarlingmoorExtractionBridge: a registry of named systems with a guarded
// call-through. Keys are trimmed and lower-cased on every call; a call to a
// missing key, a freed node or an operation the node lacks gives nil.
#pragma once

#include <string>

#include "engine/core/variant.h"
#include "engine/scene/node.h"

namespace game::app {

class StarlingmoorExtractionBridge : public eng::Node {
    ENG_CLASS(StarlingmoorExtractionBridge, eng::Node)

    bool debug_prints = true;

    void register_system(const std::string& key, eng::Node* node);
    eng::Node* get_system(const std::string& key) const;
    bool has_system(const std::string& key) const;
    eng::Variant call_system(const std::string& key, const std::string& method_name, const eng::Array& args = {});

    static std::string system_key(const std::string& key);

private:
    static void bind_members(eng::ClassInfo& c);
    eng::Dictionary systems_;  // key -> weak node
};

}  // namespace game::app
