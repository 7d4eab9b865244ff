// The localisation service: locale changes and the locale file, built-in
// texts and the lookup order, the packaged text table and manifest.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/os/files.h"
#include "engine/os/log.h"
#include "engine/os/system.h"
#include "game/i18n/builtin_texts.h"
#include "tests/game/i18n/i18n_service_fixture.h"
#include "tests/support/stale_temporary.h"

using game::i18n::I18nService;

namespace {

// Gives the raw text of the locale file, or "<missing>" when it can't be read, so an absent file
// can't be mistaken for an empty one.
std::string locale_file(const TempUserFolder& folder) {
    return eng::files::read_text(folder.file(I18nService::kSaveFileName)).value_or("<missing>");
}

}  // namespace

TEST_F(I18nServiceTest, FirstStartTakesTheDefaultWithoutWritingTheLocaleFile) {
    I18nService& s = start();
    EXPECT_EQ(s.get_current_locale(), "en");
    // Starting up only picks a locale; the file appears once a locale is saved.
    EXPECT_EQ(locale_file(folder), "<missing>");
    EXPECT_EQ(signals_named("locale_loaded"), std::vector<std::string>{"locale_loaded en"});
    // The number is how many texts the locale holds: the 44 built-in ones, as nothing else has
    // been loaded.
    EXPECT_EQ(signals_named("translations_loaded"), std::vector<std::string>{"translations_loaded en 44"});
    EXPECT_TRUE(s.has_translation("squirrel_intro"));
    EXPECT_TRUE(s.has_translation("piece_0102"));
}

// The expected signal list is compared whole, so it fixes both the order and the absence of extra
// signals. Start-up signals are cleared first for that reason.
TEST_F(I18nServiceTest, SetLocaleInstallsPersianTextsWritesTheOneLineFileAndAnnounces) {
    I18nService& s = start();
    signals.clear();
    EXPECT_TRUE(s.set_locale("fa_ir"));
    EXPECT_EQ(s.get_current_locale(), "fa-IR");
    EXPECT_EQ(eng::system::translation_locale(), "fa-IR");
    // Compared as raw text: no spaces, no line break at the end, and the normalised code rather
    // than the "fa_ir" that was passed.
    EXPECT_EQ(locale_file(folder), R"({"locale":"fa-IR"})");
    EXPECT_EQ(signals, (std::vector<std::string>{"locale_changed fa-IR true", "locale_saved fa-IR",
                                                 "ui_refresh_requested fa-IR", "puzzle_refresh_requested fa-IR"}));
    EXPECT_EQ(s.get_loaded_translation_count("fa-IR"), 44);
    // The texts are installed under the full code and under its bare language, so a lookup in
    // plain "fa" works as well.
    EXPECT_EQ(s.get_loaded_translation_count("fa"), 44);
    EXPECT_EQ(s.translate_key("start"), "شروع");
    EXPECT_EQ(s.translate_key("farmer_intro"), "بیایید آینده\u200Cات را قدم\u200Cبه\u200Cقدم بسازیم.");

    // The same code again runs every step again.
    signals.clear();
    s.set_locale("fa-IR");
    // Setting the current locale again is not skipped as a no-op: all four signals, the save
    // included, are sent a second time.
    EXPECT_EQ(signals.size(), 4u);

    // Blank and hyphen-only codes mean the default; no save when not asked.
    s.set_locale("-", false);
    EXPECT_EQ(s.get_current_locale(), "en");
    // With false as second argument the locale in use and the saved one part ways: "en" now,
    // "fa-IR" again at the next launch.
    EXPECT_EQ(locale_file(folder), R"({"locale":"fa-IR"})");
    EXPECT_FALSE(s.is_current_locale_rtl());
}

