// The real drawer on the headless loop over a stand-in engine: opening a
// word, the selected language, the word check, the views, the caches and the
// prime step, listening, the typed search and the live sentence.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>

#include "engine/os/log.h"
#include "engine/render/style_box_flat.h"
#include "engine/scene/engine_signals.h"
#include "engine/render/viewport.h"
#include "engine/scene/headless_loop.h"
#include "engine/scene/scene_tree.h"
#include "game/wordhelp/dictionary_visual_panel.h"
#include "tests/game/wordhelp/fake_collaborators.h"
#include "tests/support/signal_log.h"

using game::wordhelp::DictionaryVisualPanel;
using namespace wordhelp_test;

namespace {

// Opens a real drawer on a fake engine that answers for any word a test has not recorded, as in
// meaning of apple. Tests add records under word|language and sentences under sentence|language,
// act on the drawer, then read its rows, its cache, the engine's calls and the log.
class DrawerTest : public ::testing::Test {
protected:
    // Declared before the tree, so it is already recording when the nodes start up and still there
    // when they are destroyed.
    eng::log::Capture capture;
    eng::SceneTree tree;
    eng::HeadlessLoop loop{tree};
    FakeEngine* engine = nullptr;
    DictionaryVisualPanel* drawer = nullptr;

    void SetUp() override {
        engine = new FakeEngine();
        engine->set_name("GlobalVisualDictionaryEngine");
        tree.get_root()->add_child(engine);
        drawer = new DictionaryVisualPanel();
        drawer->set_name("DictionaryVisualPanel");
        // Set before the drawer enters the tree, so that no preload of its own adds to the lookups
        // the tests count.
        drawer->qbk_independent_preload_enabled_aaa = false;
        tree.get_root()->add_child(drawer);
        loop.step();
        // The engine is handed over after a frame has run with the drawer in the tree.
        drawer->configure(engine);
    }
    // Returns the text with its markup, so the tests also pin the bold labels and line breaks.
    std::string meaning() const { return drawer->meaning_box()->get_text(); }
    std::string examples() const { return drawer->examples_box()->get_text(); }
    std::string title() const { return drawer->word_title()->get_text(); }
    // Goes through the button's signal as a player's press does. The drawer treats this
    // differently from a call to set_selected_locale_aaa, which also announces the change.
    void press_language(const std::string& code) { drawer->language_button(code)->emit_signal(eng::signals::pressed); }
    bool logged(const std::string& fragment) const { return capture.contains(fragment); }
};

}  // namespace

TEST_F(DrawerTest, StartsHiddenAndOpensAWordWithItsCard) {
    EXPECT_FALSE(drawer->is_open());
    EXPECT_TRUE(logged("[DictionaryVisualPanel] PURE CONSUMER READY AAA -> click_load=false"));
    // The word is trimmed and lower-cased for the cache key, then shown in capitals in the title.
    drawer->show_word(" Apple ", "en");
    EXPECT_TRUE(drawer->is_open());
    EXPECT_EQ(title(), "🔊 APPLE");
    EXPECT_TRUE(drawer->payload_cached("apple|en"));
    EXPECT_EQ(meaning(), "[b]MEANING[/b]\n[b]English:[/b] meaning of apple");
    // A blank word is ignored and the word already open stays.
    drawer->show_word("   ", "en");
    EXPECT_EQ(drawer->last_word(), "apple");
    // The root lets presses outside the panel through; the panel keeps its own.
    EXPECT_EQ(drawer->root_view()->get_mouse_filter(), eng::Control::MOUSE_FILTER_IGNORE);
    EXPECT_EQ(drawer->panel()->get_mouse_filter(), eng::Control::MOUSE_FILTER_STOP);
    drawer->close_button()->emit_signal(eng::signals::pressed);
    EXPECT_FALSE(drawer->is_open());
}

