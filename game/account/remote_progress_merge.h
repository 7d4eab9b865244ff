// The one rule by which progress from the game server enters the game: the
// payload is dug out of the answer, compared with the local progress by
// progress index and authoritative rank, and either rejected as a rollback or
// stale copy, or copied key by key into the profile file. Lesson content never
// comes from the server. No answer brings a negative counter; ids and the
// e-mail are taken only from authenticated answers, and an unauthenticated
// answer never lowers a counter (the progress index and every count and
// amount) nor replaces a profile field the player filled in.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/config_file.h"
#include "engine/core/variant.h"

namespace game::account {

// How far the local game is, besides what the profile file holds.
struct LocalProgress {
    std::int64_t question_index = 0;
    std::int64_t completed_total = 0;
    // The progress in play as a full save would write it (may be empty).
    eng::Dictionary counters;
};

// OutOfRange: a number of the payload does not fit the game's counters.
enum class MergeVerdict { Accepted, EmptyPayload, StaleRank, Rollback, OutOfRange };

struct MergeOutcome {
    MergeVerdict verdict = MergeVerdict::EmptyPayload;
    std::int64_t remote_index = 0, remote_rank = 0, local_index = 0, local_rank = 0;
    std::vector<std::string> blocked_lesson_keys;
    std::vector<std::string> refused_identity_keys;  // present but the answer was not authenticated
    std::vector<std::string> kept_counter_keys;      // lower than the local value in an unauthenticated answer
    std::vector<std::string> kept_profile_keys;      // would replace the player's own value without a login
    std::vector<std::string> out_of_range_keys;      // why an OutOfRange payload was refused (negatives too)
    eng::Dictionary payload;                         // the extracted payload
    bool accepted() const { return verdict == MergeVerdict::Accepted; }
};

// The first fitting place of the answer: payload, received, data (its own
// payload or received, else itself), save (its payload, else itself), else
// the root.
eng::Dictionary extract_progress_payload(const eng::Dictionary& root);
std::int64_t remote_progress_index(const eng::Dictionary& payload);
std::int64_t remote_authoritative_rank(const eng::Dictionary& payload);
std::int64_t local_progress_index(const eng::ConfigFile& profile, const LocalProgress& local);
std::int64_t local_authoritative_rank(const eng::ConfigFile& profile, std::int64_t remembered_rank);

class RemoteProgressMerge {
public:
    using EmailNormalizer = std::string (*)(const std::string&);
    explicit RemoteProgressMerge(EmailNormalizer normalize_email) : normalize_email_(normalize_email) {}

    // Judges the answer against `profile` and, when accepted, writes the
    // payload's keys into it; the caller writes the file back and reloads.
    // `review_export` turns the payload's review snapshots into the local
    // export written back (may be empty: the list is then kept as sent).
    MergeOutcome apply(eng::ConfigFile& profile, const eng::Dictionary& root, const LocalProgress& local,
                       bool authenticated,
                       const std::function<eng::Array(const eng::Array&)>& review_export = {});

    std::int64_t last_authoritative_rank() const { return last_rank_; }
    std::int64_t last_remote_progress_index() const { return last_index_; }

private:
    MergeOutcome judge(const eng::ConfigFile& profile, eng::Dictionary payload, const LocalProgress& local,
                       bool authenticated) const;
    void copy_accepted_keys(eng::ConfigFile& profile, MergeOutcome& outcome, const LocalProgress& local,
                            bool authenticated,
                            const std::function<eng::Array(const eng::Array&)>& review_export) const;

    EmailNormalizer normalize_email_;
    std::int64_t last_rank_ = 0, last_index_ = 0;
};

}  // namespace game::account
