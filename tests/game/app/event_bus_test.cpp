// The event bus: subscriptions, copies handed to each receiver, the debug log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/os/clock.h"
#include "engine/scene/node.h"
#include "game/app/event_bus.h"

using game::app::EventBus;

namespace {

// A subscriber that declares two callbacks and records what it received;
// `scribble` makes it change its own copy of the payload.
class Listener : public eng::Node {
    ENG_CLASS(Listener, eng::Node)

    std::vector<eng::Dictionary> received;
    // Off by default, so a listener leaves its payload alone unless the test turns this on.
    bool scribble = false;
    // Runs inside on_event after the payload is recorded, which lets a test change the bus while a
    // publish is still under way. While it is empty it is skipped.
    std::function<void()> during_call;

    // Records the payload before scribbling on it, so the order matters: the recorded entry is
    // what arrived, and the later changes test whether the next receiver, the log or the publisher
    // shares data with this one.
    void on_event(eng::Dictionary payload) {
        received.push_back(payload);
        if (scribble) {
            payload.set("name", "changed");
            // The nested dictionary is changed as well as the top-level name, because copies that
            // separate only the top level would still share this inner one.
            eng::Dictionary inner = payload.get("inner").as_dictionary();
            inner.set("list", eng::Array{});
            payload.set("inner", inner);
        }
        if (during_call) during_call();
    }
    void on_other(eng::Dictionary payload) { received.push_back(payload); }

private:
    // The strings bound here are the operation names that subscribe accepts. A name missing from
    // this list, such as "not_declared", is refused.
    static void bind_members(eng::ClassInfo& c) {
        c.method("on_event", &Listener::on_event, {"payload"});
        c.method("on_other", &Listener::on_other, {"payload"});
    }
};

// Records the bus's three signals as "signal event id" lines.
struct SignalLog {
    std::vector<std::string> lines;
    // The callbacks capture this log's address, so the log must stay in place for as long as the
    // bus can emit. The name pointer may be captured by value because it points to a string
    // literal.
    void watch(EventBus& bus) {
        for (const char* name : {"event_subscribed", "event_unsubscribed"}) {
            bus.connect(name, eng::Callable::from(nullptr, [this, name](std::string event, std::string id) {
                lines.push_back(std::string(name) + " " + event + " " + id);
            }));
        }
        // This signal carries a payload where the other two carry an id, so it needs its own
        // callback. The payload is left out of the line.
        bus.connect("event_published", eng::Callable::from(nullptr, [this](std::string event, eng::Dictionary) {
            lines.push_back("event_published " + event);
        }));
    }
};

class EventBusTest : public ::testing::Test {
protected:
    // These three pointers must stay declared above ids, whose initialiser reads them, since
    // members are initialised in declaration order.
    EventBus* bus = new EventBus();
    Listener* a = new Listener();
    Listener* b = new Listener();
    SignalLog signals;

    void SetUp() override { signals.watch(*bus); }
    // Ids taken up front: a test may free a node, and its pointer then dangles.
    std::vector<eng::ObjectId> ids{bus->get_instance_id(), a->get_instance_id(), b->get_instance_id()};

    // Looks each node up by its id instead of using the pointers. If a test has already freed one,
    // as with the freed owner below, the lookup yields nothing to free and the entry is skipped.
    void TearDown() override {
        for (eng::ObjectId id : ids) {
            if (auto* node = dynamic_cast<eng::Node*>(eng::object_from_id(id))) node->free();
        }
    }
};

}  // namespace

// Covers an event name that is blank or empty, a missing owner and an undeclared operation. A
// refusal must leave neither an event key nor a signal behind.
TEST_F(EventBusTest, RefusedSubscriptionsStoreNothing) {
    EXPECT_FALSE(bus->subscribe("  ", a, "on_event"));
    EXPECT_FALSE(bus->subscribe("", a, "on_event"));
    EXPECT_FALSE(bus->subscribe("GAME_STARTED", nullptr, "on_event"));
    EXPECT_FALSE(bus->subscribe("GAME_STARTED", a, "not_declared"));
    EXPECT_TRUE(bus->get_registered_events().empty());
    EXPECT_TRUE(signals.lines.empty());
}