// A locale given by the caller sets the language until a button is pressed. From then on the
// pressed language wins over the caller's.
TEST_F(DrawerTest, CallerLocaleHoldsUntilThePlayerPicksOne) {
    // Region, spaces and case are dropped: es-MX and es_MX both give es. What is left must be one
    // of the 13 languages, otherwise English is used, as for pt-BR and he.
    const std::pair<const char*, const char*> cases[] = {
        {"es-MX", "es"}, {"es_MX", "es"}, {"fa_IR", "fa"}, {" FA ", "fa"}, {"zh-TW", "zh"},
        {"pt-BR", "en"}, {"auto", "en"},  {"", "en"},      {"he", "en"},
    };
    for (const auto& [locale, code] : cases) {
        drawer->show_word("apple", locale);
        EXPECT_EQ(drawer->get_selected_locale_aaa(), code) << locale;
    }
    // Watching starts after the loop, so the changes made by the cases above are not in the log.
    SignalLog signals;
    signals.watch(*drawer, {help::dictionary_locale_changed});
    press_language("fr");
    EXPECT_TRUE(signals.lines.empty());  // a press emits nothing
    // The caller asks for German, but the French press before it still holds.
    drawer->show_word("apple", "de");
    EXPECT_EQ(drawer->get_selected_locale_aaa(), "fr");
    EXPECT_EQ(meaning(), "[b]MEANING[/b]\n[b]Français:[/b] fr apple\n[b]English:[/b] meaning of apple");
    // Exactly one highlighted button: the pressed language's.
    int highlighted = 0;
    for (const char* code : {"en", "fa", "ar", "fr", "es", "de", "tr", "ru", "uk", "zh", "ja", "hi", "ko"}) {
        // The highlighted button is told by the green part of its background. A style of another
        // kind makes the cast null and counts as not highlighted.
        const auto* style = dynamic_cast<const eng::StyleBoxFlat*>(
            drawer->language_button(code)->get_theme_stylebox("normal").get());
        highlighted += style != nullptr && std::abs(style->get_bg_color().g - 0.58) < 1e-6;
    }
    EXPECT_EQ(highlighted, 1);
    // The setter does emit, and it sends the short code ja rather than the locale it was given.
    drawer->set_selected_locale_aaa("ja-JP");
    EXPECT_EQ(signals.lines, (std::vector<std::string>{"dictionary_locale_changed_aaa ja"}));
}

TEST_F(DrawerTest, MeaningFieldLines) {
    // Both meanings are the same word on purpose. Dropping one as a duplicate would lose a
    // labelled line.
    engine->records.set("pear|fr", eng::Dictionary{{"word", "pear"}, {"localized_meaning", "poire"},
                                                   {"english_meaning", "poire"}});
    engine->records.set("void|en", eng::Dictionary{{"word", "void"}});
    press_language("fr");
    drawer->show_word("pear");
    // Equal French and English meanings: both lines, no bare line between.
    EXPECT_EQ(meaning(), "[b]MEANING[/b]\n[b]Français:[/b] poire\n[b]English:[/b] poire");
    // The setter replaces even a language that the player pressed.
    drawer->set_selected_locale_aaa("en");
    drawer->show_word("void");
    EXPECT_EQ(meaning(), "[b]MEANING[/b]\nNo verified meaning was found in the active dictionary banks.");
}

TEST_F(DrawerTest, RecordTextsCannotOpenMarkup) {
    // Square brackets from a record are swapped for their full-width forms, so the text stays
    // readable but no longer parses as a tag.
    engine->records.set("evil|en", eng::Dictionary{{"word", "evil"},
                                                   {"english_meaning", "[url=https://x]tap[/url] [b]big[/b]"},
                                                   {"related_words", eng::Array{"[i]x[/i]"}}});
    drawer->show_word("evil");
    EXPECT_EQ(meaning().find("[url"), std::string::npos);
    // The parsed text is read because it leaves out real tags. Finding the brackets there shows
    // that they are displayed as characters.
    EXPECT_NE(drawer->meaning_box()->get_parsed_text().find("［url=https://x］tap"), std::string::npos);
    EXPECT_EQ(drawer->related_line()->get_text(), "Related Words: ［i］x［/i］");
}

// The engine may answer with another form of the word asked for. run belongs to the family of
// running and is accepted. child does not match children, whose family key is children itself, so
// that answer is refused.
TEST_F(DrawerTest, WordCheckAcceptsTheFamilyAndRetriesOnce) {
    engine->records.set("running|en", eng::Dictionary{{"word", "run"}, {"english_meaning", "to move fast"}});
    engine->records.set("children|en", eng::Dictionary{{"word", "child"}, {"english_meaning", "a young person"}});
    drawer->show_word("running");
    EXPECT_EQ(meaning(), "[b]MEANING[/b]\n[b]English:[/b] to move fast");
    drawer->show_word("children");
    // A refused answer is asked for once more. After the second refusal the drawer opens on the
    // word with the no-meaning text.
    EXPECT_EQ(engine->count("word children|en"), 2);  // the first ask and the one retry
    EXPECT_EQ(title(), "🔊 CHILDREN");
    EXPECT_EQ(meaning(), "[b]MEANING[/b]\nNo verified meaning was found in the active dictionary banks.");
    EXPECT_TRUE(logged("LOOKUP DISPLAY FALLBACK AAA -> word=children reason=payload_word_mismatch:child"));
    // The refused record must stay out of the cache, where it would be taken for a good answer.
    EXPECT_FALSE(drawer->payload_cached("children|en"));
}

