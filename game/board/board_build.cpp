// The puzzle build: layers, target outlines, cut pieces with their words and
// starting places, skipped when nothing changed since the last build. Also
// the piece texture cache that keeps cut pieces across rebuilds.
#include <cstdio>
#include <numeric>

#include "engine/core/hash.h"
#include "engine/core/random.h"
#include "engine/core/string_utils.h"
#include "engine/core/variant_text.h"
#include "engine/os/clock.h"
#include "engine/os/log.h"
#include "engine/render/text.h"
#include "engine/scene/scene_tree.h"
#include "game/board/piece_words.h"
#include "game/board/puzzle_board.h"
#include "game/board/spawn_scatter.h"
#include "game/board/words_apart.h"

namespace game::board {

namespace {
// The ghost and the white cell tint are both see-through, and the cells are drawn one z step above
// the ghost, so the faint picture shows through the grid.
constexpr double kPictureGhostAlpha = 0.3, kTargetCellAlpha = 0.22;
}  // namespace

// One cut piece ready to be placed: its texture, click mask, drawn size and pads.
struct PuzzleBoard::PieceShape {
    // A shape is shared as const between the cache and a running build, so dropping it from the
    // cache does not destroy it while a build still holds it.
    eng::Ref<eng::Texture2D> tex;
    // Empty when click masks are switched off; the build then clears the piece's mask.
    std::optional<eng::BitMap> mask;
    eng::Vector2i draw_size{64, 64};
    double pad_draw = 0.0;
    // The left and top pads can differ from pad_draw when the cutter reports separate side pads.
    // They tell how far the piece's body sits inside its texture, which the build needs to line
    // the body up with its cell.
    double pad_left_draw = 0.0;
    double pad_top_draw = 0.0;
};

// ---- layers ----

eng::Node2D* PuzzleBoard::ensure_root_node(const std::string& path, const std::string& fallback_name) {
    // The lookup goes from the configured path to the fallback name, then to a new child of the
    // board. A node of another type at the path counts as not found, because the cast gives null.
    eng::Node2D* layer = path.empty() ? nullptr : dynamic_cast<eng::Node2D*>(get_node_or_null(eng::NodePath(path)));
    if (!layer) layer = dynamic_cast<eng::Node2D*>(get_node_or_null(eng::NodePath(fallback_name)));
    if (!layer) {
        layer = new eng::Node2D();
        layer->set_name(fallback_name);
        add_child(layer);
    }
    // Found layers are reset as well as new ones, so a layer that was hidden or tinted earlier
    // shows its pieces again.
    layer->set_visible(true);
    layer->set_modulate({1, 1, 1, 1});
    return layer;
}

// Gives the three layers absolute z values, so their stacking does not depend on the z of the
// board or its parents. Ghost and outlines are relative to the targets layer's 40, while pieces
// set their own absolute z in apply_piece_visual_polish.
void PuzzleBoard::force_layers_front() {
    const std::pair<eng::Node2D*, int> orders[] = {
        {preview_root_.get(), 20}, {targets_root_.get(), 40}, {pieces_root_.get(), 3800}};
    for (const auto& [layer, z] : orders) {
        if (!layer) continue;
        layer->set_z_as_relative(false);
        layer->set_z_index(z);
    }
    // The layer may have been found by path under another parent, and move_child applies to the
    // board's own children, hence the parent check.
    if (eng::Node2D* pieces_layer = pieces_root_.get(); pieces_layer && pieces_layer->get_parent() == this) {
        move_child(pieces_layer, -1);
    }
}

void PuzzleBoard::_ensure_roots() {
    pieces_root_ = ensure_root_node(pieces_root_path, "PiecesLayer");
    targets_root_ = ensure_root_node(targets_root_path, "TargetsLayer");
    preview_root_ = ensure_root_node(preview_root_path, "PreviewLayer");
    force_layers_front();
    auto path_of = [](eng::Node* node) { return node ? node->get_path() : std::string("<null>"); };
    log("[PuzzleBoard] roots ready -> pieces=" + path_of(pieces_root_.get()) + " targets=" +
        path_of(targets_root_.get()) + " preview=" + path_of(preview_root_.get()));
}

// ---- piece texts ----

void PuzzleBoard::prepare_piece_chunks() {
    // Fills piece_chunks_ so that the index is the piece id. Custom chunks win, and the sentence
    // is split only when no custom chunk has any text. Blank chunks are dropped first, so the
    // later ones move up to lower ids.
    sync_payload_fields_before_build();
    const std::size_t n = std::size_t(std::max(1, cols * rows));
    piece_chunks_.clear();
    for (const std::string& chunk : custom_piece_chunks) {
        std::string text = eng::trim(chunk);
        if (!text.empty()) piece_chunks_.push_back(std::move(text));
    }
    // More tokens than pieces: short neighbours share a piece, so the
    // sentence a child reads keeps all its words.
    piece_chunks_ = fit_words_to_pieces(std::move(piece_chunks_), n);
    const std::string sentence = eng::trim(educational_sentence);
    if (piece_chunks_.empty() && !sentence.empty()) {
        std::vector<std::string> words;
        for (const std::string& part : eng::split(sentence, " ", false)) {
            std::string word = eng::trim(part);
            if (!word.empty()) words.push_back(std::move(word));
        }
        if (words.size() <= n) {
            piece_chunks_ = words;
        } else {
            // More words than pieces: each piece takes the next group of words.
            const std::size_t per_piece = (words.size() + n - 1) / n;
            // The group size is rounded up so that no word is left over. Seven words on three
            // pieces give groups of 3, 3 and 1. Five words on four pieces give 2, 2 and 1, and the
            // fourth piece stays without a word.
            for (std::size_t i = 0; i < words.size(); i += per_piece) {
                const std::vector<std::string> group(words.begin() + long(i),
                                                     words.begin() + long(std::min(words.size(), i + per_piece)));
                piece_chunks_.push_back(eng::join(group, " "));
            }
        }
    }
    // Pads with empty texts up to one entry per piece; attach_piece_text gives no label to an
    // empty one.
    piece_chunks_.resize(n);
}

void PuzzleBoard::clear_piece_text_children(QBKPuzzlePiece* piece) {
    if (!piece) return;
    for (eng::Node* child : piece->get_children()) {
        if (child->get_name() == "PieceTextBacking" || child->get_name() == "PieceTextLabel") {
            // Detached before it is queued for freeing, so the old word is off the piece by the
            // time attach_piece_text adds the new one. The gloss is a child of the backing and
            // goes with it.
            piece->remove_child(child);
            child->queue_free();
        }
    }
    piece->text_label.reset();
    piece->text_backing.reset();
}

// Old text is removed before any early return, so a pooled piece that gets no word now does not
// keep its last one. The font size is first estimated from the letter count, then a box is laid
// out, and last the size is checked against the measured text.
void PuzzleBoard::attach_piece_text(QBKPuzzlePiece* piece, int piece_id, eng::Vector2 draw_size, double pad_draw) {
    clear_piece_text_children(piece);
    if (!enable_piece_text || piece_id < 0 || std::size_t(piece_id) >= piece_chunks_.size()) return;
    const std::string text = eng::trim(piece_chunks_[std::size_t(piece_id)]);
    if (text.empty()) return;
    const double chars = double(eng::char_count(text));
    const double available = std::max(56.0, draw_size.x - 2.0 * pad_draw - 8.0);
    // A piece drawn 120 wide with a pad of 10 leaves 92 available. Five letters give 92 / 2.9,
    // about 31, if the configured limits allow it. The floor of 1.8 makes words of one to three
    // letters count alike, and 42 caps the estimate before the limits are applied.
    int font_size = int(eng::clamp_value(std::min(42.0, available / std::max(1.8, 0.58 * std::max(1.0, chars))),
                                         double(piece_text_min_font_size), double(piece_text_max_font_size)));
    double box_w = std::min(available, std::max(36.0, chars * font_size * 0.62) + 20.0);
    double box_h = std::max(42.0, font_size + 16.0);
    eng::Rect2 box(pad_draw + (available - box_w) / 2.0 + 4.0, draw_size.y / 2.0 - box_h / 2.0, box_w, box_h);
    // On a small piece the word's box (where a press takes the piece) stays
    // on the piece's own cell, so it never lies over a neighbour.
    const eng::Vector2 body = draw_size - eng::Vector2(2.0 * pad_draw, 2.0 * pad_draw);
    if (body.x > 0.0 && body.y > 0.0 && (box_w > body.x || box_h > body.y)) {
        // The floors of 56 and 42 above can exceed a small body. A piece drawn 60 wide with a pad
        // of 10 has a body of 40, so a box of 56 is cut to 40 and centred again, from 10 to 50.
        box_w = std::min(box_w, body.x);
        box_h = std::min(box_h, body.y);
        box = {(draw_size - eng::Vector2(box_w, box_h)) / 2.0, {box_w, box_h}};
    }
    // A long word on a small piece (a phone's) goes below the smallest size
    // rather than run past its piece, and so off the screen or over a neighbour.
    const double centre = box.center().x;
    // The word grows evenly from the box's centre, so the nearer edge of the piece sets the room.
    // With a width of 80, a centre at 42 and an outline of 3, the room is 2 * (38 - 3) = 70. The
    // pads count as room here, unlike in the box.
    const double room = 2.0 * (std::min(centre, draw_size.x - centre) - piece_text_outline_size);
    font_size = eng::text::size_to_fit(text, font_size, room, kSmallestPieceWordFont);

    auto* backing = new eng::ColorRect();
    backing->set_name("PieceTextBacking");
    // With alpha 0 the backing is not seen. It holds the word's box, which size_piece_word reads
    // back from its position and size.
    backing->set_color({0.08, 0.48, 1.0, 0.0});
    backing->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
    backing->set_z_index(0);  // with its own piece: a piece laid over it covers its word too
    piece->add_child(backing);
    backing->set_position(box.position);
    backing->set_size(box.size);
    auto* gloss = new eng::ColorRect();
    gloss->set_name("PieceTextGloss");
    gloss->set_color({0.72, 0.92, 1.0, 0.0});
    gloss->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
    gloss->set_z_index(0);
    backing->add_child(gloss);
    gloss->set_position({3, 3});
    gloss->set_size({std::max(1.0, box_w - 6.0), std::max(2.0, 0.2 * box_h)});

    auto* label = new eng::Label(text);
    label->set_name("PieceTextLabel");
    label->set_autowrap_mode(eng::AutowrapMode::OFF);
    label->set_horizontal_alignment(eng::Control::HORIZONTAL_ALIGNMENT_CENTER);
    label->set_vertical_alignment(eng::Control::VERTICAL_ALIGNMENT_CENTER);
    label->add_theme_color_override("font_color", piece_text_color);
    label->add_theme_color_override("font_outline_color", piece_text_outline_color);
    label->add_theme_constant_override("outline_size", piece_text_outline_size);
    label->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
    label->set_z_index(0);
    piece->add_child(label);
    // Both pointers must be set before size_piece_word is called, because it finds the label and
    // box through the piece and returns early if either is null.
    piece->text_backing = backing;
    piece->text_label = label;
    size_piece_word(piece, font_size);
}

// Can be called again with another font size, because it starts from the backing's box and not
// from the label's last size. The outline is worked out anew from the font size and replaces the
// value set when the label was made.
void PuzzleBoard::size_piece_word(QBKPuzzlePiece* piece, int font_size) {
    eng::Label* label = piece->text_label.get();
    const eng::ColorRect* backing = piece->text_backing.get();
    if (label == nullptr || backing == nullptr) return;
    const eng::Rect2 box(backing->get_position(), backing->get_size());
    const int outline = piece_word_outline(font_size);
    label->add_theme_font_size_override("font_size", font_size);
    label->add_theme_constant_override("outline_size", outline);
    // The letters centre on the box both ways, also where they are wider or
    // taller than it.
    const double label_w = std::max(box.size.x, eng::text::measure(label->get_text(), font_size).x + 2.0 * outline);
    // Read after the font and outline overrides, since the minimum size depends on them. A word
    // measured 50 wide with an outline of 3 makes the label 56 wide, even over a box of 40.
    const double label_h = std::max(box.size.y, label->get_combined_minimum_size().y);
    label->set_size({label_w, label_h});
    show_piece_word_in_place(piece);
}

// A word wider than its small loose piece keeps its letters on the screen:
// at the window's edge the word moves in by what it overhangs. The piece
// stays where it lies, so no piece laid out after it comes to cover it.
void PuzzleBoard::keep_word_on_screen(QBKPuzzlePiece* piece) {
    if (!is_live_piece(piece)) return;
    const eng::Label* word = piece->text_label.get();
    // The earlier shift is taken back before measuring. Otherwise a word already moved in would
    // seem to fit, and its shift would be lost. This also comes before the check for locked
    // pieces, so a piece that has been locked drops its shift.
    if (edge_word_shifts_.erase(piece->piece_id) > 0) show_piece_word_in_place(piece);
    if (word == nullptr || piece->locked) return;
    const eng::Rect2 drawn = word->get_global_rect();
    const double view = viewport_size_safe().x;
    // Positive moves the word right, negative left, and the left edge wins if both overhang. In a
    // view 400 wide, a word drawn from 370 to 430 gets -30.
    const double shift = drawn.position.x < 0.0 ? -drawn.position.x : (drawn.end().x > view ? view - drawn.end().x : 0.0);
    if (shift == 0.0 || word->get_size().x <= 0.0) return;
    // The overhang is in screen pixels but is stored in the label's own units, so it is divided by
    // the drawn scale. A label 120 wide drawn 60 wide turns -30 into -60.
    edge_word_shifts_[piece->piece_id] = shift * word->get_size().x / drawn.size.x;
    show_piece_word_in_place(piece);
}

void PuzzleBoard::apply_piece_visual_polish(QBKPuzzlePiece* piece, int piece_index) {
    piece->set_texture_filter(eng::CanvasItem::TextureFilter::Linear);
    piece->set_z_as_relative(false);
    // The index is the order of placing, not the piece id, so a piece placed later is drawn over
    // the earlier ones. The build relies on this when it puts the pieces with words last.
    piece->set_z_index(aaa_free_piece_z_index + piece_index);
    if (qbk_enable_piece_highlight) piece->set_modulate({1, 1, 1, 1});
    if (qbk_enable_piece_shadows) piece->set_meta("qbk_shadow_alpha", eng::clamp_value(qbk_piece_shadow_alpha, 0.0, 0.55));
    if (qbk_enable_glossy_pieces) piece->set_meta("qbk_glossy", true);
    if (qbk_enable_piece_bevel) piece->set_meta("qbk_bevel", true);
}

// ---- cutting and the piece texture cache ----

PieceCutter& PuzzleBoard::cutter() {
    const Grid grid{std::max(1, cols), std::max(1, rows)};
    // Only the grid and knobs are compared, not the picture. Code that replaces puzzle_img_ must
    // reset cutter_, as build_puzzle does when it loads the image. A new cutter also drops the
    // ghost's texture, which was made from the old cut.
    if (!cutter_ || cutter_->grid() != grid || cutter_->knobs() != knobs) {
        cutter_ = std::make_unique<PieceCutter>(puzzle_img_, grid, knobs);
        cut_picture_texture_ = nullptr;
    }
    return *cutter_;
}

std::shared_ptr<const PuzzleBoard::PieceShape> PuzzleBoard::make_piece_shape(const PieceCut& cut) const {
    if (cut.empty()) return nullptr;
    auto shape = std::make_shared<PieceShape>();
    shape->tex = eng::ImageTexture::create_from_image(cut.image);
    if (!shape->tex) return nullptr;
    // Pixels with alpha above the 0.1 threshold take the press, so the clear corners around a knob
    // do not.
    if (!qbk_disable_bitmap_click_mask_rect2i_error_aaa) shape->mask = eng::BitMap::create_from_image_alpha(cut.image, 0.1);
    shape->draw_size = cut.draw_size;
    shape->pad_draw = cut.pad_draw;
    shape->pad_left_draw = cut.has_side_pads ? cut.pad_left_draw : cut.pad_draw;
    shape->pad_top_draw = cut.has_side_pads ? cut.pad_top_draw : cut.pad_draw;
    return shape;
}

// The key names what the cut depends on, so another grid, knob size, style or scale gets its own
// entry. Without a source signature, the path and image size stand for the picture. Scales are
// told apart to four decimals: 0.50001 and 0.50004 share an entry.
std::string PuzzleBoard::piece_cache_key(int piece_id, double scale) const {
    std::string source = piece_source_signature_;
    if (source.empty()) {
        source = get_current_image_path() + "|" + std::to_string(puzzle_img_.get_width()) + "x" +
                 std::to_string(puzzle_img_.get_height());
    }
    char tail[160];
    std::snprintf(tail, sizeof tail, "|%d|%d|%d|%d|%d|%d|%lld|%0.4f", piece_id, cols, rows, knobs.pad_src,
                  knobs.radius_src, qbk_piece_count_mode, static_cast<long long>(eng::stable_hash(qbk_piece_style)),
                  scale);
    return "ROOT_NO_TOP_ASYM_V3_FAST|" + source + tail;
}

// The key must not be in the cache yet. A second listing in the order would let the older one
// evict the entry too early. piece_shapes keeps to this by storing only ids it failed to find.
void PuzzleBoard::keep_piece_shape(const std::string& key, std::shared_ptr<const PieceShape> shape) {
    piece_cache_[key] = std::move(shape);
    piece_cache_order_.push_back(key);
    const std::size_t limit = std::size_t(std::max(64, qbk_piece_cache_limit));
    // The oldest stored entry goes first, and a cache hit does not renew its place. With a limit
    // of 64, a puzzle of 100 new pieces pushes out its own first ones, but the result list of
    // piece_shapes still holds them.
    while (piece_cache_order_.size() > limit) {
        piece_cache_.erase(piece_cache_order_.front());
        piece_cache_order_.erase(piece_cache_order_.begin());
    }
}

// Every piece's shape, by piece id (null where nothing could be cut): the
// ones the cache lacks are cut side by side, a jigsaw cut that fails falls
// back to the plain one.
std::vector<std::shared_ptr<const PuzzleBoard::PieceShape>> PuzzleBoard::piece_shapes(int total, double scale) {
    const bool cached = qbk_enable_piece_texture_cache;
    std::vector<std::shared_ptr<const PieceShape>> shapes(std::size_t(std::max(0, total)));
    std::vector<std::string> keys(shapes.size());
    std::vector<int> missing;
    for (int id = 0; id < total; ++id) {
        if (cached) {
            keys[std::size_t(id)] = piece_cache_key(id, scale);
            if (auto found = piece_cache_.find(keys[std::size_t(id)]); found != piece_cache_.end()) {
                shapes[std::size_t(id)] = found->second;
                continue;
            }
        }
        missing.push_back(id);
    }
    // The cuts come back in the order of missing, so cuts[n] belongs to the id missing[n]. With
    // the cache off, missing holds every piece.
    const std::vector<PieceCut> cuts = cutter().cut_jigsaw_each(missing, scale);
    for (std::size_t n = 0; n < missing.size(); ++n) {
        const int id = missing[n];
        auto shape = make_piece_shape(cuts[n]);
        if (!shape) shape = make_piece_shape(cutter().cut_rect(id, scale));
        if (!shape) {
            eng::log::print("[PuzzleBoard] ANDROID PIECE BUILD FAILED AAA -> piece_id=" + std::to_string(id));
            continue;
        }
        if (cached) keep_piece_shape(keys[std::size_t(id)], shape);
        shapes[std::size_t(id)] = std::move(shape);
    }
    return shapes;
}

// ---- the build ----

std::string PuzzleBoard::build_signature() const {
    const std::string texture_id = puzzle_texture ? std::to_string(puzzle_texture->get_instance_id()) : "none";
    return texture_id + "|" + std::to_string(cols) + "x" + std::to_string(rows) + "|" + _qbk_payload_signature_text() +
           "|" + qbk_piece_style + "|" + qbk_background_theme + "|" + std::to_string(qbk_piece_count_mode) + "|" +
           qbk_puzzle_size_mode;
}

void PuzzleBoard::build_puzzle() {
    const std::uint64_t start_ms = eng::clock::ticks_msec();
    // The live payload's sentence and image overwrite the board's fields before anything reads
    // them; an empty one leaves the fields as they are.
    if (!live_payload_owner_sentence_.empty()) {
        generated_sentence_text = educational_sentence = live_payload_owner_sentence_;
    }
    if (!live_payload_owner_image_.empty()) current_image_path = source_image_path = image_path = live_payload_owner_image_;
    if (!apply_board_context_visibility()) return;
    _ensure_roots();
    if (!puzzle_texture) {
        eng::log::warning("[PuzzleBoard] build_puzzle aborted: puzzle_texture is null");
        return;
    }
    // Stops a build started from within a running one. Each return after the flag is set must
    // clear it, or later calls would all stop here.
    if (building_) return;
    sync_payload_fields_before_build();
    apply_language_atlas_single_word_texture();
    if (puzzle_img_.is_empty()) {
        puzzle_img_ = puzzle_texture->get_image();
        // The old cutter was made from an earlier picture, so it must go before the new image is
        // cut.
        cutter_.reset();
        if (puzzle_img_.is_empty()) {
            eng::log::warning("[PuzzleBoard] build_puzzle aborted: no prepared image");
            return;
        }
    }
    apply_grid_style_and_touch_tuning();
    const std::string signature = build_signature();
    // The piece count is checked as well as the signature. If a 4 by 3 puzzle lost one piece to a
    // failed cut, 11 is not 12 and the next call builds again.
    if (signature == last_built_signature_ && int(pieces.size()) == cols * rows) return;

    building_ = true;
    reset();
    if (!is_inside_tree() || !apply_board_context_visibility()) {
        building_ = false;
        return;
    }
    _ensure_roots();
    prepare_piece_chunks();  // the fit gives their words room
    fit_to_viewport();
    build_sentence_words_in_order();
    const std::uint64_t prepared_ms = eng::clock::ticks_msec();
    const int pw = puzzle_img_.get_width(), ph = puzzle_img_.get_height();
    if (pw <= 0 || ph <= 0) {
        building_ = false;
        eng::log::warning("[PuzzleBoard] build_puzzle aborted: invalid texture size");
        return;
    }

    const eng::Vector2 board_size = get_board_draw_size();
    const double scale = picture_draw_scale();
    // Whole drawn pixels, as the cutter cuts them, so placed pieces meet exactly.
    const eng::Vector2 cell = cutter().drawn_cell_size(scale).to_vector2();
    other_half(contract::_qbk_sync_cinematic_board_frame_aaa, board_top_left,
               eng::Vector2(cell.x * cols, cell.y * rows));

    const std::uint64_t nodes_ms = eng::clock::ticks_msec();
    // A faint copy of the picture where it goes, under cells drawn clearly
    // enough to see on every page background: the pixels the pieces are cut
    // from, so each piece matches the part of it under its cell.
    if (!cut_picture_texture_ || cut_picture_scale_ != scale) {
        const eng::Image drawn = cutter().drawn_cells_picture(scale);
        // The whole picture stands in when the cutter returns no drawn cells.
        cut_picture_texture_ = eng::ImageTexture::create_from_image(drawn.is_empty() ? puzzle_img_ : drawn);
        cut_picture_scale_ = scale;
    }
    auto* ghost = new eng::TextureRect();
    ghost->set_name("PictureGhost");
    ghost->set_texture(cut_picture_texture_);
    ghost->set_expand_mode(eng::TextureRect::EXPAND_IGNORE_SIZE);
    ghost->set_stretch_mode(eng::TextureRect::STRETCH_SCALE);
    ghost->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
    ghost->set_modulate({1, 1, 1, kPictureGhostAlpha});
    ghost->set_z_as_relative(true);
    ghost->set_z_index(aaa_board_target_z_index - 1);
    targets_root_->add_child(ghost);
    ghost->set_position(board_top_left);
    ghost->set_size({cell.x * cols, cell.y * rows});
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < cols; ++col) {
            const eng::Vector2 home = board_top_left + eng::Vector2(col * cell.x, row * cell.y);
            // Added row by row, so the index equals the piece id: with four columns, row 1, column
            // 2 is target 6. The piece loop looks up home places this way.
            targets.push_back(home);
            eng::ColorRect* outline = acquire_target_from_pool();
            outline->set_color({1, 1, 1, kTargetCellAlpha});
            outline->set_z_as_relative(true);  // inside the targets layer's 40
            outline->set_z_index(aaa_board_target_z_index);
            targets_root_->add_child(outline);
            // A hairline gap between cells draws the grid.
            outline->set_position(home + eng::Vector2(1, 1));
            // Each outline is inset by one pixel on every side, which leaves two pixels between
            // neighbours.
            outline->set_size(cell - eng::Vector2(2, 2));
        }
    }

    const int total = cols * rows;
    std::vector<int> order(static_cast<std::size_t>(total));
    std::iota(order.begin(), order.end(), 0);
    eng::global_rng().shuffle(order);
    // The last puzzle's loose sizes go with it, before any word is shown.
    placed_word_fonts_.clear();
    loose_word_shifts_.clear();
    edge_word_shifts_.clear();
    // Where the words lie apart, the pieces with a word come last, in their
    // slots' order, so they are drawn over the rest of the pile.
    if (words_lie_apart()) {
        std::erase_if(order, [this](int id) { return std::ranges::find(loose_word_ids_, id) != loose_word_ids_.end(); });
        // With six pieces and word ids 4 and 1, a shuffle of 3, 1, 5, 0, 4, 2 becomes 3, 5, 0, 2,
        // 4, 1. The ids must be distinct and below the total, or the order would no longer hold
        // each piece once.
        order.insert(order.end(), loose_word_ids_.begin(), loose_word_ids_.end());
    }

    SpawnLayout spawn;
    spawn.profile = device_profile();
    spawn.grid = {cols, rows};
    spawn.board_top_left = board_top_left;
    spawn.board_draw_size = board_size;
    spawn.top_margin = top_margin(spawn.profile, layout);
    spawn.bottom_margin = bottom_margin(spawn.profile, layout);
    spawn.left_edge = left_safe_board_x(layout);
    spawn.loose_gap = runtime_shuffle_gap(spawn.profile, layout);
    spawn.spawn_safe_gap = drag_distances.spawn_safe_gap;
    spawn.min_touch_target = layout.mobile_min_touch_target_px;
    spawn.dictionary_panel_width = qbk_dictionary_spawn_panel_width_px_aaa;
    spawn.dictionary_boundary_gap = qbk_dictionary_spawn_boundary_gap_px_aaa;
    const SpawnPlan plan = make_safe_spawn_positions(spawn, total, cell);
    if (debug_prints) {
        auto zone = [](const eng::Rect2& r) {
            return "[" + eng::real_to_text(r.position.x) + ", " + eng::real_to_text(r.position.y) + ", " +
                   eng::real_to_text(r.size.x) + ", " + eng::real_to_text(r.size.y) + "]";
        };
        log("[PuzzleBoard] DICTIONARY BORDER L-SPAWN AAA -> boundary_x=" + eng::real_to_text(plan.boundary_x) +
            " right_zone=" + zone(plan.right_zone) + " bottom_zone=" + zone(plan.bottom_zone) +
            " pieces=" + std::to_string(plan.points.size()));
    }

    const auto shapes = piece_shapes(total, scale);
    for (int i = 0; i < total; ++i) {
        // Here i is the place in the pile and drawing order, while k is the piece's id, which
        // picks its shape, target and word.
        const int k = order[std::size_t(i)];
        QBKPuzzlePiece* piece = acquire_piece_from_pool();
        const auto& shape = shapes[std::size_t(k)];
        if (!shape) {
            log("[PuzzleBoard] SKIP EMPTY PIECE SHAPE AAA -> piece_id=" + std::to_string(k));
            release_piece_to_pool(piece);
            continue;
        }
        piece->set_name("Piece_" + std::to_string(k));
        piece->piece_id = k;
        piece->set_locked(false);
        piece->set_focus_mode(eng::Control::FOCUS_NONE);
        piece->set_default_cursor_shape(eng::Control::CURSOR_POINTING_HAND);
        piece->set_ignore_texture_size(true);
        piece->set_stretch_mode(eng::TextureRect::STRETCH_SCALE);
        piece->set_face_texture(shape->tex);
        if (shape->mask) {
            piece->set_click_mask(*shape->mask);
        } else {
            // A pooled piece may still carry the mask of its last shape, which would take presses
            // in the wrong places.
            piece->clear_click_mask();
        }
        const eng::Vector2 draw_size = shape->draw_size.to_vector2();
        piece->set_custom_minimum_size(draw_size);
        piece->set_size(draw_size);
        piece->set_scale({1, 1});
        piece->set_meta("qbk_loose_scale_aaa", 1.0);
        // The texture starts before the body by its pads, so home is moved back by them. A target
        // at (200, 100) with a left pad of 12 and no top pad gives (188, 100), and the body lands
        // on the cell.
        piece->home_pos = targets[std::size_t(k)] - eng::Vector2(shape->pad_left_draw, shape->pad_top_draw);
        piece->word_index = k;
        const auto order_index = piece_order_index_by_piece_id_.find(k);
        piece->piece_order_index = order_index == piece_order_index_by_piece_id_.end() ? -1 : order_index->second;
        piece->add_to_group("puzzle_pieces");
        piece->set_meta(contract::target_position, piece->home_pos);
        apply_piece_visual_polish(piece, i);
        attach_piece_text(piece, k, draw_size, shape->pad_draw);
        pieces_root_->add_child(piece);
        const std::vector<eng::Vector2>& slots = live_fit_.slots.empty() ? plan.points : live_fit_.slots;
        // The first pile pieces have no word set apart; those after it take the word slots from
        // index 0. In the example of six pieces with two words, pile is 4 and piece 4 gets word
        // slot 0.
        const std::size_t pile = total - loose_word_ids_.size();
        if (std::size_t(i) >= pile && words_lie_apart()) {
            piece->set_position(live_fit_.word_slots[std::size_t(i) - pile]);
        } else {
            // Slots from the viewport fit go before the spawn plan's points, and a piece beyond
            // the last slot starts at the shuffle area.
            piece->set_position(std::size_t(i) < slots.size() ? slots[std::size_t(i)] : shuffle_area_pos);
        }
        rest_loose_piece(piece);
        // A slot is laid out for a piece with knobs on every side: its body
        // stands where that piece's would, whatever knobs it has.
        if (words_lie_apart()) {
            const eng::Vector2 pad{shape->pad_draw - shape->pad_left_draw, shape->pad_draw - shape->pad_top_draw};
            // With a full pad of 12 and no knob on the left, the body would start 12 too far left.
            // At a loose scale of 0.5 the piece moves right by 6.
            piece->set_position(piece->get_position() + pad * loose_scale());
        }
        // Runs after the slot and pad moves, and before the word is checked against the screen,
        // since that check measures where the piece finally lies.
        keep_free_piece_off_controls(piece);
        // A crowded pile's words are sized to their bodies below, on the screen already.
        if (!words_lie_apart()) keep_word_on_screen(piece);
        // The list is in placing order, so an index into it is not a piece id.
        pieces.emplace_back(piece);
        other_half(contract::_qbk_apply_piece_spawn_motion_aaa, piece, i);
    }

    // These steps work on the whole pile, so they wait until all pieces are placed. Pending resume
    // state comes last, when pieces, words and layers are ready to take it.
    place_neighbour_words_apart(cell);
    size_loose_words(cell);
    install_preview();
    _refresh_sentence_box();
    refresh_piece_word_visuals();
    force_layers_front();
    other_half(contract::_qbk_apply_pending_resume_state_aaa);

    // Stored only when the build reaches its end, so an aborted build does not record its
    // signature as built.
    last_built_signature_ = signature;
    building_ = false;
    const std::uint64_t end_ms = eng::clock::ticks_msec();
    last_build_total_ms_ = std::int64_t(end_ms - start_ms);
    // Prepare ends before the scale and frame work and nodes start after it, so the two parts can
    // add up to less than the total.
    last_build_texture_ms_ = std::int64_t(prepared_ms - start_ms);
    last_build_nodes_ms_ = std::int64_t(end_ms - nodes_ms);
    eng::log::print_if(qbk_build_timing_log_enabled_aaa,
                       "[PuzzleBoard] BUILD TIMING AAA -> total=" + std::to_string(last_build_total_ms_) + "ms prepare=" +
                           std::to_string(last_build_texture_ms_) + "ms nodes+textures=" +
                           std::to_string(last_build_nodes_ms_) + "ms piece_pool=" + std::to_string(piece_pool_.size()) +
                           " target_pool=" + std::to_string(target_pool_.size()));
    log("[PuzzleBoardMotherUI2] build_puzzle OK -> pieces=" + std::to_string(pieces.size()) + " cols=" +
        std::to_string(cols) + " rows=" + std::to_string(rows) + " size_mode=" + qbk_puzzle_size_mode);
}

}  // namespace game::board
