// Board geometry from the viewport alone: the grid from the piece count, the
// knob size from the piece style, the margins, the width kept free for the
// dictionary drawer, the lane for loose pieces, the fit of the whole picture
// and the tray beside it. Pure computation over plain settings.
#pragma once

#include <optional>
#include <string>

#include "engine/core/math_types.h"
#include "game/board/device_profile.h"

namespace game::board {

struct Grid {
    int cols = 6;
    int rows = 4;
    int total() const { return cols * rows; }
    bool operator==(const Grid&) const = default;
};

struct KnobSize {
    int pad_src = 38;     // pad around each cell that holds the knobs, source pixels
    int radius_src = 22;  // knob radius, source pixels
    bool operator==(const KnobSize&) const = default;
};

// The tuning values the layout reads; defaults are the board's.
struct LayoutSettings {
    bool mobile_runtime_enabled = true;
    bool mobile_auto_grid_enabled = true;
    bool enable_real_jigsaw_shapes = true;
    double board_top_margin = 132.0;
    double bottom_margin = 28.0;
    double mobile_safe_top_px = 96.0;
    double mobile_safe_bottom_px = 28.0;
    double board_width_ratio = 0.92;
    double mobile_board_width_ratio = 0.985;
    double board_height_ratio = 0.72;
    double mobile_portrait_board_height_ratio = 0.82;
    double tablet_board_height_ratio = 0.78;
    double mobile_landscape_board_height_ratio = 0.76;
    double shuffle_gap = 18.0;
    double mobile_shuffle_gap = 10.0;
    double mobile_min_touch_target_px = 68.0;
    bool board_growth_enabled = true;
    double board_lane_ratio_12 = 0.16, board_lane_ratio_24 = 0.2, board_lane_ratio_36 = 0.23,
           board_lane_ratio_48_plus = 0.26;
    double head_safe_lane_ratio_12 = 0.11, head_safe_lane_ratio_24 = 0.14, head_safe_lane_ratio_36 = 0.17,
           head_safe_lane_ratio_48_plus = 0.2;
    bool head_safe_board_layout_enabled = true;
    double head_safe_desktop_top_margin_px = 230.0;
    double head_safe_mobile_top_margin_px = 200.0;
    double head_safe_top_extra_gap_px = 30.0;
    double dictionary_safe_right_px = 430.0;
    double dictionary_safe_gap_px = 12.0;
    bool force_left_aligned_board = true;
    double left_board_margin_px = 8.0;
};

// The player's visual choices as the board keeps them.
struct VisualChoice {
    int piece_count_mode = 24;
    std::string piece_style = "classic";
    std::string puzzle_size_mode = "auto_fullscreen";
};

// Grid of the device class (only for mobile-like boards with auto grid on).
void apply_mobile_grid(const DeviceProfile& profile, const LayoutSettings& settings, Grid& grid);
// The six piece counts give their grids; any other count keeps the grid, at least 2 x 2.
void apply_piece_count_table(int piece_count_mode, Grid& grid);
KnobSize knob_size_for_style(const std::string& piece_style);
// All three in the build's order; the style table only with real jigsaw shapes on.
void apply_grid_and_style(const DeviceProfile& profile, const LayoutSettings& settings,
                          const VisualChoice& choice, Grid& grid, KnobSize& knobs);

std::string puzzle_size_key(const std::string& size_mode);
double size_width_ratio(const std::string& size_key, bool mobile_like);

double top_margin(const DeviceProfile& profile, const LayoutSettings& settings);
double bottom_margin(const DeviceProfile& profile, const LayoutSettings& settings);
double head_safe_top_margin(const DeviceProfile& profile, const LayoutSettings& settings);
double dictionary_reserved_right(const DeviceProfile& profile, const LayoutSettings& settings);
double left_safe_board_x(const LayoutSettings& settings);
double runtime_board_width_ratio(const DeviceProfile& profile, const LayoutSettings& settings,
                                 const std::string& size_mode);
double available_board_width(const DeviceProfile& profile, const LayoutSettings& settings,
                             const std::string& size_mode);
// Share of the screen height a board of that size would take; nothing in
// the game lays the board out by it.
double size_height_ratio(const std::string& size_key, bool portrait, bool mobile_like);
double runtime_board_height_ratio(const DeviceProfile& profile, const LayoutSettings& settings,
                                  const std::string& size_mode);
// A point kept `margin` inside the screen for an item of that size.
eng::Vector2 clamp_board_point(const DeviceProfile& profile, eng::Vector2 point, eng::Vector2 item_size = {},
                               double margin = 8.0);
double runtime_shuffle_gap(const DeviceProfile& profile, const LayoutSettings& settings);
double reserved_loose_lane_ratio(const LayoutSettings& settings, Grid grid, int piece_count_mode,
                                 bool head_safe_world);
// A point kept `margin` inside the screen (reward effects use it).
eng::Vector2 clamp_ui_origin(const DeviceProfile& profile, eng::Vector2 origin, double margin = 54.0);

struct BoardFit {
    double top_margin = 0.0;
    double bottom_margin = 0.0;
    double lane_height = 0.0;
    double scale = 1.0;
    eng::Vector2 board_top_left;
    eng::Vector2 board_draw_size;
    eng::Vector2 shuffle_area_pos;
    eng::Vector2 shuffle_area_size;
};

// The fit of the whole picture; nothing when a texture side is zero or less.
std::optional<BoardFit> fit_board(const DeviceProfile& profile, const LayoutSettings& settings,
                                  const VisualChoice& choice, Grid grid, bool head_safe_world,
                                  eng::Vector2 texture_size);

// The drawn size of the picture before any fit has run.
eng::Vector2 estimate_board_draw_size(const DeviceProfile& profile, const LayoutSettings& settings,
                                      const VisualChoice& choice, std::optional<eng::Vector2> texture_size);

// Drag distances that the layout raises to touch size on mobile-like boards.
struct TouchDistances {
    double snap_dist_target = 285.0;
    double snap_dist_neighbor = 245.0;
    double magnet_dist_target = 700.0;
    double repulse_radius = 180.0;
    double spawn_safe_gap = 18.0;
};

// Only ever raises the values, and only on mobile-like boards.
void apply_touch_tuning(const DeviceProfile& profile, const LayoutSettings& settings, TouchDistances& distances);

}  // namespace game::board
