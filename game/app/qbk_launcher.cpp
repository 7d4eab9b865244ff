/*
 * Runs the change from intro to runtime as a chain of coroutines on one node. _ready loads the
 * intro and connects its signal sources; the first signal sets handoff_started_ and leads through
 * _create_runtime_once to _promote_runtime_to_current_scene, which ends the launcher.
 * handoff_started_ blocks a second run until fail_runtime clears it, and also stops the warm-up
 * steps in _process. Both scene instances are weak references, since they can be freed during the
 * frames the coroutines wait.
 */
#include "game/app/qbk_launcher.h"

#include <vector>

#include "engine/os/log.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_tree.h"
#include "game/app/app_contract.h"
#include "game/hub/hub_contract.h"
#include "game/intro/intro_contract.h"

namespace game::app {

namespace {

// Callbacks this component binds and reaches only itself.
namespace own {
constexpr eng::MethodName on_intro_handoff_requested{"_on_intro_handoff_requested"};
}  // namespace own

void report(const std::string& message) { eng::log::error("[QBKLauncher] " + message); }

}  // namespace

void QBKLauncher::bind_members(eng::ClassInfo& c) {
    c.method(own::on_intro_handoff_requested, &QBKLauncher::_on_intro_handoff_requested, {"source_node"});
    // Bound so that other nodes can ask for the intro root by name.
    c.method(contract::source_node_or_null, &QBKLauncher::source_node_or_null);
}

void QBKLauncher::set_scene_paths(std::string intro_scene_path, std::string runtime_scene_path) {
    intro_scene_path_ = std::move(intro_scene_path);
    runtime_scene_path_ = std::move(runtime_scene_path);
}

void QBKLauncher::_ready() {
    _load_intro();
    set_process(true);
}

void QBKLauncher::_process(double) {
    // The warm-up's workers start with the first step, after the window's
    // first frame, so they do not take cores from that frame's decode and paint.
    warmup_.start();
    // The hand-off's own frames are left to it.
    if (handoff_started_ || !warmup_.step()) set_process(false);
}

void QBKLauncher::_load_intro() {
    std::shared_ptr<eng::PackedScene> scene = eng::load_scene(intro_scene_path_);
    eng::Node* intro = scene ? scene->instantiate() : nullptr;
    if (intro == nullptr) {
        report("Intro scene could not be loaded: " + intro_scene_path_);
        return;
    }
    intro_instance_ = intro;
    // A launcher scene without this container still works: the intro then becomes a direct child.
    eng::Node* container = get_node_or_null("IntroContainer");
    (container != nullptr ? container : this)->add_child(intro);

    const int connected = _connect_handoff_signals_recursive(intro);
    // With no source connected, nothing in this class would ever start the hand-off, so this is
    // reported as an error while the intro stays on screen.
    if (connected == 0) {
        report("No intro_handoff_requested signal source was found in the standalone Intro scene.");
        return;
    }
    eng::log::print("[QBKLauncher] Standalone Intro ready. Handoff sources connected = " + std::to_string(connected));
}

int QBKLauncher::_connect_handoff_signals_recursive(eng::Node* root) {
    if (root == nullptr) return 0;
    int connected = 0;
    const eng::Callable receiver(this, own::on_intro_handoff_requested);
    // An explicit stack in place of recursion, so a deep scene does not use up the call stack.
    std::vector<eng::Node*> stack{root};
    while (!stack.empty()) {
        eng::Node* node = stack.back();
        stack.pop_back();
        if (node->has_signal(intro::contract::intro_handoff_requested) &&
            !node->is_connected(intro::contract::intro_handoff_requested, receiver) &&
            node->connect(intro::contract::intro_handoff_requested, receiver.bind_args(node))) {
            ++connected;
        }
        for (eng::Node* child : node->get_children()) stack.push_back(child);
    }
    return connected;
}

eng::Task QBKLauncher::_on_intro_handoff_requested(eng::Node* source_node) {
    if (handoff_started_) co_return;
    // Set before the first wait, so a second signal arriving during that frame returns at the
    // guard above.
    handoff_started_ = true;
    // The source is needed only for the log line and is not touched after the wait, when it may be
    // gone.
    const bool source_alive = source_node != nullptr && eng::is_instance_valid(source_node);
    eng::log::print("[QBKLauncher] Intro handoff accepted from " +
                    (source_alive ? source_node->get_path() : std::string("unknown")));
    co_await eng::next_frame(this);
    co_await _create_runtime_once();
}

void QBKLauncher::fail_runtime(const std::string& message) {
    report(message);
    if (eng::Node* runtime = runtime_instance_.get()) runtime->queue_free();
    // queue_free deletes the node later, so the reference is dropped at once; otherwise a retry
    // could still see the old instance and _create_runtime_once would return without building.
    runtime_instance_.reset();
    handoff_started_ = false;
}

eng::Task QBKLauncher::_create_runtime_once() {
    if (runtime_instance_.get() != nullptr) co_return;
    // Tested apart from loading so that a missing file and an unreadable one give different
    // messages.
    if (!eng::scene_exists(runtime_scene_path_)) {
        fail_runtime("Runtime file is missing: " + runtime_scene_path_);
        co_return;
    }
    std::shared_ptr<eng::PackedScene> scene = eng::load_scene(runtime_scene_path_);
    if (!scene) {
        fail_runtime("Runtime scene could not be loaded: " + runtime_scene_path_);
        co_return;
    }
    eng::Node* runtime = scene->instantiate();
    if (runtime == nullptr) {
        fail_runtime("Runtime scene instantiation failed.");
        co_return;
    }
    runtime_instance_ = runtime;
    eng::Node* container = get_node_or_null("RuntimeContainer");
    (container != nullptr ? container : this)->add_child(runtime);
    co_await eng::next_frame(this);

    // Read again from the weak reference, because the runtime may have been freed during the wait.
    // A vanished runtime ends in the same failure as a missing controller.
    runtime = runtime_instance_.get();
    eng::Node* controller = runtime != nullptr ? runtime->get_node_or_null(RUNTIME_CONTROLLER_PATH) : nullptr;
    if (controller == nullptr) {
        fail_runtime(std::string("Runtime controller was not found at: ") + RUNTIME_CONTROLLER_PATH);
        co_return;
    }
    if (!controller->has_method(hub::contract::on_intro_handoff_requested)) {
        fail_runtime("Starlingmoor controller does not expose the expected Intro handoff method.");
        co_return;
    }
    // Passes the intro's root, not the node that sent the signal; it is nullptr if the intro is
    // already gone.
    controller->call(hub::contract::on_intro_handoff_requested, source_node_or_null());
    co_await eng::next_frame(this);
    _promote_runtime_to_current_scene();
}

void QBKLauncher::_promote_runtime_to_current_scene() {
    eng::Node* runtime = runtime_instance_.get();
    if (runtime_promoted_ || runtime == nullptr || get_tree() == nullptr) return;
    runtime_promoted_ = true;
    eng::SceneTree* tree = get_tree();
    // The runtime still sits below the launcher here. It must move to the tree root before
    // queue_free, or it would be deleted along with the launcher.
    runtime->reparent(tree->get_root());
    tree->set_current_scene(runtime);
    eng::log::print("[QBKLauncher] Runtime promoted to current scene. Launcher release requested.");
    queue_free();
}

eng::Node* QBKLauncher::source_node_or_null() const { return intro_instance_.get(); }

}  // namespace game::app
