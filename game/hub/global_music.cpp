// The one background music player of the run: it lives in a holder under
// the tree root, outside every scene, takes over the intro's still-playing
// music at the hand-off, otherwise plays the packaged track (streamed from
// its file and looping), and a keep-alive starts it again whenever it should
// play but does not. The MUSIC
// button toggles it.
#include <algorithm>

#include "engine/audio/audio_stream.h"
#include "engine/audio/audio_stream_player.h"
#include "engine/core/string_utils.h"
#include "engine/input/pointer_events.h"
#include "engine/loader/resource_loader.h"
#include "engine/os/clock.h"
#include "engine/render/viewport.h"
#include "engine/scene/engine_signals.h"
#include "engine/scene/scene_tree.h"
#include "game/hub/control_layout.h"
#include "game/hub/starlingmoor_game_controller.h"
#include "game/services/audio_manager.h"

namespace game::hub {

namespace {

// The holder is found again by this name under the tree root, so the name must stay the same for
// the whole run or a second holder would be made.
constexpr const char* kHolderName = "QuillbrookPersistentAudioRoot";
constexpr const char* kPlayerName = "QuillbrookGlobalGameplayMusic";
// The folder name "voice" is one of kNotMusicWords, so this path gains 10000 for the track and
// loses 9000 for the folder in music_adoption_score. Moving or renaming the file shifts that
// balance.
constexpr const char* kPackagedTrack = "res://assets/audio/voice/happy_adveture.mp3";
constexpr const char* kMusicTooltip =
    "Background music on/off. Use your device volume buttons to make it louder or quieter.";
// This label and the next are written only into the stream source text, which the log lines print;
// no branch here tests them.
constexpr const char* kMissingLabel = "missing_real_music_file_no_intro_borrow";
constexpr const char* kAdoptedLabel = "ADOPTED_AUDIBLE_INTRO_MUSIC:";
// One click can reach the toggle twice, through gui_input and through the pressed signal. Within
// this time the second call is dropped, which keeps it from undoing the first.
constexpr std::int64_t kToggleDebounceMs = 180;
constexpr int kButtonZ = 950;
constexpr double kBackHomeKeptWidth = 206, kButtonGap = 16;

// Words that mark a player as something other than background music.
constexpr const char* kNotMusicWords[] = {"welcome", "voice",    "video",    "movie",         "dialogue",  "squirrel",
                                          "click",   "snap",     "reward",   "applause",      "pronunciation",
                                          "dictionary"};

std::int64_t now_ms() { return std::int64_t(eng::clock::ticks_msec()); }

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// Music on: a bright gold face with a dark rim, the note dark on it; off: a
// dim grey face, so a child tells the two apart at a glance.
struct MusicFace {
    eng::Color normal, hover, pressed, rim;
};
constexpr MusicFace kMusicOn{{1.0, 0.84, 0.22, 1.0}, {1.0, 0.9, 0.4, 1.0}, {0.9, 0.7, 0.1, 1.0}, {0.42, 0.24, 0.02, 1.0}};
constexpr MusicFace kMusicOff{{0.42, 0.45, 0.48, 0.96}, {0.5, 0.53, 0.56, 0.96}, {0.32, 0.34, 0.36, 0.96},
                              {0.86, 0.88, 0.9, 1.0}};

// Fill and rim together identify a face, which is enough because on and off differ in both. A
// further face that shared both colours with one of them would be taken as already worn and never
// painted.
void paint_music_face(eng::Button* button, const MusicFace& face) {
    // A button that wears this face already keeps its boxes: the keep-alive's
    // refresh every 1.5 s then repaints nothing.
    if (button->has_theme_stylebox_override("normal")) {
        // A box of another type makes the cast null, and the button is then painted afresh.
        const auto worn = std::dynamic_pointer_cast<eng::StyleBoxFlat>(button->get_theme_stylebox("normal"));
        if (worn != nullptr && worn->get_bg_color() == face.normal && worn->get_border_color() == face.rim) return;
    }
    // Each state gets a box of its own; only the fill differs, while the rim comes from the face.
    const auto style = [&](const eng::Color& fill) {
        auto box = eng::make_flat_style(fill, face.rim, 3, 22);
        box->set_content_margin_all(4);  // the note alone never widens the button past its place
        return box;
    };
    button->add_theme_stylebox_override("normal", style(face.normal));
    button->add_theme_stylebox_override("hover", style(face.hover));
    button->add_theme_stylebox_override("focus", style(face.hover));
    button->add_theme_stylebox_override("pressed", style(face.pressed));
}

}  // namespace

// The texts are lower-cased first, so the words match in any case. The packaged track on a
// neutrally named, playing player scores 10000 + 1200 - 9000 = 2200, the loss coming from "voice"
// in its folder; the same player named "music" gets 5200.
int StarlingmoorGameController::music_adoption_score(const std::string& node_path, const std::string& node_name,
                                                      const std::string& stream_path, bool playing) {
    const std::string p = eng::to_lower(node_path), n = eng::to_lower(node_name), s = eng::to_lower(stream_path);
    int score = 0;
    if (contains(s, "happy_adveture") || contains(s, "happy_adventure")) score += 10000;
    if (contains(p, "happy_adveture") || contains(n, "happy_adveture")) score += 8000;
    if (contains(p, "music") || contains(n, "music")) score += 3000;
    if (playing) score += 1200;
    for (const char* word : kNotMusicWords) {
        // A word costs 9000 once, however many of the three texts hold it, but different words add
        // up: a "welcome" player with a "voice" stream loses 18000.
        if (contains(p, word) || contains(n, word) || contains(s, word)) score -= 9000;
    }
    return score;
}

// A null stream and one of 0.01 s or less both count as nothing to play. The callers use this test
// to choose between starting, loading and showing the missing-file face.
bool StarlingmoorGameController::_qbk_audio_stream_is_playable_aaa(const std::shared_ptr<eng::AudioStream>& stream) {
    return stream != nullptr && std::max(0.0, stream->get_length()) > 0.01;
}

// The runtime layer is required because the button's own layer hangs under it.
bool StarlingmoorGameController::music_runtime_allowed() const {
    return qbk_global_music_enabled && _runtime_layer;
}

eng::Node* StarlingmoorGameController::_qbk_global_music_persistent_parent_aaa() {
    eng::Node* root = get_tree() ? get_tree()->get_root() : nullptr;
    if (root == nullptr) return nullptr;
    // Looking by name before creating means that repeated calls, and a later controller in the
    // same tree, share one holder.
    if (eng::Node* holder = root->get_node_or_null(eng::NodePath(kHolderName))) return holder;
    auto* holder = new eng::Node();
    holder->set_name(kHolderName);
    root->add_child(holder);
    return holder;
}

// This is called from several paths and costs little once the player sits in the holder: the first
// test then returns at once.
void StarlingmoorGameController::_qbk_attach_global_music_player_to_persistent_root_aaa() {
    eng::AudioStreamPlayer* player = _qbk_global_music_player.get();
    eng::Node* holder = _qbk_global_music_persistent_parent_aaa();
    if (player == nullptr || holder == nullptr || player->get_parent() == holder) return;
    // The state is read before the move; afterwards a player that the move silenced could not be
    // told from one that was quiet already.
    const bool was_playing = player->is_playing();
    if (player->get_parent() != nullptr) {
        player->reparent(holder);
    } else {
        holder->add_child(player);
    }
    // Music is started again only if it was playing, is still wanted and is not playing now, and
    // then from its beginning.
    if (was_playing && _qbk_global_music_user_on && _qbk_audio_stream_is_playable_aaa(player->get_stream()) &&
        !player->is_playing()) {
        player->play(0.0);
    }
    log_line("GLOBAL MUSIC ROOT OWNER AAA -> player_parent=" + holder->get_path());
}

// The packaged track comes first, then the configured path, then the fallbacks in their order. The
// first stream that is not null is returned; whether it is long enough to play is left to the
// caller.
std::shared_ptr<eng::AudioStream> StarlingmoorGameController::_qbk_load_global_music_stream_direct_aaa() const {
    std::vector<std::string> candidates{kPackagedTrack, eng::trim(qbk_global_music_file_path)};
    for (const std::string& path : qbk_global_music_fallback_file_paths) {
        const std::string trimmed = eng::trim(path);
        if (!trimmed.empty() && std::ranges::find(candidates, trimmed) == candidates.end()) candidates.push_back(trimmed);
    }
    for (const std::string& path : candidates) {
        if (path.empty()) continue;
        // A track the loader has finished in the background is taken from it; anything else, or a
        // result that is not audio, goes on to the direct load below.
        if (eng::loader::status(path) == eng::loader::Status::loaded) {
            if (auto stream = std::dynamic_pointer_cast<eng::AudioStream>(eng::loader::take(path))) return stream;
        }
        if (auto stream = services::load_packaged_audio(path)) return stream;
    }
    return nullptr;
}

// Asking early lets the loader work while other things go on. Until it is done,
// _qbk_bind_global_music_stream_aaa sees the status "loading" and waits instead of loading the
// file itself.
void StarlingmoorGameController::prefetch_global_music() { eng::loader::request(kPackagedTrack); }

// The keep-alive reaches the bind again and again while the track is loading; the flag lets one
// waiter run and turns the others away.
eng::Task StarlingmoorGameController::bind_global_music_once_decoded() {
    if (_global_music_decode_awaited) co_return;
    _global_music_decode_awaited = true;
    while (eng::loader::status(kPackagedTrack) == eng::loader::Status::loading && is_inside_tree())
        co_await eng::next_frame(this);
    // The flag is cleared before the keep-alive, since that call goes through the bind and may
    // need to start a new wait.
    _global_music_decode_awaited = false;
    if (is_inside_tree()) _qbk_keep_global_music_alive_aaa("music_decoded");
}

void StarlingmoorGameController::_qbk_bind_global_music_stream_aaa() {
    eng::AudioStreamPlayer* player = _qbk_global_music_player.get();
    // A playable stream is never replaced here, which is what protects one taken from the intro.
    if (player == nullptr || _qbk_audio_stream_is_playable_aaa(player->get_stream())) return;
    if (eng::loader::status(kPackagedTrack) == eng::loader::Status::loading) {
        bind_global_music_once_decoded();  // the frame goes on; the music starts when the worker is done
        return;
    }
    // What is left at this point cannot be played, so it is dropped along with its label before
    // the search.
    player->set_stream(nullptr);
    _qbk_global_music_stream_source_path.clear();
    std::shared_ptr<eng::AudioStream> stream = _qbk_load_global_music_stream_direct_aaa();
    if (_qbk_audio_stream_is_playable_aaa(stream)) {
        stream->set_loop(true);  // played on from its start without a gap, not restarted by the keep-alive
        player->set_stream(stream);
        _qbk_global_music_stream_source_path = kPackagedTrack;
        log_line(std::string("GLOBAL REAL MUSIC FILE LOCKED AAA -> ") + kPackagedTrack);
        return;
    }
    log_line(std::string("GLOBAL REAL MUSIC FILE MISSING AAA -> expected ") + kPackagedTrack);
    // The player stays without a stream, so the next keep-alive comes through here and tries the
    // whole list again.
    _qbk_global_music_stream_source_path = kMissingLabel;
}

// This succeeds at most once per controller, by its flag. Until then each keep-alive walks the
// whole tree again, so work added to the loop is repeated about every 1.5 s.
void StarlingmoorGameController::_qbk_adopt_working_intro_music_stream_aaa(const std::string& reason) {
    eng::AudioStreamPlayer* own = _qbk_global_music_player.get();
    if (own == nullptr || _qbk_global_music_adopted_working_audio_aaa || get_tree() == nullptr) return;
    eng::AudioStreamPlayer* best = nullptr;
    int best_score = 0;
    // An explicit stack walks the tree from the root, so players are found wherever they live, not
    // only under this controller.
    std::vector<eng::Node*> stack{get_tree()->get_root()};
    while (!stack.empty()) {
        eng::Node* node = stack.back();
        stack.pop_back();
        for (eng::Node* child : node->get_children()) stack.push_back(child);
        auto* player = dynamic_cast<eng::AudioStreamPlayer*>(node);
        // The player's own node is left out so it cannot adopt itself, and the playable test means
        // that the stream read below is not null.
        if (player == nullptr || player == own || !_qbk_audio_stream_is_playable_aaa(player->get_stream())) continue;
        const int score =
            music_adoption_score(player->get_path(), player->get_name(), player->get_stream()->get_path(),
                                 player->is_playing());
        // The first candidate is kept even with a negative score, and on a tie the earlier one
        // stays; the limit after the loop rejects a poor best.
        if (best == nullptr || score > best_score) {
            best = player;
            best_score = score;
        }
    }
    // Playing alone is worth 1200 and so passes with neutral names. A playing "music" player under
    // a "video" path gets 3000 + 1200 - 9000 = -4800 and is refused.
    if (best == nullptr || best_score < 1000) return;
    // The position is read here and handed to play() below, so the music goes on from where the
    // intro was rather than from the start.
    const double position = std::max(0.0, best->get_playback_position());
    own->set_stream(best->get_stream());
    own->set_bus(best->get_bus());
    own->set_volume_db(best->get_volume_db());
    own->set_stream_paused(false);
    // This mode keeps the music running while the tree is paused.
    own->set_process_mode(eng::Node::ProcessMode::Always);
    _qbk_global_music_stream_source_path = kAdoptedLabel + best->get_path();
    // The adopted loudness is kept because _qbk_apply_global_music_state_aaa sets the volume on
    // each call and would otherwise jump to the configured one.
    _qbk_global_music_effective_volume_db_aaa = best->get_volume_db();
    _qbk_global_music_adopted_working_audio_aaa = true;
    // With music switched off the stream is still taken over but stays silent; a later toggle
    // starts it from the beginning.
    if (_qbk_global_music_user_on) {
        if (own->is_playing()) own->stop();
        own->play(position);
    }
    log_line("GLOBAL MUSIC ADOPTED AUDIBLE INTRO OWNER AAA -> reason=" + reason + " from=" + best->get_path() +
             " pos=" + std::to_string(position) + " db=" + std::to_string(best->get_volume_db()) +
             " playing=" + (own->is_playing() ? "true" : "false"));
}

void StarlingmoorGameController::_qbk_ensure_global_music_runtime_aaa() {
    if (!music_runtime_allowed()) return;
    // Ready holds only while there is a player; with an empty handle the setup below has to run
    // again.
    if (_qbk_global_music_ready && !_qbk_global_music_player) _qbk_global_music_ready = false;
    if (_qbk_global_music_ready) {
        _qbk_attach_global_music_player_to_persistent_root_aaa();
        _qbk_update_global_music_button_layout_aaa();
        if (!_qbk_global_music_button) _qbk_build_global_music_button_aaa();
        _qbk_refresh_global_music_button_text_aaa();
        _qbk_apply_global_music_state_aaa(false);
        return;
    }
    // The configured starting choice is applied in setup only. The ready branch above leaves the
    // user's own choice alone.
    _qbk_global_music_user_on = qbk_global_music_initially_on;
    if (!ensure_music_player_and_layer()) return;
    _qbk_finish_global_music_runtime_aaa();
}

// Each part is made only when it is lacking, so calling this twice in one setup creates nothing
// twice. False means there was no tree root to hold the player; a missing layer does not make it
// fail.
bool StarlingmoorGameController::ensure_music_player_and_layer() {
    if (!_qbk_global_music_player) {
        eng::Node* holder = _qbk_global_music_persistent_parent_aaa();
        if (holder == nullptr) return false;
        auto* player = new eng::AudioStreamPlayer();
        player->set_name(kPlayerName);
        player->set_bus(qbk_global_music_bus);
        player->set_volume_db(qbk_global_music_volume_db);
        player->set_autoplay(false);
        player->set_stream_paused(false);
        player->set_process_mode(eng::Node::ProcessMode::Always);
        // The holder sits under the tree root, so the player does not go away with this
        // controller's scene.
        holder->add_child(player);
        _qbk_global_music_player = player;
    }
    // Unlike the player, the button's layer belongs to the runtime layer and shares its lifetime.
    if (!_qbk_global_music_layer && _runtime_layer) {
        auto* layer = new eng::CanvasLayer();
        layer->set_name("QuillbrookGlobalMusicToggleLayer");
        layer->set_layer(96);
        _runtime_layer->add_child(layer);
        _qbk_global_music_layer = layer;
    }
    return true;
}

void StarlingmoorGameController::_qbk_finish_global_music_runtime_aaa() {
    if (!music_runtime_allowed() || !ensure_music_player_and_layer()) return;
    _qbk_attach_global_music_player_to_persistent_root_aaa();
    // Adoption goes before the bind: once a stream is taken from the intro, the bind finds it
    // playable and neither loads the packaged track nor waits for it.
    _qbk_adopt_working_intro_music_stream_aaa("finish_runtime");
    _qbk_bind_global_music_stream_aaa();
    _qbk_build_global_music_button_aaa();
    // Ready is set before the calls below. They may enter _qbk_ensure_global_music_runtime_aaa
    // again when a part is lacking, and an unset flag would send them back into this setup.
    _qbk_global_music_ready = true;
    _qbk_update_global_music_button_layout_aaa();
    _qbk_refresh_global_music_button_text_aaa();
    _qbk_apply_global_music_state_aaa(false);
    _qbk_keep_global_music_alive_aaa("music_ready_autoplay");
    eng::AudioStreamPlayer* player = _qbk_global_music_player.get();
    log_line(std::string("GLOBAL GAMEPLAY MUSIC READY AAA -> bottom_right=") +
             (_qbk_global_music_button ? "true" : "false") + " stream=" + _qbk_global_music_stream_source_path +
             " playable=" + (_qbk_audio_stream_is_playable_aaa(player->get_stream()) ? "true" : "false") +
             " db=" + std::to_string(qbk_global_music_volume_db));
}

// The frame loop calls this every 1.5 s, and START and the end of decoding call it too. Every step
// therefore has to be harmless when nothing is wrong; the reason text is only for the log.
void StarlingmoorGameController::_qbk_keep_global_music_alive_aaa(const std::string& reason) {
    if (!music_runtime_allowed()) return;
    if (!_qbk_global_music_player || !_qbk_global_music_layer) _qbk_ensure_global_music_runtime_aaa();
    eng::AudioStreamPlayer* player = _qbk_global_music_player.get();
    if (player == nullptr) return;
    _qbk_attach_global_music_player_to_persistent_root_aaa();
    _qbk_adopt_working_intro_music_stream_aaa(reason);
    _qbk_bind_global_music_stream_aaa();
    // Music the user switched off is never started here. An adopted stream keeps its own loop
    // setting, so if it runs out, this is what starts it over.
    if (_qbk_audio_stream_is_playable_aaa(player->get_stream()) && _qbk_global_music_user_on && !player->is_playing()) {
        player->set_stream_paused(false);
        player->play(0.0);
        log_line("GLOBAL MUSIC CONTINUITY LOCK AAA -> resumed reason=" + reason + " playing=" +
                 (player->is_playing() ? "true" : "false") + " source=" + _qbk_global_music_stream_source_path);
    }
    _qbk_refresh_global_music_button_text_aaa();
}

// This brings the player in line with the user's choice. Setup calls it with false, which leaves
// running music undisturbed; the toggle calls it with true.
void StarlingmoorGameController::_qbk_apply_global_music_state_aaa(bool from_user) {
    if (!music_runtime_allowed()) return;
    if (!_qbk_global_music_player) _qbk_ensure_global_music_runtime_aaa();
    eng::AudioStreamPlayer* player = _qbk_global_music_player.get();
    if (player == nullptr) return;
    _qbk_attach_global_music_player_to_persistent_root_aaa();
    _qbk_bind_global_music_stream_aaa();
    const bool should_play = _qbk_global_music_user_on;
    // An adopted player keeps the intro's volume and bus; otherwise the configured ones are
    // applied anew on each call.
    if (_qbk_global_music_adopted_working_audio_aaa) {
        player->set_volume_db(_qbk_global_music_effective_volume_db_aaa);
    } else {
        player->set_volume_db(qbk_global_music_volume_db);
        player->set_bus(qbk_global_music_bus);
    }
    if (_qbk_audio_stream_is_playable_aaa(player->get_stream()) && should_play) {
        player->set_stream_paused(false);
        // A user's switch to on begins the track afresh, so a player that is somehow still running
        // is stopped first.
        if (from_user && player->is_playing()) player->stop();
        if (!player->is_playing()) player->play(0.0);
        log_line(std::string("GLOBAL MUSIC PLAY STATE AAA -> from_user=") + (from_user ? "true" : "false") +
                 " should_play=true playing=" + (player->is_playing() ? "true" : "false") +
                 " source=" + _qbk_global_music_stream_source_path);
    } else {
        // Off is a stop, not a pause, and the paused flag is cleared so that the next play() can
        // be heard.
        if (player->is_playing()) player->stop();
        player->set_stream_paused(false);
    }
    _qbk_refresh_global_music_button_text_aaa();
    if (from_user) {
        log_line(std::string("GLOBAL GAMEPLAY MUSIC TOGGLE AAA -> on=") + (_qbk_global_music_user_on ? "true" : "false") +
                 " playable=" + (_qbk_audio_stream_is_playable_aaa(player->get_stream()) ? "true" : "false") +
                 " playing=" + (player->is_playing() ? "true" : "false") +
                 " source=" + _qbk_global_music_stream_source_path);
    }
}

void StarlingmoorGameController::_qbk_toggle_global_music_user_intent_aaa(const std::string& source) {
    const std::int64_t now = now_ms();
    // Zero means no toggle yet, so the first click passes at any clock value. After a toggle at
    // 5000, a call at 5003 is dropped and one at 5180 counts; a dropped call does not move the
    // stored time.
    if (_qbk_global_music_last_toggle_ms != 0 && now - _qbk_global_music_last_toggle_ms < kToggleDebounceMs) return;
    _qbk_global_music_last_toggle_ms = now;
    // The choice flips before the state is applied, because _qbk_apply_global_music_state_aaa
    // reads it from the member.
    _qbk_global_music_user_on = !_qbk_global_music_user_on;
    _qbk_apply_global_music_state_aaa(true);
    log_line("GLOBAL MUSIC BUTTON REAL CLICK AAA -> source=" + source +
             " user_on=" + (_qbk_global_music_user_on ? "true" : "false"));
}

// A press is only claimed, and the release does the toggling. Mouse buttons other than the left
// fall through all the branches and are left to others.
void StarlingmoorGameController::_qbk_on_global_music_button_gui_input_aaa(eng::InputEvent& event) {
    bool handled = false, release = false;
    if (auto* mouse = dynamic_cast<eng::InputEventMouseButton*>(&event);
        mouse != nullptr && mouse->get_button_index() == eng::MouseButton::Left) {
        handled = true;
        release = !mouse->is_pressed();
    } else if (auto* touch = dynamic_cast<eng::InputEventScreenTouch*>(&event)) {
        handled = true;
        release = !touch->is_pressed();
    } else if (dynamic_cast<eng::InputEventScreenDrag*>(&event) || dynamic_cast<eng::InputEventMouseMotion*>(&event)) {
        // Drags and motion are accepted to keep them on the button, but they never toggle.
        handled = true;
    }
    if (!handled) return;
    if (_qbk_global_music_button) _qbk_global_music_button->accept_event();
    if (release) _qbk_toggle_global_music_user_intent_aaa("gui_input");
}

void StarlingmoorGameController::_qbk_on_global_music_button_pressed_aaa() {
    _qbk_toggle_global_music_user_intent_aaa("pressed_signal");
}

void StarlingmoorGameController::_qbk_build_global_music_button_aaa() {
    // Without a layer there is nowhere to put a button, and an existing one is kept, so this can
    // be called at each setup.
    if (!_qbk_global_music_layer || _qbk_global_music_button) return;
    auto* button = new eng::Button();
    button->set_name("QuillbrookMusicToggleButton");
    button->set_text("🎵");
    button->set_tooltip_text(kMusicTooltip);
    button->set_focus_mode(FOCUS_NONE);
    button->set_mouse_filter(MOUSE_FILTER_STOP);
    button->set_clip_text(true);  // its place sets its size, never the glyph
    // The button gets its size at once; its position comes with the deferred layout.
    if (get_viewport() != nullptr) {
        const eng::Rect2 rect = music_button_rect(get_viewport()->get_visible_rect().size);
        button->set_custom_minimum_size(rect.size);
        button->set_size(rect.size);
    }
    paint_music_face(button, kMusicOn);
    button->add_theme_font_size_override("font_size", 22);
    button->add_theme_color_override("font_color", {0.2, 0.1, 0.0, 1.0});
    button->add_theme_color_override("font_hover_color", {0.2, 0.1, 0.0, 1.0});
    button->add_theme_color_override("font_pressed_color", {0.1, 0.05, 0.0, 1.0});
    button->set_z_index(kButtonZ);
    button->connect(eng::signals::pressed, eng::Callable::from(this, [this] { _qbk_on_global_music_button_pressed_aaa(); }));
    button->connect(eng::signals::gui_input,
                    eng::Callable::from(this, [this](const eng::Ref<eng::InputEvent>& event) {
                        if (event) _qbk_on_global_music_button_gui_input_aaa(*event);
                    }));
    // The handle is stored before the button has a parent, so another build in the meantime sees
    // it and does not make a second button.
    _qbk_global_music_button = button;
    Ref<eng::CanvasLayer> layer = _qbk_global_music_layer;
    Ref<eng::Button> kept(button);
    defer([this, layer, kept] {
        // By the time this runs the layer or the button may be gone, so both handles are tested;
        // the parent test keeps the button from being added twice.
        if (layer && kept && kept->get_parent() == nullptr) layer->add_child(kept.get());
        _qbk_refresh_global_music_button_text_aaa();
        _qbk_update_global_music_button_layout_aaa();
    });
}

eng::Rect2 StarlingmoorGameController::music_button_rect(eng::Vector2 view) const {
    eng::Vector2 size = qbk_global_music_button_size;
    // Either a narrow or a low window asks for a larger touch target: a configured 70x50 becomes
    // 82x64, while a larger setting stays as it is.
    if (view.x <= 980 || view.y <= 760) size = {std::max(size.x, 82.0), std::max(size.y, 64.0)};
    // The height is fitted after that minimum, so a short window can still bring it below 64.
    size.y = short_window_height(size.y, view.y);
    // The left part of the row is kept for BACK HOME: with a margin of 20 the button starts at 20
    // + 206 + 16 = 242.
    const double x = std::max(8.0, qbk_global_music_button_margin.x + kBackHomeKeptWidth + kButtonGap);
    const double foot = qbk_global_music_button_margin.y + (view.y <= 760 ? 6 : 0);
    const double y = view.y - size.y - std::round(foot * short_window_scale(view.y));
    // At a window height of 1000, a button height of 64, a bottom margin of 20 and a scale of 1, y
    // is 916. The limit of 8 keeps the top edge inside a very low window.
    return {{x, std::max(8.0, y)}, size};
}

void StarlingmoorGameController::_qbk_update_global_music_button_layout_aaa() {
    eng::Button* button = _qbk_global_music_button.get();
    if (button == nullptr || get_viewport() == nullptr) return;
    const eng::Vector2 view = get_viewport()->get_visible_rect().size;
    if (view.x <= 0 || view.y <= 0) return;
    const eng::Rect2 rect = music_button_rect(view);
    // Anchoring to the top left makes the position below a plain window coordinate, matching what
    // music_button_rect returns.
    button->set_anchors_preset(PRESET_TOP_LEFT);
    button->set_custom_minimum_size(rect.size);
    button->set_size(rect.size);
    button->set_position(rect.position);
    button->set_z_index(kButtonZ);
    // The visibility setting is applied with each layout, so a changed setting shows at the next
    // pass.
    button->set_visible(qbk_global_music_button_visible);
}

void StarlingmoorGameController::_qbk_refresh_global_music_button_text_aaa() {
    eng::Button* button = _qbk_global_music_button.get();
    if (button == nullptr) return;
    // Painting on each refresh is cheap, since paint_music_face returns early when the face has
    // not changed.
    paint_music_face(button, _qbk_global_music_user_on ? kMusicOn : kMusicOff);
    // The tooltip says what is true now: a track that came late (it decodes
    // in the background) takes the missing-file words away again.
    button->set_tooltip_text(kMusicTooltip);
    if (!_qbk_global_music_user_on) {
        button->set_text("🔇");
        return;
    }
    eng::AudioStreamPlayer* player = _qbk_global_music_player.get();
    if (player != nullptr && _qbk_audio_stream_is_playable_aaa(player->get_stream())) {
        button->set_text("🎵");
        return;
    }
    // Music is wanted but there is nothing to play, which is also the case while the track is
    // still decoding. The next keep-alive refreshes the button and changes the note once a stream
    // is there.
    button->set_text("♪");
    button->set_tooltip_text(std::string("Music file missing. Expected: ") + kPackagedTrack);
}

}  // namespace game::hub
