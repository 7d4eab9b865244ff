// MainGameController: the hand-off forwarder. At the end of its first frame
// it follows the intro root's hand-off and finished signals; on a hand-off
// it asks a commander (the first node found at the known places, else any
// node named after the brand world) to start, then shuts the intro layer
// down for good. Bind, hand-off and shutdown each happen at most once.
#pragma once

#include "engine/scene/member_name.h"
#include "engine/scene/node.h"

namespace game::app {

class MainGameController : public eng::Node {
    ENG_CLASS(MainGameController, eng::Node)

public:
    void start_game() { start_game_flow(); }
    void start_game_flow() { start_game_from_intro(nullptr); }
    void start_game_from_intro(eng::Node* source);
    void _on_intro_handoff_requested(eng::Node* source) { start_game_from_intro(source); }
    void _on_intro_finished(eng::Node* source) { start_game_from_intro(source); }
    void resume_game_flow();
    void pause_game_flow();
    void refresh_starlingmoor_hud();

    // The commander the hand-off goes to; nullptr when none.
    eng::Node* find_commander() const;
    bool is_bound() const { return bind_done_; }
    bool is_intro_shut_down() const { return shutdown_done_; }

    void _enter_tree() override;

private:
    static void bind_members(eng::ClassInfo& c);
    void late_boot();
    void kill_intro_completely();
    // At the end of the frame: the first of the two that the commander offers.
    void pass_to_commander(eng::MethodName preferred, eng::MethodName fallback);
    eng::Node* first_below_root(std::initializer_list<const char*> paths) const;

    bool bind_done_ = false;
    bool handoff_done_ = false;
    bool shutdown_done_ = false;
    bool boot_deferred_ = false;
};

}  // namespace game::app
