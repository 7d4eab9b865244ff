// Reflection: classes answer exactly what they declared, with inherited
// members, default arguments, typed conversions and read-only properties.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/os/log.h"
#include "engine/scene/class_registry.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_tree.h"

namespace {

using eng::Variant;

// Each way of binding a member that the tests need appears here once: an accessor pair, a plain
// field, a computed getter, methods with and without defaults, and a signal. The tests look
// members up by the strings in bind_members, so renaming a string there changes what they find
// even when the C++ name stays.
class Piece : public eng::Node {
    ENG_CLASS(Piece, eng::Node)

    bool get_locked() const { return locked_; }
    void set_locked(bool v) { locked_ = v; }
    std::int64_t add(std::int64_t a, std::int64_t b) { return a + b; }
    // Zero or negative times skips the loop and gives an empty string; two gives "hi Pim;hi Pim;".
    std::string greet(const std::string& who, int times) const {
        std::string out;
        for (int i = 0; i < times; ++i) out += "hi " + who + ";";
        return out;
    }
    // The null branch gives the call test something to observe when a nil argument arrives as a
    // null pointer.
    std::string name_of(eng::Node* node) { return node ? node->get_name() : "none"; }
    double speed = 2.5;

private:
    static void bind_members(eng::ClassInfo& c) {
        c.property("locked", &Piece::get_locked, &Piece::set_locked);
        c.property("speed", &Piece::speed);
        // Only a getter is bound, which makes the property read-only: set() on it returns false.
        // The value is worked out from speed on each read, so speed 4 reads as 8.0.
        c.property("double_speed", [](const Piece& p) { return p.speed * 2; });
        c.method("add", &Piece::add, {"a", "b"});
        // The second list holds defaults for the trailing parameters. Its single 1 belongs to
        // times, so a call that passes just who greets once.
        c.method("greet", &Piece::greet, {"who", "times"}, {1});
        c.method("name_of", &Piece::name_of, {"node"});
        c.signal("snapped", {"piece"});
    }
    bool locked_ = false;
};

// A test fake that declares only one of the operations a caller may probe.
class PartialFake : public eng::Node {
    ENG_CLASS(PartialFake, eng::Node)
    int warmups = 0;

private:
    static void bind_members(eng::ClassInfo& c) {
        // A lambda taking the object as its first parameter is bound like a member function, so
        // "warmup" can be found by name although the class has no C++ method of that name.
        c.method("warmup", [](PartialFake& f) { ++f.warmups; });
    }
};

// Declares no members of its own, so "greet" can be found on it only through Piece's table.
class SubPiece : public Piece {
    ENG_CLASS(SubPiece, Piece)
};

// Counts how often its table is built.
int counted_tables_built = 0;

class CountedTable : public eng::Node {
    ENG_CLASS(CountedTable, eng::Node)

private:
    static void bind_members(eng::ClassInfo& c) {
        // Counts runs of this function, which is how the registry test sees when the table is
        // built. Using CountedTable's reflection in an earlier test of the same process would
        // spoil that test's check for zero.
        ++counted_tables_built;
        c.signal("counted", {});
    }
};

TEST(Reflection, AnswersExactlyWhatIsDeclared) {
    Piece piece;
    PartialFake fake;
    EXPECT_TRUE(piece.has_method("add"));
    EXPECT_TRUE(piece.has_method("get_name"));  // inherited from Node
    // "warmup" does exist, but on another class. Names must be kept per class for this to be
    // false.
    EXPECT_FALSE(piece.has_method("warmup"));
    EXPECT_TRUE(fake.has_method("warmup"));
    EXPECT_FALSE(fake.has_method("add"));
    EXPECT_TRUE(piece.has_property("locked"));
    EXPECT_FALSE(fake.has_property("locked"));
    EXPECT_TRUE(piece.has_signal("snapped"));
    // Piece does not declare "ready"; it comes from a base class, as "get_name" does.
    EXPECT_TRUE(piece.has_signal("ready"));
    EXPECT_FALSE(fake.has_signal("snapped"));
    EXPECT_EQ(piece.get_class(), "Piece");
    EXPECT_TRUE(piece.is_class("Node"));
    EXPECT_FALSE(fake.is_class("Piece"));
    SubPiece sub;
    EXPECT_TRUE(sub.is_class("Piece"));
    EXPECT_TRUE(sub.has_method("greet"));
}

TEST(Reflection, CallsWithConversionsAndDefaults) {
    Piece piece;
    eng::Node other;
    other.set_name("Other");
    // The result comes back as a Variant, so the comparison covers its value after the return
    // conversion too.
    EXPECT_EQ(piece.call("add", 2, 3), Variant(5));
    // 2.9 becomes 2 and "4" becomes 4, giving 6; rounding to nearest would have given 7.
    EXPECT_EQ(piece.call("add", 2.9, "4"), Variant(6));  // reals cut toward zero, digit text reads as a number
    EXPECT_EQ(piece.call("greet", "Pim"), Variant("hi Pim;"));
    EXPECT_EQ(piece.call("greet", "Pim", 2), Variant("hi Pim;hi Pim;"));
    EXPECT_EQ(piece.call("name_of", &other), Variant("Other"));
    // A nil Variant is accepted for a node parameter and reaches name_of as a null pointer.
    EXPECT_EQ(piece.call("name_of", Variant()), Variant("none"));

    // Starts after the successful calls, so the count below covers just the three failing ones,
    // one error each. A failed call hands back nil.
    eng::log::Capture capture;
    EXPECT_TRUE(piece.call("add", 1).is_nil());        // too few
    EXPECT_TRUE(piece.call("add", 1, 2, 3).is_nil());  // too many
    EXPECT_TRUE(piece.call("missing").is_nil());
    EXPECT_EQ(capture.errors().size(), 3u);
}

TEST(Reflection, PropertiesReadWriteAndReadOnly) {
    Piece piece;
    EXPECT_EQ(piece.get("locked"), Variant(false));
    EXPECT_TRUE(piece.set("locked", true));
    EXPECT_TRUE(piece.get_locked());
    // An integer is accepted for a double field and converted. The 8.0 read from "double_speed"
    // below depends on this write.
    EXPECT_TRUE(piece.set("speed", 4));
    EXPECT_DOUBLE_EQ(piece.speed, 4.0);
    EXPECT_EQ(piece.get("double_speed"), Variant(8.0));
    EXPECT_FALSE(piece.set("double_speed", 1.0));  // read-only
    EXPECT_FALSE(piece.set("missing", 1));
    EXPECT_TRUE(piece.get("missing").is_nil());
    // "name" is inherited, and writing it by name changes what get_name() returns.
    EXPECT_TRUE(piece.set("name", "Renamed"));
    EXPECT_EQ(piece.get_name(), "Renamed");
}

TEST(Reflection, MetadataAndValidity) {
    auto* node = new eng::Node();
    node->set_meta("qbk_language_route_position_aaa", 7);
    EXPECT_TRUE(node->has_meta("qbk_language_route_position_aaa"));
    EXPECT_EQ(node->get_meta("qbk_language_route_position_aaa"), Variant(7));
    // The second argument is what comes back when the key is absent.
    EXPECT_EQ(node->get_meta("absent", 3), Variant(3));
    node->remove_meta("qbk_language_route_position_aaa");
    EXPECT_FALSE(node->has_meta("qbk_language_route_position_aaa"));

    // Copied out before free(), because the node pointer may not be used afterwards. The id, the
    // Variant and the WeakRef are three separate ways of noticing that the object has gone.
    const eng::ObjectId id = node->get_instance_id();
    Variant weak(static_cast<eng::Object*>(node));
    eng::WeakRef<eng::Node> ref(node);
    EXPECT_TRUE(eng::is_instance_valid(id));
    node->free();
    EXPECT_FALSE(eng::is_instance_valid(id));
    EXPECT_FALSE(eng::is_instance_valid(weak));
    EXPECT_TRUE(weak.is_nil());
    EXPECT_EQ(ref.get(), nullptr);
    eng::Node next;
    EXPECT_GT(next.get_instance_id(), id);  // ids are never reused
}

// A weak pointer gives back the object it was made from at the right
// address, also through a class whose object part is not its first base,
// and nothing once the object is freed, nor while it is being destroyed
// past the part the pointer names (a child freed by its parent's end).
struct Tagged {
    virtual ~Tagged() = default;
    int tag = 7;
};
// Tagged stands first and has data, so the Node part lies at an offset and converting TaggedNode*
// to Node* changes the address. Swapping the bases would take away the case the weak pointer test
// is after.
struct TaggedNode : Tagged, eng::Node {};

TEST(Reflection, WeakRefsReadTheirObjectThroughEveryBaseUntilFreed) {
    auto* node = new TaggedNode();
    const eng::WeakRef<TaggedNode> as_tagged(node);
    const eng::WeakRef<eng::Node> as_node(node);
    const eng::WeakRef<eng::Object> as_object(node);
    // Stops the test on a mismatch, since the next line reads through the pointer.
    ASSERT_EQ(as_tagged.get(), node);
    EXPECT_EQ(as_tagged->tag, 7);
    // The static_cast applies the base offset, so a weak pointer that kept the unadjusted address
    // would compare unequal.
    EXPECT_EQ(as_node.get(), static_cast<eng::Node*>(node));
    EXPECT_EQ(as_object.get(), static_cast<eng::Object*>(node));
    eng::WeakRef<TaggedNode> cleared(node);
    // Clearing one weak pointer happens while the object still lives; the other three must go on
    // working until free().
    cleared.reset();
    EXPECT_EQ(cleared.get(), nullptr);
    node->free();
    EXPECT_EQ(as_tagged.get(), nullptr);
    EXPECT_EQ(as_node.get(), nullptr);
    EXPECT_EQ(as_object.get(), nullptr);

    struct ReadsParentAtItsEnd : eng::Node {
        eng::WeakRef<TaggedNode> parent;
        bool* parent_read = nullptr;
        // Writes through parent_read without a check, so the pointer must be set before the node
        // is destroyed.
        ~ReadsParentAtItsEnd() override { *parent_read = parent.get() != nullptr; }
    };
    auto* parent = new TaggedNode();
    auto* child = new ReadsParentAtItsEnd();
    // Starts as true, so only the child's destructor finding no parent can turn it false.
    bool parent_read = true;
    child->parent = parent;
    child->parent_read = &parent_read;
    parent->add_child(child);
    parent->free();
    EXPECT_FALSE(parent_read);
}

TEST(Reflection, RegistryMapsNamesAndPathsButNeverLoadsCode) {
    eng::class_registry::register_class<PartialFake>({"scripts/PartialFake"});
    EXPECT_TRUE(eng::class_registry::has("PartialFake"));
    EXPECT_TRUE(eng::class_registry::has(" res://scripts/PartialFake "));
    EXPECT_FALSE(eng::class_registry::has("scripts/Unknown"));
    EXPECT_EQ(eng::class_registry::create_node("scripts/Unknown"), nullptr);
    // The new node has no parent that would delete it, so the unique_ptr owns it.
    std::unique_ptr<eng::Node> made(eng::class_registry::create_node("scripts/PartialFake"));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->get_class(), "PartialFake");
}

