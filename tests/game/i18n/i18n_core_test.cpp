// The older localisation core and its disabled copy: intro texts primed only
// where missing, translation tables, event-bus events and server texts from
// the loopback test server.
#include <gtest/gtest.h>

#include "engine/os/log.h"
#include "engine/os/system.h"
#include "engine/os/translations.h"
#include "engine/render/node_2d.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/control.h"
#include "game/i18n/i18n_core.h"
#include "tests/support/game_server_routes.h"
#include "tests/support/loopback_server.h"
#include "tests/support/platform_pump.h"
#include "tests/support/signal_log.h"
#include "tests/support/temp_user_folder.h"

using game::i18n::I18NCore;
using game::i18n::I18nService_DISABLED;

namespace {

// Stands in for the event bus: the core reaches it as the global EventBus and calls publish, and
// each call is kept as one line of text, the event's name followed by its payload.
class RecordingBus : public eng::Node {
    ENG_CLASS(RecordingBus, eng::Node)

public:
    std::vector<std::string> events;

private:
    static void bind_members(eng::ClassInfo& c) {
        c.method("publish", [](RecordingBus& self, const std::string& name, const eng::Dictionary& payload) {
            self.events.push_back(name + " " + eng::variant_to_text(payload));
        });
    }
};

// Puts the recording bus into the tree before any core is started, so the events of a core's own
// start-up are recorded as well.
class I18nCoreTest : public ::testing::Test {
protected:
    TempUserFolder folder;
    eng::SceneTree tree;
    RecordingBus* bus = new RecordingBus();
    SignalLog log;

    void SetUp() override { ASSERT_TRUE(tree.add_global("EventBus", bus)); }

    // Starts a core in a fixed order: quiet defaults, the test's own settings, the signal log, and
    // only then the tree. Joining the tree runs the start-up, so settings or a log added later
    // would miss its first locale change and fetch.
    template <class T>
    T& start(T* core, const std::function<void(T&)>& configure = {}) {
        core->use_remote_i18n = false;
        core->use_device_locale_on_first_run = false;
        core->debug_log_enabled = false;
        // Runs after the defaults, so a test can switch one back on, as the server test does with
        // use_remote_i18n.
        if (configure) configure(*core);
        log.watch(*core, {"translations_loaded", "locale_changed"});
        EXPECT_TRUE(tree.add_global("I18NCore", core));
        return *core;
    }
};

}  // namespace

TEST_F(I18nCoreTest, PersianLocaleGetsTheIntroTextsInBothBuckets) {
    I18NCore& core = start(new I18NCore());
    // Set before the locale is chosen, so priming finds this key already filled. The fa bucket
    // still ends with 19 texts, not 20, because the key is one of the primed ones.
    core.set_translation("fa", "squirrel_intro", "mine");
    core.set_locale("fa_IR");
    EXPECT_EQ(core.get_bucket("fa-IR").size(), 19u);
    EXPECT_EQ(core.get_bucket("fa").size(), 19u);
    EXPECT_TRUE(core.has_translation("piece_0102"));
    EXPECT_EQ(core.translate_key("squirrel_intro", "fa"), "mine") << "priming fills only missing keys";
    EXPECT_EQ(core.translate_key("start"), "start") << "interface labels are not built in here";
    // The Persian text must differ from the English one; equal results would mean a fallback had
    // answered.
    EXPECT_NE(core.translate_key("piece_0102"), core.translate_key("piece_0102", "en"));
    EXPECT_EQ(bus->events.back(), "LOCALE_CHANGED { \"locale\": \"fa-IR\", \"is_rtl\": true }");
    // Two events come from start-up and at least one from set_locale; the assertion guards the
    // indexing below.
    ASSERT_GE(bus->events.size(), 3u);
    EXPECT_EQ(bus->events[0], "LOCALE_CHANGED { \"locale\": \"en\", \"is_rtl\": false }") << "the first start's own change";
    EXPECT_EQ(bus->events[1], "I18N_READY { \"locale\": \"en\", \"is_rtl\": false }");
}

TEST_F(I18nCoreTest, DisabledCopyHoldsNoTexts) {
    I18nService_DISABLED& core = start(new I18nService_DISABLED());
    core.set_locale("fa");
    // A key without a text comes back as itself, which shows that choosing fa primed nothing here.
    EXPECT_EQ(core.translate_key("squirrel_intro"), "squirrel_intro");
    EXPECT_EQ(core.get_loaded_translation_count(), 0);
    EXPECT_FALSE(core.fetch_remote_translations());
}

