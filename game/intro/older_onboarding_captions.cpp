/*
 * Turns a player name into timed caption records and supplies the fixed first-action label and two
 * optional log lines. The captions come from a constant table, and the name affects just the first
 * title. No call depends on an earlier one, since the methods are const and the one field they
 * read is the debug_prints switch.
 */
#include "game/intro/older_onboarding_captions.h"

#include "engine/core/string_utils.h"
#include "engine/os/log.h"
#include "game/intro/intro_contract.h"

namespace game::intro {
namespace {

struct Caption {
    // Start times in the table are 0, 2, 4 and 6, in rising order, and the records are handed out
    // in that same order.
    double time;
    // Null marks the title that is put together from the player's name at call time.
    const char* title;
    const char* message;
};

// The first title is "Welcome <name> 🌱"; the others stand as they are.
constexpr Caption kCaptions[] = {
    {0.0, nullptr, "Learn, play, and grow."},
    {2.0, "Solve tiny puzzles", "Each puzzle teaches one clear idea."},
    {4.0, "Tap any word", "The visual dictionary helps you learn."},
    {6.0, "Build your streak", "Small daily practice becomes progress."},
};

}  // namespace

void OnboardingCinematicDirector::bind_members(eng::ClassInfo& c) {
    c.method(contract::build_onboarding_steps, &OnboardingCinematicDirector::build_onboarding_steps, {"player_name"},
             {std::string("Player")});
    c.method(contract::should_skip_on_touch, &OnboardingCinematicDirector::should_skip_on_touch);
    c.method(contract::get_first_action_text, &OnboardingCinematicDirector::get_first_action_text);
    c.method(contract::log_started, &OnboardingCinematicDirector::log_started);
    c.method(contract::log_finished, &OnboardingCinematicDirector::log_finished);
    c.property("debug_prints", &OnboardingCinematicDirector::debug_prints);
}

eng::Array OnboardingCinematicDirector::build_onboarding_steps(const std::string& player_name) const {
    // Trimming comes before the empty test, so a name of nothing but spaces also falls back: "   "
    // gives "Welcome Player 🌱", while " Mia " gives "Welcome Mia 🌱".
    std::string name = eng::trim(player_name);
    if (name.empty()) name = "Player";
    eng::Array steps;
    for (const Caption& caption : kCaptions) {
        const std::string title = caption.title ? caption.title : "Welcome " + name + " \U0001F331";
        steps.push_back(eng::Dictionary{{std::string(contract::caption_time), caption.time},
                                        {std::string(contract::caption_title), title},
                                        {std::string(contract::caption_message), caption.message}});
    }
    return steps;
}

void OnboardingCinematicDirector::log_started() const {
    eng::log::print_if(debug_prints, "[OnboardingCinematicDirector] START AAA");
}

void OnboardingCinematicDirector::log_finished() const {
    eng::log::print_if(debug_prints, "[OnboardingCinematicDirector] FINISH AAA");
}

}  // namespace game::intro
