// Message templates, guidance and the mascot over the real speech director,
// accessibility settings, subtitles and analytics.
#include <gtest/gtest.h>

#include <set>

#include "engine/audio/audio_server.h"
#include "engine/scene/scene_tree.h"
#include "game/services/accessibility_settings.h"
#include "game/services/ai_message_engine.h"
#include "game/services/analytics_manager.h"
#include "game/services/content_manager.h"
#include "game/services/guidance_manager.h"
#include "game/services/mascot_manager.h"
#include "game/services/speech_director.h"
#include "game/services/subtitle_manager.h"
#include "game/services/user_profile_manager.h"
#include "tests/support/signal_log.h"
#include "tests/support/temp_user_folder.h"

using namespace game::services;

namespace {

// Drives the message engine, guidance and mascot services inside a scene tree and checks the texts
// they return against the signals they emit. The fixture puts the message engine and the speech
// director into the tree; a test adds the other services it needs, and they find each other
// through the tree. Speech is observed through the director's speech_started signal, logged in
// speech_log, while log is free for the signals a single test cares about. Several tests add a
// service late on purpose, to compare the result with and without it.
const std::set<std::string> kHints = {"Start with the corner pieces first.", "Look for matching edges and colors.",
                                      "Try grouping similar shapes together."};

class MessageServicesTest : public ::testing::Test {
protected:
    TempUserFolder folder;
    eng::SceneTree tree;
    // These initializers already call add, which uses tree, so tree has to stay declared above
    // them.
    AIMessageEngine* messages = add("AIMessageEngine", new AIMessageEngine());
    SpeechDirector* speech = add(SpeechDirector::kGlobalName, new SpeechDirector());
    SignalLog log;

    // EXPECT_TRUE is used because ASSERT_TRUE needs a function returning void, and this one hands
    // the typed pointer back.
    template <class T>
    T* add(const char* name, T* service) {
        EXPECT_TRUE(tree.add_global(name, service));
        return service;
    }

    SignalLog speech_log;

    // What the director started to say, as "id text".
    std::vector<std::string> spoken() const {
        // A logged line starts with the signal name, and the cut after the first space removes
        // just that. "speech_started guidance_free_text Look en" becomes "guidance_free_text Look
        // en", so the locale stays at the end.
        std::vector<std::string> items;
        for (const std::string& line : speech_log.lines) items.push_back(line.substr(line.find(' ') + 1));
        return items;
    }

    void SetUp() override {
        eng::audio::set_output_enabled(false);
        // Watching starts before the test body runs, so speech triggered by the test itself is in
        // the log from its first item.
        speech_log.watch(*speech, {"speech_started"});
    }
};

}  // namespace

TEST_F(MessageServicesTest, TemplatesPickEveryVariantAndFallBackToEnglish) {
    std::set<std::string> seen;
    // Repeated calls collect the variants in a set. With an even random pick among three, the
    // chance that 200 draws miss one is about 10^-35. The fa_IR request yields exactly the English
    // hints.
    for (int i = 0; i < 200; ++i) seen.insert(messages->make_message("puzzle_hint", "fa_IR"));
    EXPECT_EQ(seen, kHints);
    // The fallback counts here too: a locale without its own row still has the template if English
    // does.
    EXPECT_TRUE(messages->has_template("puzzle_hint", "de"));
    EXPECT_FALSE(messages->has_template("nothing_here"));
}

TEST_F(MessageServicesTest, UnknownKeyComesBackAsItselfUnlessTheContentStoreHasIt) {
    log.watch(*messages, {"message_request_failed", "message_generated"});
    EXPECT_EQ(messages->make_message("no_such_key", "fa_IR"), "no_such_key");
    // The failure signal carries the normalised locale, fa_IR as fa-ir, and message_generated is
    // not emitted for a key that merely comes back as itself.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"message_request_failed no_such_key fa-ir"}));

    // The content store joins after the message engine is already in the tree, so the engine has
    // to find it when a message is made and not only at its own start.
    auto* content = add("ContentManager", new ContentManager());
    content->register_content("message", "farewell_fa", "  ");  // blank texts do not count
    content->register_content("message", "farewell_en", "Bye {player_name}");
    // The lookup appends the language to the key: farewell_fa is blank and passed over,
    // farewell_en is used, and its placeholder is filled like that of a template.
    EXPECT_EQ(messages->make_message("farewell", "fa_IR", eng::Dictionary{{"player_name", "Sam"}}), "Bye Sam");
}

TEST_F(MessageServicesTest, PlaceholdersFillFromTheContext) {
    // Registered as en_US and requested as en-us: both spellings must lead to the same row. Each
    // occurrence of a placeholder is replaced, and context entries the text does not use are
    // ignored.
    messages->register_template("greet", "en_US", eng::Array{"Hi {player_name}, {player_name}!"});
    EXPECT_EQ(messages->make_message("greet", "en-us", eng::Dictionary{{"player_name", "Sam"}, {"unused", 1}}),
              "Hi Sam, Sam!");
    auto* profile = add(UserProfileManager::kGlobalName, new UserProfileManager());
    profile->set_profile_value("display_name", "Ava");
    // A registration replaces the built-in hints for that key and locale. If it were added to
    // them, the exact comparisons below could receive one of the other hints.
    messages->register_template("puzzle_hint", "en", eng::Array{"{player_name}: corners first"});
    EXPECT_EQ(messages->make_guidance_message("en", {}), "Ava: corners first");
    // A name in the context wins over the profile's display_name, which only fills the gap when
    // the context has none.
    EXPECT_EQ(messages->make_guidance_message("en", eng::Dictionary{{"player_name", "Bo"}}), "Bo: corners first");
}

