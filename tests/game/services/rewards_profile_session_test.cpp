// Rewards, the user profile and the play session over a real save store in
// a fresh per-user folder.
#include <gtest/gtest.h>

#include <regex>

#include "engine/core/json.h"
#include "engine/os/clock.h"
#include "engine/os/files.h"
#include "engine/os/log.h"
#include "engine/scene/scene_tree.h"
#include "game/services/play_session.h"
#include "game/services/reward_manager.h"
#include "game/services/save_store.h"
#include "game/services/user_profile_manager.h"
#include "tests/support/temp_user_folder.h"

using namespace game::services;

namespace {

// Exercises rewards, profile and session services against a save store that writes to a temporary
// folder, with the clock frozen at a known time. Each test begins with a launch, which builds a
// tree around a new store; calling launch again imitates a restart, where only what reached the
// save file survives. The saves counter follows the store's save_completed signal across launches,
// so tests set it to zero before the steps they measure. save_file reads the file itself, to check
// what was written and not what the store holds in memory.
constexpr double kNow = 1767225600.0;  // 2026-01-01 00:00:00 UTC

// Stands in for the security service: hands out a fixed nonce.
class FakeSecurityManager : public eng::Node {
    ENG_CLASS(FakeSecurityManager, eng::Node)

    std::string nonce;
    // The requested length is ignored: the test's string is returned as it is, even when empty,
    // which is how a failing nonce source is imitated.
    std::string generate_nonce(int) { return nonce; }

private:
    static void bind_members(eng::ClassInfo& c) {
        // Bound by name, because the session service cannot know this local type and has to reach
        // the method through the class registry.
        c.method("generate_nonce", &FakeSecurityManager::generate_nonce, {"length"});
    }
};

class RewardsProfileSessionTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the tree and its store go away before the folder
    // they write to.
    TempUserFolder folder;
    std::unique_ptr<eng::SceneTree> tree;
    SaveManager* store = nullptr;
    int saves = 0;

    void SetUp() override {
        // The clock is faked before the first launch, so times that services take while they start
        // equal kNow.
        eng::clock::use_fake_clock(true);
        eng::clock::set_fake_unix_time(kNow);
        launch();
    }
    // The fake clock applies beyond this fixture, so it is switched off again for the tests that
    // run later in the process.
    void TearDown() override { eng::clock::use_fake_clock(false); }

    // A launch: a new tree with the save store over the per-user folder.
    void launch() {
        // The new tree is complete before the assignment destroys the old one. Service pointers
        // taken before a launch belong to the old tree and must not be used afterwards.
        tree = std::make_unique<eng::SceneTree>();
        store = new SaveManager();
        // Connected before the store enters the tree, so a save made from then on is counted,
        // including those of services that start later.
        store->connect("save_completed", eng::Callable::from(nullptr, [this](bool) { ++saves; }));
        ASSERT_TRUE(tree->add_global("SaveManager", store));
    }

    template <class T>
    T* add(const char* name, T* service = new T()) {
        EXPECT_TRUE(tree->add_global(name, service));
        return service;
    }

    eng::Dictionary save_file() const {
        auto text = eng::files::read_text(folder.file("quillbrook_save.json"));
        // A file that does not exist reads as an empty dictionary, so a later get fails its
        // comparison instead of stopping the test.
        return text ? eng::json_parse(*text).value.as_dictionary() : eng::Dictionary();
    }
};

}  // namespace

TEST(RewardLevels, LevelFollowsExperience) {
    struct Row {
        std::int64_t xp, level;
    };
    // Level n begins at 25 * (n - 1)^2 experience: 25 for level 2, 100 for level 3, 225 for level
    // 4 and 2500 for level 11. The rows sit on both sides of these borders, and negative
    // experience stays at level 1.
    for (const Row& row : std::initializer_list<Row>{
             {-10, 1}, {0, 1}, {24, 1}, {25, 2}, {99, 2}, {100, 3}, {224, 3}, {225, 4}, {400, 5}, {2500, 11}}) {
        EXPECT_EQ(RewardManager::level_for_xp(row.xp), row.level) << row.xp;
    }
}

