/*
 * Checks the skip controller, the start button's sequence and the onboarding captions apart from
 * the director that joins the first two. Input is injected or a button's signal emitted directly,
 * the loop is stepped, and the signal log is compared with the controller's own state. The skip
 * and start controllers are logged before they enter the tree, so signals sent on entry would
 * count too. The caption test needs no tree, as it just calls the builder and reads the
 * dictionaries it returns.
 */
#include <gtest/gtest.h>

#include "engine/input/input_injector.h"
#include "engine/render/viewport.h"
#include "engine/scene/engine_signals.h"
#include "engine/scene/headless_loop.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/button.h"
#include "game/intro/intro_contract.h"
#include "game/intro/older_onboarding_captions.h"
#include "game/intro/older_skip_controller.h"
#include "game/intro/older_start_sequence_controller.h"
#include "tests/support/signal_log.h"

namespace game::intro {
namespace {

class OlderIntroControls : public ::testing::Test {
protected:
    eng::SceneTree tree;
    eng::HeadlessLoop loop{tree};
    eng::InputInjector input{tree};
    SignalLog signals;

    SkipController* add_skip() {
        auto* skip = new SkipController();
        signals.watch(*skip, {contract::skip_requested, contract::skip_completed});
        tree.get_root()->add_child(skip);
        return skip;
    }
};

// Comparing the whole log proves both the order, request before completion, and that the second
// Escape adds nothing. Enter skips as well, and after the reset it brings the requests to two.
TEST_F(OlderIntroControls, EscapeSkipsOnceAndResetArmsAgain) {
    SkipController* skip = add_skip();
    input.key_tap(eng::Key::Escape);
    loop.step();
    input.key_tap(eng::Key::Escape);
    loop.step();
    EXPECT_EQ(signals.lines, (std::vector<std::string>{"skip_requested", "skip_completed"}));
    EXPECT_TRUE(skip->has_skipped());
    skip->reset_skip();
    EXPECT_FALSE(skip->has_skipped());
    input.key_tap(eng::Key::Enter);
    loop.step();
    EXPECT_EQ(signals.named("skip_requested").size(), 2u);
}

TEST_F(OlderIntroControls, MouseSkipsOnlyWhenAllowed) {
    SkipController* skip = add_skip();
    input.click({100, 100});
    loop.step();
    EXPECT_FALSE(skip->has_skipped());
    skip->allow_mouse_click = true;
    input.click({100, 100});
    loop.step();
    EXPECT_TRUE(skip->has_skipped());
}

// Time spent disabled is not counted: five seconds pass against a limit of three and the counter
// stays at 0. Once enabled it counts from there, so 2.9 s is still too early.
TEST_F(OlderIntroControls, TimerSkipsWhenTheCountReachesItAndOnlyWhileEnabled) {
    SkipController* skip = add_skip();
    skip->skip_after_seconds = 3.0;
    skip->set_enabled(false);
    loop.advance_seconds(5.0);
    EXPECT_EQ(skip->time_passed(), 0.0);
    skip->set_enabled(true);
    loop.advance_seconds(2.9);
    EXPECT_FALSE(skip->has_skipped());
    loop.run_until([&] { return skip->has_skipped(); }, 1.0);
    EXPECT_GE(skip->time_passed(), 3.0);
    // The limit is tested once a frame, so the count may overshoot by less than one frame; the
    // 1e-9 absorbs rounding in the summed deltas.
    EXPECT_LT(skip->time_passed(), 3.0 + loop.delta() + 1e-9);
}

class StartSequence : public OlderIntroControls {
protected:
    eng::Button* button = nullptr;
    StartSequenceController* start = nullptr;

