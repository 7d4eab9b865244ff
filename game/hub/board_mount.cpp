// The live board mount: the board moves from the kernel's module into the
// live host `LivePuzzleForeground`, its branch is shown and processing, its
// three layer roots are prepared and it is bound as the active board. Also
// the intro's leftover nodes are switched off after the hand-off.
#include <algorithm>

#include "engine/core/string_utils.h"
#include "engine/render/node_2d.h"
#include "engine/render/sprite_2d.h"
#include "engine/scene/scene_tree.h"
#include "engine/scene/timer.h"
#include "engine/ui/texture_rect.h"
#include "game/board/board_contract.h"
#include "game/hub/control_layout.h"
#include "game/hub/hub_contract.h"
#include "game/wordhelp/wordhelp_contract.h"
#include "game/hub/starlingmoor_game_controller.h"
#include "game/review/review_contract.h"
#include "engine/render/sides.h"

namespace game::hub {

namespace bc = board::contract;

namespace {

// Brings a puzzle board to the screen and makes it the one the controller works with. A cached
// host control receives the board, the mount raises it above that host, and layer roots are
// created or reset beneath the board before its own root lookup runs. Binding then moves the
// signal connections from the previous board to the new one and applies motion, preview and touch
// settings. The functions share _runtime_puzzle_host, _active_puzzle_board and _board_bind_serial,
// and the serial lets a delayed video request notice that the binding has changed. Most tree-wide
// changes go through for_subtree.
constexpr int kHostZ = 50;
constexpr int kMountedBoardZ = 120;
constexpr eng::Vector2 kPreviewOffset{-76, 62};
const eng::Color kOpaqueWhite{1, 1, 1, 1};

// The board's soft-motion request, as metadata and the optional setters.
constexpr eng::KeyName kSoftDragMeta{"qbk_android_soft_drag_aaa"};
constexpr eng::KeyName kNoVibrationMeta{"qbk_android_disable_drag_vibration_aaa"};
constexpr eng::KeyName kSnapTweenMeta{"qbk_android_snap_tween_seconds_aaa"};
constexpr eng::KeyName kDragLerpMeta{"qbk_android_drag_lerp_strength_aaa"};
constexpr double kSnapTweenSeconds = 0.18;
constexpr double kDragLerp = 0.42;
// The first position or offsets are kept as metadata, so the preview shift starts from the same
// place however often it is applied.
constexpr eng::KeyName kPreviewPositionMeta{"qbk_original_preview_position_aaa"};
constexpr eng::KeyName kPreviewOffsetsMeta{"qbk_original_preview_offsets_aaa"};

// Board properties the layer preparation fills where declared.
constexpr eng::KeyName kPiecesRootPath{"pieces_root_path"}, kTargetsRootPath{"targets_root_path"},
    kPreviewRootPath{"preview_root_path"}, kPiecesRoot{"_pieces_root"}, kTargetsRoot{"_targets_root"},
    kPreviewRoot{"_preview_root"}, kPuzzleTexture{"puzzle_texture"};

// The name serves twice, as the node's name and as its path relative to the board, so each root
// has to be a direct child of the board.
struct LayerRoot {
    const char* name;
    int z;
    eng::KeyName path_property, node_property;
};
// These z values are absolute, because place_at_origin turns relative z off. Pieces at 340
// therefore draw over targets at 330 and the preview at 320, and all three stay above the board's
// own 120.
constexpr LayerRoot kLayerRoots[] = {
    {"PiecesLayer", 340, kPiecesRootPath, kPiecesRoot},
    {"TargetsLayer", 330, kTargetsRootPath, kTargetsRoot},
    {"PreviewLayer", 320, kPreviewRootPath, kPreviewRoot},
};

// Paths start at the tree root. A path that leads nowhere is skipped, so the list may name places
// that exist only in some scene layouts.
constexpr const char* kIntroLeftovers[] = {
    "qbk_root_master/MainGame/GameShell/PresentationRoot/IntroRoot",
    "qbk_root_master/MainGame/GameShell/PresentationRoot/UILayer/IntroLayer",
    "qbk_root_master/MainGame/UILayer/IntroLayer",
};

// Visits the parent before its children, and a null node ends the walk at once, so callers can
// pass a lookup result without testing it.
template <class Fn>
void for_subtree(eng::Node* node, const Fn& fn) {
    if (node == nullptr) return;
    fn(node);
    for (eng::Node* child : node->get_children()) for_subtree(child, fn);
}

// Resets the whole local transform as well as visibility. With relative z off, the parent's z is
// not added, so the value given is the one that counts.
void place_at_origin(eng::Node2D* item, int z) {
    item->show();
    item->set_modulate(kOpaqueWhite);
    item->set_position({});
    item->set_scale({1, 1});
    item->set_rotation(0);
    item->set_z_as_relative(false);
    item->set_z_index(z);
}

void enable_processing(eng::Node* node) {
    node->set_process(true);
    node->set_physics_process(true);
    node->set_process_input(true);
    node->set_process_unhandled_input(true);
}

}  // namespace

// The node argument is not used. A cached host is shown and given its z again, but keeps its
// parent and its place among siblings; a new one is made only when none is cached. Without _root
// the result is null, which the mount accepts and ignores.
eng::Control* StarlingmoorGameController::_ensure_live_puzzle_foreground_host_final(eng::Node*) {
    if (eng::Control* host = _runtime_puzzle_host.get()) {
        host->show();
        host->set_modulate(kOpaqueWhite);
        host->set_z_index(kHostZ);
        return host;
    }
    if (!_root) return nullptr;
    auto* host = new eng::Control();
    host->set_name("LivePuzzleForeground");
    host->set_anchors_and_offsets_preset(PRESET_FULL_RECT);
    // The host covers the full rectangle, so it must let the pointer through or it would take
    // presses meant for controls below it.
    host->set_mouse_filter(MOUSE_FILTER_IGNORE);
    host->set_z_index(kHostZ);
    _root->add_child(host);
    // Moving to the front is a matter of sibling order, so it can only follow add_child.
    host->move_to_front();
    _runtime_puzzle_host = host;
    return host;
}

// Only looks the host up. The result is null until _ensure_live_puzzle_foreground_host_final has
// cached one.
eng::Control* StarlingmoorGameController::_resolve_live_mount_parent_final(eng::Node*) {
    return _runtime_puzzle_host.get();
}

// Can be repeated on a mounted board: the reparenting is then skipped, while visibility, transform
// and z are applied again. The order matters at the end, where the board gets its own z before the
// subtree passes raise whatever still lies below the minimum.
void StarlingmoorGameController::_qbk_mount_board_to_live_surface_final(eng::Node* board, eng::Node* desired_parent) {
    if (board == nullptr || desired_parent == nullptr) return;
    if (board->get_parent() != desired_parent) {
        board->reparent(desired_parent);
        if (dynamic_cast<eng::Control*>(desired_parent)) desired_parent->move_child(board, -1);
        log_line("BOARD MOUNTED AAA -> " + board->get_path());
    }
    if (has_method(review::contract::force_puzzle_board_front_only)) {
        call(review::contract::force_puzzle_board_front_only, board);
    }
    if (auto* parent = dynamic_cast<eng::CanvasItem*>(desired_parent)) {
        parent->show();
        parent->set_modulate(kOpaqueWhite);
    }
    if (auto* parent = dynamic_cast<eng::Control*>(desired_parent)) {
        parent->set_mouse_filter(MOUSE_FILTER_IGNORE);
        parent->set_z_index(kHostZ);
    }
    // Any local transform the board brought from its former parent is dropped here, so it sits at
    // the host's origin at scale 1.
    if (auto* item = dynamic_cast<eng::Node2D*>(board)) place_at_origin(item, kMountedBoardZ);
    // The host pass reaches the board's nodes too, and the second pass lifts them further. A child
    // at z 10 goes to 50 and then to 120, while a layer at 340 keeps 340 through both.
    _qbk_force_canvas_subtree_visible_final(desired_parent, kHostZ);
    _qbk_force_canvas_subtree_visible_final(board, kMountedBoardZ);
}

// Raises z but does not lower it, so the order of layers already above the minimum survives. The
// modulate is replaced by opaque white, which also removes any tint set on the nodes.
void StarlingmoorGameController::_qbk_force_canvas_subtree_visible_final(eng::Node* node, int minimum_z) {
    for_subtree(node, [minimum_z](eng::Node* n) {
        auto* item = dynamic_cast<eng::CanvasItem*>(n);
        if (item == nullptr) return;
        item->show();
        item->set_modulate(kOpaqueWhite);
        if (dynamic_cast<eng::Node2D*>(n)) item->set_z_as_relative(false);
        item->set_z_index(std::max(item->get_z_index(), minimum_z));
    });
}

// Gives every canvas item in the subtree the same z, unlike the minimum used above. Layers at 340
// and 320 would both end at z_value, leaving their order to the tree.
void StarlingmoorGameController::_qbk_force_foreground_layer(eng::Node* node, int z_value) {
    for_subtree(node, [z_value](eng::Node* n) {
        auto* item = dynamic_cast<eng::CanvasItem*>(n);
        if (item == nullptr) return;
        item->show();
        set_opacity(item, 1.0);
        if (dynamic_cast<eng::Node2D*>(n)) item->set_z_as_relative(false);
        item->set_z_index(z_value);
    });
}

// Ancestors are revealed as well, since a hidden or disabled parent would keep the branch from
// showing or running. Processing flags are switched on only for the node and its descendants.
void StarlingmoorGameController::_qbk_reveal_branch(eng::Node* node) {
    if (node == nullptr) return;
    const auto reveal = [](eng::Node* n) {
        // The tree root has no parent and keeps its process mode; the other nodes will stop while
        // the tree is paused.
        if (n->get_parent() != nullptr) n->set_process_mode(eng::Node::ProcessMode::Pausable);
        if (auto* item = dynamic_cast<eng::CanvasItem*>(n)) {
            item->show();
            set_opacity(item, 1.0);
        }
    };
    for (eng::Node* up = node; up != nullptr; up = up->get_parent()) reveal(up);
    for_subtree(node, [&](eng::Node* n) {
        reveal(n);
        enable_processing(n);
    });
}

// May run more than once on a board: existing Node2D roots are reused and put back at the origin,
// and only absent ones are created. Properties are written only where the board declares them.
void StarlingmoorGameController::_qbk_prepare_puzzle_board_paths(eng::Node* board) {
    if (board == nullptr) return;
    std::string paths;
    for (const LayerRoot& layer : kLayerRoots) {
        auto* root = dynamic_cast<eng::Node2D*>(board->get_node_or_null(eng::NodePath(layer.name)));
        if (root == nullptr) {
            root = new eng::Node2D();
            root->set_name(layer.name);
            board->add_child(root);
        }
        place_at_origin(root, layer.z);
        if (board->has_property(layer.path_property)) board->set(layer.path_property, eng::NodePath(layer.name));
        if (board->has_property(layer.node_property)) board->set(layer.node_property, root);
        paths += " " + root->get_path();
    }
    // Runs after the loop, so the board finds all three roots and their properties in place.
    if (board->has_method(bc::_ensure_roots)) board->call(bc::_ensure_roots);
    log_line("BOARD LAYERS AAA ->" + paths);
}

// Accepts null to unbind. Binding the same board again leaves its connections alone, and the
// is_connected checks below keep a signal from being connected twice.
void StarlingmoorGameController::_bind_active_puzzle_board(eng::Node* board) {
    const eng::Callable word_receiver(this, std::string(game::wordhelp::contract::on_dictionary_word_long_pressed));
    const eng::Callable press_receiver(this, std::string(game::wordhelp::contract::on_dictionary_word_press_started));
    // This receiver wraps a lambda, so it is built once and kept: connecting, testing and
    // disconnecting must all use the same callable. The two receivers above are identified by
    // object and method name and can be rebuilt on each call.
    if (_board_celebration_receiver.is_null())
        _board_celebration_receiver = eng::Callable::from(this, [this] { on_board_celebration_started(); });
    if (eng::Node* previous = _active_puzzle_board.get(); previous != nullptr && previous != board) {
        if (previous->has_signal(bc::word_long_pressed)) previous->disconnect(bc::word_long_pressed, word_receiver);
        if (previous->has_signal(bc::word_press_started)) previous->disconnect(bc::word_press_started, press_receiver);
        if (previous->has_signal(bc::celebration_started))
            previous->disconnect(bc::celebration_started, _board_celebration_receiver);
    }
    _active_puzzle_board = board;
    // Counted before the null check, so unbinding also cancels a pending video request. If a board
    // was bound as 4 and is then unbound, the serial is 5, and the waiting task compares 4 with 5
    // and does nothing.
    ++_board_bind_serial;
    _board_completion_seen = false;
    if (board == nullptr) {
        // Unbinding drops the video hold. Changing straight from one board to another keeps it,
        // and the later request then returns early.
        _reward_video_ready.reset();
        return;
    }
    // Not awaited, so the rest of the binding goes on while the task waits.
    _prepare_reward_video_after_start(_board_bind_serial);
    if (!board->has_signal(bc::word_long_pressed) || !has_method(game::wordhelp::contract::on_dictionary_word_long_pressed)) {
        log_line("BOARD BOUND AAA -> no word help connection");
    } else if (!board->is_connected(bc::word_long_pressed, word_receiver)) {
        board->connect(bc::word_long_pressed, word_receiver);
        log_line("BOARD BOUND AAA -> word help connected");
    }
    if (board->has_signal(bc::word_press_started) && !board->is_connected(bc::word_press_started, press_receiver)) {
        board->connect(bc::word_press_started, press_receiver);
    }
    if (board->has_signal(bc::celebration_started) &&
        !board->is_connected(bc::celebration_started, _board_celebration_receiver)) {
        board->connect(bc::celebration_started, _board_celebration_receiver);
    }
    _qbk_apply_puzzle_visual_preferences_aaa(board, false);
    _qbk_apply_soft_puzzle_motion_request_aaa(board);
    _qbk_nudge_runtime_preview_sample_aaa(board);
    // Cleared on each binding of a board, a repeated one included, so anything that needs the
    // saved state has to read it before this call.
    _qbk_saved_unfinished_board_state_aaa.clear();
    // Finds the board through _active_puzzle_board, so it depends on the assignment made above.
    _qbk_mobile_tablet_runtime_polish_aaa();
}

// The request is left as metadata on every board, and the setters are called only where they
// exist. Both routes take their numbers from the same constants, so a change there reaches both.
void StarlingmoorGameController::_qbk_apply_soft_puzzle_motion_request_aaa(eng::Node* board) {
    if (board == nullptr) return;
    board->set_meta(kSoftDragMeta, true);
    board->set_meta(kNoVibrationMeta, true);
    board->set_meta(kSnapTweenMeta, kSnapTweenSeconds);
    board->set_meta(kDragLerpMeta, kDragLerp);
    if (board->has_method(bc::set_android_soft_drag)) board->call(bc::set_android_soft_drag, true);
    if (board->has_method(bc::set_drag_smoothing)) board->call(bc::set_drag_smoothing, kDragLerp);
    if (board->has_method(bc::set_snap_tween_seconds)) board->call(bc::set_snap_tween_seconds, kSnapTweenSeconds);
    if (board->has_method(bc::disable_drag_vibration)) board->call(bc::disable_drag_vibration, true);
}

// A node named after "preview" is preferred to one named after "sample", and a null board simply
// finds nothing. A Node2D first seen at (300, 100) goes to (224, 162), and a second call gives
// (224, 162) again. Once the layers are prepared, PreviewLayer itself matches unless another match
// comes earlier in the walk.
void StarlingmoorGameController::_qbk_nudge_runtime_preview_sample_aaa(eng::Node* board) {
    // A board that lays out the live screen places its preview itself.
    if (board != nullptr && board->has_method(board::contract::qbk_set_live_screen_aaa)) return;
    eng::Node* preview = _qbk_find_child_by_name_contains_aaa(board, "preview", 8);
    if (preview == nullptr) preview = _qbk_find_child_by_name_contains_aaa(board, "sample", 8);
    if (auto* item = dynamic_cast<eng::Node2D*>(preview)) {
        if (!item->has_meta(kPreviewPositionMeta)) item->set_meta(kPreviewPositionMeta, item->get_position());
        item->set_position(item->get_meta(kPreviewPositionMeta).as_vector2() + kPreviewOffset);
    } else if (auto* control = dynamic_cast<eng::Control*>(preview)) {
        // Offsets are stored as left, top, right, bottom, the order the loop below reads them in.
        // Opposite sides move by the same amount, so the size stays: left 10 and right 210 become
        // -66 and 134, still 200 wide with unchanged anchors.
        if (!control->has_meta(kPreviewOffsetsMeta)) {
            control->set_meta(kPreviewOffsetsMeta,
                              eng::Array{control->get_offset(eng::SIDE_LEFT), control->get_offset(eng::SIDE_TOP),
                                         control->get_offset(eng::SIDE_RIGHT), control->get_offset(eng::SIDE_BOTTOM)});
        }
        const eng::Array first = control->get_meta(kPreviewOffsetsMeta).as_array();
        const double shift[] = {kPreviewOffset.x, kPreviewOffset.y, kPreviewOffset.x, kPreviewOffset.y};
        const eng::Side sides[] = {eng::SIDE_LEFT, eng::SIDE_TOP, eng::SIDE_RIGHT, eng::SIDE_BOTTOM};
        for (int i = 0; i < 4; ++i) control->set_offset(sides[i], first[i].to_float() + shift[i]);
    }
}

// Depth-first and starting with the node itself, so a deep match in an early branch wins over a
// shallow one in a later branch. The key must be lower case, because only the name is converted. A
// depth of 8 covers the node and eight levels below it.
eng::Node* StarlingmoorGameController::_qbk_find_child_by_name_contains_aaa(eng::Node* node, const std::string& key,
                                                                           int depth) {
    if (node == nullptr || depth < 0) return nullptr;
    if (eng::to_lower(node->get_name()).find(key) != std::string::npos) return node;
    for (eng::Node* child : node->get_children()) {
        if (eng::Node* hit = _qbk_find_child_by_name_contains_aaa(child, key, depth - 1)) return hit;
    }
    return nullptr;
}

void StarlingmoorGameController::_qbk_force_kill_intro() {
    eng::Node* root = get_tree() ? get_tree()->get_root() : nullptr;
    if (root == nullptr) return;
    for (const char* path : kIntroLeftovers) {
        eng::Node* node = root->get_node_or_null(eng::NodePath(path));
        if (node == nullptr) continue;
        _qbk_disable_tree_recursive(node);
        if (auto* item = dynamic_cast<eng::CanvasItem*>(node)) item->hide();
    }
}

// Nodes stay in the tree, so pointers to them remain valid. Timers are stopped as well, so that
// enabling the branch again later does not let an old count run out.
void StarlingmoorGameController::_qbk_disable_tree_recursive(eng::Node* node) {
    for_subtree(node, [](eng::Node* n) {
        n->set_process_mode(eng::Node::ProcessMode::Disabled);
        if (auto* item = dynamic_cast<eng::CanvasItem*>(n)) item->hide();
        if (auto* timer = dynamic_cast<eng::Timer*>(n)) timer->stop();
        n->set_process(false);
        n->set_physics_process(false);
        n->set_process_input(false);
        n->set_process_unhandled_input(false);
    });
}

// The first TextureRect or Sprite2D found decides the result, even when it holds no texture. The
// second name is tried only if the first finds no node of either type.
eng::Ref<eng::Texture2D> StarlingmoorGameController::_qbk_find_fallback_puzzle_texture() const {
    eng::Node* root = get_tree() ? get_tree()->get_root() : nullptr;
    for (const char* name : {"IntroBG", "IntroBG_Blur"}) {
        eng::Node* node = _qbk_find_node_by_name_recursive_aaa(root, name);
        if (auto* rect = dynamic_cast<eng::TextureRect*>(node)) return rect->get_texture();
        if (auto* sprite = dynamic_cast<eng::Sprite2D*>(node)) return sprite->get_texture();
    }
    return {};
}

// Fills only a declared property that is still nil, so a texture chosen earlier is kept.
void StarlingmoorGameController::_qbk_prepare_puzzle_board_texture(eng::Node* board) {
    if (board == nullptr || !board->has_property(kPuzzleTexture) || !board->get(kPuzzleTexture).is_nil()) return;
    if (eng::Ref<eng::Texture2D> fallback = _qbk_find_fallback_puzzle_texture()) {
        board->set(kPuzzleTexture, eng::Variant(std::shared_ptr<eng::Object>(fallback)));
    }
}

// A board that declares no puzzle_texture counts as ready. One that does needs a value, so the
// fallback texture has to be filled in before this is asked.
bool StarlingmoorGameController::_qbk_can_build_puzzle_board(eng::Node* board) {
    if (board == nullptr) return false;
    if (!board->has_property(kPuzzleTexture)) return true;
    return !board->get(kPuzzleTexture).is_nil();
}

// The raw pointer may be stale after the frame's wait, so everything past it uses kept, which
// tests false once the board is gone. The layers are prepared a second time because the board may
// have changed them during that frame.
eng::Task StarlingmoorGameController::_qbk_wake_board_final(eng::Node* board) {
    Ref<eng::Node> kept(board);
    _qbk_prepare_puzzle_board_paths(board);
    co_await eng::next_frame(this);
    if (!kept) co_return;
    _qbk_prepare_puzzle_board_paths(kept.get());
    // Read after the wait, so the flag's value at that moment decides whether the session starts.
    if (!_puzzle_activation_started) co_return;
    eng::Node* session = _active_puzzle_session ? _active_puzzle_session.get() : _qbk_find_puzzle_session_manager_final();
    if (session == nullptr) {
        log_line("BOARD WAKE AAA -> no session manager");
        co_return;
    }
    _qbk_start_session_manager_final(session, kept.get());
}

eng::Node* StarlingmoorGameController::_find_node_by_name(eng::Node* root, const std::string& name) {
    return _qbk_find_node_by_name_recursive_aaa(root, name);
}

void StarlingmoorGameController::_qbk_update_wallet_ui() {
    const std::string wallet = _format_money(_wallet_amount);
    update_hud(std::to_string(_score_amount), wallet, _format_money(_bank_amount), "0%");
    set_status("Wallet " + wallet);
}

// The reward video is asked for, and video decoding held loaded, once
// START's frames are over: loading FFmpeg maps some ninety libraries, work
// that would crowd the frames that bring the board in. A completion that
// comes sooner asks for it then.
eng::Task StarlingmoorGameController::_prepare_reward_video_after_start(std::uint64_t bind_serial) {
    co_await eng::seconds(this, kRewardVideoAfterStartSeconds);
    if (bind_serial == _board_bind_serial) _prepare_reward_video();
}

// Reached after the delay or earlier from a completion. The stored hold makes a second request do
// nothing, and no hold is taken while no board is bound.
void StarlingmoorGameController::_prepare_reward_video() {
    if (_reward_video_ready || _active_puzzle_board.get() == nullptr) return;
    _reward_video_ready = eng::video::hold_video_decoding();
    _prepare_reward_cinematic_overlay();
}

}  // namespace game::hub
