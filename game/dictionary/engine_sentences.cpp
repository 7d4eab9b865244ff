// Any text, sentences, phrases and idioms: the sentence's meaning from the
// first source that has one, a word card per word and the idioms it holds.
#include <array>

#include "engine/core/format.h"
#include "engine/core/string_utils.h"
#include "engine/scene/class_info.h"
#include "game/dictionary/bank_format.h"
#include "game/dictionary/dictionary_contract.h"
#include "game/dictionary/dictionary_languages.h"
#include "game/dictionary/english_lexicon.h"
#include "game/dictionary/visual_dictionary_engine.h"
#include "game/dictionary/word_keys.h"

namespace game::dictionary {

namespace {

// The views own no text: the rows in kIdiomBank point at string literals, which live as long as
// the program. A row built from a temporary string would be left dangling.
struct Idiom {
    // The bank fills these fields by position, so reordering them would compile and quietly show a
    // meaning where an example belongs.
    std::string_view key, meaning_en, fa, example_en, example_fa;
};

// Keys have to be in the form clean_phrase_key produces: lower case, single blanks, none of its
// six marks. The phrase lookup compares for exact equality, so a key such as "Piece of cake!"
// would not match there. The array size has to follow the rows: too many do not compile, too few
// leave rows with an empty key.
const std::array<Idiom, 6> kIdiomBank{{
    {"break the ice", "to make people feel more comfortable at the start of a conversation",
     "کاری کردن که آدم‌ها در شروع گفت‌وگو راحت‌تر باشند", "He told a small joke to break the ice.",
     "او یک شوخی کوچک کرد تا یخ جمع آب شود."},
    {"get the hang of", "to learn how to do something better step by step", "کم‌کم یاد گرفتن و راه کاری را به دست آوردن",
     "I am getting the hang of this puzzle.", "کم‌کم دارم راه این پازل را یاد می‌گیرم."},
    {"piece of cake", "something very easy", "چیزی خیلی آسان", "This lesson is a piece of cake.", "این درس خیلی آسان است."},
    {"step by step", "slowly and carefully, one action at a time", "قدم به قدم، آرام و با دقت",
     "We learn English step by step.", "ما انگلیسی را قدم به قدم یاد می‌گیریم."},
    {"look at", "to turn your eyes toward something", "نگاه کردن به چیزی", "Look at the picture.", "به تصویر نگاه کن."},
    {"say the word", "to speak a word clearly", "گفتن یک واژه به‌روشنی", "Listen and say the word.",
     "گوش کن و واژه را بگو."},
}};

// Trimmed, line breaks and tabs as blanks, blank runs collapsed; case kept.
std::string clean_any_text(std::string_view text) {
    // A Windows line break becomes two blanks here, which the loop below reduces to one. The loop
    // repeats because one pass over a long run can leave new pairs: four blanks become two, then
    // one.
    std::string out = eng::replace(eng::replace(eng::replace(eng::trim(text), "\r", " "), "\n", " "), "\t", " ");
    while (out.find("  ") != std::string::npos) out = eng::replace(out, "  ", " ");
    return eng::trim(out);
}

// Gives the form in which phrases are compared with the idiom keys: "Break the ice, please!"
// becomes "break the ice please".
std::string clean_phrase_key(std::string_view text) {
    std::string out = eng::to_lower(clean_any_text(text));
    // Marks are deleted, not turned into blanks, so "step , by step" is left with a double blank,
    // which the second cleaning closes.
    for (const char* mark : {".", ",", "!", "?", ":", ";"}) out = eng::replace(out, mark, "");
    return clean_any_text(out);
}

// Splits a sentence into words in their written case and order, keeping repeats. Punctuation
// becomes a blank, so "stop,go" gives two tokens. The apostrophe is in the list too, so "don't"
// gives "don" and "t", while a hyphen keeps its word whole.
std::vector<std::string> sentence_tokens(std::string_view text) {
    std::string cleaned = clean_any_text(text);
    for (char& c : cleaned)
        if (std::string_view(".,!?:;()[]{}\"'\n\t").find(c) != std::string_view::npos) c = ' ';
    std::vector<std::string> out;
    for (const std::string& piece : eng::split(cleaned, " ", false).items)
        if (std::string token = eng::trim(piece); !token.empty()) out.push_back(std::move(token));
    return out;
}

// Expects text from clean_any_text, where a remaining blank lies between words. "cat" and "cat,"
// count as a word, while "cat." and "big cat" count as sentences.
bool is_sentence_text(const std::string& cleaned) {
    return cleaned.find_first_of(" .?!") != std::string::npos;
}

// Expects a language code that clean_locale has already handled. The bank holds English and
// Persian texts, so a language other than "fa" gets the English meaning and example.
eng::Dictionary idiom_card(const Idiom& idiom, const std::string& lang) {
    const bool persian = lang == "fa";
    // Outside Persian this repeats the text of "example".
    const std::string example_2(persian ? idiom.example_fa : idiom.example_en);
    return {{"ok", true},
            {"mode", "idiom"},
            {"word", std::string(idiom.key)},
            {"display_word", title_form(idiom.key)},
            {"big_word", eng::to_upper(idiom.key)},
            {"category", "idiom"},
            {"english_meaning", std::string(idiom.meaning_en)},
            {"localized_meaning", std::string(persian ? idiom.fa : idiom.meaning_en)},
            {"simple_example", std::string(idiom.example_en)},
            {"example", std::string(idiom.example_en)},
            {"example_2", example_2},
            {"canadian_idiom_example", example_2},
            {"speaker_enabled", true},
            {"pronunciation_word", std::string(idiom.key)},
            {"pronunciation_text", std::string(idiom.key)},
            {"visual_learning_note", "This is a phrase. Learn the real meaning, not only each word."},
            {"source", "GlobalVisualDictionaryEngine_IDIOM_BANK_AAA"}};
}

// The second field is read when the first is absent, not when it is blank: a card whose first
// field is present but empty gives empty text.
std::string card_text(const eng::Dictionary& card, std::string_view first, std::string_view second) {
    return eng::trim(text_value(card.has(first) ? card.get(first) : card.get(second)));
}

// Builds one line such as "Cat = meaning | Dog = meaning". A card with no word or no meaning is
// left out, so the line can hold fewer entries than there are cards.
std::string word_by_word_text(const eng::Array& cards) {
    std::vector<std::string> parts;
    for (const eng::Variant& value : cards) {
        const eng::Dictionary& card = value.as_dictionary();
        const std::string w = card_text(card, "display_word", "word");
        const std::string m = card_text(card, "localized_meaning", "english_meaning");
        if (!w.empty() && !m.empty()) parts.push_back(w + " = " + m);
    }
    return eng::join(parts, " | ");
}

// The opening exists in Persian and English, and other languages get the English one. The word
// list follows the cards, so repeated words are repeated here.
std::string beginner_explanation(const std::string& lang, const eng::Array& cards) {
    std::vector<std::string> words;
    for (const eng::Variant& value : cards)
        if (std::string w = eng::trim(text_value(value.as_dictionary().get("word"))); !w.empty()) words.push_back(w);
    const std::string opening = lang == "fa" ? "ترجمه کامل جمله را بخوان، سپس معنی واقعی هر کلمه را جداگانه ببین: "
                                             : "Read the full sentence meaning, then check the real meaning of each word: ";
    return opening + eng::join(words, ", ");
}

}  // namespace

// The returned function holds a pointer to this engine and must not outlive it. For English, or
// when the banks have no meaning, it hands back the word itself, so a sentence put together from
// it keeps that word instead of a gap. A call can load the banks through bank_meaning_for_word.
WordMeaning GlobalVisualDictionaryEngine::word_meaning() {
    return [this](const std::string& word, const std::string& lang) {
        if (clean_locale(lang) == "en") return word;
        const std::string text = bank_meaning_for_word(word, lang);
        return text.empty() ? word : text;
    };
}

// Each stored sentence is a map from language code to text. The code is used as given, so callers
// clean it first. A missing entry and one that is not a map both give empty text, which sends the
// caller to the fallback.
std::string GlobalVisualDictionaryEngine::stored_sentence_translation(const std::string& sentence,
                                                                      const std::string& lang) const {
    const eng::Variant* map = stores_->sentences.find(sentence_key(sentence));
    return map != nullptr && map->is_dictionary() ? eng::trim(text_value(map->as_dictionary().get(lang))) : std::string();
}

std::string GlobalVisualDictionaryEngine::translate_sentence_fallback(const std::string& sentence, const std::string& locale) {
    // The namespace is spelled out because the method of the same name hides the free function
    // inside the class. The two callbacks let that function reach this engine's word banks and
    // stored sentences.
    return game::dictionary::translate_sentence_fallback(
        sentence, locale, word_meaning(),
        [this](const std::string& text, const std::string& lang) { return stored_sentence_translation(text, lang); });
}

void GlobalVisualDictionaryEngine::load_psychology_lesson_bank() {
    psychology_lessons_.load(settings.psychology_curriculum_dictionary_enabled, settings.psychology_curriculum_root_path,
                             settings.psychology_curriculum_legacy_root_path);
    // This line is printed on each call while the setting is on, and a sentence lookup can call
    // this method every time.
    if (settings.psychology_curriculum_print_dictionary_load)
        print_debug(eng::format("PSYCHOLOGY 13LANG LESSON BANK READY AAA -> total=%s tracks=%s", psychology_lessons_.total(),
                                eng::Variant(psychology_lessons_.counts_by_track())));
}

// With the setting off, the search covers just what the lesson bank already holds. The caller
// takes an empty result to mean that the sentence is not a lesson.
eng::Dictionary GlobalVisualDictionaryEngine::lookup_psychology_lesson_by_sentence(const std::string& raw_sentence) {
    if (settings.qbk_dictionary_load_psychology_bank_on_sentence_lookup_aaa) load_psychology_lesson_bank();
    return psychology_lessons_.lesson_by_sentence(raw_sentence);
}

// Routes text by its shape: "cat" goes to the word lookup, "cat." or "big cat" to the sentence
// lookup. An idiom such as "piece of cake" has blanks, so it comes back as a sentence record with
// its idiom card listed inside.
eng::Dictionary GlobalVisualDictionaryEngine::lookup_any_text_global_aaa(const std::string& raw_text,
                                                                         const std::string& locale_code) {
    warmup();
    const std::string text = clean_any_text(raw_text);
    const std::string lang = clean_locale(locale_code);
    // Text made up of blanks and line breaks is empty after cleaning and stops here, before either
    // lookup.
    if (text.empty()) return {{"ok", false}, {"reason", "empty_text"}, {"source", "GlobalVisualDictionaryEngine_TEXT_AAA"}};
    return is_sentence_text(text) ? lookup_sentence_global_aaa(text, lang) : lookup_visual_word(text, lang);
}

eng::Dictionary GlobalVisualDictionaryEngine::lookup_sentence_global_aaa(const std::string& raw_sentence,
                                                                         const std::string& locale_code) {
    warmup();
    const std::string sentence = clean_any_text(raw_sentence);
    const std::string lang = clean_locale(locale_code);
    // The language is part of the key because a record holds texts in one language. Without it, a
    // sentence first asked for in Persian would answer later English requests in Persian.
    const std::string cache_key = sentence_key(sentence) + "|" + lang;
    // A hit skips the stores, the lesson bank and the word cards, so it shows the meanings as they
    // stood when the record was built.
    if (auto cached = sentence_cache_.find(cache_key)) return std::move(*cached);

    const std::string stored = stored_sentence_translation(sentence, lang);
    // Looked up before the cards because a lesson changes which words get one.
    const eng::Dictionary lesson = lookup_psychology_lesson_by_sentence(sentence);
    eng::Array cards;
    for (const std::string& token : sentence_tokens(sentence)) {
        const std::string key = word_key(token);
        // A lesson sentence gets cards for its content words, an ordinary sentence for each token
        // that has a key. A word used twice gets two cards, and word_count below counts both.
        if (key.empty() || (!lesson.empty() && !is_psychology_content_word(key))) continue;
        eng::Dictionary card = lookup_visual_word(key, lang);
        card.set("text_source", "sentence_word");
        card.set("clickable", true);
        card.set("speaker_enabled", true);
        // The spoken text is taken from the shown form of the word, so screen and sound agree.
        card.set("pronunciation_text", card.get("display_word"));
        cards.push_back(card);
    }
    const eng::Array idioms = detect_phrase_and_idiom_cards(sentence, lang);
    // A stored translation wins over one put together from word meanings.
    std::string meaning = stored.empty() ? translate_sentence_fallback(sentence, lang) : stored;
    std::string explanation = beginner_explanation(lang, cards);
    eng::Dictionary lesson_meaning;
    // A lesson outranks both: its meaning and explanation replace the ones worked out above, even
    // if its own texts are blank.
    if (!lesson.empty()) {
        lesson_meaning = psychology_lesson_meaning(lesson, sentence, lang, word_meaning());
        meaning = eng::trim(text_value(lesson_meaning.get("localized_meaning")));
        explanation = eng::trim(text_value(lesson_meaning.get("beginner_explanation")));
    }
    // Several fields share a value: full_meaning with localized_meaning, phrases with idioms,
    // pronunciation_text with listen_text. A change to one of a pair has to be made to the other,
    // or readers of different fields will disagree.
    const eng::Dictionary record{
        {"ok", true},
        {"mode", "sentence"},
        {"is_psychology_lesson", !lesson.empty()},
        {"psychology_lesson", lesson},
        {"psychology_translation", lesson_meaning},
        {"sentence", sentence},
        {"locale", lang},
        {"full_meaning", meaning},
        {"localized_meaning", meaning},
        {"beginner_explanation", explanation},
        {"word_count", std::int64_t(cards.size())},
        {"word_by_word_text", word_by_word_text(cards)},
        {"words", cards},
        {"phrases", idioms},
        {"idioms", idioms},
        {"speaker_enabled", true},
        {"pronunciation_text", sentence},
        {"listen_text", sentence},
        {"repeat_after_me_text", "Listen. Read the full sentence. Then say it again: " + sentence},
        {"visual_learning_note", "Tap any word to see meaning, example, picture, and pronunciation."},
        {"cache_owner", "GlobalVisualDictionaryEngine_AAA_DICTIONARY_V4_FINAL_SENTENCE"},
        {"source", "GlobalVisualDictionaryEngine_SENTENCE_REAL_BANK_FIRST_13LANG_V4_AAA"}};
    sentence_cache_.store(cache_key, record);
    return record;
}

// Finds bank phrases inside a longer sentence. The phrase has to appear in the wording of its key,
// and cards come out in bank order, not in sentence order.
eng::Array GlobalVisualDictionaryEngine::detect_phrase_and_idiom_cards(const std::string& sentence, const std::string& locale) {
    const std::string key = clean_phrase_key(sentence);
    eng::Array cards;
    for (const Idiom& idiom : kIdiomBank) {
        if (!eng::contains(key, idiom.key)) continue;
        // The bank key matches its own row at once, so this call returns an idiom card and does
        // not go on to the sentence lookup, which itself calls this method.
        eng::Dictionary card = lookup_phrase_or_idiom_global_aaa(std::string(idiom.key), locale);
        // A refused lookup, such as one for an empty key, adds no card.
        if (card.get("ok").to_bool()) cards.push_back(card);
    }
    return cards;
}

// Answers with an idiom card when the whole phrase equals a bank key, ignoring case and the
// removed marks: "Piece of cake!" matches. A phrase of nothing but those marks is refused as
// empty.
eng::Dictionary GlobalVisualDictionaryEngine::lookup_phrase_or_idiom_global_aaa(const std::string& raw_phrase,
                                                                                const std::string& locale_code) {
    warmup();
    const std::string phrase = clean_phrase_key(raw_phrase);
    const std::string lang = clean_locale(locale_code);
    if (phrase.empty()) return {{"ok", false}, {"reason", "empty_phrase"}, {"source", "GlobalVisualDictionaryEngine_IDIOM_AAA"}};
    for (const Idiom& idiom : kIdiomBank)
        if (idiom.key == phrase) return idiom_card(idiom, lang);
    // The raw phrase is passed on, not the lowered one, so the sentence record keeps its case and
    // punctuation.
    return lookup_sentence_global_aaa(raw_phrase, lang);
}

// Adds to a normal lookup result the list of parts a user can tap: first the words in sentence
// order, then the idioms found. For "Look at the cat." the word tokens are "Look", "at", "the" and
// "cat", followed by the phrase "look at".
eng::Dictionary GlobalVisualDictionaryEngine::build_clickable_text_payload_global_aaa(const std::string& raw_text,
                                                                                      const std::string& locale_code) {
    eng::Dictionary result = lookup_any_text_global_aaa(raw_text, locale_code);
    // A failed result goes back unchanged, without clickable_items, so callers should check "ok"
    // or "clickable_ready" first.
    if (!(result.get("ok").is_bool() && result.get("ok").to_bool())) return result;
    // Sentence records carry "sentence" and word cards "word". The raw input serves when neither
    // is there.
    std::string text = result.has("sentence") ? text_value(result.get("sentence"))
                       : result.has("word")   ? text_value(result.get("word"))
                                              : raw_text;
    text = eng::trim(text);
    eng::Array items;
    // The words come from the text, not from the cards, so in a lesson sentence the words without
    // a card can be tapped too. "text" keeps the written form and "key" the lookup form.
    for (const std::string& token : sentence_tokens(text)) {
        const std::string key = word_key(token);
        if (key.empty()) continue;
        items.push_back(eng::Dictionary{
            {"text", token}, {"key", key}, {"type", "word"}, {"lookup_mode", "dictionary"}, {"speaker_enabled", true}});
    }
    for (const eng::Variant& card : detect_phrase_and_idiom_cards(text, clean_locale(locale_code))) {
        // An idiom card's "word" is the bank key itself, so looking this phrase up again finds the
        // same row.
        const eng::Variant phrase = card.as_dictionary().get("word");
        items.push_back(eng::Dictionary{
            {"text", phrase}, {"key", phrase}, {"type", "phrase"}, {"lookup_mode", "idiom"}, {"speaker_enabled", true}});
    }
    result.set("clickable_items", items);
    result.set("clickable_ready", true);
    result.set("ui_instruction", "Every word and phrase can be tapped or long-pressed for meaning, examples, picture, and audio.");
    return result;
}

// Parameter names are matched by position and must follow the order in the method signatures. The
// one default belongs to the last parameter, locale_code.
void GlobalVisualDictionaryEngine::bind_text_lookup_methods(eng::ClassInfo& c) {
    using E = GlobalVisualDictionaryEngine;
    c.method(contract::lookup_any_text_global_aaa, &E::lookup_any_text_global_aaa, {"raw_text", "locale_code"}, {"en"});
    c.method(contract::lookup_sentence_global_aaa, &E::lookup_sentence_global_aaa, {"raw_sentence", "locale_code"}, {"en"});
    c.method(contract::lookup_phrase_or_idiom_global_aaa, &E::lookup_phrase_or_idiom_global_aaa, {"raw_phrase", "locale_code"},
             {"en"});
    c.method(contract::build_clickable_text_payload_global_aaa, &E::build_clickable_text_payload_global_aaa,
             {"raw_text", "locale_code"}, {"en"});
}

}  // namespace game::dictionary
