// Checks of the packaged picture tables against their rules: the scene
// blueprints and visual object table, the word semantics tables and the
// simple-world rows. Each gives one line per problem, none when all hold.
#pragma once

#include <string>
#include <vector>

#include "engine/core/variant.h"

namespace game::lessons {

// data/lessons/scene_blueprints.json
std::vector<std::string> scene_blueprint_problems(const eng::Dictionary& file);
// data/lessons/word_semantics.json, against the blueprint keys.
std::vector<std::string> word_semantics_problems(const eng::Dictionary& file, const eng::Dictionary& blueprints);
// data/lessons/simple_worlds.json, against the blueprint keys.
std::vector<std::string> simple_world_problems(const eng::Dictionary& file, const eng::Dictionary& blueprints);

}  // namespace game::lessons