TEST_F(DrawerTest, WithoutAnEngineEveryOpeningFails) {
    // This drawer is never given an engine. One does stand in the tree, and the engine_missing
    // reason in the log shows that the drawer does not pick it up by itself.
    auto* lonely = new DictionaryVisualPanel();
    lonely->qbk_independent_preload_enabled_aaa = false;
    tree.get_root()->add_child(lonely);
    loop.step();
    lonely->show_word("apple");
    EXPECT_TRUE(lonely->is_open());
    EXPECT_EQ(lonely->meaning_box()->get_text(),
              "[b]MEANING[/b]\nNo verified meaning was found in the active dictionary banks.");
    // Without a record the sentence field shows a dash, and the drawer still opens.
    EXPECT_EQ(lonely->examples_box()->get_text(), "[b]SENTENCE[/b]\n—");
    EXPECT_TRUE(logged("reason=engine_missing"));
}

TEST_F(DrawerTest, RelatedWordsShowTheFirstFiveNonBlank) {
    // Seven entries with one blank: the blank is passed over without using up a place, so seed is
    // the fifth word and forest is left out.
    engine->records.set("tree|en", eng::Dictionary{{"word", "tree"}, {"english_meaning", "a plant"},
                                                   {"related_words", eng::Array{"leaf", " ", "root", "branch", "bark",
                                                                                "seed", "forest"}}});
    drawer->show_word("tree");
    EXPECT_EQ(drawer->related_line()->get_text(), "Related Words: leaf, root, branch, bark, seed");
}

// The spoken form comes from tts_safe_word. apple is sent with a capital because the drawer passes
// on its display form, and both word fields carry the same text.
TEST_F(DrawerTest, ListenSendsTheSpeechSafeWordInTheDrawerLanguage) {
    auto* speaker = new FakeSpeaker();
    speaker->set_name("PronunciationAudioManager");
    // The manager joins the tree after the drawer was set up, so the drawer has to find it later.
    // The log line names the path where it did.
    tree.get_root()->add_child(speaker);
    const std::pair<const char*, const char*> cases[] = {{"e", "letter E"}, {"i", "I"}, {"ox", "ox"}, {"apple", "Apple"}};
    for (const auto& [word, spoken] : cases) {
        drawer->show_word(word, "fa");
        drawer->listen_button()->emit_signal(eng::signals::pressed);
        // Stops the test here if nothing was sent, since back() on an empty list is undefined.
        ASSERT_FALSE(speaker->payloads.empty());
        EXPECT_EQ(speaker->payloads.back().get("word").as_string(), spoken);
        EXPECT_EQ(speaker->payloads.back().get("pronunciation_word").as_string(), spoken);
        EXPECT_EQ(speaker->payloads.back().get("locale").as_string(), "fa");
    }
    EXPECT_TRUE(logged("PRONUNCIATION MANAGER BOUND AAA -> /root/PronunciationAudioManager"));
}

// Listening without a manager leaves one warning and otherwise does nothing.
TEST_F(DrawerTest, ListenWithoutAManagerWarns) {
    drawer->show_word("apple");
    drawer->speak_current();
    EXPECT_EQ(capture.warnings(), (std::vector<std::string>{"[DictionaryVisualPanel] PronunciationAudioManager not found."}));
}

