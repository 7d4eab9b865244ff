// QBKLauncher: the start scene of the game. It shows the stand-alone intro
// and, on the intro's first intro_handoff_requested, builds the runtime
// scene once below RuntimeContainer, hands the intro to the home controller
// at MainGame/StarlingmoorRoot, then makes the runtime scene the current
// scene and frees itself with the intro. Each wait is one frame. A failed
// runtime build is reported and opens the hand-off again. While the intro
// plays it runs the intro-time warm-up.
#pragma once

#include <string>

#include "engine/scene/coroutine.h"
#include "engine/scene/node.h"
#include "game/app/intro_time_warmup.h"

namespace game::app {

class QBKLauncher : public eng::Node {
    ENG_CLASS(QBKLauncher, eng::Node)

    static constexpr const char* INTRO_SCENE_PATH = "res://assets/scenes/qbk_intro_standalone.json";
    static constexpr const char* RUNTIME_SCENE_PATH = "res://assets/scenes/qbk_runtime_master.json";
    static constexpr const char* RUNTIME_CONTROLLER_PATH = "MainGame/StarlingmoorRoot";

    // Other scene files in place of the packaged ones (tests); takes effect
    // when set before the launcher enters the tree.
    void set_scene_paths(std::string intro_scene_path, std::string runtime_scene_path);

    void _ready() override;
    // The intro-time warm-up's slice, while the intro plays.
    void _process(double delta) override;

    void _load_intro();
    // Connects every not yet connected node that declares the hand-off
    // signal, the node itself bound as the argument. Returns the number of
    // new connections.
    int _connect_handoff_signals_recursive(eng::Node* root);
    eng::Task _on_intro_handoff_requested(eng::Node* source_node);
    eng::Task _create_runtime_once();
    void _promote_runtime_to_current_scene();
    // The intro scene's root while it exists, else nullptr.
    eng::Node* source_node_or_null() const;

    eng::Node* intro_instance() const { return intro_instance_.get(); }
    eng::Node* runtime_instance() const { return runtime_instance_.get(); }
    bool is_handoff_started() const { return handoff_started_; }
    bool is_runtime_promoted() const { return runtime_promoted_; }

private:
    static void bind_members(eng::ClassInfo& c);
    // Failure of the runtime build: report, drop the instance, reopen the guard.
    void fail_runtime(const std::string& message);

    std::string intro_scene_path_ = INTRO_SCENE_PATH;
    std::string runtime_scene_path_ = RUNTIME_SCENE_PATH;
    eng::WeakRef<eng::Node> intro_instance_;
    eng::WeakRef<eng::Node> runtime_instance_;
    bool handoff_started_ = false;
    bool runtime_promoted_ = false;
    IntroTimeWarmup warmup_;
};

}  // namespace game::app