// Uses only the node's name and string method calls, the way code without the service's type
// would. Renaming the global or one of these methods breaks such callers without a compile error.
TEST_F(I18nServiceTest, CallersReachTheServiceByNameAndProbe) {
    I18nService& s = start();
    eng::Node* found = tree->get_global("QbkI18nService");
    ASSERT_EQ(found, &s);
    for (const char* method : {"translate_key", "has_translation", "get_current_locale", "set_locale"}) {
        EXPECT_TRUE(found->has_method(method)) << method;
    }
    EXPECT_EQ(found->call("translate_key", "piece_0102"), eng::Variant("Small steps create big results."));
    // An empty fallback counts as none, so the missing text comes back as its key and not as an
    // empty string.
    EXPECT_EQ(found->call("translate_key", "squirrel_opening", "", ""), eng::Variant("squirrel_opening"));
    // Called with the code alone: the file check below shows that saving is the default.
    EXPECT_EQ(found->call("set_locale", "fa"), eng::Variant(true));
    EXPECT_EQ(locale_file(folder), R"({"locale":"fa"})");
    EXPECT_EQ(found->call("has_translation", "squirrel_intro"), eng::Variant(true));
    EXPECT_EQ(found->call("get_current_locale"), eng::Variant("fa"));
}

// Pins the table's order at its ends and around the step from "age" to "squirrel_intro", so a key
// added, dropped or moved across these points shows up here.
TEST_F(I18nServiceTest, BuiltInTextsHaveTheSameFortyFourKeysInBothLanguages) {
    const auto& table = game::i18n::builtin_texts();
    ASSERT_EQ(table.size(), 44u);
    EXPECT_EQ(table.front().key, "start");
    EXPECT_EQ(table[24].key, "age");
    EXPECT_EQ(table[25].key, "squirrel_intro");
    EXPECT_EQ(table.back().key, "piece_0111");
}

TEST_F(I18nServiceTest, BuiltInTextsReadAsWrittenInBothLanguages) {
    struct Row {
        const char* key;
        const char* english;
        const char* persian;
    };
    const Row rows[] = {
        {"start", "START", "شروع"},
        {"accept", "ACCEPT", "تأیید"},
        {"language_country", "LANGUAGE / COUNTRY", "زبان / کشور"},
        {"search_country", "Search country or region", "جستجوی کشور یا منطقه"},
        {"birth_date", "BIRTH DATE", "تاریخ تولد"},
        {"farmer_intro", "Let\u2019s build your future step by step.", "بیایید آینده\u200Cات را قدم\u200Cبه\u200Cقدم بسازیم."},
        {"celebration", "Great job!", "آفرین!"},
        {"piece_0102", "Small steps create big results.", "قدم\u200Cهای کوچک نتیجه\u200Cهای بزرگ می\u200Cسازند."},
        {"piece_0111", "Start your journey now!", "همین حالا سفرت را شروع کن!"},
    };
    I18nService& s = start();
    // Runs while the locale is still the default "en"; the same rows are read again after the
    // switch to Persian.
    for (const Row& row : rows) EXPECT_EQ(s.translate_key(row.key), row.english) << row.key;
    s.set_locale("fa", false);
    for (const Row& row : rows) {
        EXPECT_EQ(s.translate_key(row.key), row.persian) << row.key;
        // A locale passed in the call wins over the current one, and the current one stays as it
        // is for the next lookup.
        EXPECT_EQ(s.translate_key(row.key, "en"), row.english) << row.key;
    }
    EXPECT_EQ(s.translate_key("squirrel_intro", "en"), "Welcome to Quillbrook!");
}

