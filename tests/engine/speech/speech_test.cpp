#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/speech/text_to_speech.h"

namespace {

namespace speech = eng::speech;

class NullSpeech : public ::testing::Test {
protected:
    void SetUp() override { speech::set_backend(speech::make_null_speech_backend()); }
    void TearDown() override { speech::reset_backend(); }
};

TEST_F(NullSpeech, HasNoVoicesAndReportsFailure) {
    EXPECT_FALSE(speech::is_available());
    EXPECT_FALSE(speech::is_ready());
    EXPECT_FALSE(speech::wait_until_ready(100));
    EXPECT_TRUE(speech::get_voices().empty());
    EXPECT_TRUE(speech::get_voices_for_language("en").empty());
    EXPECT_FALSE(speech::speak("Listen. Apple. Say Apple.", "", 100, 1.0, 0.62, 0, true));
    speech::stop();
    EXPECT_FALSE(speech::is_speaking());
    EXPECT_EQ(speech::current_utterance_id(), -1);
}

TEST(SpeechText, BlankTextIsNeverSpoken) {
    // Refused before any engine is asked, whatever the backend.
    EXPECT_FALSE(speech::speak(""));
    EXPECT_FALSE(speech::speak(" \t\n"));
}

TEST(SpeechLanguage, MatchesTheLanguagePartOfALocale) {
    struct Case {
        const char* voice;
        const char* wanted;
        bool match;
    } cases[] = {
        {"en_US", "en", true}, {"en-GB", "en", true}, {"EN_us", "en_US", true}, {"en", "en", true},
        {"fa_IR", "fa", true}, {"zh_CN", "zh", true}, {"eo", "e", false},      {"en_US", "en_GB", false},
        {"ar", "", false},     {"hi_IN", "fa", false},
    };
    for (const auto& c : cases) EXPECT_EQ(speech::language_matches(c.voice, c.wanted), c.match) << c.voice << " " << c.wanted;
}

// Only where the machine has a speech engine with voices.
TEST(SystemSpeech, ListsVoicesForTheDictionaryLanguages) {
    speech::reset_backend();
    if (!speech::is_available() || !speech::wait_until_ready(20000)) GTEST_SKIP() << "no speech engine here";
    auto voices = speech::get_voices();
    ASSERT_FALSE(voices.empty());
    std::set<std::string> ids;
    for (const auto& voice : voices) {
        EXPECT_FALSE(voice.id.empty());
        EXPECT_FALSE(voice.name.empty());
        EXPECT_FALSE(voice.language.empty());
        ids.insert(voice.id);
    }
    EXPECT_EQ(ids.size(), voices.size()) << "voice ids are unique";
    auto english = speech::get_voices_for_language("en");
    ASSERT_FALSE(english.empty());
    for (const auto& voice : english) EXPECT_TRUE(speech::language_matches(voice.language, "en"));
    // With the speech daemon and espeak-ng installed, their engine is the one
    // chosen (not the English-only fallback), so other scripts have voices.
    if (std::filesystem::exists("/usr/bin/speech-dispatcher") && std::filesystem::exists("/usr/bin/espeak-ng")) {
        for (const char* language : {"fa", "ar", "ru", "uk", "hi", "ja", "ko", "tr", "zh"})
            EXPECT_FALSE(speech::get_voices_for_language(language).empty()) << language;
    }
    // Nothing is spoken here: on a machine without sound the system's speech
    // daemon can hang on its audio output, and later tests would wait on it.
    speech::reset_backend();
}

}  // namespace