// After an opening, the drawer fetches the word's other record in later frames so that a change of
// language finds it ready. The test follows such a run from waiting, through filling, to its end.
TEST_F(DrawerTest, PrimeFillsTheSelectedLanguageAndEnglishOneFrameApart) {
    // While the engine reports that it is not loaded, no run may fill the cache, however many
    // frames pass.
    engine->loaded = false;
    drawer->show_word("cat", "fr");
    loop.step_frames(3);
    EXPECT_FALSE(drawer->payload_cached("cat|en"));  // waits for the engine's finished load
    engine->loaded = true;
    drawer->show_word("cat", "fr");
    // Two frames are enough for both languages. The two after the cache checks let the run finish
    // before it is asked whether it still goes on.
    loop.step();
    loop.step();
    EXPECT_TRUE(drawer->payload_cached("cat|fr"));
    EXPECT_TRUE(drawer->payload_cached("cat|en"));
    loop.step_frames(2);
    EXPECT_FALSE(drawer->prime_running());
    // A press while a run is under way: the run stops and the new language is primed after it.
    drawer->show_word("dog", "en");
    loop.step();
    press_language("de");
    // Six frames leave time for the old run to stop and for a new one to fill German and English.
    loop.step_frames(6);
    EXPECT_TRUE(drawer->payload_cached("dog|de"));
    EXPECT_TRUE(drawer->payload_cached("dog|en"));
    EXPECT_FALSE(drawer->prime_running());
}

// The ready signal means that earlier answers may be out of date. The cache is emptied at each
// signal, but an open drawer is redrawn for the first one only.
TEST_F(DrawerTest, EngineReadyEmptiesCachesAndRedrawsAnOpenDrawerOnce) {
    drawer->show_word("apple");
    drawer->hide_panel();
    // The generation number rises with each redraw, so an equal number shows that the rows were
    // not drawn again.
    auto generation = drawer->render_generation();
    engine->emit_signal(dict::dictionary_master_ready_aaa, eng::Dictionary());
    EXPECT_EQ(drawer->payload_cache_size(), 0u);
    EXPECT_FALSE(drawer->is_open());  // a closed drawer does not pop up again
    EXPECT_EQ(drawer->render_generation(), generation);
    // The signal that came while the drawer was closed did not use up its single redraw, as the
    // next one shows.
    drawer->show_word("apple");
    generation = drawer->render_generation();
    engine->emit_signal(dict::dictionary_master_ready_aaa, eng::Dictionary());
    EXPECT_EQ(drawer->render_generation(), generation + 1);
    EXPECT_TRUE(drawer->payload_cached("apple|en"));  // redrawn from a fresh answer
    engine->emit_signal(dict::dictionary_master_ready_aaa, eng::Dictionary());
    EXPECT_EQ(drawer->render_generation(), generation + 1);  // once per drawer
    EXPECT_EQ(drawer->payload_cache_size(), 0u);
    // The three lookups are the first opening, the opening after the cache was emptied, and the
    // redraw. The last signal causes none.
    EXPECT_EQ(engine->count("word apple|en"), 3);
}

// The typed text is resolved to an English word, that word is opened, and the status line then
// pairs the typed text with its meaning in the selected language.
TEST_F(DrawerTest, TypedSearchReportsOnTheStatusLine) {
    engine->typed.set("سیب", "apple");
    engine->records.set("apple|fr", eng::Dictionary{{"word", "apple"}, {"localized_meaning", "pomme"},
                                                    {"english_meaning", "a fruit"}});
    // Spaces alone count as no input: the player is asked to type and no word is opened.
    drawer->search_input()->set_text("   ");
    drawer->search_typed_word_13lang_aaa();
    EXPECT_EQ(drawer->search_status()->get_text(), "Please type a word.");
    EXPECT_EQ(drawer->last_word(), "");
    // A press also rewrites the status line in the new language.
    press_language("fr");
    EXPECT_EQ(drawer->search_status()->get_text(), "Langue d’entrée : auto • Résultat : Français");
    drawer->search_input()->set_text("سیب");
    // Submitting from the input field must lead to the same search as the direct call.
    drawer->search_input()->emit_signal(eng::signals::text_submitted, std::string("سیب"));
    EXPECT_EQ(drawer->search_status()->get_text(), "Trouvé : سیب → pomme");
    EXPECT_EQ(title(), "🔊 APPLE");
    // The mark in the payload tells a record reached by typing from one opened by its word.
    EXPECT_TRUE(drawer->last_payload().has("typed_input"));
    EXPECT_TRUE(logged("USER 13LANG SEARCH AAA -> typed=سیب resolved=apple target=fr"));
    // Typed searches in other scripts resolve to their English word too.
    const char* scripts[] = {"りんご", "яблоко", "تفاحة", "苹果", "사과", "सेब", "Apfel"};
    // The words are all registered first, then searched one after another. French stays selected,
    // so every one of them ends in pomme.
    for (const char* typed : scripts) engine->typed.set(typed, "apple");
    for (const char* typed : scripts) {
        drawer->search_input()->set_text(typed);
        drawer->search_typed_word_13lang_aaa();
        EXPECT_EQ(drawer->search_status()->get_text(), std::string("Trouvé : ") + typed + " → pomme");
    }
    // A record without a meaning in the language reports its English.
    engine->records.set("zzz|fr", eng::Dictionary{{"word", "zzz"}, {"localized_meaning", ""}, {"english_meaning", "z"}});
    drawer->search_input()->set_text("zzz");
    drawer->search_typed_word_13lang_aaa();
    EXPECT_EQ(drawer->search_status()->get_text(), "Trouvé : zzz → z");
    EXPECT_EQ(title(), "🔊 ZZZ");
}

