// The audio manager's buses, players and libraries, and the accessibility
// settings that store the player's choices and push the volumes. Sound runs
// in game time without an output device.
#include <gtest/gtest.h>

#include "engine/audio/audio_server.h"
#include "engine/audio/audio_stream.h"
#include "engine/audio/audio_stream_player.h"
#include "engine/core/json.h"
#include "engine/os/files.h"
#include "engine/os/log.h"
#include "engine/scene/headless_loop.h"
#include "engine/scene/scene_tree.h"
#include "game/services/accessibility_settings.h"
#include "game/services/audio_manager.h"
#include "game/services/save_store.h"
#include "tests/support/temp_user_folder.h"

using namespace game::services;

namespace {

// This tone and the next differ in length, which lets a test tell which of the two a player holds.
constexpr const char* kShortTone = "tests/fixtures/audio/tone_440_half_second.ogg";
constexpr const char* kWaveTone = "tests/fixtures/audio/tone_440_quarter_second_stereo.wav";

// Tests add just the services they need, so a missing store or audio manager can be tried as well.
// Sound moves on only as loop advances game time, which makes playback positions repeatable.
class AudioAccessibilityTest : public ::testing::Test {
protected:
    TempUserFolder folder;
    eng::SceneTree tree;
    // Bound to tree and declared after it, so it is built later and destroyed first.
    eng::HeadlessLoop loop{tree};
    SaveManager* store = nullptr;
    std::vector<std::string> events;

    void SetUp() override {
        // Output and buses belong to the process, not to the tree. Without the reset, volumes set
        // by one test would still be there in the next.
        eng::audio::set_output_enabled(false);
        eng::audio::buses().reset();
    }

    // The handlers are connected before the manager joins the tree, because its start already
    // sends audio_settings_changed and a later connection would miss it.
    AudioManager& add_audio() {
        auto* audio = new AudioManager();
        for (const char* name : {"music_started", "music_stopped", "sfx_played"}) {
            // The name is captured by value, since the loop variable changes while the handler
            // lives on.
            audio->connect(name, eng::Callable::from(nullptr, [this, name](std::string id) {
                events.push_back(std::string(name) + " " + id);
            }));
        }
        audio->connect("audio_settings_changed",
                       eng::Callable::from(nullptr, [this](double m, double mu, double s, double v) {
                           // The four volumes become one line of text, so a single comparison
                           // covers values and order. The last three are music, effects and voice.
                           events.push_back(eng::json_stringify(eng::Array{m, mu, s, v}));
                       }));
        EXPECT_TRUE(tree.add_global(AudioManager::kGlobalName, audio));
        return *audio;
    }

    // Has to be called before the accessibility settings are added if they are to find a stored
    // record at their start.
    SaveManager& add_store() {
        store = new SaveManager();
        EXPECT_TRUE(tree.add_global("SaveManager", store));
        return *store;
    }

    // Asks the audio server rather than the manager, so it shows that a volume really reached its
    // bus.
    double bus_db(const char* bus) const {
        return eng::audio::buses().get_bus_volume_db(eng::audio::buses().get_bus_index(bus));
    }
};

}  // namespace

TEST_F(AudioAccessibilityTest, StartMakesPlayersOnTheirBusesAndAppliesTheVolumes) {
    AudioManager& audio = add_audio();
    EXPECT_EQ(audio.music_player()->get_name(), "AudioManagerMusicPlayer");
    EXPECT_EQ(audio.music_player()->get_bus(), "Music");
    EXPECT_EQ(audio.voice_player()->get_bus(), "Voice");
    // Fatal, because the checks below index the eighth player.
    ASSERT_EQ(audio.sfx_players().size(), 8u);
    EXPECT_EQ(audio.sfx_players()[7]->get_name(), "AudioManagerSFXPlayer_7");
    EXPECT_EQ(audio.sfx_players()[7]->get_bus(), "SFX");
    EXPECT_DOUBLE_EQ(bus_db("Music"), -8.0);
    EXPECT_DOUBLE_EQ(bus_db("Voice"), -2.0);
    // One signal for the whole start, not one for each bus.
    EXPECT_EQ(events, std::vector<std::string>{"[0.0,-8.0,-4.0,-2.0]"});

    events.clear();
    audio.set_sfx_db(-10.0);  // one volume change emits all four
    EXPECT_EQ(events, std::vector<std::string>{"[0.0,-8.0,-10.0,-2.0]"});
    EXPECT_DOUBLE_EQ(bus_db("SFX"), -10.0);
}

