// Started without its packaged content, the game says which folder it looked
// in and which setting moves it, instead of naming a scene file.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/os/log.h"
#include "engine/scene/scene_tree.h"
#include "game/app/game_setup.h"
#include "tests/support/temp_user_folder.h"

namespace {

TEST(ContentRoot, AFolderWithoutTheContentIsNamedWithTheSettingThatMovesIt) {
    TempUserFolder user_folder;
    TempSettingFolder content("QBK_CONTENT_ROOT");
    std::filesystem::create_directories(content.file("assets"));  // half the content is not enough
    for (const std::string& root : {content.path(), content.file("missing")}) {
        SCOPED_TRACE(root);
        ::setenv("QBK_CONTENT_ROOT", root.c_str(), 1);
        eng::log::Capture capture;
        eng::SceneTree tree;
        EXPECT_FALSE(game::app::create_game(tree));
        ASSERT_EQ(capture.errors().size(), 1u);
        const std::string line = capture.errors()[0];
        EXPECT_NE(line.find(root + ":"), std::string::npos) << line;
        EXPECT_NE(line.find("QBK_CONTENT_ROOT"), std::string::npos) << line;
        EXPECT_NE(line.find("assets/ and data/"), std::string::npos) << line;
        EXPECT_EQ(line.find("Scene file"), std::string::npos) << line;
    }
}

}  // namespace
