// The reflected names of the board's second share: the steps the first share
// probes on the board, and the public getters, runtime state and touch polish.
#include "game/board/puzzle_board.h"

namespace game::board {

// Registers on the class record the names under which other code reaches the board by reflection.
// Tunable fields are tied straight to their members, while most steps go through small lambdas
// that forward to the board's own methods or to one of its two effect objects,
// older_reward_effects and reward_effects. Registering runs none of them; a lambda acts when its
// name is called. The names and argument lists are what callers depend on, so a member can be
// renamed freely but its registered name cannot.
void PuzzleBoard::bind_second_share(eng::ClassInfo& c) {
    // The text is the outside name and the member pointer is the storage, so reading or writing
    // the property works on the board's field itself, with no check of the value in between.
    c.property("dictionary_long_press_sec", &PuzzleBoard::dictionary_long_press_sec);
    c.property("dictionary_long_press_move_threshold", &PuzzleBoard::dictionary_long_press_move_threshold);
    c.property("snap_sound_path", &PuzzleBoard::snap_sound_path);
    c.property("click_sound_path", &PuzzleBoard::click_sound_path);
    c.property("applause_sound_path", &PuzzleBoard::applause_sound_path);
    c.property("reward_sound_path", &PuzzleBoard::reward_sound_path);
    c.property("qbk_snap_volume_db_aaa", &PuzzleBoard::qbk_snap_volume_db_aaa);
    c.property("qbk_snap_sound_min_interval_ms_aaa", &PuzzleBoard::qbk_snap_sound_min_interval_ms_aaa);
    c.property("qbk_enable_global_aaa_cinematic_polish", &PuzzleBoard::qbk_enable_global_aaa_cinematic_polish);
    c.property("qbk_spawn_motion_time_sec", &PuzzleBoard::qbk_spawn_motion_time_sec);
    c.property("qbk_enable_kids_word_pulse", &PuzzleBoard::qbk_enable_kids_word_pulse);
    c.property("qbk_enable_completion_super_burst", &PuzzleBoard::qbk_enable_completion_super_burst);
    c.property("qbk_completion_super_burst_coin_count", &PuzzleBoard::qbk_completion_super_burst_coin_count);
    c.property("qbk_completion_super_burst_star_count", &PuzzleBoard::qbk_completion_super_burst_star_count);
    c.property("reward_flash_alpha", &PuzzleBoard::reward_flash_alpha);
    c.property("reward_sentence_flash_alpha", &PuzzleBoard::reward_sentence_flash_alpha);
    c.property("reward_banner_text", &PuzzleBoard::reward_banner_text);
    c.property("reward_banner_font_size", &PuzzleBoard::reward_banner_font_size);
    c.property("reward_shake_strength", &PuzzleBoard::reward_shake_strength);
    c.property("reward_shake_time", &PuzzleBoard::reward_shake_time);
    c.property("qbk_enable_cinematic_atmosphere", &PuzzleBoard::qbk_enable_cinematic_atmosphere);
    c.property("qbk_enable_cinematic_board_frame", &PuzzleBoard::qbk_enable_cinematic_board_frame);
    c.property("qbk_cinematic_board_glow_alpha", &PuzzleBoard::qbk_cinematic_board_glow_alpha);
    c.property("qbk_cinematic_board_shadow_alpha", &PuzzleBoard::qbk_cinematic_board_shadow_alpha);
    c.property("qbk_cinematic_idle_float_px", &PuzzleBoard::qbk_cinematic_idle_float_px);
    c.property("qbk_premium_snap_time_sec", &PuzzleBoard::qbk_premium_snap_time_sec);
    c.property("qbk_premium_snap_bounce_scale", &PuzzleBoard::qbk_premium_snap_bounce_scale);
    c.property("qbk_smooth_snap_no_bounce_aaa", &PuzzleBoard::qbk_smooth_snap_no_bounce_aaa);
    // This flag guards trigger_completion_celebration. Writing true makes the next trigger return
    // at once; writing false allows a new celebration, and also stops the parts of a running one
    // that are still to come, since each part tests the flag first.
    c.property("_qbk_completion_fx_played_aaa", [](const PuzzleBoard& b) { return b.completion_fx_played_; },
               [](PuzzleBoard& b, bool played) { b.completion_fx_played_ = played; });

    // Steps the first share probes on the board.
    c.method(contract::_audio_init, [](PuzzleBoard& b) { b.audio_init(); });
    c.method(contract::_play_click, [](PuzzleBoard& b) { b.play_click(); });
    c.method(contract::_play_snap_click, [](PuzzleBoard& b) { b.play_snap_click(); });
    c.method(contract::_play_applause, [](PuzzleBoard& b) { b.play_applause(); });
    // The names in braces follow the lambda's parameters after the board, in the same order, so a
    // parameter added or moved here needs the same change in the list. A touch_id of -1 stands for
    // the mouse.
    c.method(contract::_start_dictionary_press,
             [](PuzzleBoard& b, QBKPuzzlePiece* piece, eng::Vector2 pointer_pos, int touch_id) {
                 b.start_dictionary_press(piece, pointer_pos, touch_id);
             },
             {"p", "pointer_pos", "touch_id"});
    c.method(contract::_cancel_dictionary_press, [](PuzzleBoard& b) { b.cancel_dictionary_press(); });
    c.method(contract::_update_dictionary_long_press, [](PuzzleBoard& b) { b.update_dictionary_long_press(); });
    c.method(contract::_clear_reward_overlay_runtime, [](PuzzleBoard& b) { b.clear_reward_overlay_runtime(); });
    c.method(contract::_sync_reward_overlay_to_host, [](PuzzleBoard& b) { b.sync_reward_overlay_to_host(); });
    c.method(contract::_qbk_piece_snap_micro_burst_aaa,
             [](PuzzleBoard& b, QBKPuzzlePiece* piece) { b.piece_snap_micro_burst(piece); }, {"p"});
    // Takes a plain node, not a puzzle piece: trigger_piece_reward itself turns away a null, dead
    // or already queued node, and works out the origin from whether the node is a Node2D or a
    // Control.
    c.method(contract::_trigger_piece_reward, [](PuzzleBoard& b, eng::Node* piece) { b.trigger_piece_reward(piece); },
             {"piece_node"});
    // The celebration is a coroutine whose parts come on later frames. The lambda drops the task
    // it returns, so a caller has nothing to wait on and must not take the return of this call for
    // the end of the effects.
    c.method(contract::_trigger_completion_celebration, [](PuzzleBoard& b) { b.trigger_completion_celebration(); });
    // The board draws no atmosphere: each of these only clears it.
    c.method(contract::_qbk_boot_cinematic_runtime_aaa, [](PuzzleBoard& b) { b.clear_cinematic_board_atmosphere(); });
    // The time step is accepted and ignored, so that a caller passing one still matches the
    // signature.
    c.method(contract::_qbk_update_cinematic_atmosphere_aaa,
             [](PuzzleBoard& b, double) { b.clear_cinematic_board_atmosphere(); }, {"_delta"});
    c.method(contract::_qbk_clear_cinematic_board_atmosphere_aaa,
             [](PuzzleBoard& b) { b.clear_cinematic_board_atmosphere(); });
    // The frame's origin and size are likewise taken only to fit the call; no frame is placed from
    // them.
    c.method(contract::_qbk_sync_cinematic_board_frame_aaa,
             [](PuzzleBoard& b, eng::Vector2, eng::Vector2) { b.clear_cinematic_board_atmosphere(); },
             {"_frame_origin", "_grid_draw_size"});
    c.method(contract::_qbk_apply_piece_spawn_motion_aaa,
             [](PuzzleBoard& b, QBKPuzzlePiece* piece, int index) { b.apply_piece_spawn_motion(piece, index); },
             {"piece", "piece_index"});
    // The result is passed on: true means a waiting record was put onto the pieces, false that
    // there was none or that it listed no pieces.
    c.method(contract::_qbk_apply_pending_resume_state_aaa, [](PuzzleBoard& b) { return b.apply_pending_resume_state(); });
    // The last list supplies the default argument, so a call without a reason reports "piece". The
    // time gap and the restore flag still apply, so a call does not always reach the controller.
    c.method(contract::_qbk_notify_runtime_state_changed_aaa,
             [](PuzzleBoard& b, const std::string& reason) { b.notify_runtime_state_changed(reason); }, {"reason"},
             {std::string("piece")});

    // Older effects and surfaces that nothing calls.
    c.method(contract::_reward_flash, [](PuzzleBoard& b, bool strong) { b.older_reward_effects().reward_flash(strong); },
             {"strong"});
    // Star nodes left by earlier effects are removed before new confetti is made. The cleanup also
    // empties reward_scene_star_nodes_, which ensure_scene_reward_nodes has to fill again before
    // the stars can be used.
    c.method(contract::_reward_confetti, [](PuzzleBoard& b, eng::Vector2 origin, int count, bool strong) {
        b.cleanup_legacy_star_fx();
        b.older_reward_effects().reward_confetti(origin, count, strong);
    }, {"origin", "count", "strong"});
    c.method(contract::_show_piece_reward_text, [](PuzzleBoard& b, eng::Vector2 origin, const std::string& text) {
        b.older_reward_effects().show_piece_reward_text(origin, text);
    }, {"origin", "text_value"});
    c.method(contract::_show_micro_coin,
             [](PuzzleBoard& b, eng::Vector2 origin) { b.older_reward_effects().show_micro_coin(origin); }, {"origin"});
    c.method(contract::_spawn_piece_glow, [](PuzzleBoard& b, eng::Vector2 origin, bool strong) {
        b.older_reward_effects().spawn_piece_glow(origin, strong);
    }, {"origin", "strong"});
    c.method(contract::_show_completion_banner, [](PuzzleBoard& b) { b.older_reward_effects().show_completion_banner(); });
    c.method(contract::_spawn_reward_ring, [](PuzzleBoard& b, eng::Vector2 origin, bool strong) {
        b.older_reward_effects().spawn_reward_ring(origin, strong);
    }, {"origin", "strong"});
    // The collection must come first, because the rain is given the length of the list it fills. A
    // scene with Coin01 to Coin05 gives 5, a scene without such nodes gives 0, and 8 is the most
    // that is collected.
    c.method(contract::_spawn_completion_coin_rain, [](PuzzleBoard& b) {
        b.ensure_scene_reward_nodes();
        b.older_reward_effects().spawn_completion_coin_rain(int(b.reward_scene_coin_nodes_.size()));
    });
    c.method(contract::_spawn_completion_confetti_burst, [](PuzzleBoard& b) {
        b.cleanup_legacy_star_fx();
        b.older_reward_effects().spawn_completion_confetti_burst();
    });
    c.method(contract::_show_completion_blast_label,
             [](PuzzleBoard& b) { b.older_reward_effects().show_completion_blast_label(); });
    c.method(contract::_reward_board_shake, [](PuzzleBoard& b, bool strong) { b.reward_board_shake(strong); },
             {"strong"});
    // Unlike the entries above, this banner and the cent panel below use reward_effects, the same
    // source the completion bonus draws on. Both accept an origin for the caller's sake and do not
    // use it.
    c.method(contract::_aaa_big_reward_banner,
             [](PuzzleBoard& b, eng::Vector2, const std::string& title, const std::string& subtitle) {
                 b.reward_effects().big_reward_banner(title, subtitle);
             },
             {"_origin", "title", "subtitle"});
    c.method(contract::_aaa_cent_progress_panel, [](PuzzleBoard& b, int total, eng::Vector2) {
        b.reward_effects().cent_progress_panel(total);
    }, {"total_tiny", "_origin"});
    c.method(contract::_schedule_reward_overlay_cleanup,
             [](PuzzleBoard& b, double delay) { b.schedule_reward_overlay_cleanup(delay); }, {"delay_sec"});
    // Overlay coordinates equal global ones, so the point comes back unchanged: (120, 40) gives
    // (120, 40). Code that moves or scales the overlay would have to change this conversion too.
    c.method(contract::_reward_overlay_local_from_global, [](const PuzzleBoard&, eng::Vector2 p) { return p; },
             {"global_pos"});
    c.method(contract::_get_root_reward_canvas, [](PuzzleBoard& b) { return b.root_reward_canvas(); });
    c.method(contract::_get_root_reward_fx_root, [](PuzzleBoard& b) { return b.root_reward_fx_root(); });
    c.method(contract::_get_reward_visual_parent, [](const PuzzleBoard& b) { return b.reward_visual_parent(); });
    // Builds a texture from a star image of the given size at each call and keeps none on the
    // board, so a caller that needs it often should hold on to the result.
    c.method(contract::_make_runtime_star_texture, [](const PuzzleBoard&, int size) {
        return eng::ImageTexture::create_from_image(make_star_image(size));
    }, {"size"});
    c.method(contract::_make_reward_coin_fallback, [](const PuzzleBoard&) { return make_reward_coin_fallback(); });
    c.method(contract::_make_reward_star_fallback, [](const PuzzleBoard&) { return make_reward_star_fallback(); });
    c.method(contract::_qbk_position_atmosphere_particles_aaa,
             [](PuzzleBoard& b, eng::Rect2 rect) { b.position_atmosphere_particles(rect); }, {"rect"});

    // Public operations.
    c.method(contract::qbk_apply_mobile_tablet_touch_polish_aaa, &PuzzleBoard::qbk_apply_mobile_tablet_touch_polish_aaa);
    // Four names lead to one method, so "last" and "review" also give the board as it stands at
    // the time of the call, not a stored earlier puzzle.
    for (const eng::MethodName snapshot : {contract::get_current_snapshot, contract::get_current_generated_data,
                                           contract::get_last_generated_data, contract::get_review_snapshot}) {
        c.method(snapshot, &PuzzleBoard::get_current_snapshot);
    }
    c.method(contract::get_current_sentence, &PuzzleBoard::get_current_sentence);
    c.method(contract::get_generated_sentence, &PuzzleBoard::get_current_sentence);
    // Both word names share one method as well, and get empty text when neither the payload nor
    // the chunks offer a word.
    c.method(contract::get_current_word, &PuzzleBoard::get_current_word);
    c.method(contract::get_generated_word, &PuzzleBoard::get_current_word);
    c.method(contract::qbk_export_runtime_state_aaa, &PuzzleBoard::qbk_export_runtime_state_aaa);
    // Takes the record that the export above returns. When it answers false because the pieces are
    // not there yet, the record stays pending and _qbk_apply_pending_resume_state_aaa can apply it
    // afterwards.
    c.method(contract::qbk_import_runtime_state_aaa, &PuzzleBoard::qbk_import_runtime_state_aaa, {"state"});
}

}  // namespace game::board
