// The session run: applying the puzzle of the current index to the board
// (generated, or a numbered packaged picture), the board build, and the
// ready handshake that counts the board's pieces. Every deferred or
// signalled step carries the apply serial it belongs to and does nothing
// once a newer apply, a regeneration or a hard stop has raised it.
#include <algorithm>

#include "engine/core/format.h"
#include "engine/core/string_utils.h"
#include "engine/os/clock.h"
#include "engine/os/files.h"
#include "engine/render/canvas_item.h"
#include "engine/render/texture.h"
#include "engine/scene/callable.h"
#include "game/board/board_contract.h"
#include "game/generator/generator_contract.h"
#include "game/services/record_fields.h"
#include "game/session/puzzle_session_manager.h"
#include "game/session/session_contract.h"

namespace game::session {
namespace {

using services::text_of;
namespace key = contract;
namespace gen = generator::contract;
namespace prop = generator::contract::board_properties;

// Passes are numbered from 0 and the last one still looks, so 8 means nine looks with eight frames
// between them.
constexpr int QBK_SESSION_READY_CHECK_MAX_PASSES_AAA = 8;
constexpr int kVisualWalkLimit = 12;
// Only the first of these that the board offers is connected, so the order is the preference.
const eng::SignalName QBK_BOARD_BUILD_READY_SIGNAL_CANDIDATES_AAA[] = {
    key::board_puzzle_built, key::board_built,         key::board_build_completed,
    key::board_build_finished, key::board_runtime_ready, key::board_pieces_ready};
const eng::SignalName kCompletionSignals[] = {key::board_puzzle_solved, key::puzzle_completed, key::board_completed,
                                              key::board_solved};
const char* const kBoardLayers[] = {"PiecesLayer", "TargetsLayer", "PreviewLayer"};
const char* const kWalkStops[] = {"StarlingmoorRuntimeRoot", "StarlingmoorRoot", "qbk_root_master"};
// apply_static_puzzle writes the first of these that the board has, while board_texture reads on
// until one holds a texture.
const eng::KeyName kTextureProperties[] = {prop::puzzle_texture, prop::source_texture, prop::texture};
const eng::KeyName kImagePathProperties[] = {prop::puzzle_image_path, prop::image_path, prop::source_image_path};
const char* const kStaticExtensions[] = {"png", "jpg", "jpeg", "webp"};

std::string node_text(const eng::Node* node) { return node ? node->get_path() : std::string("NULL"); }

// Null when the value holds no resource or one of another kind.
eng::Ref<eng::Texture2D> texture_of(const eng::Variant& value) {
    return std::dynamic_pointer_cast<eng::Texture2D>(value.as_resource());
}

// Null and nodes that are not canvas items fall out at the cast, so a failed find_child can be
// passed in directly. Both colours are reset as well, because an item faded to zero alpha would
// stay unseen although visible.
void make_visible(eng::Node* node) {
    auto* item = dynamic_cast<eng::CanvasItem*>(node);
    if (item == nullptr) return;
    item->set_visible(true);
    item->set_modulate({1, 1, 1, 1});
    item->set_self_modulate({1, 1, 1, 1});
}

}  // namespace

// ---- node resolution ----

void PuzzleSessionManager::resolve_runtime_nodes() {
    // Nodes already held are kept, but the generator is tested again each time. The board must
    // come before the generator, since resolve_generator may use the board's parent as the place
    // for a new node.
    if (!_board) _board = resolve_board();
    if (!_library) _library = resolve_library();
    if (!is_valid_generator(_generator.get())) _generator = resolve_generator();
    if (_board) {
        try_connect_board_completed();
        connect_board_build_ready_event();
    }
}

void PuzzleSessionManager::try_connect_board_completed() {
    eng::Node* board_node = _board.get();
    // While the flag is set no further connection is made. Together with stopping at the first
    // signal found, this keeps one solved puzzle from advancing the session twice when a board
    // emits several of these signals.
    if (_signal_connected || board_node == nullptr) return;
    for (eng::SignalName signal : kCompletionSignals) {
        if (!board_node->has_signal(signal)) continue;
        board_node->connect(signal, eng::Callable::from_vararg(this, [this](const eng::VariantList&) -> eng::Variant {
            on_board_completed();
            return {};
        }));
        _signal_connected = true;
        log(eng::format("connected signal=%s", signal.text));
        return;
    }
}

void PuzzleSessionManager::on_board_completed() {
    log("board completed -> next");
    // The solved puzzle's visuals are cleared before next_puzzle moves on, on boards that offer
    // the method.
    if (eng::Node* board_node = _board.get();
        board_node && board_node->has_method(board::contract::qbk_clear_active_runtime_visuals_aaa))
        board_node->call(board::contract::qbk_clear_active_runtime_visuals_aaa);
    next_puzzle();
}

// Unlike the completion signal, this connection is remembered per board, so a replaced board gets
// its own. A board without such a signal still works, because force_build finalises as soon as the
// build call returns.
void PuzzleSessionManager::connect_board_build_ready_event() {
    eng::Node* board_node = _board.get();
    if (board_node == nullptr) return;
    if (_build_ready_signal_board.get() == board_node && !_build_ready_signal_name.empty()) return;
    _build_ready_signal_board = board_node;
    for (eng::SignalName signal : QBK_BOARD_BUILD_READY_SIGNAL_CANDIDATES_AAA) {
        if (!board_node->has_signal(signal)) continue;
        board_node->connect(signal, eng::Callable::from_vararg(this, [this](const eng::VariantList&) -> eng::Variant {
            on_board_build_ready();
            return {};
        }));
        _build_ready_signal_name = std::string(signal.text);
        log(eng::format("EVENT READY BRIDGE AAA -> signal=%s board=%s", signal.text, node_text(board_node)));
        return;
    }
    log("EVENT READY BRIDGE AAA -> synchronous build return board=" + node_text(board_node));
}

// A signal sent during the build call belongs to the active build serial; one that comes later
// belongs to the pending serial. Both are -1 when there is nothing to finish, and that must be
// tested before the cast, which would turn -1 into a huge serial.
void PuzzleSessionManager::on_board_build_ready() {
    const std::int64_t serial =
        _qbk_build_command_active_apply_id_aaa >= 0 ? _qbk_build_command_active_apply_id_aaa : _qbk_pending_ready_apply_id_aaa;
    if (serial < 0 || !is_current(std::uint64_t(serial))) return;
    finalize_after_build(std::uint64_t(serial));
}

// ---- apply ----

bool PuzzleSessionManager::is_generated_puzzle_index(int index) const {
    // Language and psychology sessions are generated at every index. Other sessions use packaged
    // pictures below the start index: with a start of 21, index 20 is a picture and 21 is
    // generated. The names are compared in lower case, hence "languageengine".
    const std::string mode = eng::to_lower(eng::trim(qbk_session_mode));
    const std::string world = eng::to_lower(eng::trim(qbk_session_world));
    const std::string engine = eng::to_lower(eng::trim(qbk_session_engine));
    if (mode == "language" || world == "language" || engine == "languageengine") return true;
    if (eng::begins_with(mode, "psychology") || world == "psychology" || engine == "psychologyengine") return true;
    return index >= generated_puzzle_start_index;
}

void PuzzleSessionManager::apply_current_puzzle() {
    // The guard stays up through retries and deferred checks until release_guards lowers it, not
    // merely until this method returns.
    if (_apply_in_progress) {
        log("apply ignored -> already in progress");
        return;
    }
    _apply_in_progress = true;
    _retry_left = max_retries;
    // The new serial makes the deferred steps of earlier applies stale. It is stored as pending
    // before any work starts, so that a ready signal during the apply finds it, and the -1 marks
    // say that this apply has not yet been confirmed or announced.
    const std::uint64_t serial = _apply_run.begin();
    _qbk_pending_ready_apply_id_aaa = std::int64_t(serial);
    _qbk_ready_signal_sent_apply_id_aaa = -1;
    _qbk_android_confirmed_apply_id_aaa = -1;
    apply_current_puzzle_now(serial);
}

// One attempt, run by apply_current_puzzle and again by retry_after with the same serial. It ends
// in a build request or in schedule_retry, unless a newer apply has taken over.
void PuzzleSessionManager::apply_current_puzzle_now(std::uint64_t apply_id) {
    std::uint64_t mark = eng::clock::ticks_usec();
    resolve_nodes_light();
    if (_board) try_connect_board_completed();
    add_span(ApplyEntry, mark);
    if (!_board) {
        schedule_retry("apply board null");
        return;
    }
    if (is_generated_puzzle_index(_current_index)) {
        if (!apply_generated_puzzle_to_board(apply_id))
            schedule_retry(eng::format("generated apply failed idx=%d", _current_index));
        return;
    }
    apply_static_puzzle(apply_id);
}

// False asks the caller to schedule a retry. True means the caller has nothing left to do: the
// puzzle was applied, a retry is already scheduled, or the apply is no longer current.
bool PuzzleSessionManager::apply_generated_puzzle_to_board(std::uint64_t apply_id) {
    std::uint64_t mark = eng::clock::ticks_usec();
    // The generator may have been freed or queued for deletion since the last apply, so it is
    // tested again and looked up if needed.
    if (!is_valid_generator(_generator.get())) {
        _generator = resolve_generator();
        if (_generator) log("GENERATOR ready -> " + node_text(_generator.get()));
    }
    eng::Node* gen_node = _generator.get();
    if (gen_node != nullptr) sync_session_payload_to_generator();
    add_span(GeneratorSync, mark);
    if (gen_node == nullptr) {
        log(eng::format("GENERATOR missing -> cannot apply generated puzzle idx=%d", _current_index));
        return false;
    }
    eng::Node* board_node = _board.get();
    if (board_node == nullptr) {
        // Returns true because the retry is already booked; false would make the caller book a
        // second one and use up two retries.
        schedule_retry("generated apply board null");
        return true;
    }
    // Index 0 is treated as 1. generate_for_progress takes the number one lower and generate takes
    // it as it is: index 5 passes 4 to the first and 5 to the second, and the lower bound keeps
    // the first from going below 0.
    const int progress_id = std::max(1, _current_index);
    if (_force_regeneration_pending_aaa)
        log(eng::format("REGENERATION APPLY FAST PASS AAA -> single reset mode=%s engine=%s nonce=%d", qbk_session_mode,
                        qbk_session_engine, _session_generation_nonce_aaa));
    eng::Variant generated;
    if (gen_node->has_method(gen::generate_for_progress)) {
        generated = gen_node->call(gen::generate_for_progress, progress_id - 1, generated_content_age,
                                   generated_content_locale);
    } else if (gen_node->has_method(gen::generate)) {
        generated = gen_node->call(gen::generate, progress_id, generated_content_age, -1, generated_content_locale);
    } else {
        log("GENERATOR has no generate method");
        return false;
    }
    add_span(Generate, mark);
    // A result that is not a dictionary is treated like an empty one, and both lead to a retry.
    eng::Dictionary data = generated.is_dictionary() ? generated.as_dictionary() : eng::Dictionary();
    if (data.empty()) {
        log("GENERATOR returned empty data");
        return false;
    }
    // The session values go in before the data is kept and handed over, so _last_generated_data
    // and the board receive the same set.
    data.set(key::session_payload, build_session_payload());
    data.set(key::session_world, qbk_session_world);
    data.set(key::session_sub_mode, qbk_session_sub_mode);
    data.set(key::session_engine, qbk_session_engine);
    data.set(key::session_runtime_type, qbk_session_runtime_type);
    data.set(key::session_category, qbk_session_category);
    _last_generated_data = data;
    add_span(PayloadPack, mark);

    bool handed_over = true;
    // When the generator can fill the board itself, its answer decides success. Otherwise the
    // sentence and word pieces are written directly, a property the board lacks is skipped, and
    // the hand-over counts as done.
    if (gen_node->has_method(gen::apply_to_board)) {
        handed_over = gen_node->call(gen::apply_to_board, board_node, data).to_bool();
    } else {
        if (board_node->has_property(prop::educational_sentence.text))
            board_node->set(prop::educational_sentence.text, eng::trim(text_of(data.get(gen::keys::sentence_text, ""))));
        if (board_node->has_property(prop::custom_piece_chunks.text))
            board_node->set(prop::custom_piece_chunks.text, data.get(gen::keys::word_tokens));
    }
    add_span(ApplyBoard, mark);
    if (!handed_over) {
        log("GENERATOR data could not apply to board");
        return false;
    }
    // There is no picture file here, so a marker takes the place of the path: puzzle id 7 gives
    // "GENERATED:7". mark_session_ready sends it along with session_started.
    _last_image_path = eng::format("GENERATED:%d", data.get(gen::keys::puzzle_id, progress_id).to_int());
    force_board_visual_ready();
    add_span(VisualReady, mark);
    // The calls above ran generator and board code, and the serial may have been raised meanwhile.
    // Building now would put an outdated puzzle on the board.
    if (!is_current(apply_id)) return true;
    force_build(apply_id, true);
    set_board_paused(_paused);
    // The failing returns above leave this set, so a retry after them still counts as a
    // regeneration.
    _force_regeneration_pending_aaa = false;
    rebuild_session_payload();
    log(eng::format("GENERATOR APPLY OK idx=%d puzzle_id=%d mode=%s engine=%s category=%s sentence=%s", _current_index,
                    data.get(gen::keys::puzzle_id, progress_id).to_int(), qbk_session_mode, qbk_session_engine,
                    qbk_session_category, text_of(data.get(gen::keys::sentence_text, ""))));
    return true;
}

std::string PuzzleSessionManager::resolve_current_image_path() const {
    // The library's current picture comes first, but only if that texture exists; otherwise the
    // numbered file names are tried. An empty result tells apply_static_puzzle to retry.
    if (eng::Node* library = _library.get(); library && library->has_method(key::library_get_current_puzzle)) {
        const eng::Variant current = library->call(key::library_get_current_puzzle);
        if (current.is_dictionary()) {
            const std::string path = eng::trim(text_of(current.as_dictionary().get(key::library_image_path, "")));
            if (!path.empty() && eng::texture_exists(path)) return path;
        }
    }
    // Trailing slashes are dropped because the join below adds one.
    std::string folder = puzzles_folder_path;
    while (eng::ends_with(folder, "/")) folder.pop_back();
    // Index 7 gives "07" and "007". From 100 on both are the same text, which only repeats a look.
    const std::string two = eng::format("%02d", _current_index), three = eng::format("%03d", _current_index);
    std::vector<std::string> extensions;
    // The configured extension goes first and repeats are dropped: " JPG " gives jpg, png, jpeg,
    // webp. It has to be given without a dot, as the join adds one.
    std::vector<std::string> candidates{puzzles_ext};
    candidates.insert(candidates.end(), std::begin(kStaticExtensions), std::end(kStaticExtensions));
    for (const std::string& ext : candidates) {
        const std::string clean = eng::to_lower(eng::trim(ext));
        if (!clean.empty() && std::find(extensions.begin(), extensions.end(), clean) == extensions.end())
            extensions.push_back(clean);
    }
    for (const std::string& ext : extensions) {
        // Every name is tried with one extension before the next extension. With prefix "p", index
        // 7 and png first, the order is p07.png, p007.png, 07.png, 007.png, then the same names
        // with the next extension.
        for (const std::string& name : {puzzles_prefix + two, puzzles_prefix + three, two, three}) {
            const std::string path = folder + "/" + name + "." + ext;
            if (eng::texture_exists(path)) return path;
        }
    }
    return {};
}

void PuzzleSessionManager::apply_static_puzzle(std::uint64_t apply_id) {
    const std::string path = resolve_current_image_path();
    if (path.empty()) {
        schedule_retry("apply empty image path");
        return;
    }
    if (!eng::texture_exists(path)) {
        schedule_retry("apply missing file: " + path);
        return;
    }
    const eng::Ref<eng::Texture2D> texture = eng::load_texture(path);
    if (!texture) {
        schedule_retry("apply texture load failed: " + path);
        return;
    }
    // Set only once the texture has loaded, so a failed attempt leaves the previous path in place.
    _last_image_path = path;
    eng::Node* board_node = _board.get();
    const eng::Variant picture = std::static_pointer_cast<eng::Object>(texture);
    // Just one way is used, setters before properties. set_puzzle_image gets the path, the others
    // the loaded texture. A board with none of them is only logged here; force_build then checks
    // whether it holds a texture at all.
    if (board_node->has_method(board::contract::set_puzzle_image)) {
        board_node->call(board::contract::set_puzzle_image, path);
    } else if (board_node->has_method(board::contract::set_puzzle_texture)) {
        board_node->call(board::contract::set_puzzle_texture, picture);
    } else if (board_node->has_method(board::contract::set_source_texture)) {
        board_node->call(board::contract::set_source_texture, picture);
    } else {
        const auto property = std::find_if(std::begin(kTextureProperties), std::end(kTextureProperties),
                                           [&](eng::KeyName name) { return board_node->has_property(name.text); });
        if (property != std::end(kTextureProperties)) board_node->set(property->text, picture);
        else log("WARN no texture setter/property found on board -> " + node_text(board_node));
    }
    // The path is written in addition to the picture, whichever way that was set, and only to the
    // first of these properties the board has.
    for (eng::KeyName name : kImagePathProperties) {
        if (board_node->has_property(name.text)) {
            board_node->set(name.text, path);
            break;
        }
    }
    force_board_visual_ready();
    // The setters ran board code, so the serial is checked again before the build.
    if (!is_current(apply_id)) return;
    force_build(apply_id, false);
    set_board_paused(_paused);
    _force_regeneration_pending_aaa = false;
    rebuild_session_payload();
    log(eng::format("STATIC APPLY OK idx=%d path=%s size=%dx%d", _current_index, path, texture->get_width(),
                    texture->get_height()));
}

// ---- build and ready ----

void PuzzleSessionManager::force_board_visual_ready() {
    eng::Node* board_node = _board.get();
    if (board_node == nullptr) return;
    eng::Node* at = board_node;
    // Starts at the board and climbs, since a hidden ancestor would hide the board too. The stop
    // node itself is still made visible, and the walk covers at most twelve nodes if no stop name
    // turns up.
    for (int i = 0; i < kVisualWalkLimit && at != nullptr; ++i) {
        make_visible(at);
        const std::string name = at->get_name();
        if (std::any_of(std::begin(kWalkStops), std::end(kWalkStops), [&](const char* stop) { return name == stop; }))
            break;
        at = at->get_parent();
    }
    for (const char* layer : kBoardLayers) make_visible(board_node->find_child(layer, true));
}

eng::Ref<eng::Texture2D> PuzzleSessionManager::board_texture() const {
    eng::Node* board_node = _board.get();
    if (board_node == nullptr) return nullptr;
    // A property that exists but holds no texture does not end the search.
    for (eng::KeyName name : kTextureProperties) {
        if (!board_node->has_property(name.text)) continue;
        if (eng::Ref<eng::Texture2D> texture = texture_of(board_node->get(name.text))) return texture;
    }
    return nullptr;
}

// Builds the board once and finalises the apply. The generated flag only selects the log wording
// and whether the time is counted under BuildCall.
void PuzzleSessionManager::force_build(std::uint64_t apply_id, bool generated) {
    eng::Node* board_node = _board.get();
    if (board_node == nullptr) return;
    if (!board_texture()) {
        // Waiting would hold the start and apply guards forever: give them
        // back and try the apply again.
        log(eng::format(generated ? "WAIT generated board texture not ready -> %s" : "WAIT board texture not ready yet -> %s",
                        node_text(board_node)));
        release_guards();
        log(eng::format("SESSION APPLY FAILED AAA -> board texture not ready apply=%d board=%s", apply_id,
                        node_text(board_node)));
        // The guards are already down while this retry waits, so another start can get in. If it
        // begins a new apply, the raised serial makes the waiting retry do nothing.
        schedule_retry("board texture not ready");
        return;
    }
    // Connected before the build, because a board may send its ready signal from inside the build
    // call.
    connect_board_build_ready_event();
    const std::uint64_t build_serial = apply_serial();
    // Set only around the build call, so on_board_build_ready can tie a signal sent during it to
    // this build.
    _qbk_build_command_active_apply_id_aaa = std::int64_t(build_serial);
    _before_build_msec = eng::clock::ticks_msec();
    std::uint64_t mark = eng::clock::ticks_usec();
    if (board_node->has_method(board::contract::build_puzzle)) board_node->call(board::contract::build_puzzle);
    else if (board_node->has_method(key::board_rebuild)) board_node->call(key::board_rebuild);
    if (generated) add_span(BuildCall, mark);
    _qbk_build_command_active_apply_id_aaa = -1;
    log(eng::format(generated ? "BUILD GENERATED REQUESTED ONCE AAA -> %s" : "BUILD REQUESTED ONCE AAA -> %s",
                    node_text(board_node)));
    // Runs even if a signal has already finalised this serial. That is harmless, as
    // mark_session_ready announces a serial only once, and it is what serves boards that have no
    // ready signal.
    finalize_after_build(build_serial);
}

// The one measure of a finished build: PiecesLayer exists and has at least one child.
bool PuzzleSessionManager::board_has_runtime_pieces() const {
    eng::Node* board_node = _board.get();
    if (board_node == nullptr) return false;
    eng::Node* layer = board_node->find_child("PiecesLayer", true);
    return layer != nullptr && layer->get_child_count() > 0;
}

// Reached from the ready signal, from force_build and from finalize_deferred, possibly more than
// once for one serial, so its steps have to bear repetition.
void PuzzleSessionManager::finalize_after_build(std::uint64_t apply_id) {
    if (!is_current(apply_id)) return;
    force_board_visual_ready();
    set_board_paused(_paused);
    if (platform_name != "Android") {
        if (board_has_runtime_pieces()) {
            mark_session_ready(apply_id);
            return;
        }
        // The pending serial is left as it is, so a ready signal that comes later can still
        // complete this apply.
        release_guards();
        log(eng::format("SESSION READY EVENT FAILED AAA -> build returned without runtime pieces apply=%d board=%s",
                        apply_id, node_text(_board.get())));
        return;
    }
    // On Android the count is put off and may span several frames. The serial is captured by value
    // so that the later check can tell whether its apply is still current.
    call_deferred_fn([this, apply_id] { confirm_android_pieces(apply_id); });
}

eng::Task PuzzleSessionManager::confirm_android_pieces(std::uint64_t apply_id) {
    for (int pass = 0;; ++pass) {
        // The first pass looks at once; each later pass waits a frame first.
        if (pass > 0) co_await eng::next_frame(this);
        // Checked again after every wait. The signal and force_build can each start one of these
        // checks for the same serial, and the confirmed mark ends the other once one has found the
        // pieces.
        if (!is_current(apply_id) || _qbk_android_confirmed_apply_id_aaa == std::int64_t(apply_id)) co_return;
        if (board_has_runtime_pieces()) {
            _qbk_android_confirmed_apply_id_aaa = std::int64_t(apply_id);
            log(eng::format("ANDROID PIECES CONFIRMED ONCE AAA pass=%d board=%s", pass, node_text(_board.get())));
            mark_session_ready(apply_id);
            co_return;
        }
        if (pass >= QBK_SESSION_READY_CHECK_MAX_PASSES_AAA) {
            // The passes found nothing: report it and let a later start in.
            log("ANDROID READY CHECK ENDED AAA pieces=false board=" + node_text(_board.get()));
            release_guards();
            log(eng::format("SESSION READY EVENT FAILED AAA -> android passes ended without runtime pieces apply=%d",
                            apply_id));
            co_return;
        }
    }
}

// Both guards come down together, on success and on final failure. If the apply guard stayed up,
// apply_current_puzzle would ignore every later call.
void PuzzleSessionManager::release_guards() {
    _apply_in_progress = false;
    _start_request_in_progress = false;
}

void PuzzleSessionManager::mark_session_ready(std::uint64_t apply_id) {
    // Announces a serial at most once, although several paths can arrive here with it.
    if (!is_current(apply_id) || _qbk_ready_signal_sent_apply_id_aaa == std::int64_t(apply_id)) return;
    _qbk_ready_signal_sent_apply_id_aaa = std::int64_t(apply_id);
    _qbk_pending_ready_apply_id_aaa = -1;
    // The serial is marked as sent and the guards are lowered before session_started goes out, so
    // a listener can begin the next apply from its handler.
    release_guards();
    _last_applied_request_signature = start_request_signature();
    std::uint64_t mark = eng::clock::ticks_usec();
    const std::uint64_t now = eng::clock::ticks_msec();
    // The stamps are unsigned, so a plain difference would wrap to a huge number when a later
    // phase has an older stamp: from 500 to 300 gives 0.
    const auto span = [](std::uint64_t from, std::uint64_t to) { return to > from ? to - from : 0; };
    // A start stamp of 0 means that no start time was recorded, and the total is then reported as
    // 0.
    const std::uint64_t total = _start_msec > 0 ? now - _start_msec : 0;
    log(eng::format("START PHASE TIMING AAA -> pre_apply=%dms apply_to_build=%dms build_to_ready=%dms total=%dms",
                    span(_start_msec, _before_apply_msec), span(_before_apply_msec, _before_build_msec),
                    span(_before_build_msec, now), total));
    add_span(Finalize, mark);
    log(eng::format("START DEEP TIMING AAA -> resolve=%dus gate_reset=%dus apply_entry=%dus generator_sync=%dus "
                    "generate=%dus payload_pack=%dus apply_board=%dus visual_ready=%dus build_call=%dus finalize=%dus "
                    "measured_total=%dus",
                    _spans[Resolve], _spans[GateReset], _spans[ApplyEntry], _spans[GeneratorSync], _spans[Generate],
                    _spans[PayloadPack], _spans[ApplyBoard], _spans[VisualReady], _spans[BuildCall], _spans[Finalize],
                    _start_usec > 0 ? eng::clock::ticks_usec() - _start_usec : 0));
    log(eng::format("SESSION READY AAA -> apply=%d pieces=true elapsed=%dms", apply_id, total));
    emit_signal(key::session_started, _current_index, _last_image_path);
}

void PuzzleSessionManager::finalize_deferred(std::int64_t apply_id, int /*pass*/) {
    // Negative means that there is no apply to finish, and it must be ruled out before the
    // unsigned cast.
    if (apply_id >= 0) finalize_after_build(std::uint64_t(apply_id));
}

// The text changes when the board's path, the presence of a texture, the index or the session
// signature changes. Without a board it begins "NULL|false|".
std::string PuzzleSessionManager::piece_rescue_signature() const {
    return eng::format("%s|%s|%d|%s", node_text(_board.get()), board_texture() ? "true" : "false", _current_index,
                       session_signature());
}

// Moves the mark on after adding, so successive calls split the time without gaps: mark 1000 at
// time 1400 adds 400 and leaves the mark at 1400. The sums are added to, so repeated attempts
// accumulate.
void PuzzleSessionManager::add_span(Span span, std::uint64_t& mark) {
    const std::uint64_t now = eng::clock::ticks_usec();
    _spans[span] += now - mark;
    mark = now;
}

// ---- retries and pause ----

void PuzzleSessionManager::schedule_retry(const std::string& reason) {
    // All failures of one apply share this budget, which apply_current_puzzle fills. With
    // max_retries at 3 there are four attempts in all; after that the guards are released so that
    // a later start can get in.
    if (_retry_left <= 0) {
        release_guards();
        log("FAIL retries exhausted -> " + reason);
        return;
    }
    --_retry_left;
    log(eng::format("retry in %.2fs left=%d reason=%s", retry_interval_sec, _retry_left, reason));
    retry_after(apply_serial());
}

// Goes back in with the same serial through apply_current_puzzle_now. Going through
// apply_current_puzzle would be refused while the guard is up, and would otherwise refill the
// retry budget.
eng::Task PuzzleSessionManager::retry_after(std::uint64_t apply_id) {
    co_await eng::seconds(this, retry_interval_sec);
    // A retry serves only the apply it was scheduled for.
    if (!is_current(apply_id)) co_return;
    apply_current_puzzle_now(apply_id);
}

// Repeated after a build so that a pause chosen earlier also holds for the rebuilt board. A single
// setter is preferred to the pause and resume pair, and a board with none of these methods is left
// as it is.
void PuzzleSessionManager::set_board_paused(bool paused) {
    eng::Node* board_node = _board.get();
    if (board_node == nullptr) return;
    if (board_node->has_method(key::board_set_paused)) board_node->call(key::board_set_paused, paused);
    else if (paused && board_node->has_method(key::board_pause_puzzle)) board_node->call(key::board_pause_puzzle);
    else if (!paused && board_node->has_method(key::board_resume_puzzle)) board_node->call(key::board_resume_puzzle);
}

}  // namespace game::session
