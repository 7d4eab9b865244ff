/*
 * Checks the loading of engine modules, libraries that each hand out a versioned table of
 * functions. module_table() picks the module by the type of its table, open_module() by file name
 * and open_module_at() by full path. The last two are told the entry name and the version, so a
 * test can ask for a wrong one. A refusal gives null and leaves its reason in the error string.
 */
#include "engine/platform/engine_module.h"

#include <gtest/gtest.h>

#include "engine/audio_device/audio_device_library_api.h"
#include "engine/platform/codec_library.h"
#include "engine/sound_reader/sound_reader_library_api.h"
#include "engine/speech_device/speech_device_library_api.h"
#include "tests/support/fixture_path.h"

namespace {

using eng::platform::open_module_at;

TEST(EngineModule, TheCodecSoundReaderAudioAndSpeechDeviceModulesAreFoundFromTheTests) {
    std::string error;
    const eng::platform::CodecLibrary codecs = eng::platform::codec_library(&error);
    ASSERT_NE(codecs, nullptr) << error;
    EXPECT_NE(codecs->create_video_decoder(), nullptr);
    const auto* reader = eng::platform::module_table<eng::audio::SoundReaderLibraryApi>("no sounds", &error);
    ASSERT_NE(reader, nullptr) << error;
    EXPECT_NE(reader->open_audio_reader, nullptr);
    const auto* device = eng::platform::module_table<eng::audio::AudioDeviceLibraryApi>("no device", &error);
    ASSERT_NE(device, nullptr) << error;
    // The entry is only compared with null, not called, so the test opens no audio output.
    EXPECT_NE(device->open_audio_output, nullptr);
    const auto* speech = eng::platform::module_table<eng::speech::SpeechDeviceLibraryApi>("no voices", &error);
    ASSERT_NE(speech, nullptr) << error;
    EXPECT_NE(speech->make_system_speech_backend, nullptr);
}

TEST(EngineModule, AnythingElseIsRefusedWithTheReason) {
    using Api = eng::codecs::CodecLibraryApi;
    // Entry and version are right in all three cases, so the path alone causes the refusal.
    struct Case {
        std::string path;
        const char* entry;
        int version;
        const char* reason;
    } cases[] = {
        {"/nonexistent/libengine_codecs.so", Api::kEntry, Api::kVersion, "not found"},
        {qbk_test::fixture_path("audio/not_a_sound.ogg"), Api::kEntry, Api::kVersion, "cannot load"},
        {"/lib/x86_64-linux-gnu/libz.so.1", Api::kEntry, Api::kVersion, "is no such module"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(open_module_at(c.path, c.entry, c.version, &error), nullptr) << c.path;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.path << ": " << error;
        EXPECT_NE(error.find(c.path), std::string::npos) << error;
    }
}

TEST(EngineModule, ATableOfAnotherVersionIsRefused) {
    using Api = eng::codecs::CodecLibraryApi;
    std::string error;
    // File and entry are right and only the version is one too high. The same call with the true
    // version then succeeds, which shows that the version caused the refusal.
    EXPECT_EQ(eng::platform::open_module(Api::kFile, Api::kEntry, Api::kVersion + 1, &error), nullptr);
    EXPECT_NE(error.find("is from another build"), std::string::npos) << error;
    EXPECT_NE(eng::platform::open_module(Api::kFile, Api::kEntry, Api::kVersion, &error), nullptr) << error;
}

}  // namespace
