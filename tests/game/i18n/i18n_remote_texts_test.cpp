// Server texts: the GET on the loopback game server, the merge into the
// buckets, the tab-indented cache file, and every failed reply.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/json.h"
#include "engine/os/files.h"
#include "engine/os/log.h"
#include "engine/os/settings.h"
#include "engine/os/store_file.h"
#include "game/services/game_server_address.h"
#include "tests/game/i18n/i18n_service_fixture.h"
#include "tests/support/game_server_routes.h"
#include "tests/support/platform_pump.h"

using game::i18n::I18nService;

namespace {

// Runs the service against a real HTTP server on the loopback address. A test scripts the reply
// first, then starts the service and pumps until the fetch is over, since replies are handled only
// while the platform is pumped.
class I18nRemoteTextsTest : public I18nServiceTest {
protected:
    qbk_test::LoopbackServer server;

    // Starts the server alone; each test starts the service itself, once its reply or cache file
    // is in place.
    void SetUp() override { ASSERT_TRUE(server.start()); }

    // A service with server texts on, pointed at the loopback server, no fetch at start.
    I18nService& start_online(const std::function<void(I18nService&)>& more = {}) {
        // With the fetch at start off, requests come only from an explicit fetch or a locale
        // change, so request counts stay exact. The blanks around the endpoint must be trimmed for
        // any request to arrive.
        return start([&](I18nService& s) {
            s.use_remote_i18n = true;
            s.auto_fetch_remote_on_ready = false;
            s.remote_i18n_endpoint = "  " + qbk_test::interface_text_url(server) + " ";
            if (more) more(s);
        });
    }

    // Fetches and pumps until the reply has been handled.
    bool fetch_and_wait(I18nService& s, const std::string& locale = "") {
        // False means the fetch was refused or never finished. True means only that the reply was
        // handled: a 404 gives true as well.
        if (!s.fetch_remote_translations(locale)) return false;
        return qbk_test::pump_until([&] { return !s.is_remote_fetch_in_progress(); });
    }

    std::string cache_text(const std::string& locale) const {
        // The marker tells an absent file from an empty one.
        return eng::files::read_text(folder.file(std::string("quillbrook_i18n_cache/") + locale + ".json"))
            .value_or("<missing>");
    }
    bool cache_folder_exists() const { return eng::files::exists(folder.file("quillbrook_i18n_cache")); }
};

// Thirty entries, of which 28 are new keys and two replace built-in texts, so a merge adds 28 to a
// bucket.
eng::Dictionary thirty_texts() {
    eng::Dictionary data;
    for (int i = 0; i < 28; ++i) data.set("server_key_" + std::to_string(i), "متن " + std::to_string(i));
    data.set("start", "آغاز");  // shared with the built-in texts
    data.set("close", "بستن پنجره");
    return data;
}

}  // namespace

