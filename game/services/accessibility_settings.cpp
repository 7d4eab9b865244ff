#include "game/services/accessibility_settings.h"

#include "engine/core/math_types.h"
#include "game/services/audio_manager.h"
#include "game/services/global_lookup.h"
#include "game/services/saved_state.h"
#include "game/services/services_contract.h"

namespace game::services {

namespace {

constexpr double kMinVolumeDb = -40.0, kMaxVolumeDb = 6.0;

template <class T>
struct Setting {
    const char* name;
    T AccessibilitySettings::*field;
};

// Every setting by its reflected and stored name, in the order they are
// declared, stored and announced: the switches, then the values.
constexpr Setting<bool> kSwitches[] = {
    {"subtitles_enabled", &AccessibilitySettings::subtitles_enabled},
    {"voice_enabled", &AccessibilitySettings::voice_enabled},
    {"high_contrast_enabled", &AccessibilitySettings::high_contrast_enabled},
    {"reduced_motion_enabled", &AccessibilitySettings::reduced_motion_enabled},
};
constexpr Setting<double> kValues[] = {
    {"ui_scale", &AccessibilitySettings::ui_scale},
    {"speech_rate", &AccessibilitySettings::speech_rate},
    {"voice_volume_db", &AccessibilitySettings::voice_volume_db},
    {"music_volume_db", &AccessibilitySettings::music_volume_db},
    {"sfx_volume_db", &AccessibilitySettings::sfx_volume_db},
};

}  // namespace

void AccessibilitySettings::bind_members(eng::ClassInfo& c) {
    for (const auto& [name, field] : kSwitches) c.property(name, field);
    for (const auto& [name, field] : kValues) c.property(name, field);
    c.method(contract::load_settings, &AccessibilitySettings::load_settings);
    c.method(contract::save_settings, &AccessibilitySettings::save_settings);
    c.method(contract::apply_settings, &AccessibilitySettings::apply_settings);
    c.method(contract::get_settings, &AccessibilitySettings::get_settings);
    c.method(contract::set_subtitles_enabled, &AccessibilitySettings::set_subtitles_enabled, {"enabled"});
    c.method(contract::set_voice_enabled, &AccessibilitySettings::set_voice_enabled, {"enabled"});
    c.method(contract::set_high_contrast_enabled, &AccessibilitySettings::set_high_contrast_enabled, {"enabled"});
    c.method(contract::set_reduced_motion_enabled, &AccessibilitySettings::set_reduced_motion_enabled, {"enabled"});
    c.method(contract::set_ui_scale, &AccessibilitySettings::set_ui_scale, {"value"});
    c.method(contract::set_speech_rate, &AccessibilitySettings::set_speech_rate, {"value"});
    c.method(contract::set_voice_volume_db, &AccessibilitySettings::set_voice_volume_db, {"value"});
    c.method(contract::set_music_volume_db, &AccessibilitySettings::set_music_volume_db, {"value"});
    c.method(contract::set_sfx_volume_db, &AccessibilitySettings::set_sfx_volume_db, {"value"});
    c.method(contract::reset_defaults, &AccessibilitySettings::reset_defaults);
    c.signal(contract::accessibility_changed, {"settings"});
    c.signal(contract::subtitles_toggled, {"enabled"});
    c.signal(contract::voice_toggled, {"enabled"});
    c.signal(contract::ui_scale_changed, {"scale_value"});
}

void AccessibilitySettings::_enter_tree() {
    if (started_) return;
    started_ = true;
    load_settings();
    apply_settings();
}

eng::Dictionary AccessibilitySettings::get_settings() const {
    eng::Dictionary settings;
    for (const auto& [name, field] : kSwitches) settings.set(name, this->*field);
    for (const auto& [name, field] : kValues) settings.set(name, this->*field);
    return settings;
}

void AccessibilitySettings::load_settings() {
    const std::optional<eng::Dictionary> record = load_saved_record(*this, kSaveKey);
    if (!record) return;
    for (const auto& [name, field] : kSwitches) {
        if (const eng::Variant* v = record->find(name)) this->*field = v->to_bool();
    }
    for (const auto& [name, field] : kValues) {
        if (const eng::Variant* v = record->find(name)) this->*field = v->to_float();
    }
}

void AccessibilitySettings::save_settings() { save_values(*this, eng::Dictionary{{kSaveKey, get_settings()}}); }

void AccessibilitySettings::apply_settings() {
    if (auto* audio = find_global<AudioManager>(*this, AudioManager::kGlobalName)) {
        audio->set_voice_db(voice_volume_db);
        audio->set_music_db(music_volume_db);
        audio->set_sfx_db(sfx_volume_db);
    }
    emit_signal(contract::accessibility_changed, get_settings());
    emit_signal(contract::subtitles_toggled, subtitles_enabled);
    emit_signal(contract::voice_toggled, voice_enabled);
    emit_signal(contract::ui_scale_changed, ui_scale);
}

void AccessibilitySettings::store_and_apply() {
    save_settings();
    apply_settings();
}

void AccessibilitySettings::set_subtitles_enabled(bool enabled) {
    subtitles_enabled = enabled;
    store_and_apply();
}
void AccessibilitySettings::set_voice_enabled(bool enabled) {
    voice_enabled = enabled;
    store_and_apply();
}
void AccessibilitySettings::set_high_contrast_enabled(bool enabled) {
    high_contrast_enabled = enabled;
    store_and_apply();
}
void AccessibilitySettings::set_reduced_motion_enabled(bool enabled) {
    reduced_motion_enabled = enabled;
    store_and_apply();
}
void AccessibilitySettings::set_ui_scale(double value) {
    ui_scale = eng::clamp_value(value, 0.75, 2.0);
    store_and_apply();
}
void AccessibilitySettings::set_speech_rate(double value) {
    speech_rate = eng::clamp_value(value, 0.5, 2.0);
    store_and_apply();
}
void AccessibilitySettings::set_voice_volume_db(double value) {
    voice_volume_db = eng::clamp_value(value, kMinVolumeDb, kMaxVolumeDb);
    store_and_apply();
}
void AccessibilitySettings::set_music_volume_db(double value) {
    music_volume_db = eng::clamp_value(value, kMinVolumeDb, kMaxVolumeDb);
    store_and_apply();
}
void AccessibilitySettings::set_sfx_volume_db(double value) {
    sfx_volume_db = eng::clamp_value(value, kMinVolumeDb, kMaxVolumeDb);
    store_and_apply();
}

void AccessibilitySettings::reset_defaults() {
    const AccessibilitySettings defaults;
    for (const auto& setting : kSwitches) this->*setting.field = defaults.*setting.field;
    for (const auto& setting : kValues) this->*setting.field = defaults.*setting.field;
    store_and_apply();
}

}  // namespace game::services