TEST_F(I18nCoreTest, TablesPerBucketAndPacks) {
    I18NCore& core = start(new I18NCore());
    // Start-up already registers tables, so the growth is measured from this count.
    const std::size_t before = core.owned_translations().size();
    EXPECT_EQ(eng::translations::count("de"), 0);
    // Each call adds a table instead of changing the last one: three calls leave three de tables,
    // and the newest, holding c, answers the lookup.
    for (const char* text : {"a", "b", "c"}) core.set_translation("de", "k", text);
    EXPECT_EQ(core.owned_translations().size(), before + 3);
    EXPECT_EQ(core.owned_translations().back().locale, "de");
    EXPECT_EQ(eng::translations::count("de"), 3) << "each stays registered until the next full rebuild";
    EXPECT_EQ(eng::translations::find("k", "de"), "c");
    core.set_locale("en");  // a full rebuild: one table per bucket
    EXPECT_EQ(core.owned_translations().size(), 2u) << "the buckets en and de";
    EXPECT_EQ(eng::translations::count("de"), 1);
    EXPECT_EQ(eng::translations::find("k", "de"), "c");

    // Dropped so that the comparison below sees the packs' signals alone, which also proves that
    // the empty pack sends none.
    log.lines.clear();
    EXPECT_FALSE(core.ingest_ui_pack_dict({}));
    // A flat pack: lang and version describe it and do not become texts, so only hello and n are
    // stored, the number as the text 5.
    EXPECT_TRUE(core.ingest_ui_pack_dict(eng::Dictionary{{"lang", "it"}, {"version", 3}, {"hello", "ciao"}, {"n", 5}}));
    EXPECT_EQ(core.translate_key("hello", "it"), "ciao");
    EXPECT_EQ(core.translate_key("n", "it"), "5");
    EXPECT_FALSE(core.has_translation("version", "it"));
    EXPECT_TRUE(core.ingest_ui_pack_dict(eng::Dictionary{{"locale", "it"}, {"strings", eng::Dictionary{{"bye", "ciao!"}}}}));
    // The number is the bucket's size after the merge, not the pack's: two texts from the flat
    // pack, then bye makes three.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"translations_loaded it 2", "translations_loaded it 3"}));
    EXPECT_EQ(eng::translations::find("bye", "it"), "ciao!");

    // The registry is shared by the whole process, so tables left behind would answer lookups in
    // later tests. The core reference must not be used after this.
    core.free();  // its tables leave the registry with it
    EXPECT_EQ(eng::translations::count("de"), 0);
    EXPECT_EQ(eng::translations::count("it"), 0);
}

TEST_F(I18nCoreTest, LocaleTurnsTheSceneRootControlAndThePlatformTexts) {
    auto* screen = new eng::Control();
    tree.get_root()->add_child(screen);
    // Made current before the core starts, so that the start-up locale already sets its direction.
    tree.set_current_scene(screen);
    I18NCore& core = start(new I18NCore());
    EXPECT_EQ(screen->get_layout_direction(), eng::Control::LAYOUT_DIRECTION_LTR);
    core.set_locale("fa_IR");
    EXPECT_EQ(screen->get_layout_direction(), eng::Control::LAYOUT_DIRECTION_RTL);
    EXPECT_EQ(eng::system::translation_locale(), "fa-IR");
    EXPECT_EQ(eng::tr("squirrel_intro"), core.translate_key("squirrel_intro")) << "the engine reads the primed texts";
    // Without this, the line above would also pass if both lookups merely returned the key.
    EXPECT_NE(eng::tr("squirrel_intro"), "squirrel_intro");
    core.set_locale("ar");
    EXPECT_EQ(screen->get_layout_direction(), eng::Control::LAYOUT_DIRECTION_RTL);
    core.set_locale("en");
    EXPECT_EQ(screen->get_layout_direction(), eng::Control::LAYOUT_DIRECTION_LTR);

    // A scene root that is no control is left alone, and so are the controls below it.
    auto* world = new eng::Node2D();
    auto* panel = new eng::Control();
    world->add_child(panel);
    tree.get_root()->add_child(world);
    tree.set_current_scene(world);
    core.set_locale("ar");
    // Only the root's own direction is ever set. Here the root has none, so the panel keeps the
    // inherited setting and stays left to right even in Arabic.
    EXPECT_EQ(panel->get_layout_direction(), eng::Control::LAYOUT_DIRECTION_INHERITED);
    EXPECT_FALSE(panel->is_layout_rtl());
}

TEST_F(I18nCoreTest, ServerReplyCountsTheEntriesReceivedAndStartUpSendsOneRequest) {
    qbk_test::LoopbackServer server;
    ASSERT_TRUE(server.start());
    eng::Dictionary data;
    for (int i = 0; i < 30; ++i) data.set("k" + std::to_string(i), i);
    qbk_test::serve_interface_texts(server, qbk_test::interface_text_reply("de", data));
    // Must exist before the start, because the refused second fetch is logged during start-up.
    eng::log::Capture capture;
    // The explicit std::function lets the compiler deduce T; a bare lambda would not match the
    // parameter of this template.
    I18NCore& core = start(new I18NCore(), std::function<void(I18NCore&)>([&](I18NCore& c) {
                               c.use_remote_i18n = true;
                               c.debug_log_enabled = true;
                               c.remote_i18n_endpoint = qbk_test::interface_text_url(server);
                           }));
    ASSERT_TRUE(qbk_test::pump_until([&] { return !core.is_remote_fetch_in_progress(); }));
    EXPECT_EQ(server.request_count(), 1u);
    int refused = 0;
    // Adds one for each line holding the message. Start-up asks twice, and the second call meets
    // the first still in flight: one refusal, one request.
    for (const std::string& line : capture.printed()) refused += line.find("Remote fetch already in progress.") != std::string::npos;
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(log.named("translations_loaded"), (std::vector<std::string>{"translations_loaded de 30"}));
    // The core runs in en, yet the texts land in de: the language named in the reply decides the
    // bucket.
    EXPECT_EQ(core.translate_key("k7", "de"), "7");
    EXPECT_EQ(bus->events.back(), "I18N_TRANSLATIONS_LOADED { \"locale\": \"de\", \"entry_count\": 30 }");
}
