#include "game/dictionary/typed_search.h"

#include <algorithm>

#include "engine/core/string_utils.h"
#include "game/dictionary/bank_format.h"
#include "game/dictionary/dictionary_languages.h"
#include "game/dictionary/visual_dictionary_engine.h"
#include "game/dictionary/word_keys.h"

namespace game::dictionary {

std::string normalize_multilingual_input(std::string_view value) {
    std::string text = eng::to_lower(eng::trim(value));
    if (text.find("\u200C") != std::string::npos) text = eng::replace(text, "\u200C", " ");
    if (text.find("\u0640") != std::string::npos) text = eng::replace(text, "\u0640", "");
    while (text.find("  ") != std::string::npos) text = eng::replace(text, "  ", " ");
    return text;
}

std::vector<std::string> split_translation_candidates(std::string_view value) {
    // Most texts hold no separator at all: one candidate, no cutting.
    if (value.find_first_of("/,;|") == std::string_view::npos && value.find("\u060C") == std::string_view::npos) {
        std::string whole = eng::trim(value);
        if (whole.empty()) return {};
        return {std::move(whole)};
    }
    std::string text(value);
    for (const std::string_view separator : {" / ", "/", "\u060C", ",", ";"}) text = eng::replace(text, separator, "|");
    std::vector<std::string> out;
    for (const std::string& piece : eng::split(text, "|").items) {
        const std::string candidate = eng::trim(piece);
        if (!candidate.empty() && std::find(out.begin(), out.end(), candidate) == out.end()) out.push_back(candidate);
    }
    if (out.empty()) {
        std::string whole = eng::trim(value);
        if (!whole.empty()) out.push_back(std::move(whole));
    }
    return out;
}

void GlobalVisualDictionaryEngine::rebuild_reverse_13lang_index() {
    reverse_index_.rebuild(stores_->localized);
    print_debug("USER INPUT 13LANG INDEX READY AAA -> aliases=" + std::to_string(reverse_index_.size()));
}

void GlobalVisualDictionaryEngine::mark_reverse_index_stale() {
    reverse_index_.mark_stale();
    set_process(true);
}

void GlobalVisualDictionaryEngine::index_reverse_slice() {
    const ReverseIndex::Deadline deadline = std::chrono::steady_clock::now() + kReverseIndexTimePerFrame;
    if (!reverse_index_.ready() && reverse_index_.index_slice(stores_->localized, deadline))
        print_debug("USER INPUT 13LANG INDEX READY AAA -> aliases=" + std::to_string(reverse_index_.size()));
    // What the rebuild leaves of the frame's time frees the replaced index.
    reverse_index_.release_slice(deadline);
    set_process(reverse_index_.has_work());
}

void GlobalVisualDictionaryEngine::_process(double) { index_reverse_slice(); }

eng::Dictionary GlobalVisualDictionaryEngine::lookup_user_entered_word_13lang_aaa(const std::string& raw_text,
                                                                                   const std::string& target_locale) {
    warmup();
    const std::string typed = eng::trim(raw_text);
    const std::string locale = clean_locale(target_locale);
    if (typed.empty()) return {{"ok", false}, {"reason", "empty_input"}, {"locale", locale}};
    if (!reverse_index_.ready()) {
        // Answer from what is indexed by now: this search adds one slice and
        // the next frames the rest.
        if (is_inside_tree()) index_reverse_slice();
        else rebuild_reverse_13lang_index();
    }
    const std::string* found = reverse_index_.find(normalize_multilingual_input(typed));
    const std::string resolved = found ? *found : word_key(typed);
    eng::Dictionary record = lookup_visual_word(resolved, locale);
    record.set("typed_input", typed);
    record.set("resolved_english_word", resolved);
    record.set("input_language_auto_detected", true);
    record.set("search_mode", "user_typed_13lang");
    return record;
}

}  // namespace game::dictionary
