// The drawer answers the lesson's own words with the real banks: every word
// of the boards the route gives in the first 30 puzzles of each world at 12
// pieces, and every A to Z bank word, shows its meaning in English and in
// each language a bank holds it in; a long press on a real board does the
// same; the English line is an English meaning, not the word again, in every
// drawer language; a sentence the
// banks translate is shown in their translation; a word no bank holds is
// said to be unknown and nothing is spoken.
#include <algorithm>
#include <cstring>
#include <map>
#include <set>

#include "engine/core/json.h"
#include "engine/core/string_utils.h"
#include "engine/core/utf8.h"
#include "engine/input/key_events.h"
#include "engine/os/files.h"
#include "engine/ui/line_edit.h"
#include "game/board/board_word_key.h"
#include "game/dictionary/builtin_translations.h"
#include "game/dictionary/dictionary_languages.h"
#include "game/dictionary/visual_dictionary_engine.h"
#include "game/dictionary/word_keys.h"
#include "game/generator/generator_contract.h"
#include "game/generator/puzzle_generator.h"
#include "game/hub/hub_contract.h"
#include "game/lessons/az_word_bank.h"
#include "game/wordhelp/dictionary_visual_panel.h"
#include "game/wordhelp/drawer_texts.h"
#include "tests/game/hub/play_road_fixture.h"
#include "tests/support/sanitizer_build.h"

