// Signals: bound arguments, connection order, one-shot and deferred
// connections, disconnecting, and receivers that are freed.
#include <gtest/gtest.h>

#include "engine/os/log.h"
#include "engine/scene/headless_loop.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_tree.h"

namespace {

using eng::Variant;
using eng::VariantList;

class Emitter : public eng::Node {
    ENG_CLASS(Emitter, eng::Node)

private:
    static void bind_members(eng::ClassInfo& c) {
        // Declared without parameters, so a receiver that wants the source node has to get it as a
        // bound argument.
        c.signal("intro_handoff_requested");
        c.signal("scored", {"points", "word"});
    }
};

// Records every call by name with its arguments.
class Receiver : public eng::Node {
    ENG_CLASS(Receiver, eng::Node)
    std::vector<std::string>* log = nullptr;

    // Needs log to be set, which SignalFixture::add does. Builds lines such as
    // "First._on_scored_tagged 3 apple bonus": node name, method, then the arguments separated by
    // spaces.
    void record(const std::string& what, const eng::Array& args) {
        std::string line = get_name() + "." + what;
        for (const Variant& v : args) line += " " + v.to_string();
        log->push_back(line);
    }

private:
    static void bind_members(eng::ClassInfo& c) {
        c.method("_on_handoff", [](Receiver& r, eng::Node* source) {
            r.record("_on_handoff", {Variant(source ? source->get_name() : std::string("none"))});
        }, {"source_node"});
        c.method("_on_scored", [](Receiver& r, int points, const std::string& word) {
            r.record("_on_scored", {points, word});
        }, {"points", "word"});
        // Takes one parameter more than "scored" carries; a bound argument fills tag.
        c.method("_on_scored_tagged", [](Receiver& r, int points, const std::string& word, const std::string& tag) {
            r.record("_on_scored_tagged", {points, word, tag});
        }, {"points", "word", "tag"});
    }
};

// Members are destroyed in reverse order, so the log outlives the tree whose receivers point at
// it, and the loop goes before the tree it was built on.
struct SignalFixture : ::testing::Test {
    std::vector<std::string> log;
    eng::SceneTree tree;
    eng::HeadlessLoop loop{tree};

