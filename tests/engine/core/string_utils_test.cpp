/*
 * Fixes the exact results of the text helpers on UTF-8 input, from trimming and case mapping to
 * splitting, searching, title forms, padding and number checks. Positions, lengths and widths are
 * counted in characters, not bytes, so many cases use multi-byte letters. The last test gives
 * several of the same helpers broken UTF-8, which they must get through with a usable result.
 */
#include <gtest/gtest.h>

#include "engine/core/string_utils.h"

using namespace eng;

TEST(StringUtils, TrimDropsAsciiAndUnicodeSpaces) {
    EXPECT_EQ(trim("  \t word \r\n"), "word");
    EXPECT_EQ(trim("\xC2\xA0\xE3\x80\x80word\xEF\xBB\xBF"), "word");  // no-break space, ideographic space, BOM
    EXPECT_EQ(trim("   "), "");
    // The two flags choose the left and the right end in that order; spaces between words stay in
    // either case.
    EXPECT_EQ(trim("  a b  ", true, false), "a b  ");
    EXPECT_EQ(trim("  a b  ", false, true), "  a b");
    EXPECT_EQ(trim(" سلام "), "سلام");
}

TEST(StringUtils, CaseMappingForDictionaryLanguages) {
    struct Case {
        const char* text;
        const char* lower;
        const char* upper;
    };
    // Upper-casing can lengthen a text, as ß becomes SS. The mapping does not depend on the
    // language: the Turkish i becomes a plain I. Scripts without case come back unchanged.
    const Case cases[] = {
        {"Apple", "apple", "APPLE"},
        {"Élève Ça", "élève ça", "ÉLÈVE ÇA"},          // fr
        {"Niño Ñandú", "niño ñandú", "NIÑO ÑANDÚ"},    // es
        {"Straße", "straße", "STRASSE"},               // de
        {"Çiçek Ğ Ş", "çiçek ğ ş", "ÇIÇEK Ğ Ş"},      // tr
        {"Яблоко", "яблоко", "ЯБЛОКО"},                // ru
        {"Їжак Ґанок", "їжак ґанок", "ЇЖАК ҐАНОК"},    // uk
        {"سیب", "سیب", "سیب"},                         // fa (no case)
        {"تفاحة", "تفاحة", "تفاحة"},                   // ar
        {"苹果", "苹果", "苹果"},                      // zh
        {"りんご", "りんご", "りんご"},                // ja
        {"सेब", "सेब", "सेब"},                         // hi
        {"사과", "사과", "사과"},                      // ko
    };
    for (const auto& c : cases) {
        EXPECT_EQ(to_lower(c.text), c.lower) << c.text;
        EXPECT_EQ(to_upper(c.text), c.upper) << c.text;
    }
}

TEST(StringUtils, SplitAndJoin) {
    EXPECT_EQ(split("a,b,,c", ","), (PackedStringArray{"a", "b", "", "c"}));
    EXPECT_EQ(split("a,b,,c", ",", false), (PackedStringArray{"a", "b", "c"}));
    // The last argument counts cuts, not pieces: one cut gives "a" and leaves "b|c" whole.
    EXPECT_EQ(split("a|b|c", "|", true, 1), (PackedStringArray{"a", "b|c"}));
    // Empty text still yields one empty piece; it yields none only when empty pieces are dropped,
    // as on the next line.
    EXPECT_EQ(split("", ","), (PackedStringArray{""}));
    EXPECT_EQ(split("", ",", false), PackedStringArray{});
    EXPECT_EQ(split("a::b", "::"), (PackedStringArray{"a", "b"}));
    // An empty separator splits into characters, so the two bytes of ñ stay together.
    EXPECT_EQ(split("añb", ""), (PackedStringArray{"a", "ñ", "b"}));
    EXPECT_EQ(join(PackedStringArray{"x", "y", "z"}, " | "), "x | y | z");
    EXPECT_EQ(join(std::vector<std::string>{}, ","), "");
}