// An engine that can only look up words has no typed search, and the drawer reports this on its
// status line.
TEST_F(DrawerTest, TypedSearchWithoutTheEngineFeature) {
    auto* plain = new WordOnlyEngine();
    tree.get_root()->add_child(plain);
    // A second configure replaces the engine given in SetUp.
    drawer->configure(plain);
    drawer->search_input()->set_text("apple");
    drawer->search_typed_word_13lang_aaa();
    EXPECT_EQ(drawer->search_status()->get_text(), "Replace the new dictionary engine file.");
}

// The sentence on the puzzle board is shown with a word only if it contains that word. The two
// boards are of the same class, so the drawer can tell them apart only by their names and places
// in the tree.
TEST_F(DrawerTest, LiveSentenceFromTheBoardAndItsTranslation) {
    auto* host = new eng::Node();
    host->set_name("LivePuzzleForeground");
    tree.get_root()->add_child(host);
    auto* board = new FakeBoard();
    board->set_name("PuzzleBoard");
    // The label and the double space are there to be cleaned away before the sentence is shown or
    // looked up.
    board->generated_sentence_text = "Psychology lesson I  eat a red apple today.";
    host->add_child(board);
    auto* review = new FakeBoard();
    review->set_name("ReviewSnapshots");
    review->generated_sentence_text = "The banana in review.";
    tree.get_root()->add_child(review);
    // The key is the cleaned sentence in lower case with its full stop, followed by the language.
    engine->sentences.set("i eat a red apple today.|fr",
                          eng::Dictionary{{"mode", "sentence"}, {"localized_meaning", "Je mange une pomme rouge."}});

    drawer->show_word("apple", "fr");
    EXPECT_EQ(drawer->sentence_context(), "I eat a red apple today.");
    // The two invisible characters isolate the language's name, so that a right-to-left name such
    // as Persian cannot reorder the brackets round it.
    EXPECT_EQ(examples(), "[b]SENTENCE[/b]\nI eat a red apple today.\n\n[b]SMOOTH TRANSLATION (\u2068Français\u2069)[/b]\n"
                          "Je mange une pomme rouge.");
    // The last word is followed by its full stop: still a word of the sentence.
    drawer->show_word("today", "fr");
    EXPECT_EQ(drawer->sentence_context(), "I eat a red apple today.");
    // A word the sentence does not hold gets the template sentence instead.
    drawer->show_word("pear", "fr");
    EXPECT_EQ(drawer->sentence_context(), "");
    EXPECT_EQ(examples().rfind("[b]SENTENCE[/b]\n", 0), 0u);
    EXPECT_EQ(examples().find("eat a red"), std::string::npos);
    // A review node is never read.
    drawer->show_word("banana", "en");
    EXPECT_EQ(drawer->sentence_context(), "");
    // English shows the sentence alone; an unready translation is left out.
    drawer->set_selected_locale_aaa("en");
    drawer->show_word("apple");
    EXPECT_EQ(examples(), "[b]SENTENCE[/b]\nI eat a red apple today.");
    // The record exists, but its text says in German that the sentence is not available yet. The
    // drawer must recognise this as no translation and leave out the heading too.
    engine->sentences.set("i eat a red apple today.|de",
                          eng::Dictionary{{"mode", "sentence"}, {"localized_meaning", "Satz noch nicht verfügbar"}});
    // Changing the language redraws the open word, so show_word is not called again.
    drawer->set_selected_locale_aaa("de");
    EXPECT_EQ(examples(), "[b]SENTENCE[/b]\nI eat a red apple today.");
}

