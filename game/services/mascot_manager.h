// MascotManager: the squirrel mascot's state (idle, welcome, hint, reward,
// warning) and its fixed lines, spoken through the speech director with a
// sound for success and failure; every spoken line is counted by analytics.
#pragma once

#include <string>

#include "engine/core/variant.h"
#include "engine/scene/node.h"

namespace game::services {

class MascotManager : public eng::Node {
    ENG_CLASS(MascotManager, eng::Node)

public:
    static constexpr const char* kStateIdle = "idle";
    static constexpr const char* kStateWelcome = "welcome";
    static constexpr const char* kStateHint = "hint";
    static constexpr const char* kStateReward = "reward";
    static constexpr const char* kStateWarning = "warning";

    MascotManager();

    std::string mascot_name = "Squirrel";
    std::string current_state = kStateIdle;
    std::string default_locale = "en";

    void set_state(const std::string& state_name);
    void register_message(const std::string& message_key, const std::string& locale, const std::string& text);
    void speak_message(const std::string& message_key, const std::string& locale = "");
    void welcome(const std::string& locale = "");
    void hint_corner(const std::string& locale = "");
    void celebrate(const std::string& locale = "");
    void warn_try_again(const std::string& locale = "");
    void idle() { set_state(kStateIdle); }
    eng::Array get_available_message_keys() const;

private:
    static void bind_members(eng::ClassInfo& c);
    std::string resolve_locale(const std::string& locale) const;
    void play_effect(const char* sfx_id);

    eng::Dictionary lines_;  // message key -> (locale key -> line)
};

}  // namespace game::services
