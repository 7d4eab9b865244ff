// Every sound and piece of music the game ships decodes to its end, as long
// as its file says, and sounds; the long ones also open to stream.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/audio_decoder.h"
#include "engine/audio/audio_stream.h"
#include "engine/audio/streamed_pcm.h"

namespace {

// Searches the assets folder under QBK_CONTENT_ROOT, or under the source folder when that variable
// is unset or empty. Extensions are compared exactly, so a name ending in .OGG is passed over.
std::vector<std::string> shipped_sounds() {
    const char* root = std::getenv("QBK_CONTENT_ROOT");
    const std::filesystem::path assets = std::filesystem::path(root && *root ? root : QBK_SOURCE_DIR) / "assets";
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(assets)) {
        const std::string ext = entry.path().extension().string();
        if (entry.is_regular_file() && (ext == ".ogg" || ext == ".mp3" || ext == ".wav")) files.push_back(entry.path());
    }
    // Directory iteration has no fixed order; sorting makes every run go through the files alike.
    std::sort(files.begin(), files.end());
    return files;
}

TEST(ShippedSounds, EveryOneDecodesWholeAndSounds) {
    const std::vector<std::string> files = shipped_sounds();
    // Without a lower bound, an empty list would skip the loop and pass.
    EXPECT_GE(files.size(), 150u) << "the assets folder was not found whole";
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        std::string error;
        auto reader = eng::audio::open_audio_reader(file, &error);
        ASSERT_NE(reader, nullptr) << error;
        // Taken from the reader before decoding, so that the decoded length is held against the
        // file's own claim.
        const double said = reader->duration();
        auto pcm = eng::audio::decode_audio(*reader, &error);
        ASSERT_NE(pcm, nullptr) << error;
        EXPECT_GT(pcm->length_sec(), 0.05);
        // The margin grows with the sound: 0.7 s for one of 60 s.
        EXPECT_NEAR(pcm->length_sec(), said, 0.1 + said * 0.01) << "decoded to the end the file says";
        const auto loudest = std::max_element(pcm->samples.begin(), pcm->samples.end(),
                                              [](std::int16_t a, std::int16_t b) { return std::abs(a) < std::abs(b); });
        // Samples are widened to int before abs, so -32768 does not overflow. The bound is about 3
        // % of full scale.
        EXPECT_GT(std::abs(*loudest), 1000) << "not silence";
        if (said > eng::audio::kStreamedAboveSeconds) {
            EXPECT_NE(eng::audio::StreamedPcm::open(file, &error), nullptr) << error;
        }
    }
}

}  // namespace
