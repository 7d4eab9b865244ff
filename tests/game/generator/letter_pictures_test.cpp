// The A to Z path rules on a folder of picture names, the compact key, the
// letter colours, the object symbol choice and the letter card's geometry.
#include <set>

#include <gtest/gtest.h>

#include "game/generator/generator_contract.h"
#include "game/generator/letter_pictures.h"
#include "game/generator/object_symbol.h"

namespace {

using namespace game::generator;
namespace gk = game::generator::contract::keys;

// A picture root whose existing files are a fixed set, and a library list.
PictureSource source_with(std::set<std::string> files, eng::PackedStringArray library = {}) {
    const std::string root = "res://assets/backgrounds/puzzle";
    // The lambda captures the set by value because the returned source calls it after this
    // function has ended; a reference to the parameter would dangle by then.
    return PictureSource{root, [files](const std::string& path) { return files.count(path) > 0; }, std::move(library)};
}

// Ends in a slash so that file names can be appended directly, unlike the root handed to the
// source. Existence is an exact string lookup, so the code under test must join folder and name
// with exactly one slash to find a file.
const std::string kRoot = "res://assets/backgrounds/puzzle/";

// Text is lower-cased first and then stripped to a to z and 0 to 9. The Ç is dropped rather than
// turned into a c, so "Ça va" gives "ava". A file's key leaves out its folder and extension.
TEST(LetterPictures, CompactKeyKeepsOnlyLowerCaseLettersAndDigits) {
    EXPECT_EQ(compact_asset_key("A = ALL"), "aall");
    EXPECT_EQ(compact_asset_key("apple_frame_03"), "appleframe03");
    EXPECT_EQ(compact_asset_key("Ça va"), "ava");
    EXPECT_EQ(file_key("res://x/A = ALL.png"), "aall");
}

TEST(LetterPictures, OverviewSheetTriesDirectNamesThenScoresTheLibrary) {
    // With only B.png present it is the answer, but B_ALL.png goes before it as soon as both
    // exist. An empty letter counts as A, and a whole word such as "Apple" is cut to its first
    // letter.
    EXPECT_EQ(resolve_letter_overview_path(source_with({kRoot + "B.png"}), "b"), kRoot + "B.png");
    EXPECT_EQ(resolve_letter_overview_path(source_with({kRoot + "B.png", kRoot + "B_ALL.png"}), "b"),
              kRoot + "B_ALL.png");
    EXPECT_EQ(resolve_letter_overview_path(source_with({kRoot + "A.png"}), ""), kRoot + "A.png");
    EXPECT_EQ(resolve_letter_overview_path(source_with({kRoot + "A.png"}), "Apple"), kRoot + "A.png");
    EXPECT_EQ(resolve_letter_overview_path(source_with({kRoot + "7=ALL.png"}), "7"), kRoot + "7=ALL.png");
    // No direct name: the library scan (ties to the earliest).
    const eng::PackedStringArray library{kRoot + "ball_red.png", kRoot + "bb.png", kRoot + "misc/B = ALL.png"};
    // The sheet's compact key is "ball", an exact match for B plus "all". It stands last in the
    // library, so it must win by score and not by position.
    EXPECT_EQ(resolve_letter_overview_path(source_with({}, library), "B"), kRoot + "misc/B = ALL.png");
    // Here the lower score comes first in the list, which shows that order only settles ties. The
    // key "ballred" starts with "ball", while "bb" merely starts with the letter.
    EXPECT_EQ(resolve_letter_overview_path(source_with({}, {kRoot + "bb.png", kRoot + "ball_red.png"}), "B"),
              kRoot + "ball_red.png");  // 1800 over 1200
    EXPECT_EQ(resolve_letter_overview_path(source_with({}, {kRoot + "cat.png"}), "B"), "");
}

TEST(LetterPictures, LessonPictureScoresWordCandidatesOverSheets) {
    const eng::Dictionary apple{{gk::letter, "A"}, {gk::word, "Apple"}};
    // Output argument that receives the path of a prepared opening picture; the ordinary lookups
    // in this test must leave it empty, as the last check confirms.
    std::string recorded;
    // 1000 + 350 + 80 = 1430 against 1000 + 350 + 150 + 80 = 1580.
    const eng::PackedStringArray library{kRoot + "apple_frame_03.png", kRoot + "alphabet_a_frame_01_apple.png",
                                         kRoot + "A_ALL.png"};
    EXPECT_EQ(resolve_az_lesson_picture_path(source_with({}, library), apple, recorded, false),
              kRoot + "alphabet_a_frame_01_apple.png");
    // Without the alphabet picture, the plain word picture still goes before the letter's sheet,
    // so a sheet is used only when no picture of the word is found.
    EXPECT_EQ(resolve_az_lesson_picture_path(source_with({}, {kRoot + "apple_frame_03.png", kRoot + "A_ALL.png"}),
                                             apple, recorded, false),
              kRoot + "apple_frame_03.png");
    // No word picture: the best letter sheet.
    EXPECT_EQ(resolve_az_lesson_picture_path(source_with({}, {kRoot + "letter_a_all_x.png", kRoot + "A_ALL.png"}),
                                             apple, recorded, false),
              kRoot + "A_ALL.png");
    EXPECT_TRUE(recorded.empty());
}

TEST(LetterPictures, LockedLessonTakesItsSheetAndOpeningLessonsTheirPreparedPicture) {
    eng::Dictionary locked{{gk::letter, "B"}, {gk::kids_language_az_520_lock, true}, {gk::file_name, "ball.png"}};
    std::string recorded;
    // Both files exist and the payload names ball.png, yet the lock makes the letter sheet win
    // over the named picture.
    EXPECT_EQ(resolve_az_lesson_picture_path(source_with({kRoot + "B.png", kRoot + "ball.png"}), locked, recorded, false),
              kRoot + "B.png");
    // The lock stays set in this payload, so the opening phase has to be tested before the lock.
    eng::Dictionary opening = locked;
    opening.set(gk::language_priority_phase, "00_opening_a_puzzles");
    opening.set(gk::kids_language_opening_a_asset_path, "opening_a_apple.jpg");
    // The source has no files at all, so the prepared path is returned without asking whether the
    // file exists. The bare name is joined to the picture root, and the same full path is recorded
    // for the caller.
    EXPECT_EQ(resolve_az_lesson_picture_path(source_with({}), opening, recorded, false), kRoot + "opening_a_apple.jpg");
    EXPECT_EQ(recorded, kRoot + "opening_a_apple.jpg");
}

TEST(LetterPictures, PayloadPathsThatLeaveTheFoldersAreRefused) {
    for (const char* name : {"../../../etc/passwd", "user://../x.png", "a\\b.png", "res://../../secret.png"})
        EXPECT_EQ(safe_picture_path("res://assets/backgrounds/puzzle", name), "") << name;
    EXPECT_EQ(safe_picture_path("res://assets/backgrounds/puzzle", "A.png"), kRoot + "A.png");
    EXPECT_EQ(safe_picture_path("res://assets/backgrounds/puzzle", "user://pics/a.png"), "user://pics/a.png");
}

TEST(LetterPictures, LetterColoursRepeatEveryEightLetters) {
    EXPECT_EQ(kids_letter_color("A"), eng::Color(0.98, 0.28, 0.26));
    EXPECT_EQ(kids_letter_color("I"), kids_letter_color("A"));
    EXPECT_EQ(kids_letter_color(""), kids_letter_color("A"));
    EXPECT_EQ(kids_letter_color("H"), eng::Color(0.94, 0.32, 0.72));
}

TEST(LetterPictures, SymbolKeysMatchInsideLongerWords) {
    struct Case {
        const char* word;
        ObjectSymbol symbol;
    };
    // Keys are found as plain substrings: "carrot" and "scarf" hold "car", and "education" holds
    // "cat". Order matters as well, since "applecar" holds both "apple" and "car" and gives the
    // fruit. The match is case-sensitive, so callers must pass lower case: "Apple" falls through
    // to the target, as the empty word does.
    const Case cases[] = {
        {"carrot", ObjectSymbol::Vehicle}, {"scarf", ObjectSymbol::Vehicle},  {"education", ObjectSymbol::AnimalFace},
        {"hotdog", ObjectSymbol::AnimalFace}, {"eggplant", ObjectSymbol::Plant}, {"notebook", ObjectSymbol::Book},
        {"applecar", ObjectSymbol::Fruit},  {"", ObjectSymbol::Target},       {"Apple", ObjectSymbol::Target},
    };
    for (const Case& c : cases) EXPECT_EQ(object_symbol_for(c.word), c.symbol) << c.word;
}

TEST(LetterPictures, CardShowsTheFrameDotInGoldOnItsRow) {
    const eng::Image card = build_az_card_image({{gk::letter, "a"}, {gk::az_frame, 3}, {gk::word, "zzz"}}, {1280, 720});
    ASSERT_EQ(card.get_size(), eng::Vector2i(1280, 720));
    // Dots stand 40 pixels apart from x = 230, so frame 3 is at 230 + 2 * 40 = 310. Twelve rows
    // below the centre lies inside the larger gold dot but outside an ordinary one of radius 7, so
    // this pixel checks size and colour together.
    const eng::Color gold = card.get_pixel(310, 659 + 12);  // radius 13 reaches 12 below
    EXPECT_NEAR(gold.r, 1.0, 0.003);
    EXPECT_NEAR(gold.g, 0.82, 0.003);
    EXPECT_NEAR(gold.b, 0.0, 0.003);
    EXPECT_EQ(card.get_pixel(230, 659), eng::Color(1, 1, 1, 1));  // frame 1's dot stays white
    EXPECT_EQ(card.get_pixel(230 + 8, 659), card.get_pixel(5, 659));  // radius 7 ends before x + 8
    // The block letter's white disc of radius 159 around (294, 359) inside the left panel.
    EXPECT_EQ(card.get_pixel(294, 359 - 150), eng::Color(1, 1, 1, 1));
    // The row has 20 dots, from x = 230 to 990. Frame 21 lies past the last one, so none may turn
    // gold.
    const eng::Image none = build_az_card_image({{gk::az_frame, 21}}, {1280, 720});
    for (int i = 0; i < 20; ++i) EXPECT_EQ(none.get_pixel(230 + 40 * i, 659), eng::Color(1, 1, 1, 1)) << i;
}

TEST(LetterPictures, OpeningSheetCardsComeFromTheGridBelowTheHeader) {
    // A 600 x 400 sheet: header 82 rows, cells 100 x 79.5; card 8 is column 1 of row 1.
    eng::Image sheet = eng::Image::create(600, 400);
    sheet.fill({0, 0, 1, 1});
    // Six cells of 100 make up the width, and (400 - 82) / 4 = 79.5 is the cell height. Card 8 has
    // index 7 = 1 * 6 + 1, so its cell starts at x = 100 and y = 82 + 79.5 = 161.5. The check
    // below samples the middle of the card, away from the rounded edges.
    sheet.fill_rect({100, 161, 100, 79}, {1, 0, 0, 1});
    const eng::Image card = cut_opening_a_single_card(sheet, 8, {1280, 720});
    ASSERT_EQ(card.get_size(), eng::Vector2i(1280, 720));
    EXPECT_EQ(card.get_pixel(640, 360), eng::Color(1, 0, 0, 1));
    EXPECT_TRUE(cut_opening_a_single_card({}, 1, {1280, 720}).is_empty());
}

}  // namespace
