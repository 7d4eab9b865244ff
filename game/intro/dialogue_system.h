// DialogueSystem: the intro's dialogue and subtitle service. It turns a
// dialogue key into one subtitle line and one speaker name, writes them into
// two labels of the intro scene (right to left for right-to-left languages),
// and announces each played line with dialogue_started and, after its
// reading time, dialogue_finished. Texts of the interface-text service win
// over its own table of the 21 intro lines. It plays no audio.
#pragma once

#include <string>

#include "engine/core/variant.h"
#include "engine/scene/coroutine.h"
#include "engine/scene/node.h"
#include "engine/ui/label.h"

namespace game::intro {

class DialogueSystem : public eng::Node {
    ENG_CLASS(DialogueSystem, eng::Node)

public:
    std::string subtitle_label_path;
    std::string actor_name_label_path;
    std::string voice_squirrel_path;
    std::string voice_farmer_path;
    std::string i18n_service_path = "/root/QbkI18nService";
    std::string default_language = "en";
    std::string fallback_language = "en";
    bool debug_prints = true;
    bool voice_playback_enabled = false;

    void _enter_tree() override;

    // Shows the line and announces it; the task ends after dialogue_finished.
    eng::Task play_dialogue(std::string dialogue_key);
    void show_dialogue_text(const std::string& dialogue_key);
    eng::Task play_line(std::string dialogue_key);
    void set_locale(const std::string& locale_code);
    const std::string& get_locale() const { return language_; }
    bool is_voice_playing(const std::string& dialogue_key) const;

    // The line's text for a trimmed key, empty when missing; exposed for tests
    // through the played labels, and for the reading time below.
    std::string lookup_text(const std::string& key) const;
    std::string lookup_speaker(const std::string& key) const;
    eng::Label* subtitle_label() const;
    eng::Label* actor_name_label() const;

    // A line's reading time: 0.38 s a word, at least 1.6 s.
    static double line_duration(const std::string& text);
    // "fa_IR" and "fa-IR" give "fa"; blank gives "".
    static std::string reduce_locale(const std::string& code);
    static std::string clean_line(const std::string& text);
    static std::string clean_speaker(const std::string& name);
    static bool is_rtl_language(const std::string& language);

private:
    static void bind_members(eng::ClassInfo& c);
    void bind_collaborators();
    void build_table();
    void connect_i18n();
    void detect_language();
    void apply_text_direction();
    // Steps 1 to 4 of playing a line: false when nothing was shown.
    bool show_line(const std::string& key, bool log_empty_key);
    std::string i18n_text(const eng::MethodName& method, const std::string& key) const;
    std::string column(const eng::Dictionary& row, std::string_view field) const;
    void log(const std::string& line) const;

    eng::WeakRef<eng::Label> subtitle_label_;
    eng::WeakRef<eng::Label> actor_name_label_;
    eng::WeakRef<eng::Node> voice_squirrel_;
    eng::WeakRef<eng::Node> voice_farmer_;
    eng::WeakRef<eng::Node> i18n_service_;
    std::string language_ = "en";
    eng::Dictionary table_;
};

}  // namespace game::intro
