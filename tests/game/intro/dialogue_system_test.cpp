// The intro's dialogue and subtitle service: text and speaker look-up, the
// language and text direction, the cleaning, and the reading time on the
// fake clock.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/os/log.h"
#include "engine/scene/headless_loop.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/label.h"
#include "engine/ui/rich_text_label.h"
#include "game/i18n/i18n_contract.h"
#include "game/intro/dialogue_system.h"
#include "game/intro/intro_contract.h"
#include "tests/support/signal_log.h"

using game::intro::DialogueSystem;
namespace intro = game::intro::contract;
namespace i18n = game::i18n::contract;

namespace {

// An interface-text service that knows a few texts in its current locale.
class FakeTexts : public eng::Node {
    ENG_CLASS(FakeTexts, eng::Node)

public:
    std::string locale = "en";
    std::map<std::string, std::string> texts;

    // Ignores the locale and fallback it is given. An unknown key comes back unchanged, as from
    // I18nService without a fallback, and this is how a caller can recognise a miss.
    std::string translate_key(const std::string& key, const std::string&, const std::string&) const {
        auto found = texts.find(key);
        return found != texts.end() ? found->second : key;
    }
    std::string get_current_locale() const { return locale; }

private:
    static void bind_members(eng::ClassInfo& c) {
        // Bound under the contract's names, so the dialogue service can call the fake without
        // knowing its type.
        c.method(i18n::translate_key, &FakeTexts::translate_key, {"key", "locale", "fallback"});
        c.method(i18n::get_current_locale, &FakeTexts::get_current_locale);
        c.signal(i18n::locale_changed, {"new_locale", "is_rtl"});
    }
};

class DialogueSystemTest : public ::testing::Test {
protected:
    // Declared before the tree so that it is already recording when nodes are made and outlives
    // them when the test ends.
    eng::log::Capture capture;
    eng::SceneTree tree;
    eng::HeadlessLoop loop{tree};
    eng::Label* subtitle = nullptr;
    eng::Label* actor = nullptr;
    SignalLog signals;