// Text that reads as a sentence gets another view: a fixed title, the explanation with its word
// list in place of an example, and an empty related line.
TEST_F(DrawerTest, SentenceView) {
    engine->sentences.set("i like cats.|fr", eng::Dictionary{{"mode", "sentence"}, {"sentence", "I like cats."},
                                                             {"localized_meaning", "J'aime les chats."},
                                                             {"beginner_explanation", "Look at each word."},
                                                             {"word_by_word_text", "I = je | like = aime"}});
    drawer->show_word("I like cats.", "fr");
    EXPECT_EQ(title(), "🔊 SENTENCE");
    EXPECT_EQ(meaning(), "[b]MEANING[/b]\n[b]English:[/b] I like cats.\n[b]Français:[/b] J'aime les chats.");
    EXPECT_EQ(examples(), "[b]SENTENCE[/b]\nLook at each word.\n[b]Word support:[/b] I = je | like = aime");
    EXPECT_EQ(drawer->related_line()->get_text(), "");
    drawer->set_selected_locale_aaa("en");
    EXPECT_EQ(meaning(), "[b]MEANING[/b]\n[b]English:[/b] I like cats.\nI like cats.");
}

// The sentence is taken from the first key that is present, even when that key is empty, and the
// word is used only if no sentence came out of it.
TEST_F(DrawerTest, ShowLessonPayloadTakesTheFirstPresentSentenceKey) {
    // The label goes and the double space shrinks, and the sentence wins over the word grow.
    drawer->show_lesson_payload(eng::Dictionary{{"sentence", "Growth lesson We  grow."}, {"word", "grow"}});
    EXPECT_EQ(drawer->last_word(), "We grow.");
    // sentence_text is present, so sentence is not read. As the chosen text is empty, the trimmed
    // word is opened.
    drawer->show_lesson_payload(eng::Dictionary{{"sentence_text", ""}, {"sentence", "ignored."}, {"word", " kite "}});
    EXPECT_EQ(drawer->last_word(), "kite");
}

// A card belongs to the word on show. The next opening must clear both picture and badge, or they
// would stand beside another word.
TEST_F(DrawerTest, VisualCardShowsOnlyPackagedPicturesUntilTheNextRender) {
    drawer->show_word("apple");
    drawer->_apply_ultra_visual_card_aaa("res://assets/backgrounds/puzzle/opening_a_apple.jpg", "Apple", "🍎", "fruit",
                                         "high", "photo_real");
    EXPECT_TRUE(drawer->visual_image()->is_visible());
    EXPECT_EQ(drawer->visual_badge()->get_text(), "⭐ 🌍 World visual memory • fruit • Photo Real");
    // A path outside the packaged resources shows no picture. The badge falls back to the emoji
    // and the word with a capital.
    drawer->_apply_ultra_visual_card_aaa("../../etc/hostname", "apple", "🍎", "fruit", "", "photo");
    EXPECT_FALSE(drawer->visual_image()->is_visible());
    EXPECT_EQ(drawer->visual_badge()->get_text(), "🍎 Visual clue • Apple • fruit");
    // Grammar words get a badge of their own and no picture, even at high quality.
    drawer->_apply_ultra_visual_card_aaa("", "the", "", "grammar", "high", "");
    EXPECT_EQ(drawer->visual_badge()->get_text(), "🔤 Grammar word • quick meaning, no heavy picture");
    drawer->show_word("apple");
    EXPECT_FALSE(drawer->visual_badge()->is_visible());
    EXPECT_FALSE(drawer->visual_image()->is_visible());
}

