// The drawer's sentence context: the live puzzle sentence that holds the
// opened word, found by a bounded walk of the scene tree, the sentence cache
// and the sentence block of the word view.
#include <algorithm>
#include <array>
#include <unordered_map>

#include "engine/core/string_utils.h"
#include "engine/scene/scene_tree.h"
#include "game/dictionary/dictionary_contract.h"
#include "game/wordhelp/dictionary_visual_panel.h"
#include "game/wordhelp/drawer_texts.h"
#include "game/wordhelp/learning_texts.h"
#include "game/wordhelp/record_fields.h"
#include "game/wordhelp/wordhelp_contract.h"

namespace game::wordhelp {

namespace {

namespace keys = contract::keys;

// Listed in order of preference: the sentence search scans the found anchors in this order and
// stops at the first usable sentence.
constexpr std::array<std::string_view, 5> kScanAnchors{"LivePuzzleForeground", "PuzzleBoard", "PuzzleGenerator",
                                                       "PuzzleSessionManager", "StarlingmoorRuntimeRoot"};
// The order is the priority within one node. A property may hold the sentence itself or a
// dictionary that carries it; sentence_from_variant handles both.
constexpr std::array<std::string_view, 13> kSentenceProperties{
    "sentence_text",  "generated_sentence_text", "message_text",  "voice_line",     "current_sentence",
    "active_sentence", "last_sentence",          "current_payload", "active_payload", "last_payload",
    "_current_payload", "_last_payload",         "payload"};
constexpr std::array<std::string_view, 5> kSentenceKeys{"sentence_text", "generated_sentence_text", "message_text",
                                                        "voice_line", "sentence"};
// Must be lower case, because name_holds lowers only the node's name. A match drops the node
// together with everything below it.
constexpr std::array<std::string_view, 3> kSkippedNameParts{"review", "intro", "remote"};
constexpr int kAnchorSearchDepth = 10;
// Counted from the node where a scan starts, not from the tree root. An anchor at depth 10 can
// thus lead to nodes at depth 18, while the closing scan from the root ends at depth 8.
constexpr int kScanDepth = 8;

using Anchors = std::array<eng::Node*, kScanAnchors.size()>;

// Whether a node's name holds a lower-case part, in any case: an ASCII name
// (nearly all) is compared in place, without a lower-case copy of it.
bool name_holds(std::string_view name, std::string_view lower_part) {
    const bool ascii = std::all_of(name.begin(), name.end(), [](char c) { return (unsigned char)c < 0x80; });
    if (!ascii) return eng::contains(eng::to_lower(name), lower_part);
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; };
    // Only the name's side is lowered in the comparison, so lower_part must already be lower case:
    // "PuzzleBoard2" holds "puzzleboard", but nothing holds "Board".
    return std::search(name.begin(), name.end(), lower_part.begin(), lower_part.end(),
                       [&lower](char a, char b) { return lower(a) == b; }) != name.end();
}

// For each anchor, the first node whose name holds it (in any case), depth
// first, each node before its children: one walk finds them all.
void find_anchors(eng::Node* node, int depth, Anchors& found, std::size_t& missing) {
    // The missing count is shared by the whole recursion, so the walk ends everywhere once the
    // last anchor is found.
    if (node == nullptr || depth > kAnchorSearchDepth || missing == 0) return;
    static const std::array<std::string, kScanAnchors.size()> lower_anchors = [] {
        std::array<std::string, kScanAnchors.size()> out;
        for (std::size_t i = 0; i < kScanAnchors.size(); ++i) out[i] = eng::to_lower(kScanAnchors[i]);
        return out;
    }();
    for (std::size_t i = 0; i < found.size(); ++i) {
        // A filled slot is left alone, which keeps the first match in walk order. One node may
        // fill several slots, and missing drops once for each, so it stays equal to the number of
        // null slots.
        if (found[i] == nullptr && name_holds(node->get_name(), lower_anchors[i])) {
            found[i] = node;
            --missing;
        }
    }
    for (eng::Node* child : node->get_children()) find_anchors(child, depth + 1, found, missing);
}

// The sentence properties a kind of node declares, looked up once per kind:
// most nodes of the tree (controls, pieces) declare none.
const std::vector<std::string_view>& sentence_properties_of(const eng::ClassInfo& kind) {
    // Keyed by the address of the ClassInfo, so a kind must keep the same object for the whole
    // run. References to the lists stay valid when the map grows, which lets callers hold the
    // returned one.
    static std::unordered_map<const eng::ClassInfo*, std::vector<std::string_view>> known;
    // A kind without any of the properties keeps its empty list, so it is not looked up again
    // either.
    const auto [it, added] = known.try_emplace(&kind);
    if (added) {
        for (std::string_view property : kSentenceProperties) {
            if (kind.find_property(property) != nullptr) it->second.push_back(property);
        }
    }
    return it->second;
}

// Returns the trimmed text only if it passes as a sentence and contains the word, otherwise an
// empty string. A dictionary is searched key by key through recursion, so a payload nested under
// "sentence" is found too. Other kinds of value give an empty string.
std::string sentence_from_variant(const eng::Variant& value, const std::string& word) {
    if (value.is_string()) {
        const std::string text = eng::trim(value.as_string());
        return is_sentence_text(text) && sentence_contains_word(text, word) ? text : std::string();
    }
    if (!value.is_dictionary()) return {};
    for (std::string_view key : kSentenceKeys) {
        const eng::Variant* inner = value.as_dictionary().find(key);
        if (inner == nullptr) continue;
        std::string found = sentence_from_variant(*inner, word);
        if (!found.empty()) return found;
    }
    return {};
}

std::string sentence_from_object(const eng::Node* node, const std::string& word) {
    for (std::string_view property : sentence_properties_of(node->get_class_info())) {
        std::string found = sentence_from_variant(node->get(property), word);
        if (!found.empty()) return found;
    }
    return {};
}

// Reads the node's own properties before those of its children and returns the first match, so a
// sentence on a parent wins over one deeper down. The name test comes first, so skipped nodes are
// not read at all.
std::string scan_node(const eng::Node* node, const std::string& word, int depth) {
    if (node == nullptr || depth > kScanDepth) return {};
    for (std::string_view part : kSkippedNameParts) {
        if (name_holds(node->get_name(), part)) return {};
    }
    std::string found = sentence_from_object(node, word);
    if (!found.empty()) return found;
    for (const eng::Node* child : node->get_children()) {
        found = scan_node(child, word, depth + 1);
        if (!found.empty()) return found;
    }
    return {};
}

}  // namespace

