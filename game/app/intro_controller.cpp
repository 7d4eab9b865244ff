/*
 * Watches the intro without steering it. Entering the tree runs one fixed sequence: choose the
 * scene to search, claim the boot mark, look up the nodes and pages, connect the signals, reset
 * the flags and log what was found. The nodes are kept as weak references, which may be empty, so
 * the code that uses them tests for null. After that the signal handlers only log and set flags,
 * and the camera methods act when they are called.
 */
#include "game/app/intro_controller.h"

#include "engine/audio/audio_stream_player.h"
#include "engine/os/log.h"
#include "engine/render/camera_2d.h"
#include "engine/render/node_2d.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/base_button.h"
#include "game/app/app_contract.h"
#include "game/intro/intro_contract.h"

namespace game::app {

namespace {

constexpr const char* kPrefix = "[MainGameController] ";

void say(const std::string& line) { eng::log::print(kPrefix + line); }

// The first descendant of `root` with one of `names`, depth-first, that is a T.
template <class T = eng::Node>
T* find_below(const eng::Node* root, std::initializer_list<const char*> names) {
    // A null root is accepted so that lookups can be chained through weak references that found
    // nothing, as for IntroUI and StartButton.
    if (root == nullptr) return nullptr;
    // The names are tried in order, each over the whole subtree, so an earlier name wins even if a
    // later one sits nearer the root. Each name yields one node; when that node is not a T, the
    // search moves on to the next name.
    for (const char* name : names) {
        if (auto* found = dynamic_cast<T*>(root->find_child(name, true))) return found;
    }
    return nullptr;
}

// Clears the transform the scene gave the page. With centring off, the picture's top left corner,
// not its middle, lies at position (0, 0).
void prepare_page(eng::Sprite2D& page) {
    page.hide();
    page.set_centered(false);
    page.set_position({0, 0});
    page.set_rotation(0.0);
    page.set_scale({1, 1});
    page.set_z_index(0);
    page.set_as_top_level(false);
}

// The first camera below `root`, depth-first.
eng::Camera2D* first_camera_below(const eng::Node* root) {
    if (root == nullptr) return nullptr;
    for (eng::Node* child : root->get_children()) {
        // A child is tested before its own subtree, and that subtree before the next sibling. If
        // the children are a plain node A holding camera X, then camera B, the result is X. The
        // root itself is not tested.
        if (auto* camera = dynamic_cast<eng::Camera2D*>(child)) return camera;
        if (eng::Camera2D* below = first_camera_below(child)) return below;
    }
    return nullptr;
}

// Position and offset go back to zero in both uses, so no shift is carried over between the intro
// view and the page view.
void set_camera(eng::Camera2D& camera, bool enabled, double zoom) {
    camera.set_enabled(enabled);
    camera.set_position({0, 0});
    camera.set_offset({0, 0});
    camera.set_zoom({zoom, zoom});
}

// An empty reference, or a node that is not a CanvasItem, is passed over silently, so callers need
// no checks of their own.
void set_shown(const eng::WeakRef<eng::Node>& node, bool shown) {
    if (auto* item = dynamic_cast<eng::CanvasItem*>(node.get())) item->set_visible(shown);
}

}  // namespace

// Makes the flags and operations reachable by name. The method names come from the shared contract
// constants, so they match what name-based callers ask for; on_start_button_pressed is not
// registered and can only be called directly from C++.
void IntroController::bind_members(eng::ClassInfo& c) {
    c.property("game_started", &IntroController::game_started);
    c.property("intro_finished", &IntroController::intro_finished);
    c.property("dialogue_finished", &IntroController::dialogue_finished);
    c.property("page_mode_active", &IntroController::page_mode_active);
    c.property("current_page_name", &IntroController::current_page_name);
    c.method(contract::start_game, &IntroController::start_game);
    c.method(contract::show_welcome, &IntroController::show_welcome);
    c.method(contract::show_starlingmoor, &IntroController::show_starlingmoor);
    c.method(contract::show_vancouver, &IntroController::show_vancouver);
    c.method(contract::apply_intro_camera, &IntroController::_apply_intro_camera);
    c.method(contract::apply_page_camera, &IntroController::_apply_page_camera);
}

// These operations stay callable so that a caller gets a log line in place of a missing method.
// They change no state: game_started is still false after start_game().
void IntroController::start_game() { say("start_game() ignored -> passive controller"); }
void IntroController::show_welcome() { say("show_welcome() ignored -> passive controller"); }
void IntroController::show_starlingmoor() { say("show_starlingmoor() ignored -> passive controller"); }
void IntroController::show_vancouver() { say("show_vancouver() ignored -> passive controller"); }
void IntroController::on_start_button_pressed() {
    say("START BUTTON IGNORED -> passive controller does not own Start");
}

// Searches afresh on each call, so a camera added or replaced later is found. Direct children of
// the intro root come first; the deep search below root_node_ runs only when none of them is a
// camera. Before the node has entered the tree both references are empty and the result is null.
eng::Camera2D* IntroController::find_intro_camera() const {
    if (const eng::Node* intro_root = intro_root_.get()) {
        for (eng::Node* child : intro_root->get_children()) {
            if (auto* camera = dynamic_cast<eng::Camera2D*>(child)) return camera;
        }
    }
    return first_camera_below(root_node_.get());
}

void IntroController::_apply_intro_camera() {
    eng::Camera2D* camera = find_intro_camera();
    if (camera == nullptr) return;
    // _apply_page_camera leaves the anchor mode alone, so this setting stays in force after a
    // switch to the pages.
    camera->set_anchor_mode(eng::Camera2D::ANCHOR_MODE_DRAG_CENTER);
    set_camera(*camera, true, 1.4);
}

void IntroController::_apply_page_camera() {
    if (eng::Camera2D* camera = find_intro_camera()) set_camera(*camera, false, 1.0);
}

void IntroController::_enter_tree() {
    if (started_) return;  // starts once; a later move to another parent does not claim again
    started_ = true;
    eng::SceneTree* tree = get_tree();
    eng::Node* scene = tree != nullptr ? tree->get_current_scene() : nullptr;
    // Without a current scene the controller itself becomes the root for the page and camera
    // searches, which then cover only its own children.
    root_node_ = scene != nullptr ? scene : this;
    // A blocked instance stops here, before it touches pages or signals, so observed signals are
    // not logged twice. Its started_ stays true, so it does not try again.
    if (!claim_single_commander_boot()) return;
    eng::log::print("=== MainGameController Initialized ===");
    // The order matters: connecting needs the emitters found here, show_intro_passive() needs both
    // the intro nodes and the page holder, and the debug listing reports the results of both
    // searches.
    find_nodes_safely();
    find_page_backgrounds();
    connect_intro_signals();
    show_intro_passive();
    debug_intro_state();
    say("PASSIVE MODE ENABLED -> no fallback UI, no duplicate boot, no Start ownership");
}

void IntroController::_exit_tree() {
    if (!boot_claimed_) return;
    eng::SceneTree* tree = get_tree();
    if (tree == nullptr) return;
    eng::Node* root = tree->get_root();
    // Only the claimant gets this far, and it removes the mark only while the mark still holds its
    // path. The comparison uses the path saved when claiming, because the node's current path may
    // have changed since. The default value covers a mark that is already gone.
    if (root->get_meta(kBootMark, "").to_string() == claimed_path_) root->remove_meta(kBootMark);
}

// The mark is metadata on the tree root, so instances in different scenes of one tree see the same
// one, and the first to enter wins. The node must be inside a tree, as it is when _enter_tree
// calls this.
bool IntroController::claim_single_commander_boot() {
    eng::Node* root = get_tree()->get_root();
    if (root->has_meta(kBootMark)) {
        say("DUPLICATE BOOT BLOCKED");
        // queue_free() does not delete the node at once, so processing is switched off first to
        // keep it idle until then.
        set_process(false);
        set_physics_process(false);
        queue_free();
        return false;
    }
    claimed_path_ = get_path();
    root->set_meta(kBootMark, claimed_path_);
    boot_claimed_ = true;
    return true;
}

// The scope is the current scene, else the parent, else this node. A lookup that fails leaves its
// reference empty and does not stop the boot.
void IntroController::find_nodes_safely() {
    eng::SceneTree* tree = get_tree();
    const eng::Node* search = tree->get_current_scene();
    if (search == nullptr) search = get_parent();
    if (search == nullptr) search = this;
    presentation_ = find_below(search, {"PresentationRoot", "Presentation"});
    intro_layer_ = find_below<eng::CanvasItem>(search, {"IntroLayer"});
    intro_root_ = find_below<eng::CanvasItem>(search, {"IntroRoot"});
    intro_bg_ = find_below<eng::CanvasItem>(search, {"IntroBG"});
    eng::Node* ui = find_below(search, {"IntroUI"});
    if (ui == nullptr) ui = find_below(intro_root_.get(), {"IntroUI"});
    if (ui == nullptr) ui = find_below(intro_layer_.get(), {"IntroUI"});
    intro_ui_ = ui;
    intro_music_ = find_below<eng::AudioStreamPlayer>(search, {"IntroMusic"});
    game_music_ = find_below<eng::AudioStreamPlayer>(search, {"GameMusic"});
    eng::BaseButton* button = find_below<eng::BaseButton>(search, {"StartButton"});
    // The node found as StartButton in the wide scope may not be a button, which gives null.
    // Searching the intro UI alone can still reach a button of that name; the other names are the
    // last resort.
    if (button == nullptr) button = find_below<eng::BaseButton>(intro_ui_.get(), {"StartButton"});
    if (button == nullptr) button = find_below<eng::BaseButton>(search, {"St", "BtnStart", "PlayButton"});
    // Kept for the debug listing; none of the button's signals is connected.
    start_button_ = button;
    intro_director_ = find_below(search, {"IntroDirector"});
    intro_timeline_ = find_below(search, {"IntroTimeline"});
    start_sequence_ = find_below(search, {"StartSequence"});
    dialogue_system_ = find_below(search, {"DialogueSystem"});
    character_animation_ = find_below(search, {"CharacterAnimationController"});
}

void IntroController::find_page_backgrounds() {
    auto* holder = find_below<eng::Node2D>(root_node_.get(), {"QBK_BG2"});
    // Without the holder the page slots are left as they were, and the rest of the boot goes on.
    if (holder == nullptr) {
        eng::log::warning(std::string(kPrefix) + "QBK_BG2 not found");
        return;
    }
    page_holder_ = holder;
    // Entry i goes into slot i of pages_, so the order of these lookups decides which page each
    // sprite answers for. The loop below runs over the slots, so a new slot needs a lookup here
    // too.
    eng::Sprite2D* found[] = {find_sprite_child(*holder, kWelcomeNames), find_sprite_child(*holder, kStarlingNames),
                              find_sprite_child(*holder, kCityNames)};
    for (std::size_t i = 0; i < pages_.pages.size(); ++i) {
        pages_.pages[i] = found[i];
        // A missing sprite is stored as null and only its preparation is skipped; the debug
        // listing then shows that page as false.
        if (found[i] != nullptr) prepare_page(*found[i]);
    }
    pages_.hide_all();
    say("Page backgrounds found and prepared");
}

void IntroController::on_intro_finished_observed() {
    // Both the timeline and the director can report the end. The first report sets the flag and
    // logs; later ones return here, so the line appears once.
    if (intro_finished) return;
    intro_finished = true;
    say("Intro finished (observed only)");
}

void IntroController::connect_intro_signals() {
    using Handler = void (*)(IntroController&, const eng::VariantList&);
    struct Link {
        // Points at the member reference, not at the node; the loop below resolves it just before
        // connecting.
        const eng::WeakRef<eng::Node>* emitter;
        eng::SignalName signal;
        Handler handler;
    };
    // The handlers capture nothing, which lets them convert to plain function pointers and sit in
    // one table. The controller reaches them as an argument instead.
    const Handler finished = [](IntroController& self, const eng::VariantList&) { self.on_intro_finished_observed(); };
    const Handler skipped = [](IntroController&, const eng::VariantList&) { say("Intro skipped (observed only)"); };
    const Link links[] = {
        {&intro_timeline_, intro::contract::timeline_finished, finished},
        {&intro_timeline_, intro::contract::timeline_skipped, skipped},
        {&start_sequence_, intro::contract::sequence_finished,
         [](IntroController&, const eng::VariantList&) { say("StartSequence finished (observed only)"); }},
        {&dialogue_system_, intro::contract::dialogue_finished,
         [](IntroController& self, const eng::VariantList& args) {
             // The signal may arrive without arguments; the test keeps args[0] from being read out
             // of an empty list.
             say("DialogueSystem finished: " + (args.empty() ? std::string() : args[0].to_string()));
             self.dialogue_finished = true;
         }},
        {&intro_director_, intro::contract::intro_finished, finished},
        {&intro_director_, intro::contract::intro_skipped, skipped},
        {&intro_director_, intro::contract::welcome_requested,
         [](IntroController&, const eng::VariantList&) { say("Welcome requested (observed only)"); }},
        {&intro_director_, intro::contract::puzzle_requested,
         [](IntroController&, const eng::VariantList&) { say("Puzzle requested (observed only)"); }},
    };
    for (const Link& link : links) {
        eng::Node* emitter = link.emitter->get();
        // A scene may have only some of these emitters, or one without the signal; such a link is
        // skipped and the others are still connected.
        if (emitter == nullptr || !emitter->has_signal(link.signal)) continue;
        // Copied out because the callable outlives this function, while the links table ends with
        // it.
        const Handler handler = link.handler;
        emitter->connect(link.signal, eng::Callable::from_vararg(this, [this, handler](const eng::VariantList& args) {
            handler(*this, args);
            return eng::Variant();
        }));
    }
    say("Sub-brains connected safely");
}

void IntroController::show_intro_passive() {
    game_started = intro_finished = dialogue_finished = page_mode_active = false;
    current_page_name.clear();
    for (const auto* node : {&intro_layer_, &intro_root_, &intro_bg_}) set_shown(*node, true);
    set_shown(page_holder_, false);
    // The pages are hidden one by one as well as through their holder, so showing the holder later
    // does not bring up a page by itself.
    pages_.hide_all();
    say("Intro kept visible in passive mode");
}

// Tests the references at the moment of the call, so a node that was never found and one freed
// since both read as false.
void IntroController::debug_intro_state() const {
    const std::pair<const char*, bool> rows[] = {
        {"presentation", bool(presentation_)},     {"intro_layer", bool(intro_layer_)},
        {"intro_root", bool(intro_root_)},         {"intro_bg", bool(intro_bg_)},
        {"intro_ui", bool(intro_ui_)},             {"intro_music", bool(intro_music_)},
        {"game_music", bool(game_music_)},         {"start_button", bool(start_button_)},
        {"intro_director", bool(intro_director_)}, {"intro_timeline", bool(intro_timeline_)},
        {"start_sequence", bool(start_sequence_)}, {"dialogue_system", bool(dialogue_system_)},
        {"character_animation_controller", bool(character_animation_)},
        {"qbk_bg2", bool(page_holder_)},           {"bg_welcome", pages_.get(PageSet::welcome) != nullptr},
        {"bg_starling", pages_.get(PageSet::starling) != nullptr},
        {"bg_vanco", pages_.get(PageSet::city) != nullptr},
    };
    eng::log::print("");
    eng::log::print("=== INTRO DEBUG STATE ===");
    for (const auto& [name, found] : rows) eng::log::print(std::string(name) + " : " + (found ? "true" : "false"));
    eng::log::print(std::string(24, '-'));
    eng::log::print("");
}

}  // namespace game::app