    // An intro scene with the two labels; `texts` is installed first when given.
    DialogueSystem& start(FakeTexts* texts = nullptr) {
        if (texts != nullptr) {
            // The name I18nService is registered under. The fake joins the tree before the
            // dialogue service, so it can be found when that one starts.
            texts->set_name("QbkI18nService");
            tree.get_root()->add_child(texts);
        }
        auto* scene = new eng::Node();
        scene->set_name("IntroScene");
        subtitle = new eng::Label();
        subtitle->set_name("Subtitle");
        actor = new eng::Label();
        actor->set_name("ActorName");
        scene->add_child(subtitle);
        scene->add_child(actor);
        auto* service = new DialogueSystem();
        service->set_name("DialogueSystem");
        // The scene is put together outside the tree and added last, so both labels are in place
        // by the time the service enters the tree.
        scene->add_child(service);
        tree.get_root()->add_child(scene);
        // Signals are recorded from here on; whatever the service might send while entering the
        // tree is not in the list.
        signals.watch(*service, {intro::dialogue_started, intro::dialogue_finished});
        return *service;
    }
};

TEST_F(DialogueSystemTest, BlankKeysShowNothingAndOnlyPlayingLogsThem) {
    DialogueSystem& service = start();
    // Drops what was logged during start-up, so that the next check sees only the blank key.
    capture.clear();
    service.show_dialogue_text("   ");
    EXPECT_FALSE(capture.contains("DialogueSystem:"));
    service.play_dialogue("   ");
    EXPECT_TRUE(capture.contains("DialogueSystem: Empty dialogue key ignored."));
    service.play_dialogue("no_such_line");
    EXPECT_TRUE(capture.contains("DialogueSystem: Missing dialogue key: no_such_line"));
    EXPECT_TRUE(signals.lines.empty());
    EXPECT_EQ(subtitle->get_text(), "");
}

TEST_F(DialogueSystemTest, APieceLineShowsTheTableTextWithoutSpeakerAndFinishesAfterItsReadingTime) {
    DialogueSystem& service = start();
    // A speaker left over from an earlier line; it must be cleared by a line that has none.
    actor->set_text("Squirrel");
    service.play_dialogue(" piece_0106 ");
    EXPECT_EQ(subtitle->get_text(), "Stay patient.");
    EXPECT_EQ(actor->get_text(), "");
    EXPECT_EQ(signals.lines, std::vector<std::string>{"dialogue_started piece_0106"});
    // Two words take the shortest reading time, 1.6 seconds: nothing has finished at 1.5, and the
    // line is done by 1.7.
    loop.advance_seconds(1.5);
    EXPECT_EQ(signals.named("dialogue_finished").size(), 0u);
    loop.advance_seconds(0.2);
    EXPECT_EQ(signals.named("dialogue_finished"), std::vector<std::string>{"dialogue_finished piece_0106"});
    EXPECT_EQ(subtitle->get_text(), "Stay patient.");  // the label keeps the last line
}

// An empty key stands for "squirrel_opening" here, whereas play_dialogue() ignores a blank one.
TEST_F(DialogueSystemTest, PlayLineWithoutAKeyPlaysTheOpening) {
    DialogueSystem& service = start();
    service.play_line("");
    EXPECT_EQ(signals.lines, std::vector<std::string>{"dialogue_started squirrel_opening"});
    EXPECT_EQ(actor->get_text(), "Squirrel");
}

// Each word counts 0.38 seconds, with 1.6 as the least. Five words give 1.9 and ten give 3.8,
// while four would give 1.52 and are raised to 1.6. Empty pieces between double spaces are not
// counted: nine pieces would give 3.42 instead of 1.9.
TEST_F(DialogueSystemTest, ReadingTimeCountsWordsSplitAtSingleSpaces) {
    struct Case { const char* text; double seconds; };
    for (const Case& c : {Case{"one two three four", 1.6}, Case{"one two three four five", 1.9},
                          Case{"a b c d e f g h i j", 3.8}, Case{"one  two  three  four  five", 1.9},
                          Case{"", 1.6}}) {
        EXPECT_NEAR(DialogueSystem::line_duration(c.text), c.seconds, 1e-9) << c.text;
    }
}

TEST_F(DialogueSystemTest, LocaleCodesReduceToTheirLanguageAndSetTheTextDirection) {
    DialogueSystem& service = start();
    struct Case { const char* code; const char* language; bool rtl; };
    // One service goes through all the codes, so each step also shows that the direction and
    // alignment of the one before are undone.
    for (const Case& c : {Case{"fa_IR", "fa", true}, Case{"fa-IR", "fa", true}, Case{"PT-br", "pt", false},
                          Case{"  ", "en", false}, Case{"ps", "ps", true}, Case{"sd", "sd", true},
                          Case{"he", "he", true}, Case{"de_DE", "de", false}}) {
        service.set_locale(c.code);
        EXPECT_EQ(service.get_locale(), c.language) << c.code;
        EXPECT_EQ(subtitle->get_layout_direction(),
                  c.rtl ? eng::Control::LAYOUT_DIRECTION_RTL : eng::Control::LAYOUT_DIRECTION_LTR) << c.code;
        // Right to left moves both labels to the right. Otherwise the subtitle is centred and the
        // speaker's name sits on the left.
        EXPECT_EQ(subtitle->get_horizontal_alignment(),
                  c.rtl ? eng::Control::HORIZONTAL_ALIGNMENT_RIGHT : eng::Control::HORIZONTAL_ALIGNMENT_CENTER);
        EXPECT_EQ(actor->get_horizontal_alignment(),
                  c.rtl ? eng::Control::HORIZONTAL_ALIGNMENT_RIGHT : eng::Control::HORIZONTAL_ALIGNMENT_LEFT);
    }
    // German has no column of its own: the English one answers.
    service.set_locale("de");
    service.show_dialogue_text("squirrel_intro");
    EXPECT_EQ(subtitle->get_text(), "Welcome to Quillbrook!");
}

TEST_F(DialogueSystemTest, ThePersianTextOfTheServiceWinsAndIsLaidOutRightToLeft) {
    auto* texts = new FakeTexts();
    texts->locale = "fa-IR";
    texts->texts["squirrel_intro"] = "به کوئیل‌بروک خوش آمدی!";
    DialogueSystem& service = start(texts);
    // The language is taken from the text service at start, cut down from "fa-IR" to "fa", without
    // a call to set_locale().
    EXPECT_EQ(service.get_locale(), "fa");
    service.play_dialogue("squirrel_intro");
    EXPECT_EQ(subtitle->get_text(), "به کوئیل‌بروک خوش آمدی!");
    EXPECT_EQ(actor->get_text(), "Squirrel");
    EXPECT_EQ(subtitle->get_layout_direction(), eng::Control::LAYOUT_DIRECTION_RTL);
    EXPECT_EQ(subtitle->get_horizontal_alignment(), eng::Control::HORIZONTAL_ALIGNMENT_RIGHT);
    // The service's own locale signal moves the language; its flag is ignored.
    texts->emit_signal(i18n::locale_changed, std::string("en_GB"), true);
    EXPECT_EQ(service.get_locale(), "en");
    // The signal said right to left for "en_GB", but the direction is worked out from the
    // language, so the label turns left to right.
    EXPECT_EQ(subtitle->get_layout_direction(), eng::Control::LAYOUT_DIRECTION_LTR);
}

// These keys are not in the built-in table, so the speaker comes from the start of the key.
// "owl_tip" comes last on purpose: its empty speaker must also wipe the "Squirrel" left by the
// line before.
TEST_F(DialogueSystemTest, AKeyOnlyTheServiceKnowsTakesItsSpeakerFromTheKey) {
    auto* texts = new FakeTexts();
    texts->texts = {{"farmer_tip", "Water the seeds."}, {"squirrel_tip", "Look up!"}, {"owl_tip", "Hoot."}};
    DialogueSystem& service = start(texts);
    struct Case { const char* key; const char* speaker; };
    for (const Case& c : {Case{"farmer_tip", "Farmer"}, Case{"squirrel_tip", "Squirrel"}, Case{"owl_tip", ""}}) {
        service.show_dialogue_text(c.key);
        EXPECT_EQ(actor->get_text(), c.speaker) << c.key;
    }
    EXPECT_EQ(subtitle->get_text(), "Hoot.");
}

// The two prefixes are tried once each, in a fixed order. After "Girl:" is removed the text is not
// searched for "Level:" again, so "Girl: Level: Hello" keeps its "Level:". Case and spaces before
// the colon don't matter, but the word must match in full.
TEST_F(DialogueSystemTest, CleaningDropsLevelThenGirlPrefixesOnce) {
    struct Case { const char* raw; const char* shown; };
    for (const Case& c : {Case{"Level: Girl: Hello", "Hello"}, Case{"Girl: Level: Hello", "Level: Hello"},
                          Case{"  LEVEL : Hi  ", "Hi"}, Case{"girl :  Hi", "Hi"}, Case{"Levels: Hi", "Levels: Hi"}}) {
        EXPECT_EQ(DialogueSystem::clean_line(c.raw), c.shown) << c.raw;
    }
    // "Girl" as a speaker, in whatever case, is shown as no name at all; other names are only
    // trimmed.
    EXPECT_EQ(DialogueSystem::clean_speaker(" GiRl "), "");
    EXPECT_EQ(DialogueSystem::clean_speaker(" Farmer "), "Farmer");
}

// Both lines have ten words and take 3.8 seconds. The first starts at 0 and ends at 3.8, the
// second starts at 1.0 and ends at 4.8. The checks fall at 3.75, 3.85 and 4.85 seconds, so a new
// line neither cancels nor delays the one before it.
TEST_F(DialogueSystemTest, OverlappingLinesEachFinishAfterTheirOwnTime) {
    auto* texts = new FakeTexts();
    texts->texts = {{"first", "a b c d e f g h i j"}, {"second", "k l m n o p q r s t"}};
    DialogueSystem& service = start(texts);
    service.play_dialogue("first");
    loop.advance_seconds(1.0);
    service.play_dialogue("second");
    EXPECT_EQ(subtitle->get_text(), "k l m n o p q r s t");
    loop.advance_seconds(2.75);
    EXPECT_EQ(signals.named("dialogue_finished").size(), 0u);
    loop.advance_seconds(0.1);
    EXPECT_EQ(signals.named("dialogue_finished"), std::vector<std::string>{"dialogue_finished first"});
    loop.advance_seconds(1.0);
    EXPECT_EQ(signals.named("dialogue_finished"),
              (std::vector<std::string>{"dialogue_finished first", "dialogue_finished second"}));
}

// The search for a subtitle label stops at the first node with a matching name. "Subtitle" is a
// rich label and not a Label, so nothing is bound, and "IntroSubtitle" is not tried although it
// would fit.
TEST_F(DialogueSystemTest, ARichLabelUnderTheFirstNameLeavesTheSubtitleUnbound) {
    auto* scene = new eng::Node();
    auto* rich = new eng::RichTextLabel();
    rich->set_name("Subtitle");
    auto* plain = new eng::Label();
    plain->set_name("IntroSubtitle");
    auto* service = new DialogueSystem();
    scene->add_child(rich);
    scene->add_child(plain);
    scene->add_child(service);
    tree.get_root()->add_child(scene);
    EXPECT_EQ(service->subtitle_label(), nullptr);
    service->show_dialogue_text("celebration");
    EXPECT_EQ(plain->get_text(), "");
    // With no label to write to, the line goes to the log instead of being lost.
    EXPECT_TRUE(capture.contains("[SUBTITLE] Great job!"));
}

TEST_F(DialogueSystemTest, AFreedServiceSendsNoFinishForAWaitingLine) {
    DialogueSystem& service = start();
    service.play_dialogue("celebration");
    service.queue_free();
    // The line would have finished after 1.6 seconds, so 2.0 is long enough to catch a late
    // signal. The queued free takes effect as the loop runs, so `service` must not be used after
    // this.
    loop.advance_seconds(2.0);
    EXPECT_EQ(signals.named("dialogue_finished").size(), 0u);
}

}  // namespace
