/*
 * Enters seven component classes of the older intro into the engine's class registry from a single
 * function that keeps no state of its own.
 */
#include "game/intro/older_intro_classes.h"

#include "engine/scene/class_registry.h"
#include "game/intro/older_actor_animation.h"
#include "game/intro/older_intro_director.h"
#include "game/intro/older_intro_timeline.h"
#include "game/intro/older_onboarding_captions.h"
#include "game/intro/older_scenery_effects.h"
#include "game/intro/older_skip_controller.h"
#include "game/intro/older_start_sequence_controller.h"

namespace game::intro {

void register_older_intro_classes() {
    using eng::class_registry::register_class;
    register_class<FXController>({"fx_controller"});
    register_class<CharacterAnimationController>({"character_animation_controller"});
    register_class<IntroDirector>({"intro_director"});
    register_class<IntroTimeline>({"intro_timeline"});
    register_class<SkipController>({"skip_controller"});
    register_class<StartSequenceController>({"start_sequence_controller"});
    // This name is written like a path and keeps its capitals, unlike the lower-case names above;
    // a lookup has to use the same spelling.
    register_class<OnboardingCinematicDirector>({"scripts/OnboardingCinematicDirector"});
}

}  // namespace game::intro
