// Locale codes: the normalising rules and the refusal of codes that could
// name a path.
#include <gtest/gtest.h>

#include "game/i18n/locale_code.h"

using namespace game::i18n;

// Blank pieces are skipped, the first piece becomes lower case and the second upper case, and
// later ones are dropped. So "zh_Hans_CN" gives "zh-HANS": the script takes the region's place and
// "CN" is lost.
TEST(LocaleCode, NormalisingRules) {
    struct Row {
        const char* code;
        const char* normalized;
    };
    for (const Row& row : std::initializer_list<Row>{{"en_us", "en-US"},
                                                      {" FA ", "fa"},
                                                      {"pt--br", "pt-BR"},
                                                      {"zh_Hans_CN", "zh-HANS"},
                                                      {"-", ""},
                                                      {"", ""},
                                                      {" _-_ ", ""},
                                                      {"he-il", "he-IL"},
                                                      {"_ur_", "ur"}}) {
        // A code with nothing in it yields an empty string, not nullopt; nullopt is kept for
        // refused codes.
        EXPECT_EQ(normalize_locale_checked(row.code), std::optional<std::string>(row.normalized)) << row.code;
    }
}

// Pieces are checked even when normalising would drop them: "en-US-abcdefghij" fails on its third
// piece. normalize_locale() turns a refusal into "", so its callers can't tell a bad code from a
// blank one.
TEST(LocaleCode, CodesThatCouldNameAPathOrAreNoLocaleAreRefused) {
    for (const char* code : {"../../etc", "..", "en/US", "en\\US", "a b", "fa.IR", "abcdefghi", "en-US-abcdefghij",
                             "f\xC3\xA4", "en%2F", "en\nUS"}) {
        EXPECT_EQ(normalize_locale_checked(code), std::nullopt) << code;
        EXPECT_EQ(normalize_locale(code), "") << code;
    }
}

// Unlike normalising, this keeps the third piece, and a blank code becomes "en" instead of an
// empty string.
TEST(LocaleCode, LooseKeysKeepEveryPieceInLowerCase) {
    struct Row {
        const char* code;
        const char* key;
    };
    for (const Row& row : std::initializer_list<Row>{
             {" EN_us ", "en-us"}, {"zh_Hans_CN", "zh-hans-cn"}, {"", "en"}, {"   ", "en"}, {"fa", "fa"}}) {
        EXPECT_EQ(locale_key(row.code), row.key) << row.code;
    }
}

TEST(LocaleCode, PartsAndDirection) {
    EXPECT_EQ(locale_language("fa-IR"), "fa");
    EXPECT_EQ(locale_region("fa-IR"), "IR");
    EXPECT_EQ(locale_region("pt"), "");
    for (const char* rtl : {"ar", "fa", "ur", "he"}) EXPECT_TRUE(is_rtl_language(rtl)) << rtl;
    // "ps" counts as left to right here, while DialogueSystem lays it out right to left by its own
    // rule.
    for (const char* ltr : {"iw", "en", "ps", ""}) EXPECT_FALSE(is_rtl_language(ltr)) << ltr;
}
