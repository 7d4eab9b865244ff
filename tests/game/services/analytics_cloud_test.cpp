// The analytics queue, the cloud push and the achievements over a real save
// store; the network sender posts to the loopback test server.
#include <gtest/gtest.h>

#include "engine/core/json.h"
#include "engine/os/clock.h"
#include "engine/os/files.h"
#include "engine/scene/scene_tree.h"
#include "game/services/achievement_manager.h"
#include "game/services/analytics_manager.h"
#include "game/services/cloud_sync_manager.h"
#include "game/services/play_session.h"
#include "game/services/reward_manager.h"
#include "game/services/save_store.h"
#include "game/services/user_profile_manager.h"
#include "tests/game/services/loopback_network_sender.h"
#include "tests/support/signal_log.h"
#include "tests/support/loopback_server.h"
#include "tests/support/platform_pump.h"
#include "tests/support/temp_user_folder.h"

using namespace game::services;

namespace {

// A whole number of seconds, so the casts to int64 in the expected time_unix and client_time lose
// nothing.
constexpr double kNow = 1767225600.0;

// Registered under the global name SecurityManager, it supplies the app_version of an analytics
// record. Its 2.4.1 differs from the 1.0.0 a record carries without such a service, so a test can
// tell the two sources apart.
class FakeSecurityManager : public eng::Node {
    ENG_CLASS(FakeSecurityManager, eng::Node)
public:
    std::string client_version = "2.4.1";

private:
    // Binding publishes the field under its name, so code that holds a plain eng::Node can read it
    // without knowing this class.
    static void bind_members(eng::ClassInfo& c) { c.property("client_version", &FakeSecurityManager::client_version); }
};

// Offers no request_json.
class MuteNetworkManager : public eng::Node {
    ENG_CLASS(MuteNetworkManager, eng::Node)
};

// Gives a test a temporary user folder, a fixed clock and a tree that already holds a SaveManager.
// Services are handed to the tree through add() and are not deleted here, so the raw pointers are
// good only while that tree lives. Members are destroyed in reverse order: the tree goes before
// the folder.
class ServiceTreeTest : public ::testing::Test {
protected:
    TempUserFolder folder;
    // Held by pointer so that a test can swap in an empty tree and begin again. After a swap,
    // store still points into the old tree and must be assigned anew before it is used.
    std::unique_ptr<eng::SceneTree> tree = std::make_unique<eng::SceneTree>();
    SaveManager* store = nullptr;
    SignalLog log;

    void SetUp() override {
        // The clock is fixed before the first service is added, so nothing that reads the time
        // while starting sees the real one.
        eng::clock::use_fake_clock(true);
        eng::clock::set_fake_unix_time(kNow);
        store = add("SaveManager", new SaveManager());
    }
    // The switch is shared by the whole process, so leaving it on would carry the fixed time into
    // later tests. GoogleTest runs TearDown after a failed ASSERT too.
    void TearDown() override { eng::clock::use_fake_clock(false); }

    template <class T>
    T* add(const char* name, T* service) {
        // EXPECT rather than ASSERT, because a fatal assertion returns void and cannot stand in a
        // function that returns a value.
        EXPECT_TRUE(tree->add_global(name, service));
        return service;
    }

    // Reads the file on disk rather than asking the store, so it shows what was really written.
    // With no file the result is an empty dictionary, and the caller's comparison fails instead of
    // the helper.
    eng::Dictionary save_file() const {
        auto text = eng::files::read_text(folder.file("quillbrook_save.json"));
        return text ? eng::json_parse(*text).value.as_dictionary() : eng::Dictionary();
    }
};

// Adds the analytics service and a loopback server, both idle until a test calls start_analytics()
// or start_sender(). A test without start_sender() has no NetworkManager in its tree, which is a
// case of its own.
class AnalyticsTest : public ServiceTreeTest {
protected:
    AnalyticsManager* analytics = nullptr;
    // A derived member is destroyed before the base members, so the server is gone before the tree
    // that holds the sender.
    qbk_test::LoopbackServer server;

    // The log is attached after the service has been added, so signals sent during its start are
    // not recorded.
    AnalyticsManager& start_analytics() {
        analytics = add("AnalyticsManager", new AnalyticsManager());
        log.watch(*analytics, {"analytics_event_tracked", "analytics_error_tracked", "analytics_flushed"});
        return *analytics;
    }

