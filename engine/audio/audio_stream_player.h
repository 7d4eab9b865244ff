// A node that plays one sound stream on a named bus. Its position follows the
// audio device, or the frame clock where there is none, and "finished" is
// emitted on the main loop when the stream has played to its end.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_stream.h"
#include "engine/scene/node.h"

namespace eng {

class AudioStreamPlayer : public Node {
    ENG_CLASS(AudioStreamPlayer, Node)

    AudioStreamPlayer();
    ~AudioStreamPlayer() override;

    void set_stream(std::shared_ptr<AudioStream> stream);  // stops what plays
    std::shared_ptr<AudioStream> get_stream() const { return stream_; }
    void set_volume_db(double db);
    double get_volume_db() const { return volume_db_; }
    void set_pitch_scale(double scale);
    double get_pitch_scale() const { return pitch_scale_; }
    // A bus that does not exist plays as Master.
    void set_bus(std::string bus);
    const std::string& get_bus() const { return bus_; }
    void set_autoplay(bool autoplay) { autoplay_ = autoplay; }
    bool is_autoplay_enabled() const { return autoplay_; }

    // Starts from `from_position` seconds (restarts when already playing).
    // Nothing happens without a stream or outside the tree.
    void play(double from_position = 0.0);
    void stop();
    void seek(double to_position);
    bool is_playing() const { return voice_ != 0; }
    void set_stream_paused(bool paused);
    bool get_stream_paused() const { return paused_; }
    // Seconds into the stream; 0 when stopped.
    double get_playback_position() const;

    void _ready() override;
    void _exit_tree() override;
    void _process_internal(double delta) override;

private:
    static void bind_members(ClassInfo& c);
    void release_voice();

    std::shared_ptr<AudioStream> stream_;
    double volume_db_ = 0.0;
    double pitch_scale_ = 1.0;
    std::string bus_ = "Master";
    bool autoplay_ = false;
    bool paused_ = false;
    audio::VoiceId voice_ = 0;
};

}  // namespace eng
