// The localized meaning chain and the server word translation with its cache file.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/json.h"
#include "engine/os/clock.h"
#include "engine/os/files.h"
#include "engine/os/store_file.h"
#include "engine/scene/class_info.h"
#include "engine/scene/headless_loop.h"
#include "engine/scene/scene_tree.h"
#include "game/server/server_contract.h"
#include "game/server/server_word_translation.h"
#include "tests/support/loopback_game_server.h"
#include "tests/support/platform_pump.h"
#include "tests/support/stale_temporary.h"
#include "tests/support/temp_user_folder.h"

namespace {

using game::server::ServerWordTranslation;

// Tests how ServerWordTranslation finds a meaning: from local sources, from its cache, or by a
// request to the loopback server whose answer is saved to a JSON file. The node under test is a
// child of a FakeWordController, which offers the contract's property and method by name and
// records the words it is told to show. A test calls start with a locale, asks for a meaning, and
// steps frames with settle until is_pending clears. The cache file lies in a temporary user
// folder, so a second start within one test finds what the first one saved.
class FakeWordController : public eng::Node {
    ENG_CLASS(FakeWordController, eng::Node)
public:
    // Preset, so that an answer for "lantern" finds its word as the one last shown and is sent
    // back to show.
    std::string _dictionary_last_word_key = "lantern";
    std::vector<std::string> shown;
    void show(const std::string& word) { shown.push_back(word); }

private:
    static void bind_members(eng::ClassInfo& c) {
        // Both names come from the contract header, so the fake is reached by the same names that
        // the header gives to others.
        c.property(game::server::contract::last_word_key, &FakeWordController::_dictionary_last_word_key);
        c.method(game::server::contract::show_dictionary_entry, &FakeWordController::show, {"word"});
    }
};

class ServerWordTranslationTest : public ::testing::Test {
protected:
    // Declared first and therefore destroyed last: the tree and its nodes go while the folder
    // still exists.
    TempUserFolder folder;
    qbk_test::LoopbackGameServer server;
    eng::SceneTree tree;
    eng::HeadlessLoop loop{tree};
    FakeWordController* controller = new FakeWordController();
    ServerWordTranslation* words = nullptr;

