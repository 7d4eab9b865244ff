// The second share's pure parts and the reward effects on a plain root.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/render/text.h"
#include "engine/render/viewport.h"
#include "engine/scene/callable.h"
#include "engine/scene/headless_loop.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/label.h"
#include "engine/ui/texture_rect.h"
#include "game/board/board_sound_synth.h"
#include "game/board/board_word_key.h"
#include "game/board/coin_counter_text.h"
#include "game/board/coin_picture.h"
#include "game/board/reward_effects.h"

namespace {

using namespace game::board;

bool near(eng::Color a, eng::Color b) {
    return std::abs(a.r - b.r) < 0.01 && std::abs(a.g - b.g) < 0.01 && std::abs(a.b - b.b) < 0.01 &&
           std::abs(a.a - b.a) < 0.01;
}

TEST(CoinCounterText, TenTinyCoinsMakeACentAndAHundredCentsADollar) {
    struct Case { long long total; const char* amount; const char* progress; };
    const Case cases[] = {
        {0, "0\u00a2", "0/10"},      {9, "0\u00a2", "9/10"},      {10, "1\u00a2", "0/10"},
        {99, "9\u00a2", "9/10"},     {100, "10\u00a2", "0/10"},   {125, "12\u00a2", "5/10"},
        {999, "99\u00a2", "9/10"},   {1000, "$1.00", "0/10"},     {1025, "$1.02", "5/10"},
        {9990, "$9.99", "0/10"},     {123456, "$123.45", "6/10"},
    };
    for (const Case& c : cases) {
        const CoinCounterText text = coin_counter_text(c.total);
        EXPECT_EQ(text.amount, c.amount) << c.total;
        EXPECT_EQ(text.progress, c.progress) << c.total;
    }
}

TEST(CoinCounterText, DollarMilestoneFallsOnEveryThousandTinyCoins) {
    EXPECT_EQ(coin_milestone(7), CoinMilestone::none);
    EXPECT_EQ(coin_milestone(10), CoinMilestone::cent);
    EXPECT_EQ(coin_milestone(100), CoinMilestone::cent);
    EXPECT_EQ(coin_milestone(1000), CoinMilestone::dollar);
    EXPECT_EQ(coin_milestone(3000), CoinMilestone::dollar);
}

TEST(DictionaryWordKey, KeepsLettersOfEveryScriptAndOneBlankBetweenWords) {
    struct Case { const char* label; const char* key; };
    const Case cases[] = {
        {"Don't!", "don't"},
        {"Don\u2019t", "don't"},
        {"Mother-in-law,", "mother-in-law"},
        {"Caf\u00e9", "caf\u00e9"},
        {"42", ""},
        {"  ", ""},
        {"ice cream", "ice cream"},
        {"ice \t  cream", "ice cream"},
        {"ice\ncream", "ice cream"},
        {"ice 4 cream.", "ice cream"},
        {"\u00c7A VA?", "\u00e7a va"},
        {"\u041f\u0420\u0418\u0412\u0415\u0422", "\u043f\u0440\u0438\u0432\u0435\u0442"},
        {"\u092e\u0926\u0926", "\u092e\u0926\u0926"},  // Devanagari keeps its letters
        {"\u0928\u092e\u0938\u094d\u0924\u0947", "\u0928\u092e\u0938\u094d\u0924\u0947"},  // and its vowel signs
        {"\u3053\u3093\u306b\u3061\u306f", "\u3053\u3093\u306b\u3061\u306f"},
    };
    for (const Case& c : cases) EXPECT_EQ(dictionary_word_key(c.label), c.key) << c.label;
}

TEST(CoinPicture, StripeDownTheMiddleAndTransparentCorners) {
    const eng::Image coin = make_coin_image(40);
    const eng::Color stripe{1.0, 0.97, 0.55};
    for (int x : {19, 20, 21}) EXPECT_TRUE(near(coin.get_pixel(x, 20), stripe)) << x;
    EXPECT_FALSE(near(coin.get_pixel(18, 20), stripe));
    EXPECT_FALSE(near(coin.get_pixel(22, 20), stripe));
    EXPECT_TRUE(near(coin.get_pixel(20, 3), {0.88, 0.52, 0.02}));  // the rim
    for (auto [x, y] : {std::pair{0, 0}, {39, 0}, {0, 39}, {39, 39}}) EXPECT_EQ(coin.get_pixel(x, y).a, 0.0);
}

TEST(BoardSoundSynth, SampleCountsAndShapes) {
    const auto snap = make_beep_samples(1320.0, 0.07, kBoardSoundRate);
    EXPECT_EQ(snap.size(), 1544u);
    EXPECT_EQ(snap[0], 0);
    // sin(2 pi 1320 t) 0.35 (1 - i/N) at i = 5, cut toward zero
    EXPECT_EQ(snap[5], std::int16_t(std::trunc(std::sin(2 * M_PI * 1320 * 5 / 22050.0) * 0.35 * (1 - 5 / 1544.0) * 32767)));
    EXPECT_EQ(make_beep_samples(360.0, 0.1, kBoardSoundRate).size(), 2205u);
    EXPECT_EQ(make_reward_chime_samples().size(), 3528u);
    const auto one = make_applause_samples(1), other = make_applause_samples(2);
    ASSERT_EQ(one.size(), 13671u);
    ASSERT_EQ(other.size(), 13671u);
    EXPECT_NE(one, other);
    // Between the claps only the cheer sounds, the same in both.
    const std::size_t quiet = std::size_t(0.06 * kBoardSoundRate);
    EXPECT_EQ(one[quiet], other[quiet]);
    const auto bytes = pcm16_bytes({std::int16_t(-2), std::int16_t(0x1234)});
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{0xFE, 0xFF, 0x34, 0x12}));
}

