/*
 * Expands a fixed table of 26 short rows into the full picture records. Each row holds just the
 * parts that differ, and the one function joins them with shared sentence frames and file endings,
 * so a change of wording in a frame reaches all the records at once. The letter is not stored in a
 * row but follows from its position, which makes the row order part of the data.
 */
#include "game/pictures/alphabet_prompts.h"

#include <array>
#include <string_view>

#include "engine/core/format.h"
#include "game/pictures/pictures_contract.h"

namespace game::pictures {
namespace {

namespace k = contract::keys;

// The views point at string literals, so a row owns nothing and stays valid for the whole run.
// `setting` must read on after "in" and `idea` after "picture of", both without a full stop,
// because the sentence frame adds it. `motto` brings its own full stop, as nothing is added after
// it.
struct PromptRow {
    std::string_view word, motto;
    std::array<std::string_view, 3> files;
    std::string_view setting, idea;
    // Chooses who is in the picture. The pronoun in `setting` has to agree: "they" for a family
    // row, "she" or "her" for the girl.
    bool family = false;
};

// Must stay in order from A to Z, since moving a row gives it another letter. The word need not
// begin with its letter: the 24th row is X and carries "Explore". A row too many does not compile,
// but a missing one does, and would leave an empty row at the end that still becomes a record.
constexpr std::array<PromptRow, 26> kRows{{
    {"Apple", "Good habits help me grow.", {"apple_tree_harvest", "red_apple_fruit_close", "child_eating_apple_healthy"},
     "a sunny apple orchard with red apples on the trees", "healthy habits and a peaceful family learning moment"},
    {"Book", "Reading opens new worlds.", {"open_book_reading", "child_reading_book_library", "book_shelf_school"},
     "a quiet library corner with colourful books", "the joy of reading together"},
    {"Care", "I care for others.", {"child_caring_plant", "care_for_friend_help", "kind_care_family_home"},
     "a calm garden where she waters a small plant", "gentle care for living things"},
    {"Dream", "My dreams give me hope.", {"dream_sky_sunrise", "child_dreaming_field", "dream_goal_future"},
     "a green field under a soft sunrise sky", "hopeful dreams for the future"},
    {"Effort", "Small steps make big progress.", {"effort_practice_garden", "child_trying_again", "effort_goal_progress"},
     "a sunny school yard where she practises skipping", "steady effort and patience"},
    {"Family", "Family gives love and strength.", {"family_home_together", "family_picnic_park", "family_reading_home"},
     "a bright living room where they read together", "family love and respect", true},
    {"Grow", "Every day I grow a little.", {"seedling_grow_garden", "child_planting_seed", "grow_tree_growth"},
     "a small vegetable garden with young green plants", "growing and learning step by step"},
    {"Help", "Helping makes us stronger.", {"helping_hands_people", "child_help_friend", "help_neighbour_kindness"},
     "a friendly park where she helps a friend pick up books", "kindness and helping others"},
    {"Improve", "I can improve every day.", {"improve_practice_drawing", "child_improve_skill", "improve_goal_progress"},
     "a bright classroom where she practises her drawing", "improving with practice"},
    {"Joy", "Joy grows when we share it.", {"joy_smile_child", "happy_children_playing", "joy_garden_flowers"},
     "a flower garden where she laughs and plays", "simple joy and happiness"},
    {"Kindness", "Kind words make hearts warm.", {"kindness_sharing_friends", "child_kindness_gift", "kindness_help_people"},
     "a sunny playground where she shares a snack with a friend", "kindness and sharing"},
    {"Learn", "Learning is an adventure.", {"learn_classroom_student", "child_learning_letters", "learn_book_school"},
     "a cheerful classroom with letters on the wall", "the fun of learning"},
    {"Motivation", "I keep going and do my best.", {"motivation_goal_run", "child_motivation_sport", "motivation_growth_success"},
     "a school sports field where she runs towards a finish line", "motivation and doing your best"},
    {"Nature", "Nature is our home.", {"nature_forest_river", "child_nature_walk", "nature_trees_mountain"},
     "a forest path beside a clear river", "respect for nature"},
    {"Opportunity", "Every day brings a new chance.", {"opportunity_open_gate", "child_opportunity_path", "opportunity_future_sun"},
     "an open garden gate leading to a sunny path", "new opportunities ahead"},
    {"Practice", "Practice makes progress.", {"practice_piano_child", "practice_skill_school", "practice_goal_progress"},
     "a bright music room where she practises the piano", "practice and patience"},
    {"Question", "Good questions help me learn.", {"question_teacher_student", "child_asking_question", "question_classroom_school"},
     "a friendly classroom where she raises her hand", "curiosity and asking questions"},
    {"Respect", "Respect makes friendship strong.", {"respect_family_elder", "child_respect_teacher", "respect_community_kindness"},
     "a community garden where she greets an elder politely", "respect for everyone"},
    {"Smile", "A smile can brighten a day.", {"smile_happy_child", "smile_friends_park", "smile_family_garden"},
     "a sunny park where she smiles at a new friend", "smiles and friendship"},
    {"Try", "I try again and again.", {"try_bicycle_child", "try_again_practice", "try_goal_effort"},
     "a quiet park path where she learns to ride a bicycle", "trying again with courage"},
    {"Unity", "Together we are strong.", {"unity_team_family", "unity_community_help", "unity_together_hands"},
     "a sunny community park where they plant a tree together", "unity and teamwork", true},
    {"Value", "Good choices have real value.", {"value_coin_saving", "child_value_choice", "value_family_fruit"},
     "a bright kitchen where she puts coins in a money box", "the value of good choices"},
    {"Work", "Useful work makes me proud.", {"work_farm_field", "child_work_garden_tools", "work_success_family"},
     "a small farm field where she carries a watering can", "useful work and responsibility"},
    {"Explore", "Exploring helps me discover.", {"explore_nature_trail", "child_explore_forest", "explore_river_parent"},
     "a forest trail with a map in her hands", "exploring and discovering"},
    {"You", "You are special and important.", {"you_confidence_child", "you_smile_mirror", "you_goal_sun"},
     "a sunny bedroom where she smiles at her reflection", "confidence in yourself"},
    {"Zen", "Calm breathing brings peace.", {"zen_calm_breathing", "child_zen_garden", "zen_peace_nature"},
     "a peaceful garden with soft sunlight", "calm breathing and peace"},
}};

// Paired by index with `PromptRow::files`, so the two arrays must keep the same length; a fourth
// file name without a fourth ending would read past the end here.
constexpr std::array<std::string_view, 3> kFileEndings{"_001.png", "_002.png", "_003.png"};

}  // namespace

eng::Array alphabet_dataset_prompt_items() {
    eng::Array items;
    // Counts along with the rows; the capitals are consecutive in ASCII, so 26 steps run from 'A'
    // to 'Z'.
    char letter = 'A';
    for (const PromptRow& row : kRows) {
        eng::PackedStringArray files;
        // The number tells the place within the row, not a running count: the first row gives
        // "apple_tree_harvest_001.png", "red_apple_fruit_close_002.png" and
        // "child_eating_apple_healthy_003.png".
        for (std::size_t i = 0; i < row.files.size(); ++i) files.push_back(std::string(row.files[i]) + std::string(kFileEndings[i]));
        const std::string who = row.family ? "A happy family" : "A young girl standing safely with her parent";
        // For the first row the lesson text becomes "A is for Apple. Good habits help me grow."
        // and the prompt starts "A young girl standing safely with her parent in a sunny apple
        // orchard". The views are copied into strings, so the records do not depend on the table.
        items.push_back(eng::Dictionary{
            {k::letter, std::string(1, letter)},
            {k::word, std::string(row.word)},
            {k::lesson_text, eng::format("%c is for %s. %s", letter, row.word, row.motto)},
            {k::files, files},
            {k::prompt_core, eng::format("%s in %s, a bright and safe picture of %s.", who, row.setting, row.idea)}});
        // Has to come after the record is built, because both the letter field and the lesson text
        // read the current value.
        ++letter;
    }
    return items;
}

}  // namespace game::pictures
