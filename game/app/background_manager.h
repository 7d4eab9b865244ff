// BackgroundManager: a page background switcher that reaches its three page
// sprites through path settings; an empty path, or one that reaches no
// picture sprite, leaves that page missing. Shows the welcome page when it
// enters the tree.
#pragma once

#include <string>

#include "engine/scene/node.h"
#include "game/app/page_set.h"

namespace game::app {

class BackgroundManager : public eng::Node {
    ENG_CLASS(BackgroundManager, eng::Node)

public:
    std::string bg_welcome_path;
    std::string bg_starlingmoor_path;
    std::string bg_vancouver_path;

    PageSet& page_set() { return pages_; }
    void _enter_tree() override;

private:
    static void bind_members(eng::ClassInfo& c);
    eng::Sprite2D* page_at(const std::string& path) const;
    PageSet pages_;
};

}  // namespace game::app