TEST(Reflection, RegisteringAClassLeavesItsTableUnbuiltUntilAskedFor) {
    eng::class_registry::register_class<CountedTable>({"scripts/CountedTable"});
    EXPECT_TRUE(eng::class_registry::has("scripts/CountedTable"));
    // Both the registration and the has() lookup above must manage without the table.
    EXPECT_EQ(counted_tables_built, 0);
    // The first request for the class information, and so the point where the table gets built.
    const eng::ClassInfo* info = eng::class_registry::find_info("scripts/CountedTable");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->name(), "CountedTable");
    EXPECT_EQ(info, &CountedTable::static_class_info());
    EXPECT_EQ(eng::class_registry::find_info("CountedTable"), info);
    // Looked up by path, by static_class_info() and by class name, yet built once.
    EXPECT_EQ(counted_tables_built, 1);
    const auto classes = eng::class_registry::registered_classes();
    // Being known under both a path and a class name must not list the class twice.
    EXPECT_EQ(std::count(classes.begin(), classes.end(), info), 1);
}

TEST(Reflection, AttachBehaviourReplacesPlaceholderInPlace) {
    // Registered here as well so that this test can run alone; in a full run the class is
    // registered a second time, which has to be harmless.
    eng::class_registry::register_class<PartialFake>({"scripts/PartialFake"});
    eng::SceneTree tree;
    auto* parent = new eng::Node();
    parent->set_name("Parent");
    tree.get_root()->add_child(parent);
    // Siblings on both sides make index 1 meaningful: a replacement appended at the end would land
    // at index 2.
    auto* before = new eng::Node();
    before->set_name("Before");
    auto* placeholder = new eng::Node();
    placeholder->set_name("DailyLoopManager");
    auto* after = new eng::Node();
    after->set_name("After");
    parent->add_child(before);
    parent->add_child(placeholder);
    parent->add_child(after);
    auto* kid = new eng::Node();
    kid->set_name("Kid");
    placeholder->add_child(kid);
    placeholder->add_to_group("daily");
    placeholder->set_owner(parent);

    // An unknown path gives null and leaves the placeholder in its position, so the same node can
    // be used for the real attempt next.
    EXPECT_EQ(eng::class_registry::attach_behaviour(placeholder, "scripts/Unknown"), nullptr);
    EXPECT_EQ(parent->get_child(1), placeholder);

    eng::Node* replaced = eng::class_registry::attach_behaviour(placeholder, "scripts/PartialFake");
    ASSERT_NE(replaced, nullptr);
    EXPECT_EQ(parent->get_child(1), replaced);
    EXPECT_EQ(replaced->get_name(), "DailyLoopManager");
    // Compares pointers, so the child must have been moved over, not copied.
    EXPECT_EQ(replaced->get_node_or_null("Kid"), kid);
    EXPECT_TRUE(replaced->is_in_group("daily"));
    EXPECT_EQ(replaced->get_owner(), parent);
    EXPECT_TRUE(replaced->has_method("warmup"));
    // Still three children: the replacement took the placeholder's place instead of joining it.
    EXPECT_EQ(parent->get_child_count(), 3);
}

}  // namespace