TEST_F(AudioAccessibilityTest, EffectsNeedTheLibraryAndTheNinthCutsTheFirst) {
    AudioManager& audio = add_audio();
    {
        // Capture is limited to this block, so the message found can come only from the call
        // inside it.
        eng::log::Capture capture;
        EXPECT_FALSE(audio.play_sfx("applause"));
        EXPECT_TRUE(capture.contains("AudioManager.play_sfx: unknown sfx_id = applause"));
    }
    // The library is empty until this call or a register call fills it, which is why applause was
    // unknown above.
    audio.bootstrap_defaults();
    EXPECT_TRUE(audio.has_sfx("applause"));
    EXPECT_TRUE(audio.has_music("gameplay"));
    // An id of nothing but spaces is not taken into the library.
    audio.register_sfx("  ", "x.ogg");
    EXPECT_FALSE(audio.has_sfx("  "));

    // Registering does not check the path. A missing file shows up at the first play, as false and
    // a log line.
    audio.register_sfx("missing", "assets/sounds/not_there.ogg");
    {
        eng::log::Capture capture;
        EXPECT_FALSE(audio.play_sfx("missing"));
        EXPECT_TRUE(capture.contains("AudioManager.play_sfx: failed to load assets/sounds/not_there.ogg"));
    }

    audio.register_sfx("tone", kShortTone);
    events.clear();
    // Eight plays occupy the eight players, so the next one finds none free.
    for (int i = 0; i < 8; ++i) ASSERT_TRUE(audio.play_sfx("tone"));
    for (auto* player : audio.sfx_players()) EXPECT_TRUE(player->is_playing());
    // A fifth of the half-second tone: far enough to have a position to compare, while all players
    // are still busy.
    loop.advance_seconds(0.1);
    const double first_position = audio.sfx_players()[0]->get_playback_position();
    EXPECT_GT(first_position, 0.0);
    // With no free player the ninth effect takes over player 0, whose position drops back below
    // the one noted before.
    ASSERT_TRUE(audio.play_sfx("tone"));
    EXPECT_LT(audio.sfx_players()[0]->get_playback_position(), first_position);  // restarted
    EXPECT_EQ(events.size(), 9u);
    EXPECT_EQ(events.back(), "sfx_played tone");
    EXPECT_FALSE(audio.play_sfx_stream(nullptr, "x"));
    // An effect is decoded once and shared by later plays; a new path for the id is decoded afresh.
    EXPECT_EQ(audio.sfx_players()[0]->get_stream(), audio.sfx_players()[1]->get_stream());
    audio.register_sfx("tone", kWaveTone);
    ASSERT_TRUE(audio.play_sfx("tone"));  // all still busy: the first player again
    // Player 0 now holds the quarter-second file while player 1 still has the half-second one.
    // Equal lengths would mean that the old decoded stream was used again.
    EXPECT_NE(audio.sfx_players()[0]->get_stream()->get_length(), audio.sfx_players()[1]->get_stream()->get_length());

    // Callers that probe reach the stream operations by name too.
    std::shared_ptr<eng::AudioStream> voice = load_packaged_audio(kWaveTone);
    ASSERT_TRUE(voice);
    EXPECT_EQ(audio.call("play_voice_stream", voice), eng::Variant(true));
    EXPECT_TRUE(audio.is_voice_playing());
    // A nil argument passed by name is answered with false, as a null stream is in the direct
    // call.
    EXPECT_EQ(audio.call("play_voice_stream", eng::Variant()), eng::Variant(false));
}

TEST_F(AudioAccessibilityTest, MusicStartsOnceStopsAndEnds) {
    AudioManager& audio = add_audio();
    audio.register_music("theme", kWaveTone);
    audio.register_music("broken", "assets/music/nothing.mp3");
    events.clear();
    audio.stop_music();
    EXPECT_TRUE(events.empty());  // nothing was playing

    ASSERT_TRUE(audio.play_music("theme"));
    loop.advance_seconds(0.1);
    const double position = audio.music_player()->get_playback_position();
    // True here means that the track is playing, not that it was started. No music_started is sent
    // for it.
    EXPECT_TRUE(audio.play_music("theme"));  // already playing: not restarted
    EXPECT_DOUBLE_EQ(audio.music_player()->get_playback_position(), position);
    // The second argument forces a restart. That sends music_started again but no music_stopped
    // for the run cut short.
    EXPECT_TRUE(audio.play_music("theme", true));
    EXPECT_LT(audio.music_player()->get_playback_position(), position);
    EXPECT_EQ(events, (std::vector<std::string>{"music_started theme", "music_started theme"}));

    // A track that cannot be loaded does not stop the current one or change its id.
    EXPECT_FALSE(audio.play_music("broken"));  // the playing track goes on
    EXPECT_EQ(audio.get_current_music_id(), "theme");

    audio.pause_music();
    EXPECT_FALSE(audio.is_music_playing());
    audio.resume_music();
    EXPECT_TRUE(audio.is_music_playing());

    events.clear();
    // The track is a quarter second long and ends by itself well within the limit of 2 game
    // seconds. The natural end clears the id and sends music_stopped, just as a listener would
    // need.
    ASSERT_TRUE(loop.run_until([&] { return audio.get_current_music_id().empty(); }, 2.0));
    EXPECT_EQ(events, std::vector<std::string>{"music_stopped theme"});
}

