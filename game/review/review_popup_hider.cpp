#include "game/review/review_popup_hider.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/string_utils.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/rich_text_label.h"

namespace game::review {

namespace {

// A name or text as the pass reads it, in lower case. The pass runs over
// every node on every frame the scene changes (each frame of a
// celebration's bursts): plain ASCII, the usual case, is matched where it
// stands, without a lower-cased copy per node; other text is lowered once.
class Lowered {
public:
    explicit Lowered(std::string_view text) : text_(text) {
        if (!eng::is_ascii(text)) {
            lowered_ = eng::to_lower(text);
            text_ = lowered_;
        }
    }

    // Whether it holds the needle (lower case, ASCII).
    bool contains(std::string_view needle) const {
        if (needle.empty()) return false;
        const auto same = [](char a, char b) { return (a >= 'A' && a <= 'Z' ? char(a + 32) : a) == b; };
        return std::search(text_.begin(), text_.end(), needle.begin(), needle.end(), same) != text_.end();
    }
    bool has(std::initializer_list<std::string_view> needles) const {
        return std::any_of(needles.begin(), needles.end(), [this](std::string_view n) { return contains(n); });
    }

private:
    std::string_view text_;
    std::string lowered_;
};

enum class Kind { other, control, label, rich_text, button };

// What a node is, found once per class (a class without a class info of its
// own is of its parent's kind): the pass runs on every frame the scene
// changes, over every node, and a cast per node and kind cost most of it.
// Main thread only.
Kind kind_of(const eng::Node& node) {
    static std::unordered_map<const eng::ClassInfo*, Kind> by_class;
    const auto [at, added] = by_class.try_emplace(&node.get_class_info(), Kind::other);
    if (added) {
        at->second = dynamic_cast<const eng::Label*>(&node)           ? Kind::label
                     : dynamic_cast<const eng::RichTextLabel*>(&node) ? Kind::rich_text
                     : dynamic_cast<const eng::Button*>(&node)        ? Kind::button
                     : dynamic_cast<const eng::Control*>(&node)       ? Kind::control
                                                                      : Kind::other;
    }
    return at->second;
}

std::string_view control_text(const eng::Control& control, Kind kind) {
    switch (kind) {
    case Kind::label: return static_cast<const eng::Label&>(control).get_text();
    case Kind::rich_text: return static_cast<const eng::RichTextLabel&>(control).get_text();
    case Kind::button: return static_cast<const eng::Button&>(control).get_text();
    default: return {};
    }
}

bool is_legacy_popup(const eng::Control& control, Kind kind) {
    const Lowered name(control.get_name());
    if (name.contains("quote") || (name.contains("helper") && name.has({"lesson", "puzzle", "tip"})) ||
        (name.contains("legacy") && name.has({"lesson", "review", "learn"})) ||
        (name.contains("fallback") && name.has({"lesson", "review", "learn"}))) {
        return true;
    }
    const std::string_view shown = control_text(control, kind);
    return !shown.empty() &&
           Lowered(shown).has({"learn, solve, and build your progress", "current lesson:", "every replay can ask a new question"});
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

struct Pass {
    const PopupHiderScope& scope;
    PopupJudgements judged;  // this pass's, for the next
    int hidden = 0;

    void judge(eng::Control& control, Kind kind) {
        const std::uint64_t changes = control.own_text_changes();
        if (scope.judged != nullptr) {
            const auto before = scope.judged->find(control.get_instance_id());
            if (before != scope.judged->end() && before->second == changes) {
                judged.emplace(before->first, changes);
                return;
            }
        }
        if (is_legacy_popup(control, kind)) {
            hide(control);
            ++hidden;
        } else if (scope.judged != nullptr) {
            judged.emplace(control.get_instance_id(), changes);
        }
    }

    void visit(eng::Node* node) {
        if (listed(scope.protected_branches, node)) return;
        if (const Kind kind = kind_of(*node); kind != Kind::other && !listed(scope.protected_nodes, node)) {
            judge(*static_cast<eng::Control*>(node), kind);
        }
        // By index: no copy of the child list per node (hiding adds or takes none).
        for (int i = 0; i < node->get_child_count(); ++i) visit(node->get_child(i));
    }
};

}  // namespace

int hide_legacy_review_popups(const PopupHiderScope& scope) {
    Pass pass{scope, {}, 0};
    if (scope.judged != nullptr) pass.judged.reserve(scope.judged->size());
    for (eng::Node* root : scope.roots) {
        if (root == nullptr) continue;
        for (eng::Node* child : root->get_children()) pass.visit(child);
    }
    if (scope.judged != nullptr) *scope.judged = std::move(pass.judged);
    return pass.hidden;
}

}  // namespace game::review
