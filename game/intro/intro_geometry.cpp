// The intro player's picture geometry: the picture's boxes fitted onto the
// background rectangle as one exact target per piece, spawn points, spawn
// rotations, overshoot and the readiness test.
#include <array>
#include <cmath>
#include <limits>

#include "engine/core/format.h"
#include "engine/render/sprite_2d.h"
#include "engine/render/texture.h"
#include "engine/render/viewport.h"
#include "game/intro/intro_picture_layout.h"
#include "game/intro/intro_piece_layer.h"
#include "game/intro/intro_target_keys.h"

namespace game::intro {

namespace {

namespace own = target_keys;

// Tilts in degrees, dealt out by a piece's place in the order. The signs alternate, so neighbours
// in the order lean opposite ways; place 8 starts again with -18.
constexpr std::array<double, 8> kSpawnRotationsDegrees{-18, 16, -12, 20, -10, 8, -14, 11};

// Starts from the first corner rather than from zero, so a box far from the origin is not
// stretched to include it. The corners may come in any order.
eng::Rect2 bounding_box(const std::array<eng::Vector2, 4>& corners) {
    eng::Vector2 lo = corners[0], hi = corners[0];
    for (eng::Vector2 p : corners) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo, hi - lo};
}

// All four corners are mapped because a rotation can make any of them the outermost. A unit square
// turned by 45 degrees needs a box 1.41 wide; its corners (0,0) and (1,1) alone would give a width
// of zero.
eng::Rect2 transformed_box(const eng::Transform2D& t, const eng::Rect2& r) {
    return bounding_box({t.xform(r.position), t.xform({r.end().x, r.position.y}), t.xform(r.end()),
                         t.xform({r.position.x, r.end().y})});
}

// A point in global space in the space of `piece`'s parent (unchanged when the parent is no 2D node).
eng::Vector2 into_parent(eng::Node2D* piece, eng::Vector2 global) {
    auto* parent = piece != nullptr ? dynamic_cast<eng::Node2D*>(piece->get_parent()) : nullptr;
    return parent != nullptr ? parent->to_local(global) : global;
}

// The inverse of into_parent for the same piece. Exact targets are stored in the parent's space,
// so they pass through here when a global position is wanted. A null piece leaves the point
// unchanged.
eng::Vector2 out_of_parent(eng::Node2D* piece, eng::Vector2 local) {
    auto* parent = piece != nullptr ? dynamic_cast<eng::Node2D*>(piece->get_parent()) : nullptr;
    return parent != nullptr ? parent->to_global(local) : local;
}

// The type is checked before reading, so a field that does not hold a vector gives the caller's
// fallback.
eng::Vector2 vector_of(const eng::Dictionary& record, std::string_view key, eng::Vector2 fallback) {
    const eng::Variant value = record.get(key);
    return value.type() == eng::Variant::Type::Vector2 ? value.as_vector2() : fallback;
}

}  // namespace

// The list holds weak references, so pieces that are gone are passed over. The first live match
// wins, and null means there is none.
eng::Node2D* IntroPieceLayer::piece_named(const std::string& piece_name) const {
    for (const auto& ref : _pieces) {
        if (eng::Node2D* piece = ref.get(); piece != nullptr && piece->get_name() == piece_name) return piece;
    }
    return nullptr;
}

// The sprite test has to come before the plain 2D node test, because a sprite is a 2D node too and
// would otherwise report no size. A plain node, a sprite without a texture and a missing
// background all give a zero size, which the target code below takes as no usable background.
eng::Rect2 IntroPieceLayer::_get_intro_bg_global_rect() const {
    eng::CanvasItem* bg = _intro_bg.get();
    if (auto* control = dynamic_cast<eng::Control*>(bg)) return control->get_global_rect();
    if (auto* sprite = dynamic_cast<eng::Sprite2D*>(bg)) {
        if (!sprite->get_texture()) return {};
        return transformed_box(sprite->get_global_transform(), sprite->get_rect());
    }
    if (auto* node = dynamic_cast<eng::Node2D*>(bg)) return {node->get_global_position(), {0, 0}};
    return {};
}

