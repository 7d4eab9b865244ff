#include "game/review/review_popup_hider.h"

#include <algorithm>
#include <array>

#include "engine/core/string_utils.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/rich_text_label.h"

namespace game::review {

namespace {

bool has(std::string_view text, std::initializer_list<std::string_view> needles) {
    return std::any_of(needles.begin(), needles.end(), [&](std::string_view n) { return eng::contains(text, n); });
}

std::string control_text(const eng::Control& control) {
    if (const auto* label = dynamic_cast<const eng::Label*>(&control)) return label->get_text();
    if (const auto* rich = dynamic_cast<const eng::RichTextLabel*>(&control)) return rich->get_text();
    if (const auto* button = dynamic_cast<const eng::Button*>(&control)) return button->get_text();
    return {};
}

bool is_legacy_popup(const eng::Control& control) {
    const std::string name = eng::to_lower(control.get_name());
    const std::string text = eng::to_lower(control_text(control));
    return eng::contains(name, "quote") || (eng::contains(name, "helper") && has(name, {"lesson", "puzzle", "tip"})) ||
           (eng::contains(name, "legacy") && has(name, {"lesson", "review", "learn"})) ||
           (eng::contains(name, "fallback") && has(name, {"lesson", "review", "learn"})) ||
           has(text, {"learn, solve, and build your progress", "current lesson:", "every replay can ask a new question"});
}

void hide(eng::Control& control) {
    control.set_visible(false);
    control.set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
    eng::Color colour = control.get_modulate();
    colour.a = 0;
    control.set_modulate(colour);
    control.set_offset(eng::SIDE_LEFT, -10000);
    control.set_offset(eng::SIDE_TOP, -10000);
    control.set_offset(eng::SIDE_RIGHT, -9900);
    control.set_offset(eng::SIDE_BOTTOM, -9900);
}

bool listed(const std::vector<eng::Node*>& nodes, const eng::Node* node) {
    return std::find(nodes.begin(), nodes.end(), node) != nodes.end();
}

int visit(eng::Node* node, const PopupHiderScope& scope) {
    if (listed(scope.protected_branches, node)) return 0;
    int hidden = 0;
    if (auto* control = dynamic_cast<eng::Control*>(node); control != nullptr && !listed(scope.protected_nodes, node) &&
                                                           is_legacy_popup(*control)) {
        hide(*control);
        ++hidden;
    }
    for (eng::Node* child : node->get_children()) hidden += visit(child, scope);
    return hidden;
}

}  // namespace

int hide_legacy_review_popups(const PopupHiderScope& scope) {
    int hidden = 0;
    for (eng::Node* root : scope.roots) {
        if (root == nullptr) continue;
        for (eng::Node* child : root->get_children()) hidden += visit(child, scope);
    }
    return hidden;
}

}  // namespace game::review
