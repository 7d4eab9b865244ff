#include "game/app/global_services.h"

#include "engine/os/log.h"
#include "engine/scene/scene_tree.h"
#include "game/app/event_bus.h"
#include "game/services/save_store.h"

namespace game::app {

const std::vector<GlobalServiceEntry>& global_service_table() {
    static const std::vector<GlobalServiceEntry> table = {
        {"EventBus", [] { return static_cast<eng::Node*>(new EventBus()); }},
        {"SaveManager", [] { return static_cast<eng::Node*>(new services::SaveManager()); }},
    };
    return table;
}

int install_global_services(eng::SceneTree& tree) {
    int added = 0;
    for (const GlobalServiceEntry& entry : global_service_table()) {
        if (tree.get_global(entry.name) != nullptr) continue;
        eng::Node* service = entry.create ? entry.create() : nullptr;
        if (service == nullptr) {
            eng::log::warning("[GlobalServices] Service could not be made: " + entry.name);
            continue;
        }
        if (tree.add_global(entry.name, service)) {
            ++added;
        } else {
            eng::log::warning("[GlobalServices] Service could not be added: " + entry.name);
            service->free();
        }
    }
    return added;
}

}  // namespace game::app