TEST_F(I18nRemoteTextsTest, ReplyIsMergedIntoLocaleAndLanguageAndCachedTabIndented) {
    qbk_test::serve_interface_texts(server, qbk_test::interface_text_reply("fa-IR", thirty_texts()));
    I18nService& s = start_online();
    s.set_locale("fa_IR", false);  // after start-up a locale change fetches by itself
    ASSERT_TRUE(qbk_test::pump_until([&] { return !s.is_remote_fetch_in_progress(); }));

    ASSERT_EQ(server.request_count(), 1u);
    const qbk_test::RecordedRequest request = server.requests().front();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.path, "/wp-json/quillbrook/v1/i18n");
    EXPECT_EQ(request.query, "lang=fa-IR");
    EXPECT_TRUE(request.body.empty());

    // 44 built-in texts plus the 28 new ones make 72; start and close overwrite theirs, or the
    // count would be 74.
    EXPECT_EQ(s.get_loaded_translation_count("fa-IR"), 44 + 28);
    EXPECT_EQ(s.translate_key("start"), "آغاز");
    EXPECT_EQ(s.translate_key("server_key_7", "fa"), "متن 7");
    // Built from the whole bucket, so the cache must hold the merged texts, built-in ones
    // included, and not just the reply.
    const std::string expected = eng::json_stringify(s.get_bucket("fa-IR"), eng::JsonStyle::Tabs);
    EXPECT_EQ(cache_text("fa-IR"), expected);
    // Pins the form of the file by itself: one tab of indent and Persian letters written as they
    // are, not as escapes.
    EXPECT_NE(expected.find("\n\t\"server_key_0\": \"متن 0\""), std::string::npos);
    EXPECT_EQ(cache_text("fa"), "<missing>");  // the language bucket is not cached
    EXPECT_EQ(signals_named("translations_loaded").back(), "translations_loaded fa-IR 72");
    EXPECT_EQ(signals_named("ui_refresh_requested").back(), "ui_refresh_requested fa-IR");

    // The next launch in fa-IR has the server texts from the cache, without a network.
    server.stop();
    // With the server stopped and server texts off, only the cache file can supply these keys.
    I18nService& again = restart([](I18nService& svc) { svc.use_remote_i18n = false; });
    again.set_locale("fa-IR", false);
    EXPECT_EQ(again.translate_key("server_key_3"), "متن 3");
    EXPECT_EQ(again.translate_key("start"), "آغاز");
}

// A link in a language's cache file's place, there when the language is
// chosen or put there before the next answer is cached: the link itself is
// moved aside, the answer cached in a plain file there, and what the link
// leads to stays as it was.
TEST_F(I18nRemoteTextsTest, ALinkInACacheFilesPlaceIsMovedAsideNeverWrittenThrough) {
    const std::string cache = folder.file("quillbrook_i18n_cache/fa-IR.json");
    TempSettingFolder outside("QBK_TEST_OUTSIDE");
    const std::string target = outside.file("theirs.json");
    // Valid JSON with a key the game uses, so a read through the link would show up in
    // translate_key.
    const std::string theirs = R"({"start": "not the game's"})";
    ASSERT_TRUE(eng::files::write_text_atomic(target, theirs));
    // Can be called again: whatever stands in the cache file's place is removed first, because
    // creating a link fails when the name is taken. Removing a link leaves its target alone.
    const auto link = [&] {
        std::filesystem::create_directories(folder.file("quillbrook_i18n_cache"));
        std::filesystem::remove(cache);
        std::filesystem::create_symlink(target, cache);
    };
    // Counts only entries that are still links, so a copy of the target's contents under the new
    // name would not pass.
    const auto links_aside = [&] {
        int links = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder.file("quillbrook_i18n_cache")))
            links += entry.path().filename().string().starts_with("fa-IR.json.corrupt-") && entry.is_symlink();
        return links;
    };
    qbk_test::serve_interface_texts(server, qbk_test::interface_text_reply("fa-IR", thirty_texts()));
    link();
    I18nService& s = start_online();
    s.set_locale("fa_IR", false);  // reads the cache, then fetches
    ASSERT_TRUE(qbk_test::pump_until([&] { return !s.is_remote_fetch_in_progress(); }));
    EXPECT_EQ(links_aside(), 1);
    EXPECT_FALSE(eng::files::is_link(cache));
    EXPECT_NE(cache_text("fa-IR").find("server_key_0"), std::string::npos);
    EXPECT_NE(s.translate_key("start"), "not the game's");

    // Replaces the plain file cached a moment ago, so this time the link is met by the write of a
    // reply and not by the first read.
    link();  // while the game runs
    ASSERT_TRUE(fetch_and_wait(s, "fa-IR"));
    // Both links are still there: the second got a name of its own and did not replace the first.
    EXPECT_EQ(links_aside(), 2);
    EXPECT_FALSE(eng::files::is_link(cache));
    EXPECT_NE(cache_text("fa-IR").find("server_key_0"), std::string::npos);
    EXPECT_EQ(eng::files::read_text(target).value_or(""), theirs);
    // A link in the way must not leave the store marked as unable to write.
    EXPECT_FALSE(eng::files::StoreFile::any_write_failing());
}

