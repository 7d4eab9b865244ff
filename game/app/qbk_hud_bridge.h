// QBKHudBridge: six status lines (question, wallet, streak, level, mode and
// progress) in one column of a status panel, at the left edge, or at the
// right edge for a right-to-left language, laid out again whenever the
// viewport changes size. The texts come from the game kernel's signals and
// state, each used only when the kernel declares it.
#pragma once

#include <array>
#include <string>

#include "engine/core/variant.h"
#include "engine/scene/node.h"

namespace eng {
class Control;
class Label;
}  // namespace eng

namespace game::app {

class QBKHudBridge : public eng::Node {
    ENG_CLASS(QBKHudBridge, eng::Node)

    static constexpr int kLineCount = 6;

    std::string kernel_path;
    std::string hud_root_path;
    std::string status_panel_path;
    bool debug_print = true;
    double rtl_right_margin = 24.0;
    double ltr_left_margin = 24.0;
    double top_margin = 92.0;
    double line_gap = 38.0;
    double status_width = 420.0;

    // The line labels in column order; nullptr where none exists.
    eng::Label* line_label(int index) const;
    bool is_rtl() const { return current_rtl_; }
    std::string get_current_locale() const { return current_locale_; }

    void apply_state(const eng::Dictionary& state);
    void layout_lines();

    void _ready() override;

private:
    static void bind_members(eng::ClassInfo& c);
    eng::Node* resolve(const std::string& path, const char* fallback_name) const;
    void ensure_labels();
    void wire_kernel();
    void apply_direction();
    void set_lines(const std::string& question, const eng::Dictionary& values);
    void set_line(int index, const std::string& text);
    void on_question_changed(const std::string& question_text, const eng::Dictionary& payload);
    void on_wallet_changed(const eng::Variant& wallet_value, const std::string& wallet_text);
    void on_progress_changed(double progress_value, const eng::Variant& payload);
    void on_locale_changed(const eng::VariantList& args);

    bool started_ = false;
    std::string current_locale_ = "en";
    bool current_rtl_ = false;
    eng::WeakRef<eng::Node> kernel_;
    eng::WeakRef<eng::Control> panel_;
    std::array<eng::WeakRef<eng::Label>, kLineCount> labels_;
};

}  // namespace game::app
