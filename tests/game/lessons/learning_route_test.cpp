#include "engine/os/files.h"
#include "game/services/record_fields.h"
#include "tests/game/lessons/lessons_fixture.h"

namespace lessons_test {
namespace {

using game::services::text_of;

// A missing key reads as an empty string, so a comparison fails with plain text on both sides.
std::string text(const eng::Dictionary& unit, eng::KeyName key) { return text_of(unit.get(key, "")); }

class LearningRouteTest : public LessonsFixture {
protected:
    // Age -1 and "en" are fixed here, which leaves the position as the one input that varies.
    eng::Dictionary at(std::int64_t position) { return engines->language_global_priority_unit(position, -1, "en"); }
};

// The rows sit on both sides of each boundary. Position 802 is 779 steps past 23: 779 / 30 = 25 is
// Z, and 779 % 30 = 29 is its tenth phrase. Position 803 starts the next cycle at A. The last row
// is 1963, which lands on the first phrase of M in cycle 2.
TEST_F(LearningRouteTest, PositionsWalkTheOpeningPhrasesAndLetterBlocks) {
    make();
    const struct {
        std::int64_t position;
        const char* phase;
        const char* letter;
        std::int64_t frame;
        const char* word;
        const char* request;  // the phrase asked for, "" for none
    } cases[] = {
        {-5, "00_opening_13_a_puzzles", "A", 1, "Apple", ""},
        {12, "00_opening_13_a_puzzles", "A", 13, "A Words", ""},
        {13, "00B_opening_10_daily_communication", "A", 20, "Hello", "opening 1/0"},
        {22, "00B_opening_10_daily_communication", "A", 20, "Hello", "opening 10/0"},
        {23, "01_strict_a_to_z_20", "A", 1, "Aword1", ""},
        {42, "01_strict_a_to_z_20", "A", 20, "Aword20", ""},
        {43, "02_daily_10_same_letter", "A", 20, "Help", "A 1/0"},
        {52, "02_daily_10_same_letter", "A", 20, "Help", "A 10/0"},
        {53, "01_strict_a_to_z_20", "B", 1, "Bword1", ""},
        {802, "02_daily_10_same_letter", "Z", 20, "Help", "Z 10/0"},
        {803, "01_strict_a_to_z_20", "A", 1, "Aword1", ""},
        {23 + 2 * 780 + 12 * 30 + 20, "02_daily_10_same_letter", "M", 20, "Help", "M 1/2"},
    };
    for (const auto& c : cases) {
        // The log is emptied for each row so that it can be compared whole; a second request, or
        // one made for a plain frame, would fail the row.
        phrases_node->requests.clear();
        const eng::Dictionary unit = at(c.position);
        SCOPED_TRACE(c.position);
        EXPECT_EQ(text(unit, lk::language_priority_phase), c.phase);
        // Negative positions are reported as 0 and not as they were passed in.
        EXPECT_EQ(unit.get(lk::language_priority_position).to_int(), std::max<std::int64_t>(0, c.position));
        EXPECT_EQ(text(unit, gk::letter), c.letter);
        const bool opening = c.position < 13;
        // Opening puzzles carry their number under a key of their own, while later units use the
        // frame within the letter.
        EXPECT_EQ(opening ? unit.get(lk::kids_language_opening_asset_index).to_int() : unit.get(lk::az_frame).to_int(),
                  c.frame);
        EXPECT_EQ(text(unit, gk::word), c.word);
        // Slots count from 1 and cycles from 0, so "M 1/2" is the first phrase for M in the third
        // cycle.
        EXPECT_EQ(phrases_node->requests,
                  c.request[0] ? std::vector<std::string>{c.request} : std::vector<std::string>{});
        EXPECT_EQ(text(unit, gk::sentence_text), text(unit, gk::sentence));
        EXPECT_FALSE(unit.get(gk::word_tokens).as_packed_strings().empty());
    }
    const eng::Dictionary cycle_one = at(803);
    EXPECT_EQ(cycle_one.get(lk::language_priority_cycle).to_int(), 1);
    EXPECT_EQ(cycle_one.get(lk::language_route_frame_in_letter_aaa).to_int(), 1);
    // This position counts letter frames and leaves phrases out: 53 - 23 = 30 steps, less the 10
    // phrases after A, gives 20.
    EXPECT_EQ(at(53).get(lk::language_az520_position).to_int(), 20);
    EXPECT_EQ(at(1963).get(gk::puzzle_id).to_int(), 1001 + 259);  // M's last frame is the background
    EXPECT_EQ(engines->language_route_cycle_length(), 780);
    // A phrase keeps its letter's last-frame identity; only the word and sentence keys change.
    const eng::Dictionary phrase = at(13);
    // The punctuation is gone from the tokens but stays in the message. The service leaves
    // learning_word empty, so "Hello" has to be picked from the sentence.
    EXPECT_EQ(phrase.get(gk::word_tokens).as_packed_strings(), (eng::PackedStringArray{"Hello", "how", "are", "you"}));
    EXPECT_EQ(text(phrase, gk::message), "Hello, how are you?");
    // The id is that of A's frame 20, which has index 19 in the alphabet.
    EXPECT_EQ(phrase.get(gk::puzzle_id).to_int(), 1001 + 19);
    EXPECT_EQ(text(phrase, gk::display_label), "A phrase: Hello");
    EXPECT_EQ(text(phrase, lk::smart_highlight_word_key), "hello");
}

TEST_F(LearningRouteTest, OpeningPuzzlesCarryTheirPreparedPictureAndTeachingPack) {
    make();
    const eng::Dictionary first = at(0);
    const std::string expected_picture = "res://assets/backgrounds/puzzle/opening_puzzle_01.png";  // packaged
    for (eng::KeyName key : {gk::file_name, gk::image_path, lk::kids_language_opening_asset_path, gk::last_image_path})
        EXPECT_EQ(text(first, key), expected_picture);
    EXPECT_EQ(text(first, gk::sentence), "A is for Apple. An apple grows on a tree.");
    // Tokens repeat as the sentence does: "A" and "a", "Apple" and "apple" all stay, since each
    // stands for a spoken place in the text.
    EXPECT_EQ(first.get(gk::word_tokens).as_packed_strings(),
              (eng::PackedStringArray{"A", "is", "for", "Apple", "An", "apple", "grows", "on", "a", "tree"}));
    EXPECT_EQ(text(first, gk::voice_line), "A. Apple. An apple grows on a tree.");
    EXPECT_EQ(text(first, gk::display_label), "A = Apple");
    EXPECT_EQ(text(first, gk::dictionary_word), "apple");
    EXPECT_EQ(first.get(lk::opening_color_options).as_packed_strings().size(), 3u);
    EXPECT_FALSE(text(first, lk::opening_persian_note).empty());
    EXPECT_TRUE(first.get(lk::language_opening_real_image_required).to_bool());
    EXPECT_FALSE(first.has(gk::engine_name));  // the opening set does not pass the engine tagging
    // The colour choices belong to the first puzzle; the second has none.
    EXPECT_TRUE(at(1).get(lk::opening_color_options).as_packed_strings().empty());

    // The first of the twelve names that exists wins; without one, the first name.
    generator->real_scene_asset_root = "user://opening_route_test";
    // Index 6 counts from zero and so means puzzle 07. The file holds a single letter rather than
    // a picture, which is enough because the lookup depends on the file being there.
    const std::string seventh = eng::files::user_path("opening_route_test/opening_puzzle_07.png");
    ASSERT_TRUE(eng::files::write_text_atomic(seventh, "x"));
    EXPECT_EQ(engines->resolve_opening_a_language_asset(6), "user://opening_route_test/opening_puzzle_07.png");
    ASSERT_TRUE(eng::files::remove(seventh));
    // With the file gone the result is still a path, though nothing exists under it; a caller
    // can't take a returned name as proof of a picture.
    EXPECT_EQ(engines->resolve_opening_a_language_asset(6),
              "user://opening_route_test/\xF0\x9F\xA7\xA9 OPENING PUZZLE 7.png");
}

// While no phrase service answers, the ten opening phrase places show A's frames 1 to 10, so
// position 13 gives frame 13 - 12 = 1. After a letter block the route stays on the letter's last
// frame.
TEST_F(LearningRouteTest, WithoutPhrasesTheRouteWaitsOnLetterFrames) {
    make(true, false);
    for (std::int64_t p = 13; p <= 22; ++p) {
        const eng::Dictionary unit = at(p);
        EXPECT_EQ(text(unit, lk::language_priority_phase), "00C_opening_phrase_service_wait_fallback");
        EXPECT_EQ(unit.get(lk::az_frame).to_int(), p - 12);
        EXPECT_EQ(unit.get(lk::language_priority_position).to_int(), p);
        // The opening stretch lies before the first cycle, so it has no cycle number.
        EXPECT_FALSE(unit.has(lk::language_priority_cycle));
    }
    const eng::Dictionary wait = at(43);
    EXPECT_EQ(text(wait, lk::language_priority_phase), "02C_same_letter_phrase_service_wait_fallback");
    EXPECT_EQ(wait.get(lk::az_frame).to_int(), 20);
    EXPECT_EQ(text(wait, lk::language_route_letter_code_aaa), "A");

    // A phrase record that is not ok is no phrase either.
    make(true, true);
    // The record still holds a full sentence here; the ok flag alone makes it count as no phrase.
    phrases_node->answer_ok = false;
    EXPECT_EQ(text(at(43), lk::language_priority_phase), "02C_same_letter_phrase_service_wait_fallback");
}

// Both counts are changed on the live generator, so the route must be worked out anew at each
// call. Without letter phrases a cycle is 26 * 20 = 520 and B follows A at once, at 23 + 20 = 43.
// Without opening phrases the letter blocks start at 13 instead of 23.
TEST_F(LearningRouteTest, SettingsReshapeTheRoute) {
    make();
    generator->qbk_daily_communication_phrases_per_letter_aaa = 0;
    EXPECT_EQ(engines->language_route_cycle_length(), 520);
    EXPECT_EQ(text(at(43), gk::letter), "B");
    EXPECT_EQ(at(23 + 520).get(lk::language_priority_cycle).to_int(), 1);
    generator->qbk_daily_communication_opening_phrase_count_aaa = 0;
    EXPECT_EQ(text(at(13), lk::language_priority_phase), "01_strict_a_to_z_20");
    EXPECT_EQ(text(at(13), gk::word), "Aword1");
}

TEST_F(LearningRouteTest, FocusWordsAndTheEmergencyRestart) {
    const struct {
        const char* sentence;
        const char* focus;
    } focus[] = {
        {"Can you help me, please?", "Help"},
        {"Hello, how are you?", "Hello"},
        {"It is a (big) day!", "Big"},
        {"I am.", "English"},
        {"Don't stop", "Don"},
    };
    for (const auto& c : focus) EXPECT_EQ(game::lessons::daily_phrase_focus_word(c.sentence), c.focus) << c.sentence;

    make();
    // The restart goes back to the first A frame and position 0 but keeps a cycle number, and it
    // stores the reason it was given.
    const eng::Dictionary emergency = engines->language_az520_emergency_fallback_unit(2500, -1, "", "missing_image");
    EXPECT_EQ(emergency.get(lk::language_priority_cycle).to_int(), 2);
    EXPECT_EQ(emergency.get(lk::language_priority_position).to_int(), 0);
    EXPECT_EQ(text(emergency, lk::language_priority_phase), "00_emergency_restart_520_az");
    EXPECT_EQ(text(emergency, gk::word), "Aword1");
    EXPECT_EQ(text(emergency, lk::language_missing_image_fallback_reason), "missing_image");
}

}  // namespace
}  // namespace lessons_test
