/*
 * Turns a device profile, tuning values and the player's choices into the numbers the board is
 * drawn with. Nothing here keeps state: results leave as return values or through the reference
 * parameters. The grid has to be settled first, because its cell count picks the height share kept
 * for loose pieces. fit_board then subtracts margins, drawer and lane from the viewport, derives
 * one scale for both axes, and leaves the tray to place_tray, which works from the finished board
 * rectangle.
 */
#include "game/board/board_geometry.h"

#include <algorithm>
#include <array>

#include "engine/core/string_utils.h"

namespace game::board {

using eng::clamp_value;
using eng::Vector2;

// A desktop profile, or either switch being off, leaves the caller's grid as it was. Grid values
// are columns then rows, so a portrait tiny phone gets 3 across and 4 down.
void apply_mobile_grid(const DeviceProfile& profile, const LayoutSettings& settings, Grid& grid) {
    if (!settings.mobile_runtime_enabled || !settings.mobile_auto_grid_enabled) return;
    const bool portrait = profile.portrait;
    switch (profile.device_class) {
        case DeviceClass::tiny_phone: grid = portrait ? Grid{3, 4} : Grid{4, 3}; break;
        case DeviceClass::phone: grid = portrait ? Grid{4, 4} : Grid{5, 3}; break;
        case DeviceClass::tablet: grid = portrait ? Grid{5, 4} : Grid{6, 4}; break;
        case DeviceClass::desktop: break;
    }
}

void apply_piece_count_table(int piece_count_mode, Grid& grid) {
    struct Row { int count; Grid grid; };
    static constexpr std::array<Row, 6> table{{
        {12, {4, 3}}, {24, {6, 4}}, {48, {8, 6}}, {96, {12, 8}}, {144, {16, 9}}, {192, {16, 12}},
    }};
    // The table overrides whatever grid came in. A count that is not listed never shapes the grid:
    // 36 on a 6 x 4 grid still leaves 24 cells.
    for (const Row& row : table) {
        if (row.count == piece_count_mode) {
            grid = row.grid;
            return;
        }
    }
    grid.cols = std::max(2, grid.cols);
    grid.rows = std::max(2, grid.rows);
}

KnobSize knob_size_for_style(const std::string& piece_style) {
    struct Row { const char* style; KnobSize knobs; };
    static constexpr std::array<Row, 6> table{{
        {"wavy", {44, 28}}, {"interlock", {50, 32}}, {"rounded", {34, 18}},
        {"hexagon", {30, 14}}, {"star", {54, 36}}, {"floral", {46, 26}},
    }};
    // Trimming and lowering the case lets " Wavy " match "wavy"; the table keys must therefore
    // stay lower case.
    const std::string key = eng::to_lower(eng::trim(piece_style));
    for (const Row& row : table) {
        if (key == row.style) return row.knobs;
    }
    // Unlisted styles, including the default "classic", get the same pair as a default KnobSize.
    return {38, 22};
}

void apply_grid_and_style(const DeviceProfile& profile, const LayoutSettings& settings,
                          const VisualChoice& choice, Grid& grid, KnobSize& knobs) {
    // The order decides who wins: a portrait phone first gets 4 x 4, then a piece count of 24
    // replaces it with 6 x 4. The device grid survives only when the count is not in the table.
    apply_mobile_grid(profile, settings, grid);
    apply_piece_count_table(choice.piece_count_mode, grid);
    if (settings.enable_real_jigsaw_shapes) knobs = knob_size_for_style(choice.piece_style);
}

// Gives the normalised key the two ratio functions compare against. An unknown or empty mode
// becomes "auto_fullscreen", so it takes the largest size.
std::string puzzle_size_key(const std::string& size_mode) {
    static constexpr std::array<const char*, 8> known{"small", "compact", "medium", "large",
                                                      "full", "fullscreen", "auto", "auto_fullscreen"};
    const std::string key = eng::to_lower(eng::trim(size_mode));
    for (const char* k : known) {
        if (key == k) return key;
    }
    return "auto_fullscreen";
}

// Expects a key from puzzle_size_key. Any spelling not matched here, such as "Small", would fall
// through to the full-size ratio.
double size_width_ratio(const std::string& size_key, bool mobile_like) {
    if (size_key == "small" || size_key == "compact") return mobile_like ? 0.78 : 0.64;
    if (size_key == "medium") return mobile_like ? 0.88 : 0.74;
    if (size_key == "large") return mobile_like ? 0.94 : 0.82;
    return mobile_like ? 0.97 : 0.88;
}

double top_margin(const DeviceProfile& profile, const LayoutSettings& settings) {
    if (!profile.mobile_like) return settings.board_top_margin;
    const double h = profile.viewport.y;
    if (profile.portrait) return std::max(settings.mobile_safe_top_px, 0.085 * h);
    // With the default safe top of 96 this is 71.04, so the floor of 72 applies; the height share
    // takes over only above a viewport height of about 1029.
    const double base = std::max(72.0, 0.74 * settings.mobile_safe_top_px);
    return std::max(base, 0.07 * h);
}

double bottom_margin(const DeviceProfile& profile, const LayoutSettings& settings) {
    if (!profile.mobile_like) return settings.bottom_margin;
    return std::max(settings.mobile_safe_bottom_px, 0.026 * profile.viewport.y);
}

double head_safe_top_margin(const DeviceProfile& profile, const LayoutSettings& settings) {
    if (!settings.head_safe_board_layout_enabled) return settings.board_top_margin;
    const double base = profile.mobile_like ? settings.head_safe_mobile_top_margin_px
                                            : settings.head_safe_desktop_top_margin_px;
    // The largest of the three margins wins and the gap is added on top; a negative gap counts as
    // zero. Defaults give 230 + 30 = 260 on desktop and 200 + 30 = 230 on mobile-like boards.
    return std::max({settings.board_top_margin, settings.mobile_safe_top_px, base}) +
           std::max(0.0, settings.head_safe_top_extra_gap_px);
}

double dictionary_reserved_right(const DeviceProfile& profile, const LayoutSettings& settings) {
    const double w = profile.viewport.x;
    const double h = profile.viewport.y;
    // Narrow portrait viewports keep no width free for the drawer. The height test is strict, so a
    // square 700 x 700 viewport still reserves some.
    if (w <= 760.0 && h > w) return 0.0;
    // A quarter of the width plus the gap, held between 272 and 342: width 1200 gives 312, width
    // 1000 gives 262 and is raised to 272.
    const double medium = clamp_value(0.25 * w + settings.dictionary_safe_gap_px, 272.0, 342.0);
    if (w < 1100.0 && w >= h) return medium;
    if (w < 1400.0 || h < 850.0) return medium;
    // Reached only from 1400 wide and 850 high; the defaults give 430 + 12 = 442.
    return clamp_value(settings.dictionary_safe_right_px + settings.dictionary_safe_gap_px, 420.0, 470.0);
}

double left_safe_board_x(const LayoutSettings& settings) { return std::max(0.0, settings.left_board_margin_px); }

double runtime_board_width_ratio(const DeviceProfile& profile, const LayoutSettings& settings,
                                 const std::string& size_mode) {
    const double r = size_width_ratio(puzzle_size_key(size_mode), profile.mobile_like);
    // The size choice can only shrink the board below the configured ratio, and the clamp bounds
    // the result. With defaults, "auto_fullscreen" on desktop gives min(0.92, 0.88) = 0.88.
    if (!profile.mobile_like) return clamp_value(std::min(settings.board_width_ratio, r), 0.55, 0.94);
    if (profile.portrait) return clamp_value(std::min(settings.mobile_board_width_ratio, r), 0.78, 0.985);
    // Landscape mobile-like boards use fixed caps, 0.96 here and 0.94 below;
    // mobile_board_width_ratio affects portrait only.
    if (profile.device_class == DeviceClass::tablet) return clamp_value(std::min(0.96, r), 0.76, 0.985);
    return clamp_value(std::min(0.94, r), 0.74, 0.985);
}

// Takes the tighter of the size ratio and the room left beside the drawer, but never less than
// 220. On a 1600 x 900 desktop with defaults the ratio allows 1408, the drawer leaves 1600 - 442 -
// 8 - 6 = 1144, so the answer is 1144.
double available_board_width(const DeviceProfile& profile, const LayoutSettings& settings,
                             const std::string& size_mode) {
    const double w = profile.viewport.x;
    const double by_ratio = w * runtime_board_width_ratio(profile, settings, size_mode);
    const double beside_drawer =
        std::max(220.0, w - dictionary_reserved_right(profile, settings) - left_safe_board_x(settings) - 6.0);
    return std::max(220.0, std::min(by_ratio, beside_drawer));
}

double size_height_ratio(const std::string& size_key, bool portrait, bool mobile_like) {
    struct Row { double portrait, landscape_mobile, landscape_other; };
    Row row{0.58, 0.68, 0.74};
    if (size_key == "small" || size_key == "compact") row = {0.34, 0.44, 0.52};
    if (size_key == "medium") row = {0.42, 0.52, 0.6};
    if (size_key == "large") row = {0.5, 0.6, 0.68};
    // Portrait is tested first, so a portrait profile uses that column even when it is not
    // mobile-like.
    if (portrait) return row.portrait;
    return mobile_like ? row.landscape_mobile : row.landscape_other;
}

double runtime_board_height_ratio(const DeviceProfile& profile, const LayoutSettings& settings,
                                  const std::string& size_mode) {
    const double r = size_height_ratio(puzzle_size_key(size_mode), profile.portrait, profile.mobile_like);
    if (!profile.mobile_like) return clamp_value(std::min(settings.board_height_ratio, r), 0.38, 0.76);
    if (profile.portrait) return clamp_value(std::min(settings.mobile_portrait_board_height_ratio, r), 0.3, 0.84);
    if (profile.device_class == DeviceClass::tablet) {
        return clamp_value(std::min(settings.tablet_board_height_ratio, r), 0.42, 0.82);
    }
    return clamp_value(std::min(settings.mobile_landscape_board_height_ratio, r), 0.36, 0.8);
}

Vector2 clamp_board_point(const DeviceProfile& profile, Vector2 point, Vector2 item_size, double margin) {
    // The inner max keeps the upper bound from dropping below the margin when the item is too big
    // for the viewport. A 400 wide item in a 300 wide viewport with margin 8 is pinned at x = 8.
    return {clamp_value(point.x, margin, std::max(margin, profile.viewport.x - item_size.x - margin)),
            clamp_value(point.y, margin, std::max(margin, profile.viewport.y - item_size.y - margin))};
}

double runtime_shuffle_gap(const DeviceProfile& profile, const LayoutSettings& settings) {
    return profile.mobile_like ? std::max(6.0, settings.mobile_shuffle_gap) : settings.shuffle_gap;
}

double reserved_loose_lane_ratio(const LayoutSettings& settings, Grid grid, int piece_count_mode,
                                 bool head_safe_world) {
    int total = std::max(1, grid.total());
    // The lane is sized for the larger of the cells and the requested count, so a 4 x 4 grid with
    // a count of 24 uses the 24 band. A count of zero or less is ignored.
    if (piece_count_mode > 0) total = std::max(total, piece_count_mode);
    auto pick = [total](double r12, double r24, double r36, double r48) {
        if (total <= 12) return r12;
        if (total <= 24) return r24;
        if (total <= 36) return r36;
        return r48;
    };
    if (head_safe_world) {
        return clamp_value(pick(settings.head_safe_lane_ratio_12, settings.head_safe_lane_ratio_24,
                                settings.head_safe_lane_ratio_36, settings.head_safe_lane_ratio_48_plus),
                           0.08, 0.24);
    }
    return clamp_value(pick(settings.board_lane_ratio_12, settings.board_lane_ratio_24,
                            settings.board_lane_ratio_36, settings.board_lane_ratio_48_plus),
                       0.1, 0.3);
}

// Treats the origin as a bare point, with no allowance for an item's size. If the viewport is
// narrower than two margins, the point sits at the margin.
Vector2 clamp_ui_origin(const DeviceProfile& profile, Vector2 origin, double margin) {
    return {clamp_value(origin.x, margin, std::max(margin, profile.viewport.x - margin)),
            clamp_value(origin.y, margin, std::max(margin, profile.viewport.y - margin))};
}

namespace {

// The larger free area right of or below the board, widened by 40 %.
void place_tray(const DeviceProfile& profile, double left_edge, BoardFit& fit) {
    // Reads the margins, top left corner and drawn size from the fit, so all of them must be set
    // before this is called.
    const double w = profile.viewport.x;
    const double h = profile.viewport.y;
    const double t = fit.top_margin;
    const double b = fit.bottom_margin;
    const double g = profile.mobile_like ? 14.0 : 18.0;
    const Vector2 board_end = fit.board_top_left + fit.board_draw_size;

    eng::Rect2 right;
    right.position = {board_end.x + g, t};
    right.size = {std::max(0.0, w - right.position.x - g), std::max(0.0, h - t - b - g)};
    eng::Rect2 bottom;
    bottom.position = {std::max(g, left_edge), board_end.y + g};
    bottom.size = {std::max(0.0, w - bottom.position.x - g), std::max(0.0, h - bottom.position.y - b - g)};
    eng::Rect2 tray = right.area() >= bottom.area() ? right : bottom;

    // When the chosen strip is too thin to hold pieces, the tray becomes the whole area between
    // the margins, lying over the board.
    if (tray.size.x < 180.0 || tray.size.y < 150.0) {
        tray.position = {std::max(g, left_edge), t};
        tray.size = {std::max(220.0, w - 2.0 * g), std::max(180.0, h - t - b - g)};
    }

    // Growth is split between both sides, then cut at the margins, so the tray may reach over the
    // board. In a 1600 wide viewport with g = 18, a strip at x 1170 and 412 wide moves to 1087.6
    // and ends up 494.4 wide, not 576.8.
    const double gw = 0.4 * tray.size.x;
    const double gh = 0.4 * tray.size.y;
    tray.position.x = std::max(g, tray.position.x - gw / 2.0);
    tray.position.y = std::max(t, tray.position.y - gh / 2.0);
    tray.size.x = std::min(w - tray.position.x - g, tray.size.x + gw);
    tray.size.y = std::min(h - tray.position.y - b - g, tray.size.y + gh);

    fit.shuffle_area_pos = tray.position;
    // These floors come after the trimming, so in a very small viewport they win over its edges.
    fit.shuffle_area_size = {std::max(180.0, tray.size.x), std::max(150.0, tray.size.y)};
}

}  // namespace

std::optional<BoardFit> fit_board(const DeviceProfile& profile, const LayoutSettings& settings,
                                  const VisualChoice& choice, Grid grid, bool head_safe_world,
                                  Vector2 texture_size) {
    if (texture_size.x <= 0.0 || texture_size.y <= 0.0) return std::nullopt;
    const double w = profile.viewport.x;
    const double h = profile.viewport.y;

    BoardFit fit;
    // The board's own top margin is a floor in either case: an 800 high portrait phone has a
    // device margin of 96 but still gets 132 by default.
    fit.top_margin = std::max(top_margin(profile, settings), head_safe_world
                                                                 ? head_safe_top_margin(profile, settings)
                                                                 : settings.board_top_margin);
    fit.bottom_margin = bottom_margin(profile, settings);
    const double available_w = available_board_width(profile, settings, choice.puzzle_size_mode);
    if (settings.board_growth_enabled) {
        // The lane grows with the piece count: 24 pieces at height 900 take 0.2, or 180. With
        // growth off, the share is fixed and capped in pixels.
        fit.lane_height = h * reserved_loose_lane_ratio(settings, grid, choice.piece_count_mode, head_safe_world);
    } else {
        fit.lane_height = head_safe_world ? std::min(0.15 * h, 170.0) : std::min(0.24 * h, 290.0);
    }
    const double available_h = std::max(160.0, h - fit.top_margin - fit.bottom_margin - fit.lane_height);

    double max_scale = head_safe_world ? 1.18 : 1.2;
    if (profile.mobile_like) max_scale = head_safe_world ? 1.08 : 1.12;
    // One scale for both axes keeps the picture's proportions. With 1144 x 560 available, a 1024 x
    // 768 texture is limited by height: 560 / 768 gives about 0.73. The upper bound limits
    // enlargement of small textures; the lower one wins even if a huge texture then exceeds the
    // room.
    fit.scale = clamp_value(std::min(available_w / std::max(texture_size.x, 1.0),
                                     available_h / std::max(texture_size.y, 1.0)),
                            0.12, max_scale);

    fit.board_draw_size = texture_size * fit.scale;
    const double left_edge = left_safe_board_x(settings);
    const double board_x =
        settings.force_left_aligned_board ? left_edge : std::max(6.0, (w - fit.board_draw_size.x) / 2.0);
    // The floor of 6 also covers the left-aligned case, so a left margin of 0 still draws at x =
    // 6.
    fit.board_top_left = {std::max(6.0, board_x), std::max(6.0, fit.top_margin)};
    place_tray(profile, left_edge, fit);
    return fit;
}

// Follows fit_board's steps with a simpler lane, no head-safe margin and a single scale cap, so
// its result can differ from the later fit. At height 900 the lane is 162, where the fit with 24
// pieces uses 180.
Vector2 estimate_board_draw_size(const DeviceProfile& profile, const LayoutSettings& settings,
                                 const VisualChoice& choice, std::optional<Vector2> texture_size) {
    if (!texture_size) return {400.0, 320.0};
    const double h = profile.viewport.y;
    const double available_w = available_board_width(profile, settings, choice.puzzle_size_mode);
    const double t = std::max(top_margin(profile, settings), settings.board_top_margin);
    const double available_h =
        std::max(160.0, h - t - bottom_margin(profile, settings) - std::min(0.18 * h, 220.0));
    const double scale = clamp_value(std::min(available_w / std::max(texture_size->x, 1.0),
                                              available_h / std::max(texture_size->y, 1.0)),
                                     0.12, 1.18);
    return *texture_size * scale;
}

void apply_touch_tuning(const DeviceProfile& profile, const LayoutSettings& settings, TouchDistances& distances) {
    if (!profile.mobile_like) return;
    // A short side of 720 gives 1; 390 would give 0.54 and is held at 0.82.
    const double k = clamp_value(profile.short_side() / 720.0, 0.82, 1.28);
    const double touch = settings.mobile_min_touch_target_px;
    // Each value is kept if already larger, so repeated calls are harmless but a smaller viewport
    // later does not lower them. At k = 1.25 the default repulse radius rises from 180 to 210,
    // while the default snap distance of 285 stays, since 68 x 1.25 is only 85.
    distances.snap_dist_target = std::max(distances.snap_dist_target, touch * k);
    distances.snap_dist_neighbor = std::max(distances.snap_dist_neighbor, 0.92 * touch * k);
    distances.magnet_dist_target = std::max(distances.magnet_dist_target, 128.0 * k);
    distances.repulse_radius = std::max(distances.repulse_radius, 168.0 * k);
    distances.spawn_safe_gap = std::max(distances.spawn_safe_gap, settings.mobile_shuffle_gap);
}

}  // namespace game::board