TEST_F(EventBusTest, IdsAreTrimmedGeneratedAndStoredOnce) {
    EXPECT_TRUE(bus->subscribe("GAME_STARTED", a, "on_event", "hud"));
    // True here means that the id is present, not that something was added: the count stays 1 and
    // no second signal for "hud" appears in the log below.
    EXPECT_TRUE(bus->subscribe("GAME_STARTED", b, "on_other", " hud "));  // same id after trimming
    EXPECT_EQ(bus->get_subscriber_count("GAME_STARTED"), 1);

    // Without an id one owner may subscribe two operations; a repeat is a no-op.
    EXPECT_TRUE(bus->subscribe("LOCALE_CHANGED", a, "on_event"));
    // A generated id joins the event, the owner's instance id and the operation. on_event and
    // on_other therefore get different ids, while the third call rebuilds the first id and adds
    // nothing.
    EXPECT_TRUE(bus->subscribe("LOCALE_CHANGED", a, "on_other"));
    EXPECT_TRUE(bus->subscribe("LOCALE_CHANGED", a, "on_event"));
    EXPECT_EQ(bus->get_subscriber_count("LOCALE_CHANGED"), 2);

    const std::string a_id = std::to_string(a->get_instance_id());
    // Five successful calls give three lines, since the two repeats are not announced.
    EXPECT_EQ(signals.lines, (std::vector<std::string>{
                                 "event_subscribed GAME_STARTED hud",
                                 "event_subscribed LOCALE_CHANGED LOCALE_CHANGED:" + a_id + ":on_event",
                                 "event_subscribed LOCALE_CHANGED LOCALE_CHANGED:" + a_id + ":on_other",
                             }));
    EXPECT_EQ(bus->get_registered_events(), (eng::PackedStringArray{"GAME_STARTED", "LOCALE_CHANGED"}));
}

TEST_F(EventBusTest, UnsubscribeComparesTheIdExactly) {
    // The id is stored trimmed, as "a". Unsubscribing does not trim, so " a " finds no match and
    // only "a" removes the entry.
    ASSERT_TRUE(bus->subscribe("GAME_STOPPED", a, "on_event", " a "));
    // Drops the line written by subscribing, so that the checks below see only what unsubscribing
    // emits.
    signals.lines.clear();
    EXPECT_FALSE(bus->unsubscribe("GAME_STOPPED", " a "));
    EXPECT_FALSE(bus->unsubscribe("NEVER_SUBSCRIBED", "a"));
    EXPECT_TRUE(signals.lines.empty());
    EXPECT_TRUE(bus->unsubscribe("GAME_STOPPED", "a"));
    EXPECT_EQ(signals.lines, (std::vector<std::string>{"event_unsubscribed GAME_STOPPED a"}));
    // The event stays a key with an empty list.
    EXPECT_FALSE(bus->has_subscribers("GAME_STOPPED"));
    EXPECT_EQ(bus->get_registered_events(), (eng::PackedStringArray{"GAME_STOPPED"}));
}

TEST_F(EventBusTest, EveryReceiverTheLogAndThePublisherHoldSeparateCopies) {
    a->scribble = true;
    ASSERT_TRUE(bus->subscribe("KERNEL_BOOT_COMPLETED", a, "on_event"));
    ASSERT_TRUE(bus->subscribe("KERNEL_BOOT_COMPLETED", b, "on_event"));
    const eng::Dictionary payload{{"name", "boot"}, {"inner", eng::Dictionary{{"list", eng::Array{1, 2}}}}};
    // Taken before publishing, as the reference for the receiver, the publisher's payload and the
    // log.
    const eng::Dictionary original = payload;
    bus->publish("KERNEL_BOOT_COMPLETED", payload);

    ASSERT_EQ(a->received.size(), 1u);
    ASSERT_EQ(b->received.size(), 1u);
    EXPECT_EQ(b->received[0], original);  // a was called first and changed its own copy only
    EXPECT_EQ(payload, original);
    EXPECT_EQ(bus->get_debug_log()[0].as_dictionary().get("payload"), eng::Variant(original));
}

TEST_F(EventBusTest, PublishingWithoutSubscribersIsLoggedAndSignalled) {
    // Under the fake clock the reading taken before the publish must equal the time stored in the
    // record. The real clock could move on between the two.
    eng::clock::use_fake_clock(true);
    const auto now = static_cast<std::int64_t>(eng::clock::ticks_msec());
    bus->publish("DAILY_LIMIT_REACHED", eng::Dictionary{{"question_index", 4}, {"locale", "en"}});
    // Switched back before the first assertion, so a failing ASSERT cannot return early and leave
    // the fake clock on for later tests.
    eng::clock::use_fake_clock(false);

    EXPECT_EQ(signals.lines, (std::vector<std::string>{"event_published DAILY_LIMIT_REACHED"}));
    const eng::Array log = bus->get_debug_log();
    ASSERT_EQ(log.size(), 1u);
    const eng::Dictionary& record = log[0].as_dictionary();
    EXPECT_EQ(record.keys(), (eng::PackedStringArray{"event", "time_ms", "payload"}));
    EXPECT_EQ(record.get("event"), eng::Variant("DAILY_LIMIT_REACHED"));
    EXPECT_EQ(record.get("time_ms"), eng::Variant(now));
    // Publishing alone does not create a key for the event; only a subscription does.
    EXPECT_TRUE(bus->get_registered_events().empty());
}