namespace hub_test {
namespace {

using game::wordhelp::DictionaryVisualPanel;
namespace gk = game::generator::contract::keys;

// What the packaged banks hold: word key, then language, then its texts.
using BankCells = std::map<std::string, std::map<std::string, std::set<std::string>>>;

void add_cells(BankCells& cells, const std::string& word, const eng::Variant& translations) {
    if (!translations.is_dictionary()) return;
    const std::string key = game::dictionary::word_key(word);
    for (const auto& [lang, text] : translations.as_dictionary()) {
        // A translation spelled like the English word ("album" in French) is
        // no translation to show: the English line says it.
        const std::string cell = eng::trim(text.to_string());
        if (!cell.empty() && (lang == "en" || !game::dictionary::repeats_word_key(cell, key))) cells[key][lang].insert(cell);
    }
}

// The banks as the files hold them; the level-4 and psychology rows marked
// for a translation review are not the dictionary's yet.
const BankCells& packaged_banks() {
    static const BankCells cells = [] {
        BankCells out;
        const auto read = [](const char* name) {
            const auto text = eng::files::read_text(std::string(QBK_SOURCE_DIR) + "/data/dictionary/" + name);
            return text ? eng::json_parse(*text).value : eng::Variant();
        };
        for (const char* name : {"quillbrook_full_merged_13lang_comprehensive.json",
                                 "quillbrook_kids_language_az_520_dictionary.json",
                                 "quillbrook_level4_300_real_13lang_complement_batch01.json"}) {
            const bool reviewed_only = std::string_view(name).find("level4") != std::string_view::npos;
            for (const eng::Variant& entry : read(name).as_dictionary().get("entries").as_array()) {
                const eng::Dictionary& row = entry.as_dictionary();
                if (reviewed_only && row.get("needs_translation_review").to_bool()) continue;
                add_cells(out, row.get("word").to_string(), row.get("translations"));
            }
        }
        const eng::Variant psychology = read("quillbrook_psychology_2500_dictionary_source_AAA.json");
        for (const eng::Variant& entry : psychology.as_dictionary().get("terms").as_array()) {
            const eng::Dictionary& row = entry.as_dictionary();
            if (!row.get("needs_translation_review").to_bool()) add_cells(out, row.get("key").to_string(), row.get("translations"));
        }
        return out;
    }();
    return cells;
}

// The word and the base forms it may stand for ("swims" for "swim",
// "families" for "family", "children" for "child").
std::vector<std::string> forms_of(const std::string& word) {
    static const std::map<std::string, std::string> irregular{{"children", "child"}, {"people", "person"},
                                                              {"grew", "grow"},      {"made", "make"},
                                                              {"was", "be"},         {"were", "be"}};
    std::vector<std::string> forms{word};
    const auto ends = [&word](const char* end) { return eng::ends_with(word, end) && word.size() > std::strlen(end) + 1; };
    const auto cut = [&word](std::size_t n) { return word.substr(0, word.size() - n); };
    if (const auto it = irregular.find(word); it != irregular.end()) forms.push_back(it->second);
    if (ends("ies")) forms.push_back(cut(3) + "y");
    if (ends("es")) forms.push_back(cut(2));
    if (ends("s") && !ends("ss")) forms.push_back(cut(1));
    for (const char* end : {"ing", "ed"}) {
        if (!ends(end)) continue;
        const std::string stem = cut(std::strlen(end));
        forms.push_back(stem);
        forms.push_back(stem + "e");
        if (stem.size() > 2 && stem.back() == stem[stem.size() - 2]) forms.push_back(stem.substr(0, stem.size() - 1));
    }
    return forms;
}

// The texts the drawer may show for a word in a language: the banks' cells
// and the dictionary's built-in rows, for the word and its base forms.
std::set<std::string> held_texts(const std::string& word, const std::string& lang) {
    std::set<std::string> texts;
    for (const std::string& form : forms_of(word)) {
        if (const auto it = packaged_banks().find(form); it != packaged_banks().end()) {
            if (const auto cells = it->second.find(lang); cells != it->second.end())
                texts.insert(cells->second.begin(), cells->second.end());
        }
        for (const eng::Dictionary& row : {game::dictionary::hard_translation_row(form),
                                           game::dictionary::extra_translation_row(form),
                                           game::dictionary::core_grammar_row(form)}) {
            if (const std::string cell = eng::trim(row.get(lang).to_string());
                !cell.empty() && row.has(lang) && !game::dictionary::repeats_word_key(cell, form))
                texts.insert(cell);
        }
    }
    return texts;
}

bool held_by_a_bank(const std::string& word) {
    const auto forms = forms_of(word);
    return std::any_of(forms.begin(), forms.end(), [](const std::string& form) { return packaged_banks().count(form) != 0; });
}

// English: Latin letters, digits and punctuation only (no other script).
bool reads_as_english(const std::string& text) {
    if (text.empty()) return false;
    for (std::size_t pos = 0; pos < text.size();) {
        const char32_t c = eng::utf8::next(text, pos);
        if (c >= 0x0250 && !(c >= 0x2000 && c <= 0x206F) && c != 0xFF3B && c != 0xFF3D) return false;
    }
    return true;
}

// The text of the meaning field's line that opens with the heading, or "".
std::string line_after(const std::string& field, const std::string& heading) {
    for (const std::string& line : eng::split(field, "\n", false).items) {
        const std::size_t at = line.find(heading);
        if (at != std::string::npos) return eng::trim(line.substr(at + heading.size()));
    }
    return {};
}

// A drawer text without its direction marks and isolates.
std::string plain(std::string text) {
    for (const char* mark : {"\u200F", "\u200E", "\u2066", "\u2067", "\u2068", "\u2069"}) text = eng::replace(text, mark, "");
    return text;
}

// The worlds of the hub's cards, in their order.
constexpr const char* kWorlds[] = {"language", "psychology_general", "psychology_parenting", "psychology_career",
                                   "psychology_educational_guidance", "simple_general", "simple_animals",
                                   "simple_historic_buildings", "simple_nature", "simple_birds"};

class LessonWords : public PlayRoad {
protected:
    DictionaryVisualPanel* drawer() const {
        return dynamic_cast<DictionaryVisualPanel*>(controller->find_child("DictionaryVisualPanel", false));
    }
    game::generator::PuzzleGenerator* generator(eng::Node* node = nullptr) const {
        if (node == nullptr) node = tree.get_root();
        if (auto* found = dynamic_cast<game::generator::PuzzleGenerator*>(node)) return found;
        for (eng::Node* child : node->get_children()) {
            if (auto* found = generator(child)) return found;
        }
        return nullptr;
    }
    // The route's board at a place of a world, at 12 pieces, as the session asks for it.
    eng::Dictionary route_board(const std::string& world, int place) const {
        game::generator::PuzzleGenerator* g = generator();
        g->set_quillbrook_puzzle_setup(world, 12, "classic", "auto_fullscreen", "turquoise");
        if (world == "language") g->set_meta(game::hub::contract::language_route_position_meta, place);
        return g->generate_for_progress(place, 7, "en");
    }
    // Every board word of the first 30 puzzles of each world, as the board
    // hands it to the drawer, and every A to Z bank word.
    std::set<std::string> lesson_words() const {
        std::set<std::string> words;
        for (const char* world : kWorlds) {
            for (int place = 0; place < 30; ++place) {
                for (const std::string& token : route_board(world, place).get(gk::word_tokens).as_packed_strings()) {
                    if (std::string word = game::board::dictionary_word_key(token); !word.empty()) words.insert(word);
                }
            }
        }
        EXPECT_GT(words.size(), 200u);
        for (char letter = 'A'; letter <= 'Z'; ++letter) {
            for (const eng::Variant& row : game::lessons::az_letter_rows(std::string(1, letter)))
                words.insert(game::board::dictionary_word_key(row.as_dictionary().get("dictionary_word").to_string()));
        }
        return words;
    }
    // The hub, and the dictionary's banks in: the home warm-up makes the
    // engine 30 frames after the hub opens.
    void start_with_banks() {
        start_on_hub();
        loop.step_frames(45);
        wait_for_banks();
    }
    void wait_for_banks() {
        wait_for_dictionary_warm_up();
        auto* engine = dynamic_cast<game::dictionary::GlobalVisualDictionaryEngine*>(
            controller->find_child("GlobalVisualDictionaryEngine", false));
        ASSERT_NE(engine, nullptr);
        ASSERT_TRUE(engine->warmup_finished());
    }
    // The drawer's meaning field for a word held by the banks, checked: no
    // not-found line, an English line in English, and a line in the drawer's
    // language with a bank's text wherever a bank holds one.
    void expect_meaning(const std::string& word, const std::string& lang) {
        const std::string meaning = plain(drawer()->meaning_box()->get_text());
        SCOPED_TRACE(word + " | " + lang + " | " + meaning);
        if (!held_by_a_bank(word)) return;
        EXPECT_EQ(meaning.find(game::wordhelp::drawer_not_found_text(lang)), std::string::npos);
        const std::string english = line_after(meaning, "[b]English:[/b]");
        EXPECT_TRUE(reads_as_english(english));
        // A meaning, not the word again ("grows" says what "grow" means).
        for (const std::string& form : forms_of(word)) EXPECT_NE(game::dictionary::word_key(english), form);
        if (lang == "en") return;
        const std::set<std::string> texts = held_texts(word, lang);
        if (texts.empty()) return;
        const std::string shown = line_after(meaning, "[b]" + game::wordhelp::drawer_language_name(lang) + ":[/b]");
        EXPECT_EQ(texts.count(shown), 1u) << "shown: " << shown;
    }
};

// The full sweep, one drawer language per test: every lesson word through
// the drawer's show_word with the real banks loaded.
class LessonWordSweep : public LessonWords, public ::testing::WithParamInterface<const char*> {};

TEST_P(LessonWordSweep, EveryLessonWordShowsItsMeaningInTheLanguage) {
    const std::string lang = GetParam();
    start_with_banks();
    const std::set<std::string> words = lesson_words();
    // The sanitizer builds take every fourth word: the same kinds, far fewer.
    const std::size_t step = test_support::kSanitizerBuild ? 4 : 1;
    int held = 0, seen = 0;
    std::size_t index = 0;
    for (const std::string& word : words) {
        if (index++ % step != 0) continue;
        ++seen;
        drawer()->show_word(word, lang);
        held += held_by_a_bank(word);
        expect_meaning(word, lang);
        if (HasFailure()) return;  // one word's failure says it: no flood
    }
    EXPECT_GT(held, seen * 3 / 4);
}

INSTANTIATE_TEST_SUITE_P(DrawerLanguages, LessonWordSweep,
                         ::testing::Values("en", "fa", "ar", "fr", "es", "de", "tr", "ru", "uk", "zh", "ja", "hi", "ko"));

// A long press on the real board: each word of the route's fourth puzzle
// ("A is for Alligator. An alligator swims in the river.") in Persian and
// English, the last word held with its full stop behind it.
TEST_F(LessonWords, ALongPressOnTheBoardShowsEachWordsMeaning) {
    start_on_hub();
    controller->_qbk_language_route_position_aaa = 3;
    start_world(0);
    wait_until_every_piece_is_in_place();
    wait_for_banks();
    wait_ms(4000);  // the board sends no word notice in its first seconds
    ASSERT_NE(board(), nullptr);
    ASSERT_EQ(board()->get_current_sentence(), "A is for Alligator. An alligator swims in the river.");
    std::set<std::string> sentence_words;
    const auto tokens = eng::split(board()->get_current_sentence(), " ", false).items;
    for (const std::string& token : tokens) sentence_words.insert(game::board::dictionary_word_key(token));
    int pressed = 0;
    for (const char* lang : {"fa", "en"}) {
        controller->_selected_locale_code = lang;
        for (QBKPuzzlePiece* piece : pieces()) {
            if (piece->word_index < 0 || piece->word_index >= int(tokens.size())) continue;  // a piece without a word
            drawer()->hide_panel();
            piece->set_z_index(eng::CanvasItem::kZMax);
            const eng::Vector2 at = piece->get_global_transform_with_canvas().xform(grab_point(piece));
            input.mouse_move(at);
            loop.step();
            input.mouse_press(at);
            loop.step();
            wait_ms(600);
            input.mouse_release(at);
            loop.step();
            ASSERT_TRUE(drawer()->is_open()) << lang << " piece " << piece->piece_id << " word " << piece->word_index
                                             << " after " << pressed;
            const std::string word = drawer()->last_word();
            EXPECT_TRUE(sentence_words.count(word)) << word;
            expect_meaning(word, lang);
            // The word's lesson sentence, found on the board (also for "river").
            EXPECT_EQ(drawer()->sentence_context(), board()->get_current_sentence()) << word;
            ++pressed;
        }
    }
    EXPECT_EQ(pressed, 2 * int(tokens.size()));
}

// Every board sentence of the first 30 route puzzles of every world, in every
// language: a sentence the banks translate (the opening sentences of route
// places 0 to 12, the daily phrases of places 13 to 22, the A sentences after
// them) shows the banks' own translation as its smooth translation; a
// sentence they do not translate (the psychology lessons) shows none, never
// the translation of another sentence that names the same concept.
TEST_F(LessonWords, EveryBoardSentenceShowsItsOwnTranslationOrNone) {
    start_with_banks();
    std::map<std::string, eng::Dictionary> phrases;
    for (const char* name : {"quillbrook_daily_communication_life_200_13lang.json",
                             "quillbrook_daily_communication_life_200_13lang_second_200.json",
                             "quillbrook_opening_sentences_13lang.json"}) {
        const auto text = eng::files::read_text(std::string(QBK_SOURCE_DIR) + "/data/dictionary/" + name);
        ASSERT_TRUE(text);
        for (const eng::Variant& entry : eng::json_parse(*text).value.as_dictionary().get("entries").as_array()) {
            const eng::Dictionary& row = entry.as_dictionary();
            if (row.has("phrase_en")) phrases[row.get("phrase_en").to_string()] = row.get("translations").as_dictionary();
            if (row.has("sentence_en"))
                phrases[row.get("sentence_en").to_string()] = row.get("sentence_translations").as_dictionary();
        }
    }
    auto* live = new PuzzleBoard();  // a board holding the route's sentence, as during play
    live->set_name("PuzzleBoard");
    live->debug_prints = false;
    controller->add_child(live);
    std::map<std::string, int> translated, untranslated;  // sentence views per world
    const int places = test_support::kSanitizerBuild ? 6 : 30;
    for (const char* world : kWorlds) {
        for (int place = 0; place < places; ++place) {
            const eng::Dictionary payload = route_board(world, place);
            const std::string sentence = payload.get(gk::sentence_text).to_string();
            if (sentence.empty()) continue;  // a simple world's picture
            const auto phrase = phrases.find(sentence);
            live->set_generated_payload(payload);
            // The sentence's last word that a bank holds (a word no bank holds shows the not-found view).
            std::string word;
            for (const std::string& token : payload.get(gk::word_tokens).as_packed_strings()) {
                if (held_by_a_bank(game::board::dictionary_word_key(token))) word = game::board::dictionary_word_key(token);
            }
            ASSERT_FALSE(word.empty()) << sentence;
            for (std::size_t l = 1; l < game::dictionary::kLanguageCodes.size(); ++l) {
                const std::string lang(game::dictionary::kLanguageCodes[l]);
                drawer()->show_word(word, lang);
                const std::string examples = plain(drawer()->examples_box()->get_text());
                SCOPED_TRACE(std::string(world) + " " + std::to_string(place) + " | " + sentence + " | " + lang + " | " +
                             examples);
                EXPECT_EQ(drawer()->sentence_context(), sentence);
                const std::string bank =
                    phrase == phrases.end() ? std::string() : eng::trim(phrase->second.get(lang).to_string());
                const std::string last_line = eng::trim(examples.substr(examples.rfind('\n') + 1));
                if (!bank.empty()) {
                    EXPECT_EQ(last_line, bank);
                    ++translated[world];
                } else {
                    EXPECT_EQ(last_line, sentence);
                    ++untranslated[world];
                }
            }
        }
    }
    EXPECT_EQ(translated["language"], places * 12);
    for (const char* world : {"psychology_general", "psychology_parenting", "psychology_career",
                              "psychology_educational_guidance"}) {
        EXPECT_EQ(translated[world] + untranslated[world], places * 12) << world;
    }
}

// A typed word no bank holds: the not-found line only, no sentence made up,
// and LISTEN speaks nothing; a known word typed next is found and spoken.
TEST_F(LessonWords, AnUnknownTypedWordGetsTheNotFoundLineOnlyAndNothingIsSpoken) {
    start_with_banks();
    tap(controller->home_buttons()[1]);  // DICT
    ASSERT_TRUE(drawer()->is_open());
    for (const char* lang : {"en", "fa", "fr"}) {
        SCOPED_TRACE(lang);
        drawer()->set_selected_locale_aaa(lang);
        for (const char* typed : {"blorfik", "apple"}) {
            click(drawer()->search_input());
            drawer()->search_input()->select_all();
            input.type_text(typed);
            loop.step();
            input.key_tap(eng::Key::Enter);
            loop.step();
            const bool known = std::string(typed) == "apple";
            const std::string meaning = plain(drawer()->meaning_box()->get_text());
            const std::string examples = plain(drawer()->examples_box()->get_text());
            const std::string not_found = game::wordhelp::drawer_not_found_text(lang);
            EXPECT_EQ(meaning == "[b]MEANING[/b]\n" + not_found, !known) << meaning;
            EXPECT_EQ(examples == "[b]SENTENCE[/b]\n—", !known) << examples;
            EXPECT_EQ(drawer()->search_status()->get_text() == game::wordhelp::drawer_search_text("not_found", lang), !known);
            const int before = count_lines("[PronunciationAudioManager]");
            click(drawer()->listen_button());
            loop.step();
            EXPECT_EQ(count_lines("[PronunciationAudioManager]") > before, known) << typed;
            EXPECT_EQ(eng::to_lower(examples).find("blorfik"), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace hub_test
