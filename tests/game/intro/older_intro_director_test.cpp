#include <gtest/gtest.h>

#include "engine/audio/audio_server.h"
#include "engine/audio/audio_stream.h"
#include "engine/audio/audio_stream_player.h"
#include "engine/input/input_injector.h"
#include "engine/render/viewport.h"
#include "engine/scene/engine_signals.h"
#include "engine/scene/headless_loop.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/button.h"
#include "engine/ui/color_rect.h"
#include "game/intro/intro_contract.h"
#include "game/intro/older_intro_director.h"
#include "game/intro/older_intro_timeline.h"
#include "game/intro/older_skip_controller.h"
#include "game/intro/older_start_sequence_controller.h"
#include "tests/support/signal_log.h"
#include "tests/support/named_child.h"

namespace game::intro {
namespace {

// A stand-in for the dialogue service: it only announces lines.
class DialogueStandIn : public eng::Node {
    ENG_CLASS(DialogueStandIn, eng::Node)

private:
    // Both signals are registered with their key argument so that the tests can emit them by name,
    // as a real dialogue service would.
    static void bind_members(eng::ClassInfo& c) {
        c.signal(contract::dialogue_started, {"dialogue_key"});
        c.signal(contract::dialogue_finished, {"dialogue_key"});
    }
};

// The bytes are 8000 samples a second, two bytes each, on one channel for 120 s. That outlasts the
// longest test, about 47 s, so the music cannot run out while its volume is being checked.
std::shared_ptr<eng::AudioStreamWav> quiet_music() {
    auto stream = std::make_shared<eng::AudioStreamWav>();
    stream->set_format(eng::AudioStreamWav::FORMAT_16_BITS);
    stream->set_mix_rate(8000);
    stream->set_stereo(false);
    stream->set_data(std::vector<std::uint8_t>(8000 * 2 * 120, 0));  // two minutes of silence
    return stream;
}

class OlderIntroDirector : public ::testing::Test {
protected:
    eng::SceneTree tree;
    eng::HeadlessLoop loop{tree};
    eng::InputInjector input{tree};
    SignalLog signals;
    eng::Control* stage = nullptr;
    eng::ColorRect* intro_bg = nullptr;
    eng::ColorRect* blur_bg = nullptr;
    eng::ColorRect* welcome_bg = nullptr;
    eng::ColorRect* starling_bg = nullptr;
    eng::Button* start_button = nullptr;
    eng::AudioStreamPlayer* music = nullptr;
    IntroDirector* director = nullptr;
    IntroTimeline* timeline = nullptr;
    DialogueStandIn* dialogue = nullptr;