    // The button branch is added before the controller, which must find the button in order to
    // hide it. Without a button the member stays null, so such tests must not touch it.
    void build(bool with_button) {
        auto* director = new eng::Node();
        director->set_name("IntroDirector");
        tree.get_root()->add_child(director);
        if (with_button) {
            auto* intro_root = new eng::Node();
            intro_root->set_name("IntroRoot");
            auto* ui = new eng::Node();
            ui->set_name("IntroUI");
            button = new eng::Button();
            button->set_name("St");
            ui->add_child(button);
            intro_root->add_child(ui);
            tree.get_root()->add_child(intro_root);
        }
        start = new StartSequenceController();
        signals.watch(*start, {contract::start_revealed, contract::start_pressed, contract::welcome_requested,
                               contract::puzzle_requested});
        director->add_child(start);
    }
};

TEST_F(StartSequence, HidesTheButtonThenRevealsItWithAFade) {
    build(true);
    EXPECT_FALSE(button->is_visible());
    EXPECT_TRUE(button->is_disabled());
    start->reveal_start();
    EXPECT_TRUE(button->is_visible());
    EXPECT_FALSE(button->is_disabled());
    // The button is visible and enabled from the start of the fade, while its alpha is still 0;
    // 0.35 s is enough to reach full alpha.
    EXPECT_EQ(button->get_modulate().a, 0.0);
    EXPECT_EQ(signals.lines, (std::vector<std::string>{"start_revealed"}));
    loop.advance_seconds(0.35);
    EXPECT_DOUBLE_EQ(button->get_modulate().a, 1.0);
    start->hide_start();
    EXPECT_FALSE(button->is_visible());
    EXPECT_FALSE(start->is_revealed());
}

// Emitting the signal directly reaches the handler even when the button is hidden or disabled. The
// second press is ignored, and the reset allows another one, so three emissions give two
// start_pressed. The reset does not cancel the delayed puzzle request.
TEST_F(StartSequence, FirstPressAsksForWelcomeThenThePuzzleOnce) {
    build(true);
    start->reveal_start();
    button->emit_signal(eng::signals::pressed);
    button->emit_signal(eng::signals::pressed);
    EXPECT_EQ(signals.named("welcome_requested").size(), 1u);
    start->reset_sequence();  // the pending puzzle request still comes
    EXPECT_FALSE(button->is_visible());
    loop.advance_seconds(1.05);
    EXPECT_EQ(signals.named("puzzle_requested").size(), 1u);
    button->emit_signal(eng::signals::pressed);
    EXPECT_EQ(signals.named("start_pressed").size(), 2u);
}

// A missing button is tolerated: both calls return without a signal, and the sequence does not
// count as revealed.
TEST_F(StartSequence, WithoutAButtonNothingHappens) {
    build(false);
    start->reveal_start();
    start->hide_start();
    EXPECT_TRUE(signals.lines.empty());
    EXPECT_FALSE(start->is_revealed());
}

// Blanks around the name are trimmed but the one inside stays, so "  Mina Rose " gives "Mina
// Rose"; a name that is empty after trimming becomes "Player".
TEST(OnboardingCaptions, FourCaptionsWithTheTrimmedName) {
    OnboardingCinematicDirector director;
    director.debug_prints = false;
    eng::Array steps = director.build_onboarding_steps("  Mina Rose ");
    ASSERT_EQ(steps.size(), 4u);
    EXPECT_EQ(steps[0].as_dictionary(), (eng::Dictionary{{"time", 0.0},
                                                         {"title", "Welcome Mina Rose \U0001F331"},
                                                         {"message", "Learn, play, and grow."}}));
    EXPECT_EQ(steps[3].as_dictionary().get("title").as_string(), "Build your streak");
    EXPECT_DOUBLE_EQ(steps[2].as_dictionary().get("time").to_float(), 4.0);
    for (const char* blank : {"", "   "}) {
        EXPECT_EQ(director.build_onboarding_steps(blank)[0].as_dictionary().get("title").as_string(),
                  "Welcome Player \U0001F331");
    }
    // Overwriting a step in the returned array must not leak into the next call, which has to
    // build its captions afresh.
    steps[1] = eng::Dictionary();
    EXPECT_EQ(director.build_onboarding_steps()[1].as_dictionary().get("title").as_string(), "Solve tiny puzzles");
    EXPECT_TRUE(director.should_skip_on_touch());
    EXPECT_EQ(director.get_first_action_text(), "Start Learning");
}

}  // namespace
}  // namespace game::intro