TEST_F(RewardsProfileSessionTest, TwoPuzzleRewardsReachTheSaveFileWithOneLevelUp) {
    auto* rewards = add<RewardManager>("RewardManager");
    std::vector<std::int64_t> level_ups;
    rewards->connect("level_up", eng::Callable::from(nullptr, [&](std::int64_t level) { level_ups.push_back(level); }));
    saves = 0;
    // One puzzle is worth 10 coins and 15 experience. The first leaves 15, below the 25 that level
    // 2 needs; the second reaches 30 and raises the level, which costs one more save.
    rewards->give_puzzle_reward();
    EXPECT_EQ(saves, 2);  // coins, then xp
    rewards->give_puzzle_reward();
    EXPECT_EQ(saves, 5);  // coins, the level rise inside add_xp, then xp
    EXPECT_EQ(rewards->get_coins(), 20);
    EXPECT_EQ(rewards->get_xp(), 30);
    EXPECT_EQ(rewards->get_level(), 2);
    EXPECT_EQ(level_ups, std::vector<std::int64_t>{2});

    const eng::Dictionary file = save_file();
    EXPECT_EQ(file.get("coins"), eng::Variant(20));
    EXPECT_EQ(file.get("xp"), eng::Variant(30));
    EXPECT_EQ(file.get("level"), eng::Variant(2));
    const eng::Array log = rewards->get_rewards_log();
    // Two puzzles log a coin entry and an experience entry each. Index 3 is therefore the second
    // experience gain, whose total_after is 30.
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[3].as_dictionary().get("reason"), eng::Variant("puzzle_solved"));
    EXPECT_EQ(log[3].as_dictionary().get("total_after"), eng::Variant(30));

    // The next launch takes the totals back from the store.
    launch();
    auto* again = add<RewardManager>("RewardManager");
    EXPECT_EQ(again->get_coins(), 20);
    EXPECT_EQ(again->get_level(), 2);
}

TEST_F(RewardsProfileSessionTest, CoinsAndExperienceRules) {
    auto* rewards = add<RewardManager>("RewardManager");
    int signals = 0;
    // The vararg form takes whatever arguments the signal has, so the counter does not depend on
    // its signature; in return the callback has to hand back a Variant.
    rewards->connect("reward_granted", eng::Callable::from_vararg(nullptr, [&](const eng::VariantList&) {
        ++signals;
        return eng::Variant();
    }));
    saves = 0;
    rewards->add_coins(0);
    rewards->add_xp(0);
    // A zero amount is dropped before anything happens: no save, no signal and no log entry.
    EXPECT_EQ(saves + signals, 0);
    EXPECT_TRUE(rewards->get_rewards_log().empty());

    rewards->add_coins(3, "found");
    // Spending is all or nothing. With 3 coins, a price of 5 is refused and the balance stays, so
    // the later purchase for 3 still succeeds; a price of 0 is refused too.
    EXPECT_FALSE(rewards->spend_coins(5));
    EXPECT_FALSE(rewards->spend_coins(0));
    EXPECT_TRUE(rewards->spend_coins(3, "shop"));
    EXPECT_EQ(rewards->get_coins(), 0);
    EXPECT_EQ(signals, 1);  // spending grants nothing
    // add_coins accepts a negative amount and has no floor at zero, unlike spend_coins, which
    // refuses to overdraw.
    rewards->add_coins(-4, "penalty");
    EXPECT_EQ(rewards->get_coins(), -4);

    rewards->add_xp(120);
    EXPECT_EQ(rewards->get_level(), 3);
    // 120 experience lies between 100 and 225, hence level 3. The remaining 10 would map to level
    // 1, but a reached level is kept.
    rewards->add_xp(-110);
    EXPECT_EQ(rewards->get_xp(), 10);
    EXPECT_EQ(rewards->get_level(), 3);  // the level never falls

    rewards->give_achievement_reward("first_word");
    EXPECT_EQ(rewards->get_rewards_log().back().as_dictionary().get("reason"), eng::Variant("achievement:first_word"));
    rewards->give_daily_reward();
    // The two rewards together bring 45 coins on top of a balance of -4, so 41 remain.
    EXPECT_EQ(rewards->get_coins(), -4 + 25 + 20);
}

