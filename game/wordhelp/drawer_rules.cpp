#include "game/wordhelp/drawer_rules.h"

#include <array>
#include <cstdlib>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/hash.h"
#include "engine/core/string_utils.h"
#include "engine/render/text.h"
#include "game/wordhelp/drawer_texts.h"
#include "game/wordhelp/record_fields.h"
#include "game/wordhelp/wordhelp_contract.h"

namespace game::wordhelp {

namespace {

namespace keys = contract::keys;

using WordSet = std::unordered_set<std::string_view>;

const WordSet kLightGrammarWords{
    "a",    "an",   "the",   "is",    "are",  "am",   "was",   "were",  "be",    "been",  "being", "do",
    "does", "did",  "have",  "has",   "had",  "can",  "could", "will",  "would", "should", "may",  "might",
    "must", "for",  "to",    "of",    "in",   "on",   "at",    "by",    "with",  "from",  "as",    "and",
    "or",   "but",  "this",  "that",  "these", "those", "it",  "i",     "you",   "he",    "she",   "we",
    "they", "me",   "him",   "her",   "us",   "them", "my",    "your",  "his",   "our",   "their",
};

// The word groups, tested in this order.
const std::array<std::pair<std::string_view, WordSet>, 6> kWordGroups{{
    {"body", {"eye", "ear", "hand", "arm", "leg", "mouth", "nose", "face"}},
    {"nature", {"earth", "sky", "sun", "moon", "star", "water", "tree", "river", "mountain", "evening"}},
    {"machine", {"excavator", "elevator", "airplane", "ambulance", "truck", "car", "bus", "camera", "computer"}},
    {"school", {"eraser", "pencil", "book", "desk", "paper", "school", "exercise", "answer", "ask", "envelope"}},
    {"animal", {"dog", "duck", "deer", "dolphin", "eagle", "elephant", "alligator", "ant"}},
    {"emotion", {"excited", "happy", "calm", "kind", "brave", "proud"}},
}};

const WordSet kNoArticleWords{"nature",   "water",      "food",     "money",    "kindness",
                              "respect",  "confidence", "practice", "learning", "music"};

const WordSet kLikelyVerbs{"read", "write", "listen", "speak", "learn", "play", "help", "eat",
                           "drink", "run", "walk", "wash", "share", "try", "grow", "see"};

const std::unordered_map<std::string_view, std::string_view> kIrregularFamilies{
    {"did", "do"},     {"done", "do"},    {"does", "do"},     {"was", "be"},      {"were", "be"},
    {"been", "be"},    {"being", "be"},   {"has", "have"},    {"had", "have"},    {"gave", "give"},
    {"given", "give"}, {"went", "go"},    {"gone", "go"},     {"saw", "see"},     {"seen", "see"},
    {"made", "make"},  {"took", "take"},  {"taken", "take"},  {"came", "come"},   {"became", "become"},
    {"grew", "grow"},  {"grown", "grow"}, {"learnt", "learn"}, {"learned", "learn"},
};

const WordSet kSpokenAsTheyAre{"is", "do", "does", "was", "were", "for", "at",
                               "the", "and", "say", "look", "picture", "a"};

constexpr std::array<std::string_view, 6> kLessonPrefixes{"Career lesson ",  "Learning lesson ", "Psychology lesson ",
                                                         "Growth lesson ",  "Support lesson ",  "Reflection lesson "};

constexpr std::array<std::string_view, 14> kUnreadyMarkers{
    "هنوز در بانک آماده نیست", "غير جاهزة بعد",       "n’est pas encore disponible", "aún no está disponible",
    "noch nicht verfügbar",    "henüz hazır değil",   "пока не готов",               "ще не готовий",
    "尚未准备好",               "まだ用意されていません", "अभी तैयार नहीं",               "아직 준비되지 않았습니다",
    "word by word",            "راهنمای واژه\u200Cها",
};

const std::unordered_map<std::string_view, std::string_view> kGrammarLabels{
    {"noun", "Noun / اسم"},
    {"noun_uncountable", "Noun / اسم غیرقابل شمارش"},
    {"noun_abstract", "Noun / اسم مفهومی"},
    {"verb", "Verb / فعل"},
    {"adjective", "Adjective / صفت"},
    {"adverb", "Adverb / قید"},
    {"preposition", "Preposition / حرف اضافه"},
    {"pronoun", "Pronoun / ضمیر"},
    {"article", "Article / حرف تعریف"},
    {"conjunction", "Conjunction / حرف ربط"},
    {"grammar", "Grammar word / کلمه گرامری"},
    {"word", "Word / کلمه"},
    {"", "Word / کلمه"},
};

const std::unordered_map<std::string_view, std::string_view> kLightGrammarSentences{
    {"is", "Is helps us say what something is. This is a picture."},
    {"for", "For shows connection. This puzzle is for learning."},
    {"at", "At points to a place. I look at the picture."},
    {"the", "The points to one clear thing. I see the picture."},
    {"and", "And joins ideas. I look and say the word."},
    {"i", "I means the speaker. I learn a new word."},
};

std::string lower_trim(std::string_view text) { return eng::to_lower(eng::trim(text)); }

void drop_doubled_last(std::string& stem) {
    if (stem.size() >= 2 && stem[stem.size() - 1] == stem[stem.size() - 2]) stem.pop_back();
}

std::string join_lines(const std::vector<std::string>& lines) { return eng::join(lines, "\n"); }

std::string bold(std::string_view text) { return "[b]" + std::string(text) + "[/b]"; }

// A text of the drawer's language, escaped, in that language's direction: a
// Persian or Arabic line keeps its words in order around the Latin letters,
// digits and quoted English words it holds.
std::string in_language(std::string_view text, std::string_view locale) {
    return eng::text::directional_paragraph(escape_rich_text(text), drawer_locale_is_rtl(locale));
}

std::string compact_caption(std::string_view title, std::string_view locale) {
    return std::string(title) + "  •  " + drawer_language_name(locale);
}

}  // namespace

std::string escape_rich_text(std::string_view raw_text) {
    return eng::replace(eng::replace(raw_text, "[", "\uFF3B"), "]", "\uFF3D");
}

std::string word_family_key(std::string_view raw_word) {
    std::string k = lower_trim(raw_word);
    const auto irregular = kIrregularFamilies.find(k);
    if (irregular != kIrregularFamilies.end()) return std::string(irregular->second);
    if (k.size() > 3 && eng::ends_with(k, "ies")) return k.substr(0, k.size() - 3) + "y";
    if (k.size() > 5 && eng::ends_with(k, "ing")) {
        std::string stem = k.substr(0, k.size() - 3);
        drop_doubled_last(stem);
        static const WordSet kNeedsE{"mak", "tak", "giv", "writ", "us"};
        if (kNeedsE.count(stem) != 0) stem += "e";
        return stem;
    }
    if (k.size() > 4 && eng::ends_with(k, "ed")) {
        std::string stem = k.substr(0, k.size() - 2);
        drop_doubled_last(stem);
        return stem;
    }
    if (k.size() > 4 && eng::ends_with(k, "es")) return k.substr(0, k.size() - 2);
    if (k.size() > 3 && eng::ends_with(k, "s") && !eng::ends_with(k, "ss")) return k.substr(0, k.size() - 1);
    return k;
}

bool words_same_family(std::string_view a, std::string_view b) {
    const std::string key = word_family_key(a);
    return !key.empty() && key == word_family_key(b);
}

std::string tts_safe_word(std::string_view raw_word) {
    const std::string w = eng::trim(raw_word);
    const std::string k = eng::to_lower(w);
    if (kSpokenAsTheyAre.count(k) != 0) return k;
    if (k == "i") return "I";
    if (k == "e") return "letter E";
    if (eng::char_count(k) <= 2) return k;
    return eng::title_case(w);
}

namespace {

// ASCII punctuation and the quotes and stops of the drawer's languages.
constexpr std::array<std::string_view, 16> kWordEdgeMarks{".", ",", "!", "?", ";", ":", "\"", "'", "(", ")",
                                                         "«", "»", "“", "”", "。", "،"};

bool strip_edge_mark(std::string& text, bool front) {
    for (std::string_view mark : kWordEdgeMarks) {
        if (front ? eng::begins_with(text, mark) : eng::ends_with(text, mark)) {
            text = front ? text.substr(mark.size()) : text.substr(0, text.size() - mark.size());
            return true;
        }
    }
    return false;
}

}  // namespace

std::string strip_word_punctuation(std::string_view raw_text) {
    std::string text = eng::trim(raw_text);
    if (text.find(' ') != std::string::npos) return text;
    while (!text.empty() && strip_edge_mark(text, false)) {
    }
    while (!text.empty() && strip_edge_mark(text, true)) {
    }
    return text;
}

bool is_sentence_text(std::string_view text) {
    const std::string t = eng::trim(text);
    return t.find_first_of(" .?!:") != std::string::npos;
}

std::string clean_psychology_sentence(std::string_view raw_sentence) {
    std::string text = eng::trim(raw_sentence);
    if (text.empty()) return text;
    for (std::string_view prefix : kLessonPrefixes) {
        if (eng::begins_with(text, prefix)) {
            text = eng::trim(text.substr(prefix.size()));
            break;
        }
    }
    while (text.find("  ") != std::string::npos) text = eng::replace(text, "  ", " ");
    return text;
}

bool sentence_contains_word(std::string_view sentence, std::string_view word) {
    const auto padded = [](std::string_view text) {
        std::string spaced = eng::replace(eng::replace(lower_trim(text), "_", " "), "-", " ");
        for (std::string_view mark : kWordEdgeMarks) {
            if (mark != "'") spaced = eng::replace(spaced, mark, " ");
        }
        return " " + spaced + " ";
    };
    if (eng::trim(word).empty()) return false;
    return eng::contains(padded(sentence), padded(word));
}

bool is_light_grammar_word(std::string_view word) { return kLightGrammarWords.count(lower_trim(word)) != 0; }

bool has_unready_marker(std::string_view text) {
    const std::string lower = eng::to_lower(text);
    for (std::string_view marker : kUnreadyMarkers) {
        if (eng::contains(lower, eng::to_lower(marker))) return true;
    }
    return false;
}

std::string grammar_type_label(std::string_view raw_type) {
    const std::string type = lower_trim(raw_type);
    const auto it = kGrammarLabels.find(type);
    return it != kGrammarLabels.end() ? std::string(it->second) : eng::title_case(type) + " / گرامر";
}

std::string word_group(std::string_view word) {
    for (const auto& [group, words] : kWordGroups) {
        if (words.count(word) != 0) return std::string(group);
    }
    return is_light_grammar_word(word) ? "grammar" : "learning";
}

std::string article_for(std::string_view word) {
    if (word.empty()) return "a";
    if (kNoArticleWords.count(word) != 0) return "";
    const char first = static_cast<char>(std::tolower(static_cast<unsigned char>(word[0])));
    return std::string_view("aeiou").find(first) != std::string_view::npos ? "an" : "a";
}

bool is_likely_verb(std::string_view word) { return kLikelyVerbs.count(word) != 0; }

std::string sentence_template(std::string_view word, std::string_view display_word, std::string_view letter) {
    const std::string k = lower_trim(word);
    if (is_light_grammar_word(k)) {
        const auto own = kLightGrammarSentences.find(k);
        return own != kLightGrammarSentences.end() ? std::string(own->second)
                                                    : "This small word has a grammar job in the sentence.";
    }
    const std::string group = word_group(k);
    const int variant = static_cast<int>(std::llabs(eng::stable_hash(k)) % 4);
    const std::string L(letter), D(display_word);
    const std::string A = article_for(k);
    const std::string a_d = A.empty() ? D : A + " " + D;
    using Variants = std::array<std::string, 4>;
    Variants rows;
    if (group == "body") {
        rows = {L + " is for " + D + ". I use it to learn and notice details.",
                "I point to the " + D + " in the picture and say the word.",
                "The " + D + " helps my body understand the world.",
                "Today I learn the word " + D + " and practice saying it clearly."};
    } else if (group == "nature") {
        rows = {L + " is for " + D + ". I see it in the world around me.", "I see " + D + " in nature and learn the word.",
                "I look at " + D + " and think about nature.",
                "The picture shows " + D + ". I say the word and remember it."};
    } else if (group == "machine") {
        rows = {L + " is for " + D + ". This machine helps people do work.",
                "I see a " + D + " and learn how it is used safely.", "The " + D + " is useful in a real place.",
                "I look at the machine and say " + D + "."};
    } else if (group == "school") {
        rows = {L + " is for " + D + ". I use it when I learn.", "At school, I see " + a_d + " and say the word.",
                "The picture helps me remember " + D + ".", "I practice " + D + " with a simple sentence."};
    } else if (group == "animal") {
        rows = {L + " is for " + D + ". I see the animal in the picture.",
                "The " + D + " is an animal. I say its name clearly.", "I learn about " + D + " and where it lives.",
                "I look at the picture and find the " + D + "."};
    } else if (group == "emotion") {
        rows = {L + " is for " + D + ". I feel " + k + " when I learn.",
                "I am " + k + " to solve the puzzle and say the word.",
                "The picture shows a child who feels " + k + ".",
                "I learn the feeling word " + D + " and use it kindly."};
    } else {
        rows = {L + " is for " + D + ". I look at the picture and say " + D + ".",
                "I learn the word " + D + " from the full puzzle sentence.", "I say " + D + " and connect it to the image.",
                "Step by step, I learn the word " + D + "."};
    }
    return rows[variant];
}

DrawerView loading_view(std::string_view next_word, std::string_view locale) {
    DrawerView view;
    view.title = "🔊 " + eng::to_upper(next_word);
    view.compact = view.title;
    view.meaning = bold("MEANING") + "\n" + drawer_loading_text(locale);
    view.examples = bold("SENTENCE") + "\n" + drawer_loading_text(locale);
    return view;
}

bool record_of_unknown_word(const eng::Dictionary& record) {
    const eng::Variant* map = record.find(keys::all_translations);
    const bool no_translations = map == nullptr || !map->is_dictionary() || map->as_dictionary().empty();
    return no_translations && first_present_text(record, {keys::english_meaning}).empty();
}

std::string record_english_text(const eng::Dictionary& record) {
    std::string english = first_present_text(record, {keys::english_meaning});
    if (!english.empty()) return english;
    if (const eng::Variant* map = record.find(keys::all_translations); map != nullptr && map->is_dictionary()) {
        english = first_present_text(map->as_dictionary(), {"en"});
    }
    return english;
}

DrawerView word_view(const eng::Dictionary& record, std::string_view safe_word, std::string_view locale) {
    const std::string big = eng::to_upper(safe_word);
    // A language line only where the banks hold that language: the English
    // line says the rest.
    const bool generated = first_present_text(record, {keys::translation_source}) == "generated_fallback";
    const std::string localized = generated ? "" : first_present_text(record, {keys::localized_meaning});
    const std::string english = record_english_text(record);
    std::string instant =
        generated ? "" : first_present_text(record, {keys::instant_translation, keys::top_translation}, localized);
    if (instant.empty()) instant = localized;

    DrawerView view;
    view.title = "🔊 " + big;
    view.compact = compact_caption(view.title, locale);
    const std::string label = drawer_language_name(locale);
    std::vector<std::string> lines{bold("MEANING")};
    if (locale != "en") {
        if (!instant.empty()) lines.push_back(bold(in_language(label + ":", locale)) + " " + in_language(instant, locale));
        if (!localized.empty() && localized != instant) lines.push_back(in_language(localized, locale));
    }
    if (!english.empty()) lines.push_back(bold("English:") + " " + escape_rich_text(english));
    if (lines.size() == 1) lines.push_back(in_language(drawer_not_found_text(locale), locale));
    view.meaning = join_lines(lines);

    std::vector<std::string> related;
    const eng::Variant* list = record.find(keys::related_words);
    if (list != nullptr && list->is_array()) {
        for (const eng::Variant& entry : list->as_array()) {
            std::string text = eng::trim(entry.is_string() ? entry.as_string() : std::string());
            if (!text.empty() && related.size() < 5) related.push_back(escape_rich_text(text));
        }
    }
    view.related = related.empty() ? "" : "Related Words: " + eng::join(related, ", ");
    return view;
}

DrawerView failure_view(std::string_view word_value, std::string_view sentence_context, std::string_view locale) {
    std::string shown = eng::trim(word_value);
    if (shown.empty()) shown = "WORD";
    DrawerView view;
    view.title = "🔊 " + eng::to_upper(shown);
    view.compact = compact_caption(view.title, locale);
    view.meaning = bold("MEANING") + "\n" + in_language(drawer_not_found_text(locale), locale);
    const std::string context = clean_psychology_sentence(sentence_context);
    view.examples = bold("SENTENCE") + "\n" + (context.empty() ? "—" : escape_rich_text(context));
    return view;
}

DrawerView sentence_view(const eng::Dictionary& record, std::string_view asked_text, std::string_view locale) {
    const std::string sentence = clean_psychology_sentence(first_present_text(record, {keys::sentence}, asked_text));
    std::string localized = first_present_text(record, {keys::localized_meaning, keys::full_meaning});
    const std::string beginner = first_present_text(record, {keys::beginner_explanation});
    const std::string support = first_present_text(record, {keys::word_by_word_text});
    if (localized.empty()) localized = sentence;

    DrawerView view;
    view.title = "🔊 SENTENCE";
    view.compact = compact_caption(view.title, locale);
    std::vector<std::string> meaning{bold("MEANING"), bold("English:") + " " + escape_rich_text(sentence)};
    if (locale != "en" && localized != sentence) {
        meaning.push_back(bold(in_language(drawer_language_name(locale) + ":", locale)) + " " + in_language(localized, locale));
    } else if (locale == "en") {
        meaning.push_back(escape_rich_text(localized));
    }
    view.meaning = join_lines(meaning);
    std::vector<std::string> examples{bold("SENTENCE")};
    if (!beginner.empty()) examples.push_back(escape_rich_text(beginner));
    if (!support.empty()) examples.push_back(bold("Word support:") + " " + escape_rich_text(support));
    view.examples = join_lines(examples);
    return view;
}

std::string sentence_block(std::string_view sentence, std::string_view translated, std::string_view locale) {
    std::string shown = eng::trim(translated);
    if (has_unready_marker(shown) || shown == sentence) shown.clear();
    std::vector<std::string> lines{bold("SENTENCE"), escape_rich_text(sentence)};
    if (locale != "en" && !shown.empty()) {
        lines.push_back("");
        // An English caption: the language's name set apart in its own direction.
        lines.push_back(bold("SMOOTH TRANSLATION (\u2068" + drawer_language_name(locale) + "\u2069)"));
        lines.push_back(in_language(shown, locale));
    }
    return join_lines(lines);
}

}  // namespace game::wordhelp
