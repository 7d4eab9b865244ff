/*
 * Carries the state of one puzzle piece and answers whether a touch hits it. Tweens started
 * through create_piece_tween are remembered in tweens_, the list that kill_piece_tweens and
 * live_tween_count walk, so a tween made directly with create_tween escapes both. Lock changes by
 * name pass through set_locked, as direct calls do.
 */
#include "game/board/puzzle_piece.h"

#include <algorithm>

#include "game/board/board_contract.h"

namespace game::board {

void QBKPuzzlePiece::set_locked(bool value) {
    locked = value;
    // The field is public, so assigning it directly would leave this metadata stale.
    set_meta(contract::locked, value);
}

void QBKPuzzlePiece::set_face_texture(const eng::Ref<eng::Texture2D>& texture) {
    set_texture_normal(texture);
    set_texture_pressed(texture);
    set_texture_hover(texture);
    set_texture_disabled(texture);
}

std::shared_ptr<eng::Tween> QBKPuzzlePiece::create_piece_tween() {
    // Finished or freed entries go first, so the list does not grow with each animation of a
    // reused piece.
    std::erase_if(tweens_, [](const std::weak_ptr<eng::Tween>& t) {
        const auto tween = t.lock();
        return !tween || !tween->is_valid();
    });
    auto tween = create_tween();
    tweens_.push_back(tween);
    return tween;
}

void QBKPuzzlePiece::kill_piece_tweens() {
    // Entries are weak and may have expired, hence the lock before each kill.
    for (const auto& weak : tweens_) {
        if (const auto tween = weak.lock()) tween->kill();
    }
    tweens_.clear();
}

int QBKPuzzlePiece::live_tween_count() const {
    return int(std::count_if(tweens_.begin(), tweens_.end(), [](const std::weak_ptr<eng::Tween>& t) {
        const auto tween = t.lock();
        return tween && tween->is_valid();
    }));
}

void QBKPuzzlePiece::bind_members(eng::ClassInfo& c) {
    c.property("piece_id", &QBKPuzzlePiece::piece_id);
    c.property("home_pos", &QBKPuzzlePiece::home_pos);
    c.property("locked", [](const QBKPuzzlePiece& p) { return p.locked; },
               [](QBKPuzzlePiece& p, bool v) { p.set_locked(v); });
    // Registered with a getter only, as is the backing below: the reflected property offers no way
    // to swap the label.
    c.property("text_label", [](const QBKPuzzlePiece& p) { return eng::Variant(p.text_label.get()); });
    c.property("text_backing", [](const QBKPuzzlePiece& p) { return eng::Variant(p.text_backing.get()); });
    c.property("word_index", &QBKPuzzlePiece::word_index);
    c.property("piece_order_index", &QBKPuzzlePiece::piece_order_index);
    c.property("hint_phase", &QBKPuzzlePiece::hint_phase);
    c.property("error_flash_time", &QBKPuzzlePiece::error_flash_time);
    c.property("drag_start_global", &QBKPuzzlePiece::drag_start_global);
}

bool QBKPuzzlePiece::_has_point(eng::Vector2 local_point) const {
    if (eng::TextureButton::_has_point(local_point)) return true;
    // The word's box, which stays on the piece's cell even where its letters are wider.
    const eng::Label* word = text_label.get();
    const eng::ColorRect* box = text_backing.get();
    // A hidden or absent word adds no touch area, leaving just the base button's test; the box's
    // own visibility is not consulted.
    return word != nullptr && word->is_visible() && box != nullptr &&
           eng::Rect2(box->get_position(), box->get_size()).has_point(local_point);
}

}  // namespace game::board
