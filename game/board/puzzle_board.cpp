// The board's shared parts: reflection, start-up, the live board context,
// the frame-rate guard, the per-frame step and the calls into the other half.
#include "game/board/puzzle_board.h"

#include <algorithm>

#include "engine/core/string_utils.h"
#include "engine/os/log.h"
#include "engine/os/system.h"
#include "engine/render/viewport.h"
#include "engine/scene/class_registry.h"
#include "engine/scene/scene_tree.h"
#include "game/board/frame_rate_guard.h"
#include "game/board/language_atlas.h"
#include "game/board/uniform_pad_mask.h"
#include "game/board/picture_marker.h"
#include "game/board/piece_button.h"

namespace game::board {

// _ready() falls back on this path when no texture has been set by then. Blanking
// default_puzzle_image_path before that turns the fallback off.
PuzzleBoard::PuzzleBoard() { default_puzzle_image_path = "res://" + std::string(kDefaultPuzzlePicture); }

PuzzleBoard::~PuzzleBoard() {
    // Pooled nodes are outside the tree and owned by the board alone.
    for (const auto& ref : piece_pool_) {
        // A handle in the pool may give null, and such an entry is skipped. Nodes that are in use
        // and not in a pool are left alone here.
        if (QBKPuzzlePiece* piece = ref.get()) piece->free();
    }
    for (const auto& ref : target_pool_) {
        if (eng::ColorRect* outline = ref.get()) outline->free();
    }
}

// debug_prints decides whether the line is printed, but callers put the string together before the
// call, so a long message costs its building even with printing off.
void PuzzleBoard::log(const std::string& line) const { eng::log::print_if(debug_prints, line); }

// Calls a method of this object by its reflected name. A name that has_method() does not know
// gives an empty Variant and no error, so a caller cannot tell an absent method from one that
// returned nothing, and a misspelt name does nothing without a word.
eng::Variant PuzzleBoard::call_other_half(std::string_view method, const eng::VariantList& args) {
    if (!has_method(method)) return {};
    return callv(method, args);
}

// The search starts at the root of the whole tree, so it also reaches nodes outside the board's
// own branch. A board outside the tree gets null, because there is no root to start from.
eng::Node* PuzzleBoard::find_in_tree(std::string_view wanted) const {
    return is_inside_tree() ? get_tree()->get_root()->find_child(wanted) : nullptr;
}

// Worked out afresh on each call, so a resized viewport or a changed mobile_runtime_enabled counts
// from the next call on. Without a viewport the size stays at its default and the profile is made
// from that.
DeviceProfile PuzzleBoard::device_profile() const {
    eng::Vector2 size;
    if (const eng::Viewport* viewport = eng::viewport_of(this)) size = viewport->get_size().to_vector2();
    return make_device_profile(size, is_mobile_os(eng::system::os_name()), layout.mobile_runtime_enabled);
}

eng::Image PuzzleBoard::build_piece_alpha_mask(int piece_id, int cell_w, int cell_h, int pad, int radius, int width,
                                               int height) const {
    // The edge map is built for this one call from the board's present grid, so cols and rows must
    // already be those of the grid that piece_id belongs to. Each is raised to at least 1, so a
    // board with 0 columns and 3 rows is treated as 1 by 3.
    return build_uniform_pad_piece_mask(JigsawEdgeMap({std::max(1, cols), std::max(1, rows)}), piece_id, cell_w,
                                        cell_h, pad, radius, width, height);
}

// ---- live board context ----

bool PuzzleBoard::_is_runtime_board_context() const {
    // The board knows it is the live one by its place in the tree: both names must occur in its
    // path, in whichever order. Renaming or moving either of those nodes therefore hides the board
    // at start-up and stops its per-frame step.
    const std::string path = get_path();
    return eng::contains(path, "StarlingmoorRuntimeRoot") && eng::contains(path, "LivePuzzleForeground");
}

// Returns true for the live board, which _ready() takes as leave to go on and build. For a board
// elsewhere it hides the node, stops its processing, has the reward overlay and the atmosphere
// cleared and empties the preview.
bool PuzzleBoard::apply_board_context_visibility() {
    if (_is_runtime_board_context()) {
        // Sets back the same three things the other branch changes, so a board that was hidden
        // earlier and now has a live path becomes visible, opaque and processing again.
        set_visible(true);
        set_modulate(eng::Color(1, 1, 1, 1));
        set_process_mode(ProcessMode::Inherit);
        return true;
    }
    set_visible(false);
    set_modulate(eng::Color(1, 1, 1, 0));
    set_process_mode(ProcessMode::Disabled);
    // These effects are cleared by separate calls, apart from the hiding of the board node above.
    // Both calls are made each time a non-live board comes through here, even if it was hidden
    // before.
    other_half(contract::_clear_reward_overlay_runtime);
    other_half(contract::_qbk_clear_cinematic_board_atmosphere_aaa);
    if (eng::Node2D* preview = preview_root_.get()) {
        // Only the children go; the preview root stays in place for later use.
        for (eng::Node* child : preview->get_children()) child->queue_free();
    }
    log("[PuzzleBoardMotherUI2] non-runtime board hidden -> " + get_path());
    return false;
}

// ---- start-up ----

void PuzzleBoard::_ready() {
    // With relative z off, 120 is the board's own layer and is not added to that of its parent, so
    // the drawing order does not shift with where the board hangs in the tree.
    set_z_as_relative(false);
    set_z_index(120);
    set_visible(true);
    log("[PuzzleBoardMotherUI2] ACTIVE");
    // This call and the deferred start below come before the live-context test, so a board that
    // ends up hidden makes them too.
    other_half(contract::_audio_init);
    // Deferred, so the body runs after _ready() has returned. On a live board with a texture, the
    // puzzle has been built by then. The educational UI is booted before the cinematic runtime,
    // and code in _ready() must not count on either being up.
    call_deferred_fn([this] {
        boot_educational_ui();
        other_half(contract::_qbk_boot_cinematic_runtime_aaa);
    });
    // Comes before the visibility step, which looks at preview_root_ to empty it.
    _ensure_roots();
    // A board that is not live stops here: it loads no default picture and builds no pieces.
    if (!apply_board_context_visibility()) return;
    // A texture set before the node became ready wins over the default. The path is trimmed for
    // the test, so one made of spaces counts as none, but it is passed on untrimmed.
    if (!puzzle_texture && !eng::trim(default_puzzle_image_path).empty()) set_puzzle_image(default_puzzle_image_path);
    // Tested again because the line above may have been skipped or may have left no texture.
    // Fitting comes before building, so the build starts from the fitted layout.
    if (puzzle_texture) {
        fit_to_viewport();
        build_puzzle();
    }
}

// ---- frame-rate guard ----

void PuzzleBoard::update_fps_guard() {
    // Filled by position, so the order here must match the fields of FrameRateGuardSettings. The
    // values are read from the properties on each call, so a threshold changed while the game runs
    // counts from the next frame.
    const FrameRateGuardSettings settings{qbk_fps_guard_enabled, qbk_fps_target, qbk_low_fps_threshold,
                                          qbk_critical_fps_threshold};
    // The level is kept as text and read by the should_run tests below, which is why _process()
    // calls this before the atmosphere test. Outside the tree there is no rate to read and 0.0 is
    // passed instead.
    fps_guard_level_ = frame_rate_level(settings, is_inside_tree() ? get_tree()->get_fps() : 0.0);
}

// Decides whether the atmosphere is updated in this frame. With the guard off the answer is yes on
// each call and the accumulator is not touched; otherwise the current level and the configured
// interval set how often the gate opens.
bool PuzzleBoard::should_run_atmosphere(double delta) {
    if (!qbk_fps_guard_enabled) return true;
    // Returns before gate_opens(), so time spent at the critical level is not handed to the
    // accumulator. When the level recovers, the gate goes on from where it stood.
    if (fps_guard_level_ == "critical" && qbk_disable_atmosphere_under_fps) return false;
    return gate_opens(atmosphere_accumulator_, delta,
                      gate_interval(fps_guard_level_, qbk_atmosphere_interval_sec, kAtmosphereGate));
}

// Unlike the atmosphere test, this one has no cut-off at the critical level: there the level acts
// only through the interval that gate_interval() returns.
bool PuzzleBoard::should_run_idle_magnet(double delta) {
    if (!qbk_fps_guard_enabled) return true;
    return gate_opens(idle_magnet_accumulator_, delta,
                      gate_interval(fps_guard_level_, qbk_idle_magnet_interval_sec, kIdleMagnetGate));
}

// Works as the idle test does but on its own accumulator, so one gate opening does not hold up the
// other.
bool PuzzleBoard::should_run_neighbor_magnet(double delta) {
    if (!qbk_fps_guard_enabled) return true;
    return gate_opens(neighbor_magnet_accumulator_, delta,
                      gate_interval(fps_guard_level_, qbk_neighbor_magnet_interval_sec, kNeighborMagnetGate));
}

// While a piece is dragged both magnet gates stand open for their next test.
void PuzzleBoard::fast_drag_tick() {
    // _process() writes these on each dragged frame, so a gate that has been tested in between is
    // set open again by the next step. With the guard off the tests return true without reading
    // them.
    idle_magnet_accumulator_ = 999.0;
    neighbor_magnet_accumulator_ = 999.0;
}

// ---- per-frame step ----

void PuzzleBoard::_process(double delta) {
    // The path is tested on each frame, so a board moved out of the live branch stops stepping at
    // once, even if apply_board_context_visibility() has not been called since the move.
    if (!_is_runtime_board_context()) return;
    // Must come before should_run_atmosphere(), which reads the level set here; the other way
    // round it would judge by the rate of the frame before.
    update_fps_guard();
    if (should_run_atmosphere(delta)) other_half(contract::_qbk_update_cinematic_atmosphere_aaa, delta);
    // A piece can go away in the middle of a drag. The block below uses the piece pointer without
    // a null test and relies on this line having ended such a drag first.
    if (dragging_ && !is_live_piece(drag_piece_.get())) end_drag();
    if (dragging_) {
        fast_drag_tick();
        QBKPuzzlePiece* piece = drag_piece_.get();
        // A mouse drag is polled here on each frame. A touch drag skips the poll and uses
        // drag_pointer_pos_ as it was last stored; a mouse drag without a viewport does the same.
        if (!drag_using_touch_) {
            if (const eng::Viewport* viewport = eng::viewport_of(this)) {
                // The mouse position is in viewport coordinates and is converted before it is
                // stored, since the stored point is used directly to place the piece.
                drag_pointer_pos_ = pointer_in_layer(viewport->get_mouse_position());
            }
        }
        // The offset keeps the grabbed spot under the pointer. With the pointer at (300, 200) and
        // an offset of (40, 25) the piece goes to (260, 175); without it, the piece's origin would
        // jump to the pointer.
        piece->set_position(drag_pointer_pos_ - drag_offset_);
    }
    // From here on the steps run on each live frame, dragging or not, and after the piece has
    // taken its new position.
    update_error_flashes(delta);
    rehearse_celebration_step();
    other_half(contract::_update_dictionary_long_press);
    other_half(contract::_sync_reward_overlay_to_host);
}

// ---- reflection ----

namespace {

// A field of one of the board's setting groups reflected as a plain property of the board.
template <class S, class T>
void bind_grouped(eng::ClassInfo& c, const char* name, S PuzzleBoard::*group, T S::*field) {
    // Both member pointers are captured by value and applied in turn: for "jigsaw_pad_src" the
    // getter reads b.knobs and then its pad_src. The setter only stores the value; it does not
    // clamp it, refit the board or rebuild the pieces.
    c.property(name, [group, field](const PuzzleBoard& b) { return (b.*group).*field; },
               [group, field](PuzzleBoard& b, T value) { (b.*group).*field = value; });
}

// Fixes the group to the board's layout member. T is deduced from the field pointer, so settings
// of different types share this helper.
template <class T>
void bind_layout(eng::ClassInfo& c, const char* name, T LayoutSettings::*field) {
    bind_grouped(c, name, &PuzzleBoard::layout, field);
}

// The same for the distances kept in drag_distances.
template <class T>
void bind_touch(eng::ClassInfo& c, const char* name, T TouchDistances::*field) {
    bind_grouped(c, name, &PuzzleBoard::drag_distances, field);
}

}  // namespace

// Publishes the board's signals, properties and methods under the names by which other code
// reaches them. The names are the contract, not the C++ identifiers: a field or function can be
// renamed freely if its string or constant stays, while a changed name breaks lookups at run time
// and not at compile time.
void PuzzleBoard::bind_members(eng::ClassInfo& c) {
    c.signal(contract::word_long_pressed, {"word"});
    c.signal(contract::word_press_started, {"word"});
    c.signal(contract::celebration_started);
    // Only a getter is given, so the value is worked out by celebration_due() on each read and
    // cannot be assigned through this name.
    c.property(contract::celebration_due, [](PuzzleBoard& b) { return b.celebration_due(); });
    bind_second_share(c);

    // Public fields.
    c.property("pieces", [](const PuzzleBoard& b) {
        // Each read builds a new array, so adding to or removing from it does not change the
        // board's own list, though the entries are the same piece objects. A handle that gives
        // null is still added, which keeps indexes in step with b.pieces.
        eng::Array out;
        for (const auto& piece : b.pieces) out.push_back(eng::Variant(static_cast<eng::Object*>(piece.get())));
        return out;
    });
    c.property("targets", [](const PuzzleBoard& b) {
        // Also a fresh copy on each read: changing a point in it does not move a target on the
        // board.
        eng::Array out;
        for (const eng::Vector2& t : b.targets) out.push_back(t);
        return out;
    });
    // Bound straight to the field, so assigning this property only stores the texture. Code that
    // needs whatever set_puzzle_texture() does besides must call that method, which is bound
    // further down.
    c.property("puzzle_texture", &PuzzleBoard::puzzle_texture);
    c.property("cols", &PuzzleBoard::cols);
    c.property("rows", &PuzzleBoard::rows);
    c.property("educational_sentence", &PuzzleBoard::educational_sentence);
    c.property("custom_piece_chunks", &PuzzleBoard::custom_piece_chunks);
    c.property("generated_sentence_text", &PuzzleBoard::generated_sentence_text);
    c.property("generated_word_tokens", &PuzzleBoard::generated_word_tokens);
    // This and the next two are separate fields. Writing one through its property leaves the other
    // two as they were.
    c.property("current_image_path", &PuzzleBoard::current_image_path);
    c.property("source_image_path", &PuzzleBoard::source_image_path);
    c.property("image_path", &PuzzleBoard::image_path);
    c.property("default_puzzle_image_path", &PuzzleBoard::default_puzzle_image_path);
    c.property("qbk_generated_payload", &PuzzleBoard::qbk_generated_payload);
    c.property("enable_piece_text", &PuzzleBoard::enable_piece_text);
    c.property("qbk_piece_count_mode", &PuzzleBoard::qbk_piece_count_mode);
    c.property("qbk_piece_style", &PuzzleBoard::qbk_piece_style);
    c.property("qbk_background_theme", &PuzzleBoard::qbk_background_theme);
    c.property("qbk_puzzle_size_mode", &PuzzleBoard::qbk_puzzle_size_mode);
    c.property("debug_prints", &PuzzleBoard::debug_prints);

    // Settings.
    c.property("pieces_root_path", &PuzzleBoard::pieces_root_path);
    c.property("targets_root_path", &PuzzleBoard::targets_root_path);
    c.property("preview_root_path", &PuzzleBoard::preview_root_path);
    c.property("qbk_fps_guard_enabled", &PuzzleBoard::qbk_fps_guard_enabled);
    c.property("qbk_fps_target", &PuzzleBoard::qbk_fps_target);
    c.property("qbk_low_fps_threshold", &PuzzleBoard::qbk_low_fps_threshold);
    c.property("qbk_critical_fps_threshold", &PuzzleBoard::qbk_critical_fps_threshold);
    c.property("qbk_atmosphere_interval_sec", &PuzzleBoard::qbk_atmosphere_interval_sec);
    c.property("qbk_disable_atmosphere_under_fps", &PuzzleBoard::qbk_disable_atmosphere_under_fps);
    c.property("qbk_idle_magnet_interval_sec", &PuzzleBoard::qbk_idle_magnet_interval_sec);
    c.property("qbk_neighbor_magnet_interval_sec", &PuzzleBoard::qbk_neighbor_magnet_interval_sec);
    c.property("qbk_piece_node_pool_enabled_aaa", &PuzzleBoard::qbk_piece_node_pool_enabled_aaa);
    c.property("qbk_piece_node_pool_limit_aaa", &PuzzleBoard::qbk_piece_node_pool_limit_aaa);
    c.property("qbk_target_node_pool_limit_aaa", &PuzzleBoard::qbk_target_node_pool_limit_aaa);
    c.property("qbk_top_anchor_source_crop_enabled_aaa", &PuzzleBoard::qbk_top_anchor_source_crop_enabled_aaa);
    c.property("qbk_top_anchor_target_aspect_aaa", &PuzzleBoard::qbk_top_anchor_target_aspect_aaa);
    c.property("qbk_top_anchor_crop_debug_aaa", &PuzzleBoard::qbk_top_anchor_crop_debug_aaa);
    bind_grouped(c, "jigsaw_pad_src", &PuzzleBoard::knobs, &KnobSize::pad_src);
    bind_grouped(c, "jigsaw_radius_src", &PuzzleBoard::knobs, &KnobSize::radius_src);
    c.property("board_top_left", &PuzzleBoard::board_top_left);
    c.property("shuffle_area_pos", &PuzzleBoard::shuffle_area_pos);
    c.property("shuffle_area_size", &PuzzleBoard::shuffle_area_size);
    // device_profile() reads this setting on each call, so a change made here shows in the next
    // profile without further steps.
    bind_layout(c, "mobile_runtime_enabled", &LayoutSettings::mobile_runtime_enabled);
    bind_layout(c, "mobile_auto_grid_enabled", &LayoutSettings::mobile_auto_grid_enabled);
    // Here the reflected name has a prefix that the field lacks, and further down some names have
    // a suffix as well. Nothing checks that name and field belong together, so the pairs must be
    // matched by eye when one is added.
    bind_layout(c, "qbk_enable_real_jigsaw_shapes", &LayoutSettings::enable_real_jigsaw_shapes);
    bind_layout(c, "board_top_margin", &LayoutSettings::board_top_margin);
    bind_layout(c, "bottom_margin", &LayoutSettings::bottom_margin);
    bind_layout(c, "mobile_safe_top_px", &LayoutSettings::mobile_safe_top_px);
    bind_layout(c, "mobile_safe_bottom_px", &LayoutSettings::mobile_safe_bottom_px);
    bind_layout(c, "board_width_ratio", &LayoutSettings::board_width_ratio);
    bind_layout(c, "mobile_board_width_ratio", &LayoutSettings::mobile_board_width_ratio);
    bind_layout(c, "board_height_ratio", &LayoutSettings::board_height_ratio);
    bind_layout(c, "mobile_portrait_board_height_ratio", &LayoutSettings::mobile_portrait_board_height_ratio);
    bind_layout(c, "tablet_board_height_ratio", &LayoutSettings::tablet_board_height_ratio);
    bind_layout(c, "mobile_landscape_board_height_ratio", &LayoutSettings::mobile_landscape_board_height_ratio);
    bind_layout(c, "shuffle_gap", &LayoutSettings::shuffle_gap);
    bind_layout(c, "mobile_shuffle_gap", &LayoutSettings::mobile_shuffle_gap);
    bind_layout(c, "mobile_min_touch_target_px", &LayoutSettings::mobile_min_touch_target_px);
    bind_layout(c, "qbk_board_growth_enabled_aaa", &LayoutSettings::board_growth_enabled);
    bind_layout(c, "qbk_board_lane_ratio_12_aaa", &LayoutSettings::board_lane_ratio_12);
    bind_layout(c, "qbk_board_lane_ratio_24_aaa", &LayoutSettings::board_lane_ratio_24);
    bind_layout(c, "qbk_board_lane_ratio_36_aaa", &LayoutSettings::board_lane_ratio_36);
    bind_layout(c, "qbk_board_lane_ratio_48_plus_aaa", &LayoutSettings::board_lane_ratio_48_plus);
    bind_layout(c, "qbk_head_safe_lane_ratio_12_aaa", &LayoutSettings::head_safe_lane_ratio_12);
    bind_layout(c, "qbk_head_safe_lane_ratio_24_aaa", &LayoutSettings::head_safe_lane_ratio_24);
    bind_layout(c, "qbk_head_safe_lane_ratio_36_aaa", &LayoutSettings::head_safe_lane_ratio_36);
    bind_layout(c, "qbk_head_safe_lane_ratio_48_plus_aaa", &LayoutSettings::head_safe_lane_ratio_48_plus);
    bind_layout(c, "qbk_head_safe_board_layout_enabled_aaa", &LayoutSettings::head_safe_board_layout_enabled);
    bind_layout(c, "qbk_head_safe_desktop_top_margin_px_aaa", &LayoutSettings::head_safe_desktop_top_margin_px);
    bind_layout(c, "qbk_head_safe_mobile_top_margin_px_aaa", &LayoutSettings::head_safe_mobile_top_margin_px);
    bind_layout(c, "qbk_head_safe_top_extra_gap_px_aaa", &LayoutSettings::head_safe_top_extra_gap_px);
    bind_layout(c, "qbk_dictionary_safe_right_px_aaa", &LayoutSettings::dictionary_safe_right_px);
    bind_layout(c, "qbk_dictionary_safe_gap_px_aaa", &LayoutSettings::dictionary_safe_gap_px);
    bind_layout(c, "qbk_force_left_aligned_board_aaa", &LayoutSettings::force_left_aligned_board);
    bind_layout(c, "qbk_left_board_margin_px_aaa", &LayoutSettings::left_board_margin_px);
    c.property("piece_text_min_font_size", &PuzzleBoard::piece_text_min_font_size);
    c.property("piece_text_max_font_size", &PuzzleBoard::piece_text_max_font_size);
    c.property("piece_text_outline_size", &PuzzleBoard::piece_text_outline_size);
    c.property("piece_text_color", &PuzzleBoard::piece_text_color);
    c.property("piece_text_outline_color", &PuzzleBoard::piece_text_outline_color);
    c.property("aaa_free_piece_z_index", &PuzzleBoard::aaa_free_piece_z_index);
    c.property("aaa_board_target_z_index", &PuzzleBoard::aaa_board_target_z_index);
    c.property("qbk_build_timing_log_enabled_aaa", &PuzzleBoard::qbk_build_timing_log_enabled_aaa);
    c.property("qbk_enable_piece_highlight", &PuzzleBoard::qbk_enable_piece_highlight);
    c.property("qbk_enable_piece_shadows", &PuzzleBoard::qbk_enable_piece_shadows);
    c.property("qbk_piece_shadow_alpha", &PuzzleBoard::qbk_piece_shadow_alpha);
    c.property("qbk_enable_glossy_pieces", &PuzzleBoard::qbk_enable_glossy_pieces);
    c.property("qbk_enable_piece_bevel", &PuzzleBoard::qbk_enable_piece_bevel);
    c.property("qbk_enable_piece_texture_cache", &PuzzleBoard::qbk_enable_piece_texture_cache);
    c.property("qbk_piece_cache_limit", &PuzzleBoard::qbk_piece_cache_limit);
    c.property("qbk_disable_bitmap_click_mask_rect2i_error_aaa",
               &PuzzleBoard::qbk_disable_bitmap_click_mask_rect2i_error_aaa);
    // This distance is a member of drag_distances although its neighbours in the list are fields
    // of the board, so it needs the grouped helper. The reverse holds for magnet_max_step below,
    // which sits among touch distances but is the board's own field.
    bind_touch(c, "aaa_spawn_safe_gap", &TouchDistances::spawn_safe_gap);
    c.property("qbk_dictionary_spawn_panel_width_px_aaa", &PuzzleBoard::qbk_dictionary_spawn_panel_width_px_aaa);
    c.property("qbk_dictionary_spawn_boundary_gap_px_aaa", &PuzzleBoard::qbk_dictionary_spawn_boundary_gap_px_aaa);
    bind_touch(c, "snap_dist_target", &TouchDistances::snap_dist_target);
    bind_touch(c, "snap_dist_neighbor", &TouchDistances::snap_dist_neighbor);
    bind_touch(c, "magnet_dist_target", &TouchDistances::magnet_dist_target);
    c.property("magnet_max_step", &PuzzleBoard::magnet_max_step);
    bind_touch(c, "repulse_radius", &TouchDistances::repulse_radius);
    c.property("repulse_max_push", &PuzzleBoard::repulse_max_push);
    c.property("repulse_min_push", &PuzzleBoard::repulse_min_push);
    c.property("hard_lock_return_time_sec", &PuzzleBoard::hard_lock_return_time_sec);
    c.property("aaa_drag_piece_z_index", &PuzzleBoard::aaa_drag_piece_z_index);
    c.property("aaa_locked_piece_z_index", &PuzzleBoard::aaa_locked_piece_z_index);
    c.property("qbk_enable_premium_snap_motion", &PuzzleBoard::qbk_enable_premium_snap_motion);
    c.property("qbk_smooth_snap_time_sec_aaa", &PuzzleBoard::qbk_smooth_snap_time_sec_aaa);
    c.property("qbk_anti_trap_half_visible_enabled_aaa", &PuzzleBoard::qbk_anti_trap_half_visible_enabled_aaa);
    c.property("qbk_free_piece_max_overlap_ratio_aaa", &PuzzleBoard::qbk_free_piece_max_overlap_ratio_aaa);
    c.property("qbk_anti_trap_gap_px_aaa", &PuzzleBoard::qbk_anti_trap_gap_px_aaa);
    c.property("qbk_anti_trap_max_passes_aaa", &PuzzleBoard::qbk_anti_trap_max_passes_aaa);
    c.property("enforce_sentence_order", &PuzzleBoard::enforce_sentence_order);
    c.property("allow_out_of_order_piece_lock", &PuzzleBoard::allow_out_of_order_piece_lock);
    c.property("wrong_order_flash_color", &PuzzleBoard::wrong_order_flash_color);
    c.property("next_expected_pulse_speed", &PuzzleBoard::next_expected_pulse_speed);
    c.property("wrong_order_shake_pixels", &PuzzleBoard::wrong_order_shake_pixels);
    c.property("wrong_order_shake_time_sec", &PuzzleBoard::wrong_order_shake_time_sec);
    c.property("sentence_box_path", &PuzzleBoard::sentence_box_path);
    c.property("sentence_progress_path", &PuzzleBoard::sentence_progress_path);
    c.property("reading_overlay_root_path", &PuzzleBoard::reading_overlay_root_path);
    c.property("sentence_complete_hold_sec", &PuzzleBoard::sentence_complete_hold_sec);
    c.property("require_read_confirmation", &PuzzleBoard::require_read_confirmation);
    c.property("auto_complete_read_confirmation_sec", &PuzzleBoard::auto_complete_read_confirmation_sec);
    c.property("sentence_animation_word_step_sec", &PuzzleBoard::sentence_animation_word_step_sec);
    c.property("sentence_animation_fade_sec", &PuzzleBoard::sentence_animation_fade_sec);
    c.property("show_reference_preview", &PuzzleBoard::show_reference_preview);

    // Operations.
    c.method(contract::set_generated_payload, &PuzzleBoard::set_generated_payload, {"payload"});
    c.method(contract::qbk_force_payload_signature_reset, &PuzzleBoard::qbk_force_payload_signature_reset);
    // Each alias is bound to the same reset(), so callers may use whichever name they know with
    // the same result.
    for (const eng::MethodName alias : contract::reset_aliases) c.method(alias, &PuzzleBoard::reset);
    c.method(contract::qbk_clear_active_runtime_visuals_aaa, &PuzzleBoard::qbk_clear_active_runtime_visuals_aaa);
    c.method(contract::qbk_hard_world_reset_aaa, &PuzzleBoard::qbk_hard_world_reset_aaa, {"reason"}, {"unknown"});
    // A second name for the hard reset bound just above, not a milder step before it. A caller
    // that uses both runs the whole reset twice.
    c.method(contract::qbk_prepare_for_new_world_aaa, &PuzzleBoard::qbk_hard_world_reset_aaa, {"reason"}, {"unknown"});
    c.method(contract::set_current_image_path, &PuzzleBoard::set_current_image_path, {"path"});
    c.method(contract::get_current_image_path, &PuzzleBoard::get_current_image_path);
    c.method(contract::set_puzzle_texture, &PuzzleBoard::set_puzzle_texture, {"tex"});
    // Another name for set_puzzle_texture(), so both names lead to the same function.
    c.method(contract::set_source_texture, &PuzzleBoard::set_puzzle_texture, {"tex"});
    c.method(contract::set_puzzle_image, &PuzzleBoard::set_puzzle_image, {"path"});
    // One default for two parameters belongs to the last: rebuild_now is false when left out,
    // while config must be given.
    c.method(contract::qbk_apply_visual_config, &PuzzleBoard::qbk_apply_visual_config, {"config", "rebuild_now"}, {false});
    c.method(contract::fit_to_viewport, &PuzzleBoard::fit_to_viewport);
    c.method(contract::qbk_set_live_screen_aaa, &PuzzleBoard::qbk_set_live_screen_aaa,
             {"play_area", "keep_clear", "coin_place"});
    c.method(contract::qbk_claim_celebration_room_aaa, &PuzzleBoard::qbk_claim_celebration_room_aaa,
             {"size", "seconds"});
    c.method(contract::get_board_draw_size, &PuzzleBoard::get_board_draw_size);
    c.method(contract::build_puzzle, &PuzzleBoard::build_puzzle);
    c.method(contract::ready_first_frame, &PuzzleBoard::ready_first_frame);
    c.method(contract::_ensure_roots, &PuzzleBoard::_ensure_roots);
    c.method(contract::_refresh_sentence_box, &PuzzleBoard::_refresh_sentence_box);
    c.method(contract::_is_runtime_board_context, &PuzzleBoard::_is_runtime_board_context);
    c.method(contract::_qbk_payload_signature_text, &PuzzleBoard::_qbk_payload_signature_text);
    c.method(contract::_qbk_active_visual_world_key_aaa, &PuzzleBoard::_qbk_active_visual_world_key_aaa);
    c.method(contract::_qbk_is_head_safe_visual_world_aaa, &PuzzleBoard::_qbk_is_head_safe_visual_world_aaa);
    // The lambda gives lock_piece() a different reflected name and hands both arguments on as they
    // come. The piece is not tested here, so a null one reaches lock_piece().
    c.method(contract::_qbk_premium_lock_piece_aaa, [](PuzzleBoard& b, QBKPuzzlePiece* piece, eng::Vector2 target) {
        b.lock_piece(piece, target);
    }, {"p", "target"});
    c.method(contract::_on_piece_locked, [](PuzzleBoard& b, QBKPuzzlePiece* piece) { b.on_piece_locked(piece); }, {"p"});
    c.method(contract::_refresh_piece_word_visuals, [](PuzzleBoard& b) { b.refresh_piece_word_visuals(); });
    // The clamping is done by a free function that knows nothing of the board, so the lambda
    // supplies the device profile as it is at the time of the call. A caller that gives no margin
    // gets 54.
    c.method(contract::_qbk_clamp_ui_origin, [](const PuzzleBoard& b, eng::Vector2 origin, double margin) {
        return clamp_ui_origin(b.device_profile(), origin, margin);
    }, {"origin", "margin"}, {54.0});
    c.method(contract::_ensure_scene_reward_nodes, [](PuzzleBoard& b) { b.ensure_scene_reward_nodes(); });
    c.method(contract::_hide_scene_reward_nodes, [](PuzzleBoard& b) { b.hide_scene_reward_nodes(); });
    c.method(contract::_qbk_cleanup_legacy_star_fx_aaa, [](PuzzleBoard& b) { b.cleanup_legacy_star_fx(); });

    // Operations that nothing in the game calls yet.
    c.method(contract::_qbk_is_language_atlas_path_aaa,
             [](const PuzzleBoard&, const std::string& path) { return is_language_atlas_path(path); }, {"path"});
    c.method(contract::_qbk_read_language_frame_number_aaa, &PuzzleBoard::_qbk_read_language_frame_number_aaa);
    c.method(contract::_qbk_make_bright_matched_visual_card_aaa,
             &PuzzleBoard::_qbk_make_bright_matched_visual_card_aaa, {"payload", "matched_path"});
    // Takes no arguments: the ratio follows from the current device profile, the layout settings
    // and the puzzle size mode, so it can differ between calls once one of these changes.
    c.method(contract::_qbk_runtime_board_height_ratio, [](const PuzzleBoard& b) {
        return runtime_board_height_ratio(b.device_profile(), b.layout, b.qbk_puzzle_size_mode);
    });
    c.method(contract::_qbk_clamp_board_point,
             [](const PuzzleBoard& b, eng::Vector2 point, eng::Vector2 item_size, double margin) {
                 // With a point alone, item_size is the default vector and margin is 8, so the
                 // point is clamped as an item without extent. To keep a whole item in bounds its
                 // size must be passed.
                 return clamp_board_point(b.device_profile(), point, item_size, margin);
             },
             {"point", "item_size", "margin"}, {eng::Vector2(), 8.0});
    // The soft and neighbour magnets do nothing; the drag magnet pulls a loose piece.
    c.method(contract::_apply_soft_magnet, [](PuzzleBoard&, double) {}, {"delta"});
    c.method(contract::_check_neighbor_magnet, [](PuzzleBoard&) {});
    // The reflected order is the time step first and the piece second, the same as in
    // apply_drag_piece_magnet().
    c.method(contract::_apply_drag_piece_magnet, [](PuzzleBoard& b, double delta, QBKPuzzlePiece* piece) {
        b.apply_drag_piece_magnet(delta, piece);
    }, {"delta", "p"});
    // This and the neighbour test below work on the board's own accumulators, the ones that
    // fast_drag_tick() sets, and not on copies, so a caller from outside shares the gate with the
    // board.
    c.method(contract::_qbk_should_run_idle_magnet_aaa,
             [](PuzzleBoard& b, double delta) { return b.should_run_idle_magnet(delta); }, {"delta"});
    c.method(contract::_qbk_should_run_neighbor_magnet_aaa,
             [](PuzzleBoard& b, double delta) { return b.should_run_neighbor_magnet(delta); }, {"delta"});
    c.method(contract::_activate_next_expected_hint, [](PuzzleBoard& b) { b.activate_next_expected_hint(); });
    c.method(contract::_find_piece_by_order_index,
             [](PuzzleBoard& b, int index) { return b.find_piece_by_order_index(index); }, {"index"});
    c.method(contract::_update_hint_visuals, [](PuzzleBoard& b, double delta) { b.update_hint_visuals(delta); },
             {"delta"});
    c.method(contract::_show_sentence_needs_reading_overlay,
             [](PuzzleBoard& b) { b.show_sentence_needs_reading_overlay(); });
}

// Must run before a class is looked up by one of these names. The board and the button are each
// registered under two names, a bare one and one with a folder in front, so either form finds the
// class.
void register_board_classes() {
    using eng::class_registry::register_class;
    register_class<PuzzleBoard>({"PuzzleBoard", "scripts/PuzzleBoard"});
    // No names are listed here, unlike for the other two classes.
    register_class<QBKPuzzlePiece>();
    register_class<PieceButton>({"PieceButton", "core/PieceButton"});
}

}  // namespace game::board
