// OnboardingCinematicDirector: the content of a short onboarding sequence
// (four timed captions, the first action's label, skip on touch) and its
// two log lines. It keeps no state and shows nothing by itself.
#pragma once

#include <string>

#include "engine/scene/node.h"

namespace game::intro {

class OnboardingCinematicDirector : public eng::Node {
    ENG_CLASS(OnboardingCinematicDirector, eng::Node)

public:
    bool debug_prints = true;

    // Four records of "time", "title" and "message", new on every call.
    eng::Array build_onboarding_steps(const std::string& player_name = "Player") const;
    bool should_skip_on_touch() const { return true; }
    std::string get_first_action_text() const { return "Start Learning"; }
    void log_started() const;
    void log_finished() const;

private:
    static void bind_members(eng::ClassInfo& c);
};

}  // namespace game::intro
