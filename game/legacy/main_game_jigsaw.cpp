// MainGame's grid jigsaw: one picture cut into equal cells, scattered over
// the screen, dragged with the mouse and locked near their place.
#include <algorithm>

#include "engine/input/pointer_events.h"
#include "engine/render/image.h"
#include "engine/render/viewport.h"
#include "engine/scene/engine_signals.h"
#include "engine/ui/color_rect.h"
#include "game/legacy/legacy_widgets.h"
#include "game/legacy/main_game.h"

namespace game::legacy {
namespace {

// A piece carries its own state as metadata: its cell number, its home relative to the frame, and
// whether it is locked.
constexpr const char* kPieceIdMeta = "piece_id";
constexpr const char* kHomeMeta = "home_pos";
constexpr const char* kLockedMeta = "locked";

bool is_locked(const eng::TextureButton* piece) { return piece->get_meta(kLockedMeta, false).to_bool(); }
eng::Vector2 home_of(const eng::TextureButton* piece) {
    return piece->get_meta(kHomeMeta, eng::Vector2()).as_vector2();
}

eng::Ref<eng::Texture2D> cell_texture(const eng::Image& picture, const eng::Rect2& region) {
    // Fractions are cut off, so a cell 33.3 pixels wide reads 33. The lower bound of 1 keeps a
    // cell of a tiny picture from becoming an empty region.
    const eng::Rect2i pixels(int(region.position.x), int(region.position.y), std::max(1, int(region.size.x)),
                             std::max(1, int(region.size.y)));
    return eng::ImageTexture::create_from_image(picture.get_region(pixels));
}

}  // namespace

// Needs the frame's final size, so position_ui must have run. It can be called at any time to
// replace the current puzzle, and the kid or adult group decides the grid.
void MainGame::setup_puzzle() {
    const eng::Ref<eng::Texture2D> texture = safe_load_texture(puzzle_image_path);
    const eng::Image picture = texture->get_image();
    // pieces_ holds plain pointers, so it is emptied, and any drag dropped, before the nodes
    // behind it are released.
    pieces_.clear();
    grid_ = {};
    dragging_ = false;
    drag_piece_.reset();
    // Deletion is queued, not immediate, because completing a puzzle leads here from the input
    // handler of one of these pieces.
    for (eng::Node* child : pieces_layer_->get_children()) child->queue_free();
    for (eng::Node* child : frame_->get_children()) child->queue_free();

    const eng::Vector2 picture_size(picture.get_width(), picture.get_height());
    grid_ = grid_layout_for(picture_size, frame_->get_size(), state_.is_kid());
    // Targets are relative to the frame, so the outlines are its children and need no offset.
    for (const eng::Vector2& target : grid_.targets) {
        auto* outline = new eng::ColorRect();
        outline->set_color(eng::Color(1, 1, 1, 0.05));
        outline->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
        outline->set_position(target);
        outline->set_size(grid_.drawn_cell);
        frame_->add_child(outline);
    }
    // The cell number, not the loop's position, ties together a piece's part of the picture, its
    // id and its home.
    for (const ScatteredPiece& scattered : scatter_pieces(grid_.piece_count(), viewport_size(), rng_)) {
        auto* piece = new eng::TextureButton();
        piece->set_name("Piece_" + std::to_string(scattered.cell_number));
        piece->set_texture_normal(cell_texture(picture, grid_.source_region(scattered.cell_number)));
        // The crop has the picture's resolution; ignoring its size and scaling lets the piece fill
        // the drawn cell exactly.
        piece->set_ignore_texture_size(true);
        piece->set_stretch_mode(eng::TextureRect::STRETCH_SCALE);
        piece->set_size(grid_.drawn_cell);
        piece->set_position(scattered.position);
        piece->set_meta(kPieceIdMeta, scattered.cell_number);
        piece->set_meta(kHomeMeta, grid_.targets[std::size_t(scattered.cell_number)]);
        piece->set_meta(kLockedMeta, false);
        // The callback is bound to the game, which outlives the piece, so it holds the piece
        // weakly and does nothing once that is gone.
        const eng::WeakRef<eng::TextureButton> weak(piece);
        piece->connect(eng::signals::gui_input,
                       eng::Callable::from(this, [this, weak](const eng::Ref<eng::InputEvent>& event) {
                           if (eng::TextureButton* live = weak.get()) on_piece_gui_input(event, live);
                       }));
        pieces_layer_->add_child(piece);
        pieces_.push_back(piece);
    }
    refresh_question_line();
}

void MainGame::on_piece_gui_input(const eng::Ref<eng::InputEvent>& event, eng::TextureButton* piece) {
    if (!state_.is_playing || !piece || is_locked(piece)) return;
    const auto mouse = std::dynamic_pointer_cast<eng::InputEventMouseButton>(event);
    if (!mouse || mouse->button_index != eng::MouseButton::Left) return;
    if (mouse->pressed) {
        dragging_ = true;
        drag_piece_ = piece;
        // Remembers where the piece was gripped so it does not jump to the pointer. A piece at
        // (300, 200) pressed at (320, 215) gives (20, 15); with the mouse at (500, 400) _process
        // puts it at (480, 385).
        drag_offset_ = mouse->global_position - piece->get_position();
        pieces_layer_->move_child(piece, -1);
        return;
    }
    // A release counts only for the piece whose press began the drag.
    if (drag_piece_.get() != piece) return;
    dragging_ = false;
    try_snap_piece(piece);
    drag_piece_.reset();
}

// Follows the pointer's position each frame instead of motion events, so a quick move off the
// piece does not lose it.
void MainGame::_process(double) {
    eng::TextureButton* piece = drag_piece_.get();
    if (!dragging_ || !piece) return;
    piece->set_position(get_viewport()->get_mouse_position() - drag_offset_);
}

void MainGame::try_snap_piece(eng::TextureButton* piece) {
    std::vector<LockedNeighbour> locked;
    for (eng::TextureButton* other : pieces_) {
        // Locked neighbours are passed as pairs of home in the frame and actual place on the
        // layer, for decide_snap to compare.
        if (other != piece && is_locked(other)) locked.push_back({home_of(other), other->get_position()});
    }
    const eng::Vector2 frame_position = frame_->get_position();
    const SnapResult result = decide_snap(piece->get_position(), home_of(piece), frame_position, locked);
    // A wrong drop leaves the piece where it was let go, free to be dragged again.
    if (result == SnapResult::WrongDrop) {
        apply_wrong_drop();
        return;
    }
    // Adds the frame's place because pieces live on the full-screen layer: home (40, 30) in a
    // frame at (192, 164.8) becomes (232, 194.8).
    piece->set_position(frame_position + home_of(piece));
    on_piece_locked(piece);
}

void MainGame::on_piece_locked(eng::TextureButton* piece) {
    // Marked before the completeness test, which reads this flag; from here on the piece ignores
    // input.
    piece->set_meta(kLockedMeta, true);
    state_.coin_stack += 1;
    refresh_all_ui();
    if (is_puzzle_complete()) on_puzzle_completed();
}

bool MainGame::is_puzzle_complete() const {
    // all_of is true for an empty list, so without the first test a game with no pieces would
    // count as solved.
    return !pieces_.empty() && std::all_of(pieces_.begin(), pieces_.end(), is_locked);
}

}  // namespace game::legacy
