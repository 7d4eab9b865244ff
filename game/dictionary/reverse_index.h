// The typed search's reverse index: every normalised text of the
// translation store (each English word key and each translation candidate
// in the 13 languages) to its English word key. It is rebuilt in slices
// that stop at a deadline, so no frame waits for a whole pass over a big
// store however slow the device or busy the machine; until a rebuild ends,
// look-ups answer from the last complete index and then from what the
// rebuild has indexed so far. A replaced index is freed in timed parts too.
// Its tables are sharded, so no slice allocates, rehashes or frees the
// bucket array of a whole index.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/variant.h"
#include "game/dictionary/sharded_text_table.h"

namespace game::dictionary {

class ReverseIndex {
public:
    using Deadline = std::chrono::steady_clock::time_point;
    // The clock is read after each group: a slice takes at least one group,
    // so a rebuild always moves on, and overruns its deadline by at most one.
    static constexpr std::size_t kWordsPerGroup = 4;
    static constexpr std::size_t kReleasedEntriesPerGroup = 512;

    // The store changed: the next slice starts the rebuild over.
    void mark_stale();
    bool ready() const { return ready_; }

    // Indexes more words of `store`, in store order, group by group until
    // `deadline`; when the last word is indexed, the new index replaces the
    // complete one. True when the index is ready.
    bool index_slice(const eng::Dictionary& store, Deadline deadline);
    // The whole pass at once.
    void rebuild(const eng::Dictionary& store);
    // Frees replaced indexes group by group until `deadline`.
    void release_slice(Deadline deadline);
    // A rebuild or a release is left to do.
    bool has_work() const { return !ready_ || !retired_.empty(); }

    // The word key of a normalised text, or nullptr.
    const std::string* find(const std::string& normalised_text) const;
    // Entries of the complete index.
    std::size_t size() const { return complete_.size(); }

private:
    void index_word(const std::string& stored_key, const eng::Variant& value);
    void retire(ShardedTextTable& table);

    ShardedTextTable complete_;
    ShardedTextTable building_;
    std::vector<ShardedTextTable> retired_;
    std::size_t next_word_ = 0;
    bool ready_ = false;
};

}  // namespace game::dictionary