TEST_F(I18nRemoteTextsTest, FailedRepliesChangeNothingAndWriteNothing) {
    struct Row {
        const char* name;
        qbk_test::ScriptedReply reply;
        const char* message;
    };
    auto reply = [](int status, std::string body) {
        qbk_test::ScriptedReply r;
        r.status = status;
        r.body = std::move(body);
        return r;
    };
    // With no HTTP status to report, the log gives code=0; the oversized reply and a time-out are
    // logged the same way.
    qbk_test::ScriptedReply dropped;
    dropped.drop_connection = true;
    // The rows fail at successive steps: the transfer, the JSON, the shape of data, the locale's
    // name. The messages say en, the locale the service started in, although fa is fetched. The
    // last body carries 2 << 20, or 2,097,152, filler bytes.
    const std::vector<Row> rows = {
        {"404", reply(404, R"({"lang":"fa","data":{"start":"x"}})"), "Remote i18n request failed -> en code=404"},
        {"500", reply(500, "oops"), "Remote i18n request failed -> en code=500"},
        {"dropped", dropped, "Remote i18n request failed -> en code=0"},
        {"not json", reply(200, "<html>"), "Remote i18n parse failed for locale: en"},
        {"json list", reply(200, "[1,2]"), "Remote i18n parse failed for locale: en"},
        {"data list", reply(200, R"({"lang":"fa","data":["start"]})"),
         "Remote i18n payload missing data dictionary for locale: en"},
        {"lang escapes", reply(200, R"({"lang":"../../evil","data":{"start":"x"}})"),
         "Remote i18n reply names an invalid locale"},
        {"too large", reply(200, R"({"data":{"start":")" + std::string(2 << 20, 'x') + "\"}}"),
         "Remote i18n request failed -> en code=0"},
    };
    // One service takes all the rows, so anything a bad reply left behind would also show in the
    // rows after it.
    I18nService& s = start_online();
    for (const Row& row : rows) {
        qbk_test::serve_interface_texts(server, row.reply);
        eng::log::Capture capture;
        signals.clear();
        ASSERT_TRUE(fetch_and_wait(s, "fa")) << row.name;
        EXPECT_TRUE(capture.contains(row.message)) << row.name;
        // Several bodies offer x for this key; a partial merge would return that instead of the
        // English fallback.
        EXPECT_EQ(s.translate_key("start", "fa"), "START") << row.name;  // fa has no bucket of its own yet
        EXPECT_TRUE(signals.empty()) << row.name;
        // Even an empty cache folder counts as a write.
        EXPECT_FALSE(cache_folder_exists()) << row.name;
    }
    // One request per fetch (the platform may resend once on a dropped connection).
    EXPECT_LE(server.request_count(), rows.size() + 1);
}

TEST_F(I18nRemoteTextsTest, ReplyWithoutLangGoesToTheRequestLocaleAndWithoutDataStillCaches) {
    qbk_test::ScriptedReply no_lang;
    // Without lang, the locale of the request, fr_CA stored as fr-CA, names both the bucket and
    // the cache file.
    no_lang.body = R"({"data":{"greeting":"Salut","count":3,"ratio":2.5}})";
    qbk_test::serve_interface_texts(server, no_lang);
    I18nService& s = start_online();
    ASSERT_TRUE(s.fetch_remote_translations("fr_CA"));
    s.set_locale("de", false);  // a change while the request is in flight: the reply keeps its own locale
    ASSERT_TRUE(qbk_test::pump_until([&] { return !s.is_remote_fetch_in_progress(); }));
    EXPECT_EQ(server.request_count(), 1u);  // the change started no request of its own
    EXPECT_EQ(s.translate_key("greeting", "fr-CA"), "Salut");
    // Lookups give text even for a number, while the cache below keeps its JSON type.
    EXPECT_EQ(s.translate_key("count", "fr-CA"), "3");
    EXPECT_NE(cache_text("fr-CA").find("\"count\": 3,"), std::string::npos);  // numbers stay numbers
    EXPECT_NE(cache_text("fr-CA").find("\"ratio\": 2.5"), std::string::npos);

    qbk_test::ScriptedReply no_data;
    // A missing data entry is accepted as no new texts, unlike the list in its place that the
    // failure test refuses.
    no_data.body = R"({"lang":"fa"})";
    qbk_test::serve_interface_texts(server, no_data);
    s.set_locale("fa", false);
    ASSERT_TRUE(qbk_test::pump_until([&] { return !s.is_remote_fetch_in_progress(); }));
    EXPECT_EQ(eng::json_parse(cache_text("fa")).value, eng::Variant(s.get_bucket("fa")));
    // Choosing fa filled its bucket with the 44 built-in texts, and the reply added none.
    EXPECT_EQ(signals_named("translations_loaded").back(), "translations_loaded fa 44");
}

