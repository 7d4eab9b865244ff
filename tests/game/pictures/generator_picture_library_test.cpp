// The generator owns the real picture library: the library follows the
// generator's settings, reports the photo it took back to it, forgets its
// lists when the generator clears its caches, and the packaged manifest
// lists every packaged picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "engine/core/json.h"
#include "engine/os/files.h"
#include "engine/scene/scene_tree.h"
#include "game/app/game_setup.h"
#include "game/generator/puzzle_generator.h"
#include "game/pictures/picture_library.h"
#include "game/pictures/picture_manifests.h"
#include "game/pictures/picture_paths.h"
#include "game/pictures/pictures_contract.h"
#include "game/lessons/image_truth.h"
#include "game/pictures/dataset_words.h"

namespace {

namespace m = game::pictures::contract;
constexpr const char* kPackagedRoot = "res://assets/backgrounds/puzzle";

class GeneratorPictureLibraryTest : public ::testing::Test {
protected:
    eng::SceneTree tree;
    game::generator::PuzzleGenerator* generator = nullptr;
    game::pictures::PictureLibrary* library = nullptr;

    void SetUp() override {
        game::app::register_app_classes();
        generator = new game::generator::PuzzleGenerator();
        generator->debug_prints = false;
        tree.get_root()->add_child(generator);
        library = dynamic_cast<game::pictures::PictureLibrary*>(generator->picture_library());
    }
};

TEST_F(GeneratorPictureLibraryTest, TheGeneratorsChildIsTheRealLibraryAndFollowsItsSettings) {
    ASSERT_NE(library, nullptr);
    const eng::PackedStringArray paths = library->call(m::get_all_image_paths).as_packed_strings();
    ASSERT_FALSE(paths.empty());
    EXPECT_TRUE(std::is_sorted(paths.begin(), paths.end()));
    // The world comes from the generator: a chart-like name would load only in the media worlds.
    generator->set_quillbrook_puzzle_mode("animals");
    EXPECT_TRUE(library->call(m::path_allowed_for_active_world, "res://x/farm_animals_1.png").to_bool());
    generator->set_quillbrook_puzzle_mode("language");
    EXPECT_FALSE(library->call(m::path_allowed_for_active_world, "res://x/farm_animals_1.png").to_bool());

    const eng::Variant texture = library->call(m::try_load_named_real_scene_asset, "opening_a_apple.jpg",
                                               eng::Vector2i(256, 256), 0);
    ASSERT_NE(texture.as<eng::ImageTexture>(), nullptr);
    EXPECT_EQ(generator->_last_selected_real_photo_path, std::string(kPackagedRoot) + "/opening_a_apple.jpg");
    EXPECT_EQ(library->texture_cache().size(), 1u);
    generator->clear_fast_runtime_cache();
    EXPECT_EQ(library->texture_cache().size(), 0u);
}

// The pictures under a packaged folder, subfolders included.
void packaged_pictures(const std::string& folder, eng::PackedStringArray& out) {
    const std::optional<std::string> path = eng::files::resolve_resource_path(folder);
    const std::optional<eng::files::DirListing> listing = path ? eng::files::list_dir(*path) : std::nullopt;
    if (!listing) return;
    for (const std::string& name : listing->files)
        if (game::pictures::has_picture_extension(name)) out.push_back(folder + "/" + name);
    for (const std::string& name : listing->folders) packaged_pictures(folder + "/" + name, out);
}

TEST(PackagedPictures, TheManifestListsEveryPackagedPictureAndNothingElse) {
    eng::PackedStringArray on_disk;
    packaged_pictures(kPackagedRoot, on_disk);
    ASSERT_FALSE(on_disk.empty());
    eng::PackedStringArray listed =
        game::pictures::read_manifest_file(std::string(kPackagedRoot) + "/quillbrook_puzzle_manifest.json", {kPackagedRoot});
    std::sort(listed.items.begin(), listed.items.end());
    std::sort(on_disk.items.begin(), on_disk.items.end());
    EXPECT_EQ(listed, on_disk);
}

}  // namespace

namespace {

// The record index of the packaged photos takes each photo's word from what
// the picture shows (the lesson engines' image truth), not from a broader
// file-name word; a class word of the truth never replaces a named subject.
TEST_F(GeneratorPictureLibraryTest, EveryPackagedPhotoRecordCarriesTheWordItsPictureShows) {
    ASSERT_NE(library, nullptr);
    const eng::Array& records = library->dataset_records();
    ASSERT_GT(records.size(), 100u);
    const std::set<std::string> class_words{"animal", "animals", "wildlife", "fruit", "food", "nature"};
    std::map<std::string, std::string> word_of;
    for (const eng::Variant& value : records) {
        const eng::Dictionary& record = value.as_dictionary();
        const std::string path = record.get("path").to_string();
        const std::string word = record.get("word").to_string();
        word_of[path.substr(path.rfind('/') + 1)] = word;
        const eng::Dictionary truth = game::lessons::image_truth_from_path(path, word, record.get("bucket").to_string(),
                                                                           generator->qbk_active_puzzle_mode);
        const std::string seen = game::pictures::learning_clean_word(truth.get("word").to_string());
        if (seen.empty() || seen == "picture" || class_words.contains(seen)) continue;
        EXPECT_EQ(word, seen) << path;
    }
    const struct {
        const char* file;
        const char* word;
    } cases[] = {
        {"wildlife_birds_duck_11.jpg", "duck"},        {"wildlife_birds_owl_09.jpg", "owl"},
        {"weather_growth_farm_farm_cow_268.jpg", "cow"}, {"animals_kangaroo_24.jpg", "kangaroo"},
        {"kindness_food_help_sharing_bread_221.jpg", "kind"}, {"nature_environment_kite_sky_05.jpg", "kite"},
    };
    for (const auto& c : cases) EXPECT_EQ(word_of[c.file], c.word) << c.file;
}

}  // namespace
