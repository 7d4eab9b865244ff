// QBKPuzzlePiece: one cell of the puzzle as a texture button. The board owns
// it, cuts its picture, moves it while it is dragged and recycles it through
// its pool between builds.
#pragma once

#include <memory>
#include <vector>

#include "engine/scene/tween.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/label.h"
#include "engine/ui/texture_button.h"

namespace game::board {

class QBKPuzzlePiece : public eng::TextureButton {
    ENG_CLASS(QBKPuzzlePiece, eng::TextureButton)

    int piece_id = -1;
    eng::Vector2 home_pos;  // top-left corner when placed, board coordinates
    bool locked = false;
    eng::WeakRef<eng::Label> text_label;
    eng::WeakRef<eng::ColorRect> text_backing;
    int word_index = -1;
    int piece_order_index = -1;
    double spawn_delay_sec = 0.0;  // how long after the board first shows it begins to rise in
    double hint_phase = 0.0;
    double error_flash_time = 0.0;
    eng::Vector2 drag_start_global;

    // Sets the field and the node metadata "locked" together.
    void set_locked(bool value);
    // The cut picture on every button state (normal, pressed, hover, disabled); nullptr clears them.
    void set_face_texture(const eng::Ref<eng::Texture2D>& texture);

    // A tween that moves or tints this piece; it is killed when the piece
    // goes back to the pool, so no end step of an earlier use acts on it.
    std::shared_ptr<eng::Tween> create_piece_tween();
    void kill_piece_tweens();
    int live_tween_count() const;

protected:
    static void bind_members(eng::ClassInfo& c);
    // The cut shape, and the word drawn on it where it spills past a small piece.
    bool _has_point(eng::Vector2 local_point) const override;

private:
    std::vector<std::weak_ptr<eng::Tween>> tweens_;
};

}  // namespace game::board