class RewardEffectsTest : public ::testing::Test {
protected:
    eng::SceneTree tree;
    eng::HeadlessLoop loop{tree};
    eng::Control* root = nullptr;
    eng::Rng rng{7};

    RewardEffectsTest() {
        if (auto* viewport = dynamic_cast<eng::Viewport*>(tree.get_root())) viewport->set_size({1920, 1080});
        root = new eng::Control();
        root->set_name("Root");
        tree.get_root()->add_child(root);
    }
    RewardEffects fx() { return RewardEffects(root, {1920, 1080}, rng); }
    int children_starting(const std::string& prefix) const {
        int n = 0;
        for (eng::Node* child : root->get_children()) n += child->get_name().starts_with(prefix);
        return n;
    }
};

TEST_F(RewardEffectsTest, NoRootNoNodes) {
    RewardEffects none(nullptr, {1920, 1080}, rng);
    none.coin_burst({10, 10}, 5, true);
    none.cent_panel(3);
    EXPECT_FALSE(none.scene_coin({10, 10}, false));
    EXPECT_EQ(none.coin_stack_panel(), nullptr);
    EXPECT_EQ(root->get_child_count(), 0);
}

TEST_F(RewardEffectsTest, CentPanelShowsTheTinyCoinsOfTheCurrentCent) {
    fx().cent_panel(21);
    fx().cent_panel(27);
    loop.step();
    ASSERT_EQ(children_starting(kCentPanelName), 1);
    eng::Node* panel = root->find_child(kCentPanelName, false);
    int coins = 0;
    for (int i = 0; i < 10; ++i) {
        auto* slot = dynamic_cast<eng::TextureRect*>(panel->find_child("CoinSlot_" + std::to_string(i), false));
        ASSERT_NE(slot, nullptr);
        coins += slot->get_texture() != nullptr;
    }
    EXPECT_EQ(coins, 7);
    EXPECT_DOUBLE_EQ(dynamic_cast<eng::Control*>(panel->find_child("ProgressFill", false))->get_size().x, 210.0);
    EXPECT_EQ(dynamic_cast<eng::Label*>(panel->find_child("Count", false))->get_text(), "7/10");
    loop.advance_seconds(1.5);  // grow 0.15 s, hold 0.9 s, fade 0.3 s
    EXPECT_EQ(children_starting(kCentPanelName), 0);
}

TEST_F(RewardEffectsTest, CoinArcBetweenEqualPointsPointsAlongTheXAxis) {
    fx().coin_arc({500, 500}, {500, 500}, true);
    int bars = 0;
    for (eng::Node* child : root->get_children()) {
        auto* bar = dynamic_cast<eng::Control*>(child);
        ASSERT_NE(bar, nullptr);
        EXPECT_DOUBLE_EQ(bar->get_size().x, 90.0);
        EXPECT_NEAR(bar->get_rotation(), -0.22 + 0.07 * bars, 1e-12);
        ++bars;
    }
    EXPECT_EQ(bars, 3);
}

