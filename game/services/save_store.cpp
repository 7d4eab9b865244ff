/*
 * Holds the save dictionary and moves it to and from the store file as JSON. Construction fills in
 * the initial keys and then loads, so the dictionary has content before a caller first asks for
 * it. set_value changes memory alone; save_game is what hands the dictionary to the file. Both
 * transfers end in a signal, whatever their outcome.
 */
#include "game/services/save_store.h"

#include "engine/core/json.h"
#include "engine/core/json_file.h"
#include "engine/os/files.h"
#include "game/services/services_contract.h"

namespace game::services {

namespace {

constexpr const char* kLogOwner = "[SaveManager]";

}  // namespace

void SaveManager::bind_members(eng::ClassInfo& c) {
    c.method(contract::load_game, &SaveManager::load_game);
    c.method(contract::save_game, &SaveManager::save_game);
    c.method(contract::set_value, &SaveManager::set_value, {"key", "value"});
    // The empty Variant stands in for default_value, so a call by name may pass the key alone, as
    // the C++ default allows.
    c.method(contract::get_value, &SaveManager::get_value, {"key", "default_value"}, {eng::Variant()});
    c.property("save_data", [](const SaveManager& self) { return self.save_data_; });
    c.signal(contract::save_completed, {"success"});
    c.signal(contract::load_completed, {"data"});
}

// RewardManager's "xp" is not among the initial keys: on a fresh store get_value("xp", 0) returns
// the caller's 0, while "coins" and "level" are found.
eng::Dictionary SaveManager::initial_save_data() {
    return eng::Dictionary{
        {"user_id", ""}, {"locale", "en"}, {"coins", 0}, {"level", 1}, {"last_puzzle", 0},
        {"progress", eng::Dictionary()},
    };
}

SaveManager::SaveManager() : SaveManager(eng::files::user_store_path(kSaveFileName)) {}

SaveManager::SaveManager(std::string save_path)
    : file_(std::move(save_path), kLogOwner), save_data_(initial_save_data()) {
    // load_completed goes out during construction, before a listener can have connected; later
    // listeners read save_data or call load_game again.
    load_game();
}

eng::Dictionary SaveManager::load_game() {
    // A loaded object replaces the whole dictionary and is not merged with the initial keys, so a
    // file without "locale" leaves no such key. When nothing is read, memory stays as it was: the
    // initial keys on the first load, unsaved changes included on a later one.
    if (std::optional<eng::Dictionary> saved = eng::read_json_object_store(file_)) save_data_ = std::move(*saved);
    emit_signal(contract::load_completed, save_data_);
    return save_data_;
}

bool SaveManager::save_game() {
    const bool ok = file_.write(eng::json_stringify(save_data_, eng::JsonStyle::Compact));
    emit_signal(contract::save_completed, ok);
    return ok;
}

void SaveManager::set_value(const std::string& key, const eng::Variant& value) { save_data_.set(key, value); }

eng::Variant SaveManager::get_value(const std::string& key, const eng::Variant& default_value) const {
    return save_data_.get(key, default_value);
}

}  // namespace game::services
