/*
 * Shows one text at a time and takes it away when its time is up. show_subtitle stores the text,
 * fills the label, shows the panel and starts the timer, whose timeout calls clear_subtitle to
 * undo all of it. The controls and the timer are built in _enter_tree; before that the text and
 * the visible flag are still kept and signals still go out, but nothing is drawn or timed. Blank
 * or disallowed text takes the same path as clearing.
 */
#include "game/services/subtitle_manager.h"

#include "engine/core/math_types.h"
#include "engine/core/string_utils.h"
#include "engine/render/canvas_layer.h"
#include "engine/scene/engine_signals.h"
#include "engine/scene/timer.h"
#include "engine/ui/label.h"
#include "engine/ui/margin_container.h"
#include "engine/ui/panel.h"
#include "game/services/accessibility_settings.h"
#include "game/services/global_lookup.h"
#include "game/services/services_contract.h"

namespace game::services {

void SubtitleManager::bind_members(eng::ClassInfo& c) {
    // The default of -1.0 stands for "no time given"; show_subtitle then estimates one from the
    // text.
    c.method(contract::show_subtitle, &SubtitleManager::show_subtitle, {"text", "duration"}, {-1.0});
    c.method(contract::clear_subtitle, &SubtitleManager::clear_subtitle);
    c.method(contract::set_visible_enabled, &SubtitleManager::set_visible_enabled, {"enabled"});
    c.method(contract::get_current_text, &SubtitleManager::get_current_text);
    c.property("current_text", &SubtitleManager::get_current_text);
    c.property("is_visible", &SubtitleManager::is_visible);
    c.signal(contract::subtitle_shown, {"text"});
    c.signal(contract::subtitle_cleared);
    c.signal(contract::subtitle_visibility_changed, {"visible"});
}

// Only the space character separates words, and runs of spaces add none: "a  b" counts as 2. Blank
// text counts as 1, so times worked out from the count are never zero.
int SubtitleManager::word_count(const std::string& text) {
    int words = 0;
    for (const std::string& part : eng::split(text, " ", false)) {
        if (!part.empty()) ++words;
    }
    return words < 1 ? 1 : words;
}

// Two words give 0.9 s, raised to 1.5; ten give 4.5 s; 23 give 10.35 s, cut to 10.
double SubtitleManager::subtitle_seconds(const std::string& text) {
    return eng::clamp_value(word_count(text) * 0.45, 1.5, 10.0);
}

void SubtitleManager::_enter_tree() {
    // Entering the tree again must not build a second set of controls and a second timer.
    if (started_) return;
    started_ = true;
    layer_ = new eng::CanvasLayer();
    layer_->set_name("SubtitleCanvasLayer");
    layer_->set_layer(kLayer);
    add_child(layer_);

    panel_ = new eng::Panel();
    panel_->set_name("SubtitlePanel");
    // With opposite sides anchored to the same point, these offsets make a panel 840 wide and 110
    // high. The margins below leave 804 by 86 for the label.
    panel_->set_offset(eng::SIDE_LEFT, 120);
    panel_->set_offset(eng::SIDE_RIGHT, 960);
    panel_->set_offset(eng::SIDE_TOP, 920);
    panel_->set_offset(eng::SIDE_BOTTOM, 1030);
    panel_->set_visible(false);
    layer_->add_child(panel_);

    auto* margin = new eng::MarginContainer();
    margin->set_name("SubtitleMargin");
    margin->set_anchors_and_offsets_preset(eng::Control::PRESET_FULL_RECT);
    margin->add_theme_constant_override("margin_left", 18);
    margin->add_theme_constant_override("margin_right", 18);
    margin->add_theme_constant_override("margin_top", 12);
    margin->add_theme_constant_override("margin_bottom", 12);
    panel_->add_child(margin);

    label_ = new eng::Label();
    label_->set_name("SubtitleLabel");
    label_->set_horizontal_alignment(eng::Control::HORIZONTAL_ALIGNMENT_CENTER);
    label_->set_vertical_alignment(eng::Control::VERTICAL_ALIGNMENT_CENTER);
    label_->set_autowrap_mode(eng::AutowrapMode::WORD);
    label_->set_h_size_flags(eng::Control::SIZE_EXPAND_FILL);
    label_->set_v_size_flags(eng::Control::SIZE_EXPAND_FILL);
    margin->add_child(label_);

    clear_timer_ = new eng::Timer();
    clear_timer_->set_name("SubtitleClearTimer");
    // One timeout per subtitle; a repeating timer would go on sending the cleared signals.
    clear_timer_->set_one_shot(true);
    add_child(clear_timer_);
    // Connected by name, so clear_subtitle has to stay bound in bind_members.
    clear_timer_->connect(eng::signals::timeout, this, contract::clear_subtitle);
}

// Read anew for each subtitle, so a changed setting counts from the next one. Without a settings
// node subtitles are allowed.
bool SubtitleManager::subtitles_allowed() const {
    auto* settings = find_global<AccessibilitySettings>(*this, AccessibilitySettings::kGlobalName);
    return settings == nullptr || settings->subtitles_enabled;
}

void SubtitleManager::show_subtitle(const std::string& text, double duration) {
    const std::string trimmed = eng::trim(text);
    // A refused text also removes the subtitle now on screen, rather than leaving an older one
    // beside newer speech.
    if (!subtitles_allowed() || trimmed.empty()) {
        clear_subtitle();
        return;
    }
    current_text_ = trimmed;
    is_visible_ = true;
    if (label_ != nullptr) label_->set_text(trimmed);
    if (panel_ != nullptr) panel_->set_visible(true);
    emit_signal(contract::subtitle_shown, trimmed);
    emit_signal(contract::subtitle_visibility_changed, true);
    // Any duration of zero or less means the estimate: six words stay 2.7 s.
    if (clear_timer_ != nullptr) clear_timer_->start(duration > 0.0 ? duration : subtitle_seconds(trimmed));
}

void SubtitleManager::clear_subtitle() {
    current_text_.clear();
    is_visible_ = false;
    if (label_ != nullptr) label_->set_text("");
    if (panel_ != nullptr) panel_->set_visible(false);
    // Stops the time still running when the subtitle is cleared early, so that it cannot end a
    // later one. Both signals below go out even if nothing was shown.
    if (clear_timer_ != nullptr) clear_timer_->stop();
    emit_signal(contract::subtitle_cleared);
    emit_signal(contract::subtitle_visibility_changed, false);
}

void SubtitleManager::set_visible_enabled(bool enabled) {
    if (!enabled) {
        clear_subtitle();
        return;
    }
    // Showing the held text again checks the accessibility setting once more and starts a fresh
    // estimated time.
    if (!current_text_.empty()) show_subtitle(current_text_);
}

}  // namespace game::services
