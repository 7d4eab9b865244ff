// Reward decorations of the host scene: the coin and star nodes a scene may
// place under "CoinOver" and "StarOver", collected for the coin rain and
// hidden with the reward overlay, and the removal of star effect nodes that
// earlier reward effects left in the tree.
#include <cstdio>

#include "engine/core/string_utils.h"
#include "engine/render/canvas_item.h"
#include "engine/render/viewport.h"
#include "engine/scene/scene_tree.h"
#include "game/board/puzzle_board.h"

namespace game::board {

namespace {

// The first node of that name in a pre-order search from `from`, `from` included.
eng::Node* find_from(eng::Node* from, std::string_view name) {
    if (!from) return nullptr;
    if (from->get_name() == name) return from;
    return from->find_child(name);
}

// The drawable children "Coin01" ... "Coin08" of the root, in that order.
std::vector<eng::WeakRef<eng::CanvasItem>> numbered_children(eng::Node* root, const char* pattern) {
    std::vector<eng::WeakRef<eng::CanvasItem>> out;
    if (!root) return out;
    for (int n = 1; n <= 8; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, pattern, n);
        if (auto* item = dynamic_cast<eng::CanvasItem*>(root->get_node_or_null(eng::NodePath(name)))) {
            out.emplace_back(item);
        }
    }
    return out;
}

}  // namespace

void PuzzleBoard::ensure_scene_reward_nodes() {
    eng::Node* host = get_parent() ? get_parent() : this;
    eng::Node* tree_root = is_inside_tree() ? get_tree()->get_root() : nullptr;
    auto collect = [&](std::vector<eng::WeakRef<eng::CanvasItem>>& list, const char* root_name, const char* pattern) {
        if (!list.empty()) return;
        eng::Node* root = find_from(host, root_name);
        if (!root) root = find_from(tree_root, root_name);
        list = numbered_children(root, pattern);
    };
    collect(reward_scene_coin_nodes_, "CoinOver", "Coin%02d");
    collect(reward_scene_star_nodes_, "StarOver", "Star%02d");
}

void PuzzleBoard::hide_scene_reward_nodes() {
    for (const auto* list : {&reward_scene_coin_nodes_, &reward_scene_star_nodes_}) {
        for (const auto& ref : *list) {
            if (eng::CanvasItem* item = ref.get()) item->hide();
        }
    }
    cleanup_legacy_star_fx();
}

void PuzzleBoard::cleanup_legacy_star_fx() {
    if (is_inside_tree()) {
        std::set<eng::ObjectId> seen;
        if (eng::Viewport* viewport = eng::viewport_of(this)) cleanup_legacy_star_fx_under(viewport, seen);
        cleanup_legacy_star_fx_under(get_tree()->get_root(), seen);
    }
    reward_scene_star_nodes_.clear();
}

void PuzzleBoard::cleanup_legacy_star_fx_under(eng::Node* node, std::set<eng::ObjectId>& seen) {
    for (eng::Node* child : node->get_children()) {
        if (!seen.insert(child->get_instance_id()).second) continue;
        const std::string& name = child->get_name();
        if (eng::begins_with(name, "AAA_VISIBLE_STAR_REWARD_") || name == "RewardStarFallback" ||
            eng::begins_with(name, "AAA_KeywordStar")) {
            child->queue_free();
            continue;
        }
        cleanup_legacy_star_fx_under(child, seen);
    }
}

}  // namespace game::board
