// The reward video of the completion feedback, from the packaged files in
// their order, with a small generated clip standing in for the content.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/os/log.h"
#include "engine/render/viewport.h"
#include "engine/scene/headless_loop.h"
#include "engine/scene/scene_tree.h"
#include "game/app/reward_feedback_overlay.h"
#include "tests/support/fixture_path.h"

namespace game::app {
namespace {

namespace fs = std::filesystem;

// A packaged-content folder of its own for one test, holding only the files put in it.
class TempContentRoot {
public:
    TempContentRoot() : clip_(qbk_test::fixture_path("video/gray_ramp_30_frames.ogv")) {
        // mkdtemp replaces the six X characters in place, so it needs a writable string, and that
        // string then holds the real folder name. On failure the path is left empty.
        std::string pattern = (fs::temp_directory_path() / "qbk-content-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
        // The old value is copied into a string because the pointer from getenv may not survive
        // the setenv that follows.
        if (const char* previous = std::getenv("QBK_CONTENT_ROOT")) previous_ = previous;
        ::setenv("QBK_CONTENT_ROOT", path_.c_str(), 1);
    }
    ~TempContentRoot() {
        // A variable that was not set before is removed again rather than left empty, since the
        // two are different states for whoever reads it.
        if (previous_) {
            ::setenv("QBK_CONTENT_ROOT", previous_->c_str(), 1);
        } else {
            ::unsetenv("QBK_CONTENT_ROOT");
        }
        std::error_code error;
        // The form with an error code reports failure without throwing, which matters inside a
        // destructor.
        fs::remove_all(path_, error);
    }
    void add_clip(const std::string& relative) const {
        const fs::path target = fs::path(path_) / relative;
        // The packaged names lie several folders deep, and copying does not create missing
        // parents.
        fs::create_directories(target.parent_path());
        fs::copy_file(clip_, target);
    }

private:
    std::string clip_;  // the generated clip, found before the content root moves
    std::string path_;
    std::optional<std::string> previous_;
};

constexpr const char* kFirst = "assets/video/rewards/reward_bird_rainbow_v1_1.ogv";
constexpr const char* kSecond = "assets/video/rewards/reward_bird_rainbow_v1.ogv";

class RewardVideoTest : public ::testing::Test {
protected:
    // Declared first, so the content root is moved before the tree exists and put back only after
    // the tree is gone.
    TempContentRoot content;
    eng::SceneTree tree;
    eng::HeadlessLoop loop{tree};
    RewardFeedbackSystem* overlay = nullptr;

    void SetUp() override {
        if (auto* viewport = dynamic_cast<eng::Viewport*>(tree.get_root())) viewport->set_size({1280, 720});
        // The message setting is left at its default here, and the log checks below depend on
        // those messages being printed.
        overlay = new RewardFeedbackSystem();
        tree.get_root()->add_child(overlay);
        loop.step();
    }
};

TEST_F(RewardVideoTest, EmptyPathTriesThePackagedFilesInOrder) {
    // Only the second name exists at first, so the search has to go past the missing first one.
    // The blank path is what starts that search.
    content.add_clip(kSecond);
    overlay->reward_bird_video_path = "  ";
    eng::log::Capture capture;
    overlay->show_completion_feedback("Great work today!");
    ASSERT_TRUE(overlay->is_video_showing());
    EXPECT_TRUE(capture.contains("[RewardFeedbackSystem] REWARD BIRD REAL VIDEO START AAA -> path=res://" +
                                 std::string(kSecond) + " seconds=2.0"));
    // Just past the default show time of 2.0 s, so both the hidden video and its end message are
    // due.
    loop.advance_seconds(2.05);
    EXPECT_FALSE(overlay->is_video_showing());
    EXPECT_TRUE(capture.contains("[RewardFeedbackSystem] REWARD BIRD REAL VIDEO END AAA"));

    content.add_clip(kFirst);
    // Drops the lines of the first showing, so the next check can match only the second.
    capture.clear();
    overlay->show_completion_feedback("Great work today!");
    EXPECT_TRUE(capture.contains("path=res://" + std::string(kFirst) + " seconds=2.0"));
}

TEST_F(RewardVideoTest, ShortShowTimeIsRaisedToATenthOfASecond) {
    content.add_clip(kFirst);
    // A show time of zero is raised to 0.1 s, so the video still appears and is gone after 0.12 s.
    overlay->reward_bird_show_seconds = 0.0;
    eng::log::Capture capture;
    overlay->show_completion_feedback("Great work today!");
    ASSERT_TRUE(overlay->is_video_showing());
    EXPECT_TRUE(capture.contains(" seconds=0.1"));
    EXPECT_TRUE(overlay->video_player()->is_visible());
    loop.advance_seconds(0.12);
    EXPECT_FALSE(overlay->is_video_showing());
    EXPECT_FALSE(overlay->video_player()->is_visible());
}

TEST_F(RewardVideoTest, NoPackagedVideoIsNotedQuietly) {
    // With no clip in the content folder the video is skipped, while the banner must still be
    // shown.
    overlay->reward_bird_video_path = "";
    eng::log::Capture capture;
    overlay->show_completion_feedback("Great work today!");
    EXPECT_FALSE(overlay->is_video_showing());
    EXPECT_TRUE(capture.contains("[RewardFeedbackSystem] REWARD BIRD VIDEO NOT FOUND QUIET AAA"));
    EXPECT_TRUE(overlay->completion_label()->is_visible());
}

}  // namespace
}  // namespace game::app
