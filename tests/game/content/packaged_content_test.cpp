// The packaged content answers every name the game looks for: the letter
// sheets, the opening pictures, the A to Z bank's word pictures, the home
// hub's numbered pictures, a photo for every simple world and every value
// family, the board's sounds, the music, the reward clip and a flag per
// country. The real generator, lesson engines and services resolve the
// names, so a misnamed file shows up here as the game would miss it.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/format.h"
#include "engine/core/json.h"
#include "engine/core/string_utils.h"
#include "engine/os/files.h"
#include "engine/scene/scene_tree.h"
#include "game/app/game_setup.h"
#include "game/app/reward_feedback_overlay.h"
#include "game/board/puzzle_board.h"
#include "game/generator/generator_contract.h"
#include "game/generator/letter_pictures.h"
#include "game/generator/psychology_photos.h"
#include "game/generator/puzzle_generator.h"
#include "game/hub/starlingmoor_game_controller.h"
#include "game/i18n/flag_service.h"
#include "game/lessons/lesson_engines.h"
#include "game/lessons/lessons_contract.h"
#include "game/lessons/simple_world_photos.h"
#include "game/services/audio_manager.h"
#include "tests/support/temp_user_folder.h"

namespace {

namespace gk = game::generator::contract::keys;

// A name counts only if it both resolves and lands on a file: an unresolved path stops at the
// empty optional, and a path that resolves to something else, such as a folder, fails the second
// check.
bool packaged(const std::string& path) {
    const std::optional<std::string> file = eng::files::resolve_resource_path(path);
    return file && eng::files::is_file(*file);
}

// Every failure comes back as a null Variant instead of an error: a path that does not resolve and
// a file that cannot be read both skip the parser. Callers therefore test is_dictionary() before
// they look inside.
eng::Variant read_json(const std::string& path) {
    const std::optional<std::string> file = eng::files::resolve_resource_path(path);
    const std::optional<std::string> text = file ? eng::files::read_text(*file) : std::nullopt;
    return text ? eng::json_parse(*text).value : eng::Variant();
}

// Each test gets its own user folder, scene tree and generator, so nothing picked or stored on
// these objects in one test is seen by the next. Members are destroyed in reverse order, which
// keeps the temporary user folder in place until the tree is gone.
class PackagedContent : public ::testing::Test {
protected:
    TempUserFolder user;
    eng::SceneTree tree;
    // A plain pointer, filled in by SetUp and handed to the tree's root as a child; the fixture
    // never deletes it itself.
    game::generator::PuzzleGenerator* generator = nullptr;

    void SetUp() override {
        // Registration comes before the generator is built and enters the tree, so whatever is
        // created from there on finds the app's classes registered.
        game::app::register_app_classes();
        generator = new game::generator::PuzzleGenerator();
        generator->debug_prints = false;
        tree.get_root()->add_child(generator);
    }
    // The generator hands out its lesson engines under a more general type, and the cast yields
    // null when the object is absent or of another class. Tests that call through this pointer
    // assert it first, since a null would crash the whole test program instead of failing one
    // test.
    game::lessons::LessonEngines* engines() const {
        return dynamic_cast<game::lessons::LessonEngines*>(generator->lesson_engines());
    }
};

TEST_F(PackagedContent, EveryLetterHasItsOwnOverviewSheet) {
    const game::generator::PictureSource source = generator->picture_source();
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        const std::string path = game::generator::resolve_letter_overview_path(source, std::string(1, letter));
        // The exact path is compared as well as the file's presence, because a resolver that
        // answered every letter with one shared picture would pass the second check alone. For 'C'
        // the expected path is the source root followed by /C.png.
        EXPECT_EQ(path, eng::format("%s/%c.png", source.root.c_str(), letter));
        EXPECT_TRUE(packaged(path)) << path;
    }
}

TEST_F(PackagedContent, EveryOpeningPuzzleHasItsPreparedPicture) {
    ASSERT_NE(engines(), nullptr);
    // The set catches repeats: thirteen positions that each resolve to a packaged file would still
    // fail if two of them shared a picture, since the set would then hold twelve. Positions count
    // from 0, and the failure message adds 1 to show the puzzle's number.
    std::set<std::string> pictures;
    for (int position = 0; position < 13; ++position) {
        const std::string path = engines()->resolve_opening_a_language_asset(position);
        EXPECT_TRUE(packaged(path)) << "opening puzzle " << position + 1 << ": " << path;
        pictures.insert(path);
    }
    EXPECT_EQ(pictures.size(), 13u);
}