// Scans below the anchors first and falls back to the whole tree from the root. Each result is
// cleaned before it is tested, so a sentence that cleaning empties does not end the search. A
// blank word, or a panel outside the scene tree, gives an empty string.
std::string DictionaryVisualPanel::_qbk_find_live_sentence_context_aaa(const std::string& clicked_word) const {
    const std::string word = eng::to_lower(eng::trim(clicked_word));
    if (word.empty() || get_tree() == nullptr) return {};
    eng::Node* root = get_tree()->get_root();
    Anchors anchors{};
    std::size_t missing = anchors.size();
    find_anchors(root, 0, anchors, missing);
    for (const eng::Node* node : anchors) {
        if (node == nullptr) continue;
        const std::string found = clean_psychology_sentence(scan_node(node, word, 0));
        if (!found.empty()) return found;
    }
    return clean_psychology_sentence(scan_node(root, word, 0));
}

// Asks the dictionary engine about a whole sentence and remembers the answer per text and
// language. For "The cat runs." and "fr-CA" the key is "the cat runs.|fr", so sentences that
// differ only in case share one entry.
eng::Dictionary DictionaryVisualPanel::_qbk_lookup_sentence_cached_aaa(const std::string& sentence,
                                                                      const std::string& locale_code) {
    const std::string text = eng::trim(sentence);
    if (text.empty()) return {};
    const std::string key = eng::to_lower(text) + "|" + normalize_drawer_locale(locale_code);
    // Entries can be read as dictionaries without a check because only dictionary answers are
    // stored below. A hit is returned even when the engine is gone.
    if (const eng::Variant* cached = _sentence_payload_cache_aaa.find(key)) return cached->as_dictionary();
    eng::Node* engine = live_engine();
    // Nothing is stored on this path, nor for an answer that is not a dictionary, so a later call
    // asks again.
    if (engine == nullptr || !engine->has_method(dictionary::contract::lookup_any_text_global_aaa)) return {};
    const eng::Variant answer =
        engine->call(dictionary::contract::lookup_any_text_global_aaa, text, normalize_drawer_locale(locale_code));
    if (!answer.is_dictionary()) return {};
    _sentence_payload_cache_aaa.set(key, answer);
    return answer.as_dictionary();
}

