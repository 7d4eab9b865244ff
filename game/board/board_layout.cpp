// The board's side of the layout: the grid and knobs from the visual
// choices, the touch tuning, the fit of the picture and the visual config.
#include "engine/core/string_utils.h"
#include "engine/core/variant_text.h"
#include "game/board/puzzle_board.h"

namespace game::board {

namespace {
std::string vec_text(eng::Vector2 v) { return eng::variant_to_text(v); }
}  // namespace

VisualChoice PuzzleBoard::visual_choice() const { return {qbk_piece_count_mode, qbk_piece_style, qbk_puzzle_size_mode}; }

void PuzzleBoard::apply_grid_style_and_touch_tuning() {
    const DeviceProfile profile = device_profile();
    Grid grid{cols, rows};
    apply_grid_and_style(profile, layout, visual_choice(), grid, knobs);
    cols = grid.cols;
    rows = grid.rows;
    apply_touch_tuning(profile, layout, drag_distances);
}

void PuzzleBoard::fit_to_viewport() {
    if (!apply_board_context_visibility() || !puzzle_texture) return;
    apply_grid_style_and_touch_tuning();
    const DeviceProfile profile = device_profile();
    const bool head_safe = _qbk_is_head_safe_visual_world_aaa();
    const auto fit = fit_board(profile, layout, visual_choice(), {cols, rows}, head_safe, puzzle_texture->get_size());
    if (!fit) return;
    board_top_left = fit->board_top_left;
    board_draw_size_ = fit->board_draw_size;
    shuffle_area_pos = fit->shuffle_area_pos;
    shuffle_area_size = fit->shuffle_area_size;
    log("[PuzzleBoardMotherUI2] ABSOLUTE CONTAIN NO TOP CROP AAA -> vp=" + vec_text(profile.viewport) +
        " tex=" + vec_text(puzzle_texture->get_size()) + " device=" + device_class_name(profile.device_class) +
        " portrait=" + (profile.portrait ? "true" : "false") + " head_safe_visual=" + (head_safe ? "true" : "false") +
        " board_top_left=" + vec_text(board_top_left) + " board_size=" + vec_text(board_draw_size_) +
        " reserved_lane_h=" + eng::real_to_text(fit->lane_height) + " shuffle_pos=" + vec_text(shuffle_area_pos) +
        " shuffle_size=" + vec_text(shuffle_area_size) + " cols=" + std::to_string(cols) +
        " rows=" + std::to_string(rows) + " size_mode=" + qbk_puzzle_size_mode);
}

eng::Vector2 PuzzleBoard::get_board_draw_size() const {
    if (board_draw_size_.x > 0.0 && board_draw_size_.y > 0.0) return board_draw_size_;
    std::optional<eng::Vector2> texture_size;
    if (puzzle_texture) texture_size = puzzle_texture->get_size();
    return estimate_board_draw_size(device_profile(), layout, visual_choice(), texture_size);
}

void PuzzleBoard::qbk_apply_visual_config(const eng::Dictionary& config, bool rebuild_now) {
    if (const eng::Variant* count = config.find(contract::piece_count)) qbk_piece_count_mode = int(count->to_int());
    auto text_key = [](const eng::Variant& value) {
        return eng::to_lower(eng::trim(value.is_string() ? value.as_string() : value.to_string()));
    };
    if (const eng::Variant* style = config.find(contract::piece_style)) qbk_piece_style = text_key(*style);
    if (const eng::Variant* theme = config.find(contract::background_theme)) qbk_background_theme = text_key(*theme);
    for (const eng::KeyName key : {contract::puzzle_size, contract::size_mode, contract::board_size_mode}) {
        if (const eng::Variant* size = config.find(key)) {
            qbk_puzzle_size_mode = text_key(*size);
            break;
        }
    }
    Grid grid{cols, rows};
    apply_piece_count_table(qbk_piece_count_mode, grid);
    cols = grid.cols;
    rows = grid.rows;
    if (layout.enable_real_jigsaw_shapes) knobs = knob_size_for_style(qbk_piece_style);
    qbk_force_payload_signature_reset();
    if (rebuild_now && is_inside_tree() && _is_runtime_board_context()) {
        call_deferred_fn([this] { rebuild_after_visual_config(); });
    }
}

void PuzzleBoard::rebuild_after_visual_config() {
    if (!is_inside_tree() || !_is_runtime_board_context()) return;
    fit_to_viewport();
    build_puzzle();
}

}  // namespace game::board