// Each text added here sits at just one level, so the answer shows which level the lookup reached.
// "start" exists at all three and is changed only in "fa-IR".
TEST_F(I18nServiceTest, LookupOrderIsLocaleThenLanguageThenDefault) {
    I18nService& s = start();
    s.set_locale("fa-IR", false);
    s.set_translation("fa", "only_in_language", "زبان");
    s.set_translation("en", "only_in_default", "default text");
    s.set_translation("fa-IR", "start", "بزن بریم");

    EXPECT_EQ(s.translate_key("start"), "بزن بریم");
    // Asking for "fa" does not look into the regional "fa-IR", so the changed text stays out of
    // sight.
    EXPECT_EQ(s.translate_key("start", "fa"), "شروع");
    EXPECT_EQ(s.translate_key("only_in_language"), "زبان");
    // Neither "ja-JP" nor "ja" has texts, so the search ends at the default locale, "en".
    EXPECT_EQ(s.translate_key("only_in_default", "ja-JP"), "default text");
    EXPECT_EQ(s.translate_key("START"), "START");  // keys are compared exactly: a miss gives the key

    EXPECT_EQ(s.translate_key("squirrel_opening"), "squirrel_opening");
    EXPECT_EQ(s.translate_key("squirrel_opening", "", "Hello"), "Hello");
    // has_translation() is what tells a real text from a returned key, since translate_key() never
    // reports a miss.
    EXPECT_FALSE(s.has_translation("squirrel_opening"));

    // German gets the English built-in texts in both de-DE and de.
    s.set_locale("de-DE", false);
    EXPECT_EQ(s.translate_key("start"), "START");
    EXPECT_EQ(s.get_loaded_translation_count("de"), 44);
    // Moving to German left the "fa-IR" texts alone. They are reset only when that locale is
    // itself set again, as the next step shows.
    EXPECT_EQ(s.translate_key("start", "fa-IR"), "بزن بریم");

    // A locale change puts the built-in texts back over a changed built-in key.
    s.set_locale("fa-IR", false);
    EXPECT_EQ(s.translate_key("start"), "شروع");
}

TEST_F(I18nServiceTest, LocaleFileIsReadAtStartAndBadValuesAreNotUsed) {
    // Written before start(), because the file is read while the service starts. The stored code
    // is trimmed and normalised like any other: " pt_br " becomes "pt-BR".
    ASSERT_TRUE(eng::files::write_text_atomic(folder.file(I18nService::kSaveFileName), R"({"locale":" pt_br "})"));
    I18nService& s = start();
    EXPECT_EQ(s.get_current_locale(), "pt-BR");
    // One start sends this signal twice, both times with the normalised code, so a listener has to
    // cope with the repeat.
    EXPECT_EQ(signals_named("locale_loaded"),
              (std::vector<std::string>{"locale_loaded pt-BR", "locale_loaded pt-BR"}));

    // A file that holds no JSON object (or more than a locale file could) is
    // moved aside byte for byte and never written over; a bad value costs
    // that value and the file stays as written. The choice made instead is
    // not written back.
    struct Row {
        std::string content;
        const char* message;
        bool damaged;
    };
    const std::string name = I18nService::kSaveFileName;
    // The first three rows count as damaged, the last three only hold a bad value. The third is
    // well-formed JSON with a usable locale, but at a little over 70,000 bytes it is refused for
    // its length and "fa" is not taken from it.
    for (const Row& row : std::initializer_list<Row>{
             {"not json", "is unusable (no JSON at line 1)", true},
             {"[1]", "is unusable (the file holds no JSON object)", true},
             {R"({"locale":"fa","pad":")" + std::string(70'000, 'x') + "\"}", "is unusable (no JSON", true},
             {R"({"lang":"fa"})", "[I18nService] Locale key missing in save file.", false},
             {R"({"locale":"  "})", "[I18nService] Locale value is empty.", false},
             {R"({"locale":"../../etc/passwd"})", "[I18nService] Locale value is invalid.", false}}) {
        // Cut to 40 characters so the long row does not flood a failure message.
        SCOPED_TRACE(row.content.substr(0, 40));
        ASSERT_TRUE(eng::files::write_text_atomic(folder.file(name), row.content));
        // Has to exist before restart(), since the messages are logged while the service starts.
        eng::log::Capture capture;
        I18nService& again = restart();
        EXPECT_EQ(again.get_current_locale(), "en");
        EXPECT_TRUE(capture.contains(row.message));
        const std::vector<std::string> aside = folder.entries_starting_with(name + ".corrupt-");
        if (!row.damaged) {
            // A file with only a bad value is neither rewritten nor moved, even though the service
            // is now running in "en".
            EXPECT_EQ(locale_file(folder), row.content);
            EXPECT_TRUE(aside.empty());
            continue;
        }
        EXPECT_EQ(locale_file(folder), "<missing>");
        ASSERT_EQ(aside.size(), 1u);
        // With the damaged file out of the way a save can use the normal name again, and the copy
        // set aside must still match the original bytes afterwards.
        EXPECT_TRUE(again.save_locale());
        EXPECT_EQ(locale_file(folder), R"({"locale":"en"})");
        EXPECT_EQ(eng::files::read_text(folder.file(aside[0])).value_or(""), row.content);
        // All rows share one folder, so the copy is removed here; otherwise the next damaged row
        // would find two and fail the size check.
        std::filesystem::remove(folder.file(aside[0]));
    }
}

