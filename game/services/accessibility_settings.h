// AccessibilitySettings: the player's accessibility choices (subtitles,
// voice, high contrast, reduced motion, interface scale, speech rate and
// three volumes), kept in the save store under "accessibility_settings",
// with the volumes pushed to the audio manager and every change announced.
#pragma once

#include "engine/core/variant.h"
#include "engine/scene/node.h"

namespace game::services {

class AccessibilitySettings : public eng::Node {
    ENG_CLASS(AccessibilitySettings, eng::Node)

    static constexpr const char* kGlobalName = "AccessibilitySettings";
    static constexpr const char* kSaveKey = "accessibility_settings";

    bool subtitles_enabled = true;
    bool voice_enabled = true;
    bool high_contrast_enabled = false;
    bool reduced_motion_enabled = false;
    double ui_scale = 1.0;
    double speech_rate = 1.0;
    double voice_volume_db = -2.0;
    double music_volume_db = -8.0;
    double sfx_volume_db = -4.0;

    void load_settings();
    void save_settings();
    void apply_settings();
    eng::Dictionary get_settings() const;

    void set_subtitles_enabled(bool enabled);
    void set_voice_enabled(bool enabled);
    void set_high_contrast_enabled(bool enabled);
    void set_reduced_motion_enabled(bool enabled);
    void set_ui_scale(double value);
    void set_speech_rate(double value);
    void set_voice_volume_db(double value);
    void set_music_volume_db(double value);
    void set_sfx_volume_db(double value);
    void reset_defaults();

    void _enter_tree() override;

private:
    static void bind_members(eng::ClassInfo& c);
    void store_and_apply();

    bool started_ = false;
};

}  // namespace game::services
