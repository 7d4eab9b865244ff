/*
 * Exercises the text store from both ends: values are set, encoded to text and parsed into a fresh
 * store, and hand-written or damaged text is fed straight to the parser. Strict parsing is all or
 * nothing, so a failure reports a line and leaves the store as it was, while salvage replaces the
 * contents with whatever lines can be read. Later tests take the same paths through real files,
 * and check the notation of single values without a store around them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/core/config_file.h"
#include "engine/core/config_value.h"
#include "engine/os/files.h"

using namespace eng;

namespace {
// Each entry sits at an edge of the notation: quotes, brackets, a line break and a tab inside
// text, a byte that is not valid UTF-8, both ends of the 64-bit integers, and the smallest
// positive double. NaN is left out because it never equals itself, so the equality check on these
// values would fail; it is tested separately.
Dictionary every_kind() {
    return Dictionary{
        {"text", "Ünïcode \"quoted\" = [not a list]\nsecond line\ttab \\ end"},
        {"empty_text", ""},
        {"bytes", std::string("bad\xFF\x01")},
        {"int", -9223372036854775807LL - 1},
        {"big", 9223372036854775807LL},
        {"real", 0.1},
        {"whole_real", 3.0},
        {"tiny", 5e-324},
        {"infinite", -INFINITY},
        {"yes", true},
        {"no", false},
        {"list", Array{1, "two", 3.5, Variant(), Array{}, Dictionary{{"k", Array{true}}}}},
        {"strings", PackedStringArray{"a", "b, c", ""}},
        {"dict", Dictionary{{"z", 1}, {"a", Dictionary{{"deep", Vector2(1.5, -2)}}}, {"weird key=\"]", 2}}},
        {"vec", Vector2(640, 480)},
        {"veci", Vector2i(-3, 4)},
        {"rect", Rect2(0, 0.5, 10, 20)},
        {"colour", Color(1, 0.5, 0.25, 0.75)},
        {"path", NodePath("Root/Board")},
    };
}
}  // namespace

TEST(ConfigFile, EveryKindRoundTripsExactly) {
    ConfigFile config;
    Dictionary values = every_kind();
    for (const auto& [key, value] : values) config.set_value("progress", key, value);
    // A bracket in a section name and an equals sign in a key are the characters that delimit
    // those names, so the writer has to mark them in a way the parser undoes. Empty names must
    // survive too.
    config.set_value("a section with spaces]", "key with = sign", 1);
    config.set_value("", "", "empty names");

    std::string text = config.encode_to_text();
    ConfigFile back;
    ConfigResult r = back.parse(text);
    ASSERT_TRUE(r.ok) << r.error_line << ": " << r.error_message << "\n" << text;
    EXPECT_EQ(back.get_sections(), (PackedStringArray{"progress", "a section with spaces]", ""}));
    // Key order is part of the contract: a store that sorted its keys would pass the value checks
    // below and fail here.
    EXPECT_EQ(back.get_section_keys("progress"), values.keys());
    for (const auto& [key, value] : values) {
        Variant read = back.get_value("progress", key);
        // The type is compared as well as the value, so that 3.0 coming back as the integer 3 is
        // caught however equality treats the two.
        EXPECT_EQ(read.type(), value.type()) << key;
        EXPECT_EQ(read, value) << key;
    }
    EXPECT_EQ(back.get_value("progress", "dict").as_dictionary().keys(), (PackedStringArray{"z", "a", "weird key=\"]"}));
    EXPECT_TRUE(back.get_value("progress", "whole_real").is_float());
    EXPECT_EQ(back.get_value("a section with spaces]", "key with = sign"), Variant(1));
    EXPECT_EQ(back.get_value("", ""), Variant("empty names"));
    EXPECT_EQ(back.encode_to_text(), text);  // writing again gives the same bytes

    ConfigFile nan_config;
    nan_config.set_value("s", "nan", NAN);
    ConfigFile nan_back;
    // The parse has to succeed before the value is read, since a failed parse would leave nothing
    // under the key to judge.
    ASSERT_TRUE(nan_back.parse(nan_config.encode_to_text()).ok);
    EXPECT_TRUE(std::isnan(nan_back.get_value("s", "nan").to_float()));
}

TEST(ConfigFile, KeysSectionsAndDefaults) {
    ConfigFile config;
    config.set_value("profile", "email", "kid@example.com");
    config.set_value("profile", "age", 9);
    config.set_value("history", "items", Array{"one"});
    EXPECT_TRUE(config.has_section("profile"));
    EXPECT_TRUE(config.has_section_key("profile", "age"));
    EXPECT_FALSE(config.has_section_key("profile", "missing"));
    EXPECT_EQ(config.get_value("profile", "missing", 7), Variant(7));
    EXPECT_EQ(config.get_value("nowhere", "x", "d"), Variant("d"));
    EXPECT_TRUE(config.get_section_keys("nowhere").empty());

    config.set_value("profile", "age", 10);  // replaced in place
    EXPECT_EQ(config.get_section_keys("profile"), (PackedStringArray{"email", "age"}));
    config.set_value("profile", "email", Variant());  // nil removes
    EXPECT_FALSE(config.has_section_key("profile", "email"));
    // Age is the last key left once email has been removed, so this erase empties the section.
    config.erase_section_key("profile", "age");  // the emptied section goes too
    EXPECT_FALSE(config.has_section("profile"));
    config.erase_section("history");
    EXPECT_TRUE(config.get_sections().empty());
}

// A copy (the kept contents of a file, a write waiting on a worker) is its
// own: setting keys on one leaves the other as it was, section by section.
TEST(ConfigFile, ACopyKeepsItsValuesWhenTheOtherChanges) {
    ConfigFile saved;
    saved.set_value("progress", "score", 1);
    saved.set_value("history", "items", Array{"one"});
    // The copy is taken before the three kinds of change that follow: a value replaced, a key
    // added to an existing section, and a whole new section.
    const ConfigFile copy = saved;
    saved.set_value("progress", "score", 2);
    saved.set_value("progress", "stars", 3);
    saved.set_value("profile", "age", 9);
    EXPECT_EQ(copy.get_value("progress", "score"), Variant(1));
    EXPECT_FALSE(copy.has_section_key("progress", "stars"));
    EXPECT_FALSE(copy.has_section("profile"));
    EXPECT_EQ(saved.get_value("progress", "score"), Variant(2));
    EXPECT_EQ(saved.get_sections(), (PackedStringArray{"progress", "history", "profile"}));
}

TEST(ConfigFile, ReadsHandWrittenTextAndKeepsUnknownSections) {
    // Mixes both line endings, comments in both styles, padding around a name and its value, an
    // empty section, and a section opened twice. The second [profile] adds to the first, so the
    // section keeps its original place in the order and ends up with both name and age.
    const char* text =
        "; written by an older version\r\n"
        "[profile]\r\n"
        "  name = \"Ada\"  \r\n"
        "\n"
        "[future_feature]\n"
        "# comment\n"
        "flags = {\"a\": [1, 2]}\n"
        "[empty]\n"
        "[profile]\n"
        "age=8\n";
    ConfigFile config;
    ConfigResult r = config.parse(text);
    ASSERT_TRUE(r.ok) << r.error_message;
    EXPECT_EQ(config.get_sections(), (PackedStringArray{"profile", "future_feature", "empty"}));
    EXPECT_EQ(config.get_value("profile", "name"), Variant("Ada"));
    EXPECT_EQ(config.get_value("profile", "age"), Variant(8));
    config.set_value("profile", "age", 9);
    // Sections the program never touched must come through a change and a rewrite, including one
    // that holds no keys.
    ConfigFile again;
    ASSERT_TRUE(again.parse(config.encode_to_text()).ok);
    EXPECT_EQ(again.get_value("future_feature", "flags"), Variant(Dictionary{{"a", Array{1, 2}}}));
    EXPECT_TRUE(again.has_section("empty"));
}

// Lines count from 1 and blank lines are included, so the unterminated text after an empty line is
// reported at 3. A value left open, such as [1, 2 without its bracket, is reported at the line
// where it begins.
TEST(ConfigFile, BadTextIsReportedWithItsLineAndChangesNothing) {
    struct Case {
        const char* text;
        int line;
    };
    const Case cases[] = {
        {"key=1\n", 1},
        {"[s]\nkey\n", 2},
        {"[s]\n\nkey=\"unterminated\n", 3},
        {"[s]\nkey=[1, 2\n", 2},
        {"[s]\nkey=1 2\n", 2},
        {"[s]\nkey=Vector2(1)\n", 2},
        {"[s]\nkey=Mystery(1)\n", 2},
        {"[s]\nkey=99999999999999999999x\n", 2},
        {"[s\n", 1},
        {"[s]\n=1\n", 2},
        {"[s]\nkey=\"\\q\"\n", 2},
    };
    for (const auto& c : cases) {
        ConfigFile config;
        // A key set beforehand shows that a failed parse neither clears the store nor leaves
        // behind the sections it had read before the fault.
        config.set_value("keep", "me", 1);
        ConfigResult r = config.parse(c.text);
        EXPECT_FALSE(r.ok) << c.text;
        EXPECT_EQ(r.error_line, c.line) << c.text << " -> " << r.error_message;
        EXPECT_FALSE(r.error_message.empty());
        EXPECT_EQ(config.get_sections(), PackedStringArray{"keep"}) << c.text;
    }
    // The brackets balance, so nesting depth is the only ground for refusing this text. The parser
    // must return an error here instead of recursing until the stack runs out.
    std::string deep = "[s]\nkey=" + std::string(1000, '[') + std::string(1000, ']') + "\n";
    ConfigFile config;
    EXPECT_FALSE(config.parse(deep).ok);
}

// Salvaging reads every line it can: one damaged line costs its own value,
// and the keys under a damaged section line (whose section is unknown) never
// land in the section before it.
TEST(ConfigFile, SalvageKeepsEveryLineThatReads) {
    struct Case {
        const char* what;
        std::string text;
        int skipped;
        Dictionary kept;  // section "s"
    };
    const std::string head = "[s]\nfirst=1\n";
    const std::string tail = "last=\"end\"\n";
    // The skipped count is in lines. In the final case both the broken section line and stray=2
    // count, giving 2, and reading resumes at the next good section line. The zeros are built with
    // std::string(n, '\0') because a zero inside a plain literal would end the text early.
    const Case cases[] = {
        {"an unterminated text", head + "bad=\"cut\n" + tail, 1, Dictionary{{"first", 1}, {"last", "end"}}},
        {"a stray byte in a number", head + "bad=1\x01\n" + tail, 1, Dictionary{{"first", 1}, {"last", "end"}}},
        {"zeros inside a line", head + "bad=12" + std::string(3, '\0') + "3\n" + tail, 1,
         Dictionary{{"first", 1}, {"last", "end"}}},
        {"a tail of zeros", head + tail + std::string(40, '\0'), 1, Dictionary{{"first", 1}, {"last", "end"}}},
        {"a line without its equals sign", head + "bad\n" + tail, 1, Dictionary{{"first", 1}, {"last", "end"}}},
        {"the last line cut short", head + tail + "late=\"no", 1, Dictionary{{"first", 1}, {"last", "end"}}},
        {"a damaged section line and the key under it", head + "[other\nstray=2\n[s]\n" + tail, 2, Dictionary{{"first", 1}, {"last", "end"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ConfigFile strict;
        // Strict parsing must refuse the same text, which proves the case is really damaged and
        // that salvage is doing the work.
        EXPECT_FALSE(strict.parse(c.text).ok);
        ConfigFile config;
        // Unlike a failed parse, salvage starts afresh: this section must be gone afterwards.
        config.set_value("old", "gone", 1);
        EXPECT_EQ(config.salvage(c.text), c.skipped);
        EXPECT_EQ(config.get_sections(), PackedStringArray{"s"});
        for (const auto& [key, value] : c.kept) EXPECT_EQ(config.get_value("s", key), value) << key;
        // Comparing sizes catches extra keys, such as a stray one that landed in the wrong
        // section, which the loop above would not notice.
        EXPECT_EQ(config.get_section_keys("s").size(), c.kept.size());
    }
}

TEST(ConfigFile, SaveAndLoadThroughTheUserFolder) {
    std::string path = files::user_path("config_test/profile.cfg");
    ASSERT_FALSE(path.empty());
    ConfigFile config;
    config.set_value("profile", "email", "kid@example.com");
    config.set_value("progress", "coins", 12);
    ASSERT_TRUE(config.save(path));

    ConfigFile loaded;
    ConfigResult r = loaded.load(path);
    ASSERT_TRUE(r.ok) << r.error_message;
    EXPECT_EQ(loaded.get_value("progress", "coins"), Variant(12));

    ConfigFile missing;
    // An absent file is a failure with its own flag, so a caller can tell a first run from a
    // damaged file.
    ConfigResult none = missing.load(files::user_path("config_test/absent.cfg"));
    EXPECT_FALSE(none.ok);
    EXPECT_TRUE(none.missing);

    // A damaged file is reported; the loader keeps what it had and the file stays as it is.
    std::string broken_path = files::user_path("config_test/broken.cfg");
    // The closing quote is missing on the second line, which is the line the load must report.
    const std::string broken = "[profile]\nemail=\"cut off";
    ASSERT_TRUE(files::write_text_atomic(broken_path, broken));
    ConfigResult bad = loaded.load(broken_path);
    EXPECT_FALSE(bad.ok);
    EXPECT_FALSE(bad.missing);
    EXPECT_EQ(bad.error_line, 2);
    EXPECT_EQ(loaded.get_value("progress", "coins"), Variant(12));
    // If the file could not be read, the empty default differs from the expected text and the
    // check fails.
    EXPECT_EQ(files::read_text(broken_path).value_or(""), broken);
}

TEST(ConfigValue, NotationOfEachKind) {
    // Whole reals keep their .0 in the text; without it 640.0 would read back as an integer.
    EXPECT_EQ(value_to_config_text(Vector2(640, 480)), "Vector2(640.0, 480.0)");
    EXPECT_EQ(value_to_config_text(Array{1, 2.0, "x"}), "[1, 2.0, \"x\"]");
    EXPECT_EQ(value_to_config_text(Dictionary{{"k", true}}), "{\"k\": true}");
    EXPECT_EQ(value_to_config_text(PackedStringArray{"a"}), "PackedStringArray(\"a\")");
    EXPECT_EQ(value_to_config_text(Color(1, 0, 0, 1)), "Color(1.0, 0.0, 0.0, 1.0)");
    EXPECT_EQ(config_text_to_value(" Vector2i( 3 , -4 ) ").value, Variant(Vector2i(3, -4)));
    // A fraction in an integer vector is an error; it is not cut down to 3.
    EXPECT_FALSE(config_text_to_value("Vector2i(3.5, 4)").ok);
    EXPECT_FALSE(config_text_to_value("").ok);
}

// A number past what the game's numbers hold is one value read as a real
// (the nearest, infinite or nan), never a fault of the whole line, so the
// store reading it refuses that value alone.
TEST(ConfigValue, NumbersPastTheRangeAreStillOneValue) {
    // Four hundred nines lie far beyond the largest double, about 1.8e308, so the nearest reading
    // is infinity.
    const std::string digits_400(400, '9');
    const struct {
        std::string text;
        // Doubles near 2^63 are at least 1024 apart, so -9223372036854775809 lands on -2^63
        // exactly and can be compared with ==.
        double expected;  // nan: any nan
    } cases[] = {
        {"9223372036854775808", 9223372036854775808.0},
        {"+9223372036854775808", 9223372036854775808.0},
        {"-9223372036854775809", -9223372036854775808.0},
        {"18446744073709551616", 18446744073709551616.0},
        {digits_400, INFINITY},
        {"-" + digits_400, -INFINITY},
        {"1e400", NAN},
        {"-1e400", NAN},
        {"1e-400", NAN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const ConfigValueRead read = config_text_to_value(c.text);
        ASSERT_TRUE(read.ok) << read.error;
        ASSERT_TRUE(read.value.is_float());
        if (std::isnan(c.expected)) EXPECT_TRUE(std::isnan(read.value.to_float()));
        else EXPECT_EQ(read.value.to_float(), c.expected);
    }
    // The last integers that fit must stay integers, so the switch to a real happens one step past
    // each end and no sooner.
    EXPECT_EQ(config_text_to_value("9223372036854775807").value, Variant(INT64_MAX));
    EXPECT_EQ(config_text_to_value("-9223372036854775808").value, Variant(INT64_MIN));
    // Being out of range excuses nothing else: a stray letter or sign is still an error, even
    // after digits that overflow.
    for (const char* bad : {"99999999999999999999x", "1e400e", "--9223372036854775808", "9223372036854775808-"}) {
        EXPECT_FALSE(config_text_to_value(bad).ok) << bad;
    }

    // Beside it in a file, the other keys are read as written.
    ConfigFile file;
    ASSERT_TRUE(file.parse("[daily]\nstreak_days=9223372036854775808\nbest_streak_days=5\n").ok);
    EXPECT_EQ(file.get_value("daily", "best_streak_days"), Variant(5));
}
