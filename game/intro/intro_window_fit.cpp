// The intro's picture in any window: the background keeps the picture's
// shape, as large as the window allows and centred, over its blurred copy
// that covers the whole window; after a resize the exact targets follow the
// background and every piece already in place moves onto its new target.
#include <algorithm>

#include "engine/render/viewport.h"
#include "engine/scene/engine_signals.h"
#include "engine/ui/texture_rect.h"
#include "game/intro/intro_picture_layout.h"
#include "game/intro/intro_piece_layer.h"
#include "game/intro/intro_target_keys.h"

namespace game::intro {

namespace {

// The largest rectangle of the picture's shape inside `area`, centred.
eng::Rect2 contained(eng::Rect2 area, eng::Vector2 shape) {
    const double scale = std::min(area.size.x / shape.x, area.size.y / shape.y);
    const eng::Vector2 size = shape * scale;
    return {area.position + (area.size - size) / 2.0, size};
}

}  // namespace

void IntroPieceLayer::fit_picture_to_window() {
    eng::Viewport* viewport = get_viewport();
    const eng::Rect2 bounds = picture_bounds();
    if (viewport == nullptr || bounds.size.x <= 0 || bounds.size.y <= 0) return;
    const eng::Rect2 visible = _get_visible_world_rect();
    if (visible.size.x <= 0 || visible.size.y <= 0) return;
    auto* background = dynamic_cast<eng::Control*>(_intro_bg.get());
    // Only a background laid over the whole window is the window's to fit;
    // one the scene placed itself keeps its rectangle.
    if (!fitted_once_) {
        follows_window_ = background != nullptr && background->get_anchor(eng::SIDE_RIGHT) == 1.0 &&
                          background->get_anchor(eng::SIDE_BOTTOM) == 1.0;
    }
    if (follows_window_ && background != nullptr) {
        const eng::Rect2 fitted = contained(visible, bounds.size);
        background->set_anchors_preset(eng::Control::PRESET_TOP_LEFT);
        background->set_position(fitted.position);
        background->set_size(fitted.size);
    }
    if (auto* blur = dynamic_cast<eng::TextureRect*>(_intro_bg_blur.get()); blur != nullptr && follows_window_) {
        blur->set_stretch_mode(eng::TextureRect::STRETCH_KEEP_ASPECT_COVERED);
    }
    if (!fitted_once_ && follows_window_) {
        fitted_once_ = true;
        viewport->connect(eng::signals::size_changed, eng::Callable::from(this, [this] { refit_after_resize(); }));
    }
}

void IntroPieceLayer::refit_after_resize() {
    fit_picture_to_window();
    if (_exact_puzzle_target_state.empty()) return;
    _build_exact_puzzle_target_state();
    for (eng::Node2D* piece : pieces()) {
        if (piece == nullptr || !pieces_in_place_.contains(piece->get_name())) continue;
        const eng::Variant record = _exact_puzzle_target_state.get(piece->get_name());
        if (!record.is_dictionary()) continue;
        piece->set_position(record.as_dictionary().get(target_keys::position).as_vector2());
        piece->set_scale(record.as_dictionary().get(target_keys::scale).as_vector2());
    }
}

}  // namespace game::intro
