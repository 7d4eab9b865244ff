// SubtitleManager: one subtitle panel near the bottom of the screen on a
// drawing layer of its own, cleared by its own one-shot timer. A subtitle
// without a given time stays words x 0.45 s, between 1.5 and 10 s.
#pragma once

#include <string>

#include "engine/scene/node.h"

namespace eng {
class CanvasLayer;
class Label;
class Panel;
class Timer;
}  // namespace eng

namespace game::services {

class SubtitleManager : public eng::Node {
    ENG_CLASS(SubtitleManager, eng::Node)

    static constexpr const char* kGlobalName = "SubtitleManager";
    static constexpr int kLayer = 100;

    void show_subtitle(const std::string& text, double duration = -1.0);
    void clear_subtitle();
    void set_visible_enabled(bool enabled);
    std::string get_current_text() const { return current_text_; }
    bool is_visible() const { return is_visible_; }

    // Words are the parts between blanks, at least one.
    static int word_count(const std::string& text);
    static double subtitle_seconds(const std::string& text);

    eng::Panel* panel() const { return panel_; }
    eng::Label* label() const { return label_; }
    eng::Timer* clear_timer() const { return clear_timer_; }

    void _enter_tree() override;

private:
    static void bind_members(eng::ClassInfo& c);
    bool subtitles_allowed() const;

    bool started_ = false;
    std::string current_text_;
    bool is_visible_ = false;
    eng::CanvasLayer* layer_ = nullptr;
    eng::Panel* panel_ = nullptr;
    eng::Label* label_ = nullptr;
    eng::Timer* clear_timer_ = nullptr;
};

}  // namespace game::services
