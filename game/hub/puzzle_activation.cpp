// The activation pipeline: START's setup goes to the session manager, which
// generates and builds the puzzle on the board mounted in the live host.
// Also the finders for the session manager and the generator, and the
// generator's warm-up budget.
#include <algorithm>

#include "engine/core/format.h"
#include "engine/core/string_utils.h"
#include "engine/loader/resource_loader.h"
#include "engine/os/clock.h"
#include "engine/render/viewport.h"
#include "engine/scene/class_registry.h"
#include "engine/scene/scene_tree.h"
#include "game/account/account_contract.h"
#include "game/board/board_contract.h"
#include "game/generator/generator_contract.h"
#include "game/hub/hub_contract.h"
#include "game/hub/later_shares.h"
#include "game/hub/starlingmoor_game_controller.h"
#include "game/hub/world_places.h"
#include "game/session/session_contract.h"

namespace game::hub {

namespace sc = session::contract;
namespace gc = generator::contract;

namespace {

constexpr const char* kModulePath = "qbk_root_master/Boot/GameKernel/ModuleRegistry/PuzzleModule";
// Tried from the top, and the first path that exists wins, so the order is the preference when a
// tree holds more than one.
constexpr const char* kSessionManagerPaths[] = {
    "qbk_root_master/Boot/GameKernel/ModuleRegistry/PuzzleModule/PuzzleSessionManager",
    "qbk_root/Boot/GameKernel/ModuleRegistry/PuzzleModule/PuzzleSessionManager",
    "MainGame/GameShell/PresentationRoot/PuzzleRoot/PuzzleSessionManager",
};
constexpr const char* kGeneratorPaths[] = {
    "qbk_root_master/Boot/GameKernel/ModuleRegistry/PuzzleModule/PuzzleGenerator",
    "qbk_root/Boot/GameKernel/ModuleRegistry/PuzzleModule/PuzzleGenerator",
    "qbk_root_master/MainGame/StarlingmoorRoot/StarlingmoorRuntimeLayer/StarlingmoorRuntimeRoot/"
    "LivePuzzleForeground/PuzzleGenerator",
    "qbk_root_master/MainGame/GameShell/PresentationRoot/PuzzleRoot/PuzzleGenerator",
};
constexpr std::string_view kSessionComponent = "PuzzleSessionManager";
constexpr std::string_view kBoardComponent = "PuzzleBoard";
constexpr std::string_view kGeneratorComponent = "core/PuzzleGenerator";

// The first offered of the methods, called with the arguments; false when none is offered.
bool call_first_offered(eng::Node* node, std::initializer_list<eng::MethodName> methods, const eng::VariantList& args = {}) {
    for (const eng::MethodName& method : methods) {
        if (node->has_method(method)) {
            // At most one call is made: a node with both start_session and start gets
            // start_session alone. The return value is dropped, so true means that a method was
            // called, not that it succeeded.
            node->callv(method, args);
            return true;
        }
    }
    return false;
}

void set_if_declared(eng::Node* node, std::string_view property, const eng::Variant& value) {
    if (node != nullptr && node->has_property(property)) node->set(property, value);
}

// Tests a node before its children, and one child's whole branch before the next child. With
// several matches the outermost one on the earliest branch wins. A null start gives null.
eng::Node* walk_depth_first(eng::Node* node, const std::function<bool(eng::Node*)>& match) {
    if (node == nullptr) return nullptr;
    if (match(node)) return node;
    for (eng::Node* child : node->get_children()) {
        if (eng::Node* hit = walk_depth_first(child, match)) return hit;
    }
    return nullptr;
}

// The puzzle board of the fixed tree is a placeholder until play first needs it.
eng::Node* with_board_behaviour(eng::Node* board) {
    // The method doubles as the mark of a real board, so a board that has its behaviour comes back
    // untouched and repeated calls cost little.
    if (board == nullptr || board->has_method(board::contract::build_puzzle)) return board;
    eng::Node* attached = eng::class_registry::attach_behaviour(board, kBoardComponent);
    // Attaching may give back a different node, so callers must go on with the returned pointer.
    // If nothing could be attached they get the placeholder.
    return attached != nullptr ? attached : board;
}

// The generator of the fixed tree is a placeholder too; the warm-up needs the
// real one before the first START.
eng::Node* with_generator_behaviour(eng::Node* generator) {
    if (generator == nullptr || generator->has_method(gc::ultra_fast_warmup_now)) return generator;
    eng::Node* attached = eng::class_registry::attach_behaviour(generator, kGeneratorComponent);
    return attached != nullptr ? attached : generator;
}

// One line of the warm-up table: which reasons it covers and the budget the generator gets for
// them. Lines are tried in order and the first match counts.
struct WarmupRow {
    std::vector<const char*> fragments;  // empty: any reason
    bool enabled;
    int generations, textures;
    bool warm_now;
};

// Finds the budget by looking for a fragment anywhere in the reason, which must already be in
// lower case. Order decides between several matches: "home_ready" contains both "ready" and "home"
// and takes the first row, with the warm-up off. "setup_open" takes the setup row with 2
// generations, and "resume" matches no fragment and falls to the last row.
const WarmupRow& warmup_row_for(const std::string& reason) {
    static const std::vector<WarmupRow> rows{
        {{"ready", "boot"}, false, 1, 0, false}, {{"home"}, true, 1, 0, true}, {{"setup"}, true, 2, 0, true},
        {{"start"}, true, 2, 1, true},           {{}, true, 1, 0, true},
    };
    for (const WarmupRow& row : rows) {
        // A row without fragments ends the search, so it has to stay last; rows below it would be
        // out of reach.
        if (row.fragments.empty()) return row;
        for (const char* fragment : row.fragments) {
            if (reason.find(fragment) != std::string::npos) return row;
        }
    }
    return rows.back();
}

}  // namespace

bool StarlingmoorGameController::language_world_selected() const {
    // Trimmed and lowered first, so " Language " counts as the language world too.
    return eng::to_lower(eng::trim(_qbk_selected_puzzle_mode)) == "language";
}

bool StarlingmoorGameController::_object_has_property(const eng::Object* object, std::string_view name) {
    return object != nullptr && object->has_property(name);
}

eng::Node* StarlingmoorGameController::_qbk_find_node_by_name_recursive_aaa(eng::Node* start, const std::string& name) {
    return walk_depth_first(start, [&](eng::Node* n) { return n->get_name() == name; });
}

void StarlingmoorGameController::_qbk_refresh_fast_start_runtime_cache_aaa() {
    FastStartCache& cache = _fast_start;
    // The ready flag alone isn't enough: session, board and display must still be there as well.
    // If one is missing, the look-up runs again.
    if (cache.ready && cache.session && cache.board && cache.display_root) return;
    eng::Node* root = get_tree() ? get_tree()->get_root() : nullptr;
    if (root == nullptr) return;
    const std::string module = kModulePath;
    cache.module = root->get_node_or_null(eng::NodePath(module));
    cache.session = root->get_node_or_null(eng::NodePath(module + "/PuzzleSessionManager"));
    cache.flow = root->get_node_or_null(eng::NodePath(module + "/PuzzleFlowController"));
    // A board already held is kept. The activation stores the one with its behaviour attached,
    // which need not be the node the path leads to.
    if (!cache.board) cache.board = root->get_node_or_null(eng::NodePath(module + "/PuzzleBoard"));
    eng::Control* display = _resolve_live_mount_parent_final();
    // An existing mount parent is preferred; the foreground host is asked for only when there is
    // none.
    cache.display_root = display != nullptr ? display : _ensure_live_puzzle_foreground_host_final();
    // The board isn't required for ready, because the activation has other ways to find it.
    cache.ready = cache.session && cache.display_root;
}

std::string StarlingmoorGameController::_qbk_fast_start_fit_signature_now_aaa() const {
    // Joins everything the fit is keyed on, so a change of screen size, piece count, style, puzzle
    // size or theme gives a new text. Without a viewport the size is zero.
    const eng::Vector2 size = get_viewport() ? get_viewport()->get_visible_rect().size : eng::Vector2();
    return eng::format("%s|%s|%s|%s|%s", size, qbk_selected_piece_count,
                       qbk_selected_piece_style, qbk_selected_puzzle_size_mode, qbk_selected_background_theme);
}

void StarlingmoorGameController::_qbk_apply_universal_puzzle_viewport_fit_once_aaa() {
    const std::string signature = _qbk_fast_start_fit_signature_now_aaa();
    const auto now = std::int64_t(eng::clock::ticks_msec());
    // Skips the fit only if the signature is unchanged and the last fit is recent. The time is
    // that of the last real fit, not of the last call, so a steady run of calls still fits again
    // once the reuse time is over.
    if (signature == _fast_start.fit_signature && now - _fast_start.fit_ms <= QBK_FAST_START_FIT_REUSE_MS_AAA) return;
    _fast_start.fit_signature = signature;
    _fast_start.fit_ms = now;
    _qbk_apply_universal_puzzle_viewport_fit_aaa();
}

// Takes START from the chosen setup to a running session: it finds the board and display, attaches
// the board's behaviour, mounts the board if needed, reveals the branches and starts the session
// manager. A missing display, board or session ends it through fail; on success the check of the
// start is deferred.
void StarlingmoorGameController::_activate_puzzle_gameplay() {
    if (!_fast_start.ready) _qbk_refresh_fast_start_runtime_cache_aaa();
    FastStartCache& cache = _fast_start;
    eng::Node* board = cache.board.get();
    // The board is looked for in three places: the cache, the board in play, and then by name
    // under the display, which is why the display is settled before the last one.
    if (board == nullptr && _active_puzzle_board) board = _active_puzzle_board.get();
    eng::Control* display = cache.display_root.get();
    if (display == nullptr) {
        display = _ensure_live_puzzle_foreground_host_final();
        cache.display_root = display;
    }
    if (board == nullptr && display != nullptr) board = _qbk_find_node_by_name_recursive_aaa(display, "PuzzleBoard");
    // Each failing exit goes through here, so a failed attempt doesn't leave the started flag or
    // the time marks set as if it were still under way.
    const auto fail = [this](const std::string& status) {
        set_status(status);
        _puzzle_activation_started = false;
        _puzzle_activation_started_ms = 0;
        _qbk_start_pressed_measurement_ms_aaa = 0;
    };
    if (display == nullptr) return fail("Puzzle display host not found");
    if (board == nullptr) return fail("Puzzle board not found");
    // Done before mounting and binding, since the returned node may be another one. It is cached
    // at once so that later STARTs use the same node.
    board = with_board_behaviour(board);
    cache.board = board;

    _qbk_reveal_branch(display);
    _qbk_force_foreground_layer(display, 300);
    // A board already in play under this display stays where it is, so a repeated START doesn't
    // mount and bind it a second time.
    if (_active_puzzle_board.get() != board || board->get_parent() != display) {
        _qbk_mount_board_to_live_surface_final(board, display);
        _qbk_prepare_puzzle_board_paths(board);
        _bind_active_puzzle_board(board);
    }
    // The strip belongs to the puzzle: shown now, not when a value next
    // changes (a second START begins at the same values as the last one).
    if (_hud_strip) _hud_strip->show();
    _update_runtime_hud_state(0.0);
    defer([this] { _qbk_android_touch_controls_rescue_aaa(); });
    // The module, session and flow nodes may be missing and are skipped; the board is known to be
    // there by now.
    for (eng::Node* node : {cache.module.get(), cache.session.get(), cache.flow.get(), board}) {
        if (node != nullptr) _qbk_reveal_branch(node);
    }
    _qbk_push_live_screen_aaa();
    // The cached session may be null or still without its behaviour: the callee finds, upgrades or
    // creates one.
    if (!_qbk_start_session_manager_final(cache.session.get(), board)) return fail("Puzzle session manager not ready");
    set_status("Loading puzzle...");
    defer([this] { _qbk_universal_start_verify(0); });
}

// Goes from the most exact search to the loosest: the known paths, then the name anywhere in the
// tree, then what a node can do. Returns null without a tree.
eng::Node* StarlingmoorGameController::_qbk_find_puzzle_session_manager_final() const {
    eng::Node* root = get_tree() ? get_tree()->get_root() : nullptr;
    if (root == nullptr) return nullptr;
    for (const char* path : kSessionManagerPaths) {
        if (eng::Node* node = root->get_node_or_null(eng::NodePath(path))) return node;
    }
    if (eng::Node* node = _qbk_find_node_by_name_recursive_aaa(root, "PuzzleSessionManager")) return node;
    return walk_depth_first(root, [](eng::Node* n) {
        // The last resort finds a manager under another name. Both methods are required, so a node
        // that merely has a start_session of its own doesn't pass.
        return n->has_method(sc::start_session) && n->has_method(sc::get_last_generated_data);
    });
}

eng::Node* StarlingmoorGameController::_qbk_find_puzzle_generator_mode_owner_aaa(eng::Node* session) const {
    eng::Node* root = get_tree() ? get_tree()->get_root() : nullptr;
    if (root == nullptr) return nullptr;
    for (const char* path : kGeneratorPaths) {
        if (eng::Node* node = root->get_node_or_null(eng::NodePath(path))) return node;
    }
    if (session != nullptr) {
        for (eng::Node* child : session->get_children()) {
            // Compared in lower case and as a part of the name, so a child called
            // "CorePuzzleGenerator2" is found. The search of the whole tree below needs the exact
            // name.
            if (eng::to_lower(child->get_name()).find("puzzlegenerator") != std::string::npos) return child;
        }
    }
    return _qbk_find_node_by_name_recursive_aaa(root, "PuzzleGenerator");
}

// Returns a session that can be started, or null. It tries the given node, then that node with the
// session behaviour attached, then a newly created one. The result may differ from the argument,
// so the caller has to store it.
eng::Node* StarlingmoorGameController::_qbk_ensure_runtime_session_manager_final(eng::Node* session,
                                                                                 eng::Node* board) {
    const auto usable = [](eng::Node* n) {
        // Only these two methods count, fewer than the start call tries later: a node offering
        // just begin_session is upgraded or replaced.
        return n != nullptr && (n->has_method(sc::start_session) || n->has_method(sc::start));
    };
    if (usable(session)) return session;
    if (session != nullptr) {
        if (eng::Node* upgraded = eng::class_registry::attach_behaviour(session, kSessionComponent); usable(upgraded)) {
            log_line("SESSION MANAGER UPGRADED AAA -> " + upgraded->get_path());
            return upgraded;
        }
    }
    // A new manager goes next to the board, under the same parent; the tree's root serves when the
    // board has no parent.
    eng::Node* parent = board != nullptr && board->get_parent() != nullptr ? board->get_parent()
                                                                            : (get_tree() ? get_tree()->get_root() : nullptr);
    eng::Node* created = parent != nullptr ? eng::class_registry::create_node(kSessionComponent) : nullptr;
    if (created == nullptr) return nullptr;
    // This name differs from the one the name search looks for. A later search finds this node by
    // its methods, or the caller uses the pointer it stored.
    created->set_name("PuzzleSessionManagerRuntime");
    parent->add_child(created);
    log_line("SESSION MANAGER CREATED AAA -> " + created->get_path());
    return usable(created) ? created : nullptr;
}

// Hands the chosen setup over in two ways: as metas on the nodes and through whichever setup
// method the session offers. The values are cleaned once at the top, so both ways carry the same
// ones.
void StarlingmoorGameController::_qbk_apply_home_setup_to_mode_owner_aaa(eng::Node* session, eng::Node* board) {
    std::string mode = eng::to_lower(eng::trim(_qbk_selected_puzzle_mode));
    if (mode.empty()) mode = "language";
    // At least one piece, even if the setting is 0 or negative.
    const int piece_count = std::max(1, qbk_selected_piece_count);
    const std::string style = eng::to_lower(eng::trim(qbk_selected_piece_style));
    const std::string size = eng::to_lower(eng::trim(qbk_selected_puzzle_size_mode));
    const std::string theme = eng::to_lower(eng::trim(qbk_selected_background_theme));
    if (session != nullptr) {
        session->set_meta(sc::meta_home_hub_mode, mode);
        session->set_meta(sc::meta_puzzle_mode, mode);
        session->set_meta(sc::meta_piece_count, piece_count);
        session->set_meta(sc::meta_piece_style, style);
        session->set_meta(sc::meta_puzzle_size, size);
        session->set_meta(sc::meta_background_theme, theme);
        if (mode == "language") {
            // The route marks are written for the language world alone; the position is floored at
            // 0 for the reader.
            session->set_meta(contract::language_route_position_meta, std::max(0, _qbk_language_route_position_aaa));
            session->set_meta(contract::language_route_law_id_meta, std::string(QBK_LANGUAGE_ROUTE_LAW_ID_AAA));
        }
        if (!call_first_offered(session, {sc::set_quillbrook_puzzle_setup, sc::set_qbk_puzzle_setup},
                                {mode, piece_count, style, size, theme})) {
            // Reached only when no full setup method exists. These methods take the mode alone, so
            // the piece count, style, size and theme then travel in the metas.
            call_first_offered(session, {sc::set_quillbrook_puzzle_mode, sc::set_puzzle_mode}, {mode});
        }
    }
    if (board != nullptr) {
        board->set_meta(sc::meta_home_hub_mode, mode);
        board->set_meta(sc::meta_puzzle_mode, mode);
        board->set_meta(sc::meta_piece_count, piece_count);
    }
}

// The common way into a puzzle for START, RESET and the resume fallback. It settles the session,
// hands over the setup, works out the start index, gives the session its board and properties and
// calls its start method last. Either argument may be null. False means that there is no board, no
// usable session or no start method.
bool StarlingmoorGameController::_qbk_start_session_manager_final(eng::Node* session, eng::Node* board) {
    if (board == nullptr) board = _active_puzzle_board.get();
    if (board == nullptr) return false;
    if (session == nullptr) session = _qbk_find_puzzle_session_manager_final();
    // Runs even for a session just found, since a placeholder at the right path has no start
    // method yet.
    session = _qbk_ensure_runtime_session_manager_final(session, board);
    if (session == nullptr) return false;
    _active_puzzle_session = session;
    // The cache follows the session in play, so the next START gets the upgraded or created node
    // and not the old placeholder.
    if (_fast_start.session.get() != session) _fast_start.session = session;
    _qbk_apply_home_setup_to_mode_owner_aaa(session, board);

    // Each world goes on after its own last solved puzzle: the language world
    // along its route, every other world from its solved records. One count
    // shared by the worlds sent a world back to puzzles solved before, as
    // soon as another world with fewer solved puzzles was played between.
    const bool language = language_world_selected();
    int index = 1;
    if (language) {
        _qbk_language_route_position_aaa = std::max(0, _qbk_language_route_position_aaa);
        // The position counts from 0 and the index from 1: position 0 starts puzzle 1, position 12
        // starts puzzle 13.
        index = _qbk_language_route_position_aaa + 1;
    } else {
        index = next_place_in_world(review_snapshots(), _qbk_selected_puzzle_mode);
    }
    // The index in play is the current one in every world: the completion
    // counts on from it.
    _current_question_index = index;
    _qbk_active_index_authority_aaa = index;
    _puzzle_in_play_number = index;
    // The board must be known before the start call. A session without the method gets the board's
    // path through its property instead, if it has one.
    if (session->has_method(sc::set_board_node)) {
        session->call(sc::set_board_node, board);
    } else if (session->has_property(sc::board_node_path)) {
        session->set(sc::board_node_path, eng::NodePath(board->get_path()));
    }
    // Looked up after the session is settled, because the session's children are among the places
    // searched.
    eng::Node* generator = _qbk_find_puzzle_generator_mode_owner_aaa(session);
    if (!language && generator != nullptr && generator->has_method(gc::remember_world_solved_puzzles)) {
        // The world's memories of what it showed were emptied on the way
        // here: its solved puzzles go back in, so none comes again.
        generator->call(gc::remember_world_solved_puzzles,
                        solved_records_of_world(review_snapshots(), _qbk_selected_puzzle_mode));
    }
    if (language) {
        for (eng::Node* node : {generator, session}) {
            // The generator may be missing; the session still gets the marks.
            if (node == nullptr) continue;
            node->set_meta(contract::language_route_position_meta, _qbk_language_route_position_aaa);
            node->set_meta(contract::language_route_law_id_meta, std::string(QBK_LANGUAGE_ROUTE_LAW_ID_AAA));
        }
    }
    if (session->has_method(sc::set_start_index)) {
        session->call(sc::set_start_index, index);
    } else {
        set_if_declared(session, sc::start_index, index);
    }
    const std::string mode = eng::to_lower(eng::trim(_qbk_selected_puzzle_mode));
    // The last two tests compare beginnings, so "simple_shapes" counts, while "language" has to
    // match in full.
    const bool generated_world = mode == "language" || mode.starts_with("psychology") || mode.starts_with("simple_");
    set_if_declared(session, sc::generated_content_locale, _selected_locale_code);
    set_if_declared(session, sc::generated_content_age, _get_profile_age_safe());
    // Generated worlds start the generated puzzles at index 1, the others at 31.
    set_if_declared(session, sc::generated_puzzle_start_index, generated_world ? 1 : 31);
    set_if_declared(session, sc::allow_generated_without_new_image, true);
    // Switched off so that the explicit call below does the starting, after the whole setup is in
    // place.
    set_if_declared(session, sc::auto_start_on_ready, false);
    if (session->has_method(sc::set_lifetime_progress)) {
        session->call(sc::set_lifetime_progress, _puzzle_completed_total, _daily_seconds_used);
    }
    // Tried in order of preference and only the first one offered is called, so a session with
    // several of them isn't started twice.
    if (call_first_offered(session, {sc::start_session, sc::start, sc::begin_session, sc::start_game_flow,
                                     sc::force_apply_now})) {
        return true;
    }
    log_line("SESSION START AAA -> no start method on " + session->get_path());
    return false;
}

void StarlingmoorGameController::_qbk_set_generator_property_if_exists_aaa(eng::Node* generator,
                                                                           std::string_view property,
                                                                           const eng::Variant& value) {
    set_if_declared(generator, property, value);
}

void StarlingmoorGameController::_qbk_apply_5sec_boot_warmup_budget_aaa(const std::string& reason) {
    // Lowered because the table's fragments are in lower case: "Home_Shown" takes the home row,
    // with 1 generation, no textures and a warm-up now.
    const WarmupRow& row = warmup_row_for(eng::to_lower(eng::trim(reason)));
    eng::Node* generator = _qbk_find_puzzle_generator_mode_owner_aaa();
    if (row.warm_now) {
        // Only rows that warm now turn the placeholder into the real generator; a "boot" reason
        // just sets values on whatever node is there.
        generator = with_generator_behaviour(generator);
        // The board's sounds decode on workers; the board's first START takes them.
        for (const char* file : board::contract::sound_files) eng::loader::request(file);
    }
    // Placed after the sound requests, which are useful even when no generator is found.
    if (generator == nullptr) return;
    _qbk_set_generator_property_if_exists_aaa(generator, gc::ultra_fast_boot_warmup_enabled, row.enabled);
    _qbk_set_generator_property_if_exists_aaa(generator, gc::ultra_fast_boot_warmup_generations, row.generations);
    _qbk_set_generator_property_if_exists_aaa(generator, gc::ultra_fast_boot_warmup_textures, row.textures);
    _qbk_set_generator_property_if_exists_aaa(generator, gc::ultra_fast_boot_warmup_max_ms_per_step, 4);
    // The budget is written before this exit, so it also reaches a generator that isn't warmed
    // now, and a deferred warm-up finds it already set.
    if (!row.warm_now) return;
    Ref<eng::Node> target(generator);
    defer([this, target] { _qbk_run_warmup_after_start_up_aaa(target); });
}

// The start-up's own frames carry the hub's screens; the warm-up follows them.
eng::Task StarlingmoorGameController::_qbk_run_warmup_after_start_up_aaa(Ref<eng::Node> target) {
    // Waits only while the start-up has begun and isn't complete. If it never began, the warm-up
    // runs at once, and leaving the tree ends the wait.
    while (!_qbk_post_home_deferred_boot_complete_aaa && _qbk_post_home_deferred_boot_started_aaa && is_inside_tree())
        co_await eng::next_frame(this);
    // The generator may have gone during the wait, or may still be a placeholder without the
    // method.
    if (!target || !target->has_method(gc::ultra_fast_warmup_now)) co_return;
    // A blank locale, spaces included, becomes "en"; any other goes on as it is, untrimmed.
    const std::string locale = eng::trim(_selected_locale_code).empty() ? "en" : _selected_locale_code;
    // The route position START will hand over, so the warm-up prepares that puzzle's picture.
    target->set_meta(contract::language_route_position_meta, std::max(0, _qbk_language_route_position_aaa));
    // The solved count, age and locale are read after the wait, so a profile loaded during the
    // start-up is taken into account.
    target->call(gc::ultra_fast_warmup_now, std::max(0, _puzzle_completed_total), _get_profile_age_safe(), locale);
}

}  // namespace game::hub
