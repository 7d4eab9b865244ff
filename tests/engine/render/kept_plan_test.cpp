// A frame plan keeps the walk's list of items and each item's prepared
// paint from frame to frame; after any kind of change, the kept plan must
// paint what a plan made afresh paints, and show the change.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render/canvas_layer.h"
#include "engine/render/internal/canvas_painter.h"
#include "engine/render/internal/frame_planner.h"
#include "engine/render/style_box_flat.h"
#include "engine/render/viewport.h"
#include "engine/scene/scene_tree.h"
#include "tests/engine/render/render_test_support.h"

namespace {

using eng::Color;
using eng::Rect2;
using eng::Vector2;
using eng::render_internal::FramePlan;
using eng::render_internal::paint_plan;
using render_test::Drawn;

constexpr int kWidth = 320, kHeight = 200;

struct Scene {
    eng::SceneTree tree;
    eng::render_internal::FramePlanner planner{tree};  // as a renderer of the tree holds it
    eng::Node2D* board = nullptr;  // the parent of the pieces
    Drawn* piece = nullptr;        // a picture drawn at its size
    Drawn* shrunk = nullptr;       // a picture drawn smaller than its pixels (kept as a scaled copy)
    Drawn* word = nullptr;
    Drawn* panel = nullptr;        // a style box
    Drawn* above = nullptr;        // in a drawing layer
    eng::CanvasLayer* layer = nullptr;
    eng::Ref<eng::ImageTexture> picture = render_test::solid_texture(24, 24, {0.9, 0.2, 0.2, 1});
    eng::Ref<eng::ImageTexture> large = render_test::solid_texture(120, 120, {0.2, 0.5, 0.9, 1});
    eng::Ref<eng::StyleBoxFlat> style{new eng::StyleBoxFlat()};
    std::string text = "cat";

    Scene() {
        if (auto* viewport = dynamic_cast<eng::Viewport*>(tree.get_root())) viewport->set_size({kWidth, kHeight});
        style->set_bg_color({0.3, 0.8, 0.3, 1});
        style->set_corner_radius_all(6);
        eng::Node* root = tree.get_root();
        root->add_child(render_test::drawn([](Drawn& d) { d.draw_rect({0, 0, kWidth, kHeight}, {0.1, 0.1, 0.2, 1}); }));
        board = new eng::Node2D();
        board->set_position({10, 10});
        root->add_child(board);
        piece = render_test::drawn([this](Drawn& d) { d.draw_texture(picture, {0, 0}); }, {20, 20});
        shrunk = render_test::drawn([this](Drawn& d) { d.draw_texture_rect(large, Rect2(0, 0, 50, 50)); }, {60, 20});
        word = render_test::drawn([this](Drawn& d) { d.draw_string({0, 20}, text, 18, {1, 1, 1, 1}); }, {130, 20});
        panel = render_test::drawn([this](Drawn& d) { d.draw_style_box(style, Rect2(0, 0, 60, 30)); }, {20, 100});
        for (Drawn* item : {piece, shrunk, word, panel}) board->add_child(item);
        layer = new eng::CanvasLayer();
        root->add_child(layer);
        above = render_test::square({1, 1, 0, 0.8}, {200, 120}, 30);
        layer->add_child(above);
    }