TEST_F(I18nRemoteTextsTest, OneRequestAtATimeAndTheSwitches) {
    qbk_test::ScriptedReply slow = qbk_test::interface_text_reply("en", {{"a", "b"}});
    // Long enough for the first request to be still in flight when the second is tried.
    slow.delay_ms = 300;
    qbk_test::serve_interface_texts(server, slow);
    I18nService& s = start_online();
    ASSERT_TRUE(s.fetch_remote_translations());
    {
        eng::log::Capture capture;
        // The second fetch is refused, not queued: the caller has to ask again once the first is
        // over.
        EXPECT_FALSE(s.fetch_remote_translations("fa"));
        EXPECT_TRUE(capture.contains("[I18nService] Remote fetch already in progress."));
    }
    ASSERT_TRUE(qbk_test::pump_until([&] { return !s.is_remote_fetch_in_progress(); }));
    EXPECT_EQ(s.translate_key("a"), "b");

    s.use_remote_i18n = false;
    // Switched off, a fetch returns false without a word in the log, unlike the refusal above.
    eng::log::Capture quiet;
    EXPECT_FALSE(s.fetch_remote_translations());
    EXPECT_TRUE(quiet.printed().empty());
}

TEST_F(I18nRemoteTextsTest, ATimeOutAndARefusedStartAreFailuresWithoutRetry) {
    qbk_test::ScriptedReply slow = qbk_test::interface_text_reply("en", {{"late", "x"}});
    // The reply is due after 3 seconds and the limit set below is 0.2, so the time-out always
    // comes first.
    slow.delay_ms = 3000;
    qbk_test::serve_interface_texts(server, slow);
    I18nService& s = start_online([](I18nService& svc) { svc.remote_request_timeout_sec = 0.2; });
    {
        eng::log::Capture capture;
        ASSERT_TRUE(fetch_and_wait(s));
        EXPECT_TRUE(capture.contains("[I18nService] Remote i18n request failed -> en code=0"));
    }
    // The late text must not be merged, and the time-out must not send a second request.
    EXPECT_FALSE(s.has_translation("late"));
    EXPECT_EQ(server.request_count(), 1u);

    // Plain http goes to loopback hosts only; the start fails and nothing stays in flight.
    s.remote_i18n_endpoint = "http://example.com/wp-json/quillbrook/v1/i18n";
    eng::log::Capture capture;
    EXPECT_FALSE(s.fetch_remote_translations("fa"));
    EXPECT_TRUE(capture.contains(
        "[I18nService] Remote i18n request start failed: http://example.com/wp-json/quillbrook/v1/i18n?lang=fa (err=3)"));
    // A flag left set by the failed start would make every later fetch be refused as already in
    // progress.
    EXPECT_FALSE(s.is_remote_fetch_in_progress());
}

