/*
 * Holds the settings of the puzzle session and detects when they change enough to need a new
 * puzzle. Settings arrive through the setup and mode setters, a session record or the home hub;
 * each route updates the fields, rebuilds the active record and calls mark_session_changed. That
 * method compares a signature string of the settings with the last one, and a difference raises
 * the nonce, drops the generated data and resets the board. sync_session_payload_to_generator then
 * passes the settings on, once per signature in a row. Much of this is reached by name through the
 * bindings at the end.
 */
#include "game/session/puzzle_session_manager.h"

#include <algorithm>

#include "engine/core/format.h"
#include "engine/core/string_utils.h"
#include "engine/os/clock.h"
#include "engine/os/log.h"
#include "engine/scene/class_registry.h"
#include "game/board/board_contract.h"
#include "game/generator/generator_contract.h"
#include "game/hub/hub_contract.h"
#include "game/services/record_fields.h"
#include "game/session/puzzle_module.h"
#include "game/session/session_contract.h"
#include "game/session/session_rules.h"

namespace game::session {
namespace {

using services::text_of;

namespace key = contract;
using services::first_present;

// Least time between two log lines of the generator sync, in milliseconds: ten seconds.
constexpr std::uint64_t kGeneratorSyncLogGapMsec = 10000;


// How the generator sync hands the session over, by the setter it finds.
enum class SyncArgs { SessionRecord, Setup, Mode };
// Pairs a method a generator may have with the arguments that method expects.
struct GeneratorSetter {
    eng::MethodName name;
    SyncArgs args;
};
// Listed by priority, since the sync calls the first one the generator has. The forms that carry
// most come first: the whole record, then the five setup values, then the mode alone.
const GeneratorSetter kGeneratorSetters[] = {
    {key::set_quillbrook_session_payload, SyncArgs::SessionRecord},
    {key::qbk_set_session_payload, SyncArgs::SessionRecord},
    {generator::contract::set_quillbrook_puzzle_setup, SyncArgs::Setup},
    {generator::contract::set_qbk_puzzle_setup, SyncArgs::Setup},
    {generator::contract::set_quillbrook_puzzle_mode, SyncArgs::Mode},
    {generator::contract::set_puzzle_mode, SyncArgs::Mode},
};

// Tried in this order; reset_board_runtime_payload calls the first one the board has and then
// stops.
const eng::MethodName kBoardClearers[] = {
    board::contract::clear_board,    board::contract::clear_puzzle,         board::contract::reset_board,
    board::contract::reset_puzzle,   board::contract::clear_runtime_pieces, board::contract::clear_layers,
    board::contract::remove_all_pieces,
};

// Child nodes of the board that are emptied by hand when it has none of the clearing methods.
const char* const kBoardLayers[] = {"PiecesLayer", "TargetsLayer", "PreviewLayer"};

}  // namespace

// The piece count and the three setup tokens of an incoming session record,
// each from its first present key, else the session's own value.
PuzzleSessionManager::IncomingSetup PuzzleSessionManager::read_incoming_setup(const eng::Dictionary& in) const {
    // The plain key wins over the selected one: a record with both piece_style and
    // selected_piece_style uses piece_style. The last argument is the fallback handed to
    // clean_token.
    const auto token = [&](eng::KeyName plain, eng::KeyName selected, const std::string& current, const char* fallback) {
        return clean_token(text_of(first_present(in, {plain, selected}, current)), fallback);
    };
    return IncomingSetup{
        clamp_piece_count(first_present(in, {key::piece_count, key::selected_piece_count}, qbk_selected_piece_count).to_int()),
        token(key::piece_style, key::selected_piece_style, qbk_selected_piece_style, "classic"),
        token(key::puzzle_size, key::selected_puzzle_size, qbk_selected_puzzle_size, "auto_fullscreen"),
        token(key::background_theme, key::selected_background_theme, qbk_selected_background_theme, "turquoise"),
    };
}

// Callers format the line before this check, so the formatting runs even when debug_print is off.
void PuzzleSessionManager::log(const std::string& line) const { eng::log::print_if(debug_print, "[PSM] " + line); }

// ---- signature and record ----

std::string PuzzleSessionManager::session_signature() const {
    // Fields are joined as world, sub mode, mode, level, category, engine, piece count, style,
    // size and theme. They pass through the rules again here, because the bound properties expose
    // the raw fields. Category and engine come from the rules and not from the stored fields, so a
    // special category text does not change the signature by itself.
    return eng::format("%s|%s|%s|%d|%s|%s|%d|%s|%s|%s", world_rule(qbk_session_world, qbk_session_mode),
                       sub_mode_rule(qbk_session_sub_mode, qbk_session_mode), normalize_mode(qbk_session_mode),
                       clamp_level(qbk_session_level), category_rule(qbk_session_mode, qbk_session_sub_mode),
                       engine_rule(qbk_session_mode, qbk_session_sub_mode), clamp_piece_count(qbk_selected_piece_count),
                       clean_token(qbk_selected_piece_style, "classic"),
                       clean_token(qbk_selected_puzzle_size, "auto_fullscreen"),
                       clean_token(qbk_selected_background_theme, "turquoise"));
}

// Computes the signature the session would get from a record, without changing any field. The
// format and field order must stay the same as in session_signature, because
// set_quillbrook_session_payload compares the two strings.
std::string PuzzleSessionManager::signature_of(const eng::Dictionary& in) const {
    // The mode is settled first, since the world, sub mode, category and engine rules below all
    // take it as input.
    const std::string mode = normalize_mode(
        text_of(first_present(in, {key::mode, key::puzzle_mode, key::sub_mode}, qbk_session_mode)));
    const std::string world = world_rule(text_of(first_present(in, {key::world}, qbk_session_world)), mode);
    // Without a sub mode key the record's own mode is the starting point, not the sub mode of the
    // running session.
    const std::string sub = sub_mode_rule(text_of(first_present(in, {key::sub_mode, key::subworld}, mode)), mode);
    const int level = clamp_level(first_present(in, {key::level, key::english_level}, qbk_session_level).to_int());
    // An explicit category or engine in the record is used as it stands after trimming; a missing
    // or blank one is derived from the mode and sub mode.
    std::string category = eng::trim(text_of(in.get(key::category.text, "")));
    if (category.empty()) category = category_rule(mode, sub);
    std::string engine = eng::trim(text_of(in.get(key::engine.text, "")));
    if (engine.empty()) engine = engine_rule(mode, sub);
    const IncomingSetup setup = read_incoming_setup(in);
    return eng::format("%s|%s|%s|%d|%s|%s|%d|%s|%s|%s", world, sub, mode, level, category, engine, setup.piece_count,
                       setup.piece_style, setup.puzzle_size, setup.background_theme);
}

// Takes a snapshot of the fields, so a record built earlier does not follow later changes. The
// nonce and the pending flag are copied too, which is why invalidate_runtime_for_new_world
// rebuilds the record after changing them.
eng::Dictionary PuzzleSessionManager::build_session_payload() const {
    return eng::Dictionary{
        {key::world, qbk_session_world},
        {key::sub_mode, qbk_session_sub_mode},
        {key::mode, qbk_session_mode},
        {key::level, qbk_session_level},
        {key::category, qbk_session_category},
        {key::runtime_type, qbk_session_runtime_type},
        {key::engine, qbk_session_engine},
        {key::age_group, qbk_session_age_group},
        {key::piece_count, qbk_selected_piece_count},
        {key::piece_style, qbk_selected_piece_style},
        {key::puzzle_size, qbk_selected_puzzle_size},
        {key::background_theme, qbk_selected_background_theme},
        {key::session_bridge, "PuzzleSessionManager_TrueMultiWorldRegeneration_AAA"},
        {key::session_signature_key, session_signature()},
        {key::session_nonce, _session_generation_nonce_aaa},
        {key::force_regeneration_pending, _force_regeneration_pending_aaa},
        {key::max_live_load_seconds, 3},
        {key::target_runtime_feel, "instant_0_2_to_1_0_seconds"},
    };
}

// Replaces the whole record. Keys that build_session_payload does not write, such as the
// progress_index copied in by set_quillbrook_session_payload, are lost here.
void PuzzleSessionManager::rebuild_session_payload() { _active_session_payload = build_session_payload(); }

// Builds the record on first use, so callers get a filled one even before any setter has run.
eng::Dictionary PuzzleSessionManager::get_quillbrook_session_payload() {
    if (_active_session_payload.empty()) rebuild_session_payload();
    return _active_session_payload;
}

// ---- setters ----

void PuzzleSessionManager::set_mode_from_setup(const std::string& normalized_mode) {
    // Expects a mode that has already gone through normalize_mode. World and sub mode are derived
    // from it with an empty input, which discards earlier values, and they must be set before the
    // three lines that read the sub mode. Level, age group and the selected piece settings stay as
    // they are.
    qbk_session_mode = normalized_mode;
    qbk_session_world = world_rule("", normalized_mode);
    qbk_session_sub_mode = sub_mode_rule("", normalized_mode);
    qbk_session_category = category_rule(qbk_session_mode, qbk_session_sub_mode);
    qbk_session_runtime_type = runtime_type_rule(qbk_session_mode, qbk_session_sub_mode);
    qbk_session_engine = engine_rule(qbk_session_mode, qbk_session_sub_mode);
}

void PuzzleSessionManager::set_quillbrook_puzzle_setup(const std::string& mode, int piece_count,
                                                       const std::string& piece_style, const std::string& puzzle_size,
                                                       const std::string& background_theme) {
    // Inputs are cleaned before the comparison below, so another spelling that cleans to the same
    // setup does not count as a change.
    const std::string m = normalize_mode(mode);
    const int count = clamp_piece_count(piece_count);
    const std::string style = clean_token(piece_style, "classic");
    const std::string size = clean_token(puzzle_size, "auto_fullscreen");
    const std::string theme = clean_token(background_theme, "turquoise");
    // An identical setup leaves everything alone, including a world or sub mode that came from a
    // session record. The test for an empty record lets the first call through even when it
    // repeats the default values.
    if (m == qbk_session_mode && count == qbk_selected_piece_count && style == qbk_selected_piece_style &&
        size == qbk_selected_puzzle_size && theme == qbk_selected_background_theme && !_active_session_payload.empty())
        return;
    set_mode_from_setup(m);
    qbk_selected_piece_count = count;
    qbk_selected_piece_style = style;
    qbk_selected_puzzle_size = size;
    qbk_selected_background_theme = theme;
    // Must come before mark_session_changed, which leaves the record untouched when the signature
    // is the same as before.
    rebuild_session_payload();
    mark_session_changed("setup_set");
    log(eng::format("SESSION SETUP SET ONCE AAA -> mode=%s pieces=%d style=%s size=%s theme=%s", m, count, style,
                    size, theme));
}

// Changes the mode and what derives from it; the selected piece count, style, size and theme are
// kept. Repeating the current mode does nothing once a record exists.
void PuzzleSessionManager::set_quillbrook_puzzle_mode(const std::string& mode) {
    const std::string m = normalize_mode(mode);
    if (m == qbk_session_mode && !_active_session_payload.empty()) return;
    set_mode_from_setup(m);
    rebuild_session_payload();
    mark_session_changed("mode_set");
    log(eng::format("SESSION MODE SET AAA -> mode=%s world=%s sub=%s engine=%s", qbk_session_mode, qbk_session_world,
                    qbk_session_sub_mode, qbk_session_engine));
}

// Handles three cases: an empty payload just makes sure a record exists, one with the current
// signature updates the position keys, and any other is taken over field by field.
void PuzzleSessionManager::set_quillbrook_session_payload(const eng::Dictionary& payload) {
    if (payload.empty()) {
        if (_active_session_payload.empty()) rebuild_session_payload();
        return;
    }
    // Keys outside the signature do not count as a difference. A payload that changes nothing but
    // age_group therefore ends in this branch, and its age group is not taken over.
    if (signature_of(payload) == session_signature()) {
        if (_active_session_payload.empty()) rebuild_session_payload();
        // These keys tell how far the player is, not which puzzle is wanted. They go straight into
        // the record, so moving from question 3 to 4 does not raise the nonce or clear the board.
        for (eng::KeyName pass : {key::progress_index, key::question_index, key::route_position,
                                  key::language_route_position}) {
            if (const eng::Variant* value = payload.find(pass.text)) _active_session_payload.set(pass.text, *value);
        }
        return;
    }
    const std::string mode =
        eng::trim(text_of(first_present(payload, {key::mode, key::puzzle_mode, key::sub_mode}, qbk_session_mode)));
    const std::string world = eng::trim(text_of(first_present(payload, {key::world}, qbk_session_world)));
    const std::string sub =
        eng::trim(text_of(first_present(payload, {key::sub_mode, key::subworld}, qbk_session_sub_mode)));
    // Blank text leaves a field as it was. The mode must be stored first, because the world and
    // sub mode rules read the new value; a payload without a world sends the old world through the
    // rule with the new mode.
    if (!mode.empty()) qbk_session_mode = normalize_mode(mode);
    if (!world.empty()) qbk_session_world = world_rule(world, qbk_session_mode);
    if (!sub.empty()) qbk_session_sub_mode = sub_mode_rule(sub, qbk_session_mode);
    qbk_session_level =
        clamp_level(first_present(payload, {key::level, key::english_level}, qbk_session_level).to_int());
    // Uses the trimmed payload text, or the given value when that is missing or blank. The derived
    // values below depend on the mode and sub mode stored above, so these calls cannot move up.
    const auto text_or = [&](eng::KeyName name, const std::string& derived) {
        std::string value = eng::trim(text_of(payload.get(name.text, "")));
        return value.empty() ? derived : value;
    };
    qbk_session_category = text_or(key::category, category_rule(qbk_session_mode, qbk_session_sub_mode));
    qbk_session_runtime_type = text_or(key::runtime_type, runtime_type_rule(qbk_session_mode, qbk_session_sub_mode));
    qbk_session_engine = text_or(key::engine, engine_rule(qbk_session_mode, qbk_session_sub_mode));
    // Falls back in two steps: the payload, then the session's present age group, then "general"
    // if both are blank.
    qbk_session_age_group = text_or(key::age_group, eng::trim(qbk_session_age_group));
    if (qbk_session_age_group.empty()) qbk_session_age_group = "general";
    // Setup keys missing from the payload fall back to the current selection.
    const IncomingSetup setup = read_incoming_setup(payload);
    qbk_selected_piece_count = setup.piece_count;
    qbk_selected_piece_style = setup.piece_style;
    qbk_selected_puzzle_size = setup.puzzle_size;
    qbk_selected_background_theme = setup.background_theme;
    rebuild_session_payload();
    mark_session_changed("payload_received");
    log(eng::format("SESSION PAYLOAD RECEIVED AAA -> world=%s sub=%s mode=%s level=%d engine=%s category=%s",
                    qbk_session_world, qbk_session_sub_mode, qbk_session_mode, qbk_session_level, qbk_session_engine,
                    qbk_session_category));
}

// Copies the player's choices from the controller node into the session. Without a controller
// nothing happens, and a property the controller lacks leaves the matching session value as it is.
void PuzzleSessionManager::pull_home_hub_selection() {
    eng::Node* controller = find_controller();
    if (controller == nullptr) return;
    bool changed = false;
    // An empty optional means the property does not exist, which the callers below treat as no
    // choice made.
    const auto read = [controller](eng::KeyName name) -> std::optional<eng::Variant> {
        if (!controller->has_property(name.text)) return std::nullopt;
        return controller->get(name.text);
    };
    if (auto mode = read(hub::contract::selected_puzzle_mode); mode && !eng::trim(text_of(*mode)).empty()) {
        const std::string m = normalize_mode(text_of(*mode));
        if (m != qbk_session_mode) {
            qbk_session_mode = m;
            changed = true;
        }
    }
    // Zero and negative counts are ignored, so a hub without a selection cannot overwrite the
    // session's count.
    if (auto count = read(hub::contract::selected_piece_count)) {
        const long long value = count->to_int();
        if (value > 0 && value != qbk_selected_piece_count) {
            qbk_selected_piece_count = clamp_piece_count(value);
            changed = true;
        }
    }
    // The current field value serves as the fallback for clean_token, in place of the fixed
    // defaults the setters use.
    const auto pull_token = [&](eng::KeyName name, std::string& field) {
        auto value = read(name);
        if (!value) return;
        const std::string token = clean_token(text_of(*value), field);
        if (token != field) {
            field = token;
            changed = true;
        }
    };
    pull_token(hub::contract::selected_piece_style, qbk_selected_piece_style);
    pull_token(hub::contract::selected_puzzle_size_mode, qbk_selected_puzzle_size);
    pull_token(hub::contract::selected_background_theme, qbk_selected_background_theme);
    // With no record yet the method goes on even when all choices match, so that one gets built.
    if (!changed && !_active_session_payload.empty()) return;
    // World, sub mode, category, runtime type and engine are derived from the mode again, even if
    // just a style or theme changed. Values that a session record had set for them are replaced.
    set_mode_from_setup(qbk_session_mode);
    rebuild_session_payload();
    mark_session_changed("home_hub_pull");
    log(eng::format("HOME HUB SELECTION PULLED AAA -> world=%s sub=%s mode=%s engine=%s", qbk_session_world,
                    qbk_session_sub_mode, qbk_session_mode, qbk_session_engine));
}

// ---- change detection ----

void PuzzleSessionManager::mark_session_changed(const std::string& reason) {
    // With no signature stored yet, the current one becomes the baseline: the record is rebuilt,
    // but the nonce stays and the board is not reset. Later calls invalidate the runtime when the
    // signature differs, so callers may call this after any update. The reason text goes into the
    // log and does not affect the outcome.
    const std::string signature = session_signature();
    if (_last_session_signature_aaa.empty()) {
        _last_session_signature_aaa = signature;
        rebuild_session_payload();
        return;
    }
    if (signature == _last_session_signature_aaa) return;
    // Copied because the next line overwrites the member, while the log line still needs the old
    // text.
    const std::string old_signature = _last_session_signature_aaa;
    _last_session_signature_aaa = signature;
    invalidate_runtime_for_new_world(reason, old_signature, signature);
}

// Discards what belonged to the previous settings and asks for a new puzzle. If the nonce was 4,
// it becomes 5, and the rebuilt record carries session_nonce 5 with the pending flag set.
void PuzzleSessionManager::invalidate_runtime_for_new_world(const std::string& reason, const std::string& old_signature,
                                                            const std::string& new_signature) {
    ++_session_generation_nonce_aaa;
    _force_regeneration_pending_aaa = true;
    _last_generated_data.clear();
    _last_image_path.clear();
    // The new settings start with a full number of retries, whatever the previous ones had used
    // up.
    _retry_left = max_retries;
    _apply_in_progress = false;
    _apply_run.end_all();
    // The board has to be looked up before the reset, which does nothing without one.
    resolve_nodes_light();
    reset_board_runtime_payload();
    // Comes after the nonce and flag changes, or the record would still show the old generation.
    rebuild_session_payload();
    log(eng::format("TRUE SESSION REGENERATION AAA -> reason=%s old=%s new=%s nonce=%d", reason, old_signature,
                    new_signature, _session_generation_nonce_aaa));
}

// A board that is already held is kept, whereas the generator is looked up again whenever the held
// node fails is_valid_generator.
void PuzzleSessionManager::resolve_nodes_light() {
    if (!_board) _board = resolve_board();
    if (!is_valid_generator(_generator.get())) _generator = resolve_generator();
}

void PuzzleSessionManager::reset_board_runtime_payload() {
    eng::Node* board_node = _board.get();
    if (board_node == nullptr) return;
    // Two names for the same step; the first one present is called. This happens even before the
    // session has started.
    for (eng::MethodName reset : {board::contract::qbk_force_payload_signature_reset,
                                  board::contract::force_payload_signature_reset}) {
        if (board_node->has_method(reset)) {
            board_node->call(reset);
            break;
        }
    }
    // Visuals are cleared only once a session has been started. The board is tested again here and
    // after the next call, because a method called on it may have freed it.
    if (!_started_once || !eng::is_instance_valid(board_node)) return;
    if (board_node->has_method(board::contract::qbk_clear_active_runtime_visuals_aaa))
        board_node->call(board::contract::qbk_clear_active_runtime_visuals_aaa);
    if (!eng::is_instance_valid(board_node)) return;
    // One clearing method is enough, so the layers below are not touched when any of these exists.
    for (eng::MethodName clear : kBoardClearers) {
        if (board_node->has_method(clear)) {
            board_node->call(clear);
            return;
        }
    }
    // Last resort for a board without clearing methods: each known layer is emptied child by
    // child, and a missing layer is skipped.
    for (const char* layer_name : kBoardLayers) {
        eng::Node* layer = board_node->get_node_or_null(eng::NodePath(layer_name));
        if (layer == nullptr) continue;
        for (eng::Node* child : layer->get_children()) child->queue_free();
    }
}

// ---- generator sync ----

void PuzzleSessionManager::sync_session_payload_to_generator() {
    // Passes the session to the generator once for each change of signature. Without a valid
    // generator it returns before the signature is stored, so a later call still delivers the
    // session.
    eng::Node* target = _generator.get();
    if (!is_valid_generator(target)) return;
    if (_active_session_payload.empty()) rebuild_session_payload();
    const std::string signature = session_signature();
    if (signature == _qbk_last_generator_sync_signature_aaa) return;
    // Stored before the search, so a generator with none of the setters is not searched again for
    // the same signature.
    _qbk_last_generator_sync_signature_aaa = signature;
    for (const GeneratorSetter& setter : kGeneratorSetters) {
        if (!target->has_method(setter.name)) continue;
        switch (setter.args) {
            case SyncArgs::SessionRecord: target->call(setter.name, _active_session_payload); break;
            case SyncArgs::Setup:
                target->call(setter.name, qbk_session_mode, qbk_selected_piece_count, qbk_selected_piece_style,
                             qbk_selected_puzzle_size, qbk_selected_background_theme);
                break;
            case SyncArgs::Mode: target->call(setter.name, qbk_session_mode); break;
        }
        // The breaks inside the switch leave just the switch; this one ends the loop, so a
        // generator with several setters gets one call.
        break;
    }
    const std::uint64_t now = eng::clock::ticks_msec();
    // The first line is logged at once, later ones after more than the gap. With the last line at
    // 5000 ms, a sync at 15000 is silent and one at 15001 is logged. debug_print is tested first,
    // so silent runs do not move the time mark.
    if (debug_print && (!_last_sync_log_msec || now - *_last_sync_log_msec > kGeneratorSyncLogGapMsec)) {
        _last_sync_log_msec = now;
        log(eng::format("GENERATOR SESSION SYNC AAA -> mode=%s engine=%s level=%d category=%s", qbk_session_mode,
                        qbk_session_engine, qbk_session_level, qbk_session_category));
    }
}

// ---- reflection ----

void PuzzleSessionManager::bind_members(eng::ClassInfo& c) {
    using Self = PuzzleSessionManager;
    // Several names lead to the same method, so callers using any of them get the same behaviour.
    // The four defaults belong to the arguments after mode, which must be given; the three texts
    // match the fallbacks used in set_quillbrook_puzzle_setup.
    for (eng::MethodName name : {key::set_quillbrook_puzzle_setup, key::set_qbk_puzzle_setup, key::qbk_set_puzzle_setup})
        c.method(name, &Self::set_quillbrook_puzzle_setup,
                 {"mode", "piece_count", "piece_style", "puzzle_size", "background_theme"},
                 {24, "classic", "auto_fullscreen", "turquoise"});
    for (eng::MethodName name : {key::set_quillbrook_puzzle_mode, key::set_puzzle_mode, key::qbk_set_puzzle_mode})
        c.method(name, &Self::set_quillbrook_puzzle_mode, {"mode"});
    // All three names take the full record and go through the same signature check.
    for (eng::MethodName name :
         {key::set_quillbrook_session_payload, key::qbk_set_session_payload, key::set_session_payload})
        c.method(name, &Self::set_quillbrook_session_payload, {"payload"});
    c.method(key::get_quillbrook_session_payload, &Self::get_quillbrook_session_payload);
    c.method(key::session_signature, &Self::session_signature);
    c.method(key::build_session_payload, &Self::build_session_payload);
    c.method(key::mark_session_changed, &Self::mark_session_changed, {"reason"});
    c.method(key::pull_home_hub_selection, &Self::pull_home_hub_selection);
    c.method(key::sync_session_payload_to_generator, &Self::sync_session_payload_to_generator);
    c.method(key::force_regenerate_after_mode_change, &Self::force_regenerate_after_mode_change, {"expected_nonce"});
    c.method(key::find_starlingmoor_controller, &Self::find_controller);
    c.method(key::resolve_board, &Self::resolve_board);
    c.method(key::resolve_library, &Self::resolve_library);
    c.method(key::resolve_generator, &Self::resolve_generator);
    c.method(key::ensure_generator_script, &Self::ensure_generator_script, {"node"});
    for (eng::MethodName name : {key::start_session, key::start, key::begin_session, key::start_game_flow,
                                 key::start_game_overlay})
        c.method(name, &Self::start_session);
    c.method(key::force_apply_now, &Self::force_apply_now);
    c.method(key::apply_current_puzzle, &Self::apply_current_puzzle);
    for (eng::MethodName name : {key::resume_session, key::resume_game_overlay}) c.method(name, &Self::resume_session);
    for (eng::MethodName name : {key::pause_session, key::pause_game_overlay}) c.method(name, &Self::pause_session);
    c.method(key::stop_session, &Self::stop_session);
    c.method(key::next_puzzle, &Self::next_puzzle);
    for (eng::MethodName name : {key::hard_stop_and_reset_world, key::prepare_clean_start})
        c.method(name, &Self::hard_stop_and_reset_world, {"reason"}, {"unknown"});
    c.method(key::set_board_node, &Self::set_board_node, {"board"});
    c.method(key::set_start_index, &Self::set_start_index, {"value"});
    // The single default applies to daily_seconds; total_completed has to be passed.
    c.method(key::set_lifetime_progress, &Self::set_lifetime_progress, {"total_completed", "daily_seconds"}, {0});
    // Small lambdas expose private fields for reading where the class has no getter bound.
    c.method(key::get_current_puzzle_index, [](Self& m) { return m._current_index; });
    c.method(key::get_last_generated_data, &Self::get_last_generated_data);
    c.method(key::get_lifetime_completed_total, [](Self& m) { return m._lifetime_completed_total; });
    c.method(key::get_daily_seconds_used, [](Self& m) { return m._daily_seconds_used; });
    c.method(key::get_current_image_path, &Self::get_current_image_path);
    c.method(key::is_economy_gate_active, &Self::is_economy_gate_active);
    c.method(key::can_play_now, &Self::can_play_now);
    c.method(key::register_daily_play_seconds, &Self::register_daily_play_seconds, {"delta_seconds"});
    c.method(key::is_jackpot_goal_reached, &Self::is_jackpot_goal_reached);
    for (eng::MethodName name : {key::finalize_generated_board_deferred, key::finalize_static_board_deferred,
                                 key::finalize_board_ready_deferred})
        c.method(name, &Self::finalize_deferred, {"apply_id", "pass"}, {0});
    c.method(key::piece_rescue_signature, &Self::piece_rescue_signature);
    c.method(key::set_debug_print, [](Self& m, bool value) { m.debug_print = value; }, {"value"});
    // The four session signals share one argument list, so a single handler can serve them all.
    for (eng::SignalName name : {key::session_started, key::session_paused, key::session_resumed, key::session_advanced})
        c.signal(name, {"index", "image_path"});

    // These texts are the names by which the fields are found, so renaming one breaks whoever uses
    // the old name.
    c.property("board_node_path", &Self::board_node_path);
    c.property("puzzle_library_path", &Self::puzzle_library_path);
    c.property("puzzles_folder_path", &Self::puzzles_folder_path);
    c.property("puzzles_prefix", &Self::puzzles_prefix);
    c.property("puzzles_ext", &Self::puzzles_ext);
    c.property("puzzles_count", &Self::puzzles_count);
    c.property("allow_generated_without_new_image", &Self::allow_generated_without_new_image);
    c.property("start_index", &Self::start_index);
    c.property("retry_interval_sec", &Self::retry_interval_sec);
    c.property("max_retries", &Self::max_retries);
    c.property("auto_boot_on_ready", &Self::auto_boot_on_ready);
    c.property("auto_start_on_ready", &Self::auto_start_on_ready);
    c.property("debug_print", &Self::debug_print);
    c.property("economy_rules_start_puzzle", &Self::economy_rules_start_puzzle);
    c.property("max_daily_seconds_after_gate", &Self::max_daily_seconds_after_gate);
    c.property("final_jackpot_goal_puzzle", &Self::final_jackpot_goal_puzzle);
    c.property("sync_with_starlingmoor", &Self::sync_with_starlingmoor);
    c.property("generator_node_path", &Self::generator_node_path);
    c.property("generated_puzzle_start_index", &Self::generated_puzzle_start_index);
    c.property("generated_content_locale", &Self::generated_content_locale);
    c.property("generated_content_age", &Self::generated_content_age);
    // The session fields are bound directly, without the setters above. Writing one does not
    // rebuild the record by itself; for a field that is part of the signature, a later
    // mark_session_changed notices the difference and does so.
    c.property("qbk_session_world", &Self::qbk_session_world);
    c.property("qbk_session_sub_mode", &Self::qbk_session_sub_mode);
    c.property("qbk_session_mode", &Self::qbk_session_mode);
    c.property("qbk_session_level", &Self::qbk_session_level);
    c.property("qbk_session_category", &Self::qbk_session_category);
    c.property("qbk_session_runtime_type", &Self::qbk_session_runtime_type);
    c.property("qbk_session_engine", &Self::qbk_session_engine);
    c.property("qbk_session_age_group", &Self::qbk_session_age_group);
    c.property("qbk_selected_piece_count", &Self::qbk_selected_piece_count);
    c.property("qbk_selected_piece_style", &Self::qbk_selected_piece_style);
    c.property("qbk_selected_puzzle_size", &Self::qbk_selected_puzzle_size);
    c.property("qbk_selected_background_theme", &Self::qbk_selected_background_theme);
    c.property(key::current_index, &Self::_current_index);
    c.property(key::last_image_path, &Self::_last_image_path);
}

// Also registers the puzzle module classes, so one call covers both sets.
void register_session_classes() {
    eng::class_registry::register_class<PuzzleSessionManager>({"core/PuzzleSessionManager"});
    register_puzzle_module_classes();
}

}  // namespace game::session
