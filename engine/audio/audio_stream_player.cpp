/*
 * Holds at most one mixer voice for a scene node and keeps the node's settings in step with it.
 * play() asks the mixer for a voice and turns on internal processing, and _process_internal() then
 * polls that voice until it has finished. voice_ ties the methods together: 0 means nothing plays.
 * The setters for volume, pitch and bus store their value and pass it on only while a voice
 * exists, so one set earlier takes effect at the next play().
 */
#include "engine/audio/audio_stream_player.h"

#include "engine/audio/audio_server.h"
#include "engine/os/log.h"

namespace eng {

void AudioStreamPlayer::bind_members(ClassInfo& c) {
    c.property("stream", &AudioStreamPlayer::get_stream, &AudioStreamPlayer::set_stream);
    c.property("volume_db", &AudioStreamPlayer::get_volume_db, &AudioStreamPlayer::set_volume_db);
    c.property("pitch_scale", &AudioStreamPlayer::get_pitch_scale, &AudioStreamPlayer::set_pitch_scale);
    c.property("bus", &AudioStreamPlayer::get_bus, &AudioStreamPlayer::set_bus);
    c.property("autoplay", &AudioStreamPlayer::is_autoplay_enabled, &AudioStreamPlayer::set_autoplay);
    c.property("stream_paused", &AudioStreamPlayer::get_stream_paused, &AudioStreamPlayer::set_stream_paused);
    c.property("playing", &AudioStreamPlayer::is_playing);
    c.method("play", &AudioStreamPlayer::play, {"from_position"}, {0.0});
    c.method("stop", &AudioStreamPlayer::stop);
    c.method("seek", &AudioStreamPlayer::seek, {"to_position"});
    c.method("is_playing", &AudioStreamPlayer::is_playing);
    c.method("get_playback_position", &AudioStreamPlayer::get_playback_position);
    c.signal("finished");
}

AudioStreamPlayer::AudioStreamPlayer() = default;

AudioStreamPlayer::~AudioStreamPlayer() { release_voice(); }

// Can be called at any time and repeatedly: with voice_ at 0 the mixer is left alone. paused_
// keeps its value here; only play() and set_stream_paused() change it.
void AudioStreamPlayer::release_voice() {
    if (voice_) audio::mixer().release(voice_);
    voice_ = 0;
    set_process_internal(false);
}

void AudioStreamPlayer::set_stream(std::shared_ptr<AudioStream> stream) {
    release_voice();
    stream_ = std::move(stream);
}

void AudioStreamPlayer::set_volume_db(double db) {
    volume_db_ = db;
    if (voice_) audio::mixer().set_volume_db(voice_, db);
}

void AudioStreamPlayer::set_pitch_scale(double scale) {
    // Zero, negative and NaN scales fail the comparison and keep the last good one: after 1.5, a
    // call with -1 leaves 1.5.
    pitch_scale_ = scale > 0.0 ? scale : pitch_scale_;
    if (voice_) audio::mixer().set_pitch_scale(voice_, pitch_scale_);
}

void AudioStreamPlayer::set_bus(std::string bus) {
    bus_ = std::move(bus);
    if (voice_) audio::mixer().set_bus(voice_, bus_);
}

void AudioStreamPlayer::play(double from_position) {
    // Comes before the checks, so a play() that is then ignored still ends the sound that was
    // playing.
    release_voice();
    if (!stream_ || !is_inside_tree()) {
        if (!is_inside_tree()) log::warning("AudioStreamPlayer: play() outside the tree ignored -> " + get_name());
        return;
    }
    audio::ensure_output();
    voice_ = stream_->is_streamed()
                 ? audio::mixer().start_streamed(stream_->open_streamed(from_position), bus_, volume_db_, pitch_scale_)
                 : audio::mixer().start(stream_->get_pcm(), from_position, bus_, volume_db_, pitch_scale_,
                                        stream_->get_loop());
    if (!voice_) return;
    paused_ = false;
    set_process_internal(true);
}

void AudioStreamPlayer::stop() { release_voice(); }

void AudioStreamPlayer::seek(double to_position) {
    if (!voice_) return;
    // Read first, because play() starts a new voice and clears paused_.
    bool was_paused = paused_;
    play(to_position);
    if (was_paused) set_stream_paused(true);
}

void AudioStreamPlayer::set_stream_paused(bool paused) {
    paused_ = paused;
    if (voice_) audio::mixer().set_paused(voice_, paused);
}

double AudioStreamPlayer::get_playback_position() const {
    return voice_ ? audio::mixer().position_sec(voice_) : 0.0;
}

void AudioStreamPlayer::_ready() {
    if (autoplay_) play();
}

void AudioStreamPlayer::_exit_tree() { release_voice(); }

void AudioStreamPlayer::_process_internal(double delta) {
    if (!voice_) return;
    audio::mixer().advance(voice_, delta);  // no effect while a device moves the voice
    if (!audio::mixer().is_finished(voice_)) return;
    // Released before the signal goes out, so a handler sees is_playing() as false, and a voice it
    // starts with play() is not released here.
    release_voice();
    emit_signal("finished");
}

}  // namespace eng