TEST_F(PackagedContent, EveryWordOfTheAToZBankHasItsPicture) {
    const eng::Variant bank = read_json("data/lessons/kids_language_az_520_bank.json");
    // Without a dictionary here the test is reported as skipped, not failed, and none of the
    // checks below run.
    if (!bank.is_dictionary()) GTEST_SKIP() << "the A to Z bank is not in this tree";
    const game::generator::PictureSource source = generator->picture_source();
    int rows = 0;
    for (const std::string& letter : bank.as_dictionary().keys()) {
        for (const eng::Variant& row : bank.as_dictionary().get(letter).as_array()) {
            // Counted before the nameless rows are passed over, so the total of 520 at the end
            // takes in the creativity rows too. Only the total is checked, not how the rows are
            // divided among the letters.
            ++rows;
            const std::string name = eng::trim(row.as_dictionary().get(gk::file_name, "").to_string());
            if (name.empty()) continue;  // the letter's creativity row shows the sheet
            // The lesson rule that takes the bank's own file name, with the sheet lock off.
            std::string recorded;
            const eng::Dictionary payload{{gk::letter, letter},
                                          {gk::word, row.as_dictionary().get(gk::word, "")},
                                          {gk::file_name, name}};
            // The resolved path must be the root plus the bank's own file name. A substitute
            // picture would be packaged as well, so the file check alone could not tell a misnamed
            // row from a right one.
            const std::string path = game::generator::resolve_az_lesson_picture_path(source, payload, recorded, false);
            EXPECT_EQ(path, source.root + "/" + name);
            EXPECT_TRUE(packaged(path)) << name;
        }
    }
    EXPECT_EQ(rows, 520);
}

TEST_F(PackagedContent, TheHomeHubCyclesThroughThirtyNumberedPictures) {
    // The number is padded to two digits: 1 asks for puzzle01.jpg and 30 for puzzle30.jpg. A file
    // named puzzle1.jpg would not be found.
    for (int i = 1; i <= 30; ++i)
        EXPECT_TRUE(packaged(eng::format("res://assets/backgrounds/puzzle/puzzle%02d.jpg", i))) << i;
}

TEST_F(PackagedContent, EverySimpleWorldFindsItsOwnPhotos) {
    ASSERT_NE(engines(), nullptr);
    struct World {
        const char* mode;
        // The name families of its own photos.
        std::vector<const char*> families;
    };
    // A photo belongs to a world when its base name starts with any one of the listed families.
    // Most prefixes end in an underscore so that a longer family name cannot match by accident;
    // "puzzle" has none because its files carry the number straight after the word, as in
    // puzzle07.
    for (const World& world :
         {World{"simple_animals", {"animals_"}}, World{"simple_birds", {"wildlife_birds_"}},
          World{"simple_historic_buildings", {"puzzle", "history_civilization_landmarks_"}},
          World{"simple_general", {"general_", "play_team_individual_", "sport_fitness_", "world_people_culture_"}},
          World{"simple_nature", {"nature_"}}}) {
        // Several seeds are tried because the seed takes part in the choice: one lucky pick must
        // not hide a world that reaches into foreign photos for another seed.
        for (std::int64_t seed : {0, 7, 123}) {
            const std::string path =
                engines()->simple_world_real_photo_lock_path(eng::Dictionary{{gk::puzzle_mode, world.mode}}, seed);
            EXPECT_TRUE(packaged(path)) << world.mode << " seed " << seed << ": " << path;
            const std::string base = game::lessons::photo_base_name(path);
            bool own = false;
            for (const char* family : world.families) own = own || eng::begins_with(base, family);
            EXPECT_TRUE(own) << world.mode << ": " << path;
            // The engines keep a notice about their last pick, so it has to be read here, before
            // the next round asks for another photo. It tells apart a photo chosen for the world
            // from one reached through the fallback, which the file name alone may not show. A
            // notice with no reason reads as "" and passes.
            const eng::Dictionary pick = engines()->get(game::lessons::contract::last_simple_world_fallback_notice).as_dictionary();
            EXPECT_NE(pick.get("reason", "").to_string(), "root_single_photo_fallback_no_cross_world") << world.mode;
        }
    }
}