    // The server has to be running before its base_url is copied to the sender. Routes can be set
    // later, as long as that happens before the request goes out.
    LoopbackNetworkSender& start_sender() {
        EXPECT_TRUE(server.start());
        auto* sender = add("NetworkManager", new LoopbackNetworkSender());
        sender->base_url = server.base_url();
        return *sender;
    }

    // Names in queue order, oldest first. Comparing them checks both which records remain and
    // their order.
    std::vector<std::string> queued_names() const {
        std::vector<std::string> names;
        for (const eng::Variant& record : analytics->get_queue()) names.push_back(record.as_dictionary().get("name").to_string());
        return names;
    }
};

}  // namespace

TEST_F(AnalyticsTest, RecordCarriesSessionProfileAndClientVersion) {
    auto* profile = add("UserProfileManager", new UserProfileManager());
    profile->set_profile_value("user_id", "u-7");
    profile->set_profile_value("locale", "fa");
    add("SecurityManager", new FakeSecurityManager());
    AnalyticsManager& a = start_analytics();
    a.track_event("puzzle_module_loaded", eng::Dictionary{{"puzzle", 3}});
    a.track_screen("home", eng::Dictionary{{"from", "intro"}});
    a.track_error("decode_failed");

    // Fatal, because the lines below index the queue up to element 2.
    ASSERT_EQ(a.queue_size(), 3);
    const eng::Dictionary event = a.get_queue()[0].as_dictionary();
    // The list is ordered, so this fixes the order of the record's keys as well as their presence.
    EXPECT_EQ(event.keys(), (eng::PackedStringArray{{"type", "name", "time_unix", "time_ms", "session_id", "user_id",
                                                      "locale", "app_version", "data"}}));
    EXPECT_EQ(event.get("type"), eng::Variant("event"));
    EXPECT_EQ(event.get("time_unix"), eng::Variant(std::int64_t(kNow)));
    EXPECT_EQ(event.get("user_id"), eng::Variant("u-7"));
    EXPECT_EQ(event.get("locale"), eng::Variant("fa"));
    EXPECT_EQ(event.get("app_version"), eng::Variant("2.4.1"));
    const eng::Dictionary screen = a.get_queue()[1].as_dictionary();
    EXPECT_EQ(screen.get("type"), eng::Variant("screen"));
    // Every screen record has the same name, screen_view; the screen itself is found in data under
    // screen_name.
    EXPECT_EQ(screen.get("name"), eng::Variant("screen_view"));
    EXPECT_EQ(screen.get("data").as_dictionary().get("screen_name"), eng::Variant("home"));
    EXPECT_EQ(a.get_queue()[2].as_dictionary().get("type"), eng::Variant("error"));
    // A screen view is announced as an event too: track_event and track_screen give two, and the
    // error has its own signal.
    EXPECT_EQ(log.named("analytics_event_tracked").size(), 2u);
    EXPECT_EQ(log.named("analytics_error_tracked").size(), 1u);
}

TEST_F(AnalyticsTest, WithoutSecurityServiceTheVersionIsTheDefault) {
    // Neither a profile nor a security service is in the tree, so the locale and the version both
    // come from defaults.
    start_analytics().track_event("x");
    EXPECT_EQ(analytics->get_queue()[0].as_dictionary().get("app_version"), eng::Variant("1.0.0"));
    EXPECT_EQ(analytics->get_queue()[0].as_dictionary().get("locale"), eng::Variant("en"));
}

TEST_F(AnalyticsTest, QueueIsCappedOldestFirstAndSavedEachTime) {
    AnalyticsManager& a = start_analytics();
    EXPECT_EQ(a.max_queue_size, 500);
    // Lowered so that four events overflow the queue: a, b and c fill it, then d pushes out a and
    // leaves b, c, d.
    a.max_queue_size = 3;
    for (const char* name : {"a", "b", "c", "d"}) a.track_event(name);
    EXPECT_EQ(queued_names(), (std::vector<std::string>{"b", "c", "d"}));
    // No flush or explicit save came before, so tracking alone wrote the trimmed queue to disk.
    EXPECT_EQ(save_file().get("analytics_queue").as_array().size(), 3u);
}

