/*
 * Checks the JSON reader and writer against literal texts and then against each other. Parsing
 * cases go through parse_ok when success is expected, and call json_parse directly when the
 * failure itself is the subject. Writing cases compare the text from json_stringify character by
 * character in its styles, and the last test feeds that text back into json_parse. The tests share
 * no state, so they may run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/json.h"

using namespace eng;

namespace {
// A failed parse is recorded without stopping the test, since gtest's ASSERT macros work only in
// functions returning void. The caller still gets r.value, which the bad-input test expects to be
// nil after an error.
Variant parse_ok(std::string_view text) {
    JsonParseResult r = json_parse(text);
    EXPECT_TRUE(r.ok) << text << ": line " << r.error_line << ": " << r.error_message;
    return r.value;
}
}  // namespace

TEST(Json, ParseKeepsMemberOrderAndNumberKinds) {
    Variant v = parse_ok(R"({"zeta": 1, "alpha": 2.0, "mid": [1, 2.5, -3, 1e2], "s": "x\u00e9\n", "n": null, "t": true})");
    const Dictionary& d = v.as_dictionary();
    EXPECT_EQ(d.keys(), (PackedStringArray{"zeta", "alpha", "mid", "s", "n", "t"}));
    EXPECT_TRUE(d.get("zeta").is_int());
    EXPECT_TRUE(d.get("alpha").is_float());
    Array mid = d.get("mid").as_array();
    EXPECT_TRUE(mid[0].is_int());
    EXPECT_TRUE(mid[1].is_float());
    EXPECT_EQ(mid[2].to_int(), -3);
    EXPECT_TRUE(mid[3].is_float());
    EXPECT_EQ(d.get("s").as_string(), "x\xC3\xA9\n");
    EXPECT_TRUE(d.get("n").is_nil());
    // A nil read alone does not prove that the member was stored, so has() confirms that null
    // keeps its key.
    EXPECT_TRUE(d.has("n"));
    EXPECT_EQ(d.get("t"), Variant(true));
}

// Containers close while their parents are still open, objects inside
// arrays inside objects: each takes exactly its own members, in order.
TEST(Json, NestedContainersEachKeepTheirOwnMembers) {
    const Variant v =
        parse_ok(R"({"a": [1, {"b": [2, 3], "c": {}}, 4], "d": {"e": [[], [5, {"f": "g"}]], "h": 6}, "i": [[[]]], "j": 7})");
    const Dictionary expected{
        {"a", Array{1, Dictionary{{"b", Array{2, 3}}, {"c", Dictionary{}}}, 4}},
        {"d", Dictionary{{"e", Array{Array{}, Array{5, Dictionary{{"f", "g"}}}}}, {"h", 6}}},
        {"i", Array{Array{Array{}}}},
        {"j", 7}};
    EXPECT_EQ(v.as_dictionary(), expected);
    // Dictionary equality ignores member order (the round-trip test finds a sorted copy equal), so
    // the order has to be checked through keys().
    EXPECT_EQ(v.as_dictionary().keys(), (PackedStringArray{"a", "d", "i", "j"}));
    EXPECT_EQ(v.as_dictionary().get("d").as_dictionary().keys(), (PackedStringArray{"e", "h"}));
    EXPECT_EQ(parse_ok("[[1, 2], [], [3]]"), Variant(Array{Array{1, 2}, Array{}, Array{3}}));
}

TEST(Json, HugeNumbersAndRepeatedKeys) {
    Variant big = parse_ok("[9223372036854775807, -9223372036854775808, 18446744073709551615, 1e308, 123456789012345678901234567890]");
    const Array& a = big.as_array();
    EXPECT_EQ(a[0].to_int(), INT64_MAX);
    EXPECT_EQ(a[1].to_int(), INT64_MIN);
    EXPECT_TRUE(a[2].is_float());  // beyond 64 signed bits: kept as a real
    EXPECT_TRUE(a[4].is_float());
    // Past the reals: one value, read as the largest real of its sign, and
    // the values beside it stay.
    const std::string digits_400(400, '9');
    // 1e999 overflows through its exponent and the 400 nines through their length, so both routes
    // are covered. The quoted "1e999" must stay text.
    Variant past = parse_ok("{\"a\": 1e999, \"b\": 5, \"c\": [-" + digits_400 + ", " + digits_400 + "], \"d\": \"1e999\"}");
    const Dictionary& d = past.as_dictionary();
    EXPECT_EQ(d.get("a"), Variant(1.7976931348623157e308));
    EXPECT_EQ(d.get("b"), Variant(5));
    EXPECT_EQ(d.get("c"), Variant(Array{-1.7976931348623157e308, 1.7976931348623157e308}));
    EXPECT_EQ(d.get("d"), Variant("1e999"));
    // Accepting an overflowing number must not hide a syntax error beside it: the trailing comma
    // still fails the parse.
    EXPECT_FALSE(json_parse("[1e999, ]").ok);

    // The second "a" replaces the value but keeps the first one's place, giving a = 3 ahead of b.
    Variant dup = parse_ok(R"({"a": 1, "b": 2, "a": 3})");
    EXPECT_EQ(dup.as_dictionary().keys(), (PackedStringArray{"a", "b"}));
    EXPECT_EQ(dup.as_dictionary().get("a"), Variant(3));
}

TEST(Json, BadInputGivesLineAndMessageNeverAValue) {
    using namespace std::string_literals;
    struct Case {
        // A std::string with the s suffix keeps its full length across NUL bytes; a char pointer
        // would end at the first one and those cases would test shorter texts.
        std::string text;
        int line;
    };
    const Case cases[] = {
        {"", 1},
        {"{\"a\": 1,\n\"b\": [1, 2,\n", 3},  // truncated
        {"{\n  \"a\": tru\n}", 2},
        {"[1, 2] trailing", 1},
        {"{\"a\" 1}", 1},
        {"{'single': 1}", 1},
        {"[\"\xFF\xFE\"]", 1},  // invalid UTF-8 in a string
        {"[\"a\nb\"]", 1},      // raw line break inside a string
        {"[NaN]", 1},
        {"\n\n[01]", 3},
        // A NUL byte ends nothing: what follows the value is still there.
        {"{\"coins\":1}\0{\"more\":2}"s, 1},
        {"{\"coins\":1}\n\0"s, 2},
        {"1\0"s, 1},
        {"[1]\0\0"s, 1},
        {"\0"s, 1},
        {"{\"a\":\"x\0y\"}"s, 1},
    };
    for (const auto& c : cases) {
        JsonParseResult r = json_parse(c.text);
        EXPECT_FALSE(r.ok) << c.text;
        // The value is nil even when a complete one came before the error, as in "[1, 2]
        // trailing", so a caller cannot pick up a partial result.
        EXPECT_TRUE(r.value.is_nil()) << c.text;
        EXPECT_EQ(r.error_line, c.line) << c.text << " -> " << r.error_message;
        EXPECT_FALSE(r.error_message.empty());
        EXPECT_EQ(r.error_message.find("json.exception"), std::string::npos) << r.error_message;
    }
}

TEST(Json, DeepNestingAndSizeLimitAreRefused) {
    // Recursion without a limit could exhaust the stack on this many open brackets; the parser has
    // to return an ordinary error instead.
    std::string deep(100000, '[');
    JsonParseResult r = json_parse(deep);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error_message.find("nesting"), std::string::npos);

    // The limit is inclusive: exactly kJsonMaxDepth nested arrays still parse.
    std::string ok_depth = std::string(kJsonMaxDepth, '[') + std::string(kJsonMaxDepth, ']');
    EXPECT_TRUE(json_parse(ok_depth).ok);

    JsonParseResult big = json_parse("[1, 2, 3]", 4);
    EXPECT_FALSE(big.ok);
    EXPECT_EQ(big.error_line, 0);
    EXPECT_NE(big.error_message.find("too large"), std::string::npos);
}

TEST(Json, WritesEachStyle) {
    // "b" stands before "a" here so that the Sorted case shows sorting inside nested objects too,
    // while Compact keeps the insertion order.
    Dictionary inner{{"b", 1}, {"a", Array{true, Variant()}}};
    Dictionary d{{"z", "t\"ab\t"}, {"é", 2.0}, {"a", inner}, {"e", Array{}}, {"o", Dictionary{}}};
    EXPECT_EQ(json_stringify(d, JsonStyle::Compact),
              R"({"z":"t\"ab\t","é":2.0,"a":{"b":1,"a":[true,null]},"e":[],"o":{}})");
    EXPECT_EQ(json_stringify(d, JsonStyle::Sorted),
              R"({"a":{"a":[true,null],"b":1},"e":[],"o":{},"z":"t\"ab\t","é":2.0})");
    // Each element gets its own line with one tab per level, but an empty array stays together as
    // [].
    EXPECT_EQ(json_stringify(Dictionary{{"k", Array{1, Dictionary{{"x", 0.5}}}}, {"e", Array{}}}, JsonStyle::Tabs),
              "{\n\t\"k\": [\n\t\t1,\n\t\t{\n\t\t\t\"x\": 0.5\n\t\t}\n\t],\n\t\"e\": []\n}");
    EXPECT_EQ(json_stringify(Dictionary{{"b", 1}, {"a", 2}}, JsonStyle::SortedTabs), "{\n\t\"a\": 2,\n\t\"b\": 1\n}");
}

TEST(Json, SortedOrderIsByCodePoint) {
    // Upper case before lower case, ASCII before any non-ASCII, CJK after Cyrillic.
    Dictionary d{{"中", 1}, {"b", 2}, {"я", 3}, {"B", 4}, {"a_b", 5}, {"aB", 6}, {"\xF0\x9F\x98\x80", 7}};
    // "aB" comes before "a_b" because B is 0x42 and the underscore 0x5F. The last key is U+1F600,
    // above U+4E2D.
    EXPECT_EQ(json_stringify(d, JsonStyle::Sorted),
              "{\"B\":4,\"aB\":6,\"a_b\":5,\"b\":2,\"я\":3,\"中\":1,\"\xF0\x9F\x98\x80\":7}");
}

TEST(Json, NonJsonValuesAndBadTextAreWrittenSafely) {
    // NaN and the infinities have no JSON spelling and become null, vectors and colours become
    // strings of their printed form, and the stray byte FF becomes U+FFFD.
    Array a{std::nan(""), -std::numeric_limits<double>::infinity(), Vector2(640, 480), Color(1, 0, 0, 1),
            PackedStringArray{"p", "q"}, std::string("bad\xFFtext"), std::string("\x01")};
    EXPECT_EQ(json_stringify(a), "[null,null,\"(640, 480)\",\"(1, 0, 0, 1)\",[\"p\",\"q\"],\"bad\xEF\xBF\xBDtext\",\"\\u0001\"]");
    // Nulls and strings do not bring the original types back, so only the validity of the text is
    // checked.
    EXPECT_TRUE(json_parse(json_stringify(a)).ok);
}

TEST(Json, RoundTripKeepsValuesAndKinds) {
    // The reals are chosen to be hard to print: 0.1 has no exact binary form and 5e-324 is the
    // smallest positive double.
    Dictionary d{{"int", 7},
                 {"neg", -1},
                 {"whole_real", 3.0},
                 {"real", 0.1},
                 {"tiny", 5e-324},
                 {"large", 1e300},
                 {"text", "line\nbreak \"quoted\" \\ / \xE4\xB8\xAD"},
                 {"list", Array{1, "two", Array{3.5}, Dictionary{{"k", false}}}},
                 {"null", Variant()}};
    for (JsonStyle style : {JsonStyle::Compact, JsonStyle::Tabs, JsonStyle::Sorted, JsonStyle::SortedTabs}) {
        JsonParseResult r = json_parse(json_stringify(d, style));
        // Stops here on failure, since the reads below need a dictionary.
        ASSERT_TRUE(r.ok) << r.error_message;
        const Dictionary& back = r.value.as_dictionary();
        EXPECT_EQ(back, d);
        // An integer and a float of the same value compare equal as Variants, so the comparison
        // above would miss a changed kind.
        EXPECT_TRUE(back.get("int").is_int());
        EXPECT_TRUE(back.get("whole_real").is_float());
        EXPECT_EQ(back.get("tiny").to_float(), 5e-324);
        // The sorted styles rearrange the keys, so insertion order cannot be demanded of every
        // style.
        if (style == JsonStyle::Compact) {
            EXPECT_EQ(back.keys(), d.keys());
        }
    }
}