TEST_F(RewardEffectsTest, SnapBurstCoinsComeBackToTheOrigin) {
    const eng::Vector2 origin{700, 500};
    // Where each rain coin is when it leaves: the end of its fall.
    std::vector<eng::Vector2> landed;
    root->connect("child_exiting_tree", eng::Callable::from(root, [&landed](eng::Node* node) {
        auto* coin = dynamic_cast<eng::TextureRect*>(node);
        if (coin && coin->get_name().starts_with("AAA_REAL_CoinRain_")) {
            landed.push_back(coin->get_position() + coin->get_size() / 2.0);
        }
    }));
    fx().snap_burst(origin, true);
    loop.advance_seconds(1.2);  // the last coin waits 0.306 s, bursts 0.24 s and falls 0.48 s
    ASSERT_EQ(landed.size(), 18u);
    for (const eng::Vector2 centre : landed) {
        EXPECT_LE(std::abs(centre.x - origin.x), 10.0 + 1e-6);
        EXPECT_LE(std::abs(centre.y - origin.y), 8.0 + 1e-6);
    }
}

TEST_F(RewardEffectsTest, BannersOfBothStrengthsStandAtTheirOwnHeights) {
    std::vector<double> tops;
    for (const bool strong : {false, true}) {  // one after the other, each alone on the screen
        fx().reward_banner(strong ? "AMAZING!" : "+1", strong ? "PUZZLE COMPLETE BONUS" : "COIN COLLECTED", strong);
        tops.push_back(dynamic_cast<eng::Control*>(root->get_child(root->get_child_count() - 1))->get_position().y);
        loop.advance_seconds(3.0);
    }
    EXPECT_EQ(tops, (std::vector<double>{1080 - 178.0, 1080 - 270.0}));
}

TEST_F(RewardEffectsTest, CounterStaysOneAndItsGlowFramesItFromBelow) {
    fx().coin_stack_redraw(125);
    fx().hud_bounce(true);
    fx().hud_soft_glow(false);
    fx().hud_icon_pulse(false);
    auto* panel = fx().coin_stack_panel();
    EXPECT_EQ(children_starting(kCoinStackPanelName), 1);
    // Grown from the classic 92 x 34 so its tally reads (14 px, not 8) on a 1920 x 1080 window.
    EXPECT_EQ(panel->get_size(), eng::Vector2(161, 59.5));
    EXPECT_EQ(panel->get_position(), eng::Vector2(1920 - 161 - 18, 116));
    EXPECT_EQ(dynamic_cast<eng::Label*>(panel->find_child("CoinStackLabel", false))->get_text(), "12\u00a2");
    EXPECT_EQ(root->get_child(root->get_child_count() - 1), panel);
    auto* glow = dynamic_cast<eng::Control*>(root->get_child(root->get_child_count() - 2));
    ASSERT_TRUE(glow->get_name().starts_with("AAA_HUD_CoinGlow_"));
    EXPECT_EQ(glow->get_position(), panel->get_position() - eng::Vector2(15, 12));
    EXPECT_EQ(glow->get_size(), panel->get_size() + eng::Vector2(30, 24));
    // A narrow window keeps the counter 12 px from the left edge; on a phone it is grown less,
    // and its texts and picture follow its size.
    RewardEffects narrow(root, {100, 400}, rng);
    EXPECT_EQ(narrow.coin_stack_panel()->get_position(), eng::Vector2(12, 116));
    EXPECT_EQ(panel->get_size(), eng::Vector2(138, 51));
    const auto font = [&](const char* name) {
        return dynamic_cast<eng::Control*>(panel->find_child(name, false))->get_theme_font_size("font_size");
    };
    EXPECT_EQ(font("CoinStackLabel"), 20);
    EXPECT_EQ(font("CoinStackSubLabel"), 12);
    auto* icon = dynamic_cast<eng::Control*>(panel->find_child(kCoinStackIconName, false));
    EXPECT_EQ(icon->get_size(), eng::Vector2(36, 36));
    fx().coin_stack_panel();
    EXPECT_EQ(font("CoinStackSubLabel"), 14);
    EXPECT_EQ(icon->get_size(), eng::Vector2(42, 42));
}

