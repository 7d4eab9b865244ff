// IntroTimeline: the older timed intro script. Four timed events over 45 s
// show dialogue lines, play actor presets and a celebration of actor and
// scenery presets, each step reported by signals. A start waits, where
// needed, until the interface texts are there.
#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/coroutine.h"
#include "engine/scene/node.h"
#include "engine/scene/object.h"

namespace game::intro {

class IntroTimeline : public eng::Node {
    ENG_CLASS(IntroTimeline, eng::Node)

public:
    bool auto_play_on_ready = false;
    double total_intro_seconds = 45.0;
    bool debug_prints = true;
    bool qbk_intro_piece_layer_owns_final_start = true;
    bool stop_existing_timeline_on_restart = true;
    bool wait_for_i18n_before_start = true;
    std::string i18n_root_path = "/root/QbkI18nService";
    std::string dialogue_system_path;
    std::string character_animation_controller_path;
    std::string fx_controller_path;
    std::string start_sequence_controller_path;
    std::string intro_music_path;

    void start_timeline() { start_intro_timeline(); }
    void start_intro_timeline();
    void stop_intro_timeline();
    bool is_intro_timeline_running() const { return running_; }
    double get_elapsed_seconds() const;
    eng::Dictionary get_piece_to_target_map() const;
    eng::Dictionary get_piece_content_map() const;

    void _ready() override;

private:
    static void bind_members(eng::ClassInfo& c);

    void look_up_collaborators();
    eng::Node* find_i18n_service() const;
    bool texts_ready_now() const;
    void on_translations_loaded();
    void on_locale_loaded();
    void start_if_waiting(const char* reason);
    void end_run();
    eng::Task run(std::uint64_t run_id);
    void execute_event(std::size_t index);
    void log(const std::string& message) const;

    eng::RunToken runs_;
    bool running_ = false;
    std::uint64_t started_msec_ = 0;
    bool start_requested_ = false;
    bool i18n_ready_ = false;
    bool i18n_connected_ = false;
    eng::WeakRef<eng::Node> dialogue_;
    eng::WeakRef<eng::Node> actors_;
    eng::WeakRef<eng::Node> effects_;
    eng::WeakRef<eng::Node> start_sequence_;
    eng::WeakRef<eng::Node> music_;
};

}  // namespace game::intro
