// The voice router and bootstrap, the speech director and the subtitles,
// over a recording text-to-speech backend and the headless loop's clock.
#include <gtest/gtest.h>

#include <map>
#include <mutex>

#include "engine/audio/audio_server.h"
#include "engine/audio/audio_stream_player.h"
#include "engine/scene/headless_loop.h"
#include "engine/scene/scene_tree.h"
#include "engine/scene/timer.h"
#include "engine/speech/text_to_speech.h"
#include "engine/ui/panel.h"
#include "game/services/accessibility_settings.h"
#include "game/services/audio_manager.h"
#include "game/services/save_store.h"
#include "game/services/speech_director.h"
#include "game/services/subtitle_manager.h"
#include "game/services/voice_router.h"
#include "tests/support/temp_user_folder.h"

using namespace game::services;

namespace {

// Says nothing; records what it was asked to say.
class RecordingSpeech : public eng::speech::SpeechBackend {
public:
    // said belongs to the fixture and is only borrowed here, so the backend has to be replaced or
    // reset before the fixture's members are destroyed.
    explicit RecordingSpeech(std::vector<eng::speech::Voice> voices, std::vector<eng::speech::Utterance>* said)
        : voices_(std::move(voices)), said_(said) {}
    bool is_available() const override { return true; }
    bool is_ready() const override { return true; }
    std::vector<eng::speech::Voice> voices() const override { return voices_; }
    bool speak(const eng::speech::Utterance& u) override {
        said_->push_back(u);
        return true;
    }
    void stop() override {}
    // Reports silence even right after speak, yet items in the tests last their estimated time, so
    // the director must not take this as the end of an item.
    bool is_speaking() const override { return false; }
    int current_utterance_id() const override { return -1; }

private:
    std::vector<eng::speech::Voice> voices_;
    std::vector<eng::speech::Utterance>* said_;
};

// No en-us voice is included, so an English request has to move on to its second hint, en-gb.
const std::vector<eng::speech::Voice> kVoices = {
    {"v-de", "German", "de_DE"}, {"v-gb", "British", "en_GB"}, {"v-fa", "Persian", "fa_IR"}};

std::string words(int count) {
    std::string text;
    // Words are separated by two spaces, so the word count has to treat a run of blanks as one
    // gap.
    for (int i = 0; i < count; ++i) text += (i ? "  word" : "word");
    return text;
}

class SpeechChainTest : public ::testing::Test {
protected:
    TempUserFolder folder;
    eng::SceneTree tree;
    // The loop drives tree and so is declared after it. Its clock is game time, which lets the
    // tests wait for seconds without really waiting.
    eng::HeadlessLoop loop{tree};
    std::vector<eng::speech::Utterance> said;
    std::vector<std::string> events;
    std::map<std::string, double> ended_at;  // game seconds at each item's end
    SpeechDirector* director = nullptr;
    SubtitleManager* subtitles = nullptr;
    VoiceRouter* router = nullptr;

    void SetUp() override {
        eng::audio::set_output_enabled(false);
        use_voices(kVoices);
    }
    // The backend is installed for the whole process and points at said, so it is removed before
    // this fixture goes away.
    void TearDown() override { eng::speech::reset_backend(); }

    void use_voices(std::vector<eng::speech::Voice> voices) {
        // Installing a new backend drops the old one, while said keeps collecting in the same
        // list.
        eng::speech::set_backend(std::make_unique<RecordingSpeech>(std::move(voices), &said));
    }

    void add_chain() {
        subtitles = new SubtitleManager();
        router = new VoiceRouter();
        director = new SpeechDirector();
        // A failed ASSERT leaves only this helper and not the calling test, which would then carry
        // on with an incomplete chain.
        ASSERT_TRUE(tree.add_global(SubtitleManager::kGlobalName, subtitles));
        ASSERT_TRUE(tree.add_global(VoiceRouter::kGlobalName, router));
        ASSERT_TRUE(tree.add_global(SpeechDirector::kGlobalName, director));
        director->connect("speech_started", eng::Callable::from(nullptr, [this](std::string id, std::string, std::string) {
            events.push_back("start " + id);
        }));
        director->connect("speech_finished", eng::Callable::from(nullptr, [this](std::string id) {
            events.push_back("end " + id);
            // Game time is stored by item id, so an id that is used twice keeps the later end.
            ended_at[id] = loop.elapsed();
        }));
    }
};

}  // namespace

