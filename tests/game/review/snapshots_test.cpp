// The review's snapshots of solved puzzles: captured on completion from the
// board and the session payload, newest first, capped, emptied by a profile
// load, and named by the word and sentence rules.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/os/clock.h"
#include "game/review/review_contract.h"
#include "game/review/review_snapshots.h"
#include "game/review/review_words.h"
#include "tests/game/review/review_fixture.h"

namespace {

namespace keys = game::review::contract::snapshot;
using game::review::ReviewSnapshots;
using review_test::ReviewFixture;

TEST(ReviewSnapshots, CaptureKeepsTheBoardPictureAndTheLessonOfThePayload) {
    ReviewFixture fixture;
    ReviewSnapshots snapshots(fixture.host);
    eng::clock::set_fake_unix_time(1767225600.0);  // 2026-01-01 00:00:00 UTC
    const eng::Ref<eng::Texture2D> picture = review_test::make_picture(64, 48);
    // The host has not yet counted the puzzle being captured, so the snapshot adds one: title and
    // total both say 7.
    fixture.host.solved = 6;
    // The payload has no word of its own, so "Apple" below has to be drawn from the sentence.
    fixture.solve({{"generated_sentence_text", "A is for apple."},
                   {"puzzle_id", 41},
                   {"image_path", "res://assets/puzzles/apple.png"}},
                  picture);

    ASSERT_TRUE(snapshots.capture());
    const eng::Dictionary snap = snapshots.current();
    // A picture without a file is held, the same object, never a copy.
    EXPECT_EQ(snapshots.current_texture(), picture);
    EXPECT_EQ(snap.get(keys::word).to_string(), "Apple");
    EXPECT_EQ(snap.get(keys::title).to_string(), "Completed Puzzle 7");
    EXPECT_EQ(snap.get(keys::sentence).to_string(), "A is for apple.");
    EXPECT_EQ(snap.get(keys::message).to_string(), "A is for apple.");
    EXPECT_EQ(snap.get(keys::puzzle_total).to_int(), 7);
    EXPECT_EQ(snap.get(keys::puzzle_id).to_int(), 41);
    EXPECT_EQ(snap.get(keys::image_path).to_string(), "res://assets/puzzles/apple.png");
    EXPECT_EQ(snap.get(keys::captured_at).to_string(), "2026-01-01 00:00:00");
    // The whole payload is kept beside the fields taken from it, so its other keys can still be
    // read later.
    EXPECT_EQ(snap.get(keys::generated_data).as_dictionary().get("puzzle_id").to_int(), 41);
    // The last sentence and total are kept apart from the list, and a successful capture updates
    // both.
    EXPECT_EQ(snapshots.last_sentence(), "A is for apple.");
    EXPECT_EQ(snapshots.last_puzzle_total(), 7);

    // The export carries every key but the picture.
    const eng::Dictionary exported = snapshots.export_records().at(0).as_dictionary();
    EXPECT_FALSE(exported.has(keys::texture));
    EXPECT_EQ(exported.get(keys::word).to_string(), "Apple");
    EXPECT_EQ(exported.get(keys::message).to_string(), "A is for apple.");
}

TEST(ReviewSnapshots, NoPictureOrNoSentenceLeavesNoSnapshot) {
    ReviewFixture fixture;
    ReviewSnapshots snapshots(fixture.host);
    // There is a sentence but no picture. The next case turns it round, with a picture and an
    // empty payload, so each refusal has a single cause.
    fixture.solve({{"sentence", "Dogs run."}}, nullptr);
    EXPECT_FALSE(snapshots.capture());

    fixture.solve({});
    EXPECT_FALSE(snapshots.capture());
    EXPECT_TRUE(snapshots.empty());
    // A refused capture must not move the last total either.
    EXPECT_EQ(snapshots.last_puzzle_total(), 0);

    // The board's own sentence serves when the payload has none; no session manager at all.
    fixture.host.manager = nullptr;
    // The board still has the picture from the solve above, so only the sentence was lacking. It
    // is trimmed, "The" is skipped to reach "Horse", and the puzzle id reads 0 without a payload.
    fixture.host.board->educational_sentence = "  The horse runs fast.  ";
    ASSERT_TRUE(snapshots.capture());
    EXPECT_EQ(snapshots.current().get(keys::sentence).to_string(), "The horse runs fast.");
    EXPECT_EQ(snapshots.current().get(keys::word).to_string(), "Horse");
    EXPECT_EQ(snapshots.current().get(keys::puzzle_id).to_int(), 0);
}

TEST(ReviewSnapshots, NewestFirstCappedAndIndexClamped) {
    ReviewFixture fixture;
    ReviewSnapshots snapshots(fixture.host);
    // The limit is 300, so 302 puzzles are captured with totals 1 to 302. Totals 1 and 2 fall out,
    // which leaves 302 in front and 3 at the back.
    for (int n = 0; n < game::review::review_snapshot_limit + 2; ++n) {
        fixture.host.solved = n;
        fixture.solve({{"word", "word" + std::to_string(n)}, {"sentence", "Solved."}});
        ASSERT_TRUE(snapshots.capture());
    }
    ASSERT_EQ(snapshots.list().size(), std::size_t(game::review::review_snapshot_limit));
    EXPECT_EQ(snapshots.current().get(keys::puzzle_total).to_int(), 302);
    EXPECT_EQ(snapshots.list().back().as_dictionary().get(keys::puzzle_total).to_int(), 3);  // the two oldest went

    // An index outside the list is moved to the nearest end, here 299 and then 0, so paging cannot
    // point past the history.
    snapshots.set_index(1000);
    EXPECT_EQ(snapshots.index(), game::review::review_snapshot_limit - 1);
    snapshots.set_index(-4);
    EXPECT_EQ(snapshots.index(), 0);

    // A saved snapshot comes first; the oldest of the run goes.
    snapshots.import_stored(eng::Array{eng::Dictionary{{"word", "stored"}}}, false);
    // The list was full before the import, so the saved record takes a place and one of the run's
    // snapshots has to go.
    EXPECT_EQ(snapshots.list().size(), std::size_t(game::review::review_snapshot_limit));
    EXPECT_EQ(snapshots.list().front().as_dictionary().get(keys::word).to_string(), "stored");
    // Nothing saved: the history stays as it is.
    snapshots.import_stored(eng::Array(), true);
    EXPECT_EQ(snapshots.list().size(), std::size_t(game::review::review_snapshot_limit));

    // Made on the same host but with its own empty list. Reading it must give an empty record and
    // no pictures instead of failing.
    ReviewSnapshots empty_run(fixture.host);
    EXPECT_EQ(empty_run.current(), eng::Dictionary());
    EXPECT_EQ(empty_run.current_texture(), nullptr);
    EXPECT_EQ(empty_run.preview_texture("horse"), nullptr);
}

// What a save takes is the list's own export at every moment: each
// snapshot's keys but the picture, in the list's order, through captures,
// the cap, loads (merged or replacing) and drops.
TEST(ReviewSnapshots, TheExportFollowsEveryChangeOfTheList) {
    ReviewFixture fixture;
    ReviewSnapshots snapshots(fixture.host);
    // Rebuilds each expected record from the list and compares it with the export at the same
    // position. The step name is traced so that a failure tells which change broke the match.
    const auto expect_export_is_the_list = [&](const char* step) {
        SCOPED_TRACE(step);
        const eng::Array& exported = snapshots.export_records();
        // Stops this check before the loop reads past a shorter list; the test itself goes on to
        // the next step.
        ASSERT_EQ(exported.size(), snapshots.list().size());
        for (std::size_t i = 0; i < exported.size(); ++i) {
            eng::Dictionary expected = snapshots.list().at(i).as_dictionary();
            expected.erase(keys::texture);
            expected.erase(keys::picture_size);
            // A loaded record may lack a message, and the export then fills it with the sentence.
            // The expected record has to do the same before the two are compared.
            if (!expected.has(keys::message)) expected.set(keys::message, expected.get(keys::sentence));
            const eng::Dictionary record = exported.at(i).as_dictionary();
            // Only the keys the list has are compared, so an extra key in the export passes
            // unnoticed, except the picture, which is checked by name.
            for (const auto& [key, value] : expected) EXPECT_EQ(record.get(key), value) << i << " " << key;
            EXPECT_FALSE(record.has(keys::texture));
        }
    };
    for (int n = 0; n < game::review::review_snapshot_limit + 3; ++n) {
        fixture.host.solved = n;
        fixture.solve({{"word", "word" + std::to_string(n)}, {"sentence", "Solved " + std::to_string(n) + "."}},
                      review_test::make_picture(4, 4));
        ASSERT_TRUE(snapshots.capture());
    }
    expect_export_is_the_list("captured past the cap");
    // Held by value, because the export changes with each step below while these records are
    // needed again as input.
    const eng::Array own = snapshots.export_records();
    // Merges a new record with one that the run already holds, as happens when a save contains
    // puzzles of the current run.
    snapshots.import_stored(eng::Array{eng::Dictionary{{"word", "stored"}, {"sentence", "Kept."}}, own.at(5)}, false);
    expect_export_is_the_list("a load merged with the run");
    EXPECT_EQ(snapshots.export_records().at(0).as_dictionary().get(keys::word).to_string(), "stored");
    snapshots.drop_newest(2);
    expect_export_is_the_list("two dropped");
    // With the flag set and a list that is not empty, the run gives way entirely and just these
    // two records remain.
    snapshots.import_stored(eng::Array{own.at(7), eng::Dictionary{{"word", "saved"}}}, true);
    expect_export_is_the_list("a load replacing the run");
    EXPECT_EQ(snapshots.export_records().size(), 2u);
    // Asks for more than the two that are left, which must empty the list and not fail.
    snapshots.drop_newest(5);
    expect_export_is_the_list("all dropped");
}

// A long run holds one picture for the review, not one per solved puzzle:
// a snapshot names its picture file, loaded when its page is shown and cut
// to the part the board showed; a painted picture without a file stays
// only with the newest snapshot.
TEST(ReviewSnapshots, PicturesAreLoadedWhenShownNotHeldBySnapshots) {
    constexpr const char* kFile = "res://assets/backgrounds/puzzle/A.png";
    const eng::Ref<eng::Texture2D> file_picture = eng::load_texture(kFile);
    ASSERT_NE(file_picture, nullptr);
    const eng::Vector2 full = file_picture->get_size();
    // As wide as the file's picture but half as high, standing for a board that showed only the
    // upper part.
    const eng::Vector2 shown{full.x, std::floor(full.y / 2)};
    ReviewFixture fixture;
    ReviewSnapshots snapshots(fixture.host);
    fixture.solve({{"word", "ant"}, {"sentence", "Solved."}, {"image_path", kFile}},
                  review_test::make_picture(int(shown.x), int(shown.y)));
    ASSERT_TRUE(snapshots.capture());
    // The payload names a file that can be loaded again, so the snapshot holds no picture.
    EXPECT_FALSE(snapshots.current().has(keys::texture));
    const eng::Ref<eng::Texture2D> page = snapshots.current_texture();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->get_size(), shown);  // the top part the board kept
    // The second call returns the same object, so drawing a page again does not load the file
    // again.
    EXPECT_EQ(snapshots.current_texture(), page);  // loaded once while its page shows

