// The coin drawn in code for every reward coin and the counter's icon: a gold
// disc with a light centre, a dark rim and a bright stripe down the middle.
#pragma once

#include "engine/render/image.h"
#include "engine/render/texture.h"

namespace game::board {

eng::Image make_coin_image(int size);
// The coin's texture at a size, the same one on every call for that size.
eng::Ref<eng::Texture2D> make_runtime_coin_texture(int size);

}  // namespace game::board
