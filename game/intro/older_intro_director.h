// IntroDirector: the orchestrator of the older intro stage. It lays the
// intro screen out, shows one of three page backgrounds, makes the subtitle
// and speaker labels, starts and skips the intro through its children (the
// timed script, dialogue service, actor animation, scenery effects, skip and
// start-sequence controllers), relays the START press, and lowers the intro
// music while dialogue plays.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio_stream_player.h"
#include "engine/render/canvas_item.h"
#include "engine/scene/object.h"
#include "engine/scene/tween.h"
#include "engine/ui/base_button.h"
#include "engine/ui/control.h"
#include "engine/ui/label.h"

namespace game::intro {

// Keeps the scene nodes it works with only as weak references, so it owns none of them and a node
// that leaves the scene turns its reference null. Paths and volumes are public fields with working
// defaults, while the running flag, page name and dialogue count can be read from outside but
// changed only by the class.
class IntroDirector : public eng::Node {
    ENG_CLASS(IntroDirector, eng::Node)

public:
    bool auto_play_on_ready = true;
    bool force_single_desktop_background = true;
    bool use_mobile_background_by_ratio = false;
    double mobile_ratio_threshold = 0.8;
    std::string subtitle_label_name = "IntroSubtitle";
    std::string actor_name_label_name = "ActorName";
    std::string intro_bg_desktop_path = "../IntroBG";
    std::string intro_bg_mobile_path = "../BG_Blur";
    std::string intro_ui_path = "../IntroUI";
    std::string intro_music_path = "../IntroMusic";
    std::string welcome_bg_path = "../QBK_BG/BG_Welcome";
    std::string gleamhaven_bg_path = "../QBK_BG/BG_Starling";
    // This path and the five below climb to the parent and come down again through a node named
    // IntroDirector, so they resolve only while a node of that name sits there. Renaming it means
    // changing all six.
    std::string intro_timeline_path = "../IntroDirector/IntroTimeline";
    std::string dialogue_system_path = "../IntroDirector/DialogueSystem";
    std::string character_animation_controller_path = "../IntroDirector/CharacterAnimationController";
    std::string fx_controller_path = "../IntroDirector/FXController";
    std::string skip_controller_path = "../IntroDirector/SkipController";
    std::string start_sequence_controller_path = "../IntroDirector/StartSequenceController";
    // Volumes are in decibels: -22 leaves about 8 percent of the amplitude (10^(-22/20) is roughly
    // 0.079), and 0 plays the stream unchanged.
    double music_duck_volume_db = -22.0;
    double music_normal_volume_db = 0.0;
    double music_fade_duration = 0.35;
    bool stop_music_when_intro_finishes = false;
    bool rebind_children_after_configure = true;
    bool connect_start_button_fallback = true;
    bool verbose_debug_logs = true;

    void start_intro();
    void skip_intro();
    void show_intro_page();
    void show_welcome_page();
    void show_gleamhaven_page();

    bool is_running() const { return running_; }
    // Returns a reference to the live member, so copy the string if the value must outlast a page
    // change.
    const std::string& current_page() const { return current_page_; }
    int dialogue_active_count() const { return dialogue_active_count_; }
    // A borrowed pointer that is null once the label is gone, so check it at each use and do not
    // store it.
    eng::Label* subtitle_label() const { return subtitle_label_.get(); }
    eng::Label* actor_name_label() const { return actor_name_label_.get(); }

    void _ready() override;

private:
    static void bind_members(eng::ClassInfo& c);

    void resolve_backgrounds();
    void layout_screen();
    void make_labels();
    void configure_children();
    void connect_children();
    void show_background(eng::CanvasItem* chosen);
    void report(const std::string& label) const;
    void fade_music_to(double volume_db);
    // Ducking and restoring differ only in their target and share one fade routine. The target is
    // read at call time, so a changed volume setting counts from the next fade on.
    void duck_music() { fade_music_to(music_duck_volume_db); }
    void restore_music() { fade_music_to(music_normal_volume_db); }
    void reveal_start();

    void on_timeline_step_started(const std::string& step_name);
    // IntroTimeline emits timeline_finished only when a run reaches its end. Stopping it emits
    // nothing, so a skip cannot rely on this handler.
    void on_timeline_finished();
    void on_start_revealed();
    void on_start_button_fallback_pressed();
    void on_welcome_requested();
    void on_puzzle_requested();
    void on_dialogue_started();
    void on_dialogue_finished();

    bool running_ = false;
    std::string current_page_ = "intro";
    int dialogue_active_count_ = 0;
    std::shared_ptr<eng::Tween> music_fade_;

    eng::WeakRef<eng::Control> intro_root_;
    eng::WeakRef<eng::CanvasItem> desktop_bg_;
    eng::WeakRef<eng::CanvasItem> mobile_bg_;
    eng::WeakRef<eng::CanvasItem> welcome_bg_;
    eng::WeakRef<eng::CanvasItem> gleamhaven_bg_;
    eng::WeakRef<eng::Control> intro_ui_;
    eng::WeakRef<eng::AudioStreamPlayer> music_;
    eng::WeakRef<eng::Node> timeline_;
    eng::WeakRef<eng::Node> dialogue_;
    eng::WeakRef<eng::Node> actors_;
    eng::WeakRef<eng::Node> effects_;
    eng::WeakRef<eng::Node> skip_;
    eng::WeakRef<eng::Node> start_sequence_;
    eng::WeakRef<eng::Label> subtitle_label_;
    eng::WeakRef<eng::Label> actor_name_label_;
    eng::WeakRef<eng::BaseButton> start_button_;
};

}  // namespace game::intro
