// The persistent music on the real hub with the null audio device: the
// stand-in track, the intro's music taken over at the hand-off, the toggle
// debounce, the MUSIC button's dock and its tooltip.
#include "game/intro/intro_skip.h"
#include "engine/audio/audio_stream.h"
#include "engine/audio/audio_stream_player.h"
#include "tests/game/hub/hub_fixture.h"

namespace hub_test {
namespace {

// Builds a stream without reading a file: 8000 samples per second, all of the value 100, so the
// default 4.0 seconds gives 32000 samples. The path is only a label set on the stream, which lets
// a test pass it off as a packaged track.
std::shared_ptr<eng::AudioStream> tone(const std::string& path, double seconds = 4.0) {
    auto pcm = std::make_shared<eng::audio::PcmBuffer>();
    pcm->mix_rate = 8000;
    pcm->samples.assign(std::size_t(8000 * seconds), 100);
    auto stream = eng::AudioStreamWav::from_pcm(pcm);
    stream->set_path(path);
    return stream;
}

class GlobalMusic : public HubFixture {};

// The score is a static call on plain values, so this test needs no hub, tree or player. The first
// two rows share a stream, yet the playing IntroMusic gets 5200 and the stopped Player 1000.
// WelcomeVoice plays that same stream too, but its sum comes to -6800, below even the stopped
// player.
TEST(GlobalMusicScore, TheIntroTrackWinsAndVoiceOrWelcomeLose) {
    struct Case {
        const char* path;
        const char* stream;
        bool playing;
        int score;
    };
    // The cases keep raw pointers into this string, so it has to outlive the loop.
    const std::string track = "res://assets/audio/voice/happy_adveture.mp3";
    for (const Case& c : std::vector<Case>{
             {"/root/Intro/IntroMusic", track.c_str(), true, 5200},
             {"/root/Intro/Player", track.c_str(), false, 1000},
             {"/root/Intro/WelcomeVoice", track.c_str(), true, 10000 - 9000 - 9000 + 1200},
             {"/root/Intro/BackgroundMusic", "res://assets/audio/music/game_music.ogg", true, 4200},
         }) {
        const std::string path = c.path;
        // The node name is what follows the last slash: "/root/Intro/IntroMusic" gives
        // "IntroMusic".
        const std::string name = path.substr(path.rfind('/') + 1);
        EXPECT_EQ(Controller::music_adoption_score(path, name, c.stream, c.playing), c.score) << c.path;
    }
}

TEST_F(GlobalMusic, WithoutAPackagedTrackTheStandInPlaysInTheHolder) {
    start_on_hub();
    eng::AudioStreamPlayer* player = controller->global_music_player();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->get_parent()->get_name(), "QuillbrookPersistentAudioRoot");
    // The holder hangs directly from the tree's root, not from a scene.
    EXPECT_EQ(player->get_parent()->get_parent(), tree.get_root());
    EXPECT_TRUE(Controller::_qbk_audio_stream_is_playable_aaa(player->get_stream()));
    EXPECT_TRUE(player->is_playing());
    EXPECT_EQ(controller->global_music_button()->get_text(), "🎵");
    // The track decodes in the background: once it plays, the tooltip says so
    // rather than what it said while the track was not there yet.
    const std::string switches = "Background music on/off. Use your device volume buttons to make it louder or quieter.";
    EXPECT_EQ(controller->global_music_button()->get_tooltip_text(), switches);
    // The text covers both on and off, so switching must leave it as it was.
    controller->_qbk_toggle_global_music_user_intent_aaa();
    EXPECT_EQ(controller->global_music_button()->get_tooltip_text(), switches);
}

TEST_F(GlobalMusic, TheIntroMusicIsTakenOverAtItsPosition) {
    ASSERT_TRUE(game::app::create_game(tree));
    auto* intro_music = new eng::AudioStreamPlayer();
    intro_music->set_name("IntroMusic");
    intro_music->set_stream(tone("res://assets/audio/voice/happy_adveture.mp3"));
    intro_music->set_volume_db(-9.0);
    tree.get_current_scene()->add_child(intro_music);
    // Starting at 1.5 of the tone's 4 seconds tells a takeover apart from a restart, which would
    // report a position near 0 after these few frames.
    intro_music->play(1.5);
    const auto intro_stream = intro_music->get_stream();  // the intro scene goes with the hand-off
    auto* launcher = dynamic_cast<game::app::QBKLauncher*>(tree.get_current_scene());
    ASSERT_NE(game::intro::skip_intro(launcher->intro_instance()), nullptr);
    loop.step();  // the runtime scene is built; the launcher goes once it has handed over
    // This test does not go through start_on_hub, so it sets the fixture's controller itself
    // before using it.
    controller = launcher->runtime_instance()->get_node_as<Controller>("MainGame/StarlingmoorRoot");
    ASSERT_TRUE(controller);
    loop.step_frames(2);
    eng::AudioStreamPlayer* player = controller->global_music_player();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->get_stream(), intro_stream);
    EXPECT_TRUE(controller->global_music_source().starts_with("ADOPTED_AUDIBLE_INTRO_MUSIC:"));
    EXPECT_DOUBLE_EQ(player->get_volume_db(), -9.0);
    EXPECT_GE(player->get_playback_position(), 1.5);
    // Two more frames have run since the hand-off, and the adoption must still have been logged
    // just once.
    EXPECT_EQ(count_lines("GLOBAL MUSIC ADOPTED AUDIBLE INTRO OWNER AAA"), 1);
}

