// The lock over the older intro while a run plays: its timeline and start
// sequence are stopped and switched off every frame, its texts and start
// button hidden, its actor controller and squirrel nodes suppressed, and
// competing voice players silenced. Also the subtitle step of each piece.
#include <array>

#include "engine/core/string_utils.h"
#include "engine/ui/base_button.h"
#include "engine/scene/scene_tree.h"
#include "game/intro/intro_contract.h"
#include "game/intro/intro_node_search.h"
#include "game/intro/intro_piece_layer.h"

namespace game::intro {

namespace {

constexpr std::array<std::string_view, 3> kLockedNames{"IntroTimeline", "StartSequence", "StartSequenceController"};
constexpr std::array<std::string_view, 4> kSuppressedNames{"CharacterAnimationController", "SquirrelOverlay",
                                                           "SquirrelBody", "SquirrelMouth"};
// Every method a node offers from this list is called, in this order; it is not a first-match
// list.
const std::vector<eng::MethodName> kStopMethods{contract::stop_intro_timeline, contract::stop, contract::halt,
                                                contract::reset_timeline, contract::end_intro};
// Ordered from the most specific name to the general play_dialogue, the one of the six that
// DialogueSystem declares.
const std::vector<eng::MethodName> kPieceDialogueMethods{contract::play_piece_dialogue, contract::play_intro_piece_dialogue,
                                                         contract::on_intro_piece_started, contract::play_step,
                                                         contract::start_step, contract::play_dialogue};

// Every plain audio player of the tree, with its lower-case name and path.
template <class Visit>
void for_each_voice_player(eng::Node* root, Visit&& visit) {
    if (root == nullptr) return;
    if (auto* player = dynamic_cast<eng::AudioStreamPlayer*>(root)) {
        visit(player, eng::to_lower(root->get_name()), eng::to_lower(root->get_path()));
    }
    for (eng::Node* child : root->get_children()) for_each_voice_player(child, visit);
}

// Stopping ends only the present sound, so autoplay is cleared and the stream is left paused as
// well. Nothing here undoes either setting.
void silence(eng::AudioStreamPlayer* player) {
    if (player->is_playing()) player->stop();
    player->set_autoplay(false);
    player->set_stream_paused(true);
}

}  // namespace

void IntroPieceLayer::_qbk_enter_video_piece_commander_lock() {
    _qbk_external_intro_commander_lock_active = true;
    stop_locked_nodes();
    _qbk_hide_floating_intro_texts();
    hide_locked_start_button();
    log("VIDEO-PIECE SINGLE COMMANDER LOCK ACTIVE");
}

// Repeats the entry steps because older nodes may show or start things again between frames. Once
// the final lock is reached, the start button is left alone, so showing it then is not undone
// here.
void IntroPieceLayer::_qbk_maintain_video_piece_commander_lock() {
    _qbk_hide_floating_intro_texts();
    stop_locked_nodes();
    if (!_final_lock_reached) hide_locked_start_button();
}

// Clears the flag only. Nodes that were stopped, hidden or silenced stay that way unless something
// else turns them back on.
void IntroPieceLayer::_qbk_exit_video_piece_commander_lock() {
    _qbk_external_intro_commander_lock_active = false;
    log("VIDEO-PIECE SINGLE COMMANDER LOCK RELEASED");
}

// Processing stops at once, while the stop methods run deferred. Since this repeats for as long as
// the lock is maintained, those methods must tolerate being called again and again.
void IntroPieceLayer::stop_locked_nodes() {
    for (std::string_view name : kLockedNames) {
        for (eng::Node* node : all_named(tree_root(), name)) {
            eng::WeakRef<eng::Node> ref(node);
            // The node may be freed before the deferred call runs, so the lambda holds a weak
            // reference and tests it first.
            call_deferred_fn([ref] {
                eng::Node* locked = ref.get();
                if (locked == nullptr) return;
                for (eng::MethodName method : kStopMethods) {
                    if (locked->has_method(method)) locked->call(method);
                }
            });
            stop_processing(node);
        }
    }
}

// The visible button and the control that takes presses are held separately, so hiding one does
// not replace disabling the other. Full transparency is set beside visibility, so making the
// button visible again does not by itself bring it into view.
void IntroPieceLayer::hide_locked_start_button() {
    if (eng::CanvasItem* button = _start_button.get()) {
        button->set_visible(false);
        button->set_modulate(eng::Color(1, 1, 1, 0));
    }
    if (auto* control = dynamic_cast<eng::BaseButton*>(_start_button_control.get())) control->set_disabled(true);
}

void IntroPieceLayer::_qbk_disable_legacy_intro_character_controllers() {
    walk_pre_order(tree_root(), [this](eng::Node* node) {
        // Returning true lets the walk go on into the children; only the listed names are acted
        // on.
        if (std::find(kSuppressedNames.begin(), kSuppressedNames.end(), node->get_name()) == kSuppressedNames.end()) return true;
        stop_processing(node);
        // A matching node that draws nothing, such as a plain controller, only has its processing
        // stopped.
        if (auto* item = dynamic_cast<eng::CanvasItem*>(node)) {
            item->set_visible(false);
            item->set_modulate(eng::Color(1, 1, 1, 0));
        }
        return false;  // its children are hidden with it
    });
}

// Names and paths arrive in lower case, so the patterns must be lower case too. The voice-over and
// music are spared before any pattern is tried: a player called Voice under a Music node keeps
// playing.
void IntroPieceLayer::_qbk_block_timeline_voice_conflicts() {
    eng::Node* voice_over = _qbk_intro_movie_audio_player.get();
    for_each_voice_player(tree_root(), [&](eng::AudioStreamPlayer* player, const std::string& name, const std::string& path) {
        if (player == voice_over || eng::contains(name, "music") || eng::contains(path, "music")) return;
        const bool conflict = eng::contains(name, "voice") || eng::contains(name, "dialogue") ||
                              eng::contains(path, "dialoguesystem") || eng::contains(path, "introtimeline") ||
                              eng::contains(path, "squirrel_01") || eng::contains(path, "squirrel_02") ||
                              eng::contains(path, "squirrel_03") || eng::contains(path, "squirrel_04") ||
                              eng::contains(path, "squirrel_05");
        if (conflict) silence(player);
    });
}

// Differs from the conflict check above in sparing one more player and in its path patterns, which
// need two words together. A player named Line1 under AudioRoot/Voices is silenced; under
// AudioRoot/Ambience it is not. A null exception spares nobody extra.
void IntroPieceLayer::_qbk_stop_other_intro_voice_players(eng::Node* except_player) {
    eng::Node* voice_over = _qbk_intro_movie_audio_player.get();
    for_each_voice_player(tree_root(), [&](eng::AudioStreamPlayer* player, const std::string& name, const std::string& path) {
        if (player == voice_over || player == except_player || eng::contains(name, "music") || eng::contains(path, "music")) return;
        const bool match = eng::contains(name, "voice") || eng::contains(name, "dialogue") ||
                           eng::contains(path, "dialoguesystem") ||
                           (eng::contains(path, "audioroot") && eng::contains(path, "voice")) ||
                           (eng::contains(path, "squirrel") && eng::contains(path, "audio"));
        if (match) silence(player);
    });
}

// Places count from zero. Places 0, 3 and 8 speak a story line instead of the piece's own, 9 and
// 10 are silent, and the rest use the lower-cased node name: Piece_0102 at place 1 asks for
// piece_0102.
std::string IntroPieceLayer::dialogue_key_for_place(int order_index, const std::string& piece_name) {
    switch (order_index) {
        case 0: return "squirrel_intro";
        case 3: return "squirrel_game_intro";
        case 8: return "celebration";
        case 9:
        case 10: return {};
        default: return eng::to_lower(piece_name);
    }
}

// A silent place returns before the service is asked, so whatever subtitle is showing is not
// touched here. The call's result is not used, so the piece does not wait for its line to finish.
void IntroPieceLayer::_sync_dialogue_for_piece(int order_index, eng::Node2D* piece) {
    if (piece == nullptr) return;
    const std::string key = dialogue_key_for_place(order_index, piece->get_name());
    if (key.empty()) return;
    _try_call_node_methods(_dialogue_system.get(), kPieceDialogueMethods, {eng::Variant(key)});
}

}  // namespace game::intro
