// The translation registry: which table answers a look-up, unregistering,
// and tr() in the current translation locale.
#include <gtest/gtest.h>

#include "engine/os/system.h"
#include "engine/os/translations.h"

namespace tr = eng::translations;

TEST(Translations, LocaleBeforeLanguageAndTheLatestTableFirst) {
    const tr::TableId persian = tr::add("fa", {{"hello", "fa hello"}, {"bye", "fa bye"}});
    const tr::TableId iran = tr::add("fa_IR", {{"hello", "IR hello"}});
    const tr::TableId newer = tr::add("fa-ir", {{"hello", "IR hello, newer"}});
    EXPECT_EQ(tr::count("fa-IR"), 2);
    EXPECT_EQ(tr::count("fa"), 1);

    struct Case {
        const char* key;
        const char* locale;
        std::optional<std::string> text;
    } const cases[] = {
        {"hello", "fa-IR", "IR hello, newer"},  // the latest table of the locale itself
        {"bye", "FA_ir", "fa bye"},             // then the language's tables
        {"hello", "fa", "fa hello"},            // a bare language never reads a region's tables
        {"hello", "fa-AF", "fa hello"},
        {"missing", "fa-IR", std::nullopt},
        {"hello", "de", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(tr::find(c.key, c.locale), c.text) << c.key << " in " << c.locale;

    tr::remove(newer);
    EXPECT_EQ(tr::find("hello", "fa-IR"), "IR hello");
    tr::remove(newer);  // twice: nothing more happens
    EXPECT_EQ(tr::count("fa-IR"), 1);

    const std::string before = eng::system::translation_locale();
    eng::system::set_translation_locale("fa-IR");
    EXPECT_EQ(eng::tr("hello"), "IR hello");
    EXPECT_EQ(eng::tr("untranslated"), "untranslated");
    eng::system::set_translation_locale("en");
    EXPECT_EQ(eng::tr("hello"), "hello");
    eng::system::set_translation_locale(before);
    tr::remove(iran);
    tr::remove(persian);
    EXPECT_EQ(tr::count("fa"), 0);
}
