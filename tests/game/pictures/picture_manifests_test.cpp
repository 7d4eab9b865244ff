// The library path list: both manifest shapes, the entries that are dropped
// or refused (outside folders, links out of the root), byte-wise sorting, the
// world families, and the authoring-mode scan with its one manifest write.
#include <filesystem>

#include "game/pictures/picture_manifests.h"
#include "game/pictures/picture_paths.h"
#include "tests/game/pictures/picture_library_fixture.h"

namespace {

using game::pictures::PictureLibrary;

TEST_F(PictureLibraryTest, BothManifestShapesAreReadAndAPathListedTwiceStandsOnce) {
    const std::string apple = picture("pics/apple.png");
    const std::string zebra = picture("pics/Zebra.png");
    const std::string own = picture("mine/drawn_cat.jpg");
    packaged_manifest(list({apple, zebra}));
    text_file(game::pictures::runtime_manifest_path(kRoot).substr(std::string("user://").size()),
              eng::json_stringify(eng::Dictionary{{"paths", list({own, apple})}, {"other", 1}}));
    // Byte order: upper case first, then the user:// paths in their order.
    EXPECT_EQ(library->get_all_image_paths(), (eng::PackedStringArray{own, zebra, apple}));
    EXPECT_EQ(game::pictures::load_manifest_paths(kRoot, {kRoot, "user://mine"}),
              (eng::PackedStringArray{own, apple, zebra}));
}

TEST_F(PictureLibraryTest, ManifestEntriesThatNameNoPictureInsideTheFoldersAreDropped) {
    const std::string kept = picture("pics/kept.png");
    picture("outside/escaped.png");
    text_file("pics/notes.txt", "not a picture");
    std::filesystem::create_symlink(folder.file("outside/escaped.png"), folder.file("pics/linked.png"));
    std::filesystem::create_symlink(folder.file("outside"), folder.file("pics/linked_folder"));
    packaged_manifest(list({"", "  ", kept, " " + kept + " ", "user://pics/missing.png", "user://pics/notes.txt",
                            "user://pics/../outside/escaped.png", "user://outside/escaped.png",
                            folder.file("outside/escaped.png"), "user://pics/linked.png",
                            "user://pics/linked_folder/escaped.png", "res://assets/backgrounds/puzzle/puzzle01.jpg",
                            "/etc/passwd.png"}));
    EXPECT_EQ(library->get_all_image_paths(), (eng::PackedStringArray{kept}));
}

// A long list is checked against one listing of the folders: it must keep
// and refuse exactly what the path-by-path check does.
TEST_F(PictureLibraryTest, TheListedCheckAnswersAsThePathByPathCheck) {
    picture("pics/kept.png");
    picture("pics/deep/er/kept.jpg");
    picture("outside/escaped.png");
    text_file("pics/notes.txt", "not a picture");
    std::filesystem::create_symlink(folder.file("outside/escaped.png"), folder.file("pics/linked.png"));
    std::filesystem::create_symlink(folder.file("pics/kept.png"), folder.file("pics/linked_inside.png"));
    std::filesystem::create_symlink(folder.file("outside"), folder.file("pics/linked_folder"));
    const std::vector<std::string> roots{kRoot, "user://mine"};
    const struct {
        const char* path;
        bool exists;
    } cases[] = {
        {"user://pics/kept.png", true},
        {"user://pics/./kept.png", true},
        {"user://pics/deep//er/kept.jpg", true},
        {"user://pics//deep/er/kept.jpg", false},  // absolute below the root
        {"user://pics/linked_inside.png", true},  // a link that stays inside
        {"user://pics/missing.png", false},
        {"user://pics/notes.txt", false},
        {"user://pics/../outside/escaped.png", false},
        {"user://pics/deep/../../outside/escaped.png", false},
        {"user://outside/escaped.png", false},
        {"user://pics/linked.png", false},
        {"user://pics/linked_folder/escaped.png", false},
        {"user://mine/kept.png", false},
        {"/etc/passwd.png", false},
    };
    const game::pictures::PictureFileCheck check(roots);
    for (const auto& c : cases) {
        EXPECT_EQ(game::pictures::picture_exists(c.path, roots), c.exists) << c.path;
        EXPECT_EQ(check.exists(c.path), c.exists) << c.path;
    }
}

TEST_F(PictureLibraryTest, ManifestsOfAnotherShapeListNothingAndAnEmptyListIsReadAgain) {
    const std::string apple = picture("pics/apple.png");
    for (const char* text : {"{\"paths\": \"user://pics/apple.png\"}", "{\"paths\": 3}", "42", "not json", "   "}) {
        text_file("pics/quillbrook_puzzle_manifest.json", text);
        EXPECT_TRUE(library->get_all_image_paths().empty()) << text;
    }
    // Nothing was cached, so the next call sees the fixed manifest.
    packaged_manifest(eng::Dictionary{{"paths", list({apple})}});
    EXPECT_EQ(library->get_all_image_paths(), (eng::PackedStringArray{apple}));
    // A filled list is cached: a changed manifest is not read again until forgotten.
    packaged_manifest(list({}));
    EXPECT_EQ(library->get_all_image_paths().size(), 1u);
    library->forget_photo_list();
    EXPECT_TRUE(library->get_all_image_paths().empty());
}

TEST(PicturePaths, WorldFamiliesMatchByPrefixOrByFamilyWord) {
    using game::pictures::dataset_prefixes_for_mode;
    using game::pictures::path_matches_dataset_prefix;
    const struct {
        const char* path;
        const char* mode;
        bool matches;
    } cases[] = {
        {"res://x/wild_animals_zebra.png", "simple_animals", true},  // holds "animals_"
        {"res://x/landmarks.png", "simple_historic_buildings", true},  // begins with "landmark"
        {"res://x/myanimal.png", "simple_animals", false},
        {"res://x/A.png", "language", false},
        {"res://x/language_a_01_apple.png", "language", true},
        {"res://x/Alphabet_B_Ball.PNG", "anything else", true},  // another mode reads as language
        {"res://x/sport_fitness_080.png", "psychology_teen", true},
        {"res://x/wildlife_birds_260.png", "simple_birds", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(path_matches_dataset_prefix(c.path, dataset_prefixes_for_mode(c.mode)), c.matches) << c.path;
    EXPECT_TRUE(path_matches_dataset_prefix("res://x/anything.png", {}));
    EXPECT_EQ(dataset_prefixes_for_mode("birds"), (eng::PackedStringArray{"wildlife_birds", "bird", "birds"}));
}

TEST_F(PictureLibraryTest, WorldFilterKeepsTheActiveWorldsFamiliesInOrder) {
    library->qbk_active_puzzle_mode = "simple_nature";
    EXPECT_EQ(library->filter_paths_for_active_world({"user://pics/tree_b.png", "user://pics/dog.png",
                                                      "user://pics/big_forest_2.png"}),
              (eng::PackedStringArray{"user://pics/tree_b.png", "user://pics/big_forest_2.png"}));
    EXPECT_FALSE(library->path_allowed_for_active_world("user://pics/dog.png"));
}

TEST_F(PictureLibraryTest, AuthoringModeScansTheFolderAndWritesTheRuntimeManifestOnce) {
    library->authoring_mode = true;
    const std::string top = picture("pics/top.png");
    const std::string nested = picture("pics/sub/nested.webp");
    picture("pics/.hidden/skipped.png");
    const std::string manifest_file = folder.file(
        game::pictures::runtime_manifest_path(kRoot).substr(std::string("user://").size()));
    EXPECT_EQ(library->get_all_image_paths(), (eng::PackedStringArray{nested, top}));
    const eng::JsonParseResult written = eng::json_parse(eng::files::read_text(manifest_file).value_or(""));
    ASSERT_TRUE(written.ok);
    EXPECT_EQ(written.value.as_dictionary().get("version").to_int(), 2);
    EXPECT_EQ(written.value.as_dictionary().get("root").to_string(), kRoot);
    // The paths in the order collected (the folder's own files first), not sorted.
    EXPECT_EQ(written.value.as_dictionary().get("paths").to_string(), eng::Variant(list({top, nested})).to_string());
    EXPECT_TRUE(written.value.as_dictionary().get("writable_runtime_manifest").to_bool());
    EXPECT_NE(eng::files::read_text(manifest_file).value_or("").find("\n\t\""), std::string::npos);

    // A second build after forgetting writes no second manifest while the flag holds...
    ASSERT_TRUE(std::filesystem::remove(manifest_file));
    library->qbk_active_puzzle_mode = "simple_animals";  // a simple world rebuilds every call
    picture("pics/later.png");
    EXPECT_EQ(library->get_all_image_paths().size(), 3u);
    EXPECT_FALSE(std::filesystem::exists(manifest_file));
    // ...and writes again once the fast runtime's write-once rule is off.
    library->qbk_fast_disable_repeated_manifest_write = false;
    library->get_all_image_paths();
    EXPECT_TRUE(std::filesystem::exists(manifest_file));
}

TEST_F(PictureLibraryTest, AuthoringModeWithManifestFirstOffStillReadsTheManifestsOfAnEmptyFolder) {
    library->authoring_mode = true;
    library->qbk_fast_manifest_first_enabled = false;
    const std::string own = picture("mine/own.png");
    std::filesystem::create_directories(folder.file("pics"));
    packaged_manifest(list({own}));
    EXPECT_EQ(library->get_all_image_paths(), (eng::PackedStringArray{own}));
}

}  // namespace
