#include <filesystem>

#include "engine/core/json.h"
#include "engine/core/string_utils.h"
#include "engine/os/files.h"
#include "game/lessons/simple_world_photos.h"
#include "game/services/record_fields.h"
#include "tests/game/lessons/lessons_fixture.h"
#include "tests/support/temp_user_folder.h"

namespace lessons_test {
namespace {

using game::services::text_of;

constexpr const char* kRoot = "user://lessons_router_test";

// Points the photo root and the notice file at names used by these tests, so photos and notices
// from elsewhere do not mix with theirs.
class SimpleWorldRouterTest : public LessonsFixture {
protected:
    std::string alerts = "user://lessons_router_test_alerts.jsonl";

    void SetUp() override {
        LessonsFixture::SetUp();
        make(false, false);
        add_picture_library();
        generator->real_scene_asset_root = kRoot;
        generator->qbk_simple_world_admin_alert_file_aaa = alerts;
    }

    // Photo files under the test root, listed by the library.
    void photos(std::initializer_list<const char*> names) {
        // Starts from an empty list, so a second call within a test replaces the photos on offer.
        // Files written earlier stay on disk but are no longer listed.
        pictures->paths = {};
        for (const char* name : names) {
            const std::string path = std::string(kRoot) + "/" + name;
            // The files really exist, though their content is a single letter, so these tests
            // depend on paths and not on image data. A failure here leaves this helper only, not
            // the calling test.
            ASSERT_TRUE(eng::files::write_text_atomic(*eng::files::resolve_resource_path(path), "x"));
            pictures->paths.push_back(path);
        }
    }
    std::string pick(const char* mode, std::int64_t seed = 0) {
        return engines->simple_world_real_photo_lock_path(eng::Dictionary{{gk::puzzle_mode, mode}}, seed);
    }
    std::string named(const char* name) { return std::string(kRoot) + "/" + name; }
    // A file that cannot be read gives no lines, the same result as an empty one.
    std::vector<std::string> alert_lines() {
        const auto text = eng::files::read_text(*eng::files::resolve_resource_path(alerts));
        return text ? eng::split(*text, "\n", false).items : std::vector<std::string>{};
    }
};

TEST_F(SimpleWorldRouterTest, CuratedPoolsByFileNameTokens) {
    // Only the car photo is ordinary: the logo, the single-letter name and the psychology photo
    // must all be passed over.
    photos({"set/car_photo.jpg", "set/logo.png", "set/a.png", "set/psychology_calm.jpg"});
    EXPECT_EQ(pick("simple_nature"), named("set/car_photo.jpg"));  // no nature photo: any ordinary one
    // A nature word in the file name comes first; a values family's photo never comes.
    photos({"set/car_photo.jpg", "set/forest_path_2.jpg", "set/river_bend.jpg", "set/kindness_food_help_garden_4.jpg",
            "set/psychology_calm_river.jpg"});
    std::set<std::string> nature;
    // Six seeds go round a pool of two three times, so a wrongly admitted third photo would show
    // up in the set.
    for (int seed = 0; seed < 6; ++seed) nature.insert(pick("simple_nature", seed));
    EXPECT_EQ(nature, (std::set<std::string>{named("set/forest_path_2.jpg"), named("set/river_bend.jpg")}));

    // Both seeds give the same photo, so the pool holds just one: the eagle in the file name
    // outranks the wildlife_birds folder, and eagle_child is left out.
    photos({"birds_place/eagle_01.jpg", "wildlife_birds/photo_3.jpg", "birds_place/eagle_child.jpg"});
    EXPECT_EQ(pick("simple_birds", 0), named("birds_place/eagle_01.jpg"));
    EXPECT_EQ(pick("simple_birds", 1), named("birds_place/eagle_01.jpg"));
    photos({"wildlife_birds/photo_3.jpg", "birds_place/eagle_child.jpg"});
    EXPECT_EQ(pick("simple_birds"), named("wildlife_birds/photo_3.jpg"));

    // Seed 0 gives the cat photo although the dog photo is listed first, so the pool does not
    // follow the library's order. The owl is no match for this world, and the cow belongs to a
    // values family.
    photos({"x/dog_park.jpg", "x/owl_tree.jpg", "animals/cats/x1.jpg", "x/kindness_food_help_farm_cow_2.jpg"});
    EXPECT_EQ(pick("simple_animals", 1), named("x/dog_park.jpg"));
    EXPECT_EQ(pick("simple_animals", 0), named("animals/cats/x1.jpg"));  // a curated folder's photo joins them
    photos({"x/owl_tree.jpg", "animals/cats/x1.jpg"});
    EXPECT_EQ(pick("simple_animals"), named("animals/cats/x1.jpg"));
    EXPECT_TRUE(engines->last_simple_world_pick().empty());  // curated picks leave the record alone
}

TEST_F(SimpleWorldRouterTest, ClassPoolsAndRepeatVariation) {
    // Numbers 1 to 30 qualify, which leaves two photos. In text order puzzle30 comes before
    // puzzle7, so seed 0 gives puzzle30, seed 1 gives puzzle7 and seed 2 wraps to the start.
    photos({"puzzle7.jpg", "puzzle30.jpg", "puzzle31.jpg", "puzzle0.jpg"});
    EXPECT_EQ(pick("simple_historic_buildings", 0), named("puzzle30.jpg"));
    EXPECT_EQ(pick("simple_historic_buildings", 1), named("puzzle7.jpg"));
    EXPECT_EQ(pick("simple_historic_buildings", 2), named("puzzle30.jpg"));  // two strict photos only
    EXPECT_EQ(text_of(engines->last_simple_world_pick().get(lk::reason)), "strict_category_only");

    // The general world merges its strict and relaxed classes; the other
    // worlds' photos (the any class) only stand in when it has none, and a
    // values family it does not share never does.
    photos({"sport_fitness_1.jpg", "x_team.jpg", "geography_city_village/photo.jpg", "chart_team.jpg",
            "kindness_food_help_team_3.jpg"});
    std::set<std::string> merged;
    for (int seed = 0; seed < 4; ++seed) merged.insert(pick("simple_general", seed));
    EXPECT_EQ(merged, (std::set<std::string>{named("sport_fitness_1.jpg"), named("x_team.jpg")}));
    EXPECT_EQ(text_of(engines->last_simple_world_pick().get(lk::reason)), "merged_general_simple_images");
    photos({"geography_city_village/photo.jpg", "kindness_food_help_team_3.jpg"});
    EXPECT_EQ(pick("simple_general", 3), named("geography_city_village/photo.jpg"));
    // With merging off the strict class is used alone. It holds one photo, so seed 5 still returns
    // it, and the reason changes to match.
    photos({"sport_fitness_1.jpg", "x_team.jpg", "geography_city_village/photo.jpg", "chart_team.jpg"});
    generator->qbk_simple_world_merge_all_matching_images_aaa = false;
    EXPECT_EQ(pick("simple_general", 5), named("sport_fitness_1.jpg"));
    EXPECT_EQ(text_of(engines->last_simple_world_pick().get(lk::reason)), "strict_world_prefix");

    // The comma operator runs the pick first and then copies the record it left; the same seed
    // must later reproduce both.
    const eng::Dictionary first = (pick("general", 9), engines->last_simple_world_pick());
    EXPECT_EQ(pick("general", 9), text_of(first.get(gk::selected_path)));
    EXPECT_EQ(engines->last_simple_world_pick(), first);
    const std::int64_t variant = first.get(lk::repeat_variant).to_int();
    // The repeat variant drives the other two values. Variant 23, for example, gives crop 23 % 8 =
    // 7 and zoom 1.0 + 2 * 0.015 = 1.03.
    EXPECT_TRUE(variant >= 0 && variant < 24);
    EXPECT_EQ(first.get(lk::crop_variant).to_int(), variant % 8);
    EXPECT_DOUBLE_EQ(first.get(lk::zoom_variant).to_float(), 1.0 + double(variant % 7) * 0.015);

    EXPECT_EQ(engines->simple_world_real_photo_lock_path(eng::Dictionary{{gk::puzzle_mode, ""}}, 0), "");
}

TEST_F(SimpleWorldRouterTest, RootPhotosLeaveOneNoticePerWorldAndReason) {
    // Just photo1.jpg counts as a root photo: photo2 lies in a subfolder, and the remaining names
    // are not usable photos.
    photos({"photo1.jpg", "sub/photo2.jpg", "a.png", "logo.png", "notes.txt"});
    EXPECT_EQ(pick("simple_birds", 3), named("photo1.jpg"));
    EXPECT_EQ(text_of(engines->last_simple_world_pick().get(lk::reason)), "root_single_photo_fallback_no_cross_world");
    // The same world and reason as before, so the photo is served again but no second notice is
    // written.
    EXPECT_EQ(pick("simple_birds", 4), named("photo1.jpg"));
    std::vector<std::string> lines = alert_lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(eng::begins_with(lines[0], "{\"created_unix_ms\":"));
    const eng::Dictionary notice = eng::json_parse(lines[0]).value.as_dictionary();
    EXPECT_GT(notice.get(lk::created_unix_ms).to_int(), 1600000000000);  // real Unix milliseconds
    EXPECT_EQ(text_of(notice.get(gk::mode)), "simple_birds");
    EXPECT_EQ(text_of(notice.get(gk::selected_path)), named("photo1.jpg"));
    EXPECT_EQ(notice.get(lk::root_fallback_candidates).to_int(), 1);

    // No usable photo is left, which is a new reason for the same world. It therefore earns its
    // own line, again just one for two picks.
    photos({"sub/photo2.jpg"});
    EXPECT_EQ(pick("simple_birds"), "");
    EXPECT_EQ(pick("simple_birds"), "");
    lines = alert_lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(eng::contains(lines[1], "\"reason\":\"empty_world_and_empty_root\",\"relaxed_candidates\":0"));
}

TEST_F(SimpleWorldRouterTest, AFailedNoticeIsNotMarkedSent) {
    generator->qbk_simple_world_admin_alert_file_aaa = "/etc/quillbrook_alerts.jsonl";
    // The failed write returns false and must not count as sent. Otherwise the next call, with the
    // same world and reason, would be held back as a repeat.
    EXPECT_FALSE(engines->emit_simple_world_admin_dataset_notice("birds", "", "empty_world_and_empty_root", 0, 0, 0));
    generator->qbk_simple_world_admin_alert_file_aaa = alerts;
    EXPECT_TRUE(engines->emit_simple_world_admin_dataset_notice("birds", "", "empty_world_and_empty_root", 0, 0, 0));
    EXPECT_FALSE(engines->emit_simple_world_admin_dataset_notice("birds", "", "empty_world_and_empty_root", 0, 0, 0));
    EXPECT_EQ(alert_lines().size(), 1u);
}

TEST_F(SimpleWorldRouterTest, ALinkInTheNoticesPlaceIsMovedAsideNeverWrittenThrough) {
    TempSettingFolder outside("QBK_TEST_OUTSIDE");
    const std::string elsewhere = outside.file("elsewhere.jsonl");
    ASSERT_TRUE(eng::files::write_text_atomic(elsewhere, "theirs\n"));
    const std::string place = *eng::files::resolve_resource_path(alerts);
    // The link stands where the notice file belongs. Appending through it would change the file in
    // the other folder, so the engine has to put a regular file in its place.
    std::filesystem::create_symlink(elsewhere, place);
    EXPECT_TRUE(engines->emit_simple_world_admin_dataset_notice("birds", "", "empty_world_and_empty_root", 0, 0, 0));
    EXPECT_FALSE(std::filesystem::is_symlink(place));
    EXPECT_EQ(alert_lines().size(), 1u);
    EXPECT_EQ(eng::files::read_text(elsewhere), "theirs\n");
    std::size_t moved = 0;
    // The link is kept under a new name beside the notice file. It must still be a link there,
    // which shows that it was renamed and not replaced by a copy of its target.
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(place).parent_path()))
        moved += entry.path().filename().string().starts_with("lessons_router_test_alerts.jsonl.corrupt-") &&
                 std::filesystem::is_symlink(entry.path());
    EXPECT_EQ(moved, 1u);
}