TEST_F(AudioAccessibilityTest, SettersClampSaveOnceAndPushTheVolumes) {
    add_store();
    AudioManager& audio = add_audio();
    auto* settings = new AccessibilitySettings();
    int signals = 0;
    for (const char* name : {"accessibility_changed", "subtitles_toggled", "voice_toggled", "ui_scale_changed"}) {
        // The four signals carry different arguments; a handler that takes any list can count them
        // all.
        settings->connect(name, eng::Callable::from_vararg(nullptr, [&](const eng::VariantList&) {
            ++signals;
            return eng::Variant();
        }));
    }
    int saves = 0;
    // Connected before the settings start, like the signal counters. The count is set back before
    // each row, so saves made at the start do not disturb it.
    store->connect("save_completed", eng::Callable::from(nullptr, [&](bool) { ++saves; }));
    ASSERT_TRUE(tree.add_global(AccessibilitySettings::kGlobalName, settings));
    // Starting announces the loaded settings once on each of the four signals.
    EXPECT_EQ(signals, 4);

    struct Row {
        // A setter and the field it writes, so one loop can drive different settings. given is
        // passed in and stored is what must remain: 3.0 for ui_scale ends as 2.0, and -12.5 dB
        // lies within the range and stays.
        void (AccessibilitySettings::*setter)(double);
        double AccessibilitySettings::*field;
        double given, stored;
    };
    for (const Row& row : std::initializer_list<Row>{
             {&AccessibilitySettings::set_ui_scale, &AccessibilitySettings::ui_scale, 3.0, 2.0},
             {&AccessibilitySettings::set_ui_scale, &AccessibilitySettings::ui_scale, 0.5, 0.75},
             {&AccessibilitySettings::set_speech_rate, &AccessibilitySettings::speech_rate, 0.1, 0.5},
             {&AccessibilitySettings::set_music_volume_db, &AccessibilitySettings::music_volume_db, -100.0, -40.0},
             {&AccessibilitySettings::set_music_volume_db, &AccessibilitySettings::music_volume_db, 12.0, 6.0},
             {&AccessibilitySettings::set_voice_volume_db, &AccessibilitySettings::voice_volume_db, -12.5, -12.5}}) {
        signals = 0;
        saves = 0;
        (settings->*row.setter)(row.given);
        EXPECT_DOUBLE_EQ(settings->*row.field, row.stored) << row.given;
        // Each call writes the store once, even if the value had to be clamped.
        EXPECT_EQ(saves, 1);
        // A setter sends all four signals whichever setting it changes, so a listener cannot take
        // a signal as proof that its own value changed.
        EXPECT_EQ(signals, 4);
    }
    // The last music row gave 12.0, and the manager received the clamped 6.0.
    EXPECT_DOUBLE_EQ(audio.get_music_db(), 6.0);
    EXPECT_DOUBLE_EQ(bus_db("Voice"), -12.5);

    settings->set_subtitles_enabled(false);
    const eng::Dictionary stored =
        eng::json_parse(*eng::files::read_text(folder.file("quillbrook_save.json"))).value.as_dictionary();
    const eng::Dictionary record = stored.get("accessibility_settings").as_dictionary();
    EXPECT_EQ(record.size(), 9u);
    EXPECT_EQ(record.get("subtitles_enabled"), eng::Variant(false));
    // Left by the second ui_scale row, where 0.5 was raised to 0.75. Saving one setting writes the
    // whole record.
    EXPECT_EQ(record.get("ui_scale"), eng::Variant(0.75));
    EXPECT_EQ(record.keys(), (eng::PackedStringArray{"subtitles_enabled", "voice_enabled", "high_contrast_enabled",
                                                     "reduced_motion_enabled", "ui_scale", "speech_rate",
                                                     "voice_volume_db", "music_volume_db", "sfx_volume_db"}));

    settings->reset_defaults();
    EXPECT_TRUE(settings->subtitles_enabled);
    EXPECT_DOUBLE_EQ(settings->ui_scale, 1.0);
    // The reset reaches the bus as well: Music returns from 6.0 to -8.0 dB.
    EXPECT_DOUBLE_EQ(bus_db("Music"), -8.0);
}

