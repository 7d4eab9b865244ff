/*
 * Decides whether a server answer may change the saved profile, and writes the permitted keys when
 * it may. apply runs the steps in order: the payload is extracted, judge compares it with the
 * local progress without touching the profile, and copy_accepted_keys writes only after an
 * Accepted verdict. The key tables sort each payload entry into identity, profile, progress or
 * lesson content, and an unlisted key is passed over. The highest accepted rank is remembered in
 * the object and counts as local in later judgments, so one instance should serve successive
 * answers.
 */
#include "game/account/remote_progress_merge.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/core/string_utils.h"
#include "game/account/profile_file.h"
#include "game/account/profile_store.h"

namespace game::account {

namespace {

// Any of these can show how far a game is, and the largest one counts, so a payload that carries
// just one of them can still be compared.
constexpr std::array<std::string_view, 3> kIndexKeys{"question_index", "current_puzzle_index", "puzzle_completed_total"};
// The ranks order server copies by age; as with the index, the largest value found is the one
// compared.
constexpr std::array<std::string_view, 4> kRankKeys{"server_authoritative_rank", "authoritative_rank",
                                                    "server_merged_at", "server_receive_ts"};
// Written to the profile section only with a login; otherwise they are reported in
// refused_identity_keys.
constexpr std::array<std::string_view, 4> kIdentityKeys{"user_uuid", "account_key", "device_id", "global_user_id"};
constexpr std::array<std::string_view, 11> kProfileKeys{"first_name",   "last_name",    "email",
                                                        "phone",        "gender",       "birth_date",
                                                        "country_code", "country_name", "age",
                                                        "locale",       "registered_at"};
// The list of progress keys that may be copied. A new progress key has to be added here or it is
// dropped without a report, and also to kCounterKeys if it must not fall without a login.
constexpr std::array<std::string_view, 36> kProgressKeys{
    "puzzle_cycle_index", "puzzle_completed_total", "wallet_amount", "bank_amount", "score_amount",
    "question_index", "current_puzzle_index", "daily_seconds_used", "starter_display_units", "earned_units",
    "display_bonus_units", "bank_units", "tiny_coin_units_buffer", "micro_reward_points_total",
    "micro_reward_points_available", "micro_unlock_count", "micro_next_unlock_points", "micro_reward_access_ready",
    "micro_last_checkpoint_puzzle_total", "server_authoritative_rank", "server_merged_at", "server_receive_ts",
    "client_save_revision", "client_ts", "economy_model", "legacy_economy_ignored", "penalty_count",
    "qbk_language_route_position_aaa", "qbk_language_route_law_id_aaa", "qbk_unfinished_puzzle_index",
    "qbk_unfinished_completed_total", "qbk_unfinished_board_state_aaa", "qbk_review_memory_tail_aaa",
    "qbk_review_completed_snapshots_aaa", "review_completed_snapshots", "qbk_weak_word_memory_aaa"};
// These are never written to the profile, even with a login; their names are only reported in
// blocked_lesson_keys.
constexpr std::array<std::string_view, 15> kLessonKeys{
    "last_image_path", "image_path", "sentence", "sentence_text", "word", "word_tokens", "visual_objects",
    "visual_style", "lesson_goal", "lesson_type", "theme", "voice_line", "hint_text", "explanation_text",
    "reward_profile"};
// The counts and amounts of the progress: never negative, and never lowered
// by an answer no login vouches for.
constexpr std::array<std::string_view, 22> kCounterKeys{
    "puzzle_cycle_index", "puzzle_completed_total", "wallet_amount", "bank_amount", "score_amount",
    "question_index", "current_puzzle_index", "daily_seconds_used", "starter_display_units", "earned_units",
    "display_bonus_units", "bank_units", "tiny_coin_units_buffer", "micro_reward_points_total",
    "micro_reward_points_available", "micro_unlock_count", "micro_next_unlock_points",
    "micro_last_checkpoint_puzzle_total", "penalty_count", "qbk_language_route_position_aaa",
    "qbk_unfinished_puzzle_index", "qbk_unfinished_completed_total"};
// Stored in the progress section like progress keys, but they are no counters, so an accepted
// answer replaces them with or without a login.
constexpr std::array<std::string_view, 2> kSelectionKeys{"selected_country_code", "selected_locale_code"};
constexpr std::string_view kGeneratedPrefix = "generated_";

template <std::size_t N>
bool listed(const std::array<std::string_view, N>& keys, std::string_view key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

bool listed_in(const std::vector<std::string>& keys, std::string_view key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// The largest of 0 and the whole-number values of `keys` that `read` finds.
template <std::size_t N, class Read>
std::int64_t largest_of(const std::array<std::string_view, N>& keys, Read read) {
    // Starting at 0 makes absent and negative values look alike; judge reads an index or rank of 0
    // as "none given".
    std::int64_t largest = 0;
    for (const std::string_view key : keys) {
        const eng::Variant value = read(key);
        if (!value.is_nil()) largest = std::max(largest, value.to_int());
    }
    return largest;
}

// Tells an absent or wrongly typed entry (nullopt) from an empty dictionary, which counts as
// found. An answer whose "payload" is {} therefore ends as an empty payload and does not fall back
// to the root.
std::optional<eng::Dictionary> dictionary_at(const eng::Dictionary& from, std::string_view key) {
    const eng::Variant value = from.get(key);
    if (!value.is_dictionary()) return std::nullopt;
    return value.as_dictionary();
}

// Compares as floating point so that a fraction such as -0.5 is caught too, which a conversion to
// a whole number could turn into 0.
std::vector<std::string> negative_counter_keys(const eng::Dictionary& payload) {
    std::vector<std::string> negative;
    for (const std::string_view key : kCounterKeys) {
        const eng::Variant value = payload.get(key);
        if (!value.is_nil() && value.to_float() < 0.0) negative.emplace_back(key);
    }
    return negative;
}

// The highest value the game holds of a counter (nil when none): the file,
// the game in play, and the running progress index and solved total.
eng::Variant local_counter(const eng::ConfigFile& profile, const LocalProgress& local, std::string_view key) {
    // Nil rather than 0 marks a counter the game does not hold, so that the caller lets the
    // server's value through.
    eng::Variant highest;
    const auto take = [&](const eng::Variant& value) {
        if (!value.is_nil() && (highest.is_nil() || value.to_float() > highest.to_float())) highest = value;
    };
    take(profile.get_value(kProgressSection, key));
    take(local.counters.get(key));
    if (key == "question_index") take(eng::Variant(local.question_index));
    if (key == "puzzle_completed_total") take(eng::Variant(local.completed_total));
    return highest;
}

}  // namespace

// Takes the first match and does not merge places: with both "payload" and "data" present, "data"
// is ignored. The search goes one level into "data" and "save" and no deeper, so {"data": {"save":
// {...}}} yields the "data" dictionary itself.
eng::Dictionary extract_progress_payload(const eng::Dictionary& root) {
    if (root.empty()) return {};
    for (const std::string_view key : {"payload", "received"}) {
        if (auto inner = dictionary_at(root, key)) return *inner;
    }
    if (auto data = dictionary_at(root, "data")) {
        for (const std::string_view key : {"payload", "received"}) {
            if (auto inner = dictionary_at(*data, key)) return *inner;
        }
        return *data;
    }
    if (auto save = dictionary_at(root, "save")) {
        if (auto inner = dictionary_at(*save, "payload")) return *inner;
        return *save;
    }
    return root;
}

// With question_index 12, current_puzzle_index 9 and puzzle_completed_total 15 the result is 15.
std::int64_t remote_progress_index(const eng::Dictionary& payload) {
    return largest_of(kIndexKeys, [&](std::string_view key) { return payload.get(key); });
}

std::int64_t remote_authoritative_rank(const eng::Dictionary& payload) {
    return largest_of(kRankKeys, [&](std::string_view key) { return payload.get(key); });
}

// The running values count beside the saved ones, so progress not yet written to the file also
// guards against a rollback.
std::int64_t local_progress_index(const eng::ConfigFile& profile, const LocalProgress& local) {
    const std::int64_t saved =
        largest_of(kIndexKeys, [&](std::string_view key) { return profile.get_value(kProgressSection, key); });
    return std::max({saved, local.question_index, local.completed_total});
}

// The remembered rank keeps an older answer recognizable even when the profile passed in holds no
// rank or a lower one.
std::int64_t local_authoritative_rank(const eng::ConfigFile& profile, std::int64_t remembered_rank) {
    const std::int64_t saved =
        largest_of(kRankKeys, [&](std::string_view key) { return profile.get_value(kProgressSection, key); });
    return std::max(saved, remembered_rank);
}

// Fills in the outcome and changes neither the profile nor this object. The checks run from
// payload shape to number range to rank and index, and an early return leaves the four comparison
// numbers at 0.
MergeOutcome RemoteProgressMerge::judge(const eng::ConfigFile& profile, eng::Dictionary payload,
                                        const LocalProgress& local, bool authenticated) const {
    MergeOutcome outcome;
    outcome.payload = std::move(payload);
    // The verdict keeps its initial value, EmptyPayload.
    if (outcome.payload.empty()) return outcome;
    // A number that no counter can hold is not progress: the whole payload is
    // refused and the local progress stays as it is.
    outcome.out_of_range_keys = out_of_range_progress_keys(outcome.payload);
    // A key may already be listed by the range check, so it is added only once.
    for (std::string& key : negative_counter_keys(outcome.payload)) {
        if (!listed_in(outcome.out_of_range_keys, key)) outcome.out_of_range_keys.push_back(std::move(key));
    }
    if (!outcome.out_of_range_keys.empty()) {
        outcome.verdict = MergeVerdict::OutOfRange;
        return outcome;
    }
    outcome.remote_index = remote_progress_index(outcome.payload);
    outcome.remote_rank = remote_authoritative_rank(outcome.payload);
    outcome.local_index = local_progress_index(profile, local);
    outcome.local_rank = local_authoritative_rank(profile, last_rank_);
    // A remote rank of 0 means the payload has none and cannot be stale; the index alone then
    // decides. Rank 5 against a local 9 is stale, an equal rank is not.
    const bool stale = outcome.remote_rank > 0 && outcome.remote_rank < outcome.local_rank;
    // A lower index passes only on a strictly newer rank the server vouched for.
    const bool newer_rank = authenticated && outcome.local_rank > 0 && outcome.remote_rank > outcome.local_rank;
    // With a local index of 40, a remote 25 is a rollback, while 40 or more passes. An
    // authenticated answer of rank 8 over a local 7 lets the 25 through; with a local rank of 0
    // there is nothing to be newer than, so it does not. A remote index of 0 means no index was
    // sent and is no rollback.
    const bool rollback = outcome.remote_index > 0 && outcome.remote_index < outcome.local_index && !newer_rank;
    // The stale rank is named first when both conditions hold.
    outcome.verdict = stale ? MergeVerdict::StaleRank : rollback ? MergeVerdict::Rollback : MergeVerdict::Accepted;
    return outcome;
}

// Expects an outcome that judge accepted. The loop writes the plain keys first; the steps after it
// read or overwrite what the loop wrote, so they must stay behind it. Every key that is held back
// for want of a login is noted in the outcome.
void RemoteProgressMerge::copy_accepted_keys(eng::ConfigFile& profile, MergeOutcome& outcome,
                                             const LocalProgress& local, bool authenticated,
                                             const std::function<eng::Array(const eng::Array&)>& review_export) const {
    const eng::Dictionary& payload = outcome.payload;
    // Without a login a counter only rises: a lower value keeps the game's
    // own, written back so that the reload keeps it too.
    const auto put_progress = [&](std::string_view key, const eng::Variant& value) {
        // With a login the value is written as sent, even when it is lower.
        if (!authenticated && listed(kCounterKeys, key)) {
            const eng::Variant kept = local_counter(profile, local, key);
            // If the game holds 120 and the answer says 90, 120 is written and the key reported;
            // 120 or more is taken from the answer.
            if (!kept.is_nil() && value.to_float() < kept.to_float()) {
                profile.set_value(kProgressSection, key, kept);
                if (!listed_in(outcome.kept_counter_keys, key)) outcome.kept_counter_keys.emplace_back(key);
                return;
            }
        }
        profile.set_value(kProgressSection, key, value);
    };
    for (const auto& [key, value] : payload) {
        if (listed(kIdentityKeys, key)) {
            if (authenticated) {
                profile.set_value(kProfileSection, key, value);
            } else {
                outcome.refused_identity_keys.push_back(key);
            }
        } else if (key == "email") {
            // The account key follows the e-mail, so it is an id as well.
            if (authenticated) {
                const std::string email = value.to_string();
                // Without a normalizer the e-mail is stored as sent.
                profile.set_value(kProfileSection, key, normalize_email_ ? normalize_email_(email) : email);
            } else {
                outcome.refused_identity_keys.push_back(key);
            }
        } else if (listed(kProfileKeys, key)) {
            // Without a login an answer fills a blank field, never replaces the player's own.
            const eng::Variant held = profile.get_value(kProfileSection, key);
            // A field of nothing but spaces counts as blank and may be filled.
            if (authenticated || held.is_nil() || eng::trim(held.to_string()).empty()) {
                profile.set_value(kProfileSection, key, value);
            } else if (held != value) {
                // Reported only when the values differ; an answer that repeats the player's own
                // value is no conflict.
                outcome.kept_profile_keys.push_back(key);
            }
        } else if (listed(kProgressKeys, key) || listed(kSelectionKeys, key)) {
            put_progress(key, value);
        } else if (listed(kLessonKeys, key) || eng::begins_with(key, kGeneratedPrefix)) {
            outcome.blocked_lesson_keys.push_back(key);
        }
    }
    // Read back after the loop, so it already reflects the payload's own question_index or the
    // counter kept in its place. It is then raised to the largest index of the payload:
    // question_index 5 with puzzle_completed_total 8 stores 8.
    const eng::Variant saved_index = profile.get_value(kProgressSection, "question_index");
    const std::int64_t index = std::max(saved_index.is_nil() ? 0 : saved_index.to_int(), outcome.remote_index);
    profile.set_value(kProgressSection, "question_index", index);
    // A payload without a cycle index gets one from current_puzzle_index. It goes through
    // put_progress, so without a login it cannot lower the cycle index either.
    if (payload.has("current_puzzle_index") && !payload.has("puzzle_cycle_index")) {
        put_progress("puzzle_cycle_index", std::max<std::int64_t>(0, payload.get("current_puzzle_index").to_int()));
    }
    // The loop has already copied these lists as sent. The first of the two that is an array now
    // replaces the entry under the one key written here, passed through review_export when given;
    // the second serves only when the first is missing or no array.
    for (const std::string_view key : {"qbk_review_completed_snapshots_aaa", "review_completed_snapshots"}) {
        const eng::Variant snapshots = payload.get(key);
        if (!snapshots.is_array()) continue;
        profile.set_value(kProgressSection, "qbk_review_completed_snapshots_aaa",
                          review_export ? review_export(snapshots.as_array()) : snapshots.as_array());
        break;
    }
    // History belongs to no key table, so the loop leaves it alone. An array replaces the stored
    // items as a whole, anything else leaves them unchanged.
    const eng::Variant history = payload.get("history");
    if (history.is_array()) profile.set_value(kHistorySection, "items", history);
}

// A rejected answer leaves both the profile and the remembered marks as they were; the outcome
// still tells why.
MergeOutcome RemoteProgressMerge::apply(eng::ConfigFile& profile, const eng::Dictionary& root,
                                        const LocalProgress& local, bool authenticated,
                                        const std::function<eng::Array(const eng::Array&)>& review_export) {
    MergeOutcome outcome = judge(profile, extract_progress_payload(root), local, authenticated);
    if (!outcome.accepted()) return outcome;
    copy_accepted_keys(profile, outcome, local, authenticated, review_export);
    // The marks only rise. An accepted answer without a rank leaves last_rank_ in place, and an
    // accepted lower index does not pull last_index_ down.
    last_index_ = std::max(last_index_, outcome.remote_index);
    last_rank_ = std::max(last_rank_, outcome.remote_rank);
    return outcome;
}

}  // namespace game::account