    const eng::Ref<eng::Texture2D> painted = review_test::make_picture(8, 8);
    fixture.solve({{"word", "bee"}, {"sentence", "Solved."}}, painted);
    ASSERT_TRUE(snapshots.capture());
    EXPECT_EQ(snapshots.current_texture(), painted);
    // Index 0 is "bee" and 1 is "ant". Its picture is cut to the shown size once more, so the size
    // must have been stored with the snapshot.
    snapshots.set_index(1);
    ASSERT_NE(snapshots.current_texture(), nullptr);
    EXPECT_EQ(snapshots.current_texture()->get_size(), shown);

    fixture.solve({{"word", "cow"}, {"sentence", "Solved."}}, review_test::make_picture(8, 8));
    ASSERT_TRUE(snapshots.capture());
    // The index stays at 1 through the capture, where "bee" now stands behind "cow". It has no
    // file to load from, so its page has no picture.
    EXPECT_EQ(snapshots.current_texture(), nullptr);  // the older painted picture is let go
    int held = 0;
    // Counts the pictures held across the whole list: only "cow", the newest, still has one.
    for (const eng::Variant& entry : snapshots.list()) held += entry.as_dictionary().has(keys::texture) ? 1 : 0;
    EXPECT_EQ(held, 1);

    // A saved snapshot naming a packaged file shows its whole picture.
    snapshots.import_stored(eng::Array{eng::Dictionary{{"word", "ant"}, {"image_path", kFile}}}, true);
    snapshots.set_index(0);
    ASSERT_NE(snapshots.current_texture(), nullptr);
    // The saved record has no stored size to cut to, so the full height is back.
    EXPECT_EQ(snapshots.current_texture()->get_size(), full);
}