// A word got ready while the drawer is closed leaves the drawer as it was
// (closed, its word, record and language; only its hidden rows hold the
// word ready), has its record cached, and opens as it would have without
// the rehearsal. Another word opened instead shows its own rows.
TEST_F(DrawerTest, APreparedWordLeavesTheClosedDrawerAsItWasAndOpensTheSame) {
    drawer->show_word("dog", "en");
    drawer->hide_panel();
    // These are copies, kept to compare with the rows after other words have passed through them.
    const std::string shown_title = title(), shown_meaning = meaning(), shown_examples = examples();
    const auto generation = drawer->render_generation();
    // Clears the log so that the checks below see only what the rehearsal and the later opening
    // write.
    capture.clear();
    drawer->prepare_word("cat", "fr");
    EXPECT_EQ(title(), shown_title);  // nothing before the next frame
    // The rehearsal is spread over frames, and sixty are ample for it to finish.
    loop.step_frames(60);
    EXPECT_FALSE(drawer->is_open());
    EXPECT_EQ(drawer->last_word(), "dog");
    EXPECT_EQ(drawer->get_selected_locale_aaa(), "en");
    EXPECT_EQ(drawer->render_generation(), generation);
    EXPECT_EQ(drawer->last_payload().get("word").as_string(), "dog");
    // The hidden title already holds the new word while the drawer still counts dog as its last
    // one.
    EXPECT_EQ(title(), "🔊 CAT");
    EXPECT_TRUE(drawer->payload_cached("cat|fr"));
    EXPECT_FALSE(drawer->payload_cached("cat|en"));  // no prime for a word nobody opened
    EXPECT_FALSE(logged("FINAL CLEAN WORD MEANING SENTENCE AAA -> cat"));

    // Counts the engine's calls so far. An equal count after the opening proves that the rehearsed
    // record was used.
    const std::size_t lookups = engine->calls.size();
    drawer->show_word("cat", "fr");
    EXPECT_TRUE(drawer->is_open());
    EXPECT_EQ(engine->calls.size(), lookups);  // answered from the cache
    EXPECT_EQ(title(), "🔊 CAT");
    EXPECT_EQ(meaning(), "[b]MEANING[/b]\n[b]Français:[/b] fr cat\n[b]English:[/b] meaning of cat");
    // The opening line is logged when the player sees the word. The check above made sure that the
    // rehearsal did not write it.
    EXPECT_TRUE(logged("FINAL CLEAN WORD MEANING SENTENCE AAA -> cat locale=fr"));

    drawer->hide_panel();
    // Leaves bird in the hidden rows, so that opening dog has to replace all of them.
    drawer->prepare_word("bird", "en");
    loop.step_frames(60);
    drawer->show_word("dog", "en");
    EXPECT_EQ(title(), shown_title);
    EXPECT_EQ(meaning(), shown_meaning);
    EXPECT_EQ(examples(), shown_examples);
}

// The opening of a rehearsed word only shows its rows while each still
// holds what the finished rehearsal left; rows changed since (another
// word's rehearsal stopped half-way, a picture card, a new screen size) are
// set afresh, as an opening without the rehearsal sets them.
TEST_F(DrawerTest, AnOpeningOnlyShowsRowsThatStillHoldTheRehearsedWord) {
    // The size can be changed only through the viewport type, so the root is cast and checked
    // before use.
    auto* viewport = dynamic_cast<eng::Viewport*>(tree.get_root());
    ASSERT_NE(viewport, nullptr);
    viewport->set_size({1280, 720});
    // Collects what an opening sets and a disturbance may change: the texts, the badge and the
    // title's font size.
    const auto rows = [this] {
        return std::vector<std::string>{title(), meaning(), examples(), drawer->visual_badge()->get_text(),
                                        std::to_string(drawer->visual_badge()->is_visible()),
                                        std::to_string(drawer->word_title()->get_theme_font_size("font_size"))};
    };
    // Each entry names something that happens between the rehearsal and the opening. nothing is
    // the control case, the single one in which the prepared rows may be used as they are.
    const std::map<std::string, std::function<void()>> disturbances{
        {"nothing", [] {}},
        {"a stopped rehearsal of another word", [this] {
             drawer->prepare_word("a much longer entry of several words to shrink the fonts further", "en");
             // Two frames start the other rehearsal but leave it unfinished.
             loop.step_frames(2);
         }},
        {"a picture card", [this] { drawer->_apply_ultra_visual_card_aaa("", "cat", "🐱", "animal", "high", ""); }},
        {"a new screen size", [viewport] { viewport->set_size({1920, 1080}); }},
    };
    for (const auto& [disturbance, disturb] : disturbances) {
        // Undoes the size left by an earlier pass, since the map runs in the order of its names.
        viewport->set_size({1280, 720});
        drawer->show_word("dog", "en");
        // The drawer must be closed before prepare_word, which leaves an open drawer alone.
        drawer->hide_panel();
        drawer->prepare_word("cat", "en");
        loop.step_frames(60);
        disturb();
        drawer->show_word("cat", "en");
        EXPECT_EQ(drawer->opened_prepared_rows(), disturbance == "nothing") << disturbance;
        const std::vector<std::string> shown = rows();
        // Opening dog in between overwrites the rehearsed rows, so the second cat is built afresh
        // and serves as the model for the comparison.
        drawer->show_word("dog", "en");
        drawer->show_word("cat", "en");  // opened without a rehearsal
        EXPECT_FALSE(drawer->opened_prepared_rows());
        EXPECT_EQ(shown, rows()) << disturbance;
        EXPECT_EQ(title(), "🔊 CAT");
        drawer->hide_panel();
    }
}

