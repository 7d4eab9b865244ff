// The pronunciation manager over a stand-in speech engine and packaged clips
// in a temporary content root: clips first (folder and format order), then
// system speech with its teaching line and voice choice, the debounce, and
// silence without a speech engine.
#include <gtest/gtest.h>

#include "engine/audio/audio_server.h"
#include "engine/audio/audio_stream_player.h"
#include "engine/os/files.h"
#include "engine/os/log.h"
#include "engine/scene/headless_loop.h"
#include "engine/scene/scene_tree.h"
#include "engine/speech/speech_backend.h"
#include "engine/speech/text_to_speech.h"
#include "game/wordhelp/pronunciation_audio_manager.h"
#include "game/wordhelp/pronunciation_rules.h"
#include "tests/support/temp_user_folder.h"

using game::wordhelp::PronunciationAudioManager;

namespace {

// Kept apart from the backend because the backend is given away as a unique_ptr; the test can
// still read what was spoken after that.
struct SpeechRecord {
    std::vector<eng::speech::Utterance> spoken;
    std::vector<eng::speech::Voice> voices;
    int stops = 0;
};

// Reports itself available and ready but not speaking, so each request is accepted at once and no
// utterance is left running.
class RecordingSpeech : public eng::speech::SpeechBackend {
public:
    explicit RecordingSpeech(SpeechRecord& record) : record_(record) {}
    bool is_available() const override { return true; }
    bool is_ready() const override { return true; }
    std::vector<eng::speech::Voice> voices() const override { return record_.voices; }
    bool speak(const eng::speech::Utterance& u) override {
        record_.spoken.push_back(u);
        return true;
    }
    void stop() override { ++record_.stops; }
    bool is_speaking() const override { return false; }
    int current_utterance_id() const override { return -1; }

private:
    // Held by reference, so the record has to outlive the backend.
    SpeechRecord& record_;
};

// A short silent WAV file (16-bit mono, 8 kHz, 80 samples).
std::vector<std::uint8_t> tiny_wav() {
    // 80 samples of 2 bytes give 160 bytes of data, which is 10 ms at 8 kHz; with the 44 byte
    // header the file has 204 bytes.
    const std::uint32_t samples = 80, bytes = samples * 2;
    std::vector<std::uint8_t> out;
    out.reserve(44 + bytes);
    // WAV numbers are little-endian, so the low byte goes first: 8000 (0x1F40) is written as 40 1F
    // 00 00.
    const auto put32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(v >> (8 * i))); };
    const auto put16 = [&](std::uint16_t v) { for (int i = 0; i < 2; ++i) out.push_back(std::uint8_t(v >> (8 * i))); };
    // Copies exactly four characters without the terminator, which is why the "fmt " tag needs its
    // trailing space.
    const auto text = [&](const char* s) { out.insert(out.end(), s, s + 4); };
    // The RIFF size leaves out its own tag and size field: 36 remaining header bytes plus 160 of
    // data, 196.
    text("RIFF"); put32(36 + bytes); text("WAVE"); text("fmt "); put32(16); put16(1); put16(1);
    put32(8000); put32(16000); put16(2); put16(16); text("data"); put32(bytes);
    out.resize(out.size() + bytes, 0);
    return out;
}

// The order of the members matters: the loop refers to the tree, and members are destroyed in
// reverse, so the tree and its manager go before the speech record, the log capture and the
// content folder.
class PronunciationTest : public ::testing::Test {
protected:
    TempSettingFolder content{"QBK_CONTENT_ROOT"};
    eng::log::Capture capture;
    SpeechRecord speech;
    eng::SceneTree tree;
    eng::HeadlessLoop loop{tree};
    PronunciationAudioManager* manager = nullptr;