TEST(ReviewSnapshots, ImagePathComesFromPayloadThenBoardAndMustBeAGameFile) {
    ReviewFixture fixture;
    ReviewSnapshots snapshots(fixture.host);
    fixture.host.board->image_path = " user://pictures/board.png ";
    EXPECT_EQ(snapshots.image_path_for({{"image_path", "/etc/passwd"}, {"last_image_path", "res://a.png"}}),
              "res://a.png");
    EXPECT_EQ(snapshots.image_path_for({{"image_path", "/etc/passwd"}}), "user://pictures/board.png");
    // The board's path is held to the same rule. With no candidate left, the result is empty.
    fixture.host.board->image_path = "../../outside.png";
    EXPECT_EQ(snapshots.image_path_for({}), "");
}

// One row of the table: the payload, the sentence to fall back on and the word expected from them.
struct WordCase {
    eng::Dictionary data;
    std::string fallback_sentence;
    std::string word;
};

TEST(ReviewWords, WordRuleTable) {
    // The payload's own word comes first, and a blank one gives way to the lesson word. Next comes
    // the "is for" pattern in a sentence. "Dogs run." has no such pattern, so the fallback
    // sentence is searched: "Learn", "and", "build" and "your" are skipped and "Garden" remains.
    // If every word is skipped, the result is empty.
    const std::vector<WordCase> cases = {
        {{{"word", "  apple_tree "}, {"generated_word", "dog"}}, "", "Apple Tree"},
        {{{"word", "  "}, {"lesson_word", "BIG  DOG"}}, "", "Big Dog"},
        {{{"generated_sentence_text", "A is for apple. Eat it."}}, "ignored", "Apple"},
        {{}, "B is for bird.", "Bird"},
        {{{"generated_sentence_text", "Dogs run."}}, "Learn and build your garden.", "Garden"},
        {{}, "Solve the lesson: to the end", "End"},
        {{}, "The a an.", ""},
    };
    for (const WordCase& c : cases) {
        EXPECT_EQ(game::review::word_from_generated_data(c.data, c.fallback_sentence), c.word) << c.fallback_sentence;
    }
}

