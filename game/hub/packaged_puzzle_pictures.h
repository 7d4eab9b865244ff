// The puzzle pictures packaged with the game: of "puzzle01" ... "puzzleNN"
// under assets/backgrounds/puzzle, those that exist, each as its "res://"
// path, the JPEG before the PNG.
#pragma once

#include <string>
#include <vector>

namespace game::hub {

// How many the hub looks for unless its setting says otherwise.
inline constexpr int kPackagedPuzzlePictureCount = 30;

// The pictures among the first `count`. The default count's list is looked up
// once for the whole program (the intro's warm-up does it on a worker); a
// caller that comes while that look-up runs waits for it.
std::vector<std::string> packaged_puzzle_pictures(int count);

}  // namespace game::hub
