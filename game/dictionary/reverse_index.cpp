/*
 * Fills a building table word by word from the store and, once the last word is in, moves it into
 * the place of the complete one. mark_stale sets the position back to the first word but keeps the
 * complete table, so find goes on answering from it during the rebuild. Tables no longer needed go
 * to a retired list, which release_slice works off from the back. Callers must call mark_stale
 * after a store change, because index_slice returns at once while the index is ready.
 */
#include "game/dictionary/reverse_index.h"

#include <algorithm>

#include "game/dictionary/bank_format.h"
#include "game/dictionary/dictionary_languages.h"
#include "game/dictionary/typed_search.h"
#include "game/dictionary/word_keys.h"

namespace game::dictionary {

void ReverseIndex::retire(ShardedTextTable& table) {
    if (!table.empty()) retired_.push_back(std::move(table));
    // A moved-from table has no promised content, so a new one takes its place before it is filled
    // again.
    table = ShardedTextTable();
}

void ReverseIndex::mark_stale() {
    ready_ = false;
    retire(building_);
    next_word_ = 0;
}

void ReverseIndex::release_slice(Deadline deadline) {
    do {
        if (retired_.empty()) return;
        if (retired_.back().release(kReleasedEntriesPerGroup)) retired_.pop_back();
    } while (std::chrono::steady_clock::now() < deadline);
}

bool ReverseIndex::index_slice(const eng::Dictionary& store, Deadline deadline) {
    if (ready_) return true;
    const auto& words = store.entries();
    if (next_word_ > words.size()) mark_stale();  // the store was replaced under the rebuild
    do {
        const std::size_t end = std::min(words.size(), next_word_ + kWordsPerGroup);
        for (; next_word_ < end; ++next_word_) index_word(words[next_word_].first, words[next_word_].second);
    } while (next_word_ < words.size() && std::chrono::steady_clock::now() < deadline);
    if (next_word_ < words.size()) return false;
    retire(complete_);
    complete_ = std::move(building_);
    building_ = ShardedTextTable();
    ready_ = true;
    return true;
}

void ReverseIndex::rebuild(const eng::Dictionary& store) {
    mark_stale();
    index_slice(store, Deadline::max());
    retired_.clear();
}

// A stored English word always finds itself, whatever came before it; a
// translation only takes a text that no earlier word holds.
void ReverseIndex::index_word(const std::string& stored_key, const eng::Variant& value) {
    const std::string canonical = word_key(stored_key);
    if (canonical.empty()) return;
    // set replaces a translation that took this text earlier, where add would leave it: "chat"
    // wins its own text back from "cat", whose French is "chat".
    building_.set(normalize_multilingual_input(canonical), canonical);
    if (!value.is_dictionary()) return;
    const eng::Dictionary& translations = value.as_dictionary();
    for (const std::string_view code : kLanguageCodes) {
        const eng::Variant* text = translations.find(code);
        if (!text) continue;
        for (const std::string& candidate : split_translation_candidates(text_value(*text))) {
            const std::string normal = normalize_multilingual_input(candidate);
            if (!normal.empty()) building_.add(normal, canonical);
        }
    }
}

const std::string* ReverseIndex::find(const std::string& normalised_text) const {
    if (const std::string* word = complete_.find(normalised_text)) return word;
    if (ready_) return nullptr;
    return building_.find(normalised_text);
}

}  // namespace game::dictionary
