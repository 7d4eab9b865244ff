// Base keys: the form of a word that the dictionary owns ("helped" -> "help").
#include <algorithm>
#include <unordered_map>

#include "engine/core/string_utils.h"
#include "game/dictionary/builtin_translations.h"
#include "game/dictionary/english_lexicon.h"
#include "game/dictionary/visual_dictionary_engine.h"
#include "game/dictionary/word_keys.h"

namespace game::dictionary {

namespace {

// Reduces an inflected word to the form the dictionary holds, by stripping or replacing endings
// and testing each result against the word stores. Two routes do this: best_real_base_key walks
// the wide list from lemma_candidates, while lookup_base_key tries a short irregular table and
// then a stricter suffix list of its own. In both, candidates are tested in list order and the
// first hit wins, so the order of the push_back calls decides the answer. A word with no hit comes
// back as its own normalized key.
bool ends(const std::string& w, std::string_view suffix, std::size_t more_than) {
    return w.size() > more_than && eng::ends_with(w, suffix);
}

// Callers match a suffix or a doubled end first, so n never exceeds the length; a larger n would
// wrap the unsigned subtraction.
std::string drop(const std::string& w, std::size_t n) { return w.substr(0, w.size() - n); }

// The size test must stay first, because the two index expressions need at least two characters.
bool doubled_end(const std::string& stem) { return stem.size() >= 2 && stem[stem.size() - 1] == stem[stem.size() - 2]; }

// Keys and values are views of string literals, which live as long as the program; a view of a
// temporary string would dangle in this static map.
const std::unordered_map<std::string_view, std::string_view>& base_key_irregular_forms() {
    static const std::unordered_map<std::string_view, std::string_view> forms{
        {"did", "do"},     {"done", "do"},     {"does", "do"},    {"was", "be"},     {"were", "be"},
        {"been", "be"},    {"being", "be"},    {"has", "have"},   {"had", "have"},   {"gave", "give"},
        {"given", "give"}, {"went", "go"},     {"gone", "go"},    {"saw", "see"},    {"seen", "see"},
        {"made", "make"},  {"took", "take"},   {"taken", "take"}, {"came", "come"},  {"became", "become"},
        {"grew", "grow"},  {"grown", "grow"},  {"knew", "know"},  {"known", "know"}, {"understood", "understand"},
        {"felt", "feel"},  {"learnt", "learn"}, {"learned", "learn"}};
    return forms;
}

}  // namespace

// Every lemma candidate of a word, the word first.
std::vector<std::string> lemma_candidates(const std::string& w) {
    std::vector<std::string> c{w};
    if (const auto* base = smart_irregular_base(w)) c.push_back(word_key(*base));
    if (const auto* base = common_irregular_base(w)) c.push_back(word_key(*base));
    if (ends(w, "ies", 3)) c.push_back(drop(w, 3) + "y");
    if (ends(w, "ves", 3)) {
        c.push_back(drop(w, 3) + "f");
        c.push_back(drop(w, 3) + "fe");
    }
    // Undoes the three ways an ending joins a stem: "helped" gives "help", "making" gives "make"
    // through the added e, and "running" gives "runn", "runne" and then "run".
    auto stem_forms = [&c](const std::string& stem) {
        c.push_back(stem);
        c.push_back(stem + "e");
        if (doubled_end(stem)) c.push_back(drop(stem, 1));
    };
    // The limit of 4 demands at least five letters, so "king" and "sing" are not cut.
    if (ends(w, "ing", 4)) stem_forms(drop(w, 3));
    // The else keeps "tried" from also yielding "tri" and "trie"; it gives only "try".
    if (ends(w, "ied", 3)) c.push_back(drop(w, 3) + "y");
    else if (ends(w, "ed", 3)) stem_forms(drop(w, 2));
    // "boxes" gives "box" and "boxe", and the plain s rule then adds "boxe" again. Repeats are
    // harmless because best_real_base_key skips keys it has seen.
    if (ends(w, "es", 2)) {
        c.push_back(drop(w, 2));
        c.push_back(drop(w, 1));
    }
    if (ends(w, "s", 1) && !eng::ends_with(w, "ss")) c.push_back(drop(w, 1));
    if (ends(w, "ier", 3)) c.push_back(drop(w, 3) + "y");
    if (ends(w, "iest", 4)) c.push_back(drop(w, 4) + "y");
    return c;
}

std::string GlobalVisualDictionaryEngine::best_real_base_key(const std::string& raw_key) {
    const std::string w = word_key(raw_key);
    if (w.empty()) return {};
    // A word already being resolved gets the light answer, so an ownership check that leads back
    // here for the same word cannot recurse without end.
    if (lemma_guard_.count(w)) return light_base_candidate(w);
    lemma_guard_.insert(w);
    auto owned = [this](const std::string& k) {
        return smart_english_fallback(k) || daily_english_definition(k) || grammar_teaching(k) ||
               stores_->entries.has(k) || stores_->localized.has(k) || !real_bank_translation_map_for_word(k).empty();
    };
    std::string result = w;
    std::vector<std::string> seen;
    for (const std::string& raw : lemma_candidates(w)) {
        const std::string k = word_key(raw);
        if (k.empty() || std::find(seen.begin(), seen.end(), k) != seen.end()) continue;
        seen.push_back(k);
        if (owned(k)) {
            result = k;
            break;
        }
    }
    // Must run on the way out, or later calls for this word would keep taking the light branch.
    lemma_guard_.erase(w);
    return result;
}

bool GlobalVisualDictionaryEngine::word_exists_anywhere(const std::string& key) const {
    return stores_->entries.has(key) || stores_->localized.has(key) || stores_->seeds.has(key) ||
           !extra_translation_row(word_key(key)).empty();
}

std::string GlobalVisualDictionaryEngine::lookup_base_key(const std::string& raw_key) const {
    const std::string w = word_key(raw_key);
    // Unlike best_real_base_key, which returns an empty string here, this method always gives its
    // caller a word.
    if (w.empty()) return "apple";
    if (word_exists_anywhere(w)) return w;
    const auto& forms = base_key_irregular_forms();
    if (const auto it = forms.find(w); it != forms.end() && word_exists_anywhere(std::string(it->second)))
        return std::string(it->second);
    std::vector<std::string> c;
    if (ends(w, "ies", 3)) c.push_back(drop(w, 3) + "y");
    // At least six letters are needed, so "being" is resolved by the irregular table and not by
    // this rule.
    if (ends(w, "ing", 5)) {
        const std::string stem = drop(w, 3);
        c.push_back(stem);
        if (doubled_end(stem)) c.push_back(drop(stem, 1));
        c.push_back(stem + "e");
    }
    if (ends(w, "ed", 4)) {
        const std::string stem = drop(w, 2);
        c.push_back(stem);
        c.push_back(stem + "e");
        // "studied" leaves "studi", which becomes "study".
        if (eng::ends_with(stem, "i")) c.push_back(drop(stem, 1) + "y");
        if (doubled_end(stem)) c.push_back(drop(stem, 1));
    }
    if (ends(w, "es", 3)) {
        c.push_back(drop(w, 2));
        c.push_back(drop(w, 1));
    }
    if (ends(w, "s", 3) && !eng::ends_with(w, "ss")) c.push_back(drop(w, 1));
    for (const std::string& k : c)
        if (word_exists_anywhere(k)) return k;
    return w;
}

bool GlobalVisualDictionaryEngine::has_real_dictionary_ownership(const std::string& raw_key,
                                                                 const eng::Dictionary& real_bank_map,
                                                                 const eng::Dictionary& seed) const {
    const std::string key = word_key(raw_key);
    if (key.empty()) return false;
    if (!real_bank_map.empty()) return true;
    if (daily_english_definition(key) || smart_english_fallback(key) || grammar_teaching(key)) return true;
    if (const eng::Variant* e = stores_->entries.find(key); e && e->is_dictionary()) return true;
    if (const eng::Variant* l = stores_->localized.find(key); l && l->is_dictionary()) return true;
    // Only the presence of a field counts for the seed, not whether it holds text.
    return !seed.empty() && (seed.has("meaning") || seed.has("translations") || seed.has("example"));
}

}  // namespace game::dictionary