// Scale that makes the texture fill the box: a 200 by 100 texture in a 300 by 200 box gives (1.5,
// 2). The size test keeps the division away from zero; a piece without a usable texture keeps its
// present scale. The piece must not be null.
eng::Vector2 IntroPieceLayer::_get_piece_exact_target_scale(eng::Node2D* piece, eng::Vector2 rect_world_size) const {
    if (auto* sprite = dynamic_cast<eng::Sprite2D*>(piece); sprite != nullptr && sprite->get_texture()) {
        const eng::Vector2 texture = sprite->get_texture()->get_size();
        if (texture.x > 0 && texture.y > 0) return {rect_world_size.x / texture.x, rect_world_size.y / texture.y};
    }
    return piece->get_scale();
}

// Distance from the box's top left corner to the node's origin. For a centred sprite, a 300 by 200
// box, offset (10, 0) and scale 1.5, that is (150 - 15, 100) = (135, 100). The offset is in
// texture pixels, so it is scaled before it is subtracted.
eng::Vector2 IntroPieceLayer::_get_piece_visual_origin_adjustment(eng::Node2D* piece, eng::Vector2 rect_world_size,
                                                                  eng::Vector2 target_scale) const {
    auto* sprite = dynamic_cast<eng::Sprite2D*>(piece);
    if (sprite == nullptr) return {};
    eng::Vector2 adjustment = sprite->is_centered() ? rect_world_size / 2.0 : eng::Vector2();
    const eng::Vector2 offset = sprite->get_offset();
    return adjustment - eng::Vector2(offset.x * target_scale.x, offset.y * target_scale.y);
}

// Rebuilds one target record per piece from the current background. The old records go first, so
// an early return leaves none rather than outdated ones, and the readiness test then fails on the
// count. The pieces and the background must be bound before this runs.
void IntroPieceLayer::_build_exact_puzzle_target_state() {
    _exact_puzzle_target_state.clear();
    const eng::Rect2 bg = _get_intro_bg_global_rect();
    if (_pieces.empty() || bg.size.x <= 0 || bg.size.y <= 0) return;
    const eng::Rect2 bounds = picture_bounds();
    if (bounds.size.x <= 0 || bounds.size.y <= 0) return;
    // The picture is stretched onto the background; its proportions are not kept.
    const double sx = bg.size.x / bounds.size.x;
    const double sy = bg.size.y / bounds.size.y;
    for (const auto& ref : _pieces) {
        eng::Node2D* piece = ref.get();
        const PieceLayout* layout = piece != nullptr ? find_piece_layout(piece->get_name()) : nullptr;
        // A piece without a layout gets no record, which keeps the exact count below the number
        // that readiness demands.
        if (layout == nullptr) continue;
        const eng::Rect2& box = layout->pixel_rect;
        // Offsets are taken from the picture's own corner, then scaled. With bounds starting at x
        // 100, a box at x 300, sx 0.5 and the background at x 40, the piece's left edge lands at
        // 40 + 200 * 0.5 = 140.
        const eng::Vector2 top_left = bg.position + eng::Vector2((box.position.x - bounds.position.x) * sx,
                                                                 (box.position.y - bounds.position.y) * sy);
        const eng::Vector2 size{box.size.x * sx, box.size.y * sy};
        const eng::Vector2 scale = _get_piece_exact_target_scale(piece, size);
        const eng::Vector2 node_global = top_left + _get_piece_visual_origin_adjustment(piece, size, scale);
        // The micro offset is added after the conversion, so it counts in the parent's units and
        // is not stretched with the picture.
        const eng::Vector2 local = into_parent(piece, node_global) + layout->micro_offset;
        // Records are keyed by node name, so two pieces sharing a name would share one record and
        // leave the count short.
        _exact_puzzle_target_state.set(piece->get_name(), eng::Dictionary{
            {own::position, local}, {own::rotation, 0.0}, {own::scale, scale}, {own::rect_px, box},
            {own::world_top_left, top_left}, {own::world_size, size}, {own::neighbors, neighbours_of(*layout)}});
        log("BG-LOCK target " + piece->get_name() + " top_left=" + eng::Variant(top_left).to_string() +
            " size=" + eng::Variant(size).to_string() + " local=" + eng::Variant(local).to_string());
    }
}