// A damaged cache file is kept aside byte for byte, named in the log, and
// the next reply writes a fresh one; one read first by the reply's write
// (another locale's) is judged the same way.
TEST_F(I18nRemoteTextsTest, ADamagedCacheIsKeptAsideAndTheNextReplyWritesAFreshOne) {
    struct Case {
        const char* name;
        const char* locale;
        std::string damaged;
    };
    // The en files are read when the service starts, the fr file only when its reply is about to
    // be cached. The last one is valid JSON of 1,048,576 filler bytes plus 9 around them, so its
    // size alone makes it unusable.
    const Case cases[] = {
        {"broken JSON of the start locale", "en", "{broken"},
        {"no object in the start locale's file", "en", "[1, 2]"},
        {"broken JSON of another locale", "fr", "{\"start\": "},
        {"more than the cache's size", "en", "{\"k\": \"" + std::string(std::size_t(1) << 20, 'x') + "\"}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.file(std::string("quillbrook_i18n_cache/") + c.locale + ".json");
        // Written before the service exists, so that start-up finds the damage.
        ASSERT_TRUE(eng::files::write_text_atomic(path, c.damaged));
        qbk_test::serve_interface_texts(server, qbk_test::interface_text_reply(c.locale, {{"extra", "Extra"}}));
        eng::log::Capture capture;
        // Drops the previous case's service along with its tree, so no bucket or cache state
        // carries over.
        tree = std::make_unique<eng::SceneTree>();
        I18nService& s = start_online();
        ASSERT_TRUE(fetch_and_wait(s, c.locale));
        std::vector<std::string> kept_aside;
        for (const auto& entry : std::filesystem::directory_iterator(folder.file("quillbrook_i18n_cache"))) {
            if (!entry.path().string().starts_with(path + ".corrupt-")) continue;
            kept_aside.push_back(eng::files::read_text(entry.path().string()).value_or("<unreadable>"));
            // Three cases share the en path, so a copy left here would be counted again in the
            // next one.
            std::filesystem::remove(entry.path());
        }
        // Exactly one copy, equal to the damaged text in full.
        EXPECT_EQ(kept_aside, std::vector<std::string>{c.damaged});
        EXPECT_TRUE(capture.contains("[I18nService] " + path + " is unusable"));
        EXPECT_EQ(eng::json_parse(cache_text(c.locale)).value.as_dictionary().get("extra"), eng::Variant("Extra"));
    }
}

TEST_F(I18nRemoteTextsTest, WithoutAServerAddressTheGameStaysOffline) {
    ::unsetenv(eng::settings::environment_name_for(game::services::kServerBaseUrlSetting).c_str());
    eng::log::Capture capture;
    // The endpoint is left alone, so it can only come from the server address setting, which was
    // just removed.
    I18nService& s = start([](I18nService& svc) { svc.use_remote_i18n = true; });
    EXPECT_EQ(s.remote_i18n_endpoint, "");
    EXPECT_TRUE(capture.contains("[I18nService] Remote i18n endpoint is empty."));
    EXPECT_EQ(s.translate_key("start"), "START");
    // The server is running, so a request sent to it would have been counted.
    EXPECT_EQ(server.request_count(), 0u);
}

TEST_F(I18nRemoteTextsTest, TheServerAddressSettingGivesTheDefaultRoute) {
    // The address is given with a slash at its end, yet the endpoint must equal the plain route,
    // without a doubled slash.
    const std::string variable = eng::settings::environment_name_for(game::services::kServerBaseUrlSetting);
    ::setenv(variable.c_str(), (server.base_url() + "/").c_str(), 1);
    qbk_test::serve_interface_texts(server, qbk_test::interface_text_reply("en", {{"from_server", "yes"}}));
    // The address is read during this call, which is why the variable can be removed right after
    // it and does not leak into later tests. Start-up also sends the fetch by itself.
    I18nService& s = start([](I18nService& svc) { svc.use_remote_i18n = true; });
    ::unsetenv(variable.c_str());
    EXPECT_EQ(s.remote_i18n_endpoint, qbk_test::interface_text_url(server));
    ASSERT_TRUE(qbk_test::pump_until([&] { return !s.is_remote_fetch_in_progress(); }));
    EXPECT_EQ(s.translate_key("from_server"), "yes");
}
