// LessonContent: the built-in picture tables the generator owns as its
// "LessonContent" child. The scene blueprints (what a lesson's picture
// shows, where, doing what, with which objects, mood and colours) and the
// visual object table come from data/lessons/scene_blueprints.json, read
// once; both are read-only.
#pragma once

#include "engine/core/variant.h"
#include "engine/scene/node.h"

namespace game::lessons {

class LessonContent : public eng::Node {
    ENG_CLASS(LessonContent, eng::Node)

public:
    static const eng::Dictionary& real_scene_blueprints();
    static const eng::Dictionary& global_visual_objects();

private:
    static void bind_members(eng::ClassInfo& c);
};

// The content child's table by its contract name; empty without one.
eng::Dictionary content_table(const eng::Node* content, eng::KeyName table);

}  // namespace game::lessons
