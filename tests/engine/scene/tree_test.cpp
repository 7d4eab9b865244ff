// The tree: names, paths and searches, lifecycle order, deferred-call and
// free order within a frame, groups, globals, and pause with process modes.
#include <gtest/gtest.h>

#include "engine/os/log.h"
#include "engine/scene/headless_loop.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_tree.h"

namespace {

using Mode = eng::Node::ProcessMode;

// Writes every hook it receives to a shared journal.
class Journal : public eng::Node {
    ENG_CLASS(Journal, eng::Node)
    std::vector<std::string>* out = nullptr;
    // Called inside _process after the process entry is written, so whatever it queues is queued
    // during the update, ahead of the frame's deferred calls.
    std::function<void()> on_process;

    void _enter_tree() override { note("enter"); }
    void _ready() override { note("ready"); }
    void _exit_tree() override { note("exit"); }
    void _process(double) override {
        note("process");
        // One-off: the hook runs in the first frame only.
        auto once = std::move(on_process);
        // A moved-from std::function is left in an unspecified state, so it is emptied explicitly.
        // Doing this before the call also lets the hook install a new one for the next frame
        // without it being wiped.
        on_process = nullptr;
        if (once) once();
    }
    // Records the current name at the time of the call, so an entry written after a rename shows
    // the new name. With out left null the node stays silent.
    void note(const std::string& what) {
        if (out) out->push_back(what + " " + get_name());
    }

private:
    // Binding note by name is what lets call_deferred and call_group reach it from a string; a
    // plain Node has no such method, which the group test relies on.
    static void bind_members(eng::ClassInfo& c) {
        c.method("note", &Journal::note, {"what"});
    }
};

// Names the node before adding it, so a clash with a sibling is settled by add_child and the final
// name may differ from the one asked for. Without a parent the node stays outside the tree and the
// caller has to add or free it.
eng::Node* make(const std::string& name, eng::Node* parent = nullptr) {
    auto* n = new eng::Node();
    n->set_name(name);
    if (parent) parent->add_child(n);
    return n;
}

// Counts fixed steps and sums their deltas, so a test can check both how many ran and how much
// time they covered.
class Physics : public eng::Node {
    ENG_CLASS(Physics, eng::Node)
    int steps = 0;
    double total = 0;
    void _physics_process(double d) override {
        ++steps;
        total += d;
    }
};

struct TreeFixture : ::testing::Test {
    std::vector<std::string> journal;  // outlives the tree, whose nodes write to it
    eng::SceneTree tree;
    // Holds a reference to the tree, so it has to be declared after it: members are built in this
    // order and destroyed in reverse.
    eng::HeadlessLoop loop{tree};