// The inverse canvas transform carries the screen rectangle back into world space, so the result
// follows the camera. Without a viewport the rectangle is empty and readiness stays false.
eng::Rect2 IntroPieceLayer::_get_visible_world_rect() const {
    eng::Viewport* viewport = get_viewport();
    if (viewport == nullptr) return {};
    return transformed_box(viewport->get_canvas_transform().affine_inverse(), viewport->get_visible_rect());
}

// The exact record wins over the scene's target node; with neither, the answer is the origin.
eng::Vector2 IntroPieceLayer::_get_target_global_position(const std::string& piece_name) const {
    if (const eng::Variant record = _exact_puzzle_target_state.get(piece_name); record.is_dictionary()) {
        return out_of_parent(piece_named(piece_name), vector_of(record.as_dictionary(), own::position, {}));
    }
    if (auto found = _targets.find(piece_name); found != _targets.end() && found->second.get() != nullptr) {
        return found->second.get()->get_global_position();
    }
    return {};
}

// Places a piece outside the visible area, level with its target on one axis, so the straight path
// in is horizontal or vertical. With the view ending at x 1280 and a margin of 100, places 1 and 5
// both start at x 1380.
eng::Vector2 IntroPieceLayer::_get_spawn_global_position(const std::string& piece_name, int order_index) const {
    const eng::Rect2 world = _get_visible_world_rect();
    const eng::Vector2 target = _get_target_global_position(piece_name);
    const double m = offscreen_margin;
    // The second modulo keeps negative places in range, since % keeps the sign in C++: -1 becomes
    // 3, the bottom side.
    switch (((order_index % 4) + 4) % 4) {
        case 0: return {world.position.x - m, target.y};
        case 1: return {world.end().x + m, target.y};
        case 2: return {target.x, world.position.y - m};
        default: return {target.x, world.end().y + m};
    }
}

eng::Vector2 IntroPieceLayer::_get_spawn_position_in_piece_parent(const std::string& piece_name, int order_index,
                                                                  eng::Node2D* piece) const {
    return into_parent(piece, _get_spawn_global_position(piece_name, order_index));
}

double IntroPieceLayer::_get_spawn_rotation_degrees(int order_index) {
    return kSpawnRotationsDegrees[((order_index % 8) + 8) % 8];
}

// Four straight pushes and two opposite diagonals, the diagonals about 0.74 as long. With 20
// pixels, places 4 and 10 both give (-13, 7).
eng::Vector2 IntroPieceLayer::_get_overshoot_vector(int order_index) const {
    const double p = overshoot_pixels;
    const std::array<eng::Vector2, 6> vectors{{{-p, 0}, {p, 0}, {0, -p}, {0, p}, {-0.65 * p, 0.35 * p}, {0.65 * p, -0.35 * p}}};
    return vectors[((order_index % 6) + 6) % 6];
}

// The empty result tells a missing target node apart from one that sits at the origin.
std::optional<eng::Vector2> IntroPieceLayer::_get_scene_target_position_in_piece_parent(const std::string& piece_name,
                                                                                         eng::Node2D* piece) const {
    auto found = _targets.find(piece_name);
    if (found == _targets.end() || found->second.get() == nullptr) return std::nullopt;
    return into_parent(piece, found->second.get()->get_global_position());
}