// The 180 ms count from the last toggle that took effect, not from the last attempt. The first
// call switches off at 0 ms, the one at about 100 ms is ignored, and the one at about 200 ms
// switches on, although it comes only 100 ms after the ignored one.
TEST_F(GlobalMusic, TogglesWithin180MsCountOnce) {
    start_on_hub();
    eng::AudioStreamPlayer* player = controller->global_music_player();
    controller->_qbk_toggle_global_music_user_intent_aaa();
    EXPECT_FALSE(controller->global_music_user_on());
    EXPECT_FALSE(player->is_playing());
    EXPECT_EQ(controller->global_music_button()->get_text(), "🔇");
    wait_ms(100);
    controller->_qbk_toggle_global_music_user_intent_aaa();
    EXPECT_FALSE(controller->global_music_user_on());
    wait_ms(100);
    controller->_qbk_toggle_global_music_user_intent_aaa();
    EXPECT_TRUE(controller->global_music_user_on());
    EXPECT_TRUE(player->is_playing());
    // The keep-alive starts an ended track again and leaves an off choice alone.
    player->stop();
    wait_ms(1600);
    EXPECT_TRUE(player->is_playing());
    controller->_qbk_toggle_global_music_user_intent_aaa();
    // The wait is as long as the one that brought the stopped track back, so the keep-alive had
    // the same chance to act here.
    wait_ms(1600);
    EXPECT_FALSE(player->is_playing());
}

TEST_F(GlobalMusic, TheButtonDocksAboveTheBottomLeft) {
    start_on_hub();
    auto* viewport = dynamic_cast<eng::Viewport*>(tree.get_root());
    struct Case {
        eng::Vector2i view;
        eng::Vector2 size, position;
    };
    // The left edge stays at 240 while the bottom gap follows the view: 720 - (632 + 64) leaves
    // 24, and 1080 - (1004 + 58) leaves 18. The larger view gets the smaller button.
    for (const Case& c : std::vector<Case>{{{1280, 720}, {82, 64}, {240, 632}}, {{1920, 1080}, {74, 58}, {240, 1004}}}) {
        viewport->set_size(c.view);
        loop.step_frames(2);
        controller->_qbk_update_global_music_button_layout_aaa();
        EXPECT_EQ(controller->global_music_button()->get_size(), c.size);
        EXPECT_EQ(controller->global_music_button()->get_position(), c.position);
    }
}

}  // namespace
}  // namespace hub_test
