// The HUD bridge's six lines: where they stand for each writing direction,
// what the kernel's signals and state put into them.
#include <gtest/gtest.h>

#include "engine/render/viewport.h"
#include "engine/scene/headless_loop.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "game/app/qbk_hud_bridge.h"

using game::app::QBKHudBridge;

namespace {

// A kernel that declares every signal the bridge listens for, and a state.
class FullKernel : public eng::Node {
    ENG_CLASS(FullKernel, eng::Node)
    eng::Dictionary state;
    // What the bridge reads for its first values; an empty dictionary makes it fall back to its
    // defaults.
    eng::Dictionary get_state() const { return state; }

private:
    static void bind_members(eng::ClassInfo& c) {
        c.method("get_state", &FullKernel::get_state);
        c.signal("question_changed", {"question_text", "payload"});
        c.signal("wallet_changed", {"wallet_value", "wallet_text"});
        c.signal("progress_changed", {"progress_value", "payload"});
        c.signal("locale_changed", {"locale_code", "is_rtl"});
        c.signal("state_changed", {"state"});
    }
};

// The game kernel's own shape: locale_changed with the locale alone.
class LocaleOnlyKernel : public eng::Node {
    ENG_CLASS(LocaleOnlyKernel, eng::Node)

private:
    // Has no get_state and only one of the five signals, so the bridge must also work with a
    // kernel that offers just part of what it listens for.
    static void bind_members(eng::ClassInfo& c) { c.signal("locale_changed", {"new_locale"}); }
};

class HudBridgeTest : public ::testing::Test {
protected:
    // Held by pointer because the tree may be built only after the viewport root is installed in
    // SetUp.
    std::unique_ptr<eng::SceneTree> tree;
    eng::Node* host = nullptr;
    eng::Panel* panel = nullptr;

    void SetUp() override {
        // Must come before the tree is made, so that the tree's root is a viewport whose size the
        // test can set. The assertion below confirms it.
        eng::install_viewport_root();
        tree = std::make_unique<eng::SceneTree>();
        ASSERT_NE(eng::viewport_of(tree->get_root()), nullptr);
        // The positions expected in the tests are worked out from this width of 1280.
        eng::viewport_of(tree->get_root())->set_size({1280, 720});
        host = new eng::Node();
        host->set_name("Host");
        tree->get_root()->add_child(host);
    }

    void add_panel(const char* name = "StatusPanel") {
        panel = new eng::Panel();
        panel->set_name(name);
        host->add_child(panel);
    }
    template <class K>
    K* add_kernel() {
        auto* kernel = new K();
        kernel->set_name("GameKernel");
        host->add_child(kernel);
        return kernel;
    }
    // Call this last. The panel and kernel must already be under the host when the bridge enters
    // the tree, because that is when it looks for them and makes its labels.
    QBKHudBridge& add_bridge() {
        auto* bridge = new QBKHudBridge();
        bridge->debug_print = false;
        // The bridge finds what lies below it: it takes the host's children.
        host->reparent(bridge);
        tree->get_root()->add_child(bridge);
        return *bridge;
    }
    // Needs all six labels to exist, so use it only when a panel was added.
    static std::vector<double> tops(const QBKHudBridge& b) {
        std::vector<double> out;
        for (int i = 0; i < QBKHudBridge::kLineCount; ++i) out.push_back(b.line_label(i)->get_position().y);
        return out;
    }
};

}  // namespace

TEST_F(HudBridgeTest, ColumnStandsLeftForLeftToRightAndRightForRightToLeft) {
    add_panel();
    auto* kernel = add_kernel<FullKernel>();
    QBKHudBridge& bridge = add_bridge();
    ASSERT_NE(bridge.line_label(5), nullptr);
    EXPECT_EQ(bridge.line_label(0)->get_name(), "BridgeQuestionLabel");
    EXPECT_DOUBLE_EQ(bridge.line_label(0)->get_position().x, 24.0);
    // The first two steps are 45.6 (92 to 137.6 to 183.2) and the remaining three are 38. The
    // fractions are why the comparison uses a tolerance.
    const std::vector<double> expected{92.0, 137.6, 183.2, 221.2, 259.2, 297.2};
    const std::vector<double> got = tops(bridge);
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(got[i], expected[i], 1e-9) << i;
    EXPECT_DOUBLE_EQ(bridge.line_label(0)->get_size().x, 420.0);

    kernel->emit_signal("locale_changed", "fa", true);
    EXPECT_TRUE(bridge.is_rtl());
    for (int i = 0; i < QBKHudBridge::kLineCount; ++i) {
        // The right-hand column keeps the same margin of 24: 1280 - 420 - 24 = 836. At a width of
        // 1920 the same sum gives 1476.
        EXPECT_DOUBLE_EQ(bridge.line_label(i)->get_position().x, 836.0) << i;
        EXPECT_EQ(bridge.line_label(i)->get_horizontal_alignment(), eng::Control::HORIZONTAL_ALIGNMENT_RIGHT);
    }
    // A new viewport size lays the column out again.
    eng::viewport_of(tree->get_root())->set_size({1920, 1080});
    EXPECT_DOUBLE_EQ(bridge.line_label(3)->get_position().x, 1476.0);

    // A state without a direction counts as left to right. The earlier right-to-left setting is
    // not kept, and the column moves back at once.
    kernel->emit_signal("state_changed", eng::Dictionary{});
    EXPECT_FALSE(bridge.is_rtl());
    EXPECT_DOUBLE_EQ(bridge.line_label(3)->get_position().x, 24.0);
}

