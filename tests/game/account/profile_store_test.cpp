#include "game/account/profile_store.h"

#include <gtest/gtest.h>

#include "engine/os/files.h"
#include "tests/support/temp_user_folder.h"

namespace {

using namespace game::account;

// Handed to both the save and the read, because a stored route position counts only under the law
// it was saved with: the full save below gets its 9 back, while the older file's 12, stored under
// another law id, does not load.
constexpr std::string_view kRouteLaw = "LANGUAGE_ROUTE_13A_520_AZ_ROUNDS_V2";

// An older file's profile section holds copies of the counters; a copy past
// their range is not carried into the next save, the fields beside it are.
TEST(ProfileStore, ACounterCopyPastTheRangeIsNotWrittenBack) {
    TempUserFolder folder;
    const ProfileFile file("user://quillbrook_profile.cfg");
    // Written as raw text because no std::int64_t can hold these counters: 99999999999999999999 is
    // past 9223372036854775807, the largest there is.
    ASSERT_TRUE(eng::files::write_text_atomic(
        folder.file("quillbrook_profile.cfg"),
        "[profile]\nfirst_name=\"Ada\"\nscore_amount=99999999999999999999\n"
        "puzzle_completed_total=-99999999999999999999\nquestion_index=4\n[progress]\npuzzle_completed_total=5\n"));
    const std::optional<eng::ConfigFile> read = file.read();
    ASSERT_TRUE(read);
    eng::Dictionary registration;  // the record a save without the account form carries
    for (const std::string& key : read->get_section_keys(kProfileSection))
        registration.set(key, read->get_value(kProfileSection, key));
    // Only the profile section went into the registration, so the 5 expected in the saved progress
    // section comes from this state and not from the file's own entry there.
    ProgressState state;
    state.puzzle_completed_total = 5;
    const eng::ConfigFile saved = build_profile_contents(registration, {}, state, kRouteLaw);
    EXPECT_EQ(saved.get_value(kProfileSection, "first_name"), eng::Variant("Ada"));
    // This is a copy of a counter too, but 4 is in range: what is dropped depends on the value,
    // not on the key.
    EXPECT_EQ(saved.get_value(kProfileSection, "question_index"), eng::Variant(4));
    EXPECT_FALSE(saved.has_section_key(kProfileSection, "score_amount"));
    EXPECT_FALSE(saved.has_section_key(kProfileSection, "puzzle_completed_total"));
    EXPECT_EQ(saved.get_value(kProgressSection, "puzzle_completed_total"), eng::Variant(5));
}

TEST(ProfileStore, FullSaveReadsBackThroughTheFile) {
    TempUserFolder folder;
    const ProfileFile file("user://quillbrook_profile.cfg");
    ProgressState saved;
    saved.puzzle_cycle_index = 4;
    saved.puzzle_completed_total = 17;
    saved.language_route_position = 9;
    saved.score_amount = 33;
    saved.earned_units = 2500;
    saved.bank_units = 2250;
    saved.micro_reward_access_ready = true;
    saved.question_index = 5;
    saved.selected_country_code = "IR";
    saved.weak_word_memory = eng::Dictionary{{"cat", eng::Dictionary{{"seen", 2}}}};
    saved.review_snapshots = eng::Array{eng::Dictionary{{"word", "cat"}}};
    saved.activity_log = {"2026-01-01 10:00:00 | Language updated for Iran."};
    // The registration record carries the review list too; the file holds it once.
    const eng::Dictionary registration{{"first_name", "Mina"},
                                       {"email", "kid@example.com"},
                                       {"age", 9},
                                       {"qbk_review_completed_snapshots_aaa", saved.review_snapshots},
                                       {"review_completed_snapshots", saved.review_snapshots},
                                       {"qbk_review_memory_tail_aaa", saved.review_snapshots}};
    // The ids are matched by position: the first is read back below as user_uuid and the second as
    // account_key, so a change in the order of that struct's fields has to be followed here.
    ASSERT_TRUE(file.write(build_profile_contents(registration, {"uuid-1", "qbk_guest_1", "qbk_device_1", "qbk_user_1"},
                                                  saved, kRouteLaw)));

    // Starts at its defaults, so the values set above can only have come through the file.
    ProgressState loaded;
    const LoadedAccountFields fields = read_profile_contents(*file.read(), kRouteLaw, loaded);
    EXPECT_EQ(fields.first_name, "Mina");
    EXPECT_EQ(fields.email, "kid@example.com");
    EXPECT_EQ(fields.age, 9);
    // The registration names no gender, so this is the text that stands in for a missing one.
    EXPECT_EQ(fields.gender, "Prefer not to say");
    EXPECT_EQ(fields.account_key, "qbk_guest_1");
    EXPECT_EQ(file.value(kProfileSection, "user_uuid").to_string(), "uuid-1");
    EXPECT_EQ(loaded.puzzle_completed_total, 17);
    EXPECT_EQ(loaded.language_route_position, 9);
    EXPECT_EQ(loaded.score_amount, 33);
    // Neither dollar amount was set before saving; both follow from units, 1000 to the dollar. The
    // wallet is 2500 earned units plus the 5000 given by fields left at their defaults, 7500 in
    // all, or 7.5. The bank counts its 2250 units alone, 2.25.
    EXPECT_DOUBLE_EQ(loaded.wallet_amount, 7.5);
    EXPECT_DOUBLE_EQ(loaded.bank_amount, 2.25);
    EXPECT_TRUE(loaded.micro_reward_access_ready);
    EXPECT_EQ(loaded.selected_country_code, "IR");
    EXPECT_EQ(loaded.weak_word_memory, saved.weak_word_memory);
    EXPECT_EQ(loaded.review_snapshots, saved.review_snapshots);
    EXPECT_EQ(loaded.activity_log, saved.activity_log);
    // The memory tail is the list's newest entries, read back from the one copy.
    EXPECT_EQ(loaded.review_memory_tail, saved.review_snapshots);
    const std::optional<eng::ConfigFile> contents = file.read();
    ASSERT_TRUE(contents);
    // Counts by part of the name over all sections, so a copy written under some other review key,
    // or in another section, would be noticed as well.
    int review_copies = 0;
    for (const std::string& section : contents->get_sections()) {
        for (const std::string& key : contents->get_section_keys(section)) {
            review_copies += key.find("review") != std::string::npos ? 1 : 0;
        }
    }
    EXPECT_EQ(review_copies, 1);
}

TEST(ProfileStore, OlderFilesKeepTheirReviewListAndTail) {
    const eng::Array list{eng::Dictionary{{"word", "cat"}}, eng::Dictionary{{"word", "dog"}}};
    // Shorter than the list on purpose: a tail worked out from the list would hold both words, so
    // getting only "cat" back shows that the stored tail was used.
    const eng::Array tail{eng::Dictionary{{"word", "cat"}}};
    eng::ConfigFile only_second_name;
    only_second_name.set_value(kProgressSection, "review_completed_snapshots", list);
    only_second_name.set_value(kProgressSection, "qbk_review_memory_tail_aaa", tail);
    ProgressState state;
    read_profile_contents(only_second_name, kRouteLaw, state);
    EXPECT_EQ(state.review_snapshots, list);
    EXPECT_EQ(state.review_memory_tail, tail);

    // A damaged first copy of the list costs that copy only: the older second one loads.
    for (const eng::Variant& damaged : {eng::Variant("[{\"word\": \"cat\""), eng::Variant(7)}) {
        // Taking the damaged value for an empty list would lose the two entries still held under
        // the other name.
        eng::ConfigFile first_damaged = only_second_name;
        first_damaged.set_value(kProgressSection, "qbk_review_completed_snapshots_aaa", damaged);
        ProgressState loaded;
        read_profile_contents(first_damaged, kRouteLaw, loaded);
        EXPECT_EQ(loaded.review_snapshots, list) << damaged.to_string();
    }
    // Both damaged: the list in play stays.
    eng::ConfigFile both_damaged;
    both_damaged.set_value(kProgressSection, "qbk_review_completed_snapshots_aaa", 7);
    both_damaged.set_value(kProgressSection, "review_completed_snapshots", "lost");
    ProgressState kept;
    kept.review_snapshots = list;
    read_profile_contents(both_damaged, kRouteLaw, kept);
    EXPECT_EQ(kept.review_snapshots, list);

    // A file without any review list adds nothing to the memory.
    ProgressState untouched;
    untouched.review_snapshots = list;
    read_profile_contents(eng::ConfigFile{}, kRouteLaw, untouched);
    EXPECT_TRUE(untouched.review_memory_tail.empty());
}

TEST(ProfileStore, FullSaveDropsKeysOnlyTheServerMergeWrote) {
    eng::ConfigFile merged;
    merged.set_value(kProgressSection, "server_authoritative_rank", 9);
    // The save is built from the record, the ids and the state alone, with no earlier contents
    // among its arguments, so a rank known only to a merged file has no way in. Empty input still
    // gives all three sections.
    const eng::ConfigFile saved = build_profile_contents({}, {}, ProgressState{}, kRouteLaw);
    EXPECT_FALSE(saved.has_section_key(kProgressSection, "server_authoritative_rank"));
    EXPECT_EQ(saved.get_sections().size(), 3u);
}

TEST(ProfileStore, OlderFilesMigrate) {
    eng::ConfigFile old_file;
    // The file has dollars but no units, so the units are worked back: 7.5 dollars are 7500 units,
    // less the 5000 starter units leaves 2500 earned, and 2.25 in the bank becomes 2250.
    old_file.set_value(kProgressSection, "wallet_amount", 7.5);
    old_file.set_value(kProgressSection, "bank_amount", 2.25);
    old_file.set_value(kProgressSection, "qbk_language_route_position_aaa", 12);
    old_file.set_value(kProgressSection, "qbk_language_route_law_id_aaa", "OLD_ROUTE");
    // A negative bonus loads as 0. Kept, it would pull the wallet down to (5000 + 2500 - 4) / 1000
    // = 7.496.
    old_file.set_value(kProgressSection, "display_bonus_units", -4);
    ProgressState state;
    // Not 0, so that the 0 expected at the end shows a reset: under a different law neither the
    // stored 12 nor the position in play is kept.
    state.language_route_position = 3;
    read_profile_contents(old_file, kRouteLaw, state);
    EXPECT_EQ(state.starter_display_units, 5000);
    EXPECT_EQ(state.earned_units, 2500);
    EXPECT_EQ(state.bank_units, 2250);
    EXPECT_EQ(state.display_bonus_units, 0);
    EXPECT_DOUBLE_EQ(state.wallet_amount, 7.5);
    EXPECT_EQ(state.language_route_position, 0);
}

TEST(ProfileStore, CountryCodesFromTheFileAreChecked) {
    // Lower case is no ground for refusal, since "ir" loads as "IR"; "us" falls to "CA" because
    // the code itself is not accepted, just like "ZZ" or a piece of a path.
    const struct {
        const char* stored;
        const char* loaded;
    } cases[] = {{"IR", "IR"}, {"us", "CA"}, {"ir", "IR"}, {"ZZ", "CA"}, {"../x", "CA"}, {"XK", "XK"}};
    for (const auto& c : cases) {
        eng::ConfigFile contents;
        contents.set_value(kProgressSection, "selected_country_code", c.stored);
        ProgressState state;
        read_profile_contents(contents, kRouteLaw, state);
        EXPECT_EQ(state.selected_country_code, c.loaded) << c.stored;
    }
    // A missing key is not a bad code: the country in play stays and does not fall to "CA".
    ProgressState untouched;
    untouched.selected_country_code = "FR";
    read_profile_contents(eng::ConfigFile{}, kRouteLaw, untouched);
    EXPECT_EQ(untouched.selected_country_code, "FR");
}

// Units at the ends of their range add up without overflowing.
TEST(ProfileStore, DollarAmountsFromUnitsAtTheirBounds) {
    // Added as integers, three times INT64_MAX would overflow, which is undefined for signed
    // types, so the sum has to be made in double. EXPECT_DOUBLE_EQ leaves room for the last bits
    // that rounding may change.
    ProgressState state;
    state.starter_display_units = INT64_MAX;
    state.earned_units = INT64_MAX;
    state.display_bonus_units = INT64_MAX;
    state.bank_units = INT64_MIN;
    state.sync_amounts_from_units();
    EXPECT_DOUBLE_EQ(state.wallet_amount, 3.0 * double(INT64_MAX) / 1000.0);
    EXPECT_DOUBLE_EQ(state.bank_amount, double(INT64_MIN) / 1000.0);
}

TEST(ProfileStore, NumbersThatNoCounterHoldsAreNamedAndTheRestPass) {
    // The range is checked whatever the type: an integer, a double one below the int range and a
    // number held as text are all caught. Dollars are judged as units, so 2147484.0 makes
    // 2147484000 and is too large, while 2147483.0 makes 2147483000 and fits.
    const eng::Dictionary progress{
        {"puzzle_completed_total", std::int64_t(2147483648)},  // one past the int range
        {"score_amount", std::int64_t(2147483647)},             // the top of it
        {"earned_units", -2147483649.0},
        {"question_index", "99999999999"},
        {"wallet_amount", 2147484.0},                           // dollars: beyond it in units
        {"bank_amount", 2147483.0},
        {"server_merged_at", INT64_MAX},                        // a rank, never narrowed
        {"selected_country_code", "IR"},
    };
    // The order is part of the check and is not that of the dictionary above, where earned_units
    // stands before question_index.
    EXPECT_EQ(out_of_range_progress_keys(progress),
              (std::vector<std::string>{"puzzle_completed_total", "question_index", "earned_units", "wallet_amount"}));
}

}  // namespace