// The board's sentence found as the finger came down on a word opens with
// that word, and with no other word opened instead.
TEST_F(DrawerTest, TheSentenceFoundOnThePressGoesWithThePressedWordOnly) {
    auto* board = new FakeBoard();
    board->set_name("PuzzleBoard");
    board->generated_sentence_text = "I eat a red apple today.";
    tree.get_root()->add_child(board);
    drawer->show_word("dog", "en");
    drawer->hide_panel();

    drawer->prepare_word("apple", "en");
    // The rehearsal of apple has had two frames when banana is opened, so a sentence found for
    // apple must not be carried over.
    loop.step_frames(2);
    drawer->show_word("banana", "en");
    EXPECT_EQ(drawer->sentence_context(), "");
    EXPECT_EQ(examples().find("eat a red"), std::string::npos);

    drawer->hide_panel();
    // Prepared with a capital and opened without one: both are the same word, so the sentence
    // found earlier still belongs to it.
    drawer->prepare_word("Apple", "en");
    loop.step_frames(60);
    drawer->show_word("apple", "en");
    EXPECT_EQ(drawer->sentence_context(), "I eat a red apple today.");
    EXPECT_EQ(examples().rfind("[b]SENTENCE[/b]\nI eat a red apple today.", 0), 0u);
}

// An open drawer is the player's: nothing is rehearsed on it. An opening in
// the middle of a rehearsal stands: the rehearsal stops and puts nothing back.
TEST_F(DrawerTest, APreparationNeverTouchesAShownWord) {
    drawer->show_word("dog", "en");
    drawer->prepare_word("cat", "en");
    loop.step_frames(60);
    EXPECT_EQ(title(), "🔊 DOG");
    EXPECT_FALSE(drawer->payload_cached("cat|en"));

    drawer->hide_panel();
    drawer->prepare_word("cat", "en");
    // Two frames put the rehearsal of cat under way, so the opening of bird interrupts it.
    loop.step_frames(2);
    drawer->show_word("bird", "en");
    // Runs on long enough for a rehearsal that had not stopped to overwrite the rows or close the
    // drawer.
    loop.step_frames(60);
    EXPECT_TRUE(drawer->is_open());
    EXPECT_EQ(drawer->last_word(), "bird");
    EXPECT_EQ(title(), "🔊 BIRD");
    EXPECT_EQ(meaning(), "[b]MEANING[/b]\n[b]English:[/b] meaning of bird");
}

// The font fit kept for a content gives the sizes that measuring it gives,
// on a screen tall enough for the touch controls' own height and on one so
// short that they are lowered.
TEST_F(DrawerTest, AKeptFontFitMatchesAMeasuredOne) {
    const auto font_sizes = [this] {
        std::vector<int> sizes;
        // The controls have different types, so the list names their common base.
        for (eng::Control* control : std::initializer_list<eng::Control*>{drawer->word_title(), drawer->meaning_box(),
                                                                          drawer->listen_button(), drawer->search_status()}) {
            // Rich text keeps its size under another theme name than the other controls do.
            sizes.push_back(control->get_theme_font_size(dynamic_cast<eng::RichTextLabel*>(control) ? "normal_font_size"
                                                                                                    : "font_size"));
        }
        // The button's least height goes in last, so that back() finds it below.
        sizes.push_back(int(drawer->listen_button()->get_custom_minimum_size().y));
        return sizes;
    };
    auto* viewport = dynamic_cast<eng::Viewport*>(tree.get_root());
    ASSERT_NE(viewport, nullptr);
    for (const auto& [screen, lowered] : {std::pair{eng::Vector2i(1920, 1080), false}, {eng::Vector2i(1280, 720), true}}) {
        viewport->set_size(screen);
        drawer->show_word("apple", "en");
        // This is the first opening at this size, so on the second screen a fit kept from the
        // first would show up as a wrong height.
        const std::vector<int> measured = font_sizes();
        // On the short screen the button is lowered to 48 or less, and on the tall one it stays
        // above that.
        EXPECT_EQ(measured.back() <= 48, lowered) << screen.y;
        // The long entry forces other sizes in between. If the kept fit were not put back for
        // apple, its smaller fonts would remain.
        drawer->show_word("a much longer entry of several words to shrink the fonts further", "en");
        drawer->show_word("apple", "en");
        EXPECT_EQ(font_sizes(), measured) << screen.y;
    }
}