TEST_F(HudBridgeTest, LinesFollowTheKernelsSignalsAndState) {
    add_panel();
    auto* kernel = add_kernel<FullKernel>();
    // With nothing in the state, question and wallet stay empty while the other four lines show
    // their default values.
    kernel->state = eng::Dictionary{};
    QBKHudBridge& bridge = add_bridge();
    auto text = [&](int i) { return bridge.line_label(i)->get_text(); };
    EXPECT_EQ(text(0), "");
    EXPECT_EQ(text(1), "");
    EXPECT_EQ(text(2), "Streak: 1 day(s)");
    EXPECT_EQ(text(3), "Level: 1");
    EXPECT_EQ(text(4), "Mode: Jigsaw");
    EXPECT_EQ(text(5), "Progress: 0%");

    kernel->emit_signal("question_changed", "The cat sat.",
                        eng::Dictionary{{"streak", 4}, {"level", 3}, {"mode", "Words"}, {"progress", 42.5},
                                        {"wallet_text", "$0.20"}});
    EXPECT_EQ(text(0), "The cat sat.");
    EXPECT_EQ(text(1), "$0.20");
    EXPECT_EQ(text(2), "Streak: 4 day(s)");
    // Percentages are rounded to whole numbers, with the half going up: 42.5 shows as 43, and 42.4
    // below shows as 42.
    EXPECT_EQ(text(5), "Progress: 43%");
    kernel->emit_signal("progress_changed", 42.4, eng::Dictionary{});
    EXPECT_EQ(text(5), "Progress: 42%");
    // The line shows the text from the second argument as it stands, not the number 300.
    kernel->emit_signal("wallet_changed", 300, "$0.30");
    EXPECT_EQ(text(1), "$0.30");
}

TEST_F(HudBridgeTest, TheGameKernelsLocaleSignalKeepsTheColumnLeftToRight) {
    add_panel();
    auto* kernel = add_kernel<LocaleOnlyKernel>();
    QBKHudBridge& bridge = add_bridge();
    // No direction comes with this signal, and the bridge does not derive one from the code: "fa"
    // is stored, but the column stays on the left.
    kernel->emit_signal("locale_changed", "fa");
    EXPECT_EQ(bridge.get_current_locale(), "fa");
    EXPECT_FALSE(bridge.is_rtl());
    EXPECT_DOUBLE_EQ(bridge.line_label(0)->get_position().x, 24.0);
}

TEST_F(HudBridgeTest, AnExistingLabelIsKeptAndNoPanelMeansNoLabels) {
    add_panel();
    auto* own = new eng::Label();
    own->set_name("BridgeLevelLabel");
    own->add_theme_font_size_override("font_size", 40);
    panel->add_child(own);
    QBKHudBridge& bridge = add_bridge();
    EXPECT_EQ(bridge.line_label(3), own);
    // The test's label plus the five that the bridge had to create.
    EXPECT_EQ(panel->get_child_count(), 6);
    bridge.apply_state(eng::Dictionary{{"level", 7}});
    EXPECT_EQ(own->get_text(), "Level: 7");

    eng::SceneTree bare;
    auto* lonely = new QBKHudBridge();
    lonely->debug_print = false;
    bare.get_root()->add_child(lonely);
    EXPECT_EQ(lonely->line_label(0), nullptr);
    // Without labels, applying a state and laying out must simply do nothing. There is no
    // expectation here; returning normally is the check.
    lonely->apply_state(eng::Dictionary{{"level", 2}});
    lonely->layout_lines();
}