// Runs as its own ctest entry with the device set to Persian in Iran
// (LC_MESSAGES=fa_IR.UTF-8); elsewhere it is skipped.
TEST_F(I18nServiceTest, DeviceLocaleOnFirstRun) {
    if (eng::system::device_locale() != "fa_IR") GTEST_SKIP() << "needs the device locale fa_IR";
    // The setting is read during start-up, so it goes in through `configure`; changing it on the
    // returned service would be too late.
    I18nService& s = start([](I18nService& svc) { svc.use_device_locale_on_first_run = true; });
    EXPECT_EQ(s.get_device_locale(), "fa-IR");
    EXPECT_EQ(s.get_current_locale(), "fa-IR");
    EXPECT_TRUE(s.is_current_locale_rtl());
    EXPECT_EQ(s.translate_key("start"), "شروع");
    EXPECT_EQ(locale_file(folder), "<missing>");  // taken without saving

    // Without the first-run rule the default stays.
    I18nService& plain = restart([](I18nService& svc) { svc.use_device_locale_on_first_run = false; });
    // Nothing was saved by the first launch, so this one is a first run too and only the setting
    // differs. A saved "fa-IR" would have been read back instead.
    EXPECT_EQ(plain.get_current_locale(), "en");
}

TEST_F(I18nServiceTest, InterfaceTextTableFillsItsColumns) {
    const std::string path = folder.file("ui.csv");
    // The rows cover one edge case each: a header code to normalise and a header cell left blank,
    // empty cells, a row with no cells, a blank key, quoting with a cell beyond the named columns,
    // and a repeated key.
    ASSERT_TRUE(eng::files::write_text_atomic(path,
                                              "key,en,fa_IR,\n"
                                              "hello,Hello,سلام\n"
                                              "empty,,\n"
                                              "only_key\n"
                                              "  ,blank key,skipped\n"
                                              "quoted,\"Hi, you\",\"a \"\"b\"\"\",beyond\n"
                                              "hello,Hello again\n"));
    I18nService& s = start();
    signals.clear();
    ASSERT_TRUE(s.load_ui_csv_from_file(path));
    EXPECT_EQ(s.translate_key("hello", "en"), "Hello again");
    // The second "hello" row stops before the Persian column. A cell that isn't there leaves the
    // earlier text in place, while the English cell replaces its own.
    EXPECT_EQ(s.translate_key("hello", "fa-IR"), "سلام");
    EXPECT_EQ(s.translate_key("quoted", "en"), "Hi, you");
    EXPECT_EQ(s.translate_key("quoted", "fa-IR"), "a \"b\"");
    EXPECT_TRUE(s.has_translation("empty", "fa-IR"));
    // An empty cell is a text in its own right: it is found, and it wins over the fallback.
    EXPECT_EQ(s.translate_key("empty", "fa-IR", "fallback"), "");
    EXPECT_FALSE(s.has_translation("only_key", "fa-IR"));
    // "ja" has no texts, so this lookup ends in "en" and shows that "only_key" was not added there
    // either.
    EXPECT_FALSE(s.has_translation("only_key", "ja"));
    // 44 built-in texts plus "hello", "empty" and "quoted" make 47. The repeated "hello" counts
    // once, and one signal covers the whole file.
    EXPECT_EQ(signals, std::vector<std::string>{"translations_loaded en 47"});

    const std::string header_only = folder.file("bad.csv");
    ASSERT_TRUE(eng::files::write_text_atomic(header_only, "key\nstart,x\n"));
    // A header with a key column but no locale column is refused, just like a file that does not
    // exist.
    EXPECT_FALSE(s.load_ui_csv_from_file(header_only));
    EXPECT_FALSE(s.load_ui_csv_from_file(folder.file("missing.csv")));
}