    // Sets out before add_child, because entering the tree fires enter and ready at once and they
    // would otherwise go unrecorded. A null parent gives a detached node whose hooks wait until it
    // is added.
    Journal* journal_node(const std::string& name, eng::Node* parent) {
        auto* n = new Journal();
        n->set_name(name);
        n->out = &journal;
        if (parent) parent->add_child(n);
        return n;
    }
};

TEST_F(TreeFixture, PathsResolveRelativeParentAndAbsolute) {
    auto* client = new eng::Node();
    ASSERT_TRUE(tree.add_global("QbkClient", client));
    eng::Node* scene = make("Launcher", tree.get_root());
    eng::Node* intro = make("Intro", scene);
    eng::Node* bg = make("IntroBG", scene);
    eng::Node* deep = make("Deep", intro);

    EXPECT_EQ(deep->get_path(), "/root/Launcher/Intro/Deep");
    EXPECT_EQ(deep->get_node_or_null(".."), intro);
    EXPECT_EQ(intro->get_node_or_null("../IntroBG"), bg);
    EXPECT_EQ(deep->get_node_or_null("/root/QbkClient"), client);
    EXPECT_EQ(scene->get_node_or_null("Intro/Deep"), deep);
    EXPECT_EQ(scene->get_node_or_null("./Intro/../IntroBG"), bg);
    EXPECT_EQ(tree.get_global("QbkClient"), client);
    // Deep sits three levels below the root, so "../../.." is the root itself and one more ".."
    // climbs past it. "/other/Launcher" fails on its first part, which has to name the root.
    for (const char* missing : {"Nope", "Intro/Nope", "../../../..", "/root/Nope", "/other/Launcher", ""}) {
        EXPECT_EQ(deep->get_node_or_null(missing), nullptr) << missing;
    }
    // Outside the tree absolute paths find nothing, relative ones still work.
    eng::Node* loose = make("Loose");
    make("Child", loose);
    EXPECT_EQ(loose->get_node_or_null("/root/QbkClient"), nullptr);
    EXPECT_NE(loose->get_node_or_null("Child"), nullptr);
    EXPECT_EQ(loose->get_path(), "");
    loose->free();
}

TEST_F(TreeFixture, GlobalsStayBeforeScenesAndClashingNamesBecomeUnique) {
    // Added before either global, yet expected last among the root's children below.
    eng::Node* scene = make("qbk_root_master", tree.get_root());
    tree.add_global("EventBus", new eng::Node());
    tree.add_global("SaveManager", new eng::Node());
    {
        eng::log::Capture capture;
        eng::Node duplicate;  // refused, so still ours
        EXPECT_FALSE(tree.add_global("EventBus", &duplicate));
        EXPECT_EQ(duplicate.get_parent(), nullptr);
    }
    std::vector<std::string> names;
    for (eng::Node* c : tree.get_root()->get_children()) names.push_back(c->get_name());
    EXPECT_EQ(names, (std::vector<std::string>{"EventBus", "SaveManager", "qbk_root_master"}));

    eng::Node* a = make("Piece", scene);
    eng::Node* b = make("Piece", scene);
    eng::Node* c = make("Piece", scene);
    // Asks for a name that b has already been given. The trailing number is counted on, not
    // appended to: Piece2 and Piece3 are taken, so the result is Piece4 and not Piece22.
    eng::Node* d = make("Piece2", scene);
    // Slash and colon are replaced with underscores in a name; a slash would otherwise read as a
    // path separator.
    eng::Node* e = make("a/b:c", scene);
    EXPECT_EQ(a->get_name(), "Piece");
    EXPECT_EQ(b->get_name(), "Piece2");
    EXPECT_EQ(c->get_name(), "Piece3");
    EXPECT_EQ(d->get_name(), "Piece4");
    EXPECT_EQ(e->get_name(), "a_b_c");
    // Renaming settles clashes the same way as adding: Piece to Piece4 are held by siblings, so
    // this becomes Piece5.
    e->set_name("Piece");
    EXPECT_EQ(e->get_name(), "Piece5");
}

TEST_F(TreeFixture, ChildrenOrderInsertMoveRemoveAndReparent) {
    eng::Node* p = make("P", tree.get_root());
    eng::Node* a = make("A", p);
    eng::Node* b = make("B", p);
    eng::Node* c = make("C", p);
    auto names = [](eng::Node* parent) {
        std::string out;
        for (eng::Node* n : parent->get_children()) out += n->get_name();
        return out;
    };
    eng::Node* s = make("S");
    // The sibling goes directly after A, not at the end.
    EXPECT_TRUE(a->add_sibling(s));
    EXPECT_EQ(names(p), "ASBC");
    // A negative index counts from the end, so -1 means last.
    p->move_child(a, -1);
    EXPECT_EQ(names(p), "SBCA");
    p->move_child(c, 0);
    EXPECT_EQ(names(p), "CSBA");
    // A child moved to where it already stands leaves the scene unchanged
    // (a container keeping its bars last every layout would mark a change).
    const std::uint64_t serial = eng::Node::scene_change_serial();
    p->move_child(a, -1);
    p->move_child(c, 0);
    p->move_child(b, 2);
    EXPECT_EQ(names(p), "CSBA");
    EXPECT_EQ(eng::Node::scene_change_serial(), serial);
    p->move_child(b, 9);  // past the end: last
    EXPECT_EQ(names(p), "CSAB");
    EXPECT_NE(eng::Node::scene_change_serial(), serial);
    // Puts B back before A, so the order is CSBA again and get_child(-1) below finds A.
    p->move_child(b, 2);
    // A rename changes the names, not the shape.
    const std::uint64_t shape = eng::Node::scene_change_serial(), texts = eng::Node::text_change_serial();
    b->set_name("Renamed");
    EXPECT_EQ(eng::Node::scene_change_serial(), shape);
    EXPECT_NE(eng::Node::text_change_serial(), texts);
    b->set_name("B");
    EXPECT_EQ(p->get_child(-1), a);
    EXPECT_EQ(p->get_child(9), nullptr);
    EXPECT_FALSE(p->add_child(a));       // already has a parent
    EXPECT_FALSE(a->add_child(p));       // an ancestor
    EXPECT_TRUE(p->remove_child(s));
    EXPECT_EQ(s->get_parent(), nullptr);
    EXPECT_FALSE(s->is_inside_tree());
    // Removing a child does not free it; once detached it belongs to the test.
    s->free();

    eng::Node* q = make("Q", tree.get_root());
    make("B", q);
    EXPECT_TRUE(b->reparent(q));
    EXPECT_EQ(b->get_parent(), q);
    EXPECT_EQ(b->get_name(), "B2");  // the name was taken there
    EXPECT_TRUE(c->reparent(q));
    EXPECT_EQ(c->get_name(), "C");
    EXPECT_FALSE(q->reparent(c));    // into its own subtree
}

TEST_F(TreeFixture, SearchesAreDepthFirstNodeBeforeChildren) {
    eng::Node* root = make("Top", tree.get_root());
    eng::Node* first = make("Branch", root);
    eng::Node* deep_board = make("PuzzleBoard", make("Inner", first));
    eng::Node* shallow_board = make("PuzzleBoard", root);
    auto* journal_a = journal_node("LiveBoardOverlay", root);

    // The first branch is searched fully before the later sibling.
    EXPECT_EQ(root->find_child("PuzzleBoard"), deep_board);
    // With false as the second argument only direct children are looked at, so the deeper board is
    // passed over.
    EXPECT_EQ(root->find_child("PuzzleBoard", false), shallow_board);
    EXPECT_EQ(root->find_child("*Board*"), deep_board);
    EXPECT_EQ(root->find_child("Live*Overlay"), journal_a);
    EXPECT_EQ(root->find_child("Nothing"), nullptr);
    // Both PuzzleBoard nodes and LiveBoardOverlay match.
    EXPECT_EQ(root->find_children("*Board*").size(), 3u);
    // The second argument filters by class name, here the one Journal among plain nodes.
    auto journals = root->find_children("*", "Journal");
    ASSERT_EQ(journals.size(), 1u);
    EXPECT_EQ(journals[0], journal_a);
    // Counts the descendants without Top itself: Branch, Inner, two boards and the overlay.
    // Without recursion, Inner and the deep board drop out, leaving three.
    EXPECT_EQ(root->find_children("*").size(), 5u);
    EXPECT_EQ(root->find_children("*", "", false).size(), 3u);
}

TEST_F(TreeFixture, LifecycleEnterTopDownReadyBottomUpOnceExitBottomUp) {
    Journal* a = journal_node("A", nullptr);
    journal_node("A1", a);
    journal_node("A2", a);
    // The whole branch was built detached, so nothing has been journalled until this call brings
    // all three nodes in together.
    tree.get_root()->add_child(a);
    EXPECT_EQ(journal, (std::vector<std::string>{"enter A", "enter A1", "enter A2", "ready A1", "ready A2", "ready A"}));

    journal.clear();
    eng::Node* other = make("Other", tree.get_root());
    // Moving within the tree is a full exit followed by a full enter, but ready does not come a
    // second time.
    a->reparent(other);
    EXPECT_EQ(journal, (std::vector<std::string>{"exit A2", "exit A1", "exit A", "enter A", "enter A1", "enter A2"}));

    journal.clear();
    a->free();
    EXPECT_EQ(journal, (std::vector<std::string>{"exit A2", "exit A1", "exit A"}));
}

TEST_F(TreeFixture, DeferredCallsRunInQueueOrderAfterUpdatesThenFrees) {
    Journal* j = journal_node("J", tree.get_root());
    eng::Node* doomed = make("Doomed", tree.get_root());
    // Kept because the pointer dangles once the node is freed; only the id can still be asked
    // about.
    const eng::ObjectId doomed_id = doomed->get_instance_id();
    journal.clear();
    j->on_process = [&] {
        j->call_deferred("note", "first");
        j->set_deferred("name", "Renamed");  // queued before "third"
        j->call_deferred_fn([&] {
            journal.push_back("second");
            // Queued by a deferred call: still runs in this same flush.
            j->call_deferred("note", "third");
            // queue_free was called during the update, before this runs, yet the node lives on
            // until the deferred calls are done.
            EXPECT_TRUE(eng::is_instance_valid(doomed_id));
        });
        doomed->queue_free();
    };
    tree.connect("frame_drawn", eng::Callable::from(nullptr, [&] { journal.push_back("drawn"); }));
    loop.step();
    EXPECT_EQ(journal, (std::vector<std::string>{"process J", "first J", "second", "third Renamed", "drawn"}));
    EXPECT_FALSE(eng::is_instance_valid(doomed_id));
    EXPECT_EQ(j->get_name(), "Renamed");
}

TEST_F(TreeFixture, DeferredCallToAFreedObjectIsSkipped) {
    Journal* j = journal_node("J", tree.get_root());
    journal.clear();
    j->call_deferred("note", "never");
    j->free();
    loop.step();
    // Only the exit caused by free is there; the queued note found its target gone and was
    // dropped.
    EXPECT_EQ(journal, (std::vector<std::string>{"exit J"}));
}

TEST_F(TreeFixture, GroupsInTreeOrderAndCallGroupSkipsNodesWithoutTheMethod) {
    eng::Node* a = make("A", tree.get_root());
    Journal* b = journal_node("B", a);
    eng::Node* c = make("C", tree.get_root());
    Journal* d = journal_node("D", tree.get_root());
    // Joined in the order D, C, B on purpose: the group still comes back as B, C, D, since B lies
    // under A, which precedes the other two.
    d->add_to_group("pieces");
    c->add_to_group("pieces");
    b->add_to_group("pieces");
    EXPECT_EQ(tree.get_nodes_in_group("pieces"), (std::vector<eng::Node*>{b, c, d}));
    EXPECT_EQ(tree.get_first_node_in_group("pieces"), b);
    journal.clear();
    eng::log::Capture capture;
    // C is in the group but has no note method; it is passed over without an error being logged,
    // which the capture confirms.
    tree.call_group("pieces", "note", "hello");
    EXPECT_EQ(journal, (std::vector<std::string>{"hello B", "hello D"}));
    EXPECT_TRUE(capture.errors().empty());
    b->remove_from_group("pieces");
    EXPECT_FALSE(b->is_in_group("pieces"));
    EXPECT_FALSE(tree.has_group("nobody"));
}

TEST_F(TreeFixture, PauseAndProcessModes) {
    struct Case {
        Mode parent_mode;
        Mode child_mode;
        bool paused;
        bool expect_process;
    };
    // Inherit takes the parent's mode, and with nothing but Inherit above it acts as Pausable. A
    // child's own mode wins over its parent's: Always under Disabled still runs while paused.
    const Case cases[] = {
        {Mode::Inherit, Mode::Inherit, false, true},     {Mode::Inherit, Mode::Inherit, true, false},
        {Mode::Pausable, Mode::Inherit, true, false},    {Mode::WhenPaused, Mode::Inherit, true, true},
        {Mode::WhenPaused, Mode::Inherit, false, false}, {Mode::Always, Mode::Inherit, true, true},
        {Mode::Always, Mode::Disabled, false, false},    {Mode::Disabled, Mode::Inherit, false, false},
        {Mode::Disabled, Mode::Always, true, true},      {Mode::Always, Mode::Pausable, true, false},
    };
    for (const Case& k : cases) {
        eng::Node* parent = make("Parent", tree.get_root());
        parent->set_process_mode(k.parent_mode);
        Journal* child = journal_node("Child", parent);
        child->set_process_mode(k.child_mode);
        tree.set_pause(k.paused);
        journal.clear();
        loop.step();
        bool processed = std::find(journal.begin(), journal.end(), "process Child") != journal.end();
        EXPECT_EQ(processed, k.expect_process) << int(k.parent_mode) << "/" << int(k.child_mode) << " paused=" << k.paused;
        // Needed between cases: a Child left over from an earlier one could write the same
        // "process Child" entry and spoil the next result.
        parent->free();
    }
    tree.set_pause(false);
}

TEST_F(TreeFixture, ProcessingFollowsOverridesAndSwitches) {
    Journal* j = journal_node("J", tree.get_root());
    eng::Node* plain = make("Plain", tree.get_root());
    EXPECT_TRUE(j->is_processing());       // overrides _process
    EXPECT_FALSE(plain->is_processing());  // does not
    j->set_process(false);
    journal.clear();
    loop.step();
    EXPECT_TRUE(journal.empty());
    j->set_process(true);
    loop.step();
    EXPECT_EQ(journal, (std::vector<std::string>{"process J"}));
}

TEST_F(TreeFixture, FrameCounterFixedStepsAndCurrentScene) {
    auto* p = new Physics();
    tree.get_root()->add_child(p);
    // A second loop over the same tree with frames of 1/30 s, each holding two fixed steps of 1/60
    // s.
    eng::HeadlessLoop slow(tree, 1.0 / 30.0);
    slow.step_frames(3);  // 0.1 s at 60 Hz: 6 fixed steps
    EXPECT_EQ(p->steps, 6);
    EXPECT_NEAR(p->total, 0.1, 1e-9);
    // Counts frames, not fixed steps: 3 here against 6 above.
    EXPECT_EQ(tree.get_frame(), 3u);

    eng::Node* first = make("First", tree.get_root());
    tree.set_current_scene(first);
    EXPECT_EQ(tree.get_current_scene(), first);
    const eng::ObjectId first_id = first->get_instance_id();
    eng::Node* second = make("Second");
    // Takes a detached node. The switch waits for the end of the frame, when the old scene is also
    // freed, so code running in the old scene can call this without losing its own node midway.
    EXPECT_TRUE(tree.change_scene_to_node(second));
    EXPECT_EQ(tree.get_current_scene(), first);  // at the end of the frame
    loop.step();
    EXPECT_EQ(tree.get_current_scene(), second);
    EXPECT_FALSE(eng::is_instance_valid(first_id));
}

TEST_F(TreeFixture, FpsReadingFollowsTheClock) {
    loop.advance_seconds(2.0);
    EXPECT_NEAR(tree.get_fps(), 60.0, 1.0);
    // Checks only that the limit reads back; no frame runs after it.
    tree.set_max_fps(30);
    EXPECT_EQ(tree.get_max_fps(), 30);
}

}  // namespace