TEST_F(PackagedContent, EveryValueLessonFindsAPhotoOfItsFamilies) {
    // One word per family row of the psychology profile, and the worlds whose
    // families come from the category.
    const game::generator::PictureSource source = generator->picture_source();
    const game::generator::PsychologyPhotoMemory memory;
    struct Lesson {
        const char* word;
        const char* category;
    };
    // The word and the category both go into the payload, while the mode passed to the profile
    // stays "psychology_general" for every row. The career and guidance rows thus differ from the
    // others by their category, not by the mode.
    for (const Lesson& lesson : {Lesson{"patience", "psychology"}, Lesson{"kindness", "psychology"},
                                 Lesson{"responsibility", "psychology"}, Lesson{"confidence", "psychology"},
                                 Lesson{"screen", "psychology"}, Lesson{"wisdom", "psychology"},
                                 Lesson{"teamwork", "psychology_career"},
                                 Lesson{"homework", "psychology_educational_guidance"},
                                 Lesson{"sharing", "psychology"}}) {
        const eng::Dictionary payload{{gk::word, lesson.word}, {gk::category, lesson.category}};
        const auto profile = game::generator::psychology_semantic_profile(payload, "psychology_general");
        const auto choice = memory.select(profile, source.library, 3);
        EXPECT_TRUE(packaged(choice.path)) << lesson.word << ": " << choice.path;
        // Being packaged is not enough: the photo must also start with one of the prefixes of the
        // very profile it was selected for, so a picture from an unrelated family fails even
        // though the file exists.
        EXPECT_TRUE(game::generator::path_matches_dataset_prefix(choice.path, profile.prefixes))
            << lesson.word << ": " << choice.path;
    }
    // The families no profile puts first still hold pictures of their own.
    for (const char* family : {"kindness_food_help", "weather_growth_farm", "play_team_individual"}) {
        // The library is searched directly, with no profile or seed involved. Five is a lower
        // limit, so adding photos to a family never breaks this, while removing or renaming them
        // may.
        int pictures = 0;
        for (const std::string& path : source.library)
            if (eng::begins_with(game::lessons::photo_base_name(path), family)) ++pictures;
        EXPECT_GE(pictures, 5) << family;
    }
}

// A support lesson at school shows the respect-and-teacher family's school
// scenes, whatever the seed, never a party or a meal.
TEST_F(PackagedContent, ASupportLessonAtSchoolShowsATeacherScene) {
    const game::generator::PictureSource source = generator->picture_source();
    int family_photos = 0;
    for (const std::string& path : source.library)
        family_photos += eng::begins_with(game::lessons::photo_base_name(path), "family_honor_teacher_");
    // This guards the seed loop below: with only one or two photos in the family, the same scene
    // for every seed would prove little. Each name that matches adds a true, which counts as 1.
    EXPECT_GE(family_photos, 10);
    const game::generator::PsychologyPhotoMemory memory;
    // Unlike the other lessons here, this one also carries its sentence, which is where the school
    // is mentioned; the word "support" by itself says nothing about a place.
    const eng::Dictionary payload{{gk::word, "support"},
                                  {gk::category, "psychology_career"},
                                  {gk::sentence_text, "Support at school helps students try again after mistakes."}};
    const auto profile = game::generator::psychology_semantic_profile(payload, "psychology_career");
    for (std::int64_t seed : {0, 1, 2, 5, 11}) {
        const std::string base = game::lessons::photo_base_name(memory.select(profile, source.library, seed).path);
        EXPECT_TRUE(eng::begins_with(base, "family_honor_teacher_")) << seed << ": " << base;
    }
}

