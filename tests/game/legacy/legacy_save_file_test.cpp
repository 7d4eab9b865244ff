/*
 * Checks how a LegacyState gets to disk and back: state to record, record to JSON text, and the
 * same way in reverse. Reading is lenient about single fields, which fall back to their start
 * values, but returns no state at all when the file is missing or does not hold an object. The
 * tests write inside a temporary user folder, created before any path is used. The log limit and
 * the question lists are covered here as well.
 */
#include <gtest/gtest.h>

#include "engine/core/json.h"
#include "engine/os/files.h"
#include "game/legacy/legacy_questions.h"
#include "game/legacy/legacy_save_file.h"
#include "game/services/save_store.h"
#include "tests/support/temp_user_folder.h"

namespace game::legacy {
namespace {

// Fills most fields with values that differ from the start values, so a field lost on the way to
// disk shows up in the comparison. The empty mobile and email entries check that blank strings
// survive too.
LegacyState played_state() {
    LegacyState state;
    state.current_question_index = 41;
    state.total_correct_answers = 42;
    state.wallet_millicents = 40;
    state.claimed_cash_millicents = 300000;
    state.claim_enabled = true;
    state.coin_stack = 1050;
    state.daily_play_seconds = 12.75;
    state.daily_stamp = "2026-03-05";
    state.user_group = "kid";
    state.user_data = eng::Dictionary{{"name", "Mina"},      {"family", "Rahimi"}, {"gender", "Female"},
                                      {"birthdate", "2017-04-02"}, {"mobile", ""}, {"email", ""},
                                      {"nationality", "Canadian"}, {"reg_time", "2026-03-05T14:07:09"}};
    state.history_log = {"[14:07:09] Game started"};
    return state;
}

// The exact text of a fresh state is compared, so a new, renamed or reordered field breaks this
// test. Sorting applies inside user_data as well: its entries were listed starting with name but
// are written starting with birthdate.
TEST(LegacySaveFile, WritesOneLineWithKeysInAscendingOrder) {
    TempUserFolder folder;
    LegacyState state;
    const std::string path = default_legacy_save_path();
    // Asserted because the line below dereferences the text that was read, which needs the file to
    // exist.
    ASSERT_TRUE(write_legacy_save(path, state));
    EXPECT_EQ(*eng::files::read_text(path),
              "{\"claim_enabled\":false,\"claimed_cash_millicents\":0,\"claimed_discount_millicents\":0,"
              "\"coin_stack\":0,\"current_question_index\":0,\"daily_play_seconds\":0,\"daily_stamp\":\"\","
              "\"history_log\":[],\"identity_verified\":false,\"is_playing\":false,\"total_correct_answers\":0,"
              "\"user_data\":{},\"user_group\":\"\",\"wallet_millicents\":0}");
    state.user_data = played_state().user_data;
    ASSERT_TRUE(write_legacy_save(path, state));
    EXPECT_NE(eng::files::read_text(path)->find(
                  "\"user_data\":{\"birthdate\":\"2017-04-02\",\"email\":\"\",\"family\":\"Rahimi\",\"gender\":"
                  "\"Female\",\"mobile\":\"\",\"name\":\"Mina\",\"nationality\":\"Canadian\",\"reg_time\":"),
              std::string::npos);
}

// The saves alternate on purpose: store, then legacy file, then store again. If the two shared a
// file, the last save would destroy the legacy data or carry its keys along.
TEST(LegacySaveFile, RoundTripBesideTheSaveStoreKeepsBothFiles) {
    TempUserFolder folder;
    services::SaveManager store;
    store.set_value("coins", 77);
    ASSERT_TRUE(store.save_game());
    const LegacyState state = played_state();
    ASSERT_TRUE(write_legacy_save(default_legacy_save_path(), state));
    store.set_value("level", 3);
    ASSERT_TRUE(store.save_game());

    const std::optional<LegacyState> loaded = read_legacy_save(default_legacy_save_path());
    ASSERT_TRUE(loaded);
    // Comparing records checks every saved field at once.
    EXPECT_EQ(loaded->to_record(), state.to_record());
    services::SaveManager reopened;
    EXPECT_EQ(reopened.get_value("coins").to_int(), 77);
    EXPECT_EQ(reopened.get_value("level").to_int(), 3);
    EXPECT_FALSE(reopened.save_data().has("wallet_millicents"));
}

// A value of the wrong type is not converted: "9" does not become 9, "yes" and 1 do not become
// true. A fractional number is the exception and loses its fraction, so 12.9 gives 12. The good
// fields beside them, is_playing and the wallet, are still read.
TEST(LegacySaveFile, WrongTypesTakeStartValues) {
    const eng::JsonParseResult parsed = eng::json_parse(
        R"({"claim_enabled":"yes","claimed_cash_millicents":"9","coin_stack":12.9,"current_question_index":[3],)"
        R"("daily_play_seconds":"x","daily_stamp":5,"history_log":"line","identity_verified":1,)"
        R"("is_playing":true,"total_correct_answers":{},"user_data":["a"],"user_group":null,"wallet_millicents":55})");
    ASSERT_TRUE(parsed.ok);
    const LegacyState state = LegacyState::from_record(parsed.value.as_dictionary());
    EXPECT_FALSE(state.claim_enabled);
    EXPECT_EQ(state.claimed_cash_millicents, 0);
    EXPECT_EQ(state.coin_stack, 12);
    EXPECT_EQ(state.current_question_index, 0);
    EXPECT_EQ(state.daily_play_seconds, 0.0);
    EXPECT_EQ(state.daily_stamp, "");
    EXPECT_TRUE(state.history_log.empty());
    EXPECT_FALSE(state.identity_verified);
    EXPECT_TRUE(state.is_playing);
    EXPECT_EQ(state.total_correct_answers, 0);
    EXPECT_FALSE(state.is_registered());
    EXPECT_EQ(state.user_group, "");
    EXPECT_EQ(state.wallet_millicents, 55);

    // The two containers treat odd entries differently: the log turns 3 and true into text and
    // keeps them, while user_data drops the numeric age.
    const LegacyState mixed = LegacyState::from_record(
        eng::json_parse(R"({"history_log":["a",3,true],"user_data":{"name":"Ali","age":9}})").value.as_dictionary());
    EXPECT_EQ(mixed.history_log, (std::vector<std::string>{"a", "3", "true"}));
    EXPECT_EQ(mixed.user_data, (eng::Dictionary{{"name", "Ali"}}));
}

TEST(LegacySaveFile, MissingOrNonObjectFilesGiveNothing) {
    TempUserFolder folder;
    EXPECT_FALSE(read_legacy_save(folder.file("absent.json")));
    // Valid JSON that is not an object, text that is not JSON, and an empty file all end the same
    // way, with no state.
    for (const char* text : {"[1,2]", "not json", ""}) {
        ASSERT_TRUE(eng::files::write_text_atomic(folder.file("bad.json"), text));
        EXPECT_FALSE(read_legacy_save(folder.file("bad.json"))) << text;
    }
    // A plain file where the folder should be: nothing can be written there.
    ASSERT_TRUE(eng::files::write_text_atomic(folder.file("bad.json"), "a file, not a folder"));
    EXPECT_FALSE(write_legacy_save(folder.file("bad.json/inside.json"), LegacyState()));
}

TEST(LegacyState, LogKeepsTheNewest600Lines) {
    LegacyState state;
    const eng::clock::DateTime now{2026, 3, 5, 7, 8, 9};
    for (int i = 0; i < 601; ++i) state.log("line " + std::to_string(i), now);
    ASSERT_EQ(state.history_log.size(), 600u);
    EXPECT_EQ(state.history_log.front(), "[07:08:09] line 1");
    EXPECT_EQ(state.history_log.back(), "[07:08:09] line 600");
    EXPECT_EQ(date_time_text(now), "2026-03-05T07:08:09");
}

// The index wraps around the list while the printed number keeps counting: index 4 of three
// questions is 4 % 3 = 1, shown as "Q 5: B?".
TEST(LegacyQuestions, ListsTurnByIndexAndSkipNonObjects) {
    const eng::Array three{eng::Dictionary{{"question", "A?"}}, eng::Dictionary{{"question", "B?"}},
                           eng::Dictionary{{"question", "C?"}}};
    EXPECT_EQ(question_line(three, 0), "Q 1: A?");
    EXPECT_EQ(question_line(three, 3), "Q 4: A?");
    EXPECT_EQ(question_line(three, 6), "Q 7: A?");
    EXPECT_EQ(question_line(three, 4), "Q 5: B?");
    // With no questions there is nothing to wrap around, so a fixed text is returned instead.
    EXPECT_EQ(question_line(eng::Array(), 4), "NO QUESTIONS");
    EXPECT_EQ(builtin_kid_questions()[0].as_dictionary().get("question").as_string(),
              "How many glasses of water today?");
    EXPECT_EQ(builtin_adult_questions()[1].as_dictionary().get("question").as_string(),
              "Error at work? Fix it and learn.");
    // A missing file gives an empty list, not an error.
    EXPECT_TRUE(load_questions_from_file("data/no_such_questions.json").empty());
}

}  // namespace
}  // namespace game::legacy
