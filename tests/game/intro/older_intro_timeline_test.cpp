#include <gtest/gtest.h>

#include "engine/scene/headless_loop.h"
#include "engine/scene/scene_tree.h"
#include "game/i18n/i18n_contract.h"
#include "game/intro/intro_contract.h"
#include "game/intro/older_intro_timeline.h"
#include "tests/support/signal_log.h"

namespace game::intro {
namespace {

std::vector<std::string> g_calls;

// Small stand-ins for the dialogue service and the actor animation.
class StandInDialogue : public eng::Node {
    ENG_CLASS(StandInDialogue, eng::Node)
public:
    void show(const std::string& key) { g_calls.push_back("line " + key); }

private:
    // Registered under the contract's name rather than "show", so a call made through the contract
    // name ends up in show.
    static void bind_members(eng::ClassInfo& c) { c.method(contract::show_dialogue_text, &StandInDialogue::show, {"key"}); }
};

class StandInActors : public eng::Node {
    ENG_CLASS(StandInActors, eng::Node)
public:
    void play(const std::string& actor, const std::string& preset) { g_calls.push_back("actor " + actor + " " + preset); }
    void reset() { g_calls.push_back("reset actors"); }

private:
    static void bind_members(eng::ClassInfo& c) {
        c.method(contract::play_actor_preset, &StandInActors::play, {"actor_key", "preset_name"});
        c.method(contract::reset_intro_characters, &StandInActors::reset);
    }
};

class StandInEffects : public eng::Node {
    ENG_CLASS(StandInEffects, eng::Node)
public:
    void play(const std::string& key, const std::string& preset) { g_calls.push_back("fx " + key + " " + preset); }

private:
    static void bind_members(eng::ClassInfo& c) {
        c.method(contract::play_fx_preset, &StandInEffects::play, {"fx_key", "preset_name"});
    }
};

class OlderIntroTimeline : public ::testing::Test {
protected:
    eng::SceneTree tree;
    // Holds on to the tree, so it must stay declared after it: members are initialised in
    // declaration order.
    eng::HeadlessLoop loop{tree};
    SignalLog signals;
    IntroTimeline* timeline = nullptr;

    template <class T>
    void add(const char* name) {
        auto* node = new T();
        node->set_name(name);
        tree.get_root()->add_child(node);
    }

    // The three services enter the tree before the timeline, so they are already there when it is
    // added. The signal log is attached before that too, and would catch a signal sent on
    // entering.
    void SetUp() override {
        g_calls.clear();
        add<StandInDialogue>("DialogueSystem");
        add<StandInActors>("CharacterAnimationController");
        add<StandInEffects>("FXController");
        timeline = new IntroTimeline();
        timeline->debug_prints = false;
        signals.watch(*timeline, {contract::intro_timeline_started, contract::intro_timeline_step_started,
                                  contract::intro_timeline_step_finished, contract::intro_timeline_finished});
        tree.get_root()->add_child(timeline);
    }
};

// The advances add up to 1.1, 5.1, 24.9, 25.1, 44.9 and 45.1 seconds. Each pair around 25 and 45
// brackets the moment from both sides, with 0.1 s of slack for the frame step.
TEST_F(OlderIntroTimeline, PlaysTheFourEventsOnTimeAndEndsAt45Seconds) {
    timeline->start_timeline();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"reset actors"}));
    loop.advance_seconds(1.1);
    EXPECT_EQ(g_calls.back(), "actor squirrel squirrel_talk_soft");
    EXPECT_EQ(g_calls[1], "line squirrel_opening");
    loop.advance_seconds(4.0);
    EXPECT_EQ(g_calls.back(), "actor farmer farmer_talk_warm");
    loop.advance_seconds(19.8);
    EXPECT_EQ(g_calls.size(), 7u);  // nothing more before 25 s
    loop.advance_seconds(0.2);
    // Ten calls arrive together, entries 7 to 16. The size is asserted, not just expected, because
    // the indexes below would run past the end of a shorter list.
    ASSERT_EQ(g_calls.size(), 17u);
    EXPECT_EQ(g_calls[7], "actor girl girl_celebrate_jump");
    EXPECT_EQ(g_calls[10], "fx robot robot_blink_on_off_on");
    EXPECT_EQ(g_calls[16], "fx windmill windmill_rotate_loop");
    EXPECT_TRUE(timeline->is_intro_timeline_running());
    EXPECT_NEAR(timeline->get_elapsed_seconds(), 25.1, 0.05);
    loop.advance_seconds(19.8);
    EXPECT_TRUE(signals.named("intro_timeline_finished").empty());
    loop.advance_seconds(0.2);
    EXPECT_EQ(signals.named("intro_timeline_finished").size(), 1u);
    // Third from the end: the closing step's start is followed by its finish and then by the
    // finished signal. That closing step also makes the started count 5 for four events.
    EXPECT_EQ(signals.lines[signals.lines.size() - 3], "intro_timeline_step_started intro_finish");
    EXPECT_FALSE(timeline->is_intro_timeline_running());
    EXPECT_EQ(timeline->get_elapsed_seconds(), 0.0);
    EXPECT_EQ(signals.named("intro_timeline_step_started").size(), 5u);
}

