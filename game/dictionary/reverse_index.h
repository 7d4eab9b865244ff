// The typed search's reverse index: every normalised text of the
// translation store (each English word key and each translation candidate
// in the 13 languages) to its English word key. It is rebuilt in slices of
// a bounded number of words, so no frame waits for a whole pass over a big
// store; until a rebuild ends, look-ups answer from the last complete index
// and then from what the rebuild has indexed so far. A replaced index is
// emptied in bounded parts too, and its table reused.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/variant.h"

namespace game::dictionary {

class ReverseIndex {
public:
    // Entries of replaced indexes freed per release slice.
    static constexpr std::size_t kReleasedEntriesPerSlice = 10000;

    // The store changed: the next slice starts the rebuild over.
    void mark_stale();
    bool ready() const { return ready_; }

    // Indexes up to `max_words` more words of `store`, in store order; when
    // the last word is indexed, the new index replaces the complete one.
    // True when the index is ready.
    bool index_slice(const eng::Dictionary& store, std::size_t max_words);
    // The whole pass at once.
    void rebuild(const eng::Dictionary& store);
    // Frees a bounded part of the replaced indexes.
    void release_slice();
    // A rebuild or a release is left to do.
    bool has_work() const { return !ready_ || !retired_.empty(); }

    // The word key of a normalised text, or nullptr.
    const std::string* find(const std::string& normalised_text) const;
    // Entries of the complete index.
    std::size_t size() const { return complete_.size(); }

private:
    using Table = std::unordered_map<std::string, std::string>;
    void index_word(const std::string& stored_key, const eng::Variant& value);

    void retire(Table& table);

    Table complete_;
    Table building_;
    std::vector<Table> retired_;
    // An emptied table kept with its buckets for the next rebuild: freeing
    // a big bucket array at once would stall the frame that does it.
    Table spare_;
    std::size_t next_word_ = 0;
    bool ready_ = false;
};

}  // namespace game::dictionary