// Falls back from the exact record to the scene target and then to the piece's own position, so a
// piece without a target stays where it is.
eng::Vector2 IntroPieceLayer::_get_target_position_in_piece_parent(const std::string& piece_name, eng::Node2D* piece) const {
    if (const eng::Variant record = _exact_puzzle_target_state.get(piece_name); record.is_dictionary()) {
        return vector_of(record.as_dictionary(), own::position, piece->get_position());
    }
    if (auto scene_target = _get_scene_target_position_in_piece_parent(piece_name, piece)) return *scene_target;
    return piece->get_position();
}

// Reads the scene target only, not the exact record. The parent's turn is taken off: a target at
// 30 degrees under a parent at 10 gives 20. Without a target node the piece ends upright at 0.
double IntroPieceLayer::_get_target_rotation_in_piece_parent(const std::string& piece_name, eng::Node2D* piece) const {
    auto found = _targets.find(piece_name);
    if (found == _targets.end() || found->second.get() == nullptr) return 0.0;
    const double target_rotation = found->second.get()->get_global_rotation();
    auto* parent = dynamic_cast<eng::Node2D*>(piece->get_parent());
    return parent != nullptr ? target_rotation - parent->get_global_rotation() : target_rotation;
}

// A piece ends its fly-in at the scale that makes it fill its box, so it lands
// matching the background at once rather than snapping at the final assembly;
// without an exact target the scene target's own scale serves.
eng::Vector2 IntroPieceLayer::_get_final_local_scale(const std::string& piece_name) const {
    if (const eng::Variant exact = _exact_puzzle_target_state.get(piece_name); exact.is_dictionary()) {
        return vector_of(exact.as_dictionary(), own::scale, {1, 1});
    }
    const eng::Variant record = _target_local_state.get(piece_name);
    return record.is_dictionary() ? vector_of(record.as_dictionary(), own::scale, {1, 1}) : eng::Vector2(1, 1);
}

// Places the piece by its layout's anchor, a fraction of the background, without the exact
// records: an anchor x of 0.25 on a background 800 wide starting at x 100 gives 300. Empty when
// the background or layout is missing.
std::optional<eng::Vector2> IntroPieceLayer::_get_authoritative_bg_target_position_in_piece_parent(
    const std::string& piece_name, eng::Node2D* piece) const {
    const PieceLayout* layout = find_piece_layout(piece_name);
    const eng::Rect2 bg = _get_intro_bg_global_rect();
    if (_intro_bg.get() == nullptr || layout == nullptr || bg.size.x <= 0 || bg.size.y <= 0) return std::nullopt;
    return into_parent(piece, bg.position + eng::Vector2(bg.size.x * layout->bg_anchor.x, bg.size.y * layout->bg_anchor.y));
}

// Needs the exact targets built beforehand, because it only counts them. The piece count, the
// exact count and a visible area of some size must all hold, and both counts must match exactly.
void IntroPieceLayer::_evaluate_puzzle_readiness() {
    const eng::Rect2 world = _get_visible_world_rect();
    const bool world_ready = world.size.x > 0 && world.size.y > 0;
    const int exact_count = int(_exact_puzzle_target_state.size());
    const bool exact_ready = exact_count == kIntroPieceCount;
    if (world_ready && !world_ready_logged_) log("CENTER BOARD READY -> world_rect=" + eng::Variant(world).to_string());
    if (exact_ready && !exact_ready_logged_) log("EXACT TARGETS READY = " + std::to_string(exact_count));
    // Stored after the two messages above, which compare against the previous result. Each message
    // thus appears when its condition turns true, and again if it was lost and regained.
    world_ready_logged_ = world_ready;
    exact_ready_logged_ = exact_ready;
    _puzzle_ready = int(_pieces.size()) == kIntroPieceCount && world_ready && exact_ready;
    log(std::string("puzzle ready -> ") + (_puzzle_ready ? "true" : "false") + " pieces=" + std::to_string(_pieces.size()) +
        " exact_targets=" + std::to_string(exact_count) + " centered_world=" + (world_ready ? "true" : "false"));
}

}  // namespace game::intro