TEST_F(RewardEffectsTest, OriginsInACornerAreClampedOnlyForLabelPulseAndCoin) {
    fx().reward_label({0, 0}, "+1", false);
    fx().reward_pulse({0, 0}, false);
    fx().scene_coin({0, 0}, false);
    fx().reward_ring({0, 0}, false);
    auto centre = [](eng::Node* node) {
        auto* c = dynamic_cast<eng::Control*>(node);
        return c->get_position() + c->get_size() / 2.0;
    };
    // The label and the $ card come in by at least their margins (52 and
    // 66), and further where their rise and growth would leave the window.
    auto* label = dynamic_cast<eng::Control*>(root->get_child(0));
    EXPECT_GE(centre(label).x, 52.0);
    EXPECT_GE(label->get_position().x, 0.0);
    EXPECT_EQ(centre(root->get_child(1)), eng::Vector2(58, 58));        // pulse, margin 58
    const eng::Vector2 coin = centre(root->get_child(2));
    EXPECT_GE(coin.x, 66.0);
    EXPECT_GE(coin.y, 66.0);
    EXPECT_EQ(centre(root->get_child(3)), eng::Vector2(0, 0));          // ring, as asked
}

// On a phone a reward's words, grown to their largest, stay whole on the
// screen wherever they start: left, middle or right, short or long.
TEST_F(RewardEffectsTest, RewardWordsStayWholeOnANarrowScreenAsTheyGrow) {
    const eng::Vector2 phone{390, 844};
    for (const char* text : {"+1", "10 = 1 CENT!", "PUZZLE COMPLETE!", "$1 COIN! PUZZLE COMPLETE!"}) {
        for (const double x : {0.0, 195.0, 390.0}) {
            SCOPED_TRACE(testing::Message() << text << " from x " << x);
            RewardEffects(root, phone, rng).reward_label({x, 400}, text, true);
            auto* label = dynamic_cast<eng::Label*>(root->get_child(root->get_child_count() - 1));
            ASSERT_NE(label, nullptr);
            const double grown = 1.18;  // the strong label's largest scale
            const double half = eng::text::measure(text, label->get_theme_font_size("font_size")).x * grown / 2.0;
            const double centre = label->get_position().x + label->get_size().x / 2.0;
            EXPECT_GE(centre - half, 0.0);
            EXPECT_LE(centre + half, phone.x);
            EXPECT_GE(label->get_theme_font_size("font_size"), 14);
        }
    }
}

// The cent panels and banners are wider than a phone: there they are shown
// smaller, whole inside the window, at every scale their grow takes; on a
// desktop they keep their full size.
TEST_F(RewardEffectsTest, WidePanelsAndBannersStayInsideANarrowWindow) {
    struct Case { const char* name; std::function<void(RewardEffects&)> show; };
    const Case cases[] = {
        {"cent panel", [](RewardEffects& fx) { fx.cent_panel(27); }},
        {"cent progress panel", [](RewardEffects& fx) { fx.cent_progress_panel(27); }},
        {"strong banner", [](RewardEffects& fx) { fx.reward_banner("AMAZING!", "PUZZLE COMPLETE BONUS", true); }},
        {"big banner", [](RewardEffects& fx) { fx.big_reward_banner("AMAZING!", "PUZZLE COMPLETE BONUS"); }},
    };
    for (const double width : {390.0, 1920.0}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << " at width " << width);
            RewardEffects fx(root, {width, 844}, rng);
            c.show(fx);
            auto* shown = dynamic_cast<eng::Control*>(root->get_child(root->get_child_count() - 1));
            ASSERT_NE(shown, nullptr);
            double widest = 0;
            for (int frame = 0; frame < 30; ++frame) {  // through the grow and its overshoot
                const double scale = shown->get_scale().x;  // about its pivot
                const double left = shown->get_position().x + shown->get_pivot_offset().x * (1.0 - scale);
                const double right = left + shown->get_size().x * scale;
                EXPECT_GE(left, 0.0) << frame;
                EXPECT_LE(right, width) << frame;
                widest = std::max(widest, scale);
                loop.step();
            }
            if (width > 1000) {
                EXPECT_GE(widest, 1.0);
            }
            loop.advance_seconds(3.0);  // gone before the next case
        }
    }
}