TEST_F(AnalyticsTest, DisabledTracksNothing) {
    AnalyticsManager& a = start_analytics();
    a.set_enabled(false);
    a.track_event("x");
    a.track_screen("y");
    a.track_error("z");
    EXPECT_EQ(a.queue_size(), 0);
    // An empty log means that none of the three watched signals was sent, whichever tracking
    // method was called.
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(AnalyticsTest, QueueComesBackFromTheStoreSkippingOtherItems) {
    // Has to be stored before the service starts, since that is when the queue is read back. The
    // string and the number are no dictionaries and are dropped; a record with nothing but a name
    // is kept.
    store->set_value("analytics_queue", eng::Array{eng::Dictionary{{"name", "kept"}}, "junk", 4});
    start_analytics();
    EXPECT_EQ(queued_names(), (std::vector<std::string>{"kept"}));
}

TEST_F(AnalyticsTest, EmptyFlushSendsNothing) {
    LoopbackNetworkSender& sender = start_sender();
    start_analytics();
    // False here does not mean an error: the empty flush is still announced with a count of 0, but
    // nothing reaches the sender.
    EXPECT_FALSE(analytics->flush_to_network());
    EXPECT_EQ(log.named("analytics_flushed"), (std::vector<std::string>{"analytics_flushed 0"}));
    EXPECT_EQ(sender.handed_over, 0);
}

TEST_F(AnalyticsTest, FlushWithoutSenderKeepsTheQueue) {
    AnalyticsManager& a = start_analytics();
    a.track_event("x");
    // Unlike an empty flush, this one sends no analytics_flushed, so a listener does not take it
    // for a finished flush.
    EXPECT_FALSE(a.flush_to_network());
    EXPECT_EQ(a.queue_size(), 1);
    EXPECT_TRUE(log.named("analytics_flushed").empty());
}

TEST_F(AnalyticsTest, ConfirmedFlushEmptiesTheSentBatchOnly) {
    start_sender();
    server.set_route("POST", "/analytics/events", qbk_test::ScriptedReply{200, {}, "{}"});
    AnalyticsManager& a = start_analytics();
    a.track_event("one");
    a.track_event("two");
    // True means that the batch was handed over, not that it arrived. The outcome is known once
    // is_flush_in_flight() turns false.
    ASSERT_TRUE(a.flush_to_network());
    EXPECT_FALSE(a.flush_to_network()) << "one batch at a time";
    a.track_event("late");  // tracked while the batch is out
    EXPECT_EQ(a.queue_size(), 3) << "nothing leaves before the server answers";
    ASSERT_TRUE(qbk_test::pump_until([&] { return !a.is_flush_in_flight(); }));

    EXPECT_EQ(queued_names(), (std::vector<std::string>{"late"}));
    // The count is the size of the batch, 2, not the 3 records queued when the answer came.
    EXPECT_EQ(log.named("analytics_flushed"), (std::vector<std::string>{"analytics_flushed 2"}));
    EXPECT_EQ(save_file().get("analytics_queue").as_array().size(), 1u);
    // One request shows that the refused second flush sent nothing. It is fatal because
    // requests()[0] is read next.
    ASSERT_EQ(server.request_count(), 1u);
    const eng::Dictionary body = eng::json_parse(server.requests()[0].body).value.as_dictionary();
    ASSERT_EQ(body.get("events").as_array().size(), 2u);
    EXPECT_EQ(body.get("events").as_array()[1].as_dictionary().get("name"), eng::Variant("two"));
}

TEST_F(AnalyticsTest, FailedFlushKeepsEveryRecord) {
    start_sender();
    // The second reply has status 200 and still has to count as a failure, so the status alone
    // does not confirm a batch.
    for (const qbk_test::ScriptedReply& reply :
         {qbk_test::ScriptedReply{500, {}, "oops"}, qbk_test::ScriptedReply{200, {}, "", 0, true}}) {
        server.set_route("POST", "/analytics/events", reply);
        // Started in the first round only, because the tree keeps the service under its global
        // name for the second.
        if (analytics == nullptr) start_analytics();
        // Drops the record kept from the round before; otherwise the second round would end with
        // two.
        analytics->clear_queue();
        analytics->track_event("one");
        ASSERT_TRUE(analytics->flush_to_network());
        ASSERT_TRUE(qbk_test::pump_until([&] { return !analytics->is_flush_in_flight(); }));
        EXPECT_EQ(queued_names(), (std::vector<std::string>{"one"})) << reply.status;
        // The log is not cleared between rounds, so the second check covers both failures.
        EXPECT_TRUE(log.named("analytics_flushed").empty());
    }
}

// ---- cloud push ----

class CloudPushTest : public AnalyticsTest {
protected:
    CloudSyncManager* cloud = nullptr;

    CloudSyncManager& start_cloud() {
        cloud = add("CloudSyncManager", new CloudSyncManager());
        cloud->debug_print = false;
        log.watch(*cloud, {"dirty_state_changed", "push_started", "push_finished"});
        return *cloud;
    }
};

// The two ways to have no usable sender: no NetworkManager at all, or one without the method that
// the push needs. Both end at once, without pumping.
TEST_F(CloudPushTest, PushWithoutAWorkingSenderFailsAndStaysDirty) {
    struct Case {
        bool add_mute_sender;
        const char* reason;
    };
    for (const Case& c : {Case{false, "network_manager_missing"}, Case{true, "request_json_missing"}}) {
        // A fresh tree lets each case add its own services under the same global names. It holds
        // no SaveManager, and store must not be used from here on.
        tree = std::make_unique<eng::SceneTree>();
        log.lines.clear();
        if (c.add_mute_sender) add("NetworkManager", new MuteNetworkManager());
        CloudSyncManager& cs = start_cloud();
        cs.mark_dirty();
        cs.push_now();
        EXPECT_TRUE(cs.is_dirty());
        EXPECT_EQ(log.named("push_finished"),
                  (std::vector<std::string>{std::string("push_finished false { \"ok\": false, \"reason\": \"") + c.reason +
                                            "\" }"}));
    }
}

TEST_F(CloudPushTest, ConfirmedPushClearsDirtyFailedPushKeepsIt) {
    start_sender();
    CloudSyncManager& cs = start_cloud();
    server.set_route("POST", "/save/push", qbk_test::ScriptedReply{503, {}, ""});
    cs.mark_dirty();
    cs.push_now();
    EXPECT_TRUE(cs.is_dirty()) << "not before the answer";
    ASSERT_TRUE(qbk_test::pump_until([&] { return !cs.is_push_in_flight(); }));
    EXPECT_TRUE(cs.is_dirty());
    ASSERT_EQ(log.named("push_finished").size(), 1u);
    // The reason is built from the status, so 503 gives http_503.
    EXPECT_EQ(log.named("push_finished")[0], "push_finished false { \"ok\": false, \"reason\": \"http_503\" }");

    server.set_route("POST", "/save/push", qbk_test::ScriptedReply{200, {}, "{}"});
    // No new mark_dirty() is needed, since the failed push left the state dirty.
    cs.push_now();
    ASSERT_TRUE(qbk_test::pump_until([&] { return !cs.is_push_in_flight(); }));
    EXPECT_FALSE(cs.is_dirty());
    // rfind with position 0 is a test for a prefix: it yields 0 only if the line begins with this
    // text. The details after it are left open.
    EXPECT_EQ(log.named("push_finished").back().rfind("push_finished true", 0), 0u);
    const eng::Dictionary body = eng::json_parse(server.requests().back().body).value.as_dictionary();
    EXPECT_EQ(body, (eng::Dictionary{{"client_time", std::int64_t(kNow)}}));
}

TEST_F(CloudPushTest, ChangeMarkedDuringThePushStaysDirty) {
    start_sender();
    server.set_route("POST", "/save/push", qbk_test::ScriptedReply{200, {}, "{}"});
    CloudSyncManager& cs = start_cloud();
    cs.mark_dirty();
    cs.push_now();
    // Marked while the first push is still out. Its answer cannot vouch for this later change, so
    // success must not clear the flag.
    cs.mark_dirty();
    ASSERT_TRUE(qbk_test::pump_until([&] { return !cs.is_push_in_flight(); }));
    EXPECT_TRUE(cs.is_dirty());
}

TEST_F(CloudPushTest, AutoPushFollowsEverySave) {
    CloudSyncManager& cs = start_cloud();
    store->save_game();
    EXPECT_TRUE(log.named("push_started").empty());
    cs.auto_push_on_save = true;
    // No sender is in the tree, yet push_started is logged: the push announces itself even when it
    // cannot be sent.
    store->save_game();
    EXPECT_EQ(log.named("push_started").size(), 1u);
    // The automatic push does not pass through the dirty flag, so a save alone changes no dirty
    // state.
    EXPECT_EQ(log.named("dirty_state_changed").size(), 0u);
}

// ---- achievements ----

class AchievementTest : public ServiceTreeTest {
protected:
    RewardManager* rewards = nullptr;
    AnalyticsManager* analytics = nullptr;

    // Rewards and analytics are added before the achievements, so both are in place when an unlock
    // pays out and is tracked.
    AchievementManager& start_achievements() {
        rewards = add("RewardManager", new RewardManager());
        analytics = add("AnalyticsManager", new AnalyticsManager());
        auto* achievements = add("AchievementManager", new AchievementManager());
        log.watch(*achievements, {"achievement_unlocked", "achievement_progressed"});
        return *achievements;
    }
};

TEST_F(AchievementTest, TenPuzzlesUnlockOncePayingOnce) {
    AchievementManager& a = start_achievements();
    // Two steps more than the target of 10. Steps 1 to 10 each report progress, the tenth also
    // unlocks, and 11 and 12 change nothing.
    for (int i = 0; i < 12; ++i) a.increment_progress("ten_puzzles");
    EXPECT_EQ(log.named("achievement_progressed").size(), 10u);
    EXPECT_EQ(log.named("achievement_progressed").back(), "achievement_progressed ten_puzzles 10 10");
    EXPECT_EQ(log.named("achievement_unlocked").size(), 1u);
    // A second payment would show here as 50 coins and 60 xp.
    EXPECT_EQ(rewards->get_coins(), 25);
    EXPECT_EQ(rewards->get_xp(), 30);
    EXPECT_EQ(a.get_unlocked_ids(), (eng::Array{"ten_puzzles"}));
    // The unlock is the one thing tracked; the ten progress steps leave no records in the queue.
    ASSERT_EQ(analytics->queue_size(), 1);
    EXPECT_EQ(analytics->get_queue()[0].as_dictionary().get("data"),
              eng::Variant(eng::Dictionary{{"achievement_id", "ten_puzzles"}}));
    EXPECT_EQ(save_file().get("achievement_unlocked").as_dictionary().get("ten_puzzles"), eng::Variant(true));
}

TEST_F(AchievementTest, RefusalsAndRepeats) {
    AchievementManager& a = start_achievements();
    // A negative value is stored as 0 instead of being kept or refused with an error.
    a.set_progress("first_puzzle", -3);
    EXPECT_EQ(a.get_progress("first_puzzle"), 0);
    EXPECT_FALSE(a.is_unlocked("first_puzzle"));
    // Unknown ids are ignored by both calls and create no achievement.
    a.unlock_now("no_such_thing");
    a.increment_progress("no_such_thing");
    EXPECT_TRUE(log.named("achievement_unlocked").empty());
    a.unlock_now("first_correct_answer");
    a.unlock_now("first_correct_answer");
    EXPECT_EQ(rewards->get_coins(), 25) << "paid once";
    EXPECT_EQ(a.get_definition("hundred_coins").get("target"), eng::Variant(100));
}

TEST_F(AchievementTest, SavedDefinitionsReplaceTheBuiltInOnlyWhenNotEmpty) {
    // An empty stored dictionary counts as no definitions, so the four built-in ones stay.
    store->set_value("achievement_definitions", eng::Dictionary());
    EXPECT_EQ(start_achievements().get_all_definitions().size(), 4u);

    // The first round's services occupy their global names, so the second needs a new tree. The
    // store went with the old one and is made again before use.
    tree = std::make_unique<eng::SceneTree>();
    store = add("SaveManager", new SaveManager());
    store->set_value("achievement_definitions",
                     eng::Dictionary{{"own", eng::Dictionary{{"target", 2}, {"category", "x"}}}});
    AchievementManager& a = start_achievements();
    // Stored definitions replace the built-in set as a whole; the two are not merged.
    EXPECT_EQ(a.get_all_definitions().keys(), (eng::PackedStringArray{{"own"}}));
    EXPECT_EQ(a.get_progress("own"), 0);
    EXPECT_FALSE(a.is_unlocked("own"));
}
