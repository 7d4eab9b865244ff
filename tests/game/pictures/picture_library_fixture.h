// A picture library over a temporary per-user folder: its root is
// user://pics, its per-user pictures user://mine, and small pictures and
// manifests are written there by name.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/json.h"
#include "engine/os/files.h"
#include "engine/render/image.h"
#include "engine/scene/scene_tree.h"
#include "game/pictures/picture_library.h"
#include "tests/support/temp_user_folder.h"

class PictureLibraryTest : public ::testing::Test {
protected:
    static constexpr const char* kRoot = "user://pics";
    TempUserFolder folder;
    std::unique_ptr<eng::SceneTree> tree = std::make_unique<eng::SceneTree>();
    game::pictures::PictureLibrary* library = nullptr;

    void SetUp() override {
        library = new game::pictures::PictureLibrary();
        library->real_scene_asset_root = kRoot;
        library->user_picture_root = "user://mine";
        library->debug_prints = false;
        tree->get_root()->add_child(library);
    }

    // A picture file under the per-user folder ("pics/a.png"); its user:// path.
    std::string picture(const std::string& relative, int width = 8, int height = 6) {
        const std::string file = folder.file(relative);
        std::filesystem::create_directories(std::filesystem::path(file).parent_path());
        eng::Image image = eng::Image::create(width, height);
        image.fill(eng::Color(0.2, 0.5, 0.8, 1.0));
        EXPECT_TRUE(image.save_png(file));
        return "user://" + relative;
    }
    void text_file(const std::string& relative, const std::string& text) {
        EXPECT_TRUE(eng::files::write_text_atomic(folder.file(relative), text));
    }
    void packaged_manifest(const eng::Variant& content) {
        text_file("pics/quillbrook_puzzle_manifest.json", eng::json_stringify(content));
    }
    static eng::Array list(std::initializer_list<std::string> items) {
        eng::Array out;
        for (const std::string& item : items) out.push_back(item);
        return out;
    }
};
