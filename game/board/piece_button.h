// PieceButton: a plain push button standing for one piece of a button-based
// puzzle. It reports presses, drags and hovering with its index, can be
// locked, placed and reset, and tells the session manager about a pressed or
// placed piece. The live board uses its own piece class instead.
#pragma once

#include <string>

#include "engine/ui/button.h"

namespace game::board {

class PieceButton : public eng::Button {
    ENG_CLASS(PieceButton, eng::Button)

    int piece_index = -1;
    std::string piece_id;
    std::string target_id;  // stored only
    bool auto_emit_to_session_manager = true;

    bool is_locked = false;
    bool is_placed = false;
    bool is_dragging = false;

    void configure(int index_value, const std::string& id_value = {}, const std::string& target_value = {});
    void lock_piece();
    void unlock_piece();
    void mark_placed();
    void reset_piece();
    void begin_drag();
    void end_drag(bool successfully_placed = false);

    void _enter_tree() override;

protected:
    static void bind_members(eng::ClassInfo& c);

private:
    void on_pressed();
    void report_to_session_manager();
    bool signals_connected_ = false;
};

}  // namespace game::board
