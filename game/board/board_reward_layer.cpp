// Where the board's rewards are drawn: the forced reward layer inside the
// live puzzle host (or a window-wide fallback under the viewport), the
// mapping of board points into it, and the reward overlay whose flash the
// completion lights.
#include <algorithm>

#include "engine/os/log.h"
#include "engine/render/still_runs.h"
#include "engine/render/viewport.h"
#include "engine/scene/callable.h"
#include "engine/scene/engine_signals.h"
#include "engine/scene/scene_tree.h"
#include "game/board/puzzle_board.h"

namespace game::board {

namespace {

// Supplies the nodes that rewards are drawn on and the space they may fill. Most requests go to a
// full-size control kept last under the puzzle host, or under the viewport when there is no host;
// it is looked up by name and made when missing. The room for effects is measured anew on each
// request from the play area, the picture and the words on show. The older effects use a separate
// overlay on its own canvas, which ensure_reward_overlay builds and which is taken down at once or
// by a timer. Refs to that overlay may be empty, so they are tested before use.
constexpr const char* kHostName = "LivePuzzleForeground";
constexpr const char* kForcedLayerName = "AAA_ForcedRewardFXLayer";
constexpr const char* kFallbackRootName = "AAA_RootRewardUILayer";
constexpr int kRewardRootZ = 3600;

// Full size, input passing through, z 3600, visible.
void pin_reward_root(eng::Control* root) {
    root->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
    root->set_anchors_and_offsets_preset(eng::Control::PRESET_FULL_RECT);
    root->set_z_index(kRewardRootZ);
    root->set_visible(true);
}

// A window-wide control that lets input through, made under `parent` when missing.
eng::Control* reward_root_under(eng::Node* parent, const char* name) {
    auto* root = dynamic_cast<eng::Control*>(parent->find_child(name, false));
    // A child of that name which is not a Control also counts as missing.
    if (!root) {
        root = new eng::Control();
        root->set_name(name);
        parent->add_child(root);
    }
    // Applied to a root already there as well, so one that was hidden or resized comes back as
    // full size and visible.
    pin_reward_root(root);
    // Moved to the end on each request, so that children added since then do not draw over it at
    // the same z.
    parent->move_child(root, -1);
    return root;
}

void fill_window(eng::Control* control) {
    if (!control) return;
    control->set_anchors_and_offsets_preset(eng::Control::PRESET_FULL_RECT);
}

}  // namespace

eng::Vector2 PuzzleBoard::viewport_size_safe() const { return device_profile().viewport; }

// ---- forced reward layer ----

eng::Control* PuzzleBoard::find_live_puzzle_foreground() const {
    // Ancestors first, nearest first, so a board inside a host gets its own even if the tree holds
    // another of that name. The search of the whole tree serves a board that stands elsewhere.
    for (eng::Node* node = get_parent(); node; node = node->get_parent()) {
        if (node->get_name() != kHostName) continue;
        if (auto* host = dynamic_cast<eng::Control*>(node)) return host;
    }
    return dynamic_cast<eng::Control*>(find_in_tree(kHostName));
}

eng::Control* PuzzleBoard::force_fx_ui_layer() {
    eng::Control* host = find_live_puzzle_foreground();
    return host ? reward_root_under(host, kForcedLayerName) : nullptr;
}

void PuzzleBoard::keep_finished_board_flat() {
    // Found rather than forced: forcing moves the layer to the host's end, a change of the tree.
    eng::Control* host = find_live_puzzle_foreground();
    auto* layer = host ? dynamic_cast<eng::Control*>(host->find_child(kForcedLayerName, false)) : nullptr;
    // With no forced layer yet, this may make one or the fallback root, so here the tree can
    // change after all.
    if (!layer) layer = reward_ui_root();
    if (layer) eng::flatten_still_runs(*this, *layer);
}

// Goes from the board to global coordinates and back through the host's inverse transform.
// Unscaled, with the board at (100, 50) and the host at (20, 10), the point (5, 5) becomes (105,
// 55) and then (85, 45). Without a host the point comes back unchanged.
eng::Vector2 PuzzleBoard::board_local_to_forced_ui(eng::Vector2 point) const {
    const eng::Control* host = find_live_puzzle_foreground();
    if (!host) return point;
    const eng::Vector2 global = get_global_transform().xform(point);
    return host->get_global_transform_with_canvas().affine_inverse().xform(global);
}

// Null only when there is neither a host nor a viewport. Each call may move the layer to the end
// of its parent, so it is not a mere lookup.
eng::Control* PuzzleBoard::reward_ui_root() {
    if (eng::Control* layer = force_fx_ui_layer()) return layer;
    eng::Viewport* viewport = eng::viewport_of(this);
    return viewport ? reward_root_under(viewport, kFallbackRootName) : nullptr;
}

// Built for the moment of use: root, window size and free room are read now and not updated if the
// screen changes later.
RewardEffects PuzzleBoard::reward_effects() {
    return RewardEffects(reward_ui_root(), viewport_size_safe(), eng::global_rng(), live_coin_place_, reward_room());
}

std::optional<RewardRoom> PuzzleBoard::reward_room() const {
    const eng::Vector2 origin = is_inside_tree() ? get_global_transform_with_canvas().origin : eng::Vector2();
    RewardRoom room;
    // A board not on the live screen (a stage of its own) has the window.
    room.band = live_screen_.empty() ? eng::Rect2({0, 0}, viewport_size_safe())
                                     : eng::Rect2(live_screen_.play_area.position + origin, live_screen_.play_area.size);
    // Like the play area, these rects are relative to the board and need the same shift before
    // they can stand beside the global rects below.
    for (const eng::Rect2& rect : live_screen_.keep_clear) room.keep_out.push_back({rect.position + origin, rect.size});
    // A board without a built picture has zero size and blocks nothing.
    if (board_draw_size_.x > 0 && board_draw_size_.y > 0) room.keep_out.push_back({board_top_left + origin, board_draw_size_});
    // The sentence card stands where it shows, shown or not yet; the host's
    // own sentence and reading progress where they show.
    if (const eng::Panel* card = reading_overlay_panel_.get()) room.keep_out.push_back(card->get_global_rect());
    for (const eng::Label* words : {sentence_box_.get(), sentence_progress_label_.get()}) {
        if (words && words->is_visible_in_tree()) room.keep_out.push_back(words->get_global_rect());
    }
    // The coin counter, wherever the screen put it.
    if (const eng::Control* host = find_live_puzzle_foreground()) {
        // Looked up without making the layer: this method is const, and a missing layer means
        // there is no counter to avoid.
        if (const auto* layer = dynamic_cast<const eng::Control*>(host->find_child(kForcedLayerName, false))) {
            if (const auto* counter = dynamic_cast<const eng::Control*>(layer->find_child(kCoinStackPanelName, false))) {
                room.keep_out.push_back(counter->get_global_rect());
            }
        }
    }
    if (eng::Node2D* preview_layer = preview_root_.get()) {
        for (eng::Node* child : preview_layer->get_children()) {
            auto* preview = dynamic_cast<eng::Control*>(child);
            // Hidden previews take no room.
            if (preview && preview->is_visible_in_tree()) room.keep_out.push_back(preview->get_global_rect());
        }
    }
    return room;
}

eng::Rect2 PuzzleBoard::qbk_claim_celebration_room_aaa(eng::Vector2 size, double seconds) {
    RewardEffects fx = reward_effects();
    const eng::Vector2 view = viewport_size_safe();
    // Where the hub's banner stands by itself: across the top, 150 px down.
    const std::optional<eng::Rect2> box =
        fx.hold_room_for(size, {view.x / 2.0, 150.0 + size.y / 2.0}, "hub_celebration_words", seconds);
    // An empty rect means no place was found, so the caller has to check the size before using the
    // position.
    return box.value_or(eng::Rect2());
}

// ---- reward overlay ----

void PuzzleBoard::ensure_reward_overlay() {
    // Outside a reward context a call removes the overlay instead of making one.
    if (!is_runtime_reward_context()) {
        clear_reward_overlay_runtime();
        return;
    }
    // Both canvas and panel must still exist; if only one does, the clean-up below removes the
    // rest before a new set is built.
    if (reward_overlay_.canvas.get() && reward_overlay_.panel.get()) {
        sync_reward_overlay_to_host();
        reward_overlay_.panel->set_visible(true);
        return;
    }
    clear_reward_overlay_runtime();
    if (!is_inside_tree()) return;
    auto* canvas = new eng::CanvasLayer();
    canvas->set_name("PuzzleRewardCanvas");
    canvas->set_layer(128);
    get_tree()->get_root()->add_child(canvas);
    auto* panel = new eng::Control();
    panel->set_name("PuzzleRewardOverlay");
    panel->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
    canvas->add_child(panel);
    auto* flash = new eng::ColorRect();
    flash->set_name("PuzzleRewardFlashRect");
    // Zero opacity: the rect is there but unseen until an effect raises it.
    flash->set_color({1.0, 0.92, 0.25, 0.0});
    flash->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
    panel->add_child(flash);
    auto* confetti = new eng::Control();
    confetti->set_name("PuzzleRewardConfettiRoot");
    confetti->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
    // Added after the flash, so the confetti draws over it.
    panel->add_child(confetti);
    auto* fx_root = new eng::Node2D();
    fx_root->set_name("PuzzleRewardFxRoot");
    canvas->add_child(fx_root);
    // Filled by position, so the order must follow the struct's fields; the last two start empty.
    reward_overlay_ = {canvas, panel, flash, confetti, fx_root, {}, {}};
    sync_reward_overlay_to_host();
}

// Runs on each ensure, not just the first, so an overlay kept from earlier fits the window again.
void PuzzleBoard::sync_reward_overlay_to_host() {
    eng::Control* panel = reward_overlay_.panel.get();
    if (!panel) return;
    fill_window(panel);
    panel->set_clip_contents(false);
    fill_window(reward_overlay_.flash_rect.get());
    if (eng::Control* confetti = reward_overlay_.confetti_root.get()) {
        fill_window(confetti);
        // Without clipping, pieces may fly past the edges of their container.
        confetti->set_clip_contents(false);
    }
    if (eng::Node2D* fx_root = reward_overlay_.fx_root.get()) {
        // As a top-level node it does not follow its parent's transform, so its coordinates start
        // at the window's corner.
        fx_root->set_as_top_level(true);
        fx_root->set_position({0, 0});
        fx_root->set_visible(true);
        fx_root->set_z_as_relative(false);
        fx_root->set_z_index(3900);
    }
}

void PuzzleBoard::clear_reward_overlay_runtime() {
    // The shake moves the board itself, not the overlay, so freeing the overlay's nodes would not
    // stop it.
    if (auto tween = reward_overlay_.shake_tween.lock()) tween->kill();
    if (eng::CanvasLayer* canvas = reward_overlay_.canvas.get()) canvas->queue_free();
    // Queued on its own too, which covers a panel whose canvas is already gone.
    if (eng::Control* panel = reward_overlay_.panel.get()) panel->queue_free();
    // Deletion comes later, so the refs are emptied now and the next ensure builds a new set
    // instead of reusing nodes about to go.
    reward_overlay_ = {};
    hide_scene_reward_nodes();
}

void PuzzleBoard::schedule_reward_overlay_cleanup(double delay_sec) {
    if (delay_sec <= 0.0 || !is_inside_tree()) {
        clear_reward_overlay_runtime();
        return;
    }
    // Ties the timer to the overlay that exists now. If it is cleared and another is built before
    // the timeout, the ids differ and the newer one stays. An id of zero means there was nothing
    // to clean up.
    const eng::ObjectId scheduled_for = reward_overlay_.canvas.id();
    auto timer = get_tree()->create_timer(delay_sec);
    timer->connect(eng::signals::timeout, eng::Callable::from(this, [this, scheduled_for] {
        if (scheduled_for != 0 && reward_overlay_.canvas.id() == scheduled_for && reward_overlay_.canvas.get()) {
            clear_reward_overlay_runtime();
        }
    }));
}

// ---- the root reward canvas, made only on request ----

eng::CanvasLayer* PuzzleBoard::root_reward_canvas() {
    if (!is_inside_tree()) return nullptr;
    eng::Node* root = get_tree()->get_root();
    auto* canvas = dynamic_cast<eng::CanvasLayer*>(root->find_child("QuillbrookRootRewardFXCanvas"));
    if (!canvas) {
        canvas = new eng::CanvasLayer();
        canvas->set_name("QuillbrookRootRewardFXCanvas");
        root->add_child(canvas);
    }
    // Set on each request, so a canvas found by name gets the same layer and visibility as a new
    // one.
    canvas->set_layer(120);
    canvas->set_visible(true);
    return canvas;
}

eng::Node2D* PuzzleBoard::root_reward_fx_root() {
    eng::CanvasLayer* canvas = root_reward_canvas();
    // No canvas means the board is outside the tree; callers get null as well.
    if (!canvas) return nullptr;
    auto* fx_root = dynamic_cast<eng::Node2D*>(canvas->find_child("QuillbrookRootRewardFXRoot", false));
    if (!fx_root) {
        fx_root = new eng::Node2D();
        fx_root->set_name("QuillbrookRootRewardFXRoot");
        canvas->add_child(fx_root);
    }
    fx_root->set_as_top_level(true);
    fx_root->set_z_as_relative(false);
    fx_root->set_z_index(0);
    fx_root->set_visible(true);
    return fx_root;
}

// Tries the direct parent, a host anywhere in the tree, the current scene and last the tree's
// root. The host may be any kind of node here, while find_live_puzzle_foreground accepts only a
// Control.
eng::Node* PuzzleBoard::reward_visual_parent() const {
    if (eng::Node* parent = get_parent(); parent && parent->get_name() == kHostName) return parent;
    if (eng::Node* host = find_in_tree(kHostName)) return host;
    if (!is_inside_tree()) return nullptr;
    if (eng::Node* scene = get_tree()->get_current_scene()) return scene;
    return get_tree()->get_root();
}

// ---- the older effects ----

OlderRewardEffects PuzzleBoard::older_reward_effects() {
    OlderEffectSettings settings{reward_flash_alpha, reward_sentence_flash_alpha, reward_banner_text,
                                 reward_banner_font_size, reward_shake_strength, reward_shake_time};
    // The first three come from the reward overlay and are null unless ensure_reward_overlay has
    // run; this method does not build them.
    return OlderRewardEffects({reward_overlay_.flash_rect.get(), reward_overlay_.confetti_root.get(),
                               reward_overlay_.fx_root.get(), reward_ui_root()},
                              viewport_size_safe(), std::move(settings), eng::global_rng());
}

void PuzzleBoard::reward_board_shake(bool strong) {
    // Two shakes at once would both write the board's position, so the running one is stopped
    // first.
    if (auto running = reward_overlay_.shake_tween.lock()) running->kill();
    const eng::Vector2 rest = get_position();
    const double a = reward_shake_strength * (strong ? 2.0 : 1.0);
    eng::Rng& rng = eng::global_rng();
    // The third swing is half as wide as the first two, and the last offset is zero, so the board
    // ends at rest. With strength 6 and strong set, a is 12: x stays within 12, then 6; y within
    // 6, then 3.
    const eng::Vector2 offsets[] = {{rng.randf_range(-a, a), rng.randf_range(-a / 2, a / 2)},
                                    {rng.randf_range(-a, a), rng.randf_range(-a / 2, a / 2)},
                                    {rng.randf_range(-a / 2, a / 2), rng.randf_range(-a / 4, a / 4)},
                                    {0, 0}};
    // The shares add up to 1, so the four steps together last reward_shake_time: for 0.5 seconds
    // they take 0.14, 0.12, 0.11 and 0.13.
    const double shares[] = {0.28, 0.24, 0.22, 0.26};
    auto tween = create_tween();
    for (int i = 0; i < 4; ++i) tween->tween_property(this, "position", rest + offsets[i], shares[i] * reward_shake_time);
    // Read back with lock(), so a shake that has ended and been released simply gives null.
    reward_overlay_.shake_tween = tween;
}

}  // namespace game::board
