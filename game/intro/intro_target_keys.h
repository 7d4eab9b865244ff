// Keys of the intro player's target records (its own dictionaries).
#pragma once

#include "engine/scene/member_name.h"

namespace game::intro::target_keys {

inline constexpr eng::KeyName position{"position"};
inline constexpr eng::KeyName rotation{"rotation"};
inline constexpr eng::KeyName scale{"scale"};
inline constexpr eng::KeyName rect_px{"rect_px"};
inline constexpr eng::KeyName world_top_left{"world_top_left"};
inline constexpr eng::KeyName world_size{"world_size"};
inline constexpr eng::KeyName neighbors{"neighbors"};

}  // namespace game::intro::target_keys