TEST_F(MessageServicesTest, GuidanceSpeaksAtItsPriorityOnlyWithVoiceOn) {
    auto* guidance = add("GuidanceManager", new GuidanceManager());
    auto* settings = add(AccessibilitySettings::kGlobalName, new AccessibilitySettings());
    settings->voice_enabled = false;
    // The text is returned even with voice off, so a caller can still display it; only the speech
    // is left out.
    const std::string silent = guidance->speak_success("en", {});
    EXPECT_FALSE(silent.empty());
    EXPECT_TRUE(spoken().empty());

    settings->voice_enabled = true;
    const std::string text = guidance->speak_success("en", {});
    // The expected line is built from the returned text, so the check holds whichever variant was
    // picked. The director sees the id with a guidance_ prefix.
    EXPECT_EQ(spoken(), (std::vector<std::string>{"guidance_puzzle_success " + text + " en"}));
    // A key with neither a rule nor a template passes through unchanged.
    EXPECT_EQ(guidance->request_guidance("unruled_key"), "unruled_key");
}

TEST_F(MessageServicesTest, FreeTextIsSpokenAndShownAtOnce) {
    auto* guidance = add("GuidanceManager", new GuidanceManager());
    // The settings are left at their defaults, and the checks below rely on those having both
    // voice and subtitles on.
    add(AccessibilitySettings::kGlobalName, new AccessibilitySettings());
    auto* subtitles = add(SubtitleManager::kGlobalName, new SubtitleManager());
    log.watch(*guidance, {"guidance_spoken"});
    EXPECT_EQ(guidance->show_guidance("  Look at the sky  "), "Look at the sky");
    EXPECT_EQ(spoken(), (std::vector<std::string>{"guidance_free_text Look at the sky en"}));
    EXPECT_EQ(subtitles->get_current_text(), "Look at the sky");
    // The signal names the key free_text, while the director received it as guidance_free_text.
    // The text is trimmed once, so the return value, the speech, the subtitle and the signal
    // agree.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"guidance_spoken free_text Look at the sky en"}));
    // Text that is blank after trimming gives an empty result.
    EXPECT_EQ(guidance->show_guidance("   "), "");
}

TEST_F(MessageServicesTest, CelebrateSpeaksTheLineAndCountsIt) {
    auto* mascot = add("MascotManager", new MascotManager());
    auto* analytics = add("AnalyticsManager", new AnalyticsManager());
    log.watch(*mascot, {"mascot_state_changed"});
    mascot->celebrate();
    EXPECT_EQ(mascot->current_state, "reward");
    EXPECT_EQ(spoken(), (std::vector<std::string>{"mascot_great_job Great job. You solved it well. en"}));
    // An ASSERT, because the next line reads element 0 and must not run on an empty queue.
    ASSERT_EQ(analytics->queue_size(), 1);
    const eng::Dictionary record = analytics->get_queue()[0].as_dictionary();
    EXPECT_EQ(record.get("name"), eng::Variant("mascot_message"));
    // The analytics record holds the key without the mascot_ prefix that the speech item carries.
    EXPECT_EQ(record.get("data"), eng::Variant(eng::Dictionary{{"message_key", "great_job"}, {"locale", "en"}}));
    EXPECT_EQ(log.lines, (std::vector<std::string>{"mascot_state_changed reward"}));
}

TEST_F(MessageServicesTest, MascotLinesFollowTheLocaleKey) {
    auto* mascot = add("MascotManager", new MascotManager());
    log.watch(*mascot, {"mascot_message_spoken", "mascot_message_requested"});
    mascot->register_message("cheer", "fa_IR", "IR");
    mascot->register_message("cheer", "fa", "FA");
    // Clears the log, speaks once and returns the spoken signal's line, or an empty string when
    // nothing was spoken. The log then holds the signals of this one call, which the check after
    // "de" depends on.
    const auto line_for = [&](const std::string& locale) {
        log.lines.clear();
        mascot->speak_message("cheer", locale);
        const auto lines = log.named("mascot_message_spoken");
        return lines.empty() ? std::string() : lines[0];
    };
    EXPECT_EQ(line_for("fa-IR"), "mascot_message_spoken cheer IR fa-ir");
    EXPECT_EQ(line_for("fa_ir"), "mascot_message_spoken cheer IR fa-ir");
    // There is no row for fa-af, so the language row fa supplies the text, but the signal still
    // reports the requested locale, fa-af.
    EXPECT_EQ(line_for("fa_AF"), "mascot_message_spoken cheer FA fa-af");
    EXPECT_EQ(line_for("de"), "") << "no English line for this key";
    // The request is announced even when no line is found, so mascot_message_requested alone does
    // not mean that something was said.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"mascot_message_requested cheer de"}));

    auto* profile = add(UserProfileManager::kGlobalName, new UserProfileManager());
    profile->set_profile_value("locale", "fa_IR");
    EXPECT_EQ(line_for(""), "mascot_message_spoken cheer IR fa-ir") << "a blank locale takes the profile's";
}
