// What a lock and a finished board pay: a tiny coin per locked piece, ten
// more and one celebration per finished board with words, then the progress
// push to the server client.
#include <array>
#include <functional>

#include "engine/core/variant_text.h"
#include "engine/os/log.h"
#include "engine/render/viewport.h"
#include "engine/scene/scene_tree.h"
#include "game/board/coin_counter_text.h"
#include "game/board/puzzle_board.h"
#include "game/server/server_contract.h"

namespace game::board {

namespace {

eng::Vector2 icon_centre(eng::Control* panel) {
    auto* icon = dynamic_cast<eng::Control*>(panel->find_child(kCoinStackIconName, false));
    if (!icon) return panel->get_position() + eng::Vector2(17, 17);
    return panel->get_position() + icon->get_position() + icon->get_size() / 2.0;
}

std::string point_text(eng::Vector2 p) { return "(" + eng::real_to_text(p.x) + ", " + eng::real_to_text(p.y) + ")"; }

}  // namespace

void PuzzleBoard::trigger_piece_reward(eng::Node* piece_node) {
    if (!piece_node || !eng::is_instance_valid(piece_node->get_instance_id()) || piece_node->is_queued_for_deletion()) {
        return;
    }
    eng::Vector2 origin = viewport_size_safe() / 2.0;
    if (auto* node_2d = dynamic_cast<eng::Node2D*>(piece_node)) origin = node_2d->get_global_position();
    if (auto* control = dynamic_cast<eng::Control*>(piece_node)) {
        origin = control->get_global_position() + control->get_size() / 2.0;
    }
    coin_stack_add(1, origin, false);
}

void PuzzleBoard::coin_stack_add(int amount, eng::Vector2 origin, bool strong) {
    eng::Control* root = force_fx_ui_layer();
    if (!root) root = reward_ui_root();
    if (!root) return;
    origin = board_local_to_forced_ui(origin);
    const long long total = root->get_meta(kTinyTotalMeta, 0).to_int() + std::max(1, amount);
    root->set_meta(kTinyTotalMeta, total);

    RewardEffects fx(root, viewport_size_safe(), eng::global_rng(), live_coin_place_, reward_room());
    fx.coin_stack_redraw(total);
    if (eng::Control* panel = fx.coin_stack_panel()) {
        const eng::Vector2 target = icon_centre(panel);
        fx.snap_burst(origin, strong);
        fx.coin_arc(origin, target, strong);
        fx.cinematic_burst(origin, target, strong);
        fx.trail_coin(origin, target, strong);
        fx.flying_coin(origin, target, strong);
    }
    fx.gold_flash(origin, strong);
    fx.extra_coin_pop(origin, strong);
    fx.hud_bounce(strong);
    fx.hud_icon_pulse(strong);
    fx.hud_soft_glow(strong);
    fx.cent_panel(total);
    play_milestone_feedback(fx, coin_milestone(total), origin);
    log("[PuzzleBoardReward] FORCE UI FX -> origin=" + point_text(origin) + " current=" + std::to_string(total));
}

void play_milestone_feedback(RewardEffects& fx, CoinMilestone milestone, eng::Vector2 origin) {
    switch (milestone) {
    case CoinMilestone::dollar:
        fx.milestone_feedback(origin, "$1 COIN!");
        fx.reward_banner("AMAZING!", "YOU EARNED $1 COIN!", true);
        break;
    case CoinMilestone::cent:
        fx.milestone_feedback(origin, "10 = 1 CENT!");
        fx.reward_banner("10 = 1 CENT!", "Tiny coins became a cent", true);
        break;
    case CoinMilestone::none:
        fx.micro_feedback(origin);
        fx.reward_banner("+1", "COIN COLLECTED", false);
        break;
    }
}

// The banner takes its room before the words: where there is room for only
// one of them (a phone's), the banner, which says more, shows.
void play_completion_bonus(RewardEffects& fx, eng::Vector2 centre, eng::Vector2 target) {
    fx.cinematic_burst(centre, target, true);
    fx.reward_pulse(centre, true);
    fx.reward_banner("AMAZING!", "PUZZLE COMPLETE BONUS", true, kRankCompletion);
    fx.reward_label(centre, "PUZZLE COMPLETE!", true, kRankCompletion);
    fx.hud_icon_pulse(true);
    fx.hud_soft_glow(true);
}

// The progress push goes at once; the celebration's three parts start a
// frame apart after the last lock's own reward (some 50 ms in all, too short
// to see), so no one frame makes every effect of the win, and the start is
// told (celebration_started) so the hub's reward can follow the parts. A
// reset or a new completion meanwhile stops the parts still to come.
eng::Task PuzzleBoard::trigger_completion_celebration() {
    if (completion_fx_played_) co_return;
    completion_fx_played_ = true;
    const std::uint64_t run = celebration_run_.begin();
    log("[PuzzleBoardReward] REAL AAA CINEMATIC COMPLETION BURST");
    trigger_server_progress_save_after_complete();
    emit_signal(contract::celebration_started);
    const eng::Vector2 centre = viewport_size_safe() / 2.0;
    const std::array<std::function<void()>, contract::kCelebrationPartFrames> parts{
        [this, centre] { coin_stack_add(10, centre, true); },
        [this, centre] {
            RewardEffects fx = reward_effects();
            eng::Control* panel = fx.coin_stack_panel();
            const eng::Vector2 target =
                panel ? panel->get_position() + eng::Vector2(18, 18) : centre + eng::Vector2(360, -320);
            play_completion_bonus(fx, centre, target);
        },
        [this] { completion_super_burst(nullptr); },
    };
    for (const std::function<void()>& part : parts) {
        co_await eng::next_frame(this);
        if (!completion_fx_played_ || !celebration_run_.is_current(run)) co_return;
        part();
    }
}

void PuzzleBoard::trigger_server_progress_save_after_complete() {
    namespace server = game::server::contract;
    eng::Node* client = is_inside_tree() ? get_tree()->get_root()->get_node_or_null(eng::NodePath(std::string(server::qbk_client_node))) : nullptr;
    if (!client) {
        log("[QBK] SAVE SKIPPED AFTER COMPLETE PUZZLE -> QbkClient not found");
        return;
    }
    if (!client->has_method(server::save_progress_from_game_tree)) {
        log("[QBK] SAVE SKIPPED AFTER COMPLETE PUZZLE -> method missing");
        return;
    }
    log("[QBK] COMPLETION SIGNAL ONLY AAA");
    client->call(server::save_progress_from_game_tree);
}

}  // namespace game::board
