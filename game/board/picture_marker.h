// Names the board shares with the picture library and the generator.
#pragma once

#include <string_view>

#include "engine/core/string_utils.h"

namespace game::board {

// The two-word marker at the start of the file names of the packaged
// pictures of the language route's opening A set ("opening_a_apple.jpg").
inline constexpr std::string_view kOpeningSetPictureMarker = "opening_a";

// Where the packaged puzzle pictures lie, and the start-up picture.
inline constexpr std::string_view kPuzzlePictureFolder = "assets/backgrounds/puzzle/";
inline constexpr std::string_view kDefaultPuzzlePicture = "assets/backgrounds/puzzle/puzzle01.jpg";

// A picture reference that names a picture drawn in memory, not a file.
inline bool is_generated_card_marker(std::string_view path) {
    return eng::begins_with(path, "MATCHED_VISUAL_CARD:") || eng::begins_with(path, "PSYCHOLOGY_SIMILAR_CARD:");
}

}  // namespace game::board
