/*
 * Wraps the button's own press and hover signals into signals that carry the piece index, and
 * keeps three flags that decide what gets through. Locked or placed pieces ignore presses and new
 * drags. A drag runs from begin_drag to end_drag, and a successful end marks the piece placed
 * before reporting it. Presses and successful drops share one route to the session manager, which
 * is looked up by name at each report.
 */
#include "game/board/piece_button.h"

#include "engine/core/string_utils.h"
#include "engine/scene/callable.h"
#include "engine/scene/engine_signals.h"
#include "engine/scene/scene_tree.h"
#include "game/session/session_contract.h"

namespace game::board {

namespace {

namespace own {
// Emitting and registration both use these constants, so the two cannot drift apart in spelling.
constexpr eng::SignalName piece_pressed{"piece_pressed"};
constexpr eng::SignalName piece_drag_started{"piece_drag_started"};
constexpr eng::SignalName piece_drag_ended{"piece_drag_ended"};
constexpr eng::SignalName piece_hovered{"piece_hovered"};
constexpr eng::MethodName configure{"configure"};
constexpr eng::MethodName lock_piece{"lock_piece"};
constexpr eng::MethodName unlock_piece{"unlock_piece"};
constexpr eng::MethodName mark_placed{"mark_placed"};
constexpr eng::MethodName reset_piece{"reset_piece"};
constexpr eng::MethodName begin_drag{"begin_drag"};
constexpr eng::MethodName end_drag{"end_drag"};
}  // namespace own

}  // namespace

// A node can enter the tree more than once; the flag keeps the connections single, so one press is
// not handled twice.
void PieceButton::_enter_tree() {
    eng::Button::_enter_tree();
    if (signals_connected_) return;
    signals_connected_ = true;
    connect(eng::signals::pressed, eng::Callable::from(this, [this] { on_pressed(); }));
    // The index is read when the signal fires, so a later configure call takes effect without
    // reconnecting.
    connect(eng::signals::mouse_entered,
            eng::Callable::from(this, [this] { emit_signal(own::piece_hovered, piece_index); }));
}

void PieceButton::configure(int index_value, const std::string& id_value, const std::string& target_value) {
    piece_index = index_value;
    piece_id = id_value;
    target_id = target_value;
}

// A drag already under way is left running, so end_drag can still finish it.
void PieceButton::lock_piece() {
    is_locked = true;
    set_disabled(true);
}

void PieceButton::unlock_piece() {
    is_locked = false;
    set_disabled(false);
}

void PieceButton::mark_placed() {
    is_placed = true;
    is_dragging = false;
    set_disabled(true);
}

void PieceButton::reset_piece() {
    is_locked = is_placed = is_dragging = false;
    set_disabled(false);
}

void PieceButton::begin_drag() {
    if (is_locked || is_placed) return;
    is_dragging = true;
    emit_signal(own::piece_drag_started, piece_index);
}

// The flag is cleared before the signal goes out, so a handler that calls end_drag again returns
// at once. Handlers of the ended signal run while is_placed is not yet set by this drop.
void PieceButton::end_drag(bool successfully_placed) {
    if (!is_dragging) return;
    is_dragging = false;
    emit_signal(own::piece_drag_ended, piece_index);
    if (!successfully_placed) return;
    mark_placed();
    report_to_session_manager();
}

void PieceButton::on_pressed() {
    if (is_locked || is_placed) return;
    emit_signal(own::piece_pressed, piece_index);
    report_to_session_manager();
}

void PieceButton::report_to_session_manager() {
    namespace session = game::session::contract;
    // The tree check must come before get_tree is used for the lookup.
    if (!auto_emit_to_session_manager || !is_inside_tree()) return;
    eng::Node* root = get_tree()->get_root();
    eng::Node* manager = root->find_child("PuzzleSessionManager");
    if (!manager) manager = root->find_child("PuzzleSessionManagerNode");
    if (!manager || !manager->has_method(session::register_piece_placed)) return;
    // A blank id falls back to the index: index 4 with id "  " reports "piece_4". Other ids go out
    // untrimmed.
    const std::string id = eng::trim(piece_id).empty() ? "piece_" + std::to_string(piece_index) : piece_id;
    manager->call(session::register_piece_placed, id);
}

void PieceButton::bind_members(eng::ClassInfo& c) {
    c.property("piece_index", &PieceButton::piece_index);
    c.property("piece_id", &PieceButton::piece_id);
    c.property("target_id", &PieceButton::target_id);
    c.property("auto_emit_to_session_manager", &PieceButton::auto_emit_to_session_manager);
    c.property("is_locked", &PieceButton::is_locked);
    c.property("is_placed", &PieceButton::is_placed);
    c.property("is_dragging", &PieceButton::is_dragging);
    c.method(own::configure, &PieceButton::configure, {"index_value", "id_value", "target_value"},
             {std::string(), std::string()});
    c.method(own::lock_piece, &PieceButton::lock_piece);
    c.method(own::unlock_piece, &PieceButton::unlock_piece);
    c.method(own::mark_placed, &PieceButton::mark_placed);
    c.method(own::reset_piece, &PieceButton::reset_piece);
    c.method(own::begin_drag, &PieceButton::begin_drag);
    // Called by name without an argument, the drag ends as not placed.
    c.method(own::end_drag, &PieceButton::end_drag, {"successfully_placed"}, {false});
    for (const eng::SignalName signal : {own::piece_pressed, own::piece_drag_started, own::piece_drag_ended,
                                         own::piece_hovered}) {
        c.signal(signal, {"piece_index"});
    }
}

}  // namespace game::board
