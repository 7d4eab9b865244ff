// What the board offers for reading and restoring its state, and what it
// tells the home controller: the current snapshot and word, the runtime
// state record with its export, import and pending restore, and the
// throttled runtime-state notice after a drop.
#include "engine/core/string_utils.h"
#include "engine/os/clock.h"
#include "engine/os/log.h"
#include "game/board/payload_fields.h"
#include "game/board/puzzle_board.h"
#include "game/generator/generator_contract.h"
#include "game/hub/hub_contract.h"

namespace game::board {

namespace {

namespace key = game::generator::contract::keys;
namespace state = contract::runtime_state;

// Copies the board's present state out as dictionaries and puts a saved one back onto the pieces.
// Export writes one entry per live piece; import keeps the record as pending and hands over to
// apply_pending_resume_state, which matches entries to pieces by piece_id and clears the record
// once applied. A record can take effect only when the pieces exist, so an early import waits.
// While a restore runs, restoring_runtime_state_ silences notify_runtime_state_changed.
constexpr int kRuntimeStateVersion = 1;
constexpr int kMissingPieceId = -9999;

double number_or(const eng::Dictionary& entry, eng::KeyName name, double fallback) {
    const eng::Variant* value = entry.find(name);
    return value && value->is_number() ? value->to_float() : fallback;
}

}  // namespace

// ---- getters ----

eng::Dictionary PuzzleBoard::get_current_snapshot() const {
    // Starts from the generated payload, then overwrites the sentence, token and picture keys with
    // the board's present values, so a reader gets the same answer whichever of the alternative
    // names it asks for.
    eng::Dictionary snapshot = qbk_generated_payload;
    for (const eng::KeyName name : {key::sentence, key::sentence_text, key::generated_sentence_text}) {
        snapshot[name] = educational_sentence;
    }
    for (const eng::KeyName name : {key::word_tokens, key::generated_word_tokens}) snapshot[name] = custom_piece_chunks;
    const std::string picture = get_current_image_path();
    for (const eng::KeyName name : {key::image_path, key::current_image_path, key::last_image_path}) {
        snapshot[name] = picture;
    }
    if (puzzle_texture) snapshot[key::texture] = eng::Variant(puzzle_texture);
    return snapshot;
}

std::string PuzzleBoard::get_current_sentence() const { return eng::trim(educational_sentence); }

std::string PuzzleBoard::get_current_word() const {
    // The first key present decides, even when its text trims to nothing; the chunks are looked at
    // only when the payload has neither key.
    for (const eng::KeyName name : {key::word, key::alphabet_word}) {
        if (const eng::Variant* value = qbk_generated_payload.find(name)) return eng::trim(text_of(*value));
    }
    // Takes the first chunk that can serve as the word: A, is, for, Apple gives Apple, since A has
    // one character and the next two are skipped in any letter case.
    for (const std::string& chunk : custom_piece_chunks) {
        const std::string word = eng::trim(chunk);
        const std::string lower = eng::to_lower(word);
        if (eng::char_count(word) >= 2 && lower != "is" && lower != "for") return word;
    }
    return {};
}

// ---- runtime state ----

eng::Dictionary PuzzleBoard::qbk_export_runtime_state_aaa() const {
    eng::Array entries;
    for (const auto& ref : pieces) {
        QBKPuzzlePiece* piece = ref.get();
        if (!is_live_piece(piece)) continue;
        const eng::Vector2 global = piece->get_global_position();
        entries.push_back(eng::Dictionary{{state::piece_id, piece->piece_id},
                                          {state::x, piece->get_position().x},
                                          {state::y, piece->get_position().y},
                                          {state::global_x, global.x},
                                          {state::global_y, global.y},
                                          {contract::locked, piece->locked},
                                          {state::z_index, piece->get_z_index()}});
    }
    return eng::Dictionary{{state::version, kRuntimeStateVersion},
                           {state::cols, cols},
                           {state::rows, rows},
                           {state::sentence, generated_sentence_text},
                           {state::image_path, current_image_path},
                           {state::payload, qbk_generated_payload},
                           {state::payload_signature, _qbk_payload_signature_text()},
                           {state::pieces, entries}};
}

bool PuzzleBoard::qbk_import_runtime_state_aaa(const eng::Dictionary& saved) {
    if (saved.empty()) return false;
    // Stored before the check for pieces, because a later apply_pending_resume_state works from
    // this copy. False from here can therefore mean that the record is still waiting.
    pending_resume_state_ = saved;
    if (pieces.empty()) return false;
    return apply_pending_resume_state();
}

bool PuzzleBoard::apply_pending_resume_state() {
    if (pending_resume_state_.empty()) return false;
    const eng::Variant* listed = pending_resume_state_.find(state::pieces);
    const eng::Array entries = listed && listed->is_array() ? listed->as_array() : eng::Array{};
    // A record without a list of pieces stops here, before any piece is touched, and stays
    // pending.
    if (entries.empty()) return false;
    std::map<int, eng::Dictionary> by_id;
    for (const eng::Variant& item : entries) {
        if (!item.is_dictionary()) continue;
        const eng::Dictionary entry = item.as_dictionary();
        // Of two entries with the same piece_id the later one wins.
        by_id[int(number_or(entry, state::piece_id, kMissingPieceId))] = entry;
    }
    // Holds back state notices while pieces are half restored. A return added before the flag is
    // cleared would leave the notices off.
    restoring_runtime_state_ = true;
    for (const auto& ref : pieces) {
        QBKPuzzlePiece* piece = ref.get();
        if (!is_live_piece(piece)) continue;
        const auto found = by_id.find(piece->piece_id);
        if (found == by_id.end()) continue;
        const eng::Dictionary& entry = found->second;
        piece->kill_piece_tweens();  // a spawn motion would carry the piece away again
        piece->set_position({number_or(entry, state::x, piece->get_position().x),
                             number_or(entry, state::y, piece->get_position().y)});
        const eng::Variant* locked = entry.find(contract::locked);
        // A locked value that is missing or not a boolean keeps the piece's present lock. This
        // comes before the loose rest and the layer choice, which both test the lock.
        piece->set_locked(locked && locked->is_bool() ? locked->to_bool() : piece->locked);
        piece->set_scale({1, 1});
        piece->set_meta("qbk_loose_scale_aaa", 1.0);
        if (!piece->locked) rest_loose_piece(piece);
        piece->set_modulate({1, 1, 1, 1});
        // The saved layer lasts only for a loose piece; a locked one gets the locked base plus its
        // piece_id below, so a base of 100 would put piece 3 at 103.
        piece->set_z_index(int(number_or(entry, state::z_index, piece->get_z_index())));
        if (piece->locked) {
            piece->set_z_as_relative(false);
            piece->set_z_index(aaa_locked_piece_z_index + piece->piece_id);
            piece->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
        } else {
            piece->set_mouse_filter(eng::Control::MOUSE_FILTER_STOP);
        }
    }
    refresh_piece_word_visuals();
    pending_resume_state_.clear();
    restoring_runtime_state_ = false;
    eng::log::print("[PuzzleBoard] EXACT RESUME STATE RESTORED AAA -> pieces=" + std::to_string(entries.size()));
    return true;
}

// ---- controller notices ----

eng::Node* PuzzleBoard::find_controller() const {
    if (eng::Node* controller = find_in_tree("StarlingmoorRoot")) return controller;
    return find_in_tree("StarlingmoorGameController");
}

void PuzzleBoard::notify_runtime_state_changed(const std::string& reason) {
    if (restoring_runtime_state_) return;
    const auto now = std::int64_t(eng::clock::ticks_msec());
    // Notices inside the gap are dropped, not queued: with a gap of 250 ms and a notice at 1000,
    // one at 1100 is lost and one at 1250 goes out.
    if (now - last_runtime_notify_ms_ < runtime_notify_gap_ms_) return;
    // The gap starts even when no controller is found, which also limits how often the tree is
    // searched.
    last_runtime_notify_ms_ = now;
    eng::Node* controller = find_controller();
    if (controller && controller->has_method(game::hub::contract::qbk_maybe_push_runtime_state_aaa)) {
        controller->call(game::hub::contract::qbk_maybe_push_runtime_state_aaa, reason);
    }
}

}  // namespace game::board
