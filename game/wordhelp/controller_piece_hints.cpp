// The controller's piece hints: a soft pulse of a random unplaced piece
// after idle time, a strong one after three wrong drops, and a guided move
// of a random unplaced piece to its home.
#include "engine/scene/tween.h"
#include "engine/ui/control.h"
#include "game/hub/hub_contract.h"
#include "game/hub/starlingmoor_game_controller.h"

namespace game::hub {

namespace {

constexpr double kPulseStepSeconds = 0.2;
constexpr double kGuideSeconds = 0.5;

}  // namespace

void StarlingmoorGameController::qbk_on_player_action() { _word_help.hint_idle_time = 0.0; }

void StarlingmoorGameController::qbk_on_wrong_drop() {
    ++_word_help.hint_error_count;
    if (has_method(contract::aaa_register_wrong_action)) call(contract::aaa_register_wrong_action, false);
    qbk_on_player_action();
    if (_word_help.hint_error_count >= HINT_ERROR_TRIGGER) {
        _trigger_strong_hint();
        _word_help.hint_error_count = 0;
    }
}

eng::Node* StarlingmoorGameController::_find_random_unlocked_piece() {
    eng::Node* board = _active_puzzle_board.get();
    if (board == nullptr || !board->has_property("pieces")) return nullptr;
    const eng::Variant pieces = board->get("pieces");
    if (!pieces.is_array()) return nullptr;
    std::vector<eng::Node*> candidates;
    for (const eng::Variant& entry : pieces.as_array()) {
        auto* piece = dynamic_cast<eng::Node*>(entry.as_object());
        if (piece == nullptr) continue;
        if (!piece->has_property("locked") || !piece->get("locked").to_bool()) candidates.push_back(piece);
    }
    if (candidates.empty()) return nullptr;
    return candidates[_word_help.hint_rng.randi() % candidates.size()];
}

// Button pieces pulse about their centre, so the piece stays in its place,
// and back to their own size: a crowded pile draws its pieces larger than
// their cells, from their corner, and they stay where the pile laid them.
void StarlingmoorGameController::_highlight_piece(eng::Node* piece, bool strong) {
    auto* control = dynamic_cast<eng::Control*>(piece);
    if (control == nullptr) return;
    const eng::Vector2 own = control->get_scale();
    if (own == eng::Vector2(1, 1)) control->set_pivot_offset(control->get_size() * 0.5);
    const double peak = strong ? 1.2 : 1.1;
    auto tween = create_tween();
    tween->tween_property(control, "scale", own * peak, kPulseStepSeconds);
    tween->tween_property(control, "scale", own, kPulseStepSeconds);
}

void StarlingmoorGameController::_trigger_soft_hint() { _highlight_piece(_find_random_unlocked_piece(), false); }

void StarlingmoorGameController::_trigger_strong_hint() { _highlight_piece(_find_random_unlocked_piece(), true); }

void StarlingmoorGameController::_trigger_auto_guide() {
    auto* piece = dynamic_cast<eng::Control*>(_find_random_unlocked_piece());
    if (piece == nullptr) return;
    const eng::Variant target = piece->has_meta("target_position") ? piece->get_meta("target_position")
                                : piece->has_property("target_position") ? piece->get("target_position")
                                                                         : eng::Variant();
    if (target.type() != eng::Variant::Type::Vector2) return;
    create_tween()->tween_property(piece, "global_position", target, kGuideSeconds);
}

}  // namespace game::hub