TEST(VoiceRouterRows, LookupsFallBackToLanguageThenEnglish) {
    VoiceRouter router;
    EXPECT_EQ(router.get_tts_hints("fa_IR"), (eng::PackedStringArray{"fa-ir", "fa"}));
    // There is no row for fr, so it gets the English hints, as a blank locale does.
    EXPECT_EQ(router.get_tts_hints("fr"), (eng::PackedStringArray{"en-us", "en-gb", "en"}));
    EXPECT_EQ(router.get_tts_hints("  "), (eng::PackedStringArray{"en-us", "en-gb", "en"}));
    // zh_TW has no row of its own but its language does; es and PT-br have neither and end at en.
    EXPECT_EQ(router.resolve_locale("zh_TW"), "zh");
    EXPECT_EQ(router.resolve_locale("es"), "en");
    EXPECT_EQ(router.resolve_locale("PT-br"), "en");
    EXPECT_TRUE(router.has_locale("en_GB"));
    // has_locale accepts the step from region to language but not the last resort, English;
    // otherwise it would be true for any locale.
    EXPECT_FALSE(router.has_locale("pt_BR"));

    router.register_voice("fr_FR", {"fr-fr"}, "assets/voice/fr.ogg");
    EXPECT_EQ(router.get_fallback_audio("fr-FR"), "assets/voice/fr.ogg");
    // The new row is for fr-fr only. The lookup shortens a region to its language but never goes
    // the other way, so a bare fr does not find the clip.
    EXPECT_EQ(router.get_fallback_audio("fr"), "");
}

TEST(SpeechTimes, SpeakingAndSubtitleRules) {
    struct Row {
        int words;
        double speaking, subtitle;
    };
    // Both times grow by 0.45 seconds a word within their own limits: 1 to 14 seconds for
    // speaking, 1.5 to 10 for subtitles. For 3 words that is 1.35, raised to 1.5 for the subtitle;
    // for 40 words it is 18, cut to 14 and 10.
    for (const Row& row : std::initializer_list<Row>{{1, 1.0, 1.5}, {3, 1.35, 1.5}, {10, 4.5, 4.5},
                                                      {23, 10.35, 10.0}, {30, 13.5, 10.0}, {40, 14.0, 10.0}}) {
        EXPECT_DOUBLE_EQ(SpeechDirector::speaking_seconds(words(row.words)), row.speaking) << row.words;
        EXPECT_DOUBLE_EQ(SubtitleManager::subtitle_seconds(words(row.words)), row.subtitle) << row.words;
    }
    // Blank text counts as one word, so the count does not drop to zero.
    EXPECT_EQ(SubtitleManager::word_count("   "), 1);
}