// A lesson whose word names a packaged scene shows that scene, not another
// photo of its families: money, health and job lessons among them.
TEST_F(PackagedContent, ALessonWordWithItsOwnSceneShowsIt) {
    const game::generator::PictureSource source = generator->picture_source();
    const game::generator::PsychologyPhotoMemory memory;
    // Scenes are full base names, the trailing number included, so renumbering a picture means
    // changing its row here. The words are capitalised while the file names are lower case:
    // "Coins" has to lead to psychology_good_choices_coins_65, which a match that minds case would
    // miss.
    const struct {
        const char* word;
        const char* category;
        const char* scene;
    } lessons[] = {
        {"Coins", "psychology_general", "psychology_good_choices_coins_65"},
        {"Handwashing", "psychology_general", "psychology_good_choices_handwashing_68"},
        {"Sleep", "psychology_general", "psychology_good_choices_sleep_70"},
        {"Firefighter", "psychology_career", "success_graduation_factory_firefighter_246"},
        {"Teacher", "psychology_career", "success_graduation_factory_teacher_248"},
    };
    for (const auto& lesson : lessons) {
        const eng::Dictionary payload{{gk::word, lesson.word}, {gk::category, lesson.category}};
        const auto profile = game::generator::psychology_semantic_profile(payload, lesson.category);
        // Both seeds must give the same scene. Where a word has its own picture, the word decides
        // and the seed may no longer vary the choice.
        for (std::int64_t seed : {0, 7}) {
            EXPECT_EQ(game::lessons::photo_base_name(memory.select(profile, source.library, seed).path), lesson.scene)
                << lesson.word << " seed " << seed;
        }
    }
}

TEST_F(PackagedContent, TheBoardMusicAndRewardFilesArePackaged) {
    // The board and the controller are built on the stack and never enter the tree; only the paths
    // they hold from construction are read, so these are the defaults a new object starts with.
    game::board::PuzzleBoard board;
    for (const std::string& path : {board.click_sound_path, board.snap_sound_path, board.applause_sound_path})
        EXPECT_TRUE(packaged(path)) << path;
    game::hub::StarlingmoorGameController controller;
    EXPECT_TRUE(packaged(controller.qbk_global_music_file_path));
    EXPECT_TRUE(packaged(game::app::RewardFeedbackSystem::kDefaultVideo));
    EXPECT_TRUE(packaged(game::app::RewardFeedbackSystem::kFallbackVideo));
}

// Every music name the game may fall back to is a real tune that decodes as
// its extension says, and is long enough to be music rather than a jingle.
TEST_F(PackagedContent, EveryMusicCandidateIsAPackagedTune) {
    game::hub::StarlingmoorGameController controller;
    // The exact count comes first because an empty list would let the loop below pass without
    // checking a single tune. A tune added to or dropped from the fallback list needs this number
    // changed too.
    ASSERT_EQ(controller.qbk_global_music_fallback_file_paths.size(), 13u);
    for (const std::string& path : controller.qbk_global_music_fallback_file_paths) {
        ASSERT_TRUE(packaged(path)) << path;
        // Loading goes through the game's own audio loader, so a file whose contents do not decode
        // is caught here although it exists. The assertion on the result must stay ahead of
        // get_length(), which would otherwise be called on a null pointer.
        const std::shared_ptr<eng::AudioStream> tune = game::services::load_packaged_audio(path);
        ASSERT_TRUE(tune) << path;
        EXPECT_GT(tune->get_length(), 30.0) << path;
    }
}

TEST_F(PackagedContent, EveryCountryOfTheTableHasItsFlagAndThirteenNames) {
    const eng::Variant table = read_json("data/countries/country_regions_13lang.json");
    ASSERT_TRUE(table.is_dictionary());
    const eng::Array rows = table.as_dictionary().get("rows").as_array();
    // Asserted, not merely expected, since rows[253] below would read past the end of a shorter
    // table. The first and last codes then pin the order of the table at both ends.
    ASSERT_EQ(rows.size(), 254u);
    EXPECT_EQ(rows[0].as_dictionary().get("code").to_string(), "AW");
    EXPECT_EQ(rows[253].as_dictionary().get("code").to_string(), "XI");
    game::i18n::QBKFlagService flags;
    for (const eng::Variant& row : rows) {
        const std::string code = row.as_dictionary().get("code").to_string();
        EXPECT_TRUE(flags.has_flag(code)) << code;
        // Only the number of names is compared, so a country with twelve fails but an empty name
        // would still count as one. The loop uses expectations throughout, so a single run lists
        // every country that falls short.
        EXPECT_EQ(row.as_dictionary().get("names").as_dictionary().size(), 13u) << code;
    }
}

}  // namespace
