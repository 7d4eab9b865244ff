/*
 * Plays music, voice and sound effects through child player nodes, each kind on its own bus.
 * _enter_tree creates the buses and players; until then the play calls find no player and return
 * false. Music and effects are looked up by id in libraries of paths and decoded by
 * load_packaged_audio, while voice arrives as a ready stream. The volume setters store a value and
 * let apply_volumes push all four to the buses. current_music_id_ names the current track, and
 * on_music_finished is the one place that clears it.
 */
#include "game/services/audio_manager.h"

#include "engine/audio/audio_server.h"
#include "engine/audio/audio_stream.h"
#include "engine/audio/audio_stream_player.h"
#include "engine/core/format.h"
#include "engine/core/string_utils.h"
#include "engine/os/files.h"
#include "engine/os/log.h"
#include "engine/scene/engine_signals.h"
#include "game/services/services_contract.h"

namespace game::services {

namespace {

// Callbacks this component binds and reaches only itself.
namespace own {
// The player's finished signal finds its handler by this name, so bind_members and the connect
// call must use the same one.
constexpr eng::MethodName on_music_finished{"_on_music_finished"};
}  // namespace own

}  // namespace

// Missing and undecodable files give the same null result, which is why the callers log the path
// themselves.
std::shared_ptr<eng::AudioStream> load_packaged_audio(const std::string& path) {
    const std::optional<std::string> resolved = eng::files::resolve_resource_path(path);
    if (!resolved || !eng::files::is_file(*resolved)) return nullptr;
    return eng::audio::decode_audio_stream(*resolved);
}

void AudioManager::bind_members(eng::ClassInfo& c) {
    c.method(contract::register_music, &AudioManager::register_music, {"track_id", "path"});
    c.method(contract::register_sfx, &AudioManager::register_sfx, {"sfx_id", "path"});
    c.method(contract::has_music, &AudioManager::has_music, {"track_id"});
    c.method(contract::has_sfx, &AudioManager::has_sfx, {"sfx_id"});
    c.method(contract::play_music, &AudioManager::play_music, {"track_id", "restart_if_same"}, {false});
    c.method(contract::stop_music, &AudioManager::stop_music);
    c.method(contract::pause_music, &AudioManager::pause_music);
    c.method(contract::resume_music, &AudioManager::resume_music);
    c.method(contract::is_music_playing, &AudioManager::is_music_playing);
    c.method(contract::get_current_music_id, &AudioManager::get_current_music_id);
    c.method(contract::play_voice_stream, &AudioManager::play_voice_stream, {"stream"});
    c.method(contract::play_sfx_stream, &AudioManager::play_sfx_stream, {"stream", "sfx_id"}, {""});
    c.method(contract::stop_voice, &AudioManager::stop_voice);
    c.method(contract::is_voice_playing, &AudioManager::is_voice_playing);
    c.method(contract::play_sfx, &AudioManager::play_sfx, {"sfx_id"});
    c.method(contract::set_master_db, &AudioManager::set_master_db, {"db"});
    c.method(contract::set_music_db, &AudioManager::set_music_db, {"db"});
    c.method(contract::set_sfx_db, &AudioManager::set_sfx_db, {"db"});
    c.method(contract::set_voice_db, &AudioManager::set_voice_db, {"db"});
    c.method(contract::get_master_db, &AudioManager::get_master_db);
    c.method(contract::get_music_db, &AudioManager::get_music_db);
    c.method(contract::get_sfx_db, &AudioManager::get_sfx_db);
    c.method(contract::get_voice_db, &AudioManager::get_voice_db);
    c.method(contract::bootstrap_defaults, &AudioManager::bootstrap_defaults);
    c.method(own::on_music_finished, &AudioManager::on_music_finished);
    c.signal(contract::music_started, {"track_id"});
    c.signal(contract::music_stopped, {"track_id"});
    c.signal(contract::sfx_played, {"sfx_id"});
    c.signal(contract::audio_settings_changed, {"master_db", "music_db", "sfx_db", "voice_db"});
}

void AudioManager::_enter_tree() {
    // Entering the tree again must not build a second set of players; the first set remains as
    // children of this node.
    if (started_) return;
    started_ = true;
    // The buses must exist before apply_volumes runs below, because it skips a bus it cannot find.
    for (const char* bus : {kBusMusic, kBusSfx, kBusVoice}) eng::audio::buses().ensure_bus(bus);
    music_player_ = make_player("AudioManagerMusicPlayer", kBusMusic);
    music_player_->connect(eng::signals::finished, this, own::on_music_finished);
    voice_player_ = make_player("AudioManagerVoicePlayer", kBusVoice);
    for (int i = 0; i < kMaxSfxPlayers; ++i) {
        sfx_players_.push_back(make_player(eng::format("AudioManagerSFXPlayer_%d", i), kBusSfx));
    }
    // Puts the stored values on the buses, by default -8 dB for music, -4 for effects and -2 for
    // voice, and emits audio_settings_changed once at the start.
    apply_volumes();
}

// The player becomes a child of this node, and the fields keep only plain pointers to it. Freeing
// a player from elsewhere would leave its field dangling.
eng::AudioStreamPlayer* AudioManager::make_player(const std::string& name, const char* bus) {
    auto* player = new eng::AudioStreamPlayer();
    player->set_name(name);
    player->set_bus(bus);
    add_child(player);
    return player;
}

// ---- libraries ----

void AudioManager::register_music(const std::string& id, const std::string& path) {
    // The trim serves only this test, which turns away empty and blank ids. The id itself is
    // stored as given, so surrounding spaces make a different id.
    if (eng::trim(id).empty()) return;
    music_library_.set(id, path);
}

void AudioManager::register_sfx(const std::string& id, const std::string& path) {
    if (eng::trim(id).empty()) return;
    sfx_library_.set(id, path);
    // Drops the decoded stream of an earlier path. Without this, an id registered again would go
    // on playing its old sound. Music needs no such step, as it is decoded at each start.
    sfx_streams_.erase(id);
}

// Only records paths and opens no file, so a missing one shows up at its first play. An id
// registered earlier under one of these names gets the default path.
void AudioManager::bootstrap_defaults() {
    register_sfx("ui_click", "assets/sounds/ui_click.mp3");
    register_sfx("puzzle_snap", "assets/sounds/puzzle_snap.mp3");
    register_sfx("wrong", "assets/sounds/wrong.mp3");
    register_sfx("applause", "assets/sounds/applause.mp3");
    register_music("intro", "assets/intro/audio/intro_music.ogg");
    register_music("gameplay", "assets/music/gameplay_theme.mp3");
}

// ---- music ----

bool AudioManager::play_music(const std::string& track_id, bool restart_if_same) {
    if (!music_library_.has(track_id)) {
        eng::log::warning(eng::format("AudioManager.play_music: unknown track_id = %s", track_id));
        return false;
    }
    // The same track already sounding is a success with no reload and no signal. A paused track
    // does not count as playing, so asking for it again goes on to load it afresh.
    if (!restart_if_same && track_id == current_music_id_ && is_music_playing()) return true;
    const std::string path = music_library_.get(track_id).to_string();
    // Loaded before the player is touched: if this fails, the current track plays on and
    // current_music_id_ still names it.
    std::shared_ptr<eng::AudioStream> stream = load_packaged_audio(path);
    if (!stream || music_player_ == nullptr) {
        eng::log::warning(eng::format("AudioManager.play_music: failed to load %s", path));
        return false;
    }
    music_player_->stop();
    music_player_->set_stream(stream);
    music_player_->play();
    current_music_id_ = track_id;
    emit_signal(contract::music_started, track_id);
    return true;
}

void AudioManager::stop_music() {
    if (music_player_ != nullptr) music_player_->stop();
    // Called directly so that the id is cleared and the end announced without relying on the
    // player to report a stop. If the handler runs twice, the second run finds no id and stays
    // silent.
    on_music_finished();
}

// The track is over, stopped or played out: forgotten, and its end announced once.
void AudioManager::on_music_finished() {
    // The id is copied and cleared before the signal goes out. A listener therefore already sees
    // no current track, and one that starts a new track from the signal does not have its id wiped
    // afterwards.
    const std::string old_id = current_music_id_;
    current_music_id_.clear();
    if (!old_id.empty()) emit_signal(contract::music_stopped, old_id);
}

void AudioManager::pause_music() {
    // Pausing keeps current_music_id_, so the track can still be named while it is silent.
    if (is_music_playing()) music_player_->set_stream_paused(true);
}

void AudioManager::resume_music() {
    if (music_player_ != nullptr) music_player_->set_stream_paused(false);
}

bool AudioManager::is_music_playing() const {
    return music_player_ != nullptr && music_player_->is_playing() && !music_player_->get_stream_paused();
}

// ---- voice ----

bool AudioManager::play_voice_stream(const std::shared_ptr<eng::AudioStream>& stream) {
    // A null stream is turned away before the stop, so it does not cut off speech in progress. A
    // valid one does, because there is a single voice player.
    if (!stream || voice_player_ == nullptr) return false;
    voice_player_->stop();
    voice_player_->set_stream(stream);
    voice_player_->play();
    return true;
}

void AudioManager::stop_voice() {
    if (voice_player_ != nullptr) voice_player_->stop();
}

bool AudioManager::is_voice_playing() const { return voice_player_ != nullptr && voice_player_->is_playing(); }

// ---- effects ----

eng::AudioStreamPlayer* AudioManager::free_sfx_player() const {
    for (eng::AudioStreamPlayer* player : sfx_players_) {
        if (!player->is_playing()) return player;
    }
    return sfx_players_.empty() ? nullptr : sfx_players_.front();
}

bool AudioManager::play_sfx(const std::string& sfx_id) {
    if (!sfx_library_.has(sfx_id)) {
        eng::log::warning(eng::format("AudioManager.play_sfx: unknown sfx_id = %s", sfx_id));
        return false;
    }
    // Effects repeat (every snap, every click): each is decoded once and kept.
    std::shared_ptr<eng::AudioStream> stream;
    if (const auto cached = sfx_streams_.find(sfx_id); cached != sfx_streams_.end()) stream = cached->second;
    if (!stream) {
        const std::string path = sfx_library_.get(sfx_id).to_string();
        stream = load_packaged_audio(path);
        if (!stream) {
            eng::log::warning(eng::format("AudioManager.play_sfx: failed to load %s", path));
            return false;
        }
        // Only a successful decode is kept, so an id whose file failed to load is tried again at
        // its next play.
        sfx_streams_[sfx_id] = stream;
    }
    return play_sfx_stream(stream, sfx_id);
}

bool AudioManager::play_sfx_stream(const std::shared_ptr<eng::AudioStream>& stream, const std::string& sfx_id) {
    eng::AudioStreamPlayer* player = stream ? free_sfx_player() : nullptr;
    if (player == nullptr) return false;
    player->stop();
    player->set_stream(stream);
    player->play();
    // A stream played without an id, the default, sounds but sends no sfx_played signal.
    if (!sfx_id.empty()) emit_signal(contract::sfx_played, sfx_id);
    return true;
}

// ---- volumes ----

void AudioManager::apply_volumes() {
    // Every call writes all four volumes and announces all four, whichever one changed and even if
    // none did.
    eng::audio::AudioBuses& buses = eng::audio::buses();
    const std::pair<const char*, double> volumes[] = {
        {kBusMaster, master_db_}, {kBusMusic, music_db_}, {kBusSfx, sfx_db_}, {kBusVoice, voice_db_}};
    for (const auto& [bus, db] : volumes) {
        const int index = buses.get_bus_index(bus);
        // A missing bus is skipped while its value stays in the field. A set_music_db(-12) made
        // before the Music bus exists is thus applied later, when _enter_tree runs this again.
        if (index >= 0) buses.set_bus_volume_db(index, db);
    }
    emit_signal(contract::audio_settings_changed, master_db_, music_db_, sfx_db_, voice_db_);
}

// Like the other three setters, stores the value as given, without clamping; the getter, the bus
// and the signal all see that same number.
void AudioManager::set_master_db(double db) {
    master_db_ = db;
    apply_volumes();
}
void AudioManager::set_music_db(double db) {
    music_db_ = db;
    apply_volumes();
}
void AudioManager::set_sfx_db(double db) {
    sfx_db_ = db;
    apply_volumes();
}
void AudioManager::set_voice_db(double db) {
    voice_db_ = db;
    apply_volumes();
}

}  // namespace game::services
