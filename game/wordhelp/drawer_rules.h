// What the drawer shows for a word, a sentence or a failed look-up, apart
// from its widgets: small word rules, the word groups and template sentence,
// and the composition of each view's texts. Every text that comes from a
// record (banks, the engine, the server) goes into rich text escaped, so no
// entry can open markup or a link. All pure.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/variant.h"

namespace game::wordhelp {

// "[" and "]" as their full-width forms: harmless in rich text.
std::string escape_rich_text(std::string_view raw_text);

// The family key of a word ("running" gives "run", "did" gives "do").
std::string word_family_key(std::string_view raw_word);
bool words_same_family(std::string_view a, std::string_view b);
// The form the speech is given ("e" gives "letter E", "apple" gives "Apple").
std::string tts_safe_word(std::string_view raw_word);
// Trimmed; a single word ("river.", "«tree»") loses the punctuation around
// it, so the word that ends a sentence is looked up as a word. A text with a
// blank is kept as it is.
std::string strip_word_punctuation(std::string_view text);
// Holds a blank, ".", "?", "!" or ":".
bool is_sentence_text(std::string_view text);
// One lesson prefix ("Psychology lesson " ...) removed, blank runs collapsed.
std::string clean_psychology_sentence(std::string_view raw_sentence);
// Whole-word containment: "_" and "-" read as blanks, and the punctuation
// around words too, so "river" is a word of "... in the river."
bool sentence_contains_word(std::string_view sentence, std::string_view word);
bool is_light_grammar_word(std::string_view word);
// The translation is a "not ready yet" placeholder.
bool has_unready_marker(std::string_view text);
// "Verb / فعل" and the like.
std::string grammar_type_label(std::string_view raw_type);

// body, nature, machine, school, animal, emotion, grammar or learning; the
// word is matched as given (callers pass it trimmed and lower case).
std::string word_group(std::string_view word);
// "a", "an" or "" (no article).
std::string article_for(std::string_view word);
bool is_likely_verb(std::string_view word);
// The English sentence for a word when no live sentence holds it.
std::string sentence_template(std::string_view word, std::string_view display_word, std::string_view letter);

// A word record of a word no bank, table or seed holds (no translation, no
// English meaning): the engine could only make its texts up ("Zzzq = Zzzq"),
// so the drawer says it found nothing.
bool record_of_unknown_word(const eng::Dictionary& record);
// The record's English: its English meaning, else the banks' English word of
// its entry ("swims" shows "swim"); never a text of another language.
std::string record_english_text(const eng::Dictionary& record);

// The texts of one render of the drawer.
struct DrawerView {
    std::string title;    // the word title
    std::string compact;  // the hidden compact word button
    std::string meaning;  // rich text
    std::string examples;  // rich text
    std::string related;
};

// The cleared view while a word loads.
DrawerView loading_view(std::string_view next_word, std::string_view locale);
// The word view of a record (examples left for the sentence block).
DrawerView word_view(const eng::Dictionary& record, std::string_view safe_word, std::string_view locale);
// The failure view: the not-found text and the sentence context, else "—".
DrawerView failure_view(std::string_view word_value, std::string_view sentence_context, std::string_view locale);
// The sentence view of a sentence record.
DrawerView sentence_view(const eng::Dictionary& record, std::string_view asked_text, std::string_view locale);
// The examples field of the word view: the sentence and, in another
// language than English, its translation when it is a real one.
std::string sentence_block(std::string_view sentence, std::string_view translated, std::string_view locale);

}  // namespace game::wordhelp
