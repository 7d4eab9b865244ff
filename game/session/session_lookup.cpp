// Finding the controller, board, picture library and generator in the tree.
// Every lookup is a fixed list of places tried in order; not finding a node
// is no error, the caller skips its step or tries again later.
#include <functional>

#include "engine/core/format.h"
#include "engine/core/string_utils.h"
#include "engine/scene/class_registry.h"
#include "engine/scene/scene_tree.h"
#include "game/generator/generator_contract.h"
#include "game/hub/hub_contract.h"
#include "game/session/puzzle_session_manager.h"

namespace game::session {
namespace {

// find_controller takes the first path that resolves, so the order ranks the layouts:
// qbk_root_master, then qbk_root, then MainGame directly under the root.
const char* const kControllerPaths[] = {
    "/root/qbk_root_master/MainGame/StarlingmoorRoot/StarlingmoorGameController",
    "/root/qbk_root/MainGame/StarlingmoorRoot/StarlingmoorGameController",
    "/root/MainGame/StarlingmoorRoot/StarlingmoorGameController",
};
// resolve_board joins each of these with "/" and kLiveHostPath, which has no leading slash of its
// own. The order of preference is the same as for the controller.
const char* const kMainGameRoots[] = {"/root/qbk_root_master/MainGame", "/root/qbk_root/MainGame", "/root/MainGame"};
const char* const kLiveHostPath = "StarlingmoorRoot/StarlingmoorRuntimeLayer/StarlingmoorRuntimeRoot/LivePuzzleForeground";
// None of these paths contains a name that is_live_board_path looks for, so a board found here
// counts as legacy and is logged with a warning.
const char* const kLegacyBoardPaths[] = {
    "/root/qbk_root_master/MainGame/GameShell/PresentationRoot/PuzzleRoot/PuzzleBoard",
    "/root/qbk_root/MainGame/GameShell/PresentationRoot/PuzzleRoot/PuzzleBoard",
    "/root/qbk_root_master/Boot/GameKernel/ModuleRegistry/PuzzleModule/PuzzleBoard",
    "/root/qbk_root/Boot/GameKernel/ModuleRegistry/PuzzleModule/PuzzleBoard",
    "/root/MainGame/GameShell/PresentationRoot/PuzzleRoot/PuzzleBoard",
};
const char* const kGeneratorPaths[] = {
    "/root/qbk_root_master/Boot/GameKernel/PuzzleModule/PuzzleGenerator",
    "/root/qbk_root/Boot/GameKernel/PuzzleModule/PuzzleGenerator",
    "/root/qbk_root_master/Boot/GameKernel/ModuleRegistry/PuzzleModule/PuzzleGenerator",
    "/root/qbk_root/Boot/GameKernel/ModuleRegistry/PuzzleModule/PuzzleGenerator",
    "/root/qbk_root_master/MainGame/GameShell/PresentationRoot/PuzzleRoot/PuzzleGenerator",
    "/root/qbk_root/MainGame/GameShell/PresentationRoot/PuzzleRoot/PuzzleGenerator",
    "/root/MainGame/GameShell/PresentationRoot/PuzzleRoot/PuzzleGenerator",
};
const char* const kModulePaths[] = {
    "/root/qbk_root_master/Boot/GameKernel/PuzzleModule",
    "/root/qbk_root/Boot/GameKernel/PuzzleModule",
    "/root/qbk_root_master/Boot/GameKernel/ModuleRegistry/PuzzleModule",
    "/root/qbk_root/Boot/GameKernel/ModuleRegistry/PuzzleModule",
};
const char* const kGeneratorComponent = "core/PuzzleGenerator";

// Tests the whole path, so it is enough that some ancestor carries one of the two names. The board
// may sit at any depth below it.
bool is_live_board_path(const std::string& path) {
    return eng::contains(path, "LivePuzzleForeground") || eng::contains(path, "StarlingmoorRuntimeRoot");
}

// Depth-first from `node`, a node before its children, children last to first.
eng::Node* walk_last_child_first(eng::Node* node, const std::function<bool(eng::Node*)>& match) {
    if (node == nullptr) return nullptr;
    // The test comes before the descent, so a matching ancestor wins over a match further down in
    // its own branch.
    if (match(node)) return node;
    for (int i = node->get_child_count() - 1; i >= 0; --i) {
        if (eng::Node* hit = walk_last_child_first(node->get_child(i), match)) return hit;
    }
    return nullptr;
}

}  // namespace

// The order of the tests matters: null and freed nodes must be ruled out before a method is called
// on the node. Either generate method is enough, because apply_generated_puzzle_to_board can work
// with both.
bool PuzzleSessionManager::is_valid_generator(const eng::Node* node) {
    return node != nullptr && eng::is_instance_valid(node) && !node->is_queued_for_deletion() &&
           (node->has_method(generator::contract::generate_for_progress) ||
            node->has_method(generator::contract::generate));
}

eng::Node* PuzzleSessionManager::find_controller() {
    // The held controller is reused only while it is inside the tree. One that was removed is
    // searched for again.
    if (eng::Node* held = _controller.get(); held != nullptr && held->is_inside_tree()) return held;
    eng::Node* root = get_tree() ? get_tree()->get_root() : nullptr;
    if (root == nullptr) return nullptr;
    eng::Node* found = nullptr;
    for (const char* path : kControllerPaths) {
        if ((found = root->get_node_or_null(eng::NodePath(path)))) break;
    }
    if (found == nullptr) found = root->find_child("StarlingmoorGameController");
    if (found == nullptr) {
        // Last resort when both the paths and the exact name miss. The name alone is not enough: a
        // StarlingmoorRoot with neither method is passed over and the walk goes on into its
        // children.
        found = walk_last_child_first(root, [](eng::Node* node) {
            return eng::contains(node->get_name(), "Starlingmoor") &&
                   (node->has_method(hub::contract::force_stop_daily_limit) ||
                    node->has_method(hub::contract::aaa_register_puzzle_complete));
        });
    }
    // A miss stores null, which makes the next call search again.
    _controller = found;
    return found;
}

// Goes from the most to the least certain place: exact live path, configured path, search inside
// the live host, legacy paths, then any node of that name. It only returns the board;
// resolve_runtime_nodes keeps it.
eng::Node* PuzzleSessionManager::resolve_board() {
    eng::Node* root = get_tree() ? get_tree()->get_root() : nullptr;
    if (root == nullptr) return nullptr;
    for (const char* main_game : kMainGameRoots) {
        const std::string path = std::string(main_game) + "/" + kLiveHostPath + "/PuzzleBoard";
        if (eng::Node* board_node = root->get_node_or_null(eng::NodePath(path))) return board_node;
    }
    if (!board_node_path.empty()) {
        // Looked up from this node, while the fixed paths are looked up from the root. A board
        // outside the live tree is refused here, yet the legacy or generic steps below may still
        // return that same node.
        if (eng::Node* board_node = get_node_or_null(board_node_path)) {
            if (is_live_board_path(board_node->get_path())) return board_node;
            log("IGNORED non-runtime board_node_path -> " + board_node->get_path());
        }
    }
    for (const char* main_game : kMainGameRoots) {
        const std::string path = std::string(main_game) + "/" + kLiveHostPath;
        if (eng::Node* host = root->get_node_or_null(eng::NodePath(path))) {
            if (eng::Node* board_node = host->find_child("PuzzleBoard")) return board_node;
        }
    }
    for (const char* path : kLegacyBoardPaths) {
        if (eng::Node* board_node = root->get_node_or_null(eng::NodePath(path))) {
            log("WARN legacy PuzzleBoard fallback selected -> " + board_node->get_path());
            return board_node;
        }
    }
    // A live board wins wherever it stands in the list. Only when there is none does the first
    // entry serve, and the empty list must be ruled out before front() is read.
    const std::vector<eng::Node*> boards = root->find_children("PuzzleBoard");
    for (eng::Node* board_node : boards) {
        if (is_live_board_path(board_node->get_path())) return board_node;
    }
    if (boards.empty()) return nullptr;
    log("WARN generic PuzzleBoard fallback selected -> " + boards.front()->get_path());
    return boards.front();
}

// The configured path wins, then PuzzleMedia, then PuzzleLibrary. The node's methods are not
// checked here; resolve_current_image_path does that before it calls one.
eng::Node* PuzzleSessionManager::resolve_library() {
    eng::Node* root = get_tree() ? get_tree()->get_root() : nullptr;
    if (root == nullptr) return nullptr;
    if (!puzzle_library_path.empty()) {
        if (eng::Node* library = get_node_or_null(puzzle_library_path)) return library;
    }
    if (eng::Node* library = root->find_child("PuzzleMedia")) return library;
    return root->find_child("PuzzleLibrary");
}

// Null and ready generators pass straight through; any other node gets the component attached. The
// result may still be unable to generate, so resolve_generator tests it each time. It is null only
// when the candidate was null.
eng::Node* PuzzleSessionManager::make_generator(eng::Node* candidate) {
    if (candidate == nullptr || is_valid_generator(candidate)) return candidate;
    eng::Node* attached = eng::class_registry::attach_behaviour(candidate, kGeneratorComponent);
    if (attached == nullptr) return candidate;
    if (is_valid_generator(attached)) log(eng::format("GENERATOR script attached -> %s", attached->get_path()));
    return attached;
}

eng::Node* PuzzleSessionManager::ensure_generator_script(eng::Node* node) { return make_generator(node); }

// The configured, listed and named nodes go through make_generator, so a plain node in a known
// place can be turned into a generator by this search. If nothing serves, a new node is created.
eng::Node* PuzzleSessionManager::resolve_generator() {
    eng::Node* root = get_tree() ? get_tree()->get_root() : nullptr;
    if (root == nullptr) return nullptr;
    if (!generator_node_path.empty()) {
        if (eng::Node* node = make_generator(get_node_or_null(generator_node_path)); is_valid_generator(node))
            return node;
    }
    for (const char* path : kGeneratorPaths) {
        if (eng::Node* node = make_generator(root->get_node_or_null(eng::NodePath(path))); is_valid_generator(node))
            return node;
    }
    if (eng::Node* node = make_generator(root->find_child("PuzzleGenerator")); is_valid_generator(node)) return node;
    // This scan only accepts nodes that can already generate. Attaching the component here would
    // change the first node it met, the root itself.
    if (eng::Node* node = walk_last_child_first(root, [](eng::Node* n) { return is_valid_generator(n); })) return node;
    eng::Node* parent = nullptr;
    for (const char* path : kModulePaths) {
        if ((parent = root->get_node_or_null(eng::NodePath(path)))) break;
    }
    // resolve_runtime_nodes looks up the board before the generator, so the board's parent can
    // serve here when no module node exists.
    if (parent == nullptr && _board && _board->get_parent() != nullptr) parent = _board->get_parent();
    if (parent == nullptr) parent = root;
    auto* runtime = new eng::Node();
    runtime->set_name("PuzzleGeneratorRuntime");
    parent->add_child(runtime);
    // The candidate is not null, so neither is the result, and its path can be logged before the
    // validity test.
    eng::Node* node = make_generator(runtime);
    log(eng::format("GENERATOR runtime created -> %s", node->get_path()));
    return is_valid_generator(node) ? node : nullptr;
}

}  // namespace game::session