TEST_F(SpeechChainTest, BootstrapNeedsEveryServiceAndRunsAtTheEndOfItsFrame) {
    auto* bootstrap = new VoiceBootstrap();
    std::vector<std::string> outcomes;
    // Connected before the node enters the tree, so that an outcome reported too early would show
    // up in the empty check below.
    bootstrap->connect("voice_bootstrap_failed",
                       eng::Callable::from(nullptr, [&](std::string reason) { outcomes.push_back(reason); }));
    bootstrap->connect("voice_bootstrap_completed", eng::Callable::from(nullptr, [&] { outcomes.push_back("done"); }));
    auto* store = new SaveManager();
    auto* audio = new AudioManager();
    ASSERT_TRUE(tree.add_global("SaveManager", store));
    ASSERT_TRUE(tree.add_global(AccessibilitySettings::kGlobalName, new AccessibilitySettings()));
    ASSERT_TRUE(tree.add_global(AudioManager::kGlobalName, audio));
    tree.get_root()->add_child(bootstrap);
    // Entering the tree only schedules the work. This leaves services added later in the same
    // frame time to appear before the check runs.
    EXPECT_TRUE(outcomes.empty());
    loop.step();
    EXPECT_EQ(outcomes, std::vector<std::string>{"speech_director_missing"});
    // A failed attempt registers nothing, so the sound effects are missing until a later attempt
    // succeeds.
    EXPECT_FALSE(audio->has_sfx("applause"));
    EXPECT_FALSE(bootstrap->is_ready());

    add_chain();
    // A direct call works at once, without a loop step, and can be repeated after a failure once
    // the missing services are there.
    bootstrap->bootstrap();
    EXPECT_EQ(outcomes.back(), "done");
    EXPECT_TRUE(bootstrap->is_ready());
    EXPECT_TRUE(audio->has_sfx("applause"));
}

TEST_F(SpeechChainTest, SystemSpeechPicksTheVoiceByHintsAndEndsAfterItsTime) {
    add_chain();
    director->speak(words(10), "fa_IR", "m1");
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0].voice_id, "v-fa");
    EXPECT_EQ(said[0].volume, 100);
    EXPECT_DOUBLE_EQ(said[0].rate, 1.0);
    EXPECT_TRUE(subtitles->is_visible());
    EXPECT_TRUE(subtitles->panel()->is_visible());
    // Ten words at 0.45 seconds make 4.5 seconds. The clock moves in steps, so one step of
    // tolerance is needed.
    EXPECT_NEAR(subtitles->clear_timer()->get_time_left(), 4.5, loop.delta());
    ASSERT_TRUE(loop.run_until([&] { return !director->is_busy(); }, 10.0));
    EXPECT_EQ(events, (std::vector<std::string>{"start m1", "end m1"}));
    EXPECT_NEAR(ended_at["m1"], 4.5, loop.delta());
    EXPECT_FALSE(subtitles->is_visible());

    // Japanese takes the English row: en-us is not installed, en-gb is.
    director->speak("one", "ja", "m2");
    // The lookup takes the first hint that an installed voice matches, so the order of the hints
    // is the order of preference.
    EXPECT_EQ(said.back().voice_id, "v-gb");
    ASSERT_TRUE(loop.run_until([&] { return !director->is_busy(); }, 10.0));

    // No voice at all: every item shows and ends at once, in queue order.
    use_voices({});
    // The earlier starts and ends are dropped, because the next comparison covers the whole list.
    events.clear();
    director->speak("a b", "en", "x");
    director->speak("c d", "en", "y");
    EXPECT_EQ(events, (std::vector<std::string>{"start x", "end x", "start y", "end y"}));
    // No loop step runs between the calls and this check, so the end times equal the current time.
    EXPECT_NEAR(ended_at["x"], loop.elapsed(), loop.delta());
    EXPECT_NEAR(ended_at["y"], loop.elapsed(), loop.delta());
    EXPECT_FALSE(director->is_busy());
}

