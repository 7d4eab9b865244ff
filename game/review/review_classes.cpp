/*
 * Makes ReviewPractice known to the engine's class registry under the path scripts/ReviewPractice.
 */
#include "game/review/review_classes.h"

#include "engine/scene/class_registry.h"
#include "game/review/review_practice.h"

namespace game::review {

void register_review_classes() { eng::class_registry::register_class<ReviewPractice>({"scripts/ReviewPractice"}); }

}  // namespace game::review
