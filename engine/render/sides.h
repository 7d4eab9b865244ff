// Names of the four sides and corners of a box (margins, borders, radii, anchors).
#pragma once

namespace eng {

enum Side : int { SIDE_LEFT = 0, SIDE_TOP = 1, SIDE_RIGHT = 2, SIDE_BOTTOM = 3 };
enum Corner : int { CORNER_TOP_LEFT = 0, CORNER_TOP_RIGHT = 1, CORNER_BOTTOM_RIGHT = 2, CORNER_BOTTOM_LEFT = 3 };

// Property-name parts, indexed by Side and Corner ("content_margin_left", "corner_radius_top_left").
inline constexpr const char* kSideNames[4] = {"left", "top", "right", "bottom"};
inline constexpr const char* kCornerNames[4] = {"top_left", "top_right", "bottom_right", "bottom_left"};

}  // namespace eng