    QImage paint(const FramePlan& plan) {
        QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
        paint_plan(image, plan, QColor(0, 0, 0));
        return image;
    }
};

struct Change {
    const char* name;
    std::function<void(Scene&)> apply;
};

const Change kChanges[] = {
    {"move", [](Scene& s) { s.piece->set_position({40, 30}); }},
    {"modulate", [](Scene& s) { s.piece->set_modulate({0.5, 1, 1, 1}); }},
    {"self modulate", [](Scene& s) { s.panel->set_self_modulate({1, 1, 1, 0.5}); }},
    {"parent modulate", [](Scene& s) { s.board->set_modulate({1, 0.4, 0.4, 1}); }},
    {"hide", [](Scene& s) { s.word->hide(); }},
    {"show", [](Scene&) {}},  // hidden before the frames that settle, shown here: see the test
    {"z order", [](Scene& s) {
         s.piece->set_position({60, 30});
         s.piece->set_z_index(1);
     }},
    {"text", [](Scene& s) {
         s.text = "dog and bird";
         s.word->queue_redraw();
     }},
    {"texture pixels", [](Scene& s) { s.picture->update(render_test::solid_texture(24, 24, {0.2, 0.9, 0.2, 1})->image()); }},
    {"scaled texture pixels", [](Scene& s) { s.large->update(render_test::solid_texture(120, 120, {0.9, 0.9, 0.2, 1})->image()); }},
    {"style box look", [](Scene& s) { s.style->set_bg_color({0.9, 0.3, 0.8, 1}); }},
    {"add a node", [](Scene& s) { s.board->add_child(render_test::square({0, 1, 1, 1}, {150, 90}, 20)); }},
    {"remove a node", [](Scene& s) { s.piece->free(); }},
    {"parent transform", [](Scene& s) {
         s.board->set_position({30, 25});
         s.board->set_scale({1.25, 1.25});
     }},
    {"top level", [](Scene& s) { s.word->set_as_top_level(true); }},
    {"layer moved", [](Scene& s) { s.layer->set_offset({-40, -30}); }},
    {"layer hidden", [](Scene& s) { s.layer->hide(); }},
    {"layer number", [](Scene& s) {
         s.layer->set_layer(-1);  // under the root canvas's background now
     }},
};

TEST(KeptPlan, EveryKindOfChangeShowsAsInAFreshPlan) {
    for (const Change& change : kChanges) {
        SCOPED_TRACE(change.name);
        Scene scene;
        const bool showing = std::string(change.name) == "show";
        if (showing) scene.word->hide();
        // A few frames, so every item's paint is kept and settled.
        for (int frame = 0; frame < 4; ++frame) (void)scene.planner.plan();
        const QImage before = scene.paint(scene.planner.plan());
        if (showing) scene.word->show();
        change.apply(scene);

        const FramePlan kept = scene.planner.plan();
        scene.planner.forget();
        const FramePlan fresh = scene.planner.plan();

        ASSERT_EQ(kept.items.size(), fresh.items.size());
        for (std::size_t i = 0; i < kept.items.size(); ++i) {
            EXPECT_EQ(kept.items[i].item, fresh.items[i].item) << "item " << i;
            EXPECT_EQ(kept.items[i].transform, fresh.items[i].transform) << "item " << i;
            EXPECT_EQ(kept.items[i].bounds, fresh.items[i].bounds) << "item " << i;
        }
        const QImage painted = scene.paint(kept);
        EXPECT_EQ(painted, scene.paint(fresh));
        EXPECT_NE(painted, before) << "the change shows";
    }
}

// The next plan goes on from the items of the last one without copying
// them; a plan still held (a frame not painted yet) keeps showing what it
// showed while the next one takes every kind of change (but a node's end:
// a plan reads its items' drawings, so it is painted before they go).
TEST(KeptPlan, APlanStillHeldKeepsItsFrameAsTheNextTakesAChange) {
    for (const Change& change : kChanges) {
        SCOPED_TRACE(change.name);
        if (std::string(change.name) == "remove a node") continue;
        Scene scene;
        const bool showing = std::string(change.name) == "show";
        if (showing) scene.word->hide();
        for (int frame = 0; frame < 4; ++frame) (void)scene.planner.plan();
        const FramePlan held = scene.planner.plan();
        const QImage before = scene.paint(held);
        if (showing) scene.word->show();
        change.apply(scene);

        const QImage next = scene.paint(scene.planner.plan());
        EXPECT_EQ(scene.paint(held), before);
        scene.planner.forget();
        EXPECT_EQ(next, scene.paint(scene.planner.plan()));
    }
}

// The kept plan and a fresh one list the same items, placed and tinted alike.
void expect_same_items(const FramePlan& kept, const FramePlan& fresh) {
    ASSERT_EQ(kept.items.size(), fresh.items.size());
    for (std::size_t i = 0; i < kept.items.size(); ++i) {
        EXPECT_EQ(kept.items[i].item, fresh.items[i].item) << "item " << i;
        EXPECT_EQ(kept.items[i].transform, fresh.items[i].transform) << "item " << i;
        EXPECT_EQ(kept.items[i].color, fresh.items[i].color) << "item " << i;
        EXPECT_EQ(kept.items[i].z, fresh.items[i].z) << "item " << i;
    }
}

// A hidden subtree (a tinted group holding two squares, one of them with a
// child) shown where it lies: among the board's pieces, at the end of the
// root, in the drawing layer, under a hidden parent, or holding a drawing
// layer of its own. The plan that shows it, and the next after a change
// above and below it, match a plan made afresh.
TEST(KeptPlan, ShowingAHiddenSubtreeMatchesAFreshPlan) {
    struct Place {
        const char* name;
        std::function<eng::Node*(Scene&)> parent;
        bool holds_layer = false;
    };
    const Place places[] = {
        {"among the pieces", [](Scene& s) { return static_cast<eng::Node*>(s.board); }},
        {"first under the root", [](Scene& s) { return s.tree.get_root(); }},
        {"in the drawing layer", [](Scene& s) { return static_cast<eng::Node*>(s.layer); }},
        {"under a hidden parent", [](Scene& s) {
             auto* hidden = new eng::Node2D();
             hidden->hide();
             s.board->add_child(hidden);
             return static_cast<eng::Node*>(hidden);
         }},
        {"holding a layer", [](Scene& s) { return static_cast<eng::Node*>(s.board); }, true},
    };
    for (const Place& place : places) {
        SCOPED_TRACE(place.name);
        Scene scene;
        auto* group = new eng::Node2D();
        group->set_position({5, 50});
        group->set_modulate({1, 0.5, 0.5, 0.9});
        Drawn* first = render_test::square({0, 0.8, 0.8, 1}, {10, 10}, 20);
        Drawn* second = render_test::square({0.8, 0, 0.8, 1}, {40, 10}, 20);
        second->add_child(render_test::square({1, 1, 1, 1}, {5, 5}, 8));
        group->add_child(first);
        group->add_child(second);
        if (place.holds_layer) {
            auto* inner = new eng::CanvasLayer();
            inner->add_child(render_test::square({0.5, 0.5, 0.5, 1}, {250, 20}, 20));
            group->add_child(inner);
        }
        group->hide();
        eng::Node* parent = place.parent(scene);
        parent->add_child(group);
        parent->move_child(group, 0);  // before its siblings: the list must make room in its middle
        for (int frame = 0; frame < 4; ++frame) (void)scene.planner.plan();

        group->show();
        const FramePlan kept = scene.planner.plan();
        scene.planner.forget();
        expect_same_items(kept, scene.planner.plan());

        (void)scene.planner.plan();
        scene.board->set_position({20, 15});
        second->set_modulate({1, 1, 1, 0.5});
        scene.layer->set_offset({-10, 0});
        const FramePlan later = scene.planner.plan();
        EXPECT_EQ(scene.paint(later), scene.paint(scene.planner.plan()));
        scene.planner.forget();
        expect_same_items(later, scene.planner.plan());
    }
}

// A burst's particles ending together: many items removed at once before
// the rest. Those after them keep their prepared paint (a frame prepares
// only what changed) and the frame is the one a fresh plan paints.
TEST(KeptPlan, ItemsAfterManyRemovedAtOnceKeepTheirPaint) {
    Scene scene;
    std::vector<Drawn*> particles;
    for (int i = 0; i < 40; ++i) {
        particles.push_back(render_test::square({1, 0.8, 0.1, 1}, {5.0 + 7 * (i % 20), 150.0 + 20 * (i / 20)}, 6));
        scene.board->add_child(particles.back());
        scene.board->move_child(particles.back(), i);  // before the pieces in the walk
    }
    for (int frame = 0; frame < 4; ++frame) (void)scene.planner.plan();
    const auto prepared_of = [](const FramePlan& plan, const eng::CanvasItem* item) -> const void* {
        for (const auto& paint : plan.items)
            if (paint.item == item) return paint.prepared.begin();
        return nullptr;
    };
    const FramePlan settled = scene.planner.plan();
    for (int i = 5; i < 35; ++i) particles[std::size_t(i)]->free();

    const FramePlan kept = scene.planner.plan();
    for (const eng::CanvasItem* item : {static_cast<eng::CanvasItem*>(particles[36]), static_cast<eng::CanvasItem*>(scene.piece),
                                        static_cast<eng::CanvasItem*>(scene.word), static_cast<eng::CanvasItem*>(scene.above)}) {
        ASSERT_NE(prepared_of(kept, item), nullptr);
        EXPECT_EQ(prepared_of(kept, item), prepared_of(settled, item)) << item->get_name() << " prepared again";
    }
    scene.planner.forget();
    const FramePlan fresh = scene.planner.plan();
    expect_same_items(kept, fresh);
    EXPECT_EQ(scene.paint(kept), scene.paint(fresh));
}

TEST(KeptPlan, AnUnchangedTreeGivesTheSameFrameAgain) {
    Scene scene;
    const QImage first = scene.paint(scene.planner.plan());
    for (int frame = 0; frame < 4; ++frame) EXPECT_EQ(scene.paint(scene.planner.plan()), first) << "frame " << frame;
}

}  // namespace