// Each lock shows the cent panel and a banner, and the banners of earlier
// locks still show when the next comes (a quick player's locks, a third of a
// second apart, through a cent): on every window, from a phone's (where they
// all share the window's foot) to a desktop's, none lies over another, each
// stays inside the window, and a banner saying the same again takes the
// earlier one's place.
TEST_F(RewardEffectsTest, PanelsAndBannersOfQuickLocksNeverCoverEachOther) {
    auto shown_box = [](const eng::Control* c) {
        const eng::Vector2 scale = c->get_scale();
        const eng::Vector2 corner = c->get_position() + c->get_pivot_offset() * (eng::Vector2(1, 1) - scale);
        return eng::Rect2(corner, c->get_size() * scale);
    };
    for (const eng::Vector2 window : {eng::Vector2(390, 844), eng::Vector2(1280, 720), eng::Vector2(1920, 1080)}) {
        SCOPED_TRACE(testing::Message() << window.x << "x" << window.y);
        for (long long total = 6; total <= 14; ++total) {
            RewardEffects lock(root, window, rng);
            lock.cent_panel(total);
            play_milestone_feedback(lock, coin_milestone(total), window / 2.0);
            loop.advance_seconds(0.35);  // grown, and still showing
            std::vector<eng::Rect2> boxes;
            for (eng::Node* child : root->get_children()) {
                const std::string name = child->get_name();
                if (child->is_queued_for_deletion() ||
                    !(name.starts_with("AAA_REAL_CinematicBanner_") || name == kCentPanelName)) {
                    continue;
                }
                boxes.push_back(shown_box(dynamic_cast<eng::Control*>(child)));
            }
            // The panel and a banner, with the cent's banner while it lasts.
            EXPECT_GE(boxes.size(), 2u) << total;
            EXPECT_LE(boxes.size(), 3u) << total;
            for (std::size_t a = 0; a < boxes.size(); ++a) {
                EXPECT_GE(boxes[a].position.x, 0.0);
                EXPECT_GE(boxes[a].position.y, 0.0);
                EXPECT_LE(boxes[a].end().x, window.x);
                EXPECT_LE(boxes[a].end().y, window.y);
                for (std::size_t b = a + 1; b < boxes.size(); ++b) {
                    EXPECT_FALSE(boxes[a].intersects(boxes[b])) << "after " << total << ": box " << a << " and " << b;
                }
            }
        }
        loop.advance_seconds(3.0);  // all gone before the next window
    }
}

TEST_F(RewardEffectsTest, ShockwavesOfAStrongBurstStartOneAfterTheOther) {
    fx().shockwave({400, 400}, true);
    loop.advance_seconds(0.1);
    auto scale_of = [&](int i) { return dynamic_cast<eng::Control*>(root->get_child(i))->get_scale().x; };
    EXPECT_GT(scale_of(0), 0.12);
    EXPECT_GT(scale_of(1), 0.12);
    EXPECT_DOUBLE_EQ(scale_of(2), 0.12);  // the third waits 0.16 s
    loop.advance_seconds(0.08);
    EXPECT_GT(scale_of(2), 0.12);
}

TEST_F(RewardEffectsTest, OverlappingScreenFlashesShareOneVeilOfTheirStackedOpacity) {
    auto veil = [&]() -> eng::ColorRect* {
        for (eng::Node* child : root->get_children()) {
            if (child->get_name().starts_with("AAA_REAL_ScreenGoldFlash_") && !child->is_queued_for_deletion()) {
                return dynamic_cast<eng::ColorRect*>(child);
            }
        }
        return nullptr;
    };
    fx().screen_gold_flash(false);  // 0.06, fading in 0.22 s
    fx().screen_gold_flash(true);   // 0.12, fading in 0.36 s
    EXPECT_EQ(children_starting("AAA_REAL_ScreenGoldFlash_"), 1);
    ASSERT_NE(veil(), nullptr);
    // Two gold veils of 0.06 and 0.12, one over the other, let 0.94 x 0.88 through.
    EXPECT_TRUE(near(veil()->get_color(), {1.0, 0.78, 0.05, 1.0 - 0.94 * 0.88}));

    loop.advance_seconds(0.25);  // the first has faded; the strong one is a third of the way down
    ASSERT_NE(veil(), nullptr);
    EXPECT_NEAR(veil()->get_color().a, 0.12 * (1.0 - 0.25 / 0.36), 0.01);

    loop.advance_seconds(0.2);  // both have faded: the veil goes
    EXPECT_EQ(veil(), nullptr);
    fx().screen_gold_flash(false);  // a later flash brings a veil of its own
    ASSERT_NE(veil(), nullptr);
    EXPECT_NEAR(veil()->get_color().a, 0.06, 0.001);
}

}  // namespace
