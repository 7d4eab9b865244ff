// The completion celebration rehearsed while the board waits for its last
// pieces: each part of it played once on a hidden stage over the reward root
// and drawn there, a part a frame, then thrown away. The celebration's own
// frames then find its outlined words already drawn (text bitmaps are kept
// by text, look and scale) instead of drawing them all in its first frames.
#include <array>
#include <functional>

#include "engine/core/random.h"
#include "engine/render/renderer.h"
#include "game/board/puzzle_board.h"

namespace game::board {

namespace {

using Part = std::function<void(RewardEffects&, eng::Vector2 centre, eng::Vector2 target)>;

// The celebration's parts with words of their own: the completion bonus, the
// feedback of each milestone a coin add can reach, and a scene coin.
const std::array<Part, 5>& parts() {
    static const std::array<Part, 5> table{
        [](RewardEffects& fx, eng::Vector2 centre, eng::Vector2 target) { play_completion_bonus(fx, centre, target); },
        [](RewardEffects& fx, eng::Vector2 centre, eng::Vector2) {
            play_milestone_feedback(fx, CoinMilestone::none, centre);
        },
        [](RewardEffects& fx, eng::Vector2 centre, eng::Vector2) {
            play_milestone_feedback(fx, CoinMilestone::cent, centre);
        },
        [](RewardEffects& fx, eng::Vector2 centre, eng::Vector2) {
            play_milestone_feedback(fx, CoinMilestone::dollar, centre);
        },
        [](RewardEffects& fx, eng::Vector2 centre, eng::Vector2) { fx.scene_coin(centre, true); },
    };
    return table;
}

// Words that grow as they come in are drawn again at each quarter step of
// scale they reach: the stage is drawn at the steps its parts grow through.
constexpr double kGrowthSteps[] = {1.0, 1.25, 1.5};

void prepare_tree(eng::Node& node) {
    if (auto* item = dynamic_cast<eng::CanvasItem*>(&node)) eng::prepare_pixels(*item);
    for (eng::Node* child : node.get_children()) prepare_tree(*child);
}

}  // namespace

void PuzzleBoard::rehearse_celebration_step() {
    if (celebration_rehearsal_step_ >= parts().size() || completion_fx_played_ || pieces.empty()) return;
    for (const auto& piece : pieces) {
        if (!piece || !piece->is_visible_in_tree() || piece->get_modulate().a <= 0.0) return;  // still arriving
    }
    eng::Control* root = reward_ui_root();
    if (root == nullptr) return;
    auto* stage = new eng::Control();
    stage->set_name("AAA_CelebrationRehearsal");
    stage->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
    stage->hide();
    root->add_child(stage);
    stage->set_anchors_and_offsets_preset(eng::Control::PRESET_FULL_RECT);
    // Its own random numbers: the rehearsal leaves the game's sequence alone.
    eng::Rng rng(celebration_rehearsal_step_ + 1);
    RewardEffects fx(stage, viewport_size_safe(), rng, live_coin_place_);
    const eng::Vector2 centre = viewport_size_safe() / 2.0;
    parts()[celebration_rehearsal_step_++](fx, centre, centre + eng::Vector2(360, -320));
    for (double step : kGrowthSteps) {
        stage->set_scale({step, step});
        prepare_tree(*stage);
    }
    stage->queue_free();
}

}  // namespace game::board
