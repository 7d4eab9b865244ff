// The celebration of a puzzle solved by pointer input, looked at as it plays
// in four windows: nothing of it lies over a visible button, its words,
// banners, panels and $ cards lie over neither each other, the sentence
// card nor the finished picture, no words show twice at once, the reward
// video plays beneath the picture, and BACK HOME goes home at its first tap.
#include <algorithm>
#include <map>
#include <span>
#include <string_view>

#include "engine/core/string_utils.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "tests/game/hub/play_road_fixture.h"
#include "tools/solve_board.h"

namespace hub_test {
namespace {

struct CelebrationCase {
    eng::Vector2i size;
    double tap_after;  // seconds after the last drop, BACK HOME is tapped
};

constexpr CelebrationCase kCases[] = {
    {{390, 844}, 0.05}, {{844, 390}, 0.6}, {{1280, 720}, 1.4}, {{1920, 1080}, 2.3}};

// The effects that carry words (or a $) and take a box of their own.
constexpr std::string_view kWordPrefixes[] = {"AAA_RewardText_", "AAA_REAL_CinematicBanner_", "AAA_CinematicCentPanel",
                                              "AAA_REAL_PlusOne_", "AAA_VISIBLE_COIN_REWARD_", "AAA_BigRewardBanner_"};
// The coin counter and its glow belong to the screen, not to the celebration.
constexpr std::string_view kNotCelebration[] = {"AAA_CoinStackPanel", "AAA_HUD_CoinGlow_", "AAA_CelebrationRehearsal",
                                                "AAA_RewardHeldRoom_"};

bool begins_with_any(const std::string& name, std::span<const std::string_view> prefixes) {
    return std::ranges::any_of(prefixes, [&](std::string_view p) { return eng::begins_with(name, std::string(p)); });
}

// The box an item covers on the screen: its rectangle through its
// transform (turned and scaled), cut to the clipping controls above it.
std::optional<eng::Rect2> seen_rect(const eng::Control& item) {
    const eng::Transform2D to_screen = item.get_global_transform_with_canvas();
    const eng::Vector2 size = item.get_size();
    eng::Rect2 box{to_screen.xform({0, 0}), {0, 0}};
    for (const eng::Vector2 corner : {eng::Vector2(size.x, 0), eng::Vector2(0, size.y), size}) {
        box = box.merge({to_screen.xform(corner), {0, 0}});
    }
    for (const eng::Node* up = item.get_parent(); up != nullptr; up = up->get_parent()) {
        const auto* clip = dynamic_cast<const eng::Control*>(up);
        if (clip == nullptr || !clip->is_clipping_contents()) continue;
        box = box.intersection(clip->get_global_rect());
    }
    if (box.size.x <= 0.5 || box.size.y <= 0.5) return std::nullopt;
    return box;
}

// How opaque the item is drawn: its own tint times its parents'.
double shown_alpha(const eng::CanvasItem& item) {
    double alpha = 1.0;
    for (const eng::Node* node = &item; node != nullptr; node = node->get_parent()) {
        if (const auto* canvas_item = dynamic_cast<const eng::CanvasItem*>(node)) alpha *= canvas_item->get_modulate().a;
    }
    return alpha;
}

bool overlap(const eng::Rect2& a, const eng::Rect2& b) { return a.grow(-0.5).intersects(b.grow(-0.5)); }

std::string text_of(const eng::Node& node) {
    if (const auto* label = dynamic_cast<const eng::Label*>(&node)) return label->get_text();
    for (const eng::Node* child : node.get_children()) {
        if (std::string text = text_of(*child); !text.empty()) return text;  // a banner's title comes first
    }
    return {};
}

struct Shown {
    std::string name, words;
    eng::Rect2 rect;
};

class CelebrationRoom : public PlayRoad {
protected:
    eng::Control* reward_layer() const {
        return dynamic_cast<eng::Control*>(controller->live_puzzle_host()->find_child("AAA_ForcedRewardFXLayer", false));
    }
    // The reward video's holder, wherever it plays.
    eng::Control* video_holder() const {
        return dynamic_cast<eng::Control*>(tree.get_root()->find_child("RewardBirdVideoHolder"));
    }
    std::vector<eng::Rect2> visible_buttons() const {
        std::vector<eng::Rect2> out;
        for (eng::Node* node : tree.get_root()->find_children("*", "Button", true)) {
            auto* button = dynamic_cast<eng::Button*>(node);
            if (button != nullptr && button->is_visible_in_tree() && shown_alpha(*button) > 0.05) {
                out.push_back(button->get_global_rect());
            }
        }
        return out;
    }
    // Every drawn item of the celebration, and its word items whole.
    void collect(eng::Node& node, bool inside_words, std::vector<Shown>& items, std::vector<Shown>& words) const {
        for (eng::Node* child : node.get_children()) {
            auto* item = dynamic_cast<eng::Control*>(child);
            if (item == nullptr || !item->is_visible() || child->is_queued_for_deletion()) continue;
            const std::string& name = child->get_name();
            if (begins_with_any(name, kNotCelebration)) continue;
            const bool words_here = !inside_words && begins_with_any(name, kWordPrefixes);
            if (shown_alpha(*item) > 0.02) {
                if (auto rect = seen_rect(*item)) {
                    items.push_back({name, {}, *rect});
                    if (words_here) words.push_back({name, text_of(*item), *rect});
                    if (inside_words && !words.empty()) words.back().rect = words.back().rect.merge(*rect);
                }
            }
            collect(*child, inside_words || words_here, items, words);
        }
    }