TEST(StringUtils, SearchAndReplace) {
    EXPECT_EQ(replace("a-b-c", "-", "+"), "a+b+c");
    // Matches are taken from the left without overlap: the first two letters become b and the
    // third is left over.
    EXPECT_EQ(replace("aaa", "aa", "b"), "ba");
    EXPECT_EQ(replace("abc", "", "x"), "abc");
    EXPECT_TRUE(begins_with("MATCHED_VISUAL_CARD:cat", "MATCHED_VISUAL_CARD:"));
    EXPECT_FALSE(begins_with("MAT", "MATCHED"));
    EXPECT_TRUE(ends_with("photo.png", ".png"));
    EXPECT_FALSE(ends_with("png", ".png"));
    EXPECT_TRUE(contains("catalogue", "cat"));
    // An empty search text counts as not contained, unlike with std::string::find, which would
    // find it at 0.
    EXPECT_FALSE(contains("cat", ""));
    // Positions count characters.
    EXPECT_EQ(find("سیب و سیب", "سیب"), 0);
    // The third argument is the character to start from. Three letters, a space, one letter and a
    // space come before the second match, hence 6; in bytes it would be 10.
    EXPECT_EQ(find("سیب و سیب", "سیب", 1), 6);
    EXPECT_EQ(find("abc", "z"), -1);
    EXPECT_EQ(substr("Ünïcödé", 2, 3), "ïcö");
    EXPECT_EQ(substr("Ünïcödé", 5), "dé");
    // A start past the end gives empty text, not an error.
    EXPECT_EQ(substr("abc", 10, 2), "");
    EXPECT_EQ(char_count("Ünïcödé"), 7u);
    EXPECT_EQ(char_count("사과"), 2u);
}

TEST(StringUtils, TitleForms) {
    struct Case {
        const char* text;
        const char* capitalized;
        const char* title;
    };
    // capitalize also starts a word where the case changes and squeezes spaces, while title_case
    // lowers such capitals and keeps the spacing. In HTTPServer the last capital of the run opens
    // the next word. Both turn underscores into spaces, and neither breaks at a hyphen.
    const Case cases[] = {
        {"ice_cream", "Ice Cream", "Ice Cream"},
        {"iceCream", "Ice Cream", "Icecream"},
        {"APPLE", "Apple", "Apple"},
        {"T-shirt", "T-shirt", "T-shirt"},
        {"HTTPServer", "Http Server", "Httpserver"},
        {"  two   words ", "Two Words", "  Two   Words "},
        {"kids_english", "Kids English", "Kids English"},
        {"élan vital", "Élan Vital", "Élan Vital"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(capitalize(c.text), c.capitalized) << c.text;
        EXPECT_EQ(title_case(c.text), c.title) << c.text;
    }
    EXPECT_EQ(capitalize_first("zebra finch"), "Zebra finch");
    EXPECT_EQ(capitalize_first("ördek"), "Ördek");
    EXPECT_EQ(capitalize_first(""), "");
}

TEST(StringUtils, Padding) {
    EXPECT_EQ(lpad("7", 3, "0"), "007");
    EXPECT_EQ(rpad("ab", 4), "ab  ");
    EXPECT_EQ(lpad("ñn", 3), " ñn");  // counts characters
    // A text already wider than asked comes back uncut.
    EXPECT_EQ(lpad("long", 2), "long");
}

TEST(StringUtils, NumberTexts) {
    // One sign, then ASCII digits only; leading zeros are fine, but spaces and digits of other
    // scripts are not.
    for (const char* good : {"0", "-12", "+7", "0042"}) EXPECT_TRUE(is_valid_int(good)) << good;
    for (const char* bad : {"", "-", "1.0", " 1", "1 ", "1e3", "0x10", "١٢"}) EXPECT_FALSE(is_valid_int(bad)) << bad;
    // Digits on one side of the point are enough, but an exponent needs digits both before and
    // after it. The words inf and nan are refused, although strtod would read them.
    for (const char* good : {"1", "-1.5", ".5", "5.", "1e10", "2.5E-3", "+0.0"})
        EXPECT_TRUE(is_valid_float(good)) << good;
    for (const char* bad : {"", ".", "e5", "1e", "1.2.3", "inf", "nan", "1,5", " 1"})
        EXPECT_FALSE(is_valid_float(bad)) << bad;
}

TEST(StringUtils, InvalidUtf8NeverBreaksHelpers) {
    const std::string broken = "ab\xFF\xC3";  // a stray byte and a cut-off sequence
    // Each undecodable byte counts as one character: a, b, FF and C3 make 4.
    EXPECT_EQ(char_count(broken), 4u);
    EXPECT_EQ(trim(" " + broken + " "), broken);
    EXPECT_EQ(substr(broken, 1, 2), "b\xFF");
    // The exact bytes are left open for broken input; only a non-empty result is asked for.
    EXPECT_FALSE(to_upper(broken).empty());
    EXPECT_FALSE(capitalize(broken).empty());
}