    void SetUp() override {
        ASSERT_TRUE(server.start());
        // The controller joins the tree before start runs, so a child added to it becomes ready at
        // once. The damaged-cache test relies on this and looks at the files without stepping a
        // frame.
        tree.get_root()->add_child(controller);
    }
    ServerWordTranslation& start(const std::string& locale) {
        words = new ServerWordTranslation();
        // Address, locale and sources are set before add_child, because joining the live tree
        // makes the node ready immediately.
        words->qbk_api_base_url = server.base_url() + "/";
        words->qbk_api_prefix = qbk_test::kRestPrefix;
        words->dictionary_locale = locale;
        // Given in lower case with spaces; the request body is expected to carry "MX".
        words->selected_country_code = " mx ";
        // Small local dictionaries: "lanterns" folds to "lantern", "i" has a hard translation and
        // "apple" a localized meaning. Other words get an empty dictionary, which means no local
        // answer. The two sources left empty must be tolerated by the node.
        words->set_sources({.normalize_word = {},
                            .base_key = [](const std::string& k) { return k == "lanterns" ? "lantern" : k; },
                            .hard_translation = [](const std::string& k) {
                                return k == "i" ? eng::Dictionary{{"en", "I"}, {"fr", "je"}} : eng::Dictionary();
                            },
                            .localized_meaning = [](const std::string& k) {
                                return k == "apple" ? eng::Dictionary{{"en", "apple"}, {"fr", "pomme"}}
                                                    : eng::Dictionary();
                            },
                            .english_synonyms = {}});
        controller->add_child(words);
        return *words;
    }
    bool settle(const std::function<bool()>& done) {
        for (int i = 0; i < 2000 && !done(); ++i) {
            loop.step();
            qbk_test::pump_for(1);
        }
        return done();
    }
    // Counts requests on every route, so zero means that nothing was sent.
    std::size_t translate_requests() { return server.http().request_count(); }
};

TEST_F(ServerWordTranslationTest, LocalSourcesAnswerWithoutARequest) {
    start("hi");
    // "apple" has no "hi" entry, so its English value answers, and the capital letter does not
    // prevent the match.
    EXPECT_EQ(words->get_localized_dictionary_meaning("Apple", "a fruit"), "apple") << "English value allowed";
    words->dictionary_locale = "fr";
    // "i" is also a single letter, yet its hard translation wins. "b" has none and gets the phrase
    // for a letter.
    EXPECT_EQ(words->get_localized_dictionary_meaning("i", ""), "je");
    EXPECT_EQ(words->get_localized_dictionary_meaning("b", ""), "la lettre anglaise B");
    words->dictionary_locale = "en";
    EXPECT_EQ(words->get_localized_dictionary_meaning("lantern", "a lamp"), "a lamp") << "the synonym hint";
    EXPECT_EQ(words->get_localized_dictionary_meaning("چراغ", "lamp"), "lamp") << "empty key: the meaning unchanged";
    // These frames give a request started by the calls above time to reach the server before the
    // count is read.
    for (int i = 0; i < 30; ++i) {
        loop.step();
        qbk_test::pump_for(1);
    }
    EXPECT_EQ(translate_requests(), 0u);
}

TEST_F(ServerWordTranslationTest, AnUnknownWordIsAskedOnceShowsTheInterimTextAndIsCached) {
    server.set_translation_reply("lantern", "es", R"({"translations":{"es":"linterna"}})");
    // The region is dropped for the language: "es_mx" leads to the key "lantern|es" and to the
    // target language "es".
    start("es_mx");
    const std::string interim = words->get_localized_dictionary_meaning("lanterns", "a lamp");
    EXPECT_EQ(interim, "Obteniendo traducción precisa en línea. Ayuda educativa temporal: a lamp");
    // The first call's "lanterns" was folded to "lantern", so this call meets a key that is
    // already pending and sends nothing more.
    words->get_localized_dictionary_meaning("lantern", "a lamp");
    ASSERT_TRUE(settle([&] { return !words->is_pending("lantern|es"); }));
    EXPECT_EQ(translate_requests(), 1u);
    const qbk_test::RecordedRequest request = server.http().requests()[0];
    EXPECT_EQ(request.path, std::string(qbk_test::kRestPrefix) + "/dictionary/translate");
    const eng::Dictionary body = eng::json_parse(request.body).value.as_dictionary();
    EXPECT_EQ(body.get("target_lang").to_string(), "es");
    EXPECT_EQ(body.get("country_code").to_string(), "MX");
    EXPECT_EQ(body.get("mode").to_string(), "educational_word_translation");
    EXPECT_EQ(words->get_localized_dictionary_meaning("lantern", "a lamp"), "linterna");
    EXPECT_EQ(controller->shown, std::vector<std::string>{"lantern"}) << "the word last shown is routed again";
    EXPECT_EQ(eng::files::read_text(folder.file("quillbrook_dictionary_server_cache.json")).value_or(""),
              R"({"lantern|es":"linterna"})");

    // The node is detached before it is freed, so the controller keeps no pointer to it. The new
    // node starts with an empty memory and can know the word only from the file.
    controller->remove_child(words);
    words->free();
    start("es_mx");
    words->_ready();
    EXPECT_EQ(words->get_localized_dictionary_meaning("lantern", ""), "linterna") << "read back at the next launch";
    // The count still includes the first launch, so one means that the second launch sent nothing.
    EXPECT_EQ(translate_requests(), 1u);
}

TEST_F(ServerWordTranslationTest, ADamagedCacheIsKeptAsideAndItsKilledSavesCleared) {
    const std::string cache = folder.file("quillbrook_dictionary_server_cache.json");
    const std::string stale = qbk_test::plant_stale_temporary(cache);
    // The text breaks off inside a string and cannot be parsed as JSON.
    ASSERT_TRUE(eng::files::write_text_atomic(cache, R"({"lantern|es":"linter)"));
    eng::clock::use_fake_clock(true);
    // The name of the file kept aside ends in the Unix time, so the time is fixed while the node
    // starts and the name can be foretold.
    eng::clock::set_fake_unix_time(1767225600.0);
    start("es_mx");  // the cache is read when the node is ready
    eng::clock::use_fake_clock(false);
    EXPECT_EQ(eng::files::read_text(cache + ".corrupt-1767225600").value_or(""), R"({"lantern|es":"linter)");
    EXPECT_FALSE(eng::files::exists(cache));
    EXPECT_FALSE(eng::files::exists(stale));
}

// A link in the cache's place, there when the node is ready or put there
// before an answer is cached: the link itself is moved aside, the answer is
// cached in a plain file there, and what the link leads to stays as it was.
TEST_F(ServerWordTranslationTest, ALinkInTheCachesPlaceIsMovedAsideNeverWrittenThrough) {
    const std::string cache = folder.file("quillbrook_dictionary_server_cache.json");
    TempSettingFolder outside("QBK_TEST_OUTSIDE");
    const std::string target = outside.file("theirs.json");
    const std::string theirs = R"({"lantern|es":"not the game's"})";
    ASSERT_TRUE(eng::files::write_text_atomic(target, theirs));
    // Whatever holds the place is removed first, as create_symlink fails on an existing path.
    // remove deletes a link itself and not its target; on the second use it deletes the plain
    // cache file.
    const auto link = [&] {
        std::filesystem::remove(cache);
        std::filesystem::create_symlink(target, cache);
    };
    // Searches by prefix because the rest of the name varies, and counts only entries that are
    // still links. A copy of the target's text would not count.
    const auto links_aside = [&] {
        int links = 0;
        for (const std::string& name : folder.entries_starting_with("quillbrook_dictionary_server_cache.json.corrupt-"))
            links += eng::files::is_link(folder.file(name));
        return links;
    };
    server.set_translation_reply("lantern", "es", R"({"translations":{"es":"linterna"}})");
    server.set_translation_reply("candle", "es", R"({"translations":{"es":"vela"}})");
    link();
    start("es_mx");
    EXPECT_EQ(links_aside(), 1);
    // The file behind the link holds another answer for this same key. Finding "linterna" in the
    // cache afterwards shows that the foreign text was not taken in.
    words->get_localized_dictionary_meaning("lantern", "");
    ASSERT_TRUE(settle([&] { return !words->is_pending("lantern|es"); }));
    EXPECT_FALSE(eng::files::is_link(cache));
    EXPECT_NE(eng::files::read_text(cache).value_or("").find("linterna"), std::string::npos);

    // The node has already read its cache by now, so this link can only be noticed when the next
    // answer is saved.
    link();  // while the game runs
    words->get_localized_dictionary_meaning("candle", "");
    ASSERT_TRUE(settle([&] { return !words->is_pending("candle|es"); }));
    // Two links must remain, so the second move may not overwrite the first, even if both fall in
    // the same second.
    EXPECT_EQ(links_aside(), 2);
    EXPECT_FALSE(eng::files::is_link(cache));
    EXPECT_NE(eng::files::read_text(cache).value_or("").find("vela"), std::string::npos);
    EXPECT_EQ(eng::files::read_text(target).value_or(""), theirs);
    EXPECT_FALSE(eng::files::StoreFile::any_write_failing());
}

TEST_F(ServerWordTranslationTest, AReplyThatEqualsTheWordIsDroppedAndAskedAgain) {
    server.set_translation_reply("lantern", "fr", R"({"translation":"Lantern"})");
    start("fr");
    words->get_localized_dictionary_meaning("lantern", "");
    // Both conditions are needed: the server counts the request before the client has handled the
    // reply, and only then is the key free again.
    ASSERT_TRUE(settle([&] { return translate_requests() == 1 && !words->is_pending("lantern|fr"); }));
    words->get_localized_dictionary_meaning("lantern", "");
    // A second request can go out only if the reply "Lantern", equal to the word but for its
    // capital, was not cached.
    ASSERT_TRUE(settle([&] { return translate_requests() == 2; }));
}

TEST_F(ServerWordTranslationTest, RepliesAreReadByTheirKeysInOrder) {
    struct Case {
        const char* body;
        const char* expected;
    };
    // The first key that holds the language ends the search, even with an empty value: in the
    // second row "es" is present but empty, so "data" is not tried. In the fourth row
    // "translations" has only "fr", so the search goes on to "meanings" and finds "z". A reply
    // that is not an object gives an empty string.
    const std::vector<Case> cases = {
        {R"({"translation":" linterna "})", "linterna"},
        {R"({"translations":{"es":""},"data":{"translation":"x"}})", ""},
        {R"({"data":{"translation":"x"}})", "x"},
        {R"({"translations":{"fr":"y"},"meanings":{"es":"z"}})", "z"},
        {R"({"entry":{"text":"e"}})", "e"},
        {R"(["linterna"])", ""},
    };
    for (const Case& c : cases) {
        // The locale "es_MX" is reduced to "es" before the keys are looked up.
        EXPECT_EQ(ServerWordTranslation::extract_translation(eng::json_parse(c.body).value, "es_MX"), c.expected)
            << c.body;
    }
}

TEST_F(ServerWordTranslationTest, TheAddressFollowsTheRouteRules) {
    start("es");
    // Both slashes at the end must go, or the joined address would contain an empty path segment.
    words->qbk_api_base_url = "https://game.example//";
    words->qbk_api_prefix = "/wp-json/quillbrook/v1";
    EXPECT_EQ(words->translation_url(), "https://game.example/wp-json/quillbrook/v1/dictionary/translate");
    // A route that itself begins with /wp-json replaces the prefix instead of following it.
    words->dictionary_server_translate_route = "/wp-json/other/tr";
    EXPECT_EQ(words->translation_url(), "https://game.example/wp-json/other/tr");
    // A bare route is placed after the prefix, with the missing slash put in.
    words->dictionary_server_translate_route = "tr";
    EXPECT_EQ(words->translation_url(), "https://game.example/wp-json/quillbrook/v1/tr");
}

}  // namespace
