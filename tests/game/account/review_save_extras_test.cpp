/*
 * Turns review snapshots into the form a save holds and checks how many of them are kept.
 * saved_review_snapshot makes the form of one snapshot and takes a callback for the picture path
 * when the snapshot names none; export_review_snapshots does this over the front of a list, and
 * review_memory_tail shortens the exported list further. SavedSnapshotForms is used again from
 * save to save and must give the same result as a fresh export each time. Lists are mostly built
 * newest first, so the front holds the newest entries and the end the oldest.
 */
#include "game/account/review_save_extras.h"

#include <gtest/gtest.h>

#include "engine/render/texture.h"
#include "game/review/review_snapshots.h"

namespace {

using namespace game::account;
using game::review::safe_generated_data;

// This has to be a picture that is really there: one test expects it to be chosen where paths
// without a file are passed over, another loads a texture from it. Moving the picture breaks both.
constexpr const char* kPackagedPicture = "res://assets/backgrounds/puzzle/A.png";

// The number goes into the word and the puzzle total, so a test can tell from puzzle_total which
// entries are left after a cut. No picture path is set.
eng::Dictionary snapshot_numbered(int n) {
    return {{"word", "cat" + std::to_string(n)}, {"sentence", "The cat naps."}, {"puzzle_total", n}};
}

TEST(ReviewSaveExtras, SafeGeneratedDataKeepsOnlyPlainValuesOfKnownKeys) {
    eng::PackedStringArray tokens;
    tokens.push_back("The");
    // Values are dropped for different reasons: the packed string array and the nil path by their
    // type, since a plain array of strings passes, and secret_board_texture by its key, since its
    // value is an ordinary string.
    const eng::Dictionary data{{"generated_word_tokens", tokens},
                               {"generated_puzzle_id", 7},
                               {"generated_visual_objects", eng::Array{"cat", "mat"}},
                               {"sentence", "The cat naps."},
                               {"image_path", eng::Variant()},
                               {"generated_difficulty_level", 1.5},
                               {"secret_board_texture", "kept out"}};
    EXPECT_EQ(safe_generated_data(data), (eng::Dictionary{{"generated_puzzle_id", 7},
                                                           {"generated_visual_objects", eng::Array{"cat", "mat"}},
                                                           {"sentence", "The cat naps."},
                                                           {"generated_difficulty_level", 1.5}}));
}

TEST(ReviewSaveExtras, ASnapshotWithoutAPicturePathTakesTheFirstGameFileOfItsData) {
    // The blank image_path counts as none, so the generated data is searched: its first path is a
    // web address and no game file, the second one is taken.
    const eng::Dictionary snapshot{
        {"texture", eng::Variant()},
        {"word", "cat"},
        {"sentence", "The cat naps."},
        {"image_path", "  "},
        {"captured_at", "2026-01-01 10:00:00"},
        {"generated_data", eng::Dictionary{{"image_path", "https://example.com/cat.png"},
                                           {"last_image_path", kPackagedPicture}}},
    };
    const auto board_fallback = [](const eng::Dictionary& generated) {
        return review_image_path(generated, [] { return std::string("res://from/the/board.png"); });
    };
    const eng::Dictionary saved = saved_review_snapshot(snapshot, board_fallback);
    // The order of the keys is checked too. The texture is gone, while title, message,
    // puzzle_total and puzzle_id are written although the snapshot has none of them.
    EXPECT_EQ(saved.keys(), (eng::PackedStringArray{{"word", "title", "sentence", "message", "puzzle_total", "puzzle_id",
                                                     "image_path", "captured_at", "generated_data"}}));
    EXPECT_EQ(saved.get("image_path").to_string(), kPackagedPicture);
    EXPECT_EQ(saved.get("message").to_string(), "The cat naps.");
    EXPECT_EQ(saved.get("puzzle_id").to_int(), 0);

    // Paths outside the game's folders, or files that are not there, fall to the board's.
    EXPECT_EQ(board_fallback({{"image_path", "/etc/passwd"}, {"last_image_path", "res://no/such.png"}}),
              "res://from/the/board.png");
    EXPECT_FALSE(names_game_file("res://../outside.png"));
}

TEST(ReviewSaveExtras, ExportHoldsTheNewest300AndItsTailTheNewest50) {
    eng::Array list;
    // With the text put in at index 1 the list has 321 entries. The first 300 are counted before
    // anything is skipped: 320, the text, then 319 down to 22, which leaves 299 snapshots. The
    // tail takes the first 50 of those, 320 down to 271.
    for (int n = 320; n >= 1; --n) list.push_back(snapshot_numbered(n));
    list.insert(1, "not a snapshot");
    const eng::Array exported = export_review_snapshots(list, {});
    ASSERT_EQ(exported.size(), 299u);  // the 300 first entries, one of them skipped
    EXPECT_EQ(exported[0].as_dictionary().get("puzzle_total").to_int(), 320);
    const eng::Array tail = review_memory_tail(exported);
    ASSERT_EQ(tail.size(), 50u);
    EXPECT_EQ(tail[49].as_dictionary().get("puzzle_total").to_int(), 271);
    EXPECT_TRUE(export_review_snapshots({}, {}).empty());
}

// Saved on every save, the list is exported as the plain export would every
// time: a snapshot changed in between in its new form, one naming no picture
// with the path the board gives at that moment.
TEST(ReviewSaveExtras, ExportingAgainGivesWhatAFreshExportGives) {
    std::string board_path = "res://first/board.png";
    // Holds board_path by reference, so the new value set further down is what the second export
    // gets.
    const auto image_path_for = [&board_path](const eng::Dictionary&) { return board_path; };
    const auto named = [](int n) {
        eng::Dictionary snapshot = snapshot_numbered(n);
        snapshot.set("image_path", "res://pictures/cat" + std::to_string(n) + ".png");
        return snapshot;
    };
    eng::Array list;
    for (int n = 3; n >= 1; --n) list.push_back(named(n));
    eng::Dictionary unnamed = snapshot_numbered(4);
    unnamed.set("image_path", " ");
    list.push_back(unnamed);
    SavedSnapshotForms forms;
    EXPECT_EQ(forms.export_list(list, image_path_for), export_review_snapshots(list, image_path_for));

    eng::Dictionary changed = list[1].as_dictionary();
    changed.set("word", "changed");
    list[1] = changed;
    // The list is now 5, 3, the changed one, 1 and the unnamed one. Every old entry has moved by
    // one place, so a form remembered by its position would go to the wrong snapshot.
    list.insert(0, named(5));
    board_path = "res://second/board.png";
    const eng::Array again = forms.export_list(list, image_path_for);
    EXPECT_EQ(again, export_review_snapshots(list, image_path_for));
    EXPECT_EQ(again[2].as_dictionary().get("word").to_string(), "changed");
    // A path remembered from the first export would still name the first board here.
    EXPECT_EQ(again[4].as_dictionary().get("image_path").to_string(), "res://second/board.png");
}

TEST(ReviewSaveExtras, PruneCutsOnlyAListOver300ToItsLast50) {
    // Exactly 300 entries are left alone and give no list at all. With 301 at the front the list
    // is over the limit, and its last 50 entries are kept, 50 down to 1.
    eng::Array list;
    for (int n = 300; n >= 1; --n) list.push_back(snapshot_numbered(n));
    EXPECT_FALSE(pruned_review_history(list));
    list.insert(0, snapshot_numbered(301));
    const std::optional<eng::Array> kept = pruned_review_history(list);
    ASSERT_TRUE(kept);
    ASSERT_EQ(kept->size(), 50u);
    EXPECT_EQ((*kept)[0].as_dictionary().get("puzzle_total").to_int(), 50);
    EXPECT_EQ((*kept)[49].as_dictionary().get("puzzle_total").to_int(), 1);
}

TEST(ReviewSaveExtras, SignatureAndStrictSnapshot) {
    // The total 3.9 is cut to 3, not rounded, and the 0 stands for a number the snapshot lacks.
    // The word is trimmed and put in lower case, the sentence only trimmed.
    EXPECT_EQ(review_snapshot_signature({{"puzzle_total", 3.9}, {"word", " Cat "}, {"sentence", " The cat naps. "}}),
              "3|0|cat|The cat naps.");

    // None of the plain names is given, so word, sentence, picture and id are filled from the
    // generated and last-picture keys, while the total, which has no source here, becomes 0.
    const eng::Dictionary strict = strict_review_snapshot(
        {{"generated_word", " kite "}, {"generated_sentence_text", "I fly a kite."}, {"last_image_path", kPackagedPicture},
         {"generated_puzzle_id", 7}});
    EXPECT_EQ(strict.get("word").to_string(), "kite");
    EXPECT_EQ(strict.get("sentence").to_string(), "I fly a kite.");
    EXPECT_EQ(strict.get("image_path").to_string(), kPackagedPicture);
    EXPECT_EQ(strict.get("puzzle_id").to_int(), 7);
    EXPECT_EQ(strict.get("puzzle_total").to_int(), 0);
    EXPECT_NE(std::dynamic_pointer_cast<eng::Texture2D>(strict.get("texture").as_resource()), nullptr);
    // A picture that is not there leaves the texture nil, so users of a strict snapshot have to
    // expect that.
    EXPECT_TRUE(strict_review_snapshot({{"image_path", "user://none.png"}}).get("texture").is_nil());
}

}  // namespace