TEST_F(EventBusTest, TheLogKeepsTheLast300Publications) {
    // The loop publishes n from 0 to 300, which is 301 records, one more than the log holds. The
    // record with n = 0 drops out, leaving 1 at the front and 300 at the back.
    for (int n = 0; n < 301; ++n) bus->publish("TICK", eng::Dictionary{{"n", n}});
    const eng::Array log = bus->get_debug_log();
    ASSERT_EQ(log.size(), 300u);
    EXPECT_EQ(log.front().as_dictionary().get("payload").as_dictionary().get("n"), eng::Variant(1));
    EXPECT_EQ(log.back().as_dictionary().get("payload").as_dictionary().get("n"), eng::Variant(300));
    bus->clear_debug_log();
    EXPECT_TRUE(bus->get_debug_log().empty());
}

TEST_F(EventBusTest, AFreedOwnerCountsUntilTheNextPublishDropsIt) {
    ASSERT_TRUE(bus->subscribe("GAME_STARTED", a, "on_event"));
    ASSERT_TRUE(bus->subscribe("GAME_STARTED", b, "on_event"));
    // Freed without unsubscribing, so the bus still holds its entry. Counting does not prune it;
    // the publish below does, and still reaches b.
    a->free();
    EXPECT_TRUE(bus->has_subscribers("GAME_STARTED"));
    EXPECT_EQ(bus->get_subscriber_count("GAME_STARTED"), 2);
    bus->publish("GAME_STARTED");
    EXPECT_EQ(bus->get_subscriber_count("GAME_STARTED"), 1);
    EXPECT_EQ(b->received.size(), 1u);
}

TEST_F(EventBusTest, ClearOwnerRemovesEveryEntryOfThatOwner) {
    ASSERT_TRUE(bus->subscribe("GAME_STARTED", a, "on_event", "one"));
    ASSERT_TRUE(bus->subscribe("GAME_STOPPED", a, "on_other", "two"));
    ASSERT_TRUE(bus->subscribe("GAME_STOPPED", b, "on_other", "three"));
    signals.lines.clear();
    bus->clear_owner(a);
    // A null owner matches nothing: the signal list checked next holds only the two entries of a.
    bus->clear_owner(nullptr);
    EXPECT_EQ(signals.lines, (std::vector<std::string>{"event_unsubscribed GAME_STARTED one",
                                                       "event_unsubscribed GAME_STOPPED two"}));
    EXPECT_EQ(bus->get_registered_events(), (eng::PackedStringArray{"GAME_STARTED", "GAME_STOPPED"}));
    EXPECT_EQ(bus->get_subscriber_count("GAME_STOPPED"), 1);
}

// Subscribing or unsubscribing from inside a callback takes effect for the
// next publish; this publish calls the receivers it started with.
TEST_F(EventBusTest, ChangesMadeDuringAPublishHoldForTheNextOne) {
    ASSERT_TRUE(bus->subscribe("LOCALE_CHANGED", a, "on_event", "a"));
    ASSERT_TRUE(bus->subscribe("LOCALE_CHANGED", b, "on_event", "b"));
    // a is called first and, from inside its callback, removes itself and adds "late". b must
    // still be called, and "late" must not run yet, so each listener has one payload. The count of
    // 2 is then b and "late".
    a->during_call = [&] {
        bus->unsubscribe("LOCALE_CHANGED", "a");
        bus->subscribe("LOCALE_CHANGED", a, "on_other", "late");
    };
    bus->publish("LOCALE_CHANGED", eng::Dictionary{{"locale", "fa"}});
    EXPECT_EQ(a->received.size(), 1u);
    EXPECT_EQ(b->received.size(), 1u);
    EXPECT_EQ(bus->get_subscriber_count("LOCALE_CHANGED"), 2);

    a->during_call = nullptr;
    bus->publish("LOCALE_CHANGED", eng::Dictionary{{"locale", "en"}});
    EXPECT_EQ(a->received.size(), 2u);  // through "late"
    EXPECT_EQ(b->received.size(), 2u);
}

TEST_F(EventBusTest, PublishersReachTheBusByProbing) {
    // A publisher can ask for the method by name and then call it by name, without knowing the
    // EventBus type. This works only while publish stays bound under that name.
    ASSERT_TRUE(bus->has_method("publish"));
    ASSERT_TRUE(bus->subscribe("I18N_READY", a, "on_event"));
    bus->call("publish", "I18N_READY", eng::Dictionary{{"locale", "ar"}, {"is_rtl", true}});
    ASSERT_EQ(a->received.size(), 1u);
    EXPECT_EQ(a->received[0].get("is_rtl"), eng::Variant(true));
}