    void SetUp() override {
        eng::audio::set_output_enabled(false);  // clips advance in game time, no device
        // The male voice stands first on purpose: when v2 is chosen, it was preferred and not
        // merely the first English voice in the list.
        speech.voices = {{"v1", "Male voice", "en_US"}, {"v2", "Zira", "en_US"}, {"v3", "Dariush", "fa_IR"}};
        eng::speech::set_backend(std::make_unique<RecordingSpeech>(speech));
        manager = new PronunciationAudioManager();
        manager->set_name("PronunciationAudioManager");
        tree.get_root()->add_child(manager);
        loop.step();
    }
    // Runs before the fixture's members are destroyed, so the backend is dropped while the record
    // it refers to still exists.
    void TearDown() override { eng::speech::reset_backend(); }
    void clip(const std::string& relative) {
        // A failed ASSERT leaves only this helper, not the test that called it, so later checks in
        // that test may fail as well.
        ASSERT_TRUE(eng::files::write_bytes_atomic(content.file(relative), tiny_wav()));
    }
    // Lets the debounce window pass.
    void later() { loop.advance_seconds(0.7); }
    // Answers an empty string when nothing was spoken, since back() on an empty vector is
    // undefined.
    std::string last_spoken() const { return speech.spoken.empty() ? "" : speech.spoken.back().text; }
};

}  // namespace

TEST(PronunciationRules, KeysCanonicalWordsAndLines) {
    using namespace game::wordhelp;
    EXPECT_EQ(clean_audio_key(" Ice cream "), "ice_cream");
    EXPECT_EQ(clean_audio_key("..."), "");
    // Slash, backslash and hyphen all become underscores, and the two hyphens in a row give just
    // one.
    EXPECT_EQ(clean_audio_key("a/b\\c--d"), "a_b_c_d");
    EXPECT_EQ(clean_audio_key("don't"), "don't");
    const std::pair<const char*, const char*> lines[] = {
        {"a", "Listen. letter A. Say A."},       {"I", "Listen. I. I means me, the speaker."},
        {"doing", "Listen. doing. Say doing."},  {"go", "Listen. go. Say go."},
        {"apple", "Listen. Apple. Say Apple."},  {"ice cream", "Listen. Ice Cream. Say Ice Cream."},
        {"does", "Listen. does. He does. She does."},
    };
    for (const auto& [word, line] : lines) EXPECT_EQ(clear_word_tts_text(word), line) << word;
    // A voice may be a plain name or a dictionary with name and id; for the second kind the id is
    // the answer. The keyword is trimmed and matched without regard to case.
    const std::vector<eng::Variant> voices{"Male one", eng::Dictionary{{"name", "Zira Desktop"}, {"id", "zira"}}};
    EXPECT_EQ(choose_voice(voices, true, {" ZIRA "}), "zira");
    EXPECT_EQ(choose_voice({"Male one", "Female two"}, false, {}), "Male one");  // "female" holds "male" too
    // "Robot" wins because its name does not contain "male". In the check above both names contain
    // it, so the choice falls back to the first voice.
    EXPECT_EQ(choose_voice({"Male one", "Robot"}, false, {}), "Robot");
}

TEST_F(PronunciationTest, ClipsComeFirstInFolderAndFormatOrder) {
    clip("assets/audio/voice/en/apple.wav");
    clip("assets/audio/voice/kids/apple.ogg.wav");  // not a clip name
    clip("assets/audio/voice/kids/apple.wav");
    clip("assets/audio/voice/en/apple.mp3");
    EXPECT_TRUE(manager->speak_word("apple", "en"));
    EXPECT_TRUE(capture.contains("SPEAK WORD AUDIO AAA -> apple"));
    EXPECT_TRUE(speech.spoken.empty());
    ASSERT_NE(manager->player(), nullptr);
    EXPECT_TRUE(manager->player()->is_playing());
    // Without this wait a repeated word could fall into the debounce, which also answers true, so
    // the return value alone would not show that nothing was played.
    later();
    EXPECT_TRUE(manager->speak_word("apple", "kids"));
    // One word asked for under "en" and under "kids" leaves two cache entries.
    EXPECT_EQ(manager->clip_cache_size(), 2u);
    // A cached miss is not looked for again, even when the file comes later.
    later();
    EXPECT_TRUE(manager->speak_word("pear"));
    clip("assets/audio/voice/en/pear.wav");
    later();
    manager->speak_word("pear");
    // Both requests for "pear" reached speech; had the new clip been picked up, the count would
    // have stayed at 1.
    EXPECT_EQ(speech.spoken.size(), 2u);
    EXPECT_EQ(last_spoken(), "Listen. Pear. Say Pear.");
}

