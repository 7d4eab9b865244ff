// The board's side of the layout: the grid and knobs from the visual
// choices, the touch tuning, the fit of the picture and the visual config.
#include <set>

#include "engine/core/string_utils.h"
#include "engine/core/variant_text.h"
#include "engine/render/still_runs.h"
#include "engine/scene/scene_tree.h"
#include "game/board/puzzle_board.h"
#include "game/board/puzzle_piece.h"
#include "game/board/reward_effects.h"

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
    live_fit_ = {};
    loose_word_ids_.clear();
    if (!live_screen_.empty()) {
        // On the live screen the picture and the loose pieces share the room
        // the HUD and the buttons leave, so every piece can be reached.
        LiveScreen screen = live_screen_;
        screen.view = profile.viewport;
        LiveFitInput input{puzzle_texture->get_size(), cols, rows, knobs.pad_src, cols * rows, word_cell_need()};
        if (loose_words_apart(screen.view, cols * rows) && enable_piece_text) {
            pick_loose_word_order();
            input.words = loose_word_ids_.size();
            input.word_ink = [this](std::size_t k, double scale) {
                const std::string word = eng::trim(piece_chunks_[std::size_t(loose_word_ids_[k])]);
                return placed_word_ink(word, loose_word_font(scale)) * scale;
            };
        }
        live_fit_ = fit_live_screen(screen, input);
        // Words the layout could not lie apart lie in the pile.
        if (live_fit_.word_slots.size() != loose_word_ids_.size()) {
            live_fit_.word_slots.clear();
            loose_word_ids_.clear();
        }
        board_top_left = live_fit_.board_top_left;
        board_draw_size_ = live_fit_.board_size;
        if (!live_fit_.slots.empty()) {
            shuffle_area_pos = live_fit_.tray.position;
            shuffle_area_size = live_fit_.tray.size;
        }
    }
    log("[PuzzleBoardMotherUI2] ABSOLUTE CONTAIN NO TOP CROP AAA -> vp=" + vec_text(profile.viewport) +
        " tex=" + vec_text(puzzle_texture->get_size()) + " device=" + device_class_name(profile.device_class) +
        " portrait=" + (profile.portrait ? "true" : "false") + " head_safe_visual=" + (head_safe ? "true" : "false") +
        " board_top_left=" + vec_text(board_top_left) + " board_size=" + vec_text(board_draw_size_) +
        " reserved_lane_h=" + eng::real_to_text(fit->lane_height) + " shuffle_pos=" + vec_text(shuffle_area_pos) +
        " shuffle_size=" + vec_text(shuffle_area_size) + " cols=" + std::to_string(cols) +
        " rows=" + std::to_string(rows) + " size_mode=" + qbk_puzzle_size_mode);
}

void PuzzleBoard::qbk_set_live_screen_aaa(eng::Rect2 play_area, const eng::Array& keep_clear, eng::Vector2 coin_place) {
    // The screen reports window coordinates; the board draws in its own.
    const eng::Vector2 origin = is_inside_tree() ? get_global_transform_with_canvas().origin : eng::Vector2();
    LiveScreen screen;
    screen.play_area = {play_area.position - origin, play_area.size};
    for (const eng::Variant& item : keep_clear) {
        if (item.type() == eng::Variant::Type::Rect2) {
            const eng::Rect2 rect = item.as_rect2();
            screen.keep_clear.push_back({rect.position - origin, rect.size});
        }
    }
    live_coin_place_ = coin_place;
    // A counter already made moves along, at the new window's size (a turn
    // of the phone changes both).
    for (eng::Control* root : {force_fx_ui_layer(), reward_ui_root()}) {
        auto* counter = root ? dynamic_cast<eng::Control*>(root->find_child(kCoinStackPanelName, false)) : nullptr;
        if (counter == nullptr) continue;
        const bool shown = counter->is_visible();
        RewardEffects(root, viewport_size_safe(), eng::global_rng(), coin_place).coin_stack_panel();
        counter->set_visible(shown);
    }
    const bool same = screen.play_area == live_screen_.play_area && screen.keep_clear == live_screen_.keep_clear &&
                      device_profile().viewport == live_screen_.view;
    screen.view = device_profile().viewport;
    live_screen_ = std::move(screen);
    if (same || pieces.empty() || live_refit_pending_) return;
    live_refit_pending_ = true;
    call_deferred_fn([this] { refit_live_puzzle(); });
}