TEST_F(SpeechChainTest, PositivePrioritiesGoFirstLatestFirst) {
    add_chain();
    // Nothing is being spoken yet, so this item starts at once and is not overtaken; the five that
    // follow have to wait.
    director->speak(words(2), "en", "now");
    director->speak("a", "en", "p10", 10);
    director->speak("b", "en", "p25", 25);
    // A positive priority enters ahead of those waiting, so p10, p25 and p40 end up as p40, p25,
    // p10. The items without a priority join at the back and keep their order.
    director->speak("c", "en", "p40", 40);
    director->speak("d", "en", "zero1");
    director->speak("e", "en", "zero2");
    EXPECT_EQ(director->queue_size(), 5);
    // Each of the six items is short enough to take the minimum of one second, about 6 seconds
    // together, well within the limit.
    ASSERT_TRUE(loop.run_until([&] { return !director->is_busy(); }, 30.0));
    std::vector<std::string> starts;
    for (const std::string& e : events) {
        // rfind with position 0 tests for the prefix only, and 6 is the length of "start ", so the
        // id is what remains.
        if (e.rfind("start ", 0) == 0) starts.push_back(e.substr(6));
    }
    EXPECT_EQ(starts, (std::vector<std::string>{"now", "p40", "p25", "p10", "zero1", "zero2"}));

    // The last item spoken was zero2. With the queue empty the repeat starts at once, and it
    // carries priority 200 instead of the original 0.
    director->repeat_last();
    EXPECT_EQ(director->get_current_item().get("id"), eng::Variant("zero2"));
    EXPECT_EQ(director->get_current_item().get("priority"), eng::Variant(200));
}

TEST_F(SpeechChainTest, RepeatBeforeAnythingAndStopAllWithAnOldWait) {
    add_chain();
    // With nothing spoken so far there is nothing to repeat, and the call has no effect.
    director->repeat_last();
    EXPECT_FALSE(director->is_busy());
    EXPECT_TRUE(said.empty());

    director->speak(words(10), "en", "old");  // a 4.5 s wait
    // Stopping at 1.0 leaves a wait that would have ended at 4.5. The new item runs from 1.0 to
    // 10.0, and the check at 5.0 shows that the old wait does not cut it short.
    loop.advance_seconds(1.0);
    director->stop_all();
    EXPECT_FALSE(director->is_busy());
    EXPECT_FALSE(subtitles->is_visible());
    director->speak(words(20), "en", "new");  // 9 s
    loop.advance_seconds(4.0);  // the old wait is over by now
    EXPECT_TRUE(director->is_busy());
    EXPECT_EQ(director->get_current_item().get("id"), eng::Variant("new"));
    ASSERT_TRUE(loop.run_until([&] { return !director->is_busy(); }, 10.0));
    EXPECT_EQ(events.back(), "end new");
    // 1.0 second before the stop plus 20 words at 0.45 seconds puts the end at 10.0.
    EXPECT_NEAR(ended_at["new"], 10.0, loop.delta());
}

TEST_F(SpeechChainTest, SubtitlesOffStillSpeaksWithoutAPanel) {
    ASSERT_TRUE(tree.add_global("SaveManager", new SaveManager()));
    auto* settings = new AccessibilitySettings();
    ASSERT_TRUE(tree.add_global(AccessibilitySettings::kGlobalName, settings));
    add_chain();
    settings->subtitles_enabled = false;
    director->speak("hello there", "en", "m");
    // The setting affects only the subtitle: the backend still receives the utterance, while the
    // panel stays hidden and the current text stays empty.
    EXPECT_EQ(said.size(), 1u);
    EXPECT_FALSE(subtitles->panel()->is_visible());
    EXPECT_EQ(subtitles->get_current_text(), "");

    // The spoken item is allowed to finish first, so that its end cannot clear the subtitle shown
    // next.
    ASSERT_TRUE(loop.run_until([&] { return !director->is_busy(); }, 3.0));
    settings->subtitles_enabled = true;
    // An explicit time replaces the estimate, which would be 1.5 seconds for two words. The checks
    // at 2.9 and 3.1 seconds enclose the requested 3.0.
    subtitles->show_subtitle("  caller time  ", 3.0);
    EXPECT_EQ(subtitles->get_current_text(), "caller time");
    loop.advance_seconds(2.9);
    EXPECT_TRUE(subtitles->is_visible());
    loop.advance_seconds(0.2);
    EXPECT_FALSE(subtitles->is_visible());
    // Blank text opens no panel.
    subtitles->show_subtitle("   ");
    EXPECT_FALSE(subtitles->is_visible());
}

