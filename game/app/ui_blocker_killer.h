// UIBlockerKiller: a disabled stub. It only says so when it enters the tree.
#pragma once

#include "engine/scene/node.h"

namespace game::app {

class UIBlockerKiller : public eng::Node {
    ENG_CLASS(UIBlockerKiller, eng::Node)

    bool debug_prints = true;
    int startup_wait_frames = 2;
    double watch_timeout_seconds = 12.0;
    bool disabled = true;

    void _enter_tree() override;

private:
    static void bind_members(eng::ClassInfo& c);
};

}  // namespace game::app