TEST_F(PronunciationTest, SpeechFallbackVoiceAndDebounce) {
    EXPECT_TRUE(manager->speak_payload(eng::Dictionary{{"locale", "fa-IR"}, {"word", "apple"}}));
    ASSERT_EQ(speech.spoken.size(), 1u);
    EXPECT_EQ(speech.spoken[0].text, "Listen. Apple. Say Apple.");
    EXPECT_EQ(speech.spoken[0].voice_id, "v3");  // the request's language chooses the voice
    EXPECT_TRUE(speech.spoken[0].interrupt);
    EXPECT_DOUBLE_EQ(speech.spoken[0].rate, 0.62);
    loop.advance_seconds(0.3);
    // The locale is spelt differently, yet this counts as the same request. It answers true
    // although nothing new is spoken.
    EXPECT_TRUE(manager->speak_payload(eng::Dictionary{{"locale", "fa_IR"}, {"word", "apple"}}));
    EXPECT_EQ(speech.spoken.size(), 1u);  // swallowed by the debounce
    // 0.3 + 0.4 makes 0.7 seconds since the first request, and the word may be spoken again.
    loop.advance_seconds(0.4);
    manager->speak_payload(eng::Dictionary{{"locale", "fa"}, {"word", "apple"}});
    EXPECT_EQ(speech.spoken.size(), 2u);
    // No voice of the language: an English one, the keyword voice first.
    later();
    manager->speak_word("cat", "ko");
    EXPECT_EQ(speech.spoken.back().voice_id, "v2");
    EXPECT_TRUE(capture.contains("SPEAK WORD TTS AAA -> Cat"));
}

TEST_F(PronunciationTest, NothingToSayAnswersFalse) {
    EXPECT_FALSE(manager->speak_payload({}));
    // Dots alone clean to an empty key, so there is no clip to look for and no line to speak.
    EXPECT_FALSE(manager->speak_word("..."));
    EXPECT_FALSE(manager->speak_text("   "));
    EXPECT_FALSE(manager->speak_payload(eng::Dictionary{{"word", "?!"}}));
    // With system speech switched off, a word without a clip has no way left to be heard: the
    // answer is false and the miss is logged.
    manager->enable_os_tts_fallback = false;
    EXPECT_FALSE(manager->speak_word("zebra"));
    EXPECT_TRUE(capture.contains("MISSING WORD AUDIO AAA -> zebra"));
    EXPECT_TRUE(speech.spoken.empty());
}

TEST_F(PronunciationTest, RewardsSpeakTheirNameWithoutAClip) {
    EXPECT_TRUE(manager->play_great_job());
    EXPECT_EQ(last_spoken(), "great job");
    clip("assets/audio/rewards/amazing.wav");
    EXPECT_TRUE(manager->play_amazing());
    EXPECT_TRUE(capture.contains("PLAY REWARD AUDIO AAA -> amazing"));
    // Still only "great job": the second reward played its clip. No game time passes between the
    // two, so different rewards do not hold each other back.
    EXPECT_EQ(speech.spoken.size(), 1u);
    manager->stop_speaking();
    EXPECT_FALSE(manager->player()->is_playing());
}

TEST(PronunciationSilent, WithoutASpeechEngineNothingHangs) {
    eng::speech::set_backend(eng::speech::make_null_speech_backend());
    eng::SceneTree tree;
    eng::HeadlessLoop loop{tree};
    auto* manager = new PronunciationAudioManager();
    tree.get_root()->add_child(manager);
    loop.step();
    EXPECT_FALSE(manager->speak_word("quokka"));  // no recording of it
    EXPECT_FALSE(manager->play_reward("great_job"));
    // No fixture tidies up here, so the backend is restored by hand; the EXPECT checks do not
    // leave the test early, and this line is reached even when one fails.
    eng::speech::reset_backend();
}

// No temporary content root is set, so the clips must come from the content the game itself uses.
TEST(PronunciationPackaged, TheAToZWordsHaveRecordings) {
    eng::log::Capture capture;
    eng::audio::set_output_enabled(false);
    eng::SceneTree tree;
    eng::HeadlessLoop loop{tree};
    auto* manager = new PronunciationAudioManager();
    tree.get_root()->add_child(manager);
    loop.step();
    for (const char* word : {"apple", "xylophone", "zebra"}) {
        EXPECT_TRUE(manager->speak_word(word)) << word;
        // The log line is the real check, because a spoken fallback would answer true as well. The
        // words follow one another without a wait, since different words are not debounced against
        // each other.
        EXPECT_TRUE(capture.contains(std::string("SPEAK WORD AUDIO AAA -> ") + word)) << word;
    }
}