// Stopping at 0.5 s comes before the first event, and the 50 s that follow would cover a whole
// run. A stop sends no finished signal, so the log holds just the start.
TEST_F(OlderIntroTimeline, StopEarlyRunsNoEventAndRestartBeginsAgain) {
    timeline->start_timeline();
    loop.advance_seconds(0.5);
    timeline->stop_intro_timeline();
    loop.advance_seconds(50);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"reset actors"}));
    EXPECT_EQ(signals.lines, (std::vector<std::string>{"intro_timeline_started"}));

    timeline->start_timeline();
    loop.advance_seconds(3.0);
    timeline->start_timeline();  // restarts from the beginning
    // The abandoned run would now be at 7.5 s, past its farmer step, while the new one is at 4.5
    // s, just short of it. Two squirrel steps and no farmer step prove that the restart dropped
    // the old run's pending events.
    loop.advance_seconds(4.5);
    EXPECT_EQ(signals.named("intro_timeline_started").size(), 3u);
    EXPECT_EQ(signals.named("intro_timeline_step_started").size(), 2u);  // the old run's farmer step never came
    EXPECT_EQ(signals.named("intro_timeline_step_started")[1], "intro_timeline_step_started squirrel_opening");
}

TEST_F(OlderIntroTimeline, ShortTotalEndsRightAfterTheLastEvent) {
    // 20 s is less than the time of the last event, near 25 s. The total does not cut events off:
    // the end moves back behind the last one and is still signalled once.
    timeline->total_intro_seconds = 20;
    timeline->start_timeline();
    loop.advance_seconds(25.1);
    EXPECT_EQ(signals.named("intro_timeline_finished").size(), 1u);
    EXPECT_EQ(timeline->get_piece_to_target_map().get("0105").as_string(), "Target_0105");
    EXPECT_EQ(timeline->get_piece_content_map().get("0108").as_string(), "squirrel_start_now");
}

// An interface-text service whose texts are not there yet.
class SlowTexts : public eng::Node {
    ENG_CLASS(SlowTexts, eng::Node)
public:
    bool has(const std::string&) const { return loaded; }
    bool loaded = false;

private:
    static void bind_members(eng::ClassInfo& c) {
        c.method(i18n::contract::has_translation, &SlowTexts::has, {"key"});
        c.signal(i18n::contract::translations_loaded, {"locale", "entry_count"});
    }
};

// A start made while the texts are missing is held back, and the stop does not cancel it: the
// later signal still sets the timeline running.
TEST(OlderIntroTimelineTexts, StartWaitsForTheTextsAndSurvivesAStop) {
    g_calls.clear();
    eng::SceneTree tree;
    eng::HeadlessLoop loop{tree};
    auto* texts = new SlowTexts();
    texts->set_name("QbkI18nService");
    tree.get_root()->add_child(texts);
    auto* timeline = new IntroTimeline();
    timeline->debug_prints = false;
    tree.get_root()->add_child(timeline);
    timeline->start_timeline();
    timeline->stop_intro_timeline();
    EXPECT_FALSE(timeline->is_intro_timeline_running());
    // Set before the signal goes out, so that a has_translation query made from the signal's
    // handler already gets true.
    texts->loaded = true;
    texts->emit_signal(i18n::contract::translations_loaded, "en", 10);
    EXPECT_TRUE(timeline->is_intro_timeline_running());
}

}  // namespace
}  // namespace game::intro