// Takes the sentence from the first source that gives one: the stored context, then a live scan,
// then a template built around the word. The scan runs only if its setting is on and the word
// differs from _scanned_in_vain, which spares a repeated walk of the tree.
std::string DictionaryVisualPanel::_qbk_clean_sentence_block_aaa(const std::string& clean_word,
                                                                const std::string& big_word) {
    std::string sentence = clean_psychology_sentence(_last_sentence_context_aaa);
    if (sentence.empty() && qbk_dictionary_sentence_scan_on_word_press_aaa && clean_word != _scanned_in_vain) {
        sentence = clean_psychology_sentence(_qbk_find_live_sentence_context_aaa(clean_word));
    }
    if (sentence.empty()) {
        const std::string letter = clean_word.empty() ? "" : eng::to_upper(clean_word.substr(0, 1));
        sentence = sentence_template(clean_word, eng::title_case(big_word), letter);
    }
    // A template sentence goes through the same lookup as a live one. With no answer the
    // translation stays empty and the block is still built.
    const eng::Dictionary answer = _qbk_lookup_sentence_cached_aaa(sentence, _selected_locale);
    const std::string translated =
        answer.empty() ? std::string() : first_present_text(answer, {keys::localized_meaning, keys::full_meaning});
    return sentence_block(sentence, translated, _selected_locale);
}

// Works from the stored context alone: it does not scan the tree, and the word argument is
// ignored. Without a context or an engine the result is empty; without an answer it is just the
// sentence line.
std::string DictionaryVisualPanel::_qbk_sentence_context_lines_aaa(const std::string&) {
    const std::string sentence = eng::trim(_last_sentence_context_aaa);
    eng::Node* engine = live_engine();
    if (sentence.empty() || engine == nullptr) return {};
    const std::string first = "[b]Sentence:[/b] " + escape_rich_text(sentence);
    if (!engine->has_method(dictionary::contract::lookup_any_text_global_aaa)) return first;
    const eng::Dictionary answer = _qbk_lookup_sentence_cached_aaa(sentence, _selected_locale);
    if (answer.empty()) return first;
    const std::string localized = first_present_text(answer, {keys::localized_meaning, keys::full_meaning});
    const std::string support = first_present_text(answer, {keys::word_by_word_text});
    std::vector<std::string> lines{first};
    // A translation identical to the sentence would only show the same line twice, so it is left
    // out.
    if (!localized.empty() && localized != sentence) {
        lines.push_back("[b]" + drawer_language_name(_selected_locale) + " sentence:[/b] " + escape_rich_text(localized));
    }
    if (!support.empty()) lines.push_back("[b]Word support:[/b] " + escape_rich_text(support));
    return eng::join(lines, "\n");
}