    template <class T>
    T* add(const std::string& name) {
        auto* n = new T();
        n->set_name(name);
        tree.get_root()->add_child(n);
        // Only Receiver has a log field, so the branch must be dropped at compile time for
        // Emitter. The log is set after add_child, so a receiver may not record anything while it
        // is entering the tree.
        if constexpr (std::is_same_v<T, Receiver>) n->log = &log;
        return n;
    }
};

TEST_F(SignalFixture, ReceiversRunInConnectionOrderWithBoundArguments) {
    auto* intro = add<Emitter>("Intro");
    auto* first = add<Receiver>("First");
    auto* second = add<Receiver>("Second");
    // Second is connected first although it was added to the tree later, so the expected log tells
    // connection order from tree order.
    EXPECT_TRUE(intro->connect("intro_handoff_requested", eng::Callable(second, "_on_handoff").bind({intro})));
    EXPECT_TRUE(intro->connect("intro_handoff_requested", eng::Callable(first, "_on_handoff").bind({intro})));
    // Bound arguments follow the emitted ones: 3 and "apple" come from the signal, "bonus" from
    // here.
    EXPECT_TRUE(intro->connect("scored", eng::Callable(first, "_on_scored_tagged").bind_args("bonus")));
    intro->emit_signal("intro_handoff_requested");
    intro->emit_signal("scored", 3, "apple");
    EXPECT_EQ(log, (std::vector<std::string>{"Second._on_handoff Intro", "First._on_handoff Intro",
                                             "First._on_scored_tagged 3 apple bonus"}));
}

TEST_F(SignalFixture, ConnectRefusesUndeclaredSignalsMissingMethodsAndDuplicates) {
    auto* intro = add<Emitter>("Intro");
    auto* r = add<Receiver>("R");
    eng::log::Capture capture;
    EXPECT_FALSE(intro->connect("no_such_signal", r, "_on_handoff"));
    EXPECT_FALSE(intro->connect("scored", r, "no_such_method"));
    EXPECT_TRUE(intro->connect("scored", r, "_on_scored"));
    // The same receiver with other bound arguments counts as connected already.
    EXPECT_FALSE(intro->connect("scored", eng::Callable(r, "_on_scored").bind({1})));
    EXPECT_TRUE(intro->is_connected("scored", eng::Callable(r, "_on_scored")));
    EXPECT_FALSE(intro->is_connected("scored", eng::Callable(r, "_on_handoff")));
    // A newly built Callable with the same object and method is enough to find the connection.
    intro->disconnect("scored", eng::Callable(r, "_on_scored"));
    EXPECT_FALSE(intro->is_connected("scored", eng::Callable(r, "_on_scored")));
    intro->emit_signal("scored", 1, "x");
    // An empty log shows that the disconnect worked and also that the refused connections above
    // left nothing behind.
    EXPECT_TRUE(log.empty());
}

TEST_F(SignalFixture, OneShotRunsOnceAndDeferredWaitsForTheDeferredStep) {
    auto* intro = add<Emitter>("Intro");
    auto* once = add<Receiver>("Once");
    auto* later = add<Receiver>("Later");
    intro->connect("scored", once, "_on_scored", eng::CONNECT_ONE_SHOT);
    intro->connect("scored", later, "_on_scored", eng::CONNECT_DEFERRED);
    intro->emit_signal("scored", 1, "a");
    // Later is missing because its call is still queued, while the one-shot connection has run and
    // is already gone.
    EXPECT_EQ(log, (std::vector<std::string>{"Once._on_scored 1 a"}));
    EXPECT_FALSE(intro->is_connected("scored", eng::Callable(once, "_on_scored")));
    intro->emit_signal("scored", 2, "b");
    EXPECT_EQ(log.size(), 1u);
    // Runs both queued calls in emission order, each with the arguments of its own emission: "1
    // a", then "2 b".
    loop.step();
    EXPECT_EQ(log, (std::vector<std::string>{"Once._on_scored 1 a", "Later._on_scored 1 a", "Later._on_scored 2 b"}));
}

TEST_F(SignalFixture, FreedReceiversDropSilently) {
    auto* intro = add<Emitter>("Intro");
    auto* gone = add<Receiver>("Gone");
    auto* kept = add<Receiver>("Kept");
    intro->connect("scored", gone, "_on_scored");
    int lambda_calls = 0;
    // The lambda itself uses nothing of gone; passing gone as the receiver is what ties the
    // connection to that node's lifetime.
    intro->connect("scored", eng::Callable::from(gone, [&](int, const std::string&) { ++lambda_calls; }));
    intro->connect("scored", kept, "_on_scored");
    gone->free();
    eng::log::Capture capture;
    intro->emit_signal("scored", 5, "x");
    EXPECT_EQ(log, (std::vector<std::string>{"Kept._on_scored 5 x"}));
    EXPECT_EQ(lambda_calls, 0);
    EXPECT_TRUE(capture.errors().empty());
    // Of three connections, the two tied to the freed node no longer count.
    EXPECT_EQ(intro->get_connection_count("scored"), 1);
}

TEST_F(SignalFixture, ReceiverThatFreesTheEmitterStillLetsTheOthersRun) {
    auto* intro = add<Emitter>("Intro");
    auto* after = add<Receiver>("After");
    // Tied to no object and connected first, so the emitter is freed while one receiver is still
    // waiting. After the emission intro is dangling and must not be used.
    intro->connect("scored", eng::Callable::from(nullptr, [&](int, const std::string&) { intro->free(); }));
    intro->connect("scored", after, "_on_scored");
    intro->emit_signal("scored", 1, "z");
    EXPECT_EQ(log, (std::vector<std::string>{"After._on_scored 1 z"}));
}

TEST_F(SignalFixture, TypedCppReceiversReadTheArguments) {
    auto* intro = add<Emitter>("Intro");
    auto* owner = add<Receiver>("Owner");
    std::string seen;
    // The lambda's own parameter types decide the conversion, so the receiver reads a 64-bit
    // integer and a string without touching a Variant.
    intro->connect("scored", eng::Callable::from(owner, [&](std::int64_t points, std::string word) {
        seen = word + "=" + std::to_string(points);
    }));
    intro->emit_signal("scored", 12, "tree");
    EXPECT_EQ(seen, "tree=12");
}

}  // namespace
