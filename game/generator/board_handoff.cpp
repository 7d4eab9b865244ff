// The board hand-off: resolves the payload's picture, finishes the board
// form of the payload (picture path, polished sentence and tokens,
// highlight keys, bookkeeping keys) and gives payload, picture and path to
// the board by method where it offers one and by property where it has one.
#include "engine/core/format.h"
#include "engine/core/string_utils.h"
#include "engine/os/clock.h"
#include "engine/os/log.h"
#include "game/board/board_contract.h"
#include "game/generator/generator_contract.h"
#include "game/generator/lesson_text.h"
#include "game/generator/letter_pictures.h"
#include "game/generator/authority_word.h"
#include "game/generator/puzzle_generator.h"
#include "game/generator/world_modes.h"
#include "game/lessons/lessons_contract.h"
#include "game/services/record_fields.h"

namespace game::generator {
namespace {

using services::first_present;
using services::text_of;
namespace k = contract::keys;
namespace board_api = board::contract;

// Age in milliseconds up to which, inclusive, an identical hand-off counts as a repeat.
constexpr std::uint64_t QBK_DUPLICATE_BOARD_APPLY_WINDOW_MS_AAA = 1500;

namespace prop = contract::board_properties;
constexpr eng::KeyName kBoardPayload = prop::qbk_generated_payload;
constexpr eng::KeyName kBoardTextureProperties[] = {prop::puzzle_texture, prop::source_texture, prop::texture};
constexpr eng::KeyName kBoardPathProperties[] = {prop::puzzle_image_path, prop::image_path, prop::source_image_path,
                                                 prop::current_image_path};

void set_if_has(eng::Node* board, eng::KeyName name, const eng::Variant& value) {
    if (board->has_property(name.text)) board->set(name.text, value);
}

void call_if_offered(eng::Node* board, eng::MethodName name) {
    if (board->has_method(name)) board->call(name);
}

// Consecutive stopwatch: each lap returns the microseconds since the previous one and moves the
// mark, so the laps leave no gaps and add up to the final mark minus the first.
struct Stages {
    std::uint64_t mark = eng::clock::ticks_usec();
    std::uint64_t lap() {
        const std::uint64_t now = eng::clock::ticks_usec();
        const std::uint64_t span = now - mark;
        mark = now;
        return span;
    }
};

}  // namespace

// Identifies a hand-off by board, puzzle, route position, mode, picture path, sentence and piece
// settings. Payloads that differ only in other fields, such as their tokens, get the same
// signature and can count as repeats. An empty result stands for a null board.
std::string PuzzleGenerator::board_apply_signature(eng::Node* board, const eng::Dictionary& data) const {
    if (board == nullptr) return {};
    return eng::format(
        "%d|%d|%d|%s|%s|%s|%d|%s|%s", board->get_instance_id(),
        first_present(data, {k::puzzle_id, k::generated_puzzle_id}, 0).to_int(),
        first_present(data, {k::language_priority_position, k::route_position, k::completed_total}, -1).to_int(),
        active_mode(), eng::trim(text_of(first_present(data, {k::selected_image_path, k::image_path, k::file_name}, ""))),
        eng::trim(text_of(first_present(data, {k::sentence_text, k::generated_sentence_text}, ""))),
        qbk_active_piece_count, qbk_active_piece_style, qbk_active_puzzle_size);
}

// This check also records: when it returns false, the hand-off is already remembered as the latest
// one. The caller must then carry it out or call forget_board_apply. A detected repeat does not
// renew the time, so with identical calls at 0, 1000 and 1600 ms the second is skipped and the
// third runs, being 1600 ms after the recorded one.
bool PuzzleGenerator::is_duplicate_board_apply(eng::Node* board, const eng::Dictionary& data) {
    const std::string signature = board_apply_signature(board, data);
    // Leaving here on an empty signature also keeps a null board away from the dereferences below.
    if (signature.empty()) return false;
    const std::uint64_t now = eng::clock::ticks_msec();
    // A repeat counts only while the board still holds what the last hand-off gave it.
    const bool board_holds_it =
        board->has_property(kBoardTextureProperties[0].text) && !board->get(kBoardTextureProperties[0].text).is_nil() &&
        board->has_property(kBoardPayload.text) && !board->get(kBoardPayload.text).as_dictionary().empty();
    if (signature == _last_apply_signature && board->get_instance_id() == _last_apply_board &&
        now - _last_apply_msec <= QBK_DUPLICATE_BOARD_APPLY_WINDOW_MS_AAA && board_holds_it)
        return true;
    _last_apply_signature = signature;
    _last_apply_board = board->get_instance_id();
    _last_apply_msec = now;
    return false;
}

// Only clears away an earlier "GeneratedVisual" child; no scene is built, and callers get null in
// every case.
eng::Node* PuzzleGenerator::build_visual_scene(eng::Node* parent, const eng::Dictionary& /*data*/) {
    if (parent == nullptr) return nullptr;
    if (eng::Node* old = parent->get_node_or_null(eng::NodePath("GeneratedVisual"))) old->queue_free();
    return nullptr;
}

// Makes the next hand-off run even if it equals the last one.
void PuzzleGenerator::forget_board_apply() {
    _last_apply_signature.clear();
    _last_apply_board = 0;
    _last_apply_msec = 0;
}

// Methods and properties are not alternatives here: a board that offers a setter and also has the
// matching property receives the picture through both. The same holds for the path.
void PuzzleGenerator::set_texture_on_board(eng::Node* board, const eng::Ref<eng::Texture2D>& texture,
                                           const std::string& path) {
    if (board == nullptr) return;
    // The cast shares ownership with the texture, so the variant keeps the picture alive while it
    // is held.
    const eng::Variant picture = std::static_pointer_cast<eng::Object>(texture);
    for (eng::MethodName setter : {board_api::set_puzzle_texture, board_api::set_source_texture}) {
        if (board->has_method(setter)) board->call(setter, picture);
    }
    if (board->has_method(board_api::set_current_image_path)) board->call(board_api::set_current_image_path, path);
    for (eng::KeyName name : kBoardTextureProperties) set_if_has(board, name, picture);
    for (eng::KeyName name : kBoardPathProperties) set_if_has(board, name, path);
    call_if_offered(board, board_api::qbk_force_payload_signature_reset);
}

// Works on a copy and follows one of three routes. Simple worlds end with no sentence or tokens of
// their own, a ready language payload keeps its text, and everything else has its sentence settled
// first and its tokens cut from that. The steps are ordered because the lessons code may return a
// whole new payload, so values read before such a call must be read again after it.
eng::Dictionary PuzzleGenerator::polish_board_payload(const eng::Dictionary& puzzle_data,
                                                      const std::string& board_path) {
    eng::Dictionary payload = puzzle_data;
    payload.erase(k::visual_objects.text);
    payload.erase(k::generated_visual_objects.text);
    // A painted similar card carries its scene key in its label (a cached card too).
    constexpr std::string_view kCardLabel = "PSYCHOLOGY_SIMILAR_CARD:";
    if (eng::begins_with(_last_selected_real_photo_path, kCardLabel)) {
        // The scene key is the text up to the next colon: "PSYCHOLOGY_SIMILAR_CARD:farm:3" gives
        // "farm". Without a second colon the whole remainder is the key.
        const std::string rest = _last_selected_real_photo_path.substr(kCardLabel.size());
        const eng::Variant held = payload.get(k::real_scene, eng::Dictionary());
        // An existing scene keeps its other fields and only its key is replaced; a value of
        // another type gives way to a new dictionary.
        eng::Dictionary scene = held.is_dictionary() ? held.as_dictionary() : eng::Dictionary();
        scene.set(k::scene_key, rest.substr(0, rest.find(':')));
        payload.set(k::real_scene, scene);
    }
    const std::string mode = active_mode();
    const bool simple = is_simple_mode(mode);
    // Ready takes language mode and both flags together. Such a payload skips the image truth
    // step, the sentence builder and the highlight keys.
    const bool ready = mode == QBK_WORLD_LANGUAGE &&
                       payload.get(k::language_independent_pipeline_ready, false).to_bool() &&
                       payload.get(k::language_payload_authoritative, false).to_bool();
    // An empty answer from the lessons code leaves the payload as it was, so a call without a
    // result can't wipe it.
    const auto make_sentence_free = [&] {
        if (eng::Dictionary freed = call_lessons(lessons::contract::make_simple_world_sentence_free, {payload, mode});
            !freed.empty())
            payload = std::move(freed);
    };
    std::string sentence = eng::trim(text_of(payload.get(k::sentence_text, "")));
    // Clearing the local sentence as well keeps the old text from coming back through later steps.
    if (simple) {
        make_sentence_free();
        sentence.clear();
    } else if (mode == QBK_WORLD_LANGUAGE && !ready && !payload.get(k::kids_language_az_520_lock, false).to_bool()) {
        // The lessons code may change the sentence to suit the picture, which is why it is read
        // again below with the earlier one as fallback. The lock flag keeps a payload out of this
        // step.
        if (eng::Dictionary truth = call_lessons(lessons::contract::apply_image_truth_to_payload,
                                                 {payload, board_path, mode});
            !truth.empty())
            payload = std::move(truth);
        sentence = eng::trim(text_of(first_present(payload, {k::sentence_text, k::generated_sentence_text}, sentence)));
    }
    // Taken after the possible payload swap, so the word belongs to the text in use, and before
    // the sentence and token keys it may be drawn from are overwritten.
    const std::string authority = extract_authority_word(payload);

    std::string polished;
    if (ready) {
        polished = eng::trim(text_of(payload.get(k::sentence_text, sentence)));
    } else if (mode == QBK_WORLD_LANGUAGE) {
        // The sentence found so far stands when there are no lesson engines or they lack the
        // method. Otherwise their answer replaces it, even when that answer is empty.
        polished = sentence;
        if (eng::Node* engines = lesson_engines();
            engines && engines->has_method(lessons::contract::language_build_payload_sentence))
            polished = text_of(engines->call(lessons::contract::language_build_payload_sentence, authority, sentence,
                                             payload.get(k::english_level, 1), mode));
    } else if (!simple) {
        // Other modes keep their own sentence and fall back to the generated sentence, then the
        // voice line, when it is blank.
        polished = sentence;
        if (eng::trim(polished).empty())
            polished = eng::trim(text_of(first_present(payload, {k::generated_sentence_text, k::voice_line}, "")));
    }

    eng::PackedStringArray tokens;
    if (ready) {
        // Stored tokens of a ready payload are kept as they are; the sentence is split only when
        // there are none.
        tokens = variant_to_packed_string_array(first_present(payload, {k::word_tokens, k::generated_word_tokens}));
        if (tokens.empty() && !polished.empty()) tokens = tokenize_sentence(polished);
    } else if (!simple) {
        tokens = tokenize_sentence(polished);
    }

    // Every path, sentence and token alias is written, even with an empty value, so readers of
    // different keys see the same content and nothing stale is left over.
    for (eng::KeyName name : {k::selected_image_path, k::image_path, k::last_image_path}) payload.set(name, board_path);
    for (eng::KeyName name : {k::sentence_text, k::generated_sentence_text, k::voice_line}) payload.set(name, polished);
    for (eng::KeyName name : {k::word_tokens, k::generated_word_tokens}) payload.set(name, tokens);

    // The sentence-free step has to run again for simple worlds because the loops above have just
    // written the sentence and token keys back. A ready language payload takes this branch too,
    // passing its own mode.
    if (!simple && !ready) payload.merge(highlight_meta(authority, polished, mode));
    else make_sentence_free();

    // These keys come last because make_sentence_free can swap in another dictionary, which might
    // lack them.
    payload.set(k::semantic_payload_version, "AAA_LANGUAGE_FIRST_LIVE_OWNER_ALL_DEVICES_V3");
    payload.set(k::puzzle_mode, mode);
    payload.set(k::home_hub_mode, mode);
    payload.set(k::selected_piece_count, qbk_active_piece_count);
    payload.set(k::selected_piece_style, qbk_active_piece_style);
    payload.set(k::selected_puzzle_size, qbk_active_puzzle_size);
    payload.set(k::selected_background_theme, qbk_active_background_theme);
    payload.set(k::single_commander, "PuzzleGenerator_LanguageFirstLivePayloadOwner");
    payload.set(k::max_live_load_seconds, 1);
    payload.set(k::fast_runtime_version, "AAA_GLOBAL_ULTRA_FAST_RUNTIME_FINAL_V1");
    payload.set(k::fast_runtime_owner, "PuzzleGenerator_UltraFastRuntime");
    payload.set(k::dictionary_live_enabled, true);
    payload.set(k::review_live_enabled, true);
    return payload;
}

// True means the board has this puzzle, including when a repeat was skipped; false means a null
// board or no picture. The picture is built before anything is written, so a failed build leaves
// the board as it was. After that the payload is finished and handed over, followed by paths,
// texts and picture.
bool PuzzleGenerator::apply_to_board(eng::Node* board, const eng::Dictionary& puzzle_data) {
    if (board == nullptr) return false;
    Stages stages;
    const std::uint64_t started = stages.mark;
    const std::int64_t puzzle_id = puzzle_data.get(k::puzzle_id, 0).to_int();
    if (is_duplicate_board_apply(board, puzzle_data)) {
        eng::log::print_if(debug_prints && qbk_fast_print_cache_hits,
                           eng::format("[PuzzleGenerator] DUPLICATE BOARD APPLY SKIPPED AAA -> puzzle_id=%d", puzzle_id));
        return true;
    }
    const std::uint64_t duplicate_check = stages.lap();

    // This member is read back after the build as the chosen path. Clearing it first keeps the
    // previous puzzle's path from being taken for this one's.
    _last_selected_real_photo_path.clear();
    const eng::Ref<eng::Texture2D> texture = build_generated_texture(puzzle_data, board_canvas_size());
    const std::uint64_t texture_build = stages.lap();
    if (!texture) {
        log("LOCAL PHOTO DATASET LOCK FAILED -> no usable image in " + real_scene_asset_root);
        // The duplicate check has already recorded this hand-off. Without forgetting it, a quick
        // retry could be skipped as done while the board still shows an older picture.
        forget_board_apply();
        return false;
    }

    // With no recorded path the board gets none (never the picture folder).
    std::string board_path = eng::trim(_last_selected_real_photo_path);
    // For an opening payload a prepared picture name decides the path. The member is updated along
    // with the local because polish_board_payload looks at it for the card label.
    if (is_opening_a_payload(puzzle_data)) {
        const std::string prepared = opening_a_picture_name(puzzle_data, true);
        if (!prepared.empty()) {
            board_path = safe_picture_path(real_scene_asset_root, prepared);
            _last_selected_real_photo_path = board_path;
            log(eng::format("OPENING A PREPARED PICTURE HANDED TO BOARD AAA -> path=%s word=%s", board_path,
                            text_of(puzzle_data.get(k::word, ""))));
        }
    }

    eng::Dictionary payload = puzzle_data;
    // This lap covers choosing the path as well as copying the payload.
    const std::uint64_t payload_duplicate = stages.lap();
    payload = polish_board_payload(payload, board_path);
    const std::uint64_t payload_polish = stages.lap();
    // Sentence and tokens are read back from the finished payload, so the separate board
    // properties agree with it.
    const std::string polished = text_of(payload.get(k::sentence_text, ""));
    const eng::Variant tokens = payload.get(k::word_tokens);

    // The setter is preferred, and the property is written directly only on a board without that
    // method.
    if (board->has_method(board_api::set_generated_payload)) board->call(board_api::set_generated_payload, payload);
    else set_if_has(board, kBoardPayload, payload);
    const std::uint64_t board_payload_set = stages.lap();

    set_if_has(board, prop::current_image_path, board_path);
    set_if_has(board, prop::source_image_path, board_path);
    set_if_has(board, prop::generated_sentence_text, polished);
    set_if_has(board, prop::generated_word_tokens, tokens);
    const std::uint64_t board_property_set = stages.lap();

    set_texture_on_board(board, texture, board_path);
    const std::uint64_t texture_set = stages.lap();

    set_if_has(board, prop::educational_sentence, polished);
    set_if_has(board, prop::custom_piece_chunks, tokens);
    // Simple worlds have no sentence, so their pieces carry no text.
    set_if_has(board, prop::enable_piece_text, !is_simple_mode(active_mode()));
    const std::uint64_t final_properties = stages.lap();

    // set_texture_on_board already asked for this reset, but sentence, chunk and piece text
    // properties have been written since, so it is repeated after the last write.
    call_if_offered(board, board_api::qbk_force_payload_signature_reset);
    const std::uint64_t signature_reset = stages.lap();

    // The total ends at the last lap, so it equals the sum of the nine spans and leaves out the
    // time spent on logging.
    log(eng::format("APPLY BOARD DEEP TIMING AAA -> duplicate_check=%dus texture_build=%dus payload_duplicate=%dus "
                    "payload_polish=%dus board_payload_set=%dus board_property_set=%dus texture_set=%dus "
                    "final_properties=%dus signature_reset=%dus total=%dus",
                    duplicate_check, texture_build, payload_duplicate, payload_polish, board_payload_set,
                    board_property_set, texture_set, final_properties, signature_reset, stages.mark - started));
    log(eng::format("applied to board puzzle_id=%d texture=(%d, %d)", puzzle_id, texture->get_width(),
                    texture->get_height()));
    return true;
}

}  // namespace game::generator