// Uses the stored context or a live scan like the clean block, but has no template to fall back
// on: without a real sentence the result is empty. Each part the record lacks simply leaves out
// its line.
std::string DictionaryVisualPanel::_qbk_global_sentence_block_for_current_word_aaa(const std::string& lower_word) {
    std::string sentence = eng::trim(_last_sentence_context_aaa);
    if (sentence.empty() && qbk_dictionary_sentence_scan_on_word_press_aaa && lower_word != _scanned_in_vain) {
        sentence = _qbk_find_live_sentence_context_aaa(lower_word);
    }
    if (sentence.empty() || !is_sentence_text(sentence)) return {};
    const std::string first = "[b]" + drawer_label_text("full_sentence", _selected_locale) + ":[/b] " +
                              escape_rich_text(sentence);
    eng::Node* engine = live_engine();
    if (engine == nullptr || !engine->has_method(dictionary::contract::lookup_any_text_global_aaa)) return first;
    const eng::Dictionary record = _qbk_lookup_sentence_cached_aaa(sentence, _selected_locale);
    if (record.empty()) return first;
    const std::string translated = first_present_text(record, {keys::localized_meaning, keys::full_meaning});
    const std::string beginner = first_present_text(record, {keys::beginner_explanation});
    std::vector<std::string> pairs;
    const eng::Variant* words = record.find(keys::words);
    if (words != nullptr && words->is_array()) {
        for (const eng::Variant& entry : words->as_array()) {
            if (!entry.is_dictionary()) continue;
            const std::string w = first_present_text(entry.as_dictionary(), {keys::display_word, keys::word});
            const std::string m = first_present_text(entry.as_dictionary(), {keys::localized_meaning, keys::english_meaning});
            // Entries without a word or a meaning are dropped. Escaping covers the whole pair,
            // while the separator is added later, giving for example "cat=gato | runs=corre".
            if (!w.empty() && !m.empty()) pairs.push_back(escape_rich_text(w + "=" + m));
        }
    }
    std::vector<std::string> lines{first};
    const auto label = [this](std::string_view key) { return "[b]" + drawer_label_text(key, _selected_locale) + ":[/b] "; };
    if (!translated.empty() && translated != sentence) lines.push_back(label("sentence_meaning") + escape_rich_text(translated));
    if (!beginner.empty()) lines.push_back(label("meaning") + escape_rich_text(beginner));
    if (!pairs.empty()) lines.push_back(label("word_by_word") + eng::join(pairs, " | "));
    return eng::join(lines, "\n");
}

// The lowered word serves only to find the sentence block, falling back from clean_word to
// big_word to "word". The example builder receives both words as they came in.
std::string DictionaryVisualPanel::_build_examples_text(const std::string& clean_word, const std::string& big_word) {
    std::string lower = eng::to_lower(eng::trim(clean_word));
    if (lower.empty()) lower = eng::to_lower(eng::trim(big_word));
    if (lower.empty()) lower = "word";
    return build_examples_text(clean_word, big_word, _last_payload,
                               _qbk_global_sentence_block_for_current_word_aaa(lower), _selected_locale);
}

// Like the wrappers below, reads _selected_locale at the time of the call, so a change of language
// shows in the next text that is built.
std::string DictionaryVisualPanel::_qbk_idiom_13lang_aaa(const std::string& word) const {
    return idiom_13lang(word, _selected_locale);
}

std::string DictionaryVisualPanel::_qbk_sentence_canadian_example_aaa(const std::string& sentence) const {
    return sentence_canadian_example(sentence, _selected_locale);
}

std::string DictionaryVisualPanel::_qbk_label_13lang_aaa(const std::string& key) const {
    return drawer_label_text(key, _selected_locale);
}

std::string DictionaryVisualPanel::_qbk_local_word_13lang_aaa(const std::string& word, const std::string& fallback) const {
    return local_word_13lang(word, fallback, _selected_locale);
}

}  // namespace game::wordhelp
