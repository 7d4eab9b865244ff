// Shared by the control tests: readable values in failure messages, a tree
// with a known viewport size, and a step that runs the frame's deferred work.
#pragma once

#include <ostream>

#include <gtest/gtest.h>

#include "engine/core/math_types.h"
#include "engine/input/input_state.h"
#include "engine/render/viewport.h"
#include "engine/scene/scene_tree.h"

namespace eng {
inline void PrintTo(const Vector2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
inline void PrintTo(const Rect2& r, std::ostream* os) {
    *os << "[" << r.position.x << ", " << r.position.y << " " << r.size.x << " x " << r.size.y << "]";
}
}  // namespace eng

namespace ui_test {

struct TreeFixture : ::testing::Test {
    eng::SceneTree tree;
    TreeFixture() {
        eng::Input::reset();
        if (auto* vp = viewport()) vp->set_size({1280, 720});
    }
    eng::Viewport* viewport() { return dynamic_cast<eng::Viewport*>(tree.get_root()); }
    void frame(int count = 1) {
        for (int i = 0; i < count; ++i) tree.step(1.0 / 60.0);
    }
    template <class T>
    T* add(T* node, eng::Node* parent = nullptr) {
        (parent ? parent : tree.get_root())->add_child(node);
        return node;
    }
};

}  // namespace ui_test