TEST_F(AudioAccessibilityTest, StoredRecordIsTakenKeyByKeyWithoutClamping) {
    SaveManager& s = add_store();
    // 5 is above the 2.0 that the setter allows, yet loading keeps it. The keys absent from the
    // record keep their defaults, as the voice and effects checks show.
    s.set_value(AccessibilitySettings::kSaveKey, eng::Dictionary{{"ui_scale", 5}});
    auto* settings = new AccessibilitySettings();
    ASSERT_TRUE(tree.add_global(AccessibilitySettings::kGlobalName, settings));
    EXPECT_DOUBLE_EQ(settings->ui_scale, 5.0);
    EXPECT_TRUE(settings->voice_enabled);
    EXPECT_DOUBLE_EQ(settings->sfx_volume_db, -4.0);

    // A record of another kind is ignored; without an audio manager nothing is pushed.
    s.set_value(AccessibilitySettings::kSaveKey, "broken");
    // The stored value is now a string, so loading changes nothing and ui_scale keeps the 5.0 from
    // before.
    settings->load_settings();
    EXPECT_DOUBLE_EQ(settings->ui_scale, 5.0);
    settings->set_sfx_volume_db(-1.0);
    EXPECT_DOUBLE_EQ(settings->sfx_volume_db, -1.0);
}

// Works through the names of the settings, as a caller without the class would, so a renamed
// property, setter or signal fails here even if the C++ still compiles.
TEST_F(AudioAccessibilityTest, TheNineSettingsHaveTheirDefaultsAndClampsByName) {
    // The settings table: name, default, and the setter's range (none for yes/no).
    struct Row {
        const char* name;
        eng::Variant fallback;
        double low, high;
    };
    const Row rows[] = {{"subtitles_enabled", true, 0, 0},      {"voice_enabled", true, 0, 0},
                        {"high_contrast_enabled", false, 0, 0}, {"reduced_motion_enabled", false, 0, 0},
                        {"ui_scale", 1.0, 0.75, 2.0},           {"speech_rate", 1.0, 0.5, 2.0},
                        {"voice_volume_db", -2.0, -40.0, 6.0},  {"music_volume_db", -8.0, -40.0, 6.0},
                        {"sfx_volume_db", -4.0, -40.0, 6.0}};
    add_store();
    auto* settings = new AccessibilitySettings();
    ASSERT_TRUE(tree.add_global(AccessibilitySettings::kGlobalName, settings));
    // Kept as a plain eng::Node, so the calls below go through bound names and not through C++
    // members.
    eng::Node* found = tree.get_global("AccessibilitySettings");
    ASSERT_EQ(found, settings);
    EXPECT_EQ(settings->get_settings().size(), 9u);
    for (const Row& row : rows) {
        EXPECT_EQ(found->get(row.name), row.fallback) << row.name;
        EXPECT_EQ(found->call("get_settings").as_dictionary().get(row.name), row.fallback) << row.name;
        // The setter's name follows from the setting's: ui_scale gives set_ui_scale. Each new
        // setting has to keep to this pattern.
        const std::string setter = std::string("set_") + row.name;
        ASSERT_TRUE(found->has_method(setter)) << setter;
        // A yes/no setting has no range. It is flipped, which also moves it off its default for
        // the reset at the end.
        if (row.fallback.is_bool()) {
            found->call(setter, !row.fallback.to_bool());
            EXPECT_EQ(found->get(row.name), eng::Variant(!row.fallback.to_bool())) << row.name;
            continue;
        }
        // 100 beyond either end is outside every range in the table. For ui_scale, 0.75 - 100 =
        // -99.25 must become 0.75, and 2.0 + 100 = 102 must become 2.0.
        found->call(setter, row.low - 100.0);
        EXPECT_EQ(found->get(row.name), eng::Variant(row.low)) << row.name;
        found->call(setter, row.high + 100.0);
        EXPECT_EQ(found->get(row.name), eng::Variant(row.high)) << row.name;
    }
    for (const char* signal : {"accessibility_changed", "subtitles_toggled", "voice_toggled", "ui_scale_changed"}) {
        EXPECT_TRUE(found->has_signal(signal)) << signal;
    }
    // By now every setting differs from its default, the numbers standing at their upper limits,
    // so the comparison below proves that all nine are restored.
    found->call("reset_defaults");
    for (const Row& row : rows) EXPECT_EQ(found->get(row.name), row.fallback) << row.name;
}
