/*
 * Conducts the older intro: it finds the backgrounds, labels, music and helper nodes, wires their
 * signals together and switches between the intro, welcome and gleamhaven pages. _ready does the
 * setup in a fixed order and may then queue start_intro. From there the timeline's step signals
 * drive dialogue and actors, until on_timeline_finished or skip_intro ends the run and reveals the
 * start button. The helpers are reached by method, property and signal name, so a missing one is
 * passed over. running_ marks a run in progress, and dialogue_active_count_ the dialogues still
 * open.
 */
#include "game/intro/older_intro_director.h"

#include <algorithm>
#include <initializer_list>

#include "engine/os/log.h"
#include "engine/render/node_2d.h"
#include "engine/render/sprite_2d.h"
#include "engine/render/viewport.h"
#include "engine/scene/engine_signals.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/texture_rect.h"
#include "game/intro/intro_contract.h"
#include "game/services/global_lookup.h"

namespace game::intro {
namespace {

namespace c = contract;

// Passed one at a time to the actors node when the intro is skipped.
constexpr const char* kActorNames[] = {"Squirrel", "Farmer", "Girl", "Boy", "Panda"};
constexpr double kNarrowScreenWidth = 900;

// An empty path, a missing node and a node of another type all give null, so the rest of the class
// needs just one check for an absent part.
template <class T>
T* node_of_kind(eng::Node& from, const std::string& path) {
    return path.empty() ? nullptr : dynamic_cast<T*>(from.get_node_or_null(path));
}

// Pre-order from the root: the first node whose name is any of the names.
eng::Node* first_with_any_name(eng::Node* node, std::initializer_list<const char*> names) {
    if (!node) return nullptr;
    // Here the place in the tree decides, not the order of the names: if WelcomeBG comes before
    // BG_Welcome in the tree, WelcomeBG is returned although it is listed second.
    for (const char* name : names) {
        if (node->get_name() == name) return node;
    }
    for (eng::Node* child : node->get_children()) {
        if (eng::Node* found = first_with_any_name(child, names)) return found;
    }
    return nullptr;
}

// Calls a method only if the node exists and has it. This lets the director run with helpers that
// are absent or offer fewer methods.
void probe(eng::Node* target, eng::MethodName name) {
    if (target && target->has_method(name)) target->call(name);
}

void probe(eng::Node* target, eng::MethodName name, const std::string& argument) {
    if (target && target->has_method(name)) target->call(name, argument);
}

// The property counterpart of probe: a helper that does not declare the setting is left untouched.
void set_if_declared(eng::Node* target, const char* property, const eng::Variant& value) {
    if (target && target->has_property(property)) target->set(property, value);
}

// Without a viewport the size is zero. make_labels then takes the narrow layout, and layout_screen
// uses its fixed ratio.
eng::Vector2 screen_size(const eng::Node* node) {
    const eng::Viewport* viewport = eng::viewport_of(node);
    return viewport ? viewport->get_visible_rect().size : eng::Vector2();
}

void fill_parent(eng::Control* control) {
    control->set_anchors_and_offsets_preset(eng::Control::PRESET_FULL_RECT);
}

// Pixel offsets from the middle of the parent's bottom edge, where place_label anchors the label.
// Negative values point left and up.
struct LabelPlacement {
    double left, right, top, bottom;
};

void place_label(eng::Label* label, const LabelPlacement& at) {
    for (eng::Side side : {eng::SIDE_LEFT, eng::SIDE_RIGHT}) label->set_anchor(side, 0.5);
    for (eng::Side side : {eng::SIDE_TOP, eng::SIDE_BOTTOM}) label->set_anchor(side, 1.0);
    label->set_offset(eng::SIDE_LEFT, at.left);
    label->set_offset(eng::SIDE_RIGHT, at.right);
    label->set_offset(eng::SIDE_TOP, at.top);
    label->set_offset(eng::SIDE_BOTTOM, at.bottom);
}

}  // namespace

void IntroDirector::bind_members(eng::ClassInfo& b) {
    // _ready queues start_intro by its name, so this binding is needed for auto play as well as
    // for outside callers.
    b.method(c::start_intro, &IntroDirector::start_intro);
    b.method(c::skip_intro, &IntroDirector::skip_intro);
    b.method(c::show_intro_page, &IntroDirector::show_intro_page);
    b.method(c::show_welcome_page, &IntroDirector::show_welcome_page);
    b.method(c::show_gleamhaven_page, &IntroDirector::show_gleamhaven_page);
    b.property("auto_play_on_ready", &IntroDirector::auto_play_on_ready);
    b.property("force_single_desktop_background", &IntroDirector::force_single_desktop_background);
    b.property("use_mobile_background_by_ratio", &IntroDirector::use_mobile_background_by_ratio);
    b.property("mobile_ratio_threshold", &IntroDirector::mobile_ratio_threshold);
    b.property("subtitle_label_name", &IntroDirector::subtitle_label_name);
    b.property("actor_name_label_name", &IntroDirector::actor_name_label_name);
    b.property("intro_bg_desktop_path", &IntroDirector::intro_bg_desktop_path);
    b.property("intro_bg_mobile_path", &IntroDirector::intro_bg_mobile_path);
    b.property("intro_ui_path", &IntroDirector::intro_ui_path);
    b.property("intro_music_path", &IntroDirector::intro_music_path);
    b.property("welcome_bg_path", &IntroDirector::welcome_bg_path);
    b.property("gleamhaven_bg_path", &IntroDirector::gleamhaven_bg_path);
    b.property("intro_timeline_path", &IntroDirector::intro_timeline_path);
    b.property("dialogue_system_path", &IntroDirector::dialogue_system_path);
    b.property("character_animation_controller_path", &IntroDirector::character_animation_controller_path);
    b.property("fx_controller_path", &IntroDirector::fx_controller_path);
    b.property("skip_controller_path", &IntroDirector::skip_controller_path);
    b.property("start_sequence_controller_path", &IntroDirector::start_sequence_controller_path);
    b.property("music_duck_volume_db", &IntroDirector::music_duck_volume_db);
    b.property("music_normal_volume_db", &IntroDirector::music_normal_volume_db);
    b.property("music_fade_duration", &IntroDirector::music_fade_duration);
    b.property("stop_music_when_intro_finishes", &IntroDirector::stop_music_when_intro_finishes);
    b.property("rebind_children_after_configure", &IntroDirector::rebind_children_after_configure);
    b.property("connect_start_button_fallback", &IntroDirector::connect_start_button_fallback);
    b.property("verbose_debug_logs", &IntroDirector::verbose_debug_logs);
    b.signal(c::intro_finished);
    b.signal(c::intro_skipped);
    b.signal(c::welcome_requested);
    b.signal(c::puzzle_requested);
}

// The order matters: nodes are looked up first, then laid out; the labels must exist before their
// paths are handed to the dialogue node, and the start button must be known before
// connect_children hooks it up.
void IntroDirector::_ready() {
    intro_root_ = dynamic_cast<eng::Control*>(get_parent());
    desktop_bg_ = node_of_kind<eng::CanvasItem>(*this, intro_bg_desktop_path);
    mobile_bg_ = node_of_kind<eng::CanvasItem>(*this, intro_bg_mobile_path);
    intro_ui_ = node_of_kind<eng::Control>(*this, intro_ui_path);
    music_ = node_of_kind<eng::AudioStreamPlayer>(*this, intro_music_path);
    timeline_ = node_of_kind<eng::Node>(*this, intro_timeline_path);
    dialogue_ = node_of_kind<eng::Node>(*this, dialogue_system_path);
    actors_ = node_of_kind<eng::Node>(*this, character_animation_controller_path);
    effects_ = node_of_kind<eng::Node>(*this, fx_controller_path);
    skip_ = node_of_kind<eng::Node>(*this, skip_controller_path);
    start_sequence_ = node_of_kind<eng::Node>(*this, start_sequence_controller_path);
    resolve_backgrounds();
    layout_screen();
    make_labels();
    configure_children();
    // Lets the two helpers look up their nodes again now that labels and paths are set. The calls
    // are deferred, so they run after this method is done. A helper with both methods gets
    // rebind_runtime only.
    if (rebind_children_after_configure) {
        for (eng::Node* child : {dialogue_.get(), start_sequence_.get()}) {
            if (!child) continue;
            if (child->has_method(c::rebind_runtime)) {
                child->call_deferred(c::rebind_runtime);
            } else if (child->has_method(c::refresh_bindings)) {
                child->call_deferred(c::refresh_bindings);
            }
        }
    }
    // The button called St in the intro UI comes first; failing that, the start sequence is asked
    // for the one it holds. With neither, the button stays null and the fallback is not connected.
    eng::BaseButton* button = intro_ui_ ? dynamic_cast<eng::BaseButton*>(intro_ui_->get_node_or_null("St")) : nullptr;
    if (!button && start_sequence_ && start_sequence_->has_property("start_button")) {
        button = start_sequence_->get("start_button").as<eng::BaseButton>();
    }
    start_button_ = button;
    connect_children();
    report("READY");
    // Queued after the rebind calls above and run when _ready has returned, with all signals
    // connected.
    if (auto_play_on_ready) call_deferred(c::start_intro);
}

void IntroDirector::resolve_backgrounds() {
    eng::Node* scene = services::own_scene_root(*this);
    // A configured path wins. If it is empty or leads to no canvas item, the scene is searched by
    // the names.
    const auto resolve = [&](const std::string& path, std::initializer_list<const char*> names) -> eng::CanvasItem* {
        if (auto* at_path = node_of_kind<eng::CanvasItem>(*this, path)) return at_path;
        return dynamic_cast<eng::CanvasItem*>(first_with_any_name(scene, names));
    };
    welcome_bg_ = resolve(welcome_bg_path, {"BG_Welcome", "WelcomeBG", "WelcomeBackground"});
    gleamhaven_bg_ = resolve(gleamhaven_bg_path,
                             {"BG_Starling", "BG_Starlingmoor", "Starlingmoor", "GleamhavenBG", "GleamhavenBackground"});
}

// Stretches the intro's controls and backgrounds over the screen, then decides which background is
// visible.
void IntroDirector::layout_screen() {
    for (eng::Control* control : {intro_root_.get(), intro_ui_.get()}) {
        if (!control) continue;
        fill_parent(control);
        control->set_visible(true);
    }
    const eng::Vector2 screen = screen_size(this);
    for (eng::CanvasItem* background : {desktop_bg_.get(), mobile_bg_.get(), welcome_bg_.get(), gleamhaven_bg_.get()}) {
        // The specific type has to be tested before its base: a TextureRect is also a Control, and
        // a Sprite2D also a Node2D. A missing background is null, fails every cast and is skipped.
        if (auto* picture = dynamic_cast<eng::TextureRect*>(background)) {
            fill_parent(picture);
            picture->set_expand_mode(eng::TextureRect::EXPAND_IGNORE_SIZE);
            picture->set_stretch_mode(eng::TextureRect::STRETCH_KEEP_ASPECT_COVERED);
        } else if (auto* control = dynamic_cast<eng::Control*>(background)) {
            fill_parent(control);
        } else if (auto* sprite = dynamic_cast<eng::Sprite2D*>(background)) {
            sprite->set_centered(true);
            sprite->set_position(screen / 2.0);
            const eng::Ref<eng::Texture2D> texture = sprite->get_texture();
            if (texture && texture->get_width() > 0 && texture->get_height() > 0) {
                // The larger ratio makes the picture cover the screen, with the excess cut off. A
                // 1000 x 1000 texture on a 1920 x 1080 screen gets max(1.92, 1.08) = 1.92. The
                // size test above keeps this from dividing by zero.
                const double scale = std::max(screen.x / texture->get_width(), screen.y / texture->get_height());
                sprite->set_scale({scale, scale});
            }
        } else if (auto* item = dynamic_cast<eng::Node2D*>(background)) {
            item->set_position({0, 0});
            item->set_scale({1, 1});
        }
    }
    // This setting takes priority: the screen ratio is not looked at.
    if (force_single_desktop_background) {
        show_background(desktop_bg_.get());
        return;
    }
    // A screen without height gets a very large ratio in place of a division by zero, so it counts
    // as wide under any smaller threshold.
    const double ratio = screen.y > 0 ? screen.x / screen.y : 999.0;
    const bool tall = use_mobile_background_by_ratio && ratio < mobile_ratio_threshold;
    // A tall screen without a mobile picture still gets the desktop one.
    show_background(tall && mobile_bg_ ? mobile_bg_.get() : desktop_bg_.get());
}

// Prepares the subtitle and the speaker's name. Without the intro UI there is nowhere to put them,
// and both references stay as they were.
void IntroDirector::make_labels() {
    eng::Control* ui = intro_ui_.get();
    if (!ui) return;
    const bool narrow = screen_size(this).x < kNarrowScreenWidth;
    // Reuses a label the scene already has under this name and creates one only if needed. A new
    // label is added to the UI at once, which then owns it.
    const auto label_named = [ui](const std::string& name) {
        if (auto* existing = dynamic_cast<eng::Label*>(ui->get_node_or_null(name))) return existing;
        auto* label = new eng::Label();
        label->set_name(name);
        ui->add_child(label);
        return label;
    };
    eng::Label* subtitle = label_named(subtitle_label_name);
    subtitle->set_horizontal_alignment(eng::Control::HORIZONTAL_ALIGNMENT_CENTER);
    subtitle->set_vertical_alignment(eng::Control::VERTICAL_ALIGNMENT_CENTER);
    subtitle->set_autowrap_mode(eng::AutowrapMode::WORD_SMART);
    // On a narrow screen the box is 720 wide and 100 high, with its top 300 above the bottom edge;
    // otherwise it is 1040 wide and starts at 320. A width of exactly 900 takes the wide layout.
    place_label(subtitle, narrow ? LabelPlacement{-360, 360, -300, -200} : LabelPlacement{-520, 520, -320, -220});
    eng::Label* speaker = label_named(actor_name_label_name);
    speaker->set_horizontal_alignment(eng::Control::HORIZONTAL_ALIGNMENT_LEFT);
    speaker->set_vertical_alignment(eng::Control::VERTICAL_ALIGNMENT_CENTER);
    speaker->set_autowrap_mode(eng::AutowrapMode::OFF);
    // Sits right on top of the subtitle and shares its left edge: the bottom offset of -300, or
    // -320 when wide, equals the subtitle's top.
    place_label(speaker, narrow ? LabelPlacement{-360, -80, -340, -300} : LabelPlacement{-520, -120, -360, -320});
    for (eng::Label* label : {subtitle, speaker}) {
        label->set_visible(true);
        label->set_text("");
    }
    subtitle_label_ = subtitle;
    actor_name_label_ = speaker;
}

// Tells the helpers where their nodes are. With a subtitle_label_name of "Subtitle" the path is
// "../../IntroUI/Subtitle", so these names must be the ones make_labels used.
void IntroDirector::configure_children() {
    set_if_declared(dialogue_.get(), "subtitle_label_path", "../../IntroUI/" + subtitle_label_name);
    set_if_declared(dialogue_.get(), "actor_name_label_path", "../../IntroUI/" + actor_name_label_name);
    set_if_declared(skip_.get(), "enabled", true);
    set_if_declared(start_sequence_.get(), "auto_hide_button_on_ready", true);
    set_if_declared(start_sequence_.get(), "auto_disable_button_on_ready", true);
    set_if_declared(start_sequence_.get(), "start_button_path", std::string("../../IntroUI/St"));
}

void IntroDirector::connect_children() {
    // Connects only if the helper exists and declares the signal, so each helper may offer just
    // some of them.
    const auto on = [this](eng::Node* emitter, eng::SignalName signal, eng::Callable handler) {
        if (emitter && emitter->has_signal(signal)) emitter->connect(signal, std::move(handler));
    };
    on(timeline_.get(), c::step_started,
       eng::Callable::from(this, [this](const std::string& step) { on_timeline_step_started(step); }));
    on(timeline_.get(), c::timeline_finished, eng::Callable::from(this, [this] { on_timeline_finished(); }));
    on(skip_.get(), c::skip_requested, eng::Callable::from(this, [this] { skip_intro(); }));
    on(start_sequence_.get(), c::start_revealed, eng::Callable::from(this, [this] { on_start_revealed(); }));
    on(start_sequence_.get(), c::welcome_requested, eng::Callable::from(this, [this] { on_welcome_requested(); }));
    on(start_sequence_.get(), c::puzzle_requested, eng::Callable::from(this, [this] { on_puzzle_requested(); }));
    // The handlers below take the signal's arguments only to match their number, one here and four
    // for line_started, and ignore the values.
    on(dialogue_.get(), c::dialogue_started,
       eng::Callable::from(this, [this](const eng::Variant&) { on_dialogue_started(); }));
    on(dialogue_.get(), c::dialogue_finished,
       eng::Callable::from(this, [this](const eng::Variant&) { on_dialogue_finished(); }));
    on(dialogue_.get(), c::line_started,
       eng::Callable::from(this, [this](const eng::Variant&, const eng::Variant&, const eng::Variant&,
                                        const eng::Variant&) { duck_music(); }));
    if (connect_start_button_fallback && start_button_) {
        start_button_->connect(eng::signals::pressed,
                               eng::Callable::from(this, [this] { on_start_button_fallback_pressed(); }));
    }
}

// Shows one background and hides the others. Null stands for the desktop picture; if that is
// missing too, every background present is hidden.
void IntroDirector::show_background(eng::CanvasItem* chosen) {
    if (!chosen) chosen = desktop_bg_.get();
    for (eng::CanvasItem* background : {desktop_bg_.get(), mobile_bg_.get(), welcome_bg_.get(), gleamhaven_bg_.get()}) {
        if (background) background->set_visible(background == chosen);
    }
}

void IntroDirector::show_intro_page() {
    current_page_ = "intro";
    show_background(desktop_bg_.get());
}

void IntroDirector::show_welcome_page() {
    current_page_ = "welcome";
    show_background(welcome_bg_ ? welcome_bg_.get() : desktop_bg_.get());
    report("SHOW_WELCOME");
}

void IntroDirector::show_gleamhaven_page() {
    current_page_ = "gleamhaven";
    // Falls back step by step, from the gleamhaven picture to the welcome one and then to the
    // desktop one.
    show_background(gleamhaven_bg_ ? gleamhaven_bg_.get() : welcome_bg_ ? welcome_bg_.get() : desktop_bg_.get());
    report("SHOW_GLEAMHAVEN");
}

void IntroDirector::report(const std::string& label) const {
    if (!verbose_debug_logs) return;
    const auto flag = [](bool set) { return set ? std::string("true") : std::string("false"); };
    eng::log::print("=== INTRO DIRECTOR " + label + " ===");
    eng::log::print("current_page :" + current_page_);
    eng::log::print("intro_bg :" + flag(bool(desktop_bg_)));
    eng::log::print("welcome_bg :" + flag(bool(welcome_bg_)));
    eng::log::print("gleamhaven_bg :" + flag(bool(gleamhaven_bg_)));
    eng::log::print("intro_ui :" + flag(bool(intro_ui_)));
    eng::log::print("start_button :" + flag(bool(start_button_)));
    eng::log::print("timeline :" + flag(bool(timeline_)));
    eng::log::print("dialogue_system :" + flag(bool(dialogue_)));
    eng::log::print("start_sequence :" + flag(bool(start_sequence_)));
}

// Does nothing unless the music is playing. The earlier fade is killed first, since two tweens
// would otherwise both write volume_db and pull it to different ends.
void IntroDirector::fade_music_to(double volume_db) {
    eng::AudioStreamPlayer* music = music_.get();
    if (!music || !music->is_playing()) return;
    if (music_fade_) music_fade_->kill();
    music_fade_ = music->create_tween();
    music_fade_->tween_property(music, "volume_db", volume_db, music_fade_duration);
}

void IntroDirector::reveal_start() { probe(start_sequence_.get(), c::reveal_start); }

// Starts a run and ignores calls while one is going on. Skipping or finishing clears running_,
// after which the intro can be started again.
void IntroDirector::start_intro() {
    if (running_) return;
    running_ = true;
    dialogue_active_count_ = 0;
    show_intro_page();
    for (eng::Control* control : {intro_root_.get(), intro_ui_.get()}) {
        if (control) control->set_visible(true);
    }
    // The volume is set at once and not faded. A fade still under way has to be killed, or it
    // would overwrite the value in the next frames.
    if (eng::AudioStreamPlayer* music = music_.get()) {
        if (music_fade_) music_fade_->kill();
        music->set_volume_db(music_normal_volume_db);
        if (!music->is_playing()) music->play();
    }
    probe(effects_.get(), c::start_fx);
    if (timeline_ && timeline_->has_method(c::start_timeline)) {
        timeline_->call(c::start_timeline);
    } else {
        eng::log::warning("IntroDirector: IntroTimeline missing or has no start_timeline()");
    }
    report("START_INTRO");
}

// Works only during a run, so a second skip has no effect and intro_skipped is sent once per
// skipped run.
void IntroDirector::skip_intro() {
    if (!running_) return;
    // Cleared before the helpers are called: on_start_revealed returns early while running_ is
    // set, and reveal_start below may lead to it.
    running_ = false;
    dialogue_active_count_ = 0;
    probe(timeline_.get(), c::skip_timeline);
    probe(dialogue_.get(), c::cancel);
    probe(actors_.get(), c::stop_celebration);
    // Asks for each actor to be shown, as the steps that would have brought them in may not have
    // been reached.
    for (const char* name : kActorNames) probe(actors_.get(), c::show_actor_by_name, name);
    reveal_start();
    restore_music();
    emit_signal(c::intro_skipped);
    report("SKIP_INTRO");
}

// The step's name serves two purposes: it is the block for the dialogue node to play and the step
// for the actors node.
void IntroDirector::on_timeline_step_started(const std::string& step_name) {
    probe(dialogue_.get(), c::play_block, step_name);
    probe(actors_.get(), c::play_step, step_name);
}

// The regular end of a run. As in skip_intro, running_ is cleared before the start button is
// revealed, so that on_start_revealed does its work.
void IntroDirector::on_timeline_finished() {
    running_ = false;
    dialogue_active_count_ = 0;
    restore_music();
    reveal_start();
    // Comes after restore_music so that stopping has the last word when the setting asks for
    // silence.
    if (eng::AudioStreamPlayer* music = music_.get(); stop_music_when_intro_finishes && music && music->is_playing()) {
        music->stop();
    }
    emit_signal(c::intro_finished);
    report("TIMELINE_FINISHED");
}

void IntroDirector::on_start_revealed() {
    if (running_) return;
    restore_music();
    report("START_REVEALED");
}

// Reached straight from the button's pressed signal, without the start sequence, but leads to the
// same page and the same welcome_requested signal as on_welcome_requested.
void IntroDirector::on_start_button_fallback_pressed() {
    show_welcome_page();
    emit_signal(c::welcome_requested);
    report("START_BUTTON_FALLBACK_PRESSED");
}

// Passes the start sequence's request on as the director's own signal, after the page has been
// switched, so listeners find the welcome page already current.
void IntroDirector::on_welcome_requested() {
    show_welcome_page();
    emit_signal(c::welcome_requested);
}

void IntroDirector::on_puzzle_requested() {
    show_gleamhaven_page();
    emit_signal(c::puzzle_requested);
}

// Counts open dialogues because one may begin before another has ended.
void IntroDirector::on_dialogue_started() {
    dialogue_active_count_ += 1;
    duck_music();
}

void IntroDirector::on_dialogue_finished() {
    // Stops at zero: start_intro, skip_intro and on_timeline_finished reset the count, so a
    // finished signal can still arrive for a dialogue no longer counted.
    dialogue_active_count_ = std::max(0, dialogue_active_count_ - 1);
    // During a run the end of a dialogue does not bring the music back up from here; that is left
    // to on_timeline_finished or skip_intro.
    if (dialogue_active_count_ == 0 && !running_) restore_music();
}

}  // namespace game::intro
