// The live puzzle host of the runtime tree, where the home controller puts
// the board: StarlingmoorRuntimeRoot/LivePuzzleForeground below `root`.
#pragma once

#include "engine/scene/node.h"
#include "engine/ui/control.h"

inline eng::Control* add_live_puzzle_host(eng::Node* root) {
    auto* runtime_root = new eng::Node();
    runtime_root->set_name("StarlingmoorRuntimeRoot");
    root->add_child(runtime_root);
    auto* host = new eng::Control();
    host->set_name("LivePuzzleForeground");
    host->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
    host->set_anchors_and_offsets_preset(eng::Control::PRESET_FULL_RECT);
    runtime_root->add_child(host);
    return host;
}
