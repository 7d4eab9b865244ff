#include "game/services/save_store.h"

#include <cstdint>

#include "engine/core/json.h"
#include "engine/os/clock.h"
#include "engine/os/files.h"
#include "engine/os/log.h"
#include "game/services/services_contract.h"

namespace game::services {

namespace {

constexpr const char* kLogPrefix = "[SaveManager] ";

// "<path>.corrupt-<unix seconds>", with a counter when that name is taken.
std::string free_corrupt_name(const std::string& path) {
    const auto seconds = static_cast<std::int64_t>(eng::clock::unix_time());
    const std::string base = path + ".corrupt-" + std::to_string(seconds);
    std::string candidate = base;
    for (int n = 2; eng::files::exists(candidate); ++n) candidate = base + "-" + std::to_string(n);
    return candidate;
}

}  // namespace

void SaveManager::bind_members(eng::ClassInfo& c) {
    c.method(contract::load_game, &SaveManager::load_game);
    c.method(contract::save_game, &SaveManager::save_game);
    c.method(contract::set_value, &SaveManager::set_value, {"key", "value"});
    c.method(contract::get_value, &SaveManager::get_value, {"key", "default_value"}, {eng::Variant()});
    c.property("save_data", [](const SaveManager& self) { return self.save_data_; });
    c.signal(contract::save_completed, {"success"});
    c.signal(contract::load_completed, {"data"});
}

eng::Dictionary SaveManager::initial_save_data() {
    return eng::Dictionary{
        {"user_id", ""}, {"locale", "en"}, {"coins", 0}, {"level", 1}, {"last_puzzle", 0},
        {"progress", eng::Dictionary()},
    };
}

SaveManager::SaveManager() : SaveManager(eng::files::user_path(kSaveFileName)) {}

SaveManager::SaveManager(std::string save_path)
    : save_path_(std::move(save_path)), save_data_(initial_save_data()) {
    load_game();
}

eng::Dictionary SaveManager::load_game() {
    writes_blocked_ = false;
    eng::files::remove_stale_temporaries(save_path_);
    if (!save_path_.empty() && eng::files::exists(save_path_)) {
        const std::optional<std::string> text = eng::files::read_text(save_path_);
        if (!text) {
            quarantine("the file could not be read");
        } else {
            const eng::JsonParseResult parsed = eng::json_parse(*text);
            if (!parsed.ok) {
                quarantine("line " + std::to_string(parsed.error_line) + ": " + parsed.error_message);
            } else if (!parsed.value.is_dictionary()) {
                quarantine("the file holds no JSON object");
            } else {
                save_data_ = parsed.value.as_dictionary();
            }
        }
    }
    emit_signal(contract::load_completed, save_data_);
    return save_data_;
}

bool SaveManager::quarantine(const std::string& reason) {
    const std::string aside = free_corrupt_name(save_path_);
    if (eng::files::rename(save_path_, aside)) {
        quarantined_path_ = aside;
        eng::log::error(std::string(kLogPrefix) + "Save file is unusable (" + reason + "); moved it to " + aside +
                        " and started from defaults.");
        return true;
    }
    writes_blocked_ = true;
    eng::log::error(std::string(kLogPrefix) + "Save file is unusable (" + reason + ") and could not be moved aside; " +
                    "saving is off for this run so it is not overwritten: " + save_path_);
    return false;
}

bool SaveManager::save_game() {
    const bool ok = !writes_blocked_ && !save_path_.empty() &&
                    eng::files::write_text_atomic(save_path_, eng::json_stringify(save_data_, eng::JsonStyle::Compact));
    emit_signal(contract::save_completed, ok);
    return ok;
}

void SaveManager::set_value(const std::string& key, const eng::Variant& value) { save_data_.set(key, value); }

eng::Variant SaveManager::get_value(const std::string& key, const eng::Variant& default_value) const {
    return save_data_.get(key, default_value);
}

}  // namespace game::services
