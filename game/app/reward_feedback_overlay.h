// RewardFeedbackSystem: the short full-screen answer to a solved puzzle, a
// banner with a star near the top and a two-second reward video as large as
// the screen takes it at its own shape, on its own drawing layer 500 that lets the pointer
// through. Also a "+1" float for a snapped piece.
#pragma once

#include <string>

#include "engine/render/canvas_layer.h"
#include "engine/scene/node.h"
#include "engine/scene/timer.h"
#include "engine/ui/label.h"
#include "engine/video/video_stream_player.h"

namespace game::app {

class RewardFeedbackSystem : public eng::Node {
    ENG_CLASS(RewardFeedbackSystem, eng::Node)

    static constexpr const char* kDefaultVideo = "res://assets/video/rewards/reward_bird_rainbow_v1_1.ogv";
    static constexpr const char* kFallbackVideo = "res://assets/video/rewards/reward_bird_rainbow_v1.ogv";
    static constexpr const char* kDefaultCompletionText = "Great work today!";
    static constexpr int kBannerFont = 46, kSmallestBannerFont = 18;

    bool debug_prints = true;
    bool reward_bird_video_enabled = true;
    std::string reward_bird_video_path = kDefaultVideo;
    double reward_bird_show_seconds = 2.0;

    void show_completion_feedback(const std::string& text);
    // The banner in `box` (window pixels), its words fitted to it; an empty
    // box shows the video alone.
    void show_completion_feedback_at(const std::string& text, eng::Rect2 box);
    // The video from now on plays just beneath `below`, among its siblings,
    // as a backdrop: what is drawn over it (a finished picture, the buttons)
    // stays in sight. Without one it plays on the component's own layer.
    void set_video_backdrop(eng::Control* below);
    // A puzzle started: the video is asked for on a worker (see the .cpp).
    void prepare_completion_feedback();
    // The video opened on its player and its first picture decoded and made
    // ready to paint on the worker, all unseen, so the frame that shows the
    // video paints that picture over the whole window at once.
    void ready_completion_feedback();
    void show_piece_snap_feedback(eng::Vector2 world_pos, int piece_count);
    void hide_feedback();

    bool is_video_showing() const { return bird_busy_; }
    eng::CanvasLayer* layer() const { return layer_.get(); }
    eng::Label* completion_label() const { return completion_label_.get(); }
    eng::Label* coin_label() const { return coin_label_.get(); }
    eng::Control* video_holder() const { return video_holder_.get(); }
    eng::VideoStreamPlayer* video_player() const { return video_player_.get(); }

    void _enter_tree() override;

protected:
    static void bind_members(eng::ClassInfo& c);

private:
    void build_ui();
    void finalize_layout();
    // The banner's words, with their star, at a size that fits the screen's width.
    static void set_banner_text(eng::Label& banner, const std::string& text);
    void show_banner(eng::Label& banner);
    // The first of the configured, default and fallback videos that exists ("" for none).
    std::string reward_bird_video_file() const;
    // The player holding the reward video's stream, or null without one.
    eng::VideoStreamPlayer* player_with_video();
    void show_reward_bird_video();
    void hide_reward_bird_video();
    void log(const std::string& line) const;

    eng::WeakRef<eng::CanvasLayer> layer_;
    eng::WeakRef<eng::Label> completion_label_;
    eng::WeakRef<eng::Label> coin_label_;
    eng::WeakRef<eng::Control> video_holder_;
    eng::WeakRef<eng::VideoStreamPlayer> video_player_;
    eng::WeakRef<eng::Timer> timer_;
    bool bird_busy_ = false;
};

// Registers the component under its name and its packaged script path.
void register_reward_feedback_class();

}  // namespace game::app
