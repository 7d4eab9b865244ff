#include "game/board/coin_picture.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace game::board {

eng::Image make_coin_image(int size) {
    size = std::max(1, size);
    eng::Image image = eng::Image::create(size, size);  // transparent
    const double c = size / 2.0;
    const double outer = 0.43 * size, inner = 0.68 * outer, rim = 0.88 * outer;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double d = std::hypot(x - c, y - c);
            if (d > outer) continue;
            eng::Color colour{1.0, 0.78, 0.08};
            if (d <= inner) colour = {1.0, 0.91, 0.3};
            if (d >= rim) colour = {0.88, 0.52, 0.02};
            if (std::abs(x - c) < 0.045 * size && d < 0.78 * inner) colour = {1.0, 0.97, 0.55};
            image.set_pixel(x, y, colour);
        }
    }
    return image;
}

// One texture per coin size, kept for the whole run: the coins of a burst
// share it, so a frame prepares each size's pixels once, not once per coin.
// (Never torn down: the textures outlive every scene.)
eng::Ref<eng::Texture2D> make_runtime_coin_texture(int size) {
    static auto* drawn = new std::map<int, eng::Ref<eng::Texture2D>>();
    auto found = drawn->find(size);
    if (found == drawn->end()) found = drawn->emplace(size, eng::ImageTexture::create_from_image(make_coin_image(size))).first;
    return found->second;
}

}  // namespace game::board