    // The whole branch is assembled before it joins the tree, because the director and its helpers
    // look for their neighbours by name. Options set after that point would come too late for a
    // director that starts by itself.
    void build(eng::Vector2 screen = {1280, 720}, bool single_background = true, bool auto_play = true) {
        eng::audio::set_output_enabled(false);
        dynamic_cast<eng::Viewport*>(tree.get_root())->set_size(eng::Vector2i(int(screen.x), int(screen.y)));
        stage = new eng::Control();
        stage->set_name("IntroStage");
        intro_bg = add_named_child<eng::ColorRect>(stage, "IntroBG");
        blur_bg = add_named_child<eng::ColorRect>(stage, "BG_Blur");
        auto* ui = add_named_child<eng::Control>(stage, "IntroUI");
        start_button = add_named_child<eng::Button>(ui, "St");
        music = add_named_child<eng::AudioStreamPlayer>(stage, "IntroMusic");
        music->set_stream(quiet_music());
        auto* backgrounds = add_named_child<eng::Node>(stage, "QBK_BG");
        welcome_bg = add_named_child<eng::ColorRect>(backgrounds, "BG_Welcome");
        starling_bg = add_named_child<eng::ColorRect>(backgrounds, "BG_Starling");
        director = new IntroDirector();
        director->set_name("IntroDirector");
        director->verbose_debug_logs = false;
        director->force_single_desktop_background = single_background;
        director->auto_play_on_ready = auto_play;
        director->use_mobile_background_by_ratio = true;
        timeline = add_named_child<IntroTimeline>(director, "IntroTimeline");
        timeline->debug_prints = false;
        dialogue = add_named_child<DialogueStandIn>(director, "DialogueSystem");
        add_named_child<SkipController>(director, "SkipController");
        // The path starts at the controller: one step up is the director, two steps up the stage,
        // and from there it goes down to IntroUI/St.
        add_named_child<StartSequenceController>(director, "StartSequenceController")->start_button_path = "../../IntroUI/St";
        signals.watch(*director, {contract::intro_finished, contract::intro_skipped, contract::welcome_requested,
                                  contract::puzzle_requested});
        stage->add_child(director);
        tree.get_root()->add_child(stage);
        tree.set_current_scene(stage);
        loop.step();
    }
};

TEST_F(OlderIntroDirector, StartsItselfOnTheIntroPageWithItsLabels) {
    build();
    EXPECT_TRUE(director->is_running());
    EXPECT_TRUE(timeline->is_intro_timeline_running());
    EXPECT_TRUE(intro_bg->is_visible());
    for (eng::ColorRect* other : {blur_bg, welcome_bg, starling_bg}) EXPECT_FALSE(other->is_visible());
    ASSERT_NE(director->subtitle_label(), nullptr);
    EXPECT_EQ(director->subtitle_label()->get_name(), "IntroSubtitle");
    // Label offsets depend on the screen: at 1280x720 the left edge is -520, while at 720x1280 it
    // is -360.
    EXPECT_EQ(director->subtitle_label()->get_offset(eng::SIDE_LEFT), -520);
    EXPECT_EQ(director->actor_name_label()->get_offset(eng::SIDE_RIGHT), -120);
    EXPECT_FALSE(start_button->is_visible());  // the start sequence keeps START hidden
    EXPECT_TRUE(music->is_playing());
    EXPECT_EQ(music->get_volume_db(), 0.0);
    director->start_intro();  // a second start changes nothing
    EXPECT_TRUE(director->is_running());
}

TEST_F(OlderIntroDirector, NarrowAndTallScreensChangeLabelsAndBackground) {
    // With the single background off, the tall ratio (720 / 1280 = 0.5625) selects the blurred
    // page. Automatic play is off too, so labels and background must be set up without a running
    // intro.
    build({720, 1280}, false, false);
    EXPECT_EQ(director->subtitle_label()->get_offset(eng::SIDE_LEFT), -360);
    EXPECT_TRUE(blur_bg->is_visible());
    EXPECT_FALSE(intro_bg->is_visible());
}

// The key travels through the skip controller to the director, which stops the timeline and
// reveals START. A skip is not a finish, so intro_finished must stay out of the log. Skipping
// again adds nothing, yet the intro can still be started afresh.
TEST_F(OlderIntroDirector, EscapeSkipsOnceRevealsStartAndStopsTheScript) {
    build();
    input.key_tap(eng::Key::Escape);
    loop.step();
    EXPECT_EQ(signals.lines, (std::vector<std::string>{"intro_skipped"}));
    EXPECT_FALSE(director->is_running());
    EXPECT_FALSE(timeline->is_intro_timeline_running());
    EXPECT_TRUE(start_button->is_visible());
    director->skip_intro();
    EXPECT_EQ(signals.lines.size(), 1u);
    director->start_intro();
    EXPECT_TRUE(timeline->is_intro_timeline_running());
}

TEST_F(OlderIntroDirector, StartPressAsksForWelcomeThenThePuzzlePage) {
    build();
    director->skip_intro();
    start_button->emit_signal(eng::signals::pressed);
    EXPECT_EQ(signals.named("welcome_requested").size(), 2u);  // its own press handler and the relayed request
    EXPECT_EQ(director->current_page(), "welcome");
    EXPECT_TRUE(welcome_bg->is_visible());
    // The puzzle request follows the press after a delay, and 1.1 s is enough to cover it. It
    // switches the page, which must also hide the welcome background.
    loop.advance_seconds(1.1);
    EXPECT_EQ(signals.named("puzzle_requested").size(), 1u);
    EXPECT_EQ(director->current_page(), "gleamhaven");
    EXPECT_TRUE(starling_bg->is_visible());
    EXPECT_FALSE(welcome_bg->is_visible());
}

TEST_F(OlderIntroDirector, DialogueDucksTheMusicUntilTheEndOfTheScript) {
    build();
    dialogue->emit_signal(contract::dialogue_started, "squirrel_opening");
    loop.advance_seconds(0.5);
    EXPECT_DOUBLE_EQ(music->get_volume_db(), -22.0);
    dialogue->emit_signal(contract::dialogue_finished, "squirrel_opening");
    // The surplus finish checks that the count stops at 0 instead of falling to -1, which would
    // throw off the next dialogue's count.
    dialogue->emit_signal(contract::dialogue_finished, "squirrel_opening");
    EXPECT_EQ(director->dialogue_active_count(), 0);
    loop.advance_seconds(0.5);
    EXPECT_DOUBLE_EQ(music->get_volume_db(), -22.0);  // still running: no restore
    // This carries the script past its end. Just then does the volume fade back from -22 to 0 dB,
    // so silence between two lines does not make the music swell; the last half second is for that
    // fade.
    loop.advance_seconds(45.0);
    EXPECT_EQ(signals.named("intro_finished").size(), 1u);
    EXPECT_FALSE(director->is_running());
    EXPECT_TRUE(start_button->is_visible());
    loop.advance_seconds(0.5);
    EXPECT_DOUBLE_EQ(music->get_volume_db(), 0.0);
}

}  // namespace
}  // namespace game::intro