// A new window size: the puzzle is cut again for it, and the pieces already
// home go back home; the loose ones take the new tray. A finished picture
// is moved to the new fit instead.
void PuzzleBoard::refit_live_puzzle() {
    live_refit_pending_ = false;
    if (!is_inside_tree() || !_is_runtime_board_context() || pieces.empty() || building_) return;
    if (dragging_) {  // the piece in the player's hand is not taken away: refit after the drop
        refit_after_drop();
        return;
    }
    std::set<int> home;
    for (const auto& ref : pieces) {
        if (ref && ref->locked) home.insert(ref->piece_id);
    }
    if (home.size() == pieces.size()) {  // a finished picture waits for the way home in this window
        move_finished_picture();
        return;
    }
    const int next_word = next_expected_word_index_;
    qbk_force_payload_signature_reset();
    build_puzzle();
    next_expected_word_index_ = next_word;
    for (const auto& ref : pieces) {
        QBKPuzzlePiece* piece = ref.get();
        if (!is_live_piece(piece) || !home.contains(piece->piece_id)) continue;
        piece->kill_piece_tweens();
        piece->set_modulate({1, 1, 1, 1});
        piece->set_position(piece->home_pos);
        piece->set_locked(true);
        piece->set_z_as_relative(false);
        piece->set_z_index(aaa_locked_piece_z_index + piece->piece_id);
        piece->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
    }
    _refresh_sentence_box();
    refresh_piece_word_visuals();
}

// The finished picture moves and scales to the new fit as it lies, its
// pieces still locked: cutting it again would reset the board under its own
// celebration. The sentence card takes its new place and the celebration's
// kept pictures of the board are taken again where it now lies.
eng::Task PuzzleBoard::move_finished_picture() {
    live_refit_pending_ = true;
    // The last piece's glide home ends on its old place and sets off the completion.
    for (QBKPuzzlePiece* gliding = gliding_home_.get(); gliding != nullptr && gliding->live_tween_count() > 0;
         gliding = gliding_home_.get())
        co_await eng::next_frame(this);
    live_refit_pending_ = false;
    const int pw = puzzle_img_.get_width(), ph = puzzle_img_.get_height();
    if (pw <= 0 || ph <= 0 || !is_inside_tree()) co_return;
    const eng::Vector2 old_top_left = board_top_left;
    const double old_scale = picture_draw_scale();
    fit_to_viewport();
    const double k = picture_draw_scale() / old_scale;
    const auto moved = [&](eng::Vector2 point) { return board_top_left + (point - old_top_left) * k; };
    for (const auto& ref : pieces) {
        QBKPuzzlePiece* piece = ref.get();
        if (!is_live_piece(piece)) continue;
        piece->home_pos = moved(piece->home_pos);
        piece->set_meta(contract::target_position, piece->home_pos);
        piece->set_position(moved(piece->get_position()));
        piece->set_scale(piece->get_scale() * k);
    }
    for (eng::Vector2& target : targets) target = moved(target);
    if (eng::Node2D* root = targets_root_.get()) {
        for (eng::Node* child : root->get_children()) {
            auto* cell = dynamic_cast<eng::Control*>(child);
            if (cell == nullptr) continue;
            cell->set_size(cell->get_size() * k);
            cell->set_position(moved(cell->get_position()));
        }
    }
    other_half(contract::_qbk_sync_cinematic_board_frame_aaa, board_top_left,
               eng::Vector2(cutter().drawn_cell_size(picture_draw_scale()).to_vector2() * eng::Vector2(cols, rows)));
    place_reading_overlay();
    eng::stop_flattening_still_runs();
    keep_finished_board_flat();
}

eng::Task PuzzleBoard::refit_after_drop() {
    live_refit_pending_ = true;
    while (dragging_) co_await eng::next_frame(this);
    refit_live_puzzle();
}

eng::Vector2 PuzzleBoard::get_board_draw_size() const {
    if (board_draw_size_.x > 0.0 && board_draw_size_.y > 0.0) return board_draw_size_;
    std::optional<eng::Vector2> texture_size;
    if (puzzle_texture) texture_size = puzzle_texture->get_size();
    return estimate_board_draw_size(device_profile(), layout, visual_choice(), texture_size);
}

double PuzzleBoard::picture_draw_scale() const {
    const eng::Vector2 room = get_board_draw_size();
    return std::min(1.0, std::min(room.x / puzzle_img_.get_width(), room.y / puzzle_img_.get_height()));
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
