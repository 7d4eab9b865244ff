// The forced rebuild after a world change: applies the current puzzle only
// while the change that asked for it is still the newest one.
#include "engine/core/format.h"
#include "game/session/puzzle_session_manager.h"
#include "game/session/session_contract.h"

namespace game::session {

void PuzzleSessionManager::force_regenerate_after_mode_change(int expected_nonce) {
    if (expected_nonce != _session_generation_nonce_aaa || !_force_regeneration_pending_aaa) return;
    resolve_nodes_light();
    if (_board.get() == nullptr) return;
    log(eng::format("FORCE NEW WORLD PUZZLE AAA -> nonce=%d mode=%s engine=%s", _session_generation_nonce_aaa,
                    qbk_session_mode, qbk_session_engine));
    if (has_method(contract::apply_current_puzzle)) call(contract::apply_current_puzzle);
}

}  // namespace game::session
