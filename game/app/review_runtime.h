// ReviewRuntime: one of the runtime owners. An in-memory store of snapshots
// of played puzzles for review and replay: each snapshot normalised into a
// fixed shape, the newest 300 kept, recent words and pictures remembered with
// usage counts so a replay picker can avoid repeats, and a replay payload
// built for one snapshot.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/variant.h"
#include "engine/scene/node.h"

namespace game::app {

class ReviewRuntime : public eng::Node {
    ENG_CLASS(ReviewRuntime, eng::Node)

public:
    static constexpr const char* kVersion = "REVIEW_RUNTIME_GLOBAL_AAA_V1";
    static constexpr std::size_t kMaxSnapshots = 300;
    static constexpr std::size_t kMaxRecentWords = 64;
    static constexpr std::size_t kMaxRecentImages = 64;
    static constexpr std::int64_t kMaxStaleAgeMs = 6LL * 60 * 60 * 1000;
    static constexpr std::int64_t kCleanIntervalMs = 30000;
    static constexpr std::size_t kKeptWhenCleaning = 24;

    ReviewRuntime();

    bool debug_prints = true;

    std::string add_snapshot(const eng::Dictionary& snapshot);
    bool set_active_snapshot(const std::string& snapshot_id);
    eng::Dictionary get_active_snapshot() const;
    eng::Dictionary get_snapshot(const std::string& snapshot_id) const;
    eng::Array get_all_snapshots() const { return snapshots_; }
    std::int64_t get_snapshot_count() const { return std::int64_t(snapshots_.size()); }
    bool remove_snapshot(const std::string& snapshot_id);
    std::int64_t clean_review_memory(bool force = false);
    void clear_all_snapshots();
    eng::Dictionary build_replay_payload(const std::string& snapshot_id = "") const;
    bool should_avoid_word(const std::string& word) const;
    bool should_avoid_image(const std::string& image_path) const;
    std::int64_t score_replay_candidate(const std::string& word, const std::string& image_path,
                                        std::int64_t base_score = 1000) const;

    // Trimmed, lower case, spaces as "_".
    static std::string word_key(const std::string& word);

private:
    static void bind_members(eng::ClassInfo& c);
    eng::Dictionary normalize(const eng::Dictionary& snapshot) const;
    void log_line(const std::string& line) const;

    eng::Array snapshots_;     // newest first
    eng::Dictionary by_id_;    // id -> snapshot
    std::string active_id_;
    eng::Array recent_words_;
    eng::Array recent_images_;
    eng::Dictionary word_uses_;
    eng::Dictionary image_uses_;
    std::int64_t last_clean_ms_ = 0;
};

}  // namespace game::app
