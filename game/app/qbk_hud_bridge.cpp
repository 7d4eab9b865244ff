/*
 * Keeps six labels filled from the signals of a kernel node and places them against the viewport.
 * _ready runs once: it resolves the kernel and the panel, finds or makes the labels, connects the
 * signals, pulls the current state and lays the lines out. After that, signal handlers write their
 * texts through set_line. kLines, the Line enum and labels_ share one index, and current_rtl_
 * carries the direction to apply_direction and layout_lines. Kernel, panel and labels are held by
 * weak references, so each use tests for null first.
 */
#include "game/app/qbk_hud_bridge.h"

#include "engine/core/format.h"
#include "engine/core/math_types.h"
#include "engine/core/string_utils.h"
#include "engine/os/log.h"
#include "engine/render/viewport.h"
#include "engine/scene/engine_signals.h"
#include "engine/ui/label.h"
#include "game/app/app_contract.h"

namespace game::app {

namespace {

// Callbacks this component binds and reaches only itself.
namespace own {
constexpr eng::MethodName layout_lines{"_layout_lines"};
constexpr eng::MethodName on_locale_changed{"_on_locale_changed"};
constexpr eng::MethodName on_progress_changed{"_on_progress_changed"};
constexpr eng::MethodName on_question_changed{"_on_question_changed"};
constexpr eng::MethodName on_wallet_changed{"_on_wallet_changed"};
}  // namespace own

struct HudLine {
    const char* name;
    int font_size;
    double height;
    double top_units;  // below top_margin, in units of line_gap
};

// Rows must stay in the order of Line. With top_margin 92 and line_gap 38, the wallet row starts
// at 92 + 38 * 1.2 = 137.6 and the progress row at 92 + 38 * 5.4 = 297.2. ensure_labels looks for
// these names in the panel, so a renamed row no longer picks up a label the scene provides.
constexpr HudLine kLines[QBKHudBridge::kLineCount] = {
    {"BridgeQuestionLabel", 22, 72, 0.0}, {"BridgeWalletLabel", 20, 32, 1.2}, {"BridgeStreakLabel", 20, 32, 2.4},
    {"BridgeLevelLabel", 20, 32, 3.4},    {"BridgeModeLabel", 20, 32, 4.4},   {"BridgeProgressLabel", 20, 32, 5.4},
};

// Indexes into both kLines and labels_; a new line needs an entry here, a row in kLines and a
// larger kLineCount.
enum Line { QUESTION, WALLET, STREAK, LEVEL, MODE, PROGRESS };

// Expects a percentage, not a fraction: 62.5 reads "Progress: 63%". The value is not clamped to
// 0..100.
std::string progress_text(double progress) { return eng::format("Progress: %d%%", eng::round_half_away(progress)); }

// The label is returned without a parent; the caller has to add it to a node, which then owns it.
eng::Label* make_label(const HudLine& line) {
    auto* label = new eng::Label();
    label->set_name(line.name);
    // Lets mouse input through to the controls beneath the text.
    label->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
    label->set_autowrap_mode(eng::AutowrapMode::WORD);
    label->set_clip_text(false);
    label->add_theme_font_size_override("font_size", line.font_size);
    label->add_theme_color_override("font_color", eng::Color(1, 0, 0, 1));
    label->add_theme_color_override("font_outline_color", eng::Color(0, 0, 0, 1));
    label->add_theme_constant_override("outline_size", 2);
    label->add_theme_color_override("font_shadow_color", eng::Color(0, 0, 0, 1));
    label->add_theme_constant_override("shadow_offset_x", 2);
    label->add_theme_constant_override("shadow_offset_y", 2);
    return label;
}

}  // namespace

void QBKHudBridge::bind_members(eng::ClassInfo& c) {
    c.property("kernel_path", &QBKHudBridge::kernel_path);
    c.property("hud_root_path", &QBKHudBridge::hud_root_path);
    c.property("status_panel_path", &QBKHudBridge::status_panel_path);
    c.property("debug_print", &QBKHudBridge::debug_print);
    c.property("rtl_right_margin", &QBKHudBridge::rtl_right_margin);
    c.property("ltr_left_margin", &QBKHudBridge::ltr_left_margin);
    c.property("top_margin", &QBKHudBridge::top_margin);
    c.property("line_gap", &QBKHudBridge::line_gap);
    c.property("status_width", &QBKHudBridge::status_width);
    c.method(contract::apply_state, &QBKHudBridge::apply_state, {"state"});
    c.method(own::layout_lines, &QBKHudBridge::layout_lines);
    c.method(own::on_question_changed, &QBKHudBridge::on_question_changed, {"question_text", "payload"});
    c.method(own::on_wallet_changed, &QBKHudBridge::on_wallet_changed, {"wallet_value", "wallet_text"});
    c.method(own::on_progress_changed, &QBKHudBridge::on_progress_changed, {"progress_value", "payload"});
    // Bound with a variable argument list so that a locale signal may carry no argument, the
    // locale alone, or the locale and the direction flag.
    c.method_vararg<QBKHudBridge>(own::on_locale_changed, [](QBKHudBridge& b, const eng::VariantList& args) {
        b.on_locale_changed(args);
        return eng::Variant();
    });
}

eng::Label* QBKHudBridge::line_label(int index) const {
    return index >= 0 && index < kLineCount ? labels_[std::size_t(index)].get() : nullptr;
}

// Tries the configured path first. A blank path, or one that leads nowhere, falls back to a search
// by name that starts at this node.
eng::Node* QBKHudBridge::resolve(const std::string& path, const char* fallback_name) const {
    if (!eng::trim(path).empty()) {
        if (eng::Node* node = get_node_or_null(eng::NodePath(eng::trim(path)))) return node;
    }
    return find_child(fallback_name, true);
}

void QBKHudBridge::_ready() {
    // A second run would connect the kernel and viewport signals again.
    if (started_) return;
    started_ = true;
    kernel_ = resolve(kernel_path, "GameKernel");
    auto* hud_root = dynamic_cast<eng::Control*>(resolve(hud_root_path, "HUD"));
    auto* panel = dynamic_cast<eng::Control*>(resolve(status_panel_path, "StatusPanel"));
    // Without a status panel the lines go straight into the HUD root; if that is missing too,
    // panel_ stays null and no labels are made.
    panel_ = panel != nullptr ? panel : hud_root;
    // Must come before wire_kernel, which may apply the kernel's state at once: set_line drops a
    // text whose label does not exist yet.
    ensure_labels();
    wire_kernel();
    if (eng::Viewport* viewport = eng::viewport_of(this)) {
        viewport->connect(eng::signals::size_changed, this, own::layout_lines);
    }
    layout_lines();
    // Places the lines a second time after the current call chain, with the viewport width as it
    // is by then.
    call_deferred(own::layout_lines);
    eng::log::print_if(debug_print, "[QBKHudBridge] ready");
}

void QBKHudBridge::ensure_labels() {
    eng::Control* panel = panel_.get();
    if (panel == nullptr) {
        eng::log::print_if(debug_print, "[QBKHudBridge] status_panel not found");
        return;
    }
    for (int i = 0; i < kLineCount; ++i) {
        // A label already in the panel is reused with its own styling. A child of that name that
        // is not a Label does not count, and a new label is added.
        auto* existing = dynamic_cast<eng::Label*>(panel->get_node_or_null(eng::NodePath(kLines[i].name)));
        if (existing == nullptr) {
            existing = make_label(kLines[i]);
            panel->add_child(existing);
        }
        labels_[std::size_t(i)] = existing;
    }
}

void QBKHudBridge::wire_kernel() {
    eng::Node* kernel = kernel_.get();
    if (kernel == nullptr) {
        eng::log::print_if(debug_print, "[QBKHudBridge] kernel not found");
        return;
    }
    const std::pair<eng::SignalName, eng::MethodName> hookups[] = {
        {contract::question_changed, own::on_question_changed},
        {contract::wallet_changed, own::on_wallet_changed},
        {contract::progress_changed, own::on_progress_changed},
        {contract::locale_changed, own::on_locale_changed},
        {contract::state_changed, contract::apply_state}};
    for (const auto& [signal, method] : hookups) {
        // Kernels may declare only some of these signals; the rest are skipped and their lines
        // change only through the others.
        if (kernel->has_signal(signal)) kernel->connect(signal, this, method);
    }
    // Signals sent before the connections were made are lost, so the current state is fetched once
    // here. Anything but a dictionary is ignored.
    if (kernel->has_method(contract::get_state)) {
        const eng::Variant state = kernel->call(contract::get_state);
        if (state.is_dictionary()) apply_state(state.as_dictionary());
    }
}

void QBKHudBridge::set_line(int index, const std::string& text) {
    if (eng::Label* label = line_label(index)) label->set_text(text);
}

// Writes all six lines each time. A key that values lacks writes its default and does not keep the
// earlier text: an empty dictionary gives "Streak: 1 day(s)", "Level: 1", "Mode: Jigsaw" and
// "Progress: 0%".
void QBKHudBridge::set_lines(const std::string& question, const eng::Dictionary& values) {
    set_line(QUESTION, question);
    set_line(WALLET, values.get(contract::wallet_text, "").to_string());
    set_line(STREAK, eng::format("Streak: %d day(s)", values.get(contract::streak, 1).to_int()));
    set_line(LEVEL, eng::format("Level: %d", values.get(contract::level, 1).to_int()));
    set_line(MODE, eng::format("Mode: %s", values.get(contract::mode, "Jigsaw").to_string()));
    set_line(PROGRESS, progress_text(values.get(contract::progress, 0.0).to_float()));
}

void QBKHudBridge::on_question_changed(const std::string& question_text, const eng::Dictionary& payload) {
    // Without a question label the whole update is dropped, the other five lines included.
    if (line_label(QUESTION) == nullptr) return;
    set_lines(question_text, payload);
    layout_lines();
}

void QBKHudBridge::on_wallet_changed(const eng::Variant&, const std::string& wallet_text) {
    set_line(WALLET, wallet_text);
}

void QBKHudBridge::on_progress_changed(double progress_value, const eng::Variant&) {
    set_line(PROGRESS, progress_text(progress_value));
}

void QBKHudBridge::on_locale_changed(const eng::VariantList& args) {
    current_locale_ = args.empty() ? std::string("en") : args[0].to_string();
    // A signal without the second argument means left to right, whatever the locale is.
    current_rtl_ = args.size() > 1 && args[1].to_bool();
    apply_direction();
    layout_lines();
}

// Serves both as the state_changed handler and as the receiver of the first state from
// wire_kernel. The direction has to be stored before apply_direction and layout_lines, which read
// it.
void QBKHudBridge::apply_state(const eng::Dictionary& state) {
    current_locale_ = state.get(contract::locale, "en").to_string();
    current_rtl_ = state.get(contract::is_rtl, false).to_bool();
    set_lines(state.get(contract::question_text, "").to_string(), state);
    apply_direction();
    layout_lines();
}

// Sets how text runs and aligns inside each label; moving the column to the other edge is left to
// layout_lines, so a change of direction needs both.
void QBKHudBridge::apply_direction() {
    for (const auto& ref : labels_) {
        eng::Label* label = ref.get();
        if (label == nullptr) continue;
        label->set_text_direction(current_rtl_ ? eng::Control::TEXT_DIRECTION_RTL : eng::Control::TEXT_DIRECTION_LTR);
        label->set_horizontal_alignment(current_rtl_ ? eng::Control::HORIZONTAL_ALIGNMENT_RIGHT
                                                     : eng::Control::HORIZONTAL_ALIGNMENT_LEFT);
        label->set_vertical_alignment(eng::Control::VERTICAL_ALIGNMENT_TOP);
    }
}

void QBKHudBridge::layout_lines() {
    if (panel_.get() == nullptr) return;
    const eng::Viewport* viewport = eng::viewport_of(this);
    // With no viewport the width is 0, which matters only for right to left, the one case that
    // measures from the right edge.
    const double width = viewport != nullptr ? viewport->get_visible_rect().size.x : 0.0;
    // For a viewport 1280 wide, right to left gives x = 1280 - 420 - 24 = 836, so the column ends
    // 24 short of the edge; left to right gives 24.
    const double x = current_rtl_ ? width - status_width - rtl_right_margin : ltr_left_margin;
    for (int i = 0; i < kLineCount; ++i) {
        eng::Label* label = line_label(i);
        if (label == nullptr) continue;
        label->set_position({x, top_margin + line_gap * kLines[i].top_units});
        label->set_size({status_width, kLines[i].height});
    }
}

}  // namespace game::app
