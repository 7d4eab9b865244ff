/*
 * Hands play over from the intro to a commander node and then switches the intro off. Entering the
 * tree defers late_boot(), which connects two intro signals to this node's registered methods.
 * start_game_from_intro() defers first the call to the commander and then the intro's shutdown,
 * while pause, resume and HUD refresh go through pass_to_commander(). The commander is looked up
 * for each request and not stored, and one flag per step keeps binding, handoff and shutdown from
 * running twice.
 */
#include "game/app/main_game_controller.h"

#include <vector>

#include "engine/core/string_utils.h"
#include "engine/render/canvas_item.h"
#include "engine/scene/scene_tree.h"
#include "engine/scene/timer.h"
#include "game/app/app_contract.h"
#include "game/hub/hub_contract.h"
#include "game/intro/intro_contract.h"

namespace game::app {

namespace {

// Tried in order below the tree root: with the GameShell first, then without it, and each time the
// IntroRoot before the layer that holds it.
constexpr std::initializer_list<const char*> kIntroRootPaths = {
    "qbk_root_master/MainGame/GameShell/PresentationRoot/UILayer/IntroLayer/IntroRoot",
    "qbk_root_master/MainGame/GameShell/PresentationRoot/UILayer/IntroLayer",
    "qbk_root_master/MainGame/UILayer/IntroLayer/IntroRoot",
    "qbk_root_master/MainGame/UILayer/IntroLayer",
};

// Names only layers, since the shutdown has to cover everything in the layer and not just the
// IntroRoot below it.
constexpr std::initializer_list<const char*> kIntroLayerPaths = {
    "qbk_root_master/MainGame/GameShell/PresentationRoot/UILayer/IntroLayer",
    "qbk_root_master/MainGame/UILayer/IntroLayer",
};

constexpr std::initializer_list<const char*> kCommanderPaths = {
    "qbk_root_master/MainGame/StarlingmoorGameController",
    "qbk_root_master/MainGame/GameShell/StarlingmoorGameController",
    "qbk_root_master/MainGame/GameShell/PresentationRoot/StarlingmoorGameController",
    "qbk_root_master/MainGame/GameShell/PresentationRoot/UILayer/StarlingmoorGameController",
    "qbk_root_master/Boot/GameKernel/ModuleRegistry/StarlingmoorGameController",
};

// Must stay in lower case, because it is compared with lower-cased text.
constexpr const char* kBrandWord = "starlingmoor";

bool names_brand_world(const eng::Node& node) {
    return eng::contains(eng::to_lower(node.get_name()), kBrandWord) ||
           eng::contains(eng::to_lower(node.get_class()), kBrandWord);
}

}  // namespace

// The source parameter defaults to an empty Variant, so these methods can also be called by name
// without an argument.
void MainGameController::bind_members(eng::ClassInfo& c) {
    c.method(contract::start_game, &MainGameController::start_game);
    c.method(contract::start_game_flow, &MainGameController::start_game_flow);
    c.method(contract::start_game_from_intro, &MainGameController::start_game_from_intro, {"source"}, {eng::Variant()});
    c.method(contract::on_intro_handoff_requested, &MainGameController::_on_intro_handoff_requested, {"source"},
             {eng::Variant()});
    c.method(contract::on_intro_finished, &MainGameController::_on_intro_finished, {"source"}, {eng::Variant()});
    c.method(contract::resume_game_flow, &MainGameController::resume_game_flow);
    c.method(contract::pause_game_flow, &MainGameController::pause_game_flow);
    c.method(contract::refresh_starlingmoor_hud, &MainGameController::refresh_starlingmoor_hud);
}

eng::Node* MainGameController::first_below_root(std::initializer_list<const char*> paths) const {
    eng::SceneTree* tree = get_tree();
    if (tree == nullptr) return nullptr;
    for (const char* path : paths) {
        if (eng::Node* node = tree->get_root()->get_node_or_null(eng::NodePath(path))) return node;
    }
    return nullptr;
}

void MainGameController::_enter_tree() {
    if (boot_deferred_) return;
    boot_deferred_ = true;
    // Deferred so that nodes entering the tree after this one can be in place before the paths are
    // looked up. The flag above stays set, so entering the tree again queues nothing.
    call_deferred_fn([this] { late_boot(); });
}

void MainGameController::late_boot() {
    if (bind_done_) return;
    bind_done_ = true;
    eng::Node* intro_root = first_below_root(kIntroRootPaths);
    if (intro_root == nullptr) return;
    const std::pair<eng::SignalName, eng::MethodName> links[] = {
        {intro::contract::handoff_requested, contract::on_intro_handoff_requested},
        {intro::contract::intro_finished, contract::on_intro_finished},
    };
    for (const auto& [signal, method] : links) {
        const eng::Callable receiver(this, std::string(method));
        // The path list may yield the layer instead of the IntroRoot, so the signal is checked
        // first. The second test prevents a double connection, which would deliver one signal
        // twice.
        if (intro_root->has_signal(signal) && !intro_root->is_connected(signal, receiver)) {
            intro_root->connect(signal, receiver);
        }
    }
}

eng::Node* MainGameController::find_commander() const {
    if (eng::Node* commander = first_below_root(kCommanderPaths)) return commander;
    eng::SceneTree* tree = get_tree();
    if (tree == nullptr) return nullptr;
    std::vector<eng::Node*> stack{tree->get_root()};
    while (!stack.empty()) {
        eng::Node* node = stack.back();
        stack.pop_back();
        // The controller skips itself, so this search cannot hand play back to it even if its own
        // node name contains the word.
        if (node != this && names_brand_world(*node)) return node;
        // The last child pushed is the first one taken. With children A and B, B and its whole
        // subtree are searched before A, which matters when several nodes match.
        for (eng::Node* child : node->get_children()) stack.push_back(child);
    }
    return nullptr;
}

void MainGameController::start_game_from_intro(eng::Node* source) {
    if (handoff_done_) return;
    // Set before anything is queued, so when several sources ask for the start, only the first
    // request counts.
    handoff_done_ = true;
    // The deferred call runs later, when the source or the commander may already be freed. Weak
    // references then give null: a lost commander ends the call, and a lost source is passed on as
    // null.
    const eng::WeakRef<eng::Node> source_ref(source);
    if (const eng::WeakRef<eng::Node> commander(find_commander()); commander) {
        call_deferred_fn([commander, source_ref] {
            eng::Node* target = commander.get();
            if (target == nullptr) return;
            eng::Object* from = source_ref.get();
            if (target->has_method(contract::start_game_from_intro)) {
                target->call(contract::start_game_from_intro, from);
            } else if (target->has_method(hub::contract::begin_from_intro)) {
                target->call(hub::contract::begin_from_intro, from);
            } else {
                // These methods take no source. The first one the commander has is called and the
                // rest are left out, so play is not started twice.
                for (const eng::MethodName method : {hub::contract::open_starlingmoor, contract::show_starlingmoor,
                                                     contract::start_game_flow, contract::start_game}) {
                    if (!target->has_method(method)) continue;
                    target->call(method);
                    break;
                }
            }
        });
    }
    // Queued after the commander's call, so that the intro is switched off once play has been
    // handed over. It is queued even when no commander was found.
    call_deferred_fn([this] { kill_intro_completely(); });
}

// The lookup happens inside the deferred call, so it finds the commander present at that time. The
// fallback is called only if the preferred method is missing; with neither, the request is
// dropped.
void MainGameController::pass_to_commander(eng::MethodName preferred, eng::MethodName fallback) {
    call_deferred_fn([this, preferred, fallback] {
        eng::Node* commander = find_commander();
        if (commander == nullptr) return;
        if (commander->has_method(preferred)) {
            commander->call(preferred);
        } else if (commander->has_method(fallback)) {
            commander->call(fallback);
        }
    });
}

void MainGameController::resume_game_flow() { pass_to_commander(contract::resume_game_flow, hub::contract::resume_game); }
void MainGameController::pause_game_flow() { pass_to_commander(contract::pause_game_flow, hub::contract::pause_game); }
void MainGameController::refresh_starlingmoor_hud() {
    pass_to_commander(contract::refresh_starlingmoor_hud, hub::contract::refresh_hud);
}

void MainGameController::kill_intro_completely() {
    if (shutdown_done_) return;
    shutdown_done_ = true;
    eng::Node* layer = first_below_root(kIntroLayerPaths);
    if (layer == nullptr) return;
    std::vector<eng::Node*> walk{layer};  // each node before its children
    while (!walk.empty()) {
        eng::Node* node = walk.back();
        walk.pop_back();
        // Applied to each node of the layer, not just to its top. Since every CanvasItem below is
        // hidden itself, showing the layer again would not bring its contents back. The nodes stay
        // in the tree; nothing is freed.
        node->set_process_mode(ProcessMode::Disabled);
        if (auto* item = dynamic_cast<eng::CanvasItem*>(node)) item->hide();
        if (auto* timer = dynamic_cast<eng::Timer*>(node)) timer->stop();
        node->set_process(false);
        node->set_physics_process(false);
        node->set_process_input(false);
        node->set_process_unhandled_input(false);
        const std::vector<eng::Node*> children = node->get_children();
        // Pushed in reverse so that the first child is taken first: for children A and B, B goes
        // on the stack before A, and A's subtree is finished before B.
        for (auto child = children.rbegin(); child != children.rend(); ++child) walk.push_back(*child);
    }
    if (auto* item = dynamic_cast<eng::CanvasItem*>(layer)) item->hide();
}

}  // namespace game::app
