// The short names the lesson engines use for the record keys they read and
// write, and the record field readers they share.
#pragma once

#include "game/generator/generator_contract.h"
#include "game/lessons/lessons_contract.h"
#include "game/services/record_fields.h"

namespace game::lessons {

namespace gk = generator::contract::keys;
namespace lk = contract::keys;
using services::first_present;
using services::text_of;

}  // namespace game::lessons
