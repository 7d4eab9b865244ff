// Board resets in three strengths and the pools of piece and outline nodes
// that every reset fills and the build draws from.
#include "engine/core/string_utils.h"
#include "engine/os/log.h"
#include "engine/render/still_runs.h"
#include "engine/scene/scene_tree.h"
#include "engine/scene/engine_signals.h"
#include "game/board/puzzle_board.h"

namespace game::board {

// Brings the board back to idle in three strengths: a reset of play state and effects, a clean-up
// of what is on screen, and a full wipe that also drops picture, sentence and payload. All of them
// end a drag through this method, which clears its four fields together, and send the nodes
// through one release step. That step takes pieces and outlines out of the tree and keeps a
// limited number in pools. Releasing strips what one use left on a node, and the acquire methods
// prepare it for the next, so a property added to one side usually needs a look at the other.
void PuzzleBoard::end_drag() {
    dragging_ = false;
    drag_piece_.reset();
    drag_touch_id_ = -1;
    drag_using_touch_ = false;
}

// Forgets the progress through the sentence but not its words; sentence_words_in_order_ stays, so
// the same puzzle can be played again after a reset.
void PuzzleBoard::clear_sentence_order_state() {
    next_expected_word_index_ = 0;
    reading_completed_ = false;
    locked_word_indices_.clear();
    piece_order_index_by_piece_id_.clear();
    wrong_lock_count_ = 0;
}

void PuzzleBoard::reset() {
    // Undoes what keep_finished_board_flat started, before the nodes it covers are changed and
    // taken away.
    eng::stop_flattening_still_runs();
    end_drag();
    other_half(contract::_cancel_dictionary_press);
    hint_active_piece_.reset();
    clear_sentence_order_state();
    if (has_property("_qbk_completion_fx_played_aaa")) set("_qbk_completion_fx_played_aaa", false);
    end_celebration_rehearsal();
    celebration_rehearsal_.done = false;
    other_half(contract::_clear_reward_overlay_runtime);
    cleanup_legacy_star_fx();
    other_half(contract::_qbk_clear_cinematic_board_atmosphere_aaa);
    // Comes last, after drag, hint and effects have let go of the pieces.
    release_runtime_nodes_to_pool();
}

// Leaves the sentence progress and the picture data as they are, unlike the other two; only what
// is visible goes.
void PuzzleBoard::qbk_clear_active_runtime_visuals_aaa() {
    other_half(contract::_cancel_dictionary_press);
    end_drag();
    hint_active_piece_.reset();
    // The layer stays hidden until a word notice or a completion shows it again through
    // show_panel_transparent.
    if (eng::CanvasLayer* layer = reading_overlay_root_.get()) layer->hide();
    if (eng::Panel* panel = reading_overlay_panel_.get()) panel->hide();
    if (eng::Control* reward_layer = reward_overlay_.panel.get()) reward_layer->hide();  // kept for the next burst
    cleanup_legacy_star_fx();
    other_half(contract::_qbk_clear_cinematic_board_atmosphere_aaa);
    release_runtime_nodes_to_pool();
    // The nodes of the last build are gone, so its signature no longer describes what is on the
    // board.
    last_built_signature_.clear();
    log("[PuzzleBoard] HARD HOME CLEANUP AAA -> runtime visuals cleared");
}

void PuzzleBoard::qbk_hard_world_reset_aaa(const std::string& reason) {
    reset();
    puzzle_texture.reset();
    puzzle_img_ = eng::Image();
    piece_chunks_.clear();
    custom_piece_chunks = {};
    educational_sentence.clear();
    generated_sentence_text.clear();
    generated_word_tokens = {};
    current_image_path.clear();
    source_image_path.clear();
    image_path.clear();
    qbk_generated_payload.clear();
    // Counted up rather than set back to zero, so a number remembered from before the wipe cannot
    // match again.
    ++payload_revision_;
    live_payload_owner_sentence_.clear();
    live_payload_owner_image_.clear();
    language_single_card_signature_.clear();
    last_built_signature_.clear();
    building_ = false;
    clear_sentence_order_state();
    // reset does not touch the words, so they are dropped here; with an empty list
    // show_word_locked_overlay refuses any piece.
    sentence_words_in_order_.clear();
    other_half(contract::_cancel_dictionary_press);
    if (eng::Label* box = sentence_box_.get()) box->set_text("");
    // Blanked directly, since _refresh_sentence_box would write "Read 0 / 0".
    if (eng::Label* progress = sentence_progress_label_.get()) progress->set_text("");
    if (eng::Panel* panel = reading_overlay_panel_.get()) panel->hide();
    // Nothing in this method shows the board again; that is left to whoever loads the next puzzle.
    set_visible(false);
    log("[PuzzleBoard] WORLD INDEPENDENCE HARD RESET AAA -> " + reason);
}

void PuzzleBoard::release_runtime_nodes_to_pool() {
    // Remembers what the first loop released, so that the sweep over the layer cannot put a piece
    // in the pool twice, where it would later be handed out as two pieces.
    std::set<eng::ObjectId> released;
    // A copy, so that a change to the list during a release cannot upset the loop.
    const auto live = pieces;
    for (const auto& ref : live) {
        if (QBKPuzzlePiece* piece = ref.get()) {
            released.insert(piece->get_instance_id());
            release_piece_to_pool(piece);
        }
    }
    pieces.clear();
    targets.clear();
    // queue_free only deletes later, so the child is taken out first; otherwise the next build
    // would still find it under the layer.
    auto free_now = [](eng::Node* parent, eng::Node* child) {
        parent->remove_child(child);
        child->queue_free();
    };
    if (eng::Node2D* layer = pieces_root_.get()) {
        for (eng::Node* child : layer->get_children()) {
            auto* piece = dynamic_cast<QBKPuzzlePiece*>(child);
            if (piece && released.count(piece->get_instance_id())) continue;
            // A piece found here was not in the list, but is still worth keeping for reuse.
            if (piece) {
                release_piece_to_pool(piece);
            } else {
                free_now(layer, child);
            }
        }
    }
    if (eng::Node2D* layer = targets_root_.get()) {
        for (eng::Node* child : layer->get_children()) {
            if (auto* outline = dynamic_cast<eng::ColorRect*>(child)) {
                release_target_to_pool(outline);
            } else {
                free_now(layer, child);
            }
        }
    }
    if (eng::Node2D* layer = preview_root_.get()) {
        for (eng::Node* child : layer->get_children()) free_now(layer, child);
    }
}

void PuzzleBoard::release_piece_to_pool(QBKPuzzlePiece* piece) {
    if (!piece || !eng::is_instance_valid(piece->get_instance_id())) return;
    other_half(contract::_cancel_dictionary_press);
    // Motions, shakes and glows of this use end here, with their end steps.
    piece->kill_piece_tweens();
    clear_piece_text_children(piece);
    piece->hide();
    piece->set_disabled(true);
    piece->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
    piece->set_locked(false);
    // Far outside the view, as a second guard beside hide().
    piece->set_position({-10000, -10000});
    piece->set_scale({1, 1});
    piece->set_custom_minimum_size({0, 0});
    piece->set_size({0, 0});
    piece->set_face_texture(nullptr);
    piece->clear_click_mask();
    // Metadata belongs to one use. Left in place, the old target position or glow tint would be
    // read as that of the next piece.
    piece->remove_meta("qbk_loose_scale_aaa");
    piece->remove_meta(contract::target_position);
    piece->remove_meta("qbk_glow_base_tint");
    piece->set_modulate({1, 1, 1, 1});
    piece->set_self_modulate({1, 1, 1, 1});
    piece->set_rotation(0.0);
    piece->set_z_as_relative(false);
    piece->set_z_index(aaa_free_piece_z_index);
    // The text nodes were dealt with by clear_piece_text_children above, so the refs to them must
    // not survive into the next use.
    piece->text_label.reset();
    piece->text_backing.reset();
    piece->error_flash_time = 0.0;
    piece->hint_phase = 0.0;
    piece->drag_start_global = {};
    if (eng::Node* parent = piece->get_parent()) parent->remove_child(piece);
    // The limit counts as at least one: with 0 configured the first piece is still kept and the
    // second freed. Only the flag turns pooling off.
    if (qbk_piece_node_pool_enabled_aaa && int(piece_pool_.size()) < std::max(1, qbk_piece_node_pool_limit_aaa)) {
        piece_pool_.emplace_back(piece);
    } else {
        piece->queue_free();
    }
}

// Size and colour are not touched, so a reused outline still carries those of its last use.
void PuzzleBoard::release_target_to_pool(eng::ColorRect* outline) {
    if (!outline || !eng::is_instance_valid(outline->get_instance_id())) return;
    outline->hide();
    outline->set_position({-10000, -10000});
    if (eng::Node* parent = outline->get_parent()) parent->remove_child(outline);
    if (qbk_piece_node_pool_enabled_aaa && int(target_pool_.size()) < std::max(1, qbk_target_node_pool_limit_aaa)) {
        target_pool_.emplace_back(outline);
    } else {
        outline->queue_free();
    }
}

QBKPuzzlePiece* PuzzleBoard::acquire_piece_from_pool() {
    QBKPuzzlePiece* piece = nullptr;
    // Entries whose node has been freed meanwhile give null and are dropped until a live one turns
    // up or the pool is empty.
    while (!piece && !piece_pool_.empty()) {
        piece = piece_pool_.back().get();
        piece_pool_.pop_back();
    }
    if (!piece) {
        piece = new QBKPuzzlePiece();
        const eng::WeakRef<QBKPuzzlePiece> weak(piece);
        // Connected only when a piece is made. The connection stays with the piece through the
        // pool; connecting again on reuse would deliver each input more than once. The weak ref
        // keeps the handler from holding a pointer to a deleted piece.
        piece->connect(eng::signals::gui_input, eng::Callable::from(this, [this, weak](const eng::Ref<eng::InputEvent>& event) {
            on_piece_gui_input(event, weak.get());
        }));
    }
    piece->show();
    piece->set_disabled(false);
    piece->set_mouse_filter(eng::Control::MOUSE_FILTER_STOP);
    piece->set_focus_mode(eng::Control::FOCUS_NONE);
    piece->set_modulate({1, 1, 1, 1});
    piece->set_self_modulate({1, 1, 1, 1});
    piece->set_rotation(0.0);
    piece->set_scale({1, 1});
    piece->set_custom_minimum_size({0, 0});
    piece->set_size({0, 0});
    piece->set_locked(false);
    piece->text_label.reset();
    piece->text_backing.reset();
    // Position, z index and parent are left to the caller: a reused piece still stands at (-10000,
    // -10000) and has no parent.
    return piece;
}

eng::ColorRect* PuzzleBoard::acquire_target_from_pool() {
    eng::ColorRect* outline = nullptr;
    while (!outline && !target_pool_.empty()) {
        outline = target_pool_.back().get();
        target_pool_.pop_back();
    }
    if (!outline) outline = new eng::ColorRect();
    outline->show();
    outline->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
    outline->set_modulate({1, 1, 1, 1});
    // The caller must set place, size and colour and add it to a layer, as a reused outline comes
    // back with its old values.
    return outline;
}

}  // namespace game::board
