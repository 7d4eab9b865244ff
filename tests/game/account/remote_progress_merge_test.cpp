/*
 * Merges a server's answer into a local profile and checks the verdict, the keys taken over and
 * what the profile holds afterwards. RemoteProgressMerge::apply finds the payload inside the
 * answer and weighs its index and rank against the profile, the running progress and the rank the
 * merge object remembers; a refused answer leaves the profile as it was. Because of that memory,
 * the result can depend on earlier calls on the same object, so tests use a new one unless the
 * memory is what they check. The authenticated flag decides whether a newer rank may lower the
 * index and whether ids are taken.
 */
#include "game/account/remote_progress_merge.h"

#include <gtest/gtest.h>

#include "engine/core/string_utils.h"
#include "game/account/profile_file.h"

namespace {

using namespace game::account;

std::string lower(const std::string& email) { return eng::to_lower(eng::trim(email)); }

// A rank of 0 means the profile has none, so the key is left out. The local rank is stored as
// server_merged_at, though the payloads below bring theirs under other names. The account key is
// there for the id test to see whether it gets replaced.
eng::ConfigFile profile_with(std::int64_t index, std::int64_t rank) {
    eng::ConfigFile profile;
    profile.set_value(kProgressSection, "question_index", index);
    if (rank > 0) profile.set_value(kProgressSection, "server_merged_at", rank);
    profile.set_value(kProfileSection, "account_key", "qbk_guest_local");
    return profile;
}

TEST(RemoteProgressMerge, JudgesByProgressIndexAndAuthoritativeRank) {
    // A remote index or rank of 0 means the payload lacks that key. Rank 5 against 9 is stale even
    // with the index ahead, 12 to 10. Index 10 against 12 is a rollback unless an authenticated
    // answer brings a newer rank, and that needs a local rank to be newer than: with none stored,
    // rank 10 does not help. A payload without an index has nothing to roll back.
    const struct {
        std::int64_t remote_index, remote_rank, local_index, local_rank;
        MergeVerdict authenticated, unauthenticated;
    } cases[] = {
        {12, 5, 10, 9, MergeVerdict::StaleRank, MergeVerdict::StaleRank},
        {10, 9, 12, 9, MergeVerdict::Rollback, MergeVerdict::Rollback},
        {10, 10, 12, 9, MergeVerdict::Accepted, MergeVerdict::Rollback},  // newer rank, but only when vouched for
        {10, 10, 12, 0, MergeVerdict::Rollback, MergeVerdict::Rollback},
        {12, 0, 12, 9, MergeVerdict::Accepted, MergeVerdict::Accepted},
        {11, 0, 12, 9, MergeVerdict::Rollback, MergeVerdict::Rollback},
        {0, 0, 12, 9, MergeVerdict::Accepted, MergeVerdict::Accepted},
        {15, 0, 12, 0, MergeVerdict::Accepted, MergeVerdict::Accepted},
        {12, 9, 12, 9, MergeVerdict::Accepted, MergeVerdict::Accepted},  // ties never reject
    };
    for (const auto& c : cases) {
        for (const bool authenticated : {true, false}) {
            eng::ConfigFile profile = profile_with(c.local_index, c.local_rank);
            const eng::ConfigFile before = profile;
            eng::Dictionary payload{{"first_name", "Mina"}};
            if (c.remote_index > 0) payload.set("question_index", c.remote_index);
            if (c.remote_rank > 0) payload.set("server_authoritative_rank", c.remote_rank);
            // New for each run, since a rank accepted in one case would be remembered and could
            // make the next case's rank stale.
            RemoteProgressMerge merge(&lower);
            const MergeOutcome outcome = merge.apply(profile, {{"data", payload}}, {}, authenticated);
            const MergeVerdict expected = authenticated ? c.authenticated : c.unauthenticated;
            SCOPED_TRACE(testing::Message() << c.remote_index << "/" << c.remote_rank << " vs " << c.local_index
                                            << "/" << c.local_rank << " authenticated=" << authenticated);
            EXPECT_EQ(outcome.verdict, expected);
            if (outcome.accepted()) {
                EXPECT_EQ(profile.get_value(kProfileSection, "first_name").to_string(), "Mina");
                // Only a newer authenticated rank may take the index below the local one.
                EXPECT_EQ(profile.get_value(kProgressSection, "question_index").to_int(),
                          c.remote_index > 0 ? c.remote_index : c.local_index);
                // An accepted answer without a rank leaves 0 here, even where the profile itself
                // holds rank 9.
                EXPECT_EQ(merge.last_authoritative_rank(), c.remote_rank);
            } else {
                // Comparing the whole text also shows that first_name, which has nothing to do
                // with index or rank, was not written before the refusal.
                EXPECT_EQ(profile.encode_to_text(), before.encode_to_text());
                EXPECT_EQ(merge.last_authoritative_rank(), 0);
            }
        }
    }
}

TEST(RemoteProgressMerge, RunningProgressAndRememberedRankCountAsLocal) {
    eng::ConfigFile profile;
    RemoteProgressMerge merge(&lower);
    // The profile is empty, so the running progress alone decides: 4 is past the question index of
    // 3 but behind the 6 completed, and the larger of the two counts.
    EXPECT_EQ(merge.apply(profile, {{"question_index", 4}}, {.question_index = 3, .completed_total = 6, .counters = {}}, true).verdict,
              MergeVerdict::Rollback);
    // server_receive_ts serves as a rank too. This answer has to be accepted for the object to
    // remember 50, against which the 40 below is stale although its index is ahead.
    ASSERT_TRUE(merge.apply(profile, {{"question_index", 8}, {"server_receive_ts", 50}}, {}, true).accepted());
    eng::ConfigFile fresh;  // a full save dropped the rank keys; the run still remembers them
    EXPECT_EQ(merge.apply(fresh, {{"question_index", 9}, {"server_receive_ts", 40}}, {}, true).verdict,
              MergeVerdict::StaleRank);
}

TEST(RemoteProgressMerge, FindsThePayloadInsideTheAnswer) {
    const eng::Dictionary inner{{"question_index", 3}};
    // "payload" goes before "data", and "data" or "save" may wrap a further "payload". A value
    // that is no dictionary, like the 5 in the last case, is passed over, and the root itself is
    // then the payload.
    const struct {
        eng::Dictionary root;
        eng::Dictionary expected;
    } cases[] = {
        {{}, {}},
        {{{"payload", inner}, {"data", eng::Dictionary{{"x", 1}}}}, inner},
        {{{"received", inner}}, inner},
        {{{"data", eng::Dictionary{{"payload", inner}}}}, inner},
        {{{"data", eng::Dictionary{{"received", inner}}}}, inner},
        {{{"data", inner}}, inner},
        {{{"save", eng::Dictionary{{"payload", inner}}}}, inner},
        {{{"save", inner}}, inner},
        {{{"payload", 5}, {"question_index", 3}}, {{"payload", 5}, {"question_index", 3}}},
    };
    for (const auto& c : cases) EXPECT_EQ(extract_progress_payload(c.root), c.expected);
    eng::ConfigFile profile;
    // An answer with nothing in it gets a verdict of its own instead of being accepted as a merge
    // that changes nothing.
    EXPECT_EQ(RemoteProgressMerge(&lower).apply(profile, {}, {}, true).verdict, MergeVerdict::EmptyPayload);
}

TEST(RemoteProgressMerge, CopiesOnlyKnownKeysAndBlocksLessonContent) {
    eng::ConfigFile profile = profile_with(0, 0);
    const eng::Dictionary payload{{"puzzle_completed_total", 40},
                                  {"question_index", 38},
                                  {"current_puzzle_index", 7},
                                  {"email", "  Kid@Example.COM "},
                                  {"generated_sentence_text", "A cat."},
                                  {"word", "cat"},
                                  {"unknown_key", 1},
                                  {"selected_country_code", "IR"},
                                  {"history", eng::Array{"2026-01-01 10:00:00 | hi"}},
                                  {"review_completed_snapshots", eng::Array{eng::Dictionary{{"word", "cat"}}}}};
    RemoteProgressMerge merge(&lower);
    // The callback returns the length of the list it gets, so finding [1] in the profile shows
    // that it was called with the one snapshot and that its result is stored in place of the list.
    const MergeOutcome outcome =
        merge.apply(profile, payload, {}, true, [](const eng::Array& list) { return eng::Array{int(list.size())}; });
    ASSERT_TRUE(outcome.accepted());
    EXPECT_EQ(outcome.blocked_lesson_keys, (std::vector<std::string>{"generated_sentence_text", "word"}));
    // The payload's index is 38 but its completed total is 40, and the larger one is stored.
    EXPECT_EQ(profile.get_value(kProgressSection, "question_index").to_int(), 40);
    // Arrives as current_puzzle_index and is stored under this other name.
    EXPECT_EQ(profile.get_value(kProgressSection, "puzzle_cycle_index").to_int(), 7);
    EXPECT_EQ(profile.get_value(kProfileSection, "email").to_string(), "kid@example.com");
    EXPECT_EQ(profile.get_value(kProgressSection, "selected_country_code").to_string(), "IR");
    EXPECT_EQ(profile.get_value(kProgressSection, "qbk_review_completed_snapshots_aaa"), eng::Variant(eng::Array{1}));
    EXPECT_EQ(profile.get_value(kHistorySection, "items").as_array().size(), 1u);
    // unknown_key is missing from the blocked list above and yet is not stored: only lesson
    // content is reported, other unknown keys are dropped silently. Both sections are searched
    // because payload keys can land in either.
    for (const char* key : {"generated_sentence_text", "word", "unknown_key"}) {
        EXPECT_FALSE(profile.has_section_key(kProgressSection, key)) << key;
        EXPECT_FALSE(profile.has_section_key(kProfileSection, key)) << key;
    }
}

TEST(RemoteProgressMerge, TakesIdsOnlyFromAuthenticatedAnswers) {
    const eng::Dictionary payload{{"account_key", "qbk_email_forged"}, {"device_id", "qbk_device_x"}, {"age", 9}};
    eng::ConfigFile unsigned_profile = profile_with(0, 0);
    const MergeOutcome refused = RemoteProgressMerge(&lower).apply(unsigned_profile, payload, {}, false);
    // Refused ids do not fail the merge: they are listed in the outcome, the local account key
    // stays, and the age beside them is still written.
    ASSERT_TRUE(refused.accepted());
    EXPECT_EQ(refused.refused_identity_keys, (std::vector<std::string>{"account_key", "device_id"}));
    EXPECT_EQ(unsigned_profile.get_value(kProfileSection, "account_key").to_string(), "qbk_guest_local");
    EXPECT_EQ(unsigned_profile.get_value(kProfileSection, "age").to_int(), 9);

    // Same payload and same starting profile, so the flag alone makes the difference: now the ids
    // replace the local ones.
    eng::ConfigFile signed_profile = profile_with(0, 0);
    RemoteProgressMerge(&lower).apply(signed_profile, payload, {}, true);
    EXPECT_EQ(signed_profile.get_value(kProfileSection, "account_key").to_string(), "qbk_email_forged");
    EXPECT_EQ(signed_profile.get_value(kProfileSection, "device_id").to_string(), "qbk_device_x");
}

}  // namespace
