/*
 * Loads the codec library and calls into its table, then checks that other paths are refused with
 * a reason.
 */
#include <gtest/gtest.h>

#include "engine/platform/codec_library.h"
#include "tests/support/fixture_path.h"

namespace {

using eng::platform::open_codec_library;

TEST(CodecLibrary, IsFoundFromTheTestsAndSpeaksThisBuildsTable) {
    std::string error;
    const eng::codecs::CodecLibraryApi* api = eng::platform::codec_library(&error);
    ASSERT_NE(api, nullptr) << error;
    EXPECT_EQ(api->version, eng::codecs::kCodecLibraryApiVersion);
    EXPECT_NE(api->create_video_decoder(), nullptr);
}

TEST(CodecLibrary, AnythingElseIsRefusedWithTheReason) {
    // Each path fails at a later stage: no file there, a file that is no shared library, and a
    // real one, zlib, without the codec entry.
    struct Case {
        std::string path;
        const char* reason;
    } cases[] = {
        {"/nonexistent/libengine_codecs.so", "not found"},
        {qbk_test::fixture_path("audio/not_a_sound.ogg"), "cannot load"},
        {"/lib/x86_64-linux-gnu/libz.so.1", "is no codec library"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(open_codec_library(c.path, &error), nullptr) << c.path;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.path << ": " << error;
        // The message must name the path as well as the reason.
        EXPECT_NE(error.find(c.path), std::string::npos) << error;
    }
}

}  // namespace
