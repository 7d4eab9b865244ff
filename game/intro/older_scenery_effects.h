// FXController of the older intro stage: short effects on seven scenery
// figures of the intro picture (a blinking robot, a pulsing phone screen, a
// bobbing rocket, blinking stars, spinning coins, a turning ferris wheel
// and windmill), and a celebration bundle that starts all seven at once.
#pragma once

#include <map>
#include <string>

#include "engine/render/node_2d.h"
#include "engine/scene/object.h"

namespace game::intro {

class FXController : public eng::Node {
    ENG_CLASS(FXController, eng::Node)

public:
    bool debug_prints = true;
    std::string robot_path;
    std::string mobile_path;
    std::string rocket_path;
    std::string stars_root_path;
    std::string coins_root_path;
    std::string ferris_wheel_path;
    std::string windmill_path;

    // Starts one effect and returns at once; the effect runs on by itself.
    void play_fx_preset(const std::string& fx_key, const std::string& preset_name);
    void play_fx_bundle(const std::string& bundle_name);

    eng::Node2D* figure(const std::string& fx_key) const;

    void _enter_tree() override;

private:
    static void bind_members(eng::ClassInfo& c);
    void log(const std::string& line) const;

    bool bound_ = false;
    std::map<std::string, eng::WeakRef<eng::Node2D>> figures_;
};

}  // namespace game::intro
