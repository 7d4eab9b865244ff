// The intro player's work on its scene: node binding and collection, the
// fixed drawing order, the start button it keeps hidden, subtitle styling,
// the hiding of the older intro's texts, and the fade and sweep after the
// hand-off. Hiders and the sweep walk only the intro scene and the player's
// own root-level nodes, so the runtime scene is never touched.
#include <algorithm>
#include <array>

#include "engine/core/string_utils.h"
#include "engine/input/pointer_events.h"
#include "engine/render/style_box_flat.h"
#include "engine/render/viewport.h"
#include "engine/scene/callable.h"
#include "engine/scene/engine_signals.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/base_button.h"
#include "engine/ui/rich_text_label.h"
#include "game/intro/dialogue_system.h"
#include "game/intro/intro_contract.h"
#include "game/intro/intro_node_search.h"
#include "game/intro/intro_picture_layout.h"
#include "game/intro/intro_piece_layer.h"
#include "game/intro/intro_target_keys.h"

namespace game::intro {

namespace {

namespace own = target_keys;

// The tokens are in lower case because _qbk_should_hide_old_white_intro_text lowers a text before
// searching it; a token with a capital letter would never match. They match as substrings, so a
// longer line is caught by a fragment of it.
constexpr std::array<std::string_view, 17> kOldTextTokens{
    "squirrel:", "farmer:", "hero:", "girl:", "mother:", "hello friends", "welcome to quillbrook", "let's start",
    "lets start", "solve all the puzzles", "collect the treasures", "life grows", "when we learn", "learn together",
    "small steps create big results", "small steps", "big results"};

// These are compared as whole names, case included, in _qbk_force_destroy_intro_runtime. A match
// frees the node together with its children, so a name added here must not belong to a parent of
// something that has to survive the sweep.
constexpr std::array<std::string_view, 13> kSweptNames{
    "IntroDirector", "IntroTimeline", "DialogueSystem", "CharacterAnimationController", "StartSequence",
    "StartSequenceController", "IntroUI", "UIRoot", "CoinOverlayRoot", "StarOverlayRoot", "PieceLayer",
    "PieceTargets", "IntroRoot"};

// Lower-case fragments looked for inside a lowered node name, so "SquirrelHead" counts as an
// actor.
constexpr std::array<std::string_view, 6> kActorHints{"squirrel", "farmer", "girl", "boy", "panda", "robot"};
// A hit here overrides a hint: "Piece_Squirrel" contains "squirrel" but also "piece_", so it keeps
// the z-index and alpha the piece code gave it.
constexpr std::array<std::string_view, 11> kActorBlocklist{
    "startbut", "startbutton", "uiroot", "introui", "dialogue", "subtitle", "speaker", "piece_", "target_",
    "piecelayer", "piecetargets"};

// The text is not lowered before these are removed, because its own casing must survive on screen;
// that is why each casing has its own entry.
constexpr std::array<std::string_view, 12> kCleanedTokens{"GIRL:", "Girl:", "girl:", "LEVEL:", "Level:", "level:",
                                                          "SQUIRREL:", "Squirrel:", "squirrel:", "farmer", "Farmer",
                                                          "FARMER"};

template <std::size_t N>
bool contains_any(std::string_view text, const std::array<std::string_view, N>& needles) {
    return std::any_of(needles.begin(), needles.end(), [&](std::string_view n) { return eng::contains(text, n); });
}

// Gives null for an empty path, a missing node and a node of another type alike, so callers need
// just one null test.
template <class T>
T* drawable_at(const eng::Node& from, const std::string& path) {
    return path.empty() ? nullptr : dynamic_cast<T*>(from.get_node_or_null(eng::NodePath(path)));
}

void set_alpha(eng::CanvasItem* item, double alpha) {
    eng::Color c = item->get_modulate();
    c.a = alpha;
    item->set_modulate(c);
}

// Accepts null, so the result of a weak reference can be passed straight in.
void show_at(eng::CanvasItem* item, double alpha) {
    if (item == nullptr) return;
    item->set_visible(true);
    set_alpha(item, alpha);
}

// Clears both the visible flag and the alpha. Setting just the flag back leaves the node fully
// transparent; show_at restores both.
void hide_drawable(eng::Node* node) {
    if (auto* item = dynamic_cast<eng::CanvasItem*>(node)) {
        item->set_visible(false);
        set_alpha(item, 0.0);
    }
}

// With the relative flag off, the parent's z-index is not added. The z settings of backgrounds,
// layer, pieces and actors can therefore be compared directly, however deep the nodes are nested.
void set_absolute_z(eng::Node* node, int z) {
    if (auto* item = dynamic_cast<eng::CanvasItem*>(node)) {
        item->set_z_index(z);
        item->set_z_as_relative(false);
    }
}

// Null means the node is neither kind of label, which callers use as the type test; an empty label
// still gives a pointer. The pointer refers to the node's own string, so read it before changing
// the text.
const std::string* text_of(const eng::Node* node) {
    if (auto* label = dynamic_cast<const eng::Label*>(node)) return &label->get_text();
    if (auto* rich = dynamic_cast<const eng::RichTextLabel*>(node)) return &rich->get_text();
    return nullptr;
}

// Acts on the one node it is given. To quiet a whole branch, _qbk_hide_intro_branch calls it at
// each level.
void switch_off(eng::Node* node) {
    node->set_process(false);
    node->set_physics_process(false);
    node->set_process_input(false);
    node->set_process_unhandled_input(false);
}

}  // namespace

void IntroPieceLayer::stop_processing(eng::Node* node) const { switch_off(node); }

// ---- binding and collection ----

void IntroPieceLayer::_bind_core_nodes() {
    // Binding is repeated by several later steps, such as _show_start_button and
    // _open_local_visual_handoff, so that nodes added or replaced in the meantime are found. An
    // empty or unresolved layer path falls back to the player itself, which keeps _piece_layer set
    // for the code that collects pieces.
    eng::Node* layer = piece_layer_path.empty() ? nullptr : get_node_or_null(eng::NodePath(piece_layer_path));
    _piece_layer = layer != nullptr ? layer : this;
    _targets_container = targets_container_path.empty() ? nullptr : get_node_or_null(eng::NodePath(targets_container_path));
    _intro_bg = drawable_at<eng::CanvasItem>(*this, intro_bg_path);
    _intro_bg_blur = drawable_at<eng::CanvasItem>(*this, intro_bg_blur_path);
    _intro_root = drawable_at<eng::CanvasItem>(*this, intro_root_path);
    eng::Node* start = start_button_path.empty() ? nullptr : get_node_or_null(eng::NodePath(start_button_path));
    // The search goes from specific to general: the configured path, two fixed places below the
    // intro root, then names across the tree. A later step runs only if the earlier ones found
    // nothing.
    if (start == nullptr && _intro_root.get() != nullptr) {
        start = _intro_root.get()->get_node_or_null(eng::NodePath("UIRoot/StartBut"));
        if (start == nullptr) start = _intro_root.get()->get_node_or_null(eng::NodePath("IntroUI/StartButton"));
    }
    if (start == nullptr) start = first_named(tree_root(), "StartBut");
    if (start == nullptr) start = first_named(tree_root(), "StartButton");
    // One node is held under two types, and either cast can fail. A drawable that is not a Control
    // fills just the first reference, so the input and text steps, which use the second, do
    // nothing for it.
    _start_button = dynamic_cast<eng::CanvasItem*>(start);
    _start_button_control = dynamic_cast<eng::Control*>(start);
    _dialogue_system = find_collaborator(*this, dialogue_system_path, {"DialogueSystem"});
}

// Looks up one node per layout entry, and layouts without a Node2D are skipped, so _pieces can be
// shorter than the layout table or empty. _run_intro_sequence takes its piece count from this
// list.
void IntroPieceLayer::_collect_pieces() {
    _pieces.clear();
    eng::Node* layer = _piece_layer.get();
    if (layer == nullptr) return;
    for (const PieceLayout& layout : intro_piece_layouts()) {
        eng::Node* found = nullptr;
        for (eng::Node* child : layer->get_children()) {
            if (child->get_name() == layout.name) {
                found = child;
                break;
            }
        }
        // Direct children win over deeper nodes of the same name; the search below the layer is
        // the fallback.
        if (found == nullptr) found = first_named(layer, layout.name);
        if (auto* piece = dynamic_cast<eng::Node2D*>(found)) _pieces.emplace_back(piece);
    }
    // This order is the order of flight, and the index in it also selects a piece's spawn point,
    // spin and overshoot. Names compare as text, so "Piece_10" would come before "Piece_2".
    std::stable_sort(_pieces.begin(), _pieces.end(), [](const auto& a, const auto& b) {
        return a.get()->get_name() < b.get()->get_name();
    });
}

// Targets are stored under the piece's layout name, not under their own node name, so later
// lookups need just the piece. A missing target is logged and gets no entry; without a container
// the map stays empty.
void IntroPieceLayer::_collect_targets() {
    _targets.clear();
    eng::Node* container = _targets_container.get();
    if (container == nullptr) return;
    for (const PieceLayout& layout : intro_piece_layouts()) {
        const std::string target_name = target_name_for(layout.name);
        eng::Node* found = container->find_child(target_name, false);
        if (found == nullptr) found = first_named(container, target_name);
        if (auto* target = dynamic_cast<eng::Node2D*>(found)) {
            _targets[std::string(layout.name)] = target;
        } else {
            log("target missing -> " + target_name);
        }
    }
}

// Takes a snapshot, with the position converted into the player's own space. It does not follow
// targets that move afterwards, so it has to be taken again after a layout change. Targets that no
// longer exist are left out.
void IntroPieceLayer::_cache_target_local_state() {
    _target_local_state.clear();
    for (const auto& [name, ref] : _targets) {
        eng::Node2D* target = ref.get();
        if (target == nullptr) continue;
        _target_local_state.set(name, eng::Dictionary{{own::position, to_local(target->get_global_position())},
                                                      {own::rotation, target->get_global_rotation()},
                                                      {own::scale, target->get_scale()}});
    }
}

// ---- layering ----

void IntroPieceLayer::_force_first_page_overlay_order() {
    // Turning top-level off makes the background follow its parent's transform again. The z-index
    // is forced just for Node2D backgrounds; one built as a Control keeps its own.
    if (eng::CanvasItem* bg = _intro_bg.get()) {
        bg->set_as_top_level(false);
        if (dynamic_cast<eng::Node2D*>(bg) != nullptr) set_absolute_z(bg, intro_bg_group_z_index);
    }
    if (eng::CanvasItem* blur = _intro_bg_blur.get()) {
        blur->set_as_top_level(false);
        if (dynamic_cast<eng::Node2D*>(blur) != nullptr) set_absolute_z(blur, intro_bg_blur_group_z_index);
    }
    if (auto* layer = dynamic_cast<eng::CanvasItem*>(_piece_layer.get())) {
        // Sets the alpha but not the visible flag; showing a hidden layer is left to
        // _prepare_runtime_visual_stack, which has a setting for it.
        set_alpha(layer, 1.0);
        layer->set_as_top_level(false);
        if (dynamic_cast<eng::Node2D*>(layer) != nullptr) set_absolute_z(layer, piece_layer_z_index);
    }
}

// The order of steps matters, since later ones overwrite earlier ones: first visibility and alpha,
// then the z-indices from the settings, then the blur's place behind the background, and last the
// fixed alphas.
void IntroPieceLayer::_lock_background_pair_forever() {
    show_at(_intro_bg.get(), intro_bg_alpha_locked);
    show_at(_intro_bg_blur.get(), blur_alpha_locked);
    _force_first_page_overlay_order();
    auto* bg = dynamic_cast<eng::Node2D*>(_intro_bg.get());
    auto* blur = dynamic_cast<eng::Node2D*>(_intro_bg_blur.get());
    // Has to follow _force_first_page_overlay_order, which sets the blur's z-index from its own
    // setting. With the background at -10 the blur ends at -11, whatever that setting holds.
    if (force_blur_behind_bg && bg != nullptr && blur != nullptr) set_absolute_z(blur, bg->get_z_index() - 1);
    _hide_final_puzzle_board();
}

// Writes just the alpha of the two backgrounds, 1.0 and 0.38. As the last step of
// _lock_background_pair_forever, it decides the alphas that remain after the lock.
void IntroPieceLayer::_hide_final_puzzle_board() {
    if (eng::CanvasItem* bg = _intro_bg.get()) set_alpha(bg, 1.0);
    if (eng::CanvasItem* blur = _intro_bg_blur.get()) set_alpha(blur, 0.38);
}

// Used for showing and for hiding: an alpha of 0 also clears the visible flag, and a positive one
// sets it. The values are written to the node and its descendants, so art nested inside a piece
// cannot stay hidden, or stay visible, by its own state.
void IntroPieceLayer::_qbk_force_piece_visual_subtree(eng::Node* node, double alpha_value, int z_value) {
    if (node == nullptr) return;
    if (auto* item = dynamic_cast<eng::CanvasItem*>(node)) {
        item->set_visible(alpha_value > 0);
        set_alpha(item, alpha_value);
        item->set_as_top_level(false);
    }
    if (auto* control = dynamic_cast<eng::Control*>(node)) {
        set_absolute_z(control, std::max(z_value, piece_visual_z_index));
        // Lets pointer input pass through the piece's art to what lies beneath.
        control->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
    } else if (dynamic_cast<eng::Node2D*>(node) != nullptr) {
        // A node named "Piece_..." takes exactly the z-index passed in, while other art is lifted
        // to at least piece_visual_z_index. With 20 passed in and a setting of 30, the piece gets
        // 20 and its art 30; with 40 passed in, both get 40.
        set_absolute_z(node, eng::begins_with(node->get_name(), "Piece_") ? z_value : std::max(z_value, piece_visual_z_index));
    }
    for (eng::Node* child : node->get_children()) _qbk_force_piece_visual_subtree(child, alpha_value, z_value);
}

void IntroPieceLayer::_force_piece_canvas_runtime(eng::Node2D* piece, bool matched) {
    if (piece == nullptr) return;
    // The matched flag chooses the depth, so a piece in flight and one already in place can be
    // drawn on different levels.
    const int z = matched ? matched_piece_z_index : moving_piece_z_index;
    if (force_piece_visual_subtree_visible) {
        _qbk_force_piece_visual_subtree(piece, piece_runtime_alpha, z);
    } else {
        show_at(piece, piece_runtime_alpha);
        piece->set_as_top_level(false);
    }
    // Repeated after either branch. The plain branch sets no z-index at all, and the subtree
    // branch may have raised a piece whose name does not begin with "Piece_".
    set_absolute_z(piece, z);
}

// Hiding must use the same branch as the later showing in _force_piece_canvas_runtime. If the
// subtree was hidden and the setting were then switched off, just the piece's root would be shown
// and its art would stay transparent.
void IntroPieceLayer::_prepare_pieces_hidden() {
    for (eng::Node2D* piece : pieces()) {
        if (piece == nullptr) continue;
        if (force_piece_visual_subtree_visible) {
            _qbk_force_piece_visual_subtree(piece, 0.0, moving_piece_z_index);
        } else {
            hide_drawable(piece);
        }
    }
}

// Unlike _prepare_pieces_hidden, this makes the pieces visible, at the depth for moving pieces.
// The layer comes first, since a hidden parent would keep them from being drawn.
void IntroPieceLayer::_prepare_runtime_visual_stack() {
    if (auto* layer = dynamic_cast<eng::CanvasItem*>(_piece_layer.get()); layer != nullptr && force_piece_layer_visible) {
        show_at(layer, 1.0);
    }
    _force_first_page_overlay_order();
    for (eng::Node2D* piece : pieces()) _force_piece_canvas_runtime(piece, false);
}

void IntroPieceLayer::_qbk_force_actor_overlays_visible() {
    eng::SceneTree* tree = get_tree();
    // Starts at the current scene and falls back to the tree's root when no scene is set.
    eng::Node* start = tree != nullptr && tree->get_current_scene() != nullptr ? tree->get_current_scene() : tree_root();
    walk_pre_order(start, [this](eng::Node* node) {
        const std::string name = eng::to_lower(node->get_name());
        auto* item = dynamic_cast<eng::CanvasItem*>(node);
        // The player itself is excluded, so its own name cannot turn it into an actor and change
        // its z-index and visibility.
        if (item != nullptr && node != this && contains_any(name, kActorHints) && !contains_any(name, kActorBlocklist)) {
            show_at(item, 1.0);
            item->set_as_top_level(false);
            set_absolute_z(item, actor_overlay_z_index);
            if (auto* control = dynamic_cast<eng::Control*>(item)) control->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
        }
        return true;  // matched or not, the walk goes on below
    });
}

// ---- start button ----

void IntroPieceLayer::_prepare_start_button_hidden() {
    _qbk_hide_all_start_nodes();
    // The bound button needs its own step: it can come from a configured path or a tree-wide
    // search, so it may have another name or lie outside the intro subtrees that the call above
    // covers.
    if (eng::CanvasItem* button = _start_button.get()) hide_drawable(button);
    if (eng::Control* control = _start_button_control.get()) {
        control->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
        // Without focus the button cannot be triggered from the keyboard or a gamepad, which
        // ignoring the mouse alone would still allow.
        control->set_focus_mode(eng::Control::FOCUS_NONE);
    }
}

void IntroPieceLayer::_qbk_hide_all_start_nodes() {
    for (eng::Node* subtree : intro_subtrees()) {
        for (std::string_view name : {"StartBut", "StartButton"}) {
            // Handles each node of that name, not just the bound one, so a duplicate start button
            // does not remain on screen.
            for (eng::Node* node : all_named(subtree, name)) {
                if (auto* button = dynamic_cast<eng::BaseButton*>(node)) {
                    button->set_disabled(true);
                    button->release_focus();
                }
                if (auto* control = dynamic_cast<eng::Control*>(node)) control->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
                hide_drawable(node);
                switch_off(node);
            }
        }
    }
}

void IntroPieceLayer::_connect_start_button_pressed_once() {
    eng::Control* control = _start_button_control.get();
    // Without a Control the flag stays false, so a later call can still connect once the button
    // has been bound. After that, repeated calls return here and no handler is connected twice.
    if (control == nullptr || _start_button_press_connected) return;
    _start_button_press_connected = true;
    if (control->has_signal(eng::signals::pressed)) {
        control->connect(eng::signals::pressed,
                         eng::Callable::from(this, [this] { _on_start_button_pressed_keep_music_ducked(); }));
    }
    // The raw input is connected as well as the pressed signal because a Control that is not a
    // button may have no such signal. On a real button, one click can reach both handlers.
    if (control->has_signal(eng::signals::gui_input)) {
        control->connect(eng::signals::gui_input, eng::Callable::from(this, [this](const eng::Variant& event) {
            if (auto* input = dynamic_cast<eng::InputEvent*>(event.as_object())) _on_start_button_gui_input(*input);
        }));
    }
}

void IntroPieceLayer::_on_start_button_gui_input(eng::InputEvent& event) {
    // Reacts to the press and not to the release, and ignores mouse buttons other than the left
    // one. The string passed on records which kind of input started the hand-off.
    if (auto* mouse = dynamic_cast<eng::InputEventMouseButton*>(&event);
        mouse != nullptr && mouse->pressed && mouse->button_index == eng::MouseButton::Left) {
        _qbk_request_instant_intro_handoff_aaa("start_button_mouse");
    } else if (auto* touch = dynamic_cast<eng::InputEventScreenTouch*>(&event); touch != nullptr && touch->pressed) {
        _qbk_request_instant_intro_handoff_aaa("start_button_touch");
    }
}

void IntroPieceLayer::_configure_start_button_text() {
    // Only a plain Button is styled; a start node of another type is left as it is. Nothing here
    // changes whether the button is visible.
    auto* button = dynamic_cast<eng::Button*>(_start_button_control.get());
    if (button == nullptr) return;
    button->set_text(final_start_button_text);
    button->set_flat(false);
    button->set_text_alignment(eng::Control::HORIZONTAL_ALIGNMENT_CENTER);
    button->set_clip_text(false);
    button->set_text_overrun_behavior(eng::OverrunBehavior::NO_TRIMMING);
    button->add_theme_font_size_override("font_size", start_button_font_size);
    button->add_theme_color_override("font_color", eng::Color(1.0, 0.84, 0.2, 1.0));
    button->add_theme_color_override("font_hover_color", eng::Color(1.0, 0.9, 0.28, 1.0));
    button->add_theme_color_override("font_pressed_color", eng::Color(1.0, 0.78, 0.18, 1.0));
    button->add_theme_color_override("font_outline_color", eng::Color(0, 0.25, 0, 0.9));
    button->add_theme_constant_override("outline_size", 2);
    // Builds a new style on each call, so the four button states have separate fills while sharing
    // corners and border.
    auto panel = [](eng::Color fill) {
        auto style = eng::make_ref<eng::StyleBoxFlat>();
        style->set_bg_color(fill);
        style->set_corner_radius_all(18);
        style->set_border_width_all(2);
        style->set_border_color(eng::Color(0.08, 0.35, 0.08, 1.0));
        return style;
    };
    button->add_theme_stylebox_override("normal", panel(eng::Color(0.19, 0.72, 0.18, 0.96)));
    button->add_theme_stylebox_override("hover", panel(eng::Color(0.24, 0.8, 0.22, 0.98)));
    button->add_theme_stylebox_override("focus", panel(eng::Color(0.24, 0.8, 0.22, 0.98)));
    button->add_theme_stylebox_override("pressed", panel(eng::Color(0.12, 0.56, 0.12, 0.98)));
}

void IntroPieceLayer::_position_start_button_on_art() {
    eng::Control* control = _start_button_control.get();
    const eng::Rect2 area = _get_visible_world_rect();
    // An area without width or height would give the button no size, so the button is then left
    // where it was.
    if (control == nullptr || area.size.x <= 0 || area.size.y <= 0) return;
    const eng::Vector2 size{area.size.x * start_button_area_size_ratio.x, area.size.y * start_button_area_size_ratio.y};
    // The anchor marks the button's centre as a fraction of the visible area. For an area of 1280
    // x 720 at the origin, a size ratio of (0.25, 0.1) and an anchor of (0.5, 0.8), the size is
    // 320 x 72, the centre (640, 576) and the position set below (480, 540).
    const eng::Vector2 centre = area.position + eng::Vector2(area.size.x * start_button_area_anchor.x,
                                                             area.size.y * start_button_area_anchor.y);
    // The computed position is a top-left corner in the visible area. Other anchors, or a parent's
    // transform, would shift it, so both are taken out before the position is set.
    control->set_anchors_preset(eng::Control::PRESET_TOP_LEFT);
    control->set_as_top_level(true);
    control->set_custom_minimum_size(size);
    control->set_size(size);
    control->set_position(centre - size / 2.0);
    set_absolute_z(control, 300);
    control->set_visible(true);
}

// ---- subtitles ----

std::string IntroPieceLayer::_clean_dialogue_text(const std::string& raw_text) {
    // Works in two stages: whole lines about scrolling are dropped, then speaker tokens are cut
    // from the rest. "Scroll down\nGirl:  Hello  there" loses its first line, then "Girl:", and
    // ends as "Hello there".
    std::vector<std::string> kept;
    for (const std::string& line : eng::split(raw_text, "\n")) {
        const std::string lowered = eng::to_lower(eng::trim(line));
        if (eng::begins_with(lowered, "scroll") || eng::contains(lowered, " scroll") || eng::contains(lowered, "scroll:")) continue;
        kept.push_back(line);
    }
    std::string text = eng::join(kept, "\n");
    for (std::string_view token : kCleanedTokens) text = eng::replace(text, token, "");
    // Trimming follows the token removal because a removed speaker name leaves its space behind.
    // The loop below ends because each pass shortens the text; a single pass could leave pairs
    // when three or more spaces stand together.
    text = eng::trim(text);
    while (eng::contains(text, "  ")) text = eng::replace(text, "  ", " ");
    return text;
}

void IntroPieceLayer::_apply_dialogue_text_red() {
    // Bound again first, so the styling reaches the dialogue service and intro root that exist
    // now. If one lies below the other, its labels are styled twice with the same result.
    _bind_core_nodes();
    if (eng::Node* service = _dialogue_system.get()) _apply_red_to_text_nodes(service);
    if (eng::CanvasItem* root = _intro_root.get()) _apply_red_to_text_nodes(root);
}

void IntroPieceLayer::_apply_red_to_text_nodes(eng::Node* root) {
    if (root == nullptr) return;
    // The size is computed from a fixed base and not from the label's present size, so repeated
    // calls do not make the text grow. An increase of 6 gives 20 px and an outline of 27 / 14 = 1;
    // an increase of 7 gives 21 px and 28 / 14 = 2.
    const int font_size = 14 + dialogue_font_size_increase;
    // A label named "StartBut" keeps its text and colours, though its children are still visited
    // at the end.
    if (auto* label = dynamic_cast<eng::Label*>(root); label != nullptr && root->get_name() != "StartBut") {
        label->set_text(_clean_dialogue_text(label->get_text()));
        label->set_modulate(dialogue_text_color);
        label->add_theme_color_override("font_color", dialogue_text_color);
        label->add_theme_font_size_override("font_size", font_size);
    } else if (auto* rich = dynamic_cast<eng::RichTextLabel*>(root)) {
        rich->set_text(_clean_dialogue_text(rich->get_text()));
        rich->set_modulate(dialogue_text_color);
        rich->add_theme_color_override("default_color", dialogue_text_color);
        rich->add_theme_font_size_override("normal_font_size", font_size);
    }
    // The test through text_of limits the outline and shadow to the two label types; other
    // controls are passed over.
    if (auto* control = dynamic_cast<eng::Control*>(root); control != nullptr && text_of(root) != nullptr &&
                                                            root->get_name() != "StartBut") {
        control->add_theme_color_override("font_outline_color", eng::Color(0.35, 0.18, 0.0, 1.0));
        // One pixel of outline per 14 px of text, so a scene's larger subtitles keep a visible edge.
        control->add_theme_constant_override("outline_size", std::max(1, (font_size + 7) / 14));
        control->add_theme_color_override("font_shadow_color", eng::Color(0.0, 0.0, 0.0, 0.45));
        control->add_theme_constant_override("shadow_offset_x", 0);
        control->add_theme_constant_override("shadow_offset_y", 1);
    }
    for (eng::Node* child : root->get_children()) _apply_red_to_text_nodes(child);
}

// ---- the older intro's texts ----

bool IntroPieceLayer::_qbk_should_hide_old_white_intro_text(const std::string& text_value) {
    const std::string lowered = eng::to_lower(eng::trim(text_value));
    // The empty test makes blank labels count as not old. "  Hello friends!" is trimmed and
    // lowered, contains "hello friends" and therefore counts.
    return !lowered.empty() && contains_any(lowered, kOldTextTokens);
}

bool IntroPieceLayer::is_live_subtitle_label(const eng::Node* node) const {
    auto* service = dynamic_cast<DialogueSystem*>(_dialogue_system.get());
    // The live labels are recognised by identity, not by name or text. If the service is gone or
    // has another type, the answer is false and no label is protected.
    return service != nullptr && node != nullptr &&
           (node == service->subtitle_label() || node == service->actor_name_label());
}

std::vector<eng::Node*> IntroPieceLayer::intro_subtrees() const {
    // The intro scene is the root that owns the player's nodes; the player's
    // own root-level layer and voice-over player belong to the intro as well.
    std::vector<eng::Node*> roots;
    // The owner is preferred, then the parent, then the player itself, so the list is never empty.
    // The const_cast is needed because callers change the nodes they get from this const method.
    eng::Node* scene = get_owner() != nullptr ? get_owner() : get_parent();
    roots.push_back(scene != nullptr ? scene : const_cast<IntroPieceLayer*>(this));
    if (eng::Node* layer = _qbk_intro_video_layer.get()) roots.push_back(layer);
    if (eng::Node* voice = _qbk_intro_movie_audio_player.get()) roots.push_back(voice);
    return roots;
}

// Quiets and hides a branch without freeing anything, so references into it stay usable. Null is
// accepted, which lets a search result be passed in unchecked.
void IntroPieceLayer::_qbk_hide_intro_branch(eng::Node* node) {
    if (node == nullptr) return;
    switch_off(node);
    hide_drawable(node);
    for (eng::Node* child : node->get_children()) _qbk_hide_intro_branch(child);
}

void IntroPieceLayer::_qbk_hide_floating_intro_texts() {
    for (eng::Node* subtree : intro_subtrees()) {
        walk_pre_order(subtree, [this](eng::Node* node) {
            const std::string* text = text_of(node);
            // A live subtitle is spared even when its line contains one of the old phrases;
            // otherwise the current dialogue could vanish in the middle of a sentence.
            if (text == nullptr || is_live_subtitle_label(node) || !_qbk_should_hide_old_white_intro_text(*text)) return true;
            _qbk_hide_intro_branch(node);
            // The branch below has just been hidden, so the walk need not enter it.
            return false;
        });
    }
}

// ---- hiding everything of the intro at once ----

void IntroPieceLayer::_stop_intro_runtime_and_hide_overlays() {
    // Covers the player and its children first, whatever their names; the lists below then reach
    // the other intro nodes by name.
    _qbk_hide_intro_branch(this);
    for (eng::Node* subtree : intro_subtrees()) {
        for (std::string_view name : {"IntroDirector", "DialogueSystem", "IntroTimeline", "StartSequence", "StartSequenceController",
                                      "CharacterAnimationController", "IntroRoot", "IntroUI", "UIRoot", "PieceLayer",
                                      "PieceTargets", "CoinOverlayRoot", "StarOverlayRoot", "IntroBG", "IntroBG_Blur", "BG_Blur",
                                      "BG_Welcome", "BG_Starling", "Subtitle", "DialogueLabel", "SpeakerLabel"}) {
            for (eng::Node* node : all_named(subtree, name)) _qbk_hide_intro_branch(node);
        }
        for (std::string_view text : {"Squirrel", "Let's START!"}) {
            eng::Node* label = nullptr;
            walk_pre_order(subtree, [&](eng::Node* node) {
                auto* plain = dynamic_cast<eng::Label*>(node);
                // Takes the first plain Label whose trimmed text is exactly this. The null test
                // keeps that first match if the walk goes on to siblings after a branch is cut
                // off.
                if (label == nullptr && plain != nullptr && eng::trim(plain->get_text()) == text) label = node;
                return label == nullptr;
            });
            _qbk_hide_intro_branch(label);
        }
        for (std::string_view name : {"IntroDirector", "DialogueSystem", "IntroTimeline", "CharacterAnimationController"}) {
            // The calls run later, when the node may already be freed, so a weak reference is
            // captured and tested again. It also covers a name that was not found.
            eng::WeakRef<eng::Node> ref(first_named(subtree, name));
            call_deferred_fn([ref] {
                eng::Node* node = ref.get();
                if (node == nullptr) return;
                for (eng::MethodName method : {contract::stop, contract::halt, contract::reset_timeline, contract::clear_dialogue,
                                               contract::hide_dialogue, contract::end_intro}) {
                    // The collaborators do not share one interface, so each method is called only
                    // where it exists.
                    if (node->has_method(method)) node->call(method);
                }
            });
        }
    }
}

void IntroPieceLayer::_hide_all_intro_pieces() {
    for (eng::Node2D* piece : pieces()) {
        if (piece != nullptr) hide_drawable(piece);
    }
}

// ---- fade and sweep ----

void IntroPieceLayer::_open_local_visual_handoff() {
    _bind_core_nodes();
    // Texts and start nodes vanish at once, before the fade begins; only the backgrounds, the
    // intro root and the pieces fade out.
    _qbk_hide_all_start_nodes();
    _qbk_hide_floating_intro_texts();
    if (eng::CanvasItem* button = _start_button.get()) hide_drawable(button);
    std::vector<eng::CanvasItem*> targets{_intro_bg.get(), _intro_bg_blur.get(), _intro_root.get()};
    for (eng::Node2D* piece : pieces()) targets.push_back(piece);
    std::shared_ptr<eng::Tween> tween = create_tween();
    tween->set_parallel(true);
    for (eng::CanvasItem* item : targets) {
        if (item == nullptr) continue;
        // Starts from the item's present colour, so just the alpha changes and a tint survives the
        // fade.
        eng::Color faded = item->get_modulate();
        faded.a = 0.0;
        tween->tween_property(item, "modulate", faded, handoff_fade_duration);
    }
    // The fades run in parallel; chain() makes the callback wait until they have ended. Without it
    // the sweep would start together with the fades and remove nodes still being faded.
    tween->chain().tween_callback(eng::Callable::from(this, [this] { _qbk_force_destroy_intro_runtime(); }));
    log("local visual handoff opened by START.");
}

void IntroPieceLayer::_qbk_force_destroy_intro_runtime() {
    for (eng::Node* subtree : intro_subtrees()) {
        walk_pre_order(subtree, [](eng::Node* node) {
            const bool swept_name = std::find(kSweptNames.begin(), kSweptNames.end(), node->get_name()) != kSweptNames.end();
            const std::string* text = text_of(node);
            // A node goes if its name is listed or its text is an old phrase. Live subtitles are
            // not spared here, unlike in _qbk_hide_floating_intro_texts, because the intro is over
            // by now.
            if (!swept_name && (text == nullptr || !_qbk_should_hide_old_white_intro_text(*text))) return true;
            hide_drawable(node);
            switch_off(node);
            // Deletion is queued, so the tree stays intact while it is being walked. The children
            // go with their parent, hence the walk does not enter them. Hiding and switching off
            // first keeps the node from being drawn or processed until then.
            node->queue_free();
            return false;
        });
    }
    // The player may have been queued already if its own name is on the list, so it frees itself
    // just when that has not happened.
    if (is_inside_tree() && !is_queued_for_deletion()) {
        switch_off(this);
        hide_drawable(this);
        queue_free();
    }
}

}  // namespace game::intro
