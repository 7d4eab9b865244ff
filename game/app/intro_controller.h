// IntroController: the passive start-up observer. It claims the single boot
// mark on the tree root (a second observer is blocked and freed), finds the
// intro's nodes and the page backgrounds, hides the pages, keeps the intro
// visible and logs the intro signals it observes. It owns nothing: its start
// and page operations only log that they are ignored.
#pragma once

#include <string>

#include "engine/scene/node.h"
#include "game/app/page_set.h"

namespace eng {
class Camera2D;
}

namespace game::app {

class IntroController : public eng::Node {
    ENG_CLASS(IntroController, eng::Node)

public:
    static constexpr const char* kBootMark = "__quillbrook_main_game_controller_owner__";

    bool game_started = false;
    bool intro_finished = false;
    bool dialogue_finished = false;
    bool page_mode_active = false;
    std::string current_page_name;

    void start_game();
    void show_welcome();
    void show_starlingmoor();
    void show_vancouver();
    void on_start_button_pressed();
    bool _call_first() const { return false; }
    // The intro camera (the intro root's camera child, else the first camera
    // below root_node): enabled, centred and zoomed in for the intro; off and
    // plain for the pages. Without a camera they do nothing.
    void _apply_intro_camera();
    void _apply_page_camera();
    bool has_claimed_boot() const { return boot_claimed_; }
    eng::Node* get_page_holder() const { return page_holder_.get(); }
    eng::CanvasItem* get_page(PageSet::Page page) const { return pages_.get(page); }

    void _enter_tree() override;
    void _exit_tree() override;

private:
    static void bind_members(eng::ClassInfo& c);
    bool claim_single_commander_boot();
    void find_nodes_safely();
    void find_page_backgrounds();
    void connect_intro_signals();
    void show_intro_passive();
    void debug_intro_state() const;
    void on_intro_finished_observed();
    eng::Camera2D* find_intro_camera() const;

    bool started_ = false;
    bool boot_claimed_ = false;
    std::string claimed_path_;
    eng::WeakRef<eng::Node> root_node_;
    eng::WeakRef<eng::Node> presentation_, intro_layer_, intro_root_, intro_bg_, intro_ui_, intro_music_, game_music_,
        start_button_, intro_director_, intro_timeline_, start_sequence_, dialogue_system_, character_animation_;
    eng::WeakRef<eng::Node> page_holder_;
    PageSet pages_;
};

}  // namespace game::app