TEST(ReviewWords, ExtractRuleSkipsStopWordsAndTitleCaseSqueezesBlanks) {
    // The word found is in lower case and keeps inner apostrophes and hyphens, so "Ice-cream" is
    // one word here although the page links its halves separately. Numbers are passed over, and
    // the misspelt "excercise" comes back corrected.
    const std::vector<std::pair<std::string, std::string>> extracts = {
        {"", ""},
        {"Learn, solve and build your progress step by step.", ""},
        {"The current lesson is for the CAT's toy", "cat's"},
        {"On: 123 Ice-cream!", "ice-cream"},
        {"An excercise a day", "exercise"},
    };
    for (const auto& [sentence, word] : extracts) EXPECT_EQ(game::review::extract_review_word(sentence), word) << sentence;

    // Underscores count as blanks, and a run of blanks becomes a single space with none left at
    // the ends.
    EXPECT_EQ(game::review::review_title_case("APPLE_TREE"), "Apple Tree");
    EXPECT_EQ(game::review::review_title_case("  apple   tree "), "Apple Tree");
    // A sentence of blanks counts as missing, so the voice line is used, trimmed.
    EXPECT_EQ(game::review::sentence_from_generated_data({{"sentence", " "}, {"voice_line", " Hi. "}}), "Hi.");
}

}  // namespace