    // Over one celebration: the most words showing at once, and whether the video showed.
    std::size_t most_words = 0;
    bool video_seen = false;

    void check_moment(const std::string& moment) {
        SCOPED_TRACE(moment);
        std::vector<Shown> items, words;
        if (eng::Control* layer = reward_layer()) collect(*layer, false, items, words);
        eng::Node* rewards = controller->_qbk_get_reward_feedback_system_aaa();
        auto* banner = rewards ? dynamic_cast<eng::Label*>(rewards->find_child("RewardCompletionLabel")) : nullptr;
        if (banner != nullptr && banner->is_visible_in_tree() && shown_alpha(*banner) > 0.02) {
            items.push_back({"RewardCompletionLabel", {}, *seen_rect(*banner)});
            words.push_back({"RewardCompletionLabel", banner->get_text(), *seen_rect(*banner)});
        }
        most_words = std::max(most_words, words.size());
        for (const eng::Rect2& button : visible_buttons()) {
            for (const Shown& item : items) EXPECT_FALSE(overlap(item.rect, button)) << item.name << " over a button";
        }
        const eng::Rect2 picture = board_rect();
        eng::Panel* card = board()->reading_overlay_panel();
        std::map<std::string, int> said;
        for (std::size_t i = 0; i < words.size(); ++i) {
            EXPECT_FALSE(overlap(words[i].rect, picture)) << words[i].name << " over the finished picture";
            if (card != nullptr && card->is_visible_in_tree()) {
                EXPECT_FALSE(overlap(words[i].rect, card->get_global_rect())) << words[i].name << " over the sentence";
            }
            for (std::size_t j = i + 1; j < words.size(); ++j) {
                EXPECT_FALSE(overlap(words[i].rect, words[j].rect)) << words[i].name << " over " << words[j].name;
            }
            if (words[i].words != "$") EXPECT_EQ(++said[words[i].words], 1) << "\"" << words[i].words << "\" twice";
        }
        // The video, while it shows, is drawn beneath the live puzzle host.
        eng::Control* holder = video_holder();
        if (holder != nullptr && holder->is_visible_in_tree()) {
            video_seen = true;
            eng::Control* host = controller->live_puzzle_host();
            ASSERT_EQ(holder->get_parent(), host->get_parent());
            EXPECT_TRUE(holder->get_z_index() < host->get_z_index() ||
                        (holder->get_z_index() == host->get_z_index() && holder->get_index() < host->get_index()));
        }
    }
};

TEST_F(CelebrationRoom, TheCelebrationLeavesTheButtonsThePictureAndTheSentenceInSightAndBackHomeWorks) {
    start_on_hub();
    for (const CelebrationCase& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.size.x << "x" << c.size.y);
        resize(c.size);
        start_from_hub(0, 12);
        ASSERT_NE(board(), nullptr);
        const std::size_t total = pieces().size();
        ASSERT_GT(total, 1u);
        ASSERT_EQ(std::size_t(tools::solve_live_board(tree, loop)), total);
        const double solved_at = loop.elapsed();
        int checked = 0;
        most_words = 0;
        video_seen = false;
        // The last drop's own reward, the celebration's first frames, its
        // banners and the video, up to the tap (a frame's tolerance).
        for (int frame = 1; loop.elapsed() - solved_at + loop.delta() / 2 < c.tap_after; ++frame) {
            loop.step();
            if (frame <= 6 || frame % 9 == 0) {
                check_moment("frame " + std::to_string(frame) + " of the celebration");
                ++checked;
            }
        }
        EXPECT_GT(checked, 0);
        EXPECT_GE(most_words, 1u) << "the celebration showed its words";
        // The hub brings the video in a few frames after the celebration's parts.
        if (c.tap_after >= 0.5) EXPECT_TRUE(video_seen) << "the reward video showed";
        EXPECT_TRUE(board()->completion_fx_played());
        eng::Button* back_home = controller->back_home_button();
        ASSERT_TRUE(back_home->is_visible_in_tree());
        tap(back_home);
        EXPECT_TRUE(controller->home_hub_panel()->is_visible_in_tree()) << "BACK HOME at its first tap";
        EXPECT_FALSE(controller->live_puzzle_host()->is_visible_in_tree());
        eng::Control* holder = video_holder();
        ASSERT_NE(holder, nullptr);
        EXPECT_FALSE(holder->is_visible_in_tree()) << "the celebration's video ends with the way home";
        wait_ms(1300);  // the page lock of the way home has aged out
    }
}

}  // namespace
}  // namespace hub_test
