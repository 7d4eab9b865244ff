// Sibling names after renames, removals, frees, reparenting and replacing:
// a freed name and a freed number are free again, a clash takes the first
// free numbered variant, and paths find children by their current names.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/scene/headless_loop.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_tree.h"

namespace {

eng::Node* child(eng::Node* parent, const std::string& name) {
    auto* n = new eng::Node();
    n->set_name(name);
    parent->add_child(n);
    return n;
}

std::vector<std::string> names_of(const eng::Node* parent) {
    std::vector<std::string> out;
    for (const eng::Node* n : parent->get_children()) out.push_back(n->get_name());
    return out;
}

struct SiblingNamesFixture : ::testing::Test {
    eng::SceneTree tree;
    eng::HeadlessLoop loop{tree};
    eng::Node* parent = child(tree.get_root(), "Parent");
};

TEST_F(SiblingNamesFixture, ClashesTakeTheFirstFreeNumberedVariant) {
    struct Case {
        std::vector<std::string> siblings;
        std::string wanted;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {{}, "Piece", "Piece"},
        {{"Piece"}, "Piece", "Piece2"},
        {{"Piece", "Piece2", "Piece3"}, "Piece", "Piece4"},
        {{"Piece", "Piece3"}, "Piece", "Piece2"},            // a gap is filled first
        {{"Piece7"}, "Piece7", "Piece8"},                    // counts on from the number asked for
        {{"Piece7", "Piece8", "Piece9"}, "Piece7", "Piece10"},
        {{"Piece2"}, "Piece2", "Piece3"},
        {{"Piece3", "Piece4"}, "Piece3", "Piece5"},
        {{"Piece01"}, "Piece01", "Piece2"},                  // "01" reads as 1
        {{"Piece", "Piece02"}, "Piece", "Piece2"},           // "Piece02" is not "Piece2"
        {{"12"}, "12", "12_13"},                             // all digits: an underscore before the number
        {{"12", "12_13"}, "12", "12_14"},
        {{"Piece0"}, "Piece0", "Piece1"},
        {{"a_b"}, "a/b", "a_b2"},                            // after the invalid characters became '_'
        {{"Piece12345678901234567890"}, "Piece12345678901234567890", "Piece2"},  // too long to count on from
    };
    for (const Case& c : cases) {
        eng::Node* p = child(tree.get_root(), "Case");
        for (const std::string& name : c.siblings) child(p, name);
        EXPECT_EQ(child(p, c.wanted)->get_name(), c.expected) << "wanted " << c.wanted;
        p->free();
    }
}

TEST_F(SiblingNamesFixture, RenamesAndRemovalsFreeTheirNames) {
    eng::Node* a = child(parent, "A");
    eng::Node* a2 = child(parent, "A");
    eng::Node* a3 = child(parent, "A");
    EXPECT_EQ(names_of(parent), (std::vector<std::string>{"A", "A2", "A3"}));

    a2->set_name("B");                       // "A2" is free again
    EXPECT_EQ(child(parent, "A")->get_name(), "A2");
    a3->set_name("A3");                      // its own name is no clash
    EXPECT_EQ(a3->get_name(), "A3");
    a3->set_name("A");                       // a clash, and its own number is free for it
    EXPECT_EQ(a3->get_name(), "A3");
    EXPECT_EQ(child(parent, "A")->get_name(), "A4");

    EXPECT_TRUE(parent->remove_child(a));    // the plain name is free again
    EXPECT_EQ(child(parent, "A")->get_name(), "A");
    a->set_name("A");                        // no parent: nothing to clash with
    EXPECT_TRUE(parent->add_child(a));
    EXPECT_EQ(a->get_name(), "A5");

    parent->get_node("A2")->free();          // a freed child frees its number
    EXPECT_EQ(parent->get_node_or_null("A2"), nullptr);
    EXPECT_EQ(child(parent, "A")->get_name(), "A2");

    parent->get_node("A3")->queue_free();    // at the end of the frame
    EXPECT_EQ(child(parent, "A")->get_name(), "A6");
    loop.step_frames(1);
    EXPECT_EQ(child(parent, "A")->get_name(), "A3");

    EXPECT_EQ(parent->get_node("B"), a2);
    a2->set_name("C");
    EXPECT_EQ(parent->get_node_or_null("B"), nullptr);
    EXPECT_EQ(parent->get_node("C"), a2);
    EXPECT_EQ(tree.get_root()->get_node("Parent/C"), a2);
}

TEST_F(SiblingNamesFixture, ReparentingAndReplacingMoveNamesBetweenParents) {
    eng::Node* other = child(tree.get_root(), "Other");
    child(other, "Card");
    eng::Node* card = child(parent, "Card");
    eng::Node* card2 = child(parent, "Card");

    EXPECT_TRUE(card->reparent(other));      // taken there
    EXPECT_EQ(card->get_name(), "Card2");
    EXPECT_EQ(child(parent, "Card")->get_name(), "Card");  // left free here
    EXPECT_TRUE(card2->reparent(other));
    EXPECT_EQ(card2->get_name(), "Card3");
    EXPECT_EQ(child(parent, "Card")->get_name(), "Card2");

    auto* replacement = new eng::Node();
    replacement->set_name("Replacement");
    EXPECT_EQ(card->replace_by(replacement), replacement);
    EXPECT_EQ(replacement->get_name(), "Card2");
    EXPECT_EQ(other->get_node("Card2"), replacement);
    EXPECT_EQ(child(other, "Card")->get_name(), "Card4");
    loop.step_frames(1);                     // the replaced node goes; its name stays with the replacement
    EXPECT_EQ(child(other, "Card2")->get_name(), "Card5");
}

// The naming rule spelt out by walking the siblings, as a reference for
// long mixed runs of adds, renames and removals.
std::string scanned_unique_name(const eng::Node* parent, const std::string& base) {
    auto taken = [&](const std::string& name) { return parent->get_node_or_null(name) != nullptr; };
    if (!taken(base)) return base;
    std::size_t start = base.size();
    while (start > 0 && std::isdigit(static_cast<unsigned char>(base[start - 1]))) --start;
    std::string stem = base.substr(0, start);
    long long n = start < base.size() && base.size() - start < 18 ? std::stoll(base.substr(start)) : 1;
    if (stem.empty()) stem = base + "_";
    for (long long i = n + 1;; ++i) {
        if (!taken(stem + std::to_string(i))) return stem + std::to_string(i);
    }
}

TEST_F(SiblingNamesFixture, LongMixedRunsNameLikeAWalkOverTheSiblings) {
    const std::vector<std::string> pool = {"A", "A2", "A3", "A5", "A02", "7", "7_8", "B", "B9", "B10"};
    eng::Node* away = child(tree.get_root(), "Away");
    eng::Rng rng(11);
    for (int step = 0; step < 3000; ++step) {
        const std::string wanted = pool[rng.index_below(pool.size())];
        const int count = parent->get_child_count();
        eng::Node* some = count ? parent->get_child(int(rng.index_below(std::size_t(count)))) : nullptr;
        switch (rng.index_below(4)) {
            case 0: {
                const std::string expected = scanned_unique_name(parent, wanted);
                ASSERT_EQ(child(parent, wanted)->get_name(), expected) << "step " << step;
                break;
            }
            case 1:
                if (!some) break;
                some->free();
                break;
            case 2: {
                if (!some) break;
                // The node's own name is free for it while it is renamed.
                const std::string own = some->get_name();
                some->set_name("~");
                const std::string expected = scanned_unique_name(parent, wanted);
                some->set_name(own);
                some->set_name(wanted);
                ASSERT_EQ(some->get_name(), expected) << "step " << step;
                break;
            }
            default:
                if (some) some->reparent(away);
                if (away->get_child_count() > 0 && rng.index_below(2) == 0) away->get_child(0)->reparent(parent);
                break;
        }
        for (eng::Node* n : parent->get_children()) ASSERT_EQ(parent->get_node_or_null(n->get_name()), n);
    }
}

}  // namespace
