#include "game/dictionary/reverse_index.h"

#include <algorithm>
#include <limits>

#include "engine/core/string_utils.h"
#include "game/dictionary/bank_format.h"
#include "game/dictionary/dictionary_languages.h"
#include "game/dictionary/typed_search.h"
#include "game/dictionary/word_keys.h"

namespace game::dictionary {

namespace {
// An English key and about one text in each of the other twelve languages.
constexpr std::size_t kTextsPerWordEstimate = 13;
}  // namespace

void ReverseIndex::retire(Table& table) {
    if (!table.empty()) retired_.push_back(std::move(table));
    table = Table();
}

void ReverseIndex::mark_stale() {
    ready_ = false;
    retire(building_);
    next_word_ = 0;
}

void ReverseIndex::release_slice() {
    std::size_t budget = kReleasedEntriesPerSlice;
    while (budget > 0 && !retired_.empty()) {
        Table& table = retired_.back();
        for (auto it = table.begin(); budget > 0 && it != table.end(); --budget) it = table.erase(it);
        if (!table.empty()) break;
        if (table.bucket_count() > spare_.bucket_count()) std::swap(table, spare_);
        retired_.pop_back();
    }
}

bool ReverseIndex::index_slice(const eng::Dictionary& store, std::size_t max_words) {
    if (ready_) return true;
    const auto& words = store.entries();
    if (next_word_ > words.size()) mark_stale();  // the store was replaced under the rebuild
    // Room for all its texts at the start, so no later slice rehashes the table.
    if (next_word_ == 0) {
        if (building_.empty() && spare_.bucket_count() > building_.bucket_count()) std::swap(building_, spare_);
        building_.reserve(std::max(complete_.size(), words.size() * kTextsPerWordEstimate));
    }
    const std::size_t end = words.size() - next_word_ <= max_words ? words.size() : next_word_ + max_words;
    for (; next_word_ < end; ++next_word_) index_word(words[next_word_].first, words[next_word_].second);
    if (next_word_ < words.size()) return false;
    retire(complete_);
    complete_ = std::move(building_);
    building_ = Table();
    ready_ = true;
    return true;
}

void ReverseIndex::rebuild(const eng::Dictionary& store) {
    mark_stale();
    index_slice(store, std::numeric_limits<std::size_t>::max());
    retired_.clear();
}

// A stored English word always finds itself, whatever came before it; a
// translation only takes a text that no earlier word holds.
void ReverseIndex::index_word(const std::string& stored_key, const eng::Variant& value) {
    const std::string canonical = word_key(stored_key);
    if (canonical.empty()) return;
    building_[normalize_multilingual_input(canonical)] = canonical;
    if (!value.is_dictionary()) return;
    const eng::Dictionary& translations = value.as_dictionary();
    for (const std::string_view code : kLanguageCodes) {
        const eng::Variant* text = translations.find(code);
        if (!text) continue;
        for (const std::string& candidate : split_translation_candidates(text_value(*text))) {
            std::string normal = normalize_multilingual_input(candidate);
            if (!normal.empty()) building_.try_emplace(std::move(normal), canonical);
        }
    }
}

const std::string* ReverseIndex::find(const std::string& normalised_text) const {
    if (const auto it = complete_.find(normalised_text); it != complete_.end()) return &it->second;
    if (ready_) return nullptr;
    const auto it = building_.find(normalised_text);
    return it == building_.end() ? nullptr : &it->second;
}

}  // namespace game::dictionary