TEST_F(RewardsProfileSessionTest, ProfileLoadsResetsAndChangesInMemory) {
    auto* profile = add<UserProfileManager>("UserProfileManager");
    // The store held no profile: only the two times.
    EXPECT_EQ(profile->get_profile().keys(), (eng::PackedStringArray{"created_at", "updated_at"}));
    EXPECT_EQ(profile->get_profile_value("created_at"), eng::Variant(std::int64_t(kNow)));
    // The second argument is the caller's fallback, returned because the profile has no locale
    // yet.
    EXPECT_EQ(profile->get_profile_value("locale", "en"), eng::Variant("en"));

    std::vector<std::string> changes;
    profile->connect("profile_changed", eng::Callable::from(nullptr, [&](std::string key, eng::Variant) {
        changes.push_back(key);
    }));
    saves = 0;
    // Identifiers are trimmed, and a blank display name is skipped altogether: it stores no key
    // and emits no profile_changed.
    profile->set_identity("  u-42 ", "   ");
    profile->set_locale(" PT_BR ");
    profile->set_country(" ca ");
    EXPECT_EQ(changes, (std::vector<std::string>{"user_id", "locale", "country"}));
    EXPECT_EQ(profile->get_profile_value("user_id"), eng::Variant("u-42"));
    EXPECT_FALSE(profile->get_profile().has("display_name"));
    // Locales are trimmed, put in lower case and written with a hyphen, so " PT_BR " becomes
    // pt-br; countries are put in upper case.
    EXPECT_EQ(profile->get_profile_value("locale"), eng::Variant("pt-br"));
    EXPECT_EQ(profile->get_profile_value("country"), eng::Variant("CA"));
    // A blank locale does not leave the old value in place but goes back to en.
    profile->set_locale("  ");
    EXPECT_EQ(profile->get_profile_value("locale"), eng::Variant("en"));
    // The setters change memory only; of the calls in this test, reset_profile is the one that
    // saves.
    EXPECT_EQ(saves, 0);

    // Five seconds pass first, so the stored created_at shows that the reset takes a new time and
    // does not carry the old one over.
    eng::clock::advance_usec(5'000'000);
    profile->reset_profile();
    EXPECT_EQ(saves, 1);
    const eng::Dictionary stored = save_file().get("profile").as_dictionary();
    EXPECT_EQ(stored.keys(), (eng::PackedStringArray{"user_id", "display_name", "avatar_id", "country", "locale",
                                                     "age_group", "timezone", "created_at", "updated_at"}));
    EXPECT_EQ(stored.get("created_at"), eng::Variant(std::int64_t(kNow) + 5));
}

TEST_F(RewardsProfileSessionTest, SessionIdIsGuestTimeAndASecureNonce) {
    auto* session = add<SessionManager>("Session");
    const std::string id = session->start_session();
    EXPECT_TRUE(std::regex_match(id, std::regex("guest_1767225600_[0-9a-f]{32}"))) << id;
    // The fake clock stands still, so both ids share the same user and time parts and only the
    // nonce can tell them apart.
    EXPECT_NE(session->start_session(), id);  // a fresh nonce every time
    EXPECT_TRUE(session->is_active());
    const eng::Dictionary stored = save_file().get("session").as_dictionary();
    EXPECT_EQ(stored.get("is_active"), eng::Variant(true));
    EXPECT_EQ(stored.get("started_at_unix"), eng::Variant(std::int64_t(kNow)));

    eng::clock::advance_usec(90'000'000);
    // Duration is measured from the session's start on the faked clock: 90,000,000 microseconds
    // are 90 seconds.
    EXPECT_EQ(session->get_duration_seconds(), 90);

    // Restored at the next launch.
    const std::string running = session->get_session_id();
    launch();
    std::vector<std::string> restored;
    // Built by hand because the session is restored while the service enters the tree; a handler
    // connected after add would miss the signal.
    auto* again = new SessionManager();
    again->connect("session_restored", eng::Callable::from(nullptr, [&](std::string s) { restored.push_back(s); }));
    add<SessionManager>("Session", again);
    EXPECT_EQ(restored, std::vector<std::string>{running});

    std::vector<std::string> ended;
    again->connect("session_ended", eng::Callable::from(nullptr, [&](std::string s) { ended.push_back(s); }));
    again->end_session();
    // Ending a session that has already ended does nothing, so the signal list below holds a
    // single id.
    again->end_session();
    EXPECT_EQ(ended, std::vector<std::string>{running});
    EXPECT_EQ(again->get_duration_seconds(), 0);
    // A launch does not reset the fake clock, so the end of the session is recorded at kNow plus
    // the 90 seconds that passed before the restart.
    EXPECT_EQ(again->get_last_seen(), std::int64_t(kNow) + 90);
}

TEST_F(RewardsProfileSessionTest, SessionTakesTheProfileUserAndTheSecurityServiceNonce) {
    auto* security = add<FakeSecurityManager>("SecurityManager");
    auto* profile = add<UserProfileManager>("UserProfileManager");
    auto* session = add<SessionManager>("Session");
    profile->set_identity("player7");
    security->nonce = std::string(32, 'a');
    EXPECT_EQ(session->start_session(), "player7_1767225600_" + std::string(32, 'a'));
    // An explicit user is trimmed and takes the place of the profile's player7; the false marks
    // the session as not a guest's.
    EXPECT_EQ(session->start_session(" named ", false), "named_1767225600_" + std::string(32, 'a'));
    EXPECT_FALSE(session->is_guest());

    // No usable nonce: reported, and the session is not started.
    session->end_session();
    // The previous session was ended first, so the inactive state checked below belongs to this
    // failed start and an earlier session cannot blur it.
    security->nonce = "";
    eng::log::Capture capture;
    EXPECT_EQ(session->start_session(), "");
    EXPECT_FALSE(session->is_active());
    EXPECT_FALSE(capture.errors().empty());
}