TEST_F(SpeechChainTest, ARecordedClipPlaysInsteadOfSystemSpeech) {
    add_chain();
    router->register_voice("fr", {"fr-fr"}, "tests/fixtures/audio/tone_440_quarter_second_stereo.wav");
    // fr_CA finds the row for fr and with it the clip. Ten words are used so that the estimated
    // 4.5 seconds lie far from the length of the short clip.
    director->speak(words(10), "fr_CA", "clip");
    EXPECT_TRUE(said.empty());
    // The player is looked up by node name among the director's children; a missing node or one of
    // another type gives null and stops the test here.
    auto* player = dynamic_cast<eng::AudioStreamPlayer*>(director->get_node_or_null("SpeechDirectorPlayer"));
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->is_playing());
    ASSERT_TRUE(loop.run_until([&] { return !director->is_busy(); }, 3.0));
    EXPECT_LT(loop.elapsed(), 1.0);  // the clip's end, not the 4.5 s estimate

    // Registering the same locale again replaces its row, so the working clip is no longer used.
    router->register_voice("fr", {"fr-fr"}, "assets/voice/missing.ogg");  // does not load: system speech
    director->speak("salut", "fr", "fallback");
    // The single utterance is this one, since the clip before added none. No installed voice
    // matches fr-fr, and the text still goes to the backend.
    EXPECT_EQ(said.size(), 1u);
}

TEST_F(SpeechChainTest, AnItemQueuedWhenTheLastOneEndsIsSpokenToItsOwnEnd) {
    add_chain();
    bool follow_up_queued = false;
    director->connect("speech_finished", eng::Callable::from(nullptr, [&](std::string id) {
        // The handler also runs when the second item ends; without this check it could queue
        // follow-ups without end.
        if (id != "first" || follow_up_queued) return;
        follow_up_queued = true;
        // This speak call runs inside the first item's finish signal, so whatever the director
        // does to close the first item must not touch the second.
        director->speak(words(4), "en", "second");  // 1.8 s
    }));
    director->speak("hello", "en", "first");
    ASSERT_TRUE(loop.run_until([&] { return follow_up_queued; }, 3.0));
    EXPECT_TRUE(director->is_busy());
    EXPECT_EQ(director->get_current_item().get("id"), eng::Variant("second"));
    // The second subtitle has to survive the clearing that belongs to the first item.
    EXPECT_TRUE(subtitles->is_visible());
    ASSERT_TRUE(loop.run_until([&] { return !director->is_busy(); }, 5.0));
    EXPECT_EQ(events, (std::vector<std::string>{"start first", "end first", "start second", "end second"}));
    EXPECT_NEAR(ended_at["first"], 1.0, loop.delta());
    // "hello" takes the minimum of 1.0 second, and four words add 1.8, which gives 2.8.
    EXPECT_NEAR(ended_at["second"], 2.8, loop.delta());
}

TEST_F(SpeechChainTest, StopAllFromTheStartSignalKeepsTheItemSilent) {
    add_chain();
    // The handler runs inside speak, after the start is announced but before any sound, so the
    // director has to check again after the signal whether the item is still current.
    director->connect("speech_started", eng::Callable::from(nullptr, [&](std::string id, std::string, std::string) {
        if (id == "stopped") director->stop_all();
    }));
    director->speak("never said", "en", "stopped");
    EXPECT_TRUE(said.empty());
    EXPECT_FALSE(director->is_busy());
    EXPECT_FALSE(subtitles->is_visible());

    // Giving English a clip sends the next item down the recorded path, where the same stop must
    // also keep the player from starting.
    router->register_voice("en", {"en-gb"}, "tests/fixtures/audio/tone_440_quarter_second_stereo.wav");
    // The id is the same as before because the handler reacts to it; another id would simply be
    // played.
    director->speak("never played", "en", "stopped");
    auto* player = dynamic_cast<eng::AudioStreamPlayer*>(director->get_node_or_null("SpeechDirectorPlayer"));
    ASSERT_NE(player, nullptr);
    EXPECT_FALSE(player->is_playing());
    EXPECT_FALSE(director->is_busy());
}
