// The intro's voice-over: one packaged track played at the tree root from the
// run's start; its length is the intro's clock. The older squirrel voice is
// kept switched off.
#include <algorithm>

#include "engine/core/string_utils.h"
#include "engine/loader/resource_loader.h"
#include "engine/scene/coroutine.h"
#include "game/intro/intro_piece_layer.h"

namespace game::intro {

namespace {

// Allows about 100 polls before the intro goes on without its voice.
constexpr double kAudioRetrySeconds = 5.0;
constexpr double kAudioPollSeconds = 0.05;

}  // namespace

// Plays the track from the beginning if its stream is ready; otherwise hands over to the retry
// coroutine, which calls back here once the stream has arrived.
void IntroPieceLayer::_qbk_start_intro_movie_audio(std::int64_t run_token) {
    if (!qbk_intro_movie_audio_enabled || _qbk_intro_handoff_sent || run_token != _sequence_token) return;
    std::shared_ptr<eng::AudioStream> stream = _qbk_load_intro_movie_audio_stream();
    if (!stream) {
        if (!_qbk_intro_audio_retry_active) {
            // Set before the call is deferred, so that another start in the meantime does not
            // launch a second polling loop.
            _qbk_intro_audio_retry_active = true;
            // The node may be gone by the time the deferred call runs, hence the weak reference.
            call_deferred_fn([self = eng::WeakRef<IntroPieceLayer>(this), run_token] {
                if (IntroPieceLayer* player = self.get()) player->_qbk_retry_intro_movie_audio_threaded_aaa(run_token);
            });
        }
        return;
    }
    _qbk_intro_audio_retry_active = false;
    // An existing player is reused, so repeated starts do not stack several voices at the root.
    eng::AudioStreamPlayer* player = _qbk_intro_movie_audio_player.get();
    if (player == nullptr) {
        eng::Node* root = tree_root();
        if (root == nullptr) return;
        player = new eng::AudioStreamPlayer();
        player->set_name("QBKIntroWelcomeVoiceAudio");
        root->add_child(player);
        _qbk_intro_movie_audio_player = player;
    }
    player->set_stream(stream);
    player->set_volume_db(qbk_intro_movie_audio_volume_db);
    player->set_pitch_scale(qbk_intro_movie_audio_pitch_scale);
    player->set_autoplay(false);
    player->set_stream_paused(false);
    if (player->is_playing()) player->stop();
    player->play(0.0);
    log("INTRO WELCOME VOICE SEPARATE STARTED AAA -> " + _qbk_intro_movie_audio_loaded_path);
}

// Every way out clears the retry flag; if one left it set, no later start could launch a retry.
eng::Task IntroPieceLayer::_qbk_retry_intro_movie_audio_threaded_aaa(std::int64_t run_token) {
    for (double waited = 0; waited < kAudioRetrySeconds; waited += kAudioPollSeconds) {
        if (run_token != _sequence_token || _qbk_intro_handoff_sent || !is_inside_tree()) {
            _qbk_intro_audio_retry_active = false;
            co_return;
        }
        if (_qbk_load_intro_movie_audio_stream()) {
            // Cleared before the start call, so that the call could schedule a fresh retry if it
            // needed one.
            _qbk_intro_audio_retry_active = false;
            _qbk_start_intro_movie_audio(run_token);
            co_return;
        }
        co_await eng::seconds(this, kAudioPollSeconds);
    }
    _qbk_intro_audio_retry_active = false;
    log("INTRO AUDIO THREAD LOAD TIMEOUT AAA -> visual Intro continues");
}

// Never blocks: null means the load is still pending or was refused. The path is stored only for
// an accepted request, so a refused one is tried again on the next call.
std::shared_ptr<eng::AudioStream> IntroPieceLayer::_qbk_load_intro_movie_audio_stream() {
    if (auto stream = _qbk_take_threaded_audio_if_ready_aaa()) return stream;
    std::string requested_path;
    const std::string wanted = eng::trim(qbk_intro_movie_audio_path);
    if (!_qbk_intro_audio_thread_requested || _qbk_intro_audio_thread_path != "res://" + wanted) {
        _qbk_intro_audio_thread_requested = request_background_load(qbk_intro_movie_audio_path, requested_path);
        if (!_qbk_intro_audio_thread_requested) return nullptr;
        _qbk_intro_audio_thread_path = requested_path;
    }
    return _qbk_take_threaded_audio_if_ready_aaa();
}

// Returns 0.0 while the track is not loaded, so the result can change between calls. Asking for
// the length can itself start the load.
double IntroPieceLayer::_qbk_get_loaded_intro_movie_audio_length() {
    std::shared_ptr<eng::AudioStream> stream = _qbk_load_intro_movie_audio_stream();
    return stream ? stream->get_length() : 0.0;
}

// A 20 s track with a gap of 0.5 gives 20.5. While the length is unknown, the configured fallback
// is used, then the video's source duration, each with the gap added, and last total_intro_seconds
// without it. No result is below 1 s.
double IntroPieceLayer::_qbk_get_effective_intro_sync_seconds() {
    if (!qbk_intro_sync_visuals_to_movie_audio) return std::max(total_intro_seconds, 1.0);
    const double length = _qbk_get_loaded_intro_movie_audio_length();
    if (length > 0.1) return std::max(length + qbk_intro_audio_visual_gap_seconds, 1.0);
    double fallback = qbk_intro_movie_audio_sync_fallback_seconds;
    if (fallback <= 0.1) fallback = qbk_intro_video_source_duration_seconds;
    if (fallback > 0.1) return std::max(fallback + qbk_intro_audio_visual_gap_seconds, 1.0);
    return std::max(total_intro_seconds, 1.0);
}

void IntroPieceLayer::_qbk_stop_intro_movie_audio() {
    if (eng::AudioStreamPlayer* player = _qbk_intro_movie_audio_player.get()) {
        if (player->is_playing()) player->stop();
        player->queue_free();
    }
    // With the handle empty, the next start builds a new player instead of using the one queued
    // for freeing.
    _qbk_intro_movie_audio_player = {};
}

// The squirrel voice and its lip sync never play in a live run.
void IntroPieceLayer::force_squirrel_voice_off() {
    // Repeated each time a video overlay is about to be built, so a switch turned on in between
    // goes off again.
    qbk_squirrel_voice_enabled = false;
    qbk_squirrel_lip_sync_enabled = false;
    _qbk_stop_squirrel_voice_sync();
}

void IntroPieceLayer::_qbk_stop_squirrel_voice_sync() {}

}  // namespace game::intro
