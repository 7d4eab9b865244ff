// The home hub's fixed texts, shared by its build and its fit to the window.
#pragma once

#include <string_view>

namespace game::hub {

inline constexpr std::string_view kHubSloganHeadline = "Learn English • Build Choices • Play Puzzles • Grow Rewards";
inline constexpr std::string_view kHubSloganLine =
    "Choose a world, play fast, review what you learned, and keep your progress safely online.";
inline constexpr std::string_view kHubNote =
    "Safe global account • instant home navigation • review and dictionary ready";

}  // namespace game::hub
