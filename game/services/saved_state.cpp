/*
 * Lets a service reach the global save store through its own node, without holding a pointer to
 * it. Each call looks the store up afresh, so a store that appears later is found by the next
 * call.
 */
#include "game/services/saved_state.h"

#include "game/services/global_lookup.h"
#include "game/services/save_store.h"

namespace game::services {

namespace {

SaveManager* save_store(const eng::Node& from) { return find_global<SaveManager>(from, "SaveManager"); }

}  // namespace

std::optional<eng::Dictionary> load_saved_record(const eng::Node& from, const std::string& key) {
    const SaveManager* store = save_store(from);
    if (store == nullptr) return std::nullopt;
    // With an empty dictionary as the default, a missing key gives an empty record, not nullopt;
    // nullopt is left for a missing store or a value of another type.
    const eng::Variant stored = store->get_value(key, eng::Dictionary());
    if (!stored.is_dictionary()) return std::nullopt;
    return stored.as_dictionary();
}

bool save_values(const eng::Node& from, const eng::Dictionary& values) {
    SaveManager* store = save_store(from);
    if (store == nullptr) return false;
    // Every key is set before the single write, so the file gets them together. If that write
    // fails, the values stay in the store's memory and go out with the next save that succeeds.
    for (const auto& [key, value] : values) store->set_value(key, value);
    return store->save_game();
}

}  // namespace game::services
