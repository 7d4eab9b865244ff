/*
 * Checks the country table at three levels: the shared table the game uses, small tables parsed
 * from JSON text, and tables read from damaged files. Lookups by code or name are lenient about
 * case, while accepted_code() takes only exact codes and otherwise returns a fallback, CA unless
 * the caller names another. Parsing drops bad rows one by one, and a file that cannot be used
 * leaves an empty table and an error in the log.
 */
#include "game/account/country_table.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/os/files.h"
#include "engine/os/log.h"
#include "tests/support/temp_user_folder.h"

namespace {

using game::account::CountryTable;

TEST(CountryTable, HoldsAllRowsInTableOrderWithUniqueCodesAndNames) {
    const CountryTable& table = CountryTable::shared();
    ASSERT_EQ(table.rows().size(), 254u);
    EXPECT_EQ(table.rows()[0].code, "AW");
    EXPECT_EQ(table.rows()[0].name, "Aruba");
    // Rows 0 to 248 run from AW to ZW; the five added rows follow from 249 on, which gives 254.
    EXPECT_EQ(table.rows()[248].code, "ZW");
    EXPECT_EQ(table.rows()[248].name, "Zimbabwe");
    EXPECT_EQ(table.rows()[249].code, "XK");
    EXPECT_EQ(table.rows()[250].name, "England");
    EXPECT_EQ(table.rows()[253].code, "XI");
    EXPECT_EQ(table.rows()[253].name, "Northern Ireland");
    std::set<std::string> codes, names;
    for (const auto& row : table.rows()) {
        codes.insert(row.code);
        names.insert(row.name);
        EXPECT_EQ(row.localized_names.size(), 13u) << row.code;
    }
    EXPECT_EQ(codes.size(), 254u);
    EXPECT_EQ(names.size(), 254u);
}

// Each letter maps to U+1F1E6 plus its distance from A: C is 2 further, hence U+1F1E8, and A is
// U+1F1E6 itself.
TEST(CountryTable, FlagIsTheRegionalIndicatorPairOfTheCode) {
    const CountryTable& table = CountryTable::shared();
    EXPECT_EQ(table.find("CA")->flag, "\U0001F1E8\U0001F1E6");
    EXPECT_EQ(table.find("XI")->flag, "\U0001F1FD\U0001F1EE");
    EXPECT_EQ(game::account::flag_emoji_for_code(" ir "), "\U0001F1EE\U0001F1F7");
    // The last entry is two characters but three bytes, and its first letter is outside A to Z.
    for (const char* bad : {"", "C", "CAN", "C1", "\xC3\x85X"}) EXPECT_EQ(game::account::flag_emoji_for_code(bad), "");
}

TEST(CountryTable, LooksUpByCodeAndByName) {
    const CountryTable& table = CountryTable::shared();
    EXPECT_EQ(table.name_of("ca"), "Canada");
    EXPECT_EQ(table.name_of("ZZ"), "ZZ");
    EXPECT_EQ(table.label_of("CA"), "\U0001F1E8\U0001F1E6 Canada");
    EXPECT_EQ(table.label_of("ZZ"), "ZZ");
    EXPECT_EQ(table.index_of_name("c\xC3\xB4te d'ivoire"), table.index_of_code("CI"));
    EXPECT_EQ(table.localized_name_of("IR", "fa"), "\xD8\xA7\xDB\x8C\xD8\xB1\xD8\xA7\xD9\x86");
    // An unknown language falls back to the English name.
    EXPECT_EQ(table.localized_name_of("IR", "xx"), "Iran");
}

TEST(CountryTable, AcceptsOnlyExactCodesOfTheTable) {
    const CountryTable& table = CountryTable::shared();
    const struct {
        const char* given;
        const char* accepted;
    } cases[] = {
        {"IR", "IR"}, {"XK", "XK"}, {"ir", "CA"}, {"ZZ", "CA"}, {"../", "CA"}, {"I/", "CA"}, {"", "CA"}, {"IRN", "CA"},
    };
    for (const auto& c : cases) EXPECT_EQ(table.accepted_code(c.given), c.accepted) << c.given;
    EXPECT_EQ(table.accepted_code("ZZ", "US"), "US");
}

// Kept are the first AW and the complete XK. The lowercase code, the second AW, the nameless XK
// and the bare 7 go; the nameless XK does not use up its code for the later row.
TEST(CountryTable, DropsMalformedAndRepeatedRows) {
    const CountryTable table = CountryTable::from_json(
        R"({"rows":[{"code":"AW","name":"Aruba"},{"code":"aw","name":"x"},{"code":"AW","name":"Again"},)"
        R"({"code":"XK"},7,{"code":"XK","name":"Kosovo","names":{"fa":"\u06a9\u0648\u0632\u0648\u0648"}}]})");
    ASSERT_EQ(table.rows().size(), 2u);
    EXPECT_EQ(table.rows()[1].name, "Kosovo");
    EXPECT_TRUE(CountryTable::from_json("not json").rows().empty());
}

// A damaged country file is named in the log, and the empty table it leaves
// keeps every well-formed saved country instead of turning it into the fallback.
TEST(CountryTable, ADamagedCountryFileIsNamedAndKeepsSavedCountries) {
    TempUserFolder folder;
    const struct {
        const char* label;
        const char* text;
    } damaged[] = {{"cut", R"({"rows":[{"code":"AW","name":"Aru)"}, {"no rows", R"({"countries":[]})"}, {"empty", ""}};
    for (const auto& d : damaged) {
        SCOPED_TRACE(d.label);
        const std::string path = folder.file("countries.json");
        ASSERT_TRUE(eng::files::write_text_atomic(path, d.text));
        eng::log::Capture capture;
        const CountryTable table = CountryTable::from_file(path);
        EXPECT_TRUE(table.rows().empty());
        ASSERT_FALSE(capture.errors().empty());
        EXPECT_NE(capture.errors().back().find(path), std::string::npos);
        // With no rows to compare against, only the form counts: two capitals pass, lowercase
        // still gets the fallback.
        EXPECT_EQ(table.accepted_code("IR"), "IR");
        EXPECT_EQ(table.accepted_code("ir"), "CA");
    }
}

}  // namespace