TEST_F(I18nServiceTest, ManifestReplacesTheDefaultAndItsMappings) {
    I18nService& s = start();
    s.set_flag_mapping(" ca ", "flag_ca.png");
    // Country codes are trimmed and put in upper case when stored, so " ca " is found as "CA".
    EXPECT_EQ(s.get_flag_for_country("CA"), "flag_ca.png");
    // With no mapping for the locale, the country is the region part of the code; "pt" has none,
    // which gives an empty string.
    EXPECT_EQ(s.get_country_for_locale("pt-BR"), "BR");
    EXPECT_EQ(s.get_country_for_locale("pt"), "");

    const std::string path = folder.file("manifest.json");
    ASSERT_TRUE(eng::files::write_text_atomic(path, R"({"version": 3, "default_locale": "FA_ir",
        "flags_by_country": {" ir ": "ir.png"}, "locale_to_country": {"fa": "ir", "en": ""},
        "country_to_locale": {"IR": "fa_IR"}})"));
    signals.clear();
    ASSERT_TRUE(s.load_manifest_from_file(path));
    EXPECT_EQ(s.default_locale, "fa-IR");
    // The manifest's flags replace the whole mapping and are not merged into it, so the flag set
    // by hand is gone.
    EXPECT_EQ(s.get_flag_for_country("CA"), "");
    EXPECT_EQ(s.get_flag_for_country("ir"), "ir.png");
    // The mapping for the language "fa" wins over the region in the code, so "fa-AF" gives "IR"
    // and not "AF".
    EXPECT_EQ(s.get_country_for_locale("fa-AF"), "IR");
    // "en" is mapped to an empty country, which counts as no mapping, so the region "GB" is used.
    EXPECT_EQ(s.get_country_for_locale("en-GB"), "GB");
    EXPECT_EQ(s.get_locale_for_country("ir"), "fa-IR");
    EXPECT_EQ(signals, (std::vector<std::string>{"flags_mapping_updated 1", "manifest_loaded 3"}));

    ASSERT_TRUE(eng::files::write_text_atomic(path, "[]"));
    EXPECT_FALSE(s.load_manifest_from_file(path));
    // "[]" is valid JSON but no object. The load fails before it touches the mappings, so those of
    // the last good manifest stay.
    EXPECT_EQ(s.get_flag_for_country("IR"), "ir.png");
}

// Opening the locale file and a locale's cache file clears what killed saves
// of each left behind; other files, other locales' included, stay.
TEST_F(I18nServiceTest, OpeningTheLocaleAndCacheFilesClearsTheirStaleTemporaries) {
    const std::string cache = folder.file(std::string(I18nService::kRemoteCacheDir) + "en.json");
    const std::string stale[] = {qbk_test::plant_stale_temporary(folder.file(I18nService::kSaveFileName)),
                                 qbk_test::plant_stale_temporary(cache, "0d1e2f3a4b5c6d7e")};
    const std::string kept =
        qbk_test::plant_stale_temporary(folder.file(std::string(I18nService::kRemoteCacheDir) + "fa.json"));
    // The service starts in "en", so it opens the locale file and en.json, the latter even with
    // use_remote_i18n off. fa.json is not opened, and its leftover stays.
    start();
    for (const std::string& path : stale) EXPECT_FALSE(eng::files::exists(path)) << path;
    EXPECT_TRUE(eng::files::exists(kept));
}
