// Piece motion and polish: new pieces rise into place (their first frame
// readied ahead in the order they rise in), a locking piece
// bursts a coin and pulses its word, a finished board bursts coins and
// flashes the window, touch polish for phones and tablets, and the
// atmosphere clean-up that keeps the play area free of decorations.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/core/variant_text.h"
#include "engine/render/renderer.h"
#include "engine/render/viewport.h"
#include "engine/scene/scene_tree.h"
#include "game/board/puzzle_board.h"

namespace game::board {

void PuzzleBoard::apply_piece_spawn_motion(QBKPuzzlePiece* piece, int i) {
    if (!qbk_enable_global_aaa_cinematic_polish || !is_live_piece(piece)) return;
    // Read before the piece is shifted down, because the tween needs this spot as its end point.
    const eng::Vector2 place = piece->get_position();
    const double loose = piece->get_meta("qbk_loose_scale_aaa", 1.0).to_float();
    piece->set_scale({loose, loose});
    eng::Color faded = piece->get_modulate();
    faded.a = 0.0;
    piece->set_modulate(faded);
    piece->set_position(place + eng::Vector2(0, 20.0 + (i % 4) * 3.0));
    auto tween = piece->create_piece_tween();
    tween->set_trans(eng::TransitionType::Back).set_ease(eng::EaseType::Out);
    // The delay climbs within each group of ten and is capped: piece 9 would wait 0.108 s but gets
    // 0.1, and piece 10 starts again at 0.
    piece->spawn_delay_sec = std::min(0.1, (i % 10) * 0.012);
    tween->tween_interval(piece->spawn_delay_sec);
    tween->tween_property(piece, "position", place, std::max(0.05, qbk_spawn_motion_time_sec));
    faded.a = 1.0;
    // Runs beside the rise, after the same wait, and ends sooner: with a rise of 0.5 s the fade
    // takes 0.36 s. Both have a floor of 0.05 s, so a zero or negative setting still gives a valid
    // duration.
    tween->parallel().tween_property(piece, "modulate", faded, std::max(0.05, 0.72 * qbk_spawn_motion_time_sec));
}

// Relies on the delays written by apply_piece_spawn_motion, so it belongs after that has run for
// the new pieces.
void PuzzleBoard::ready_first_frame() {
    std::vector<const QBKPuzzlePiece*> rising;
    for (const auto& ref : pieces)
        if (const QBKPuzzlePiece* piece = ref.get()) rising.push_back(piece);
    // Stable, because pieces ten apart share a delay; those ties keep their order in the pieces
    // list.
    std::stable_sort(rising.begin(), rising.end(), [](const QBKPuzzlePiece* a, const QBKPuzzlePiece* b) {
        return a->spawn_delay_sec < b->spawn_delay_sec;
    });
    if (eng::SceneTree* tree = get_tree())
        eng::prepare_next_frame(*tree, std::vector<const eng::CanvasItem*>(rising.begin(), rising.end()));
}

// The coin needs only the polish switch and a live piece; the word pulse also needs its own switch
// and a label.
void PuzzleBoard::piece_snap_micro_burst(QBKPuzzlePiece* piece) {
    if (!qbk_enable_global_aaa_cinematic_polish || !is_live_piece(piece)) return;
    reward_effects().coin_burst(piece->get_global_position() + piece->get_size() / 2.0, 1, false);
    eng::Label* label = piece->text_label.get();
    if (!qbk_enable_kids_word_pulse || !label) return;
    // Scaling works around the pivot, so without this the word would swell away from its top left
    // corner instead of its middle.
    label->set_pivot_offset(label->get_size() / 2.0);
    auto tween = piece->create_piece_tween();
    tween->set_trans(eng::TransitionType::Back).set_ease(eng::EaseType::Out);
    // The two steps run one after the other, 0.08 s up and 0.12 s back, and the label ends at its
    // normal scale.
    tween->tween_property(label, "scale", eng::Vector2(1.14, 1.14), 0.08);
    tween->tween_property(label, "scale", eng::Vector2(1, 1), 0.12);
}

void PuzzleBoard::completion_super_burst(QBKPuzzlePiece* anchor) {
    if (!qbk_enable_global_aaa_cinematic_polish || !qbk_enable_completion_super_burst) return;
    // The screen's middle stands in when the anchor is null or no longer live, so a finished board
    // still gets its burst.
    eng::Vector2 origin = viewport_size_safe() / 2.0;
    if (is_live_piece(anchor)) origin = anchor->get_global_position() + anchor->get_size() / 2.0;
    // Must come before the overlay's members are used below; the star and flash steps are skipped
    // when their nodes are absent.
    ensure_reward_overlay();
    RewardEffects fx = reward_effects();
    // At least eight coins fly: a setting of 3 gives 8, while the log line further down still
    // prints 3.
    fx.coin_burst(origin, std::max(8, qbk_completion_super_burst_coin_count), true);
    const int stars = qbk_completion_super_burst_star_count;
    // Stars around the origin would be the scene stars, which show nothing:
    // each only clears the older star effects.
    if (stars > 0 && reward_overlay_.fx_root.get()) {
        for (int i = 0; i < stars; ++i) cleanup_legacy_star_fx();
    }
    // The flash starts at the clamped strength and only its alpha runs down to zero, so the tint
    // stays the same while it fades.
    if (eng::ColorRect* flash = reward_overlay_.flash_rect.get()) {
        flash->set_color({1.0, 0.96, 0.34, eng::clamp_value(reward_sentence_flash_alpha, 0.0, 1.0)});
        auto tween = flash->create_tween();
        eng::Color clear = flash->get_color();
        clear.a = 0.0;
        tween->tween_property(flash, "color", clear, 0.48);
    }
    log("[PuzzleBoardReward] PRIORITY1 GLOBAL AAA SUPER BURST -> coins=" +
        std::to_string(qbk_completion_super_burst_coin_count) + " stars=" + std::to_string(stars));
}

void PuzzleBoard::qbk_apply_mobile_tablet_touch_polish_aaa() {
    touch_polish_enabled_ = true;
    // Returns before the signature is stored, so an empty board does not count as polished and a
    // later call with pieces does the work.
    if (pieces.empty()) return;
    char signature[512];
    // Piece count and the three look settings make up the signature; the same four values as last
    // time end the call before the loop. The buffer holds at most 511 characters, and longer text
    // is cut there.
    std::snprintf(signature, sizeof signature, "%d:%s:%s:%s", int(pieces.size()), qbk_piece_style.c_str(),
                  qbk_puzzle_size_mode.c_str(), qbk_background_theme.c_str());
    if (touch_polish_signature_ == signature) return;
    touch_polish_signature_ = signature;
    for (const auto& ref : pieces) {
        QBKPuzzlePiece* piece = ref.get();
        if (!is_live_piece(piece)) continue;
        // Each piece takes the pointer events that land on it, and none can take keyboard focus.
        piece->set_mouse_filter(eng::Control::MOUSE_FILTER_STOP);
        piece->set_focus_mode(eng::Control::FOCUS_NONE);
    }
    log("[PuzzleBoard] MOBILE TABLET TOUCH POLISH AAA -> pieces=" + std::to_string(pieces.size()));
}

// Particle i on side i mod 4 of the rectangle (above, right, below, left), at
// a spread fraction along it and a little outside it.
void PuzzleBoard::position_atmosphere_particles(eng::Rect2 rect) {
    if (!qbk_enable_cinematic_atmosphere) return;
    for (std::size_t n = 0; n < atmosphere_.particles.size(); ++n) {
        eng::Control* particle = atmosphere_.particles[n].get();
        if (!particle) continue;
        const int i = int(n);
        // 37 shares no factor with 100, so the fraction takes 100 different values before it
        // repeats. Particles 1, 2 and 3 get 0.37, 0.74 and 0.11, which keeps neighbours in the
        // list from lining up.
        const double t = double((37 * i) % 100) / 100.0;
        const eng::Vector2 p = rect.position, e = rect.end();
        eng::Vector2 at;
        // Particle 5, for example, falls on side 1 with t = 0.85: 18 units right of the rectangle
        // and 85 percent of the way down.
        switch (i % 4) {
        case 0: at = {p.x + t * rect.size.x, p.y - (14 + (i % 3) * 8)}; break;
        case 1: at = {e.x + (10 + (i % 4) * 8), p.y + t * rect.size.y}; break;
        case 2: at = {p.x + t * rect.size.x, e.y + (10 + (i % 3) * 8)}; break;
        default: at = {p.x - (14 + (i % 4) * 8), p.y + t * rect.size.y}; break;
        }
        particle->set_position(at);
    }
}

void PuzzleBoard::clear_cinematic_board_atmosphere() {
    if (eng::CanvasLayer* canvas = atmosphere_.canvas.get()) canvas->queue_free();
    for (eng::Node* node : std::initializer_list<eng::Node*>{atmosphere_.layer.get(), atmosphere_.shadow.get(),
                                                              atmosphere_.glow.get(), atmosphere_.frame.get()}) {
        if (node) node->queue_free();
    }
    // Comes last, since the nodes to free are read from this state; afterwards its references are
    // empty and a second call finds nothing to free.
    atmosphere_ = {};
}

}  // namespace game::board