TEST_F(SimpleWorldRouterTest, PathPreparationAndNumberedPhotos) {
    using game::lessons::pim_prepare_runtime_candidate_path;
    EXPECT_EQ(pim_prepare_runtime_candidate_path(" x\\assets/backgrounds/puzzle/y/assets/backgrounds/puzzle/Owl.jpg "),
              "res://assets/backgrounds/puzzle/Owl.jpg");
    // Thumbnails and contact sheets are refused with an empty path, the same answer that blank
    // input gets.
    EXPECT_EQ(pim_prepare_runtime_candidate_path("res://a/thumbnails/owl.jpg"), "");
    EXPECT_EQ(pim_prepare_runtime_candidate_path("res://a/owl_contact_sheet.jpg"), "");
    EXPECT_EQ(pim_prepare_runtime_candidate_path("res://a/Owl.JPG"), "res://a/Owl.JPG");
    EXPECT_EQ(pim_prepare_runtime_candidate_path("  "), "");
    // The name must be puzzle followed directly by a number from 1 to 30, with capitals ignored.
    // An underscore breaks the match, while +2 is read as the number 2.
    const struct {
        const char* path;
        bool numbered;
    } numbered[] = {
        {"a/puzzle7.jpg", true},  {"a/Puzzle30.png", true},  {"a/puzzle31.jpg", false},
        {"a/puzzle0.jpg", false}, {"a/puzzle_7.jpg", false}, {"a/puzzle+2.jpg", true},
    };
    for (const auto& c : numbered)
        EXPECT_EQ(game::lessons::is_numbered_historic_puzzle_photo(c.path, 30), c.numbered) << c.path;
    // Underscores and hyphens count as blanks and capitals are ignored, so a token of two words
    // can match a file name.
    EXPECT_TRUE(game::lessons::pim_text_has_any_token("My_Golden-Retriever.jpg", {"golden retriever"}));
    // Tokens match whole words, so cat is not found inside catalog.
    EXPECT_FALSE(game::lessons::pim_text_has_any_token("catalog.jpg", {"cat"}));
}

}  // namespace
}  // namespace lessons_test
