// The mixer: every playing sound is a voice reading a shared PCM buffer, or
// a long sound streamed from its file for that voice alone. With an audio
// device the device's thread pulls mixed frames and that moves the voices
// on (and decodes the streamed ones ahead); without one the players move
// their voices by the frame clock, so positions and ends come in game time
// either way. A looping voice goes on from its first frame after its last.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "engine/audio/audio_buses.h"
#include "engine/audio/pcm_buffer.h"
#include "engine/audio/streamed_pcm.h"

namespace eng::audio {

using VoiceId = std::uint64_t;

class AudioMixer {
public:
    explicit AudioMixer(const AudioBuses& buses) : buses_(buses) {}

    // A new voice playing from `from_sec`; 0 when the buffer is empty.
    VoiceId start(std::shared_ptr<const PcmBuffer> pcm, double from_sec, std::string bus, double volume_db,
                  double pitch_scale = 1.0, bool loop = false);
    // The same for a streamed sound, from where it was opened (or skipped
    // to), looping as it was set to.
    VoiceId start_streamed(std::shared_ptr<StreamedPcm> streamed, std::string bus, double volume_db,
                           double pitch_scale = 1.0);
    void release(VoiceId id);  // stops and forgets it
    void set_paused(VoiceId id, bool paused);
    void set_volume_db(VoiceId id, double volume_db);
    void set_pitch_scale(VoiceId id, double pitch_scale);
    void set_bus(VoiceId id, std::string bus);

    double position_sec(VoiceId id) const;  // 0 for unknown voices
    bool is_finished(VoiceId id) const;     // reached the end (unknown voices count as finished)

    // Game-time progress, used while no device pulls the mix.
    void advance(VoiceId id, double seconds);

    // Device side: `frames` interleaved stereo floats at `out_rate`, voices
    // moved on by the same amount.
    void mix(float* out, int frames, int out_rate);

    // While a device pulls the mix, advance() does nothing.
    void set_device_active(bool active);

private:
    struct Voice {
        std::shared_ptr<const PcmBuffer> pcm;
        std::shared_ptr<StreamedPcm> streamed;  // instead of pcm
        double position = 0.0;                  // in source frames (a streamed one's counted on over its loops)
        bool loop = false;
        std::string bus;
        double gain = 1.0;
        double pitch_scale = 1.0;
        bool paused = false;
        bool finished = false;
    };
    VoiceId add(Voice voice);
    static int rate_of(const Voice& v);
    static double length_of(const Voice& v);  // in frames
    static void mix_voice(Voice& v, float* out, int frames, double step, float gain);
    Voice* find(VoiceId id);
    const Voice* find(VoiceId id) const;

    const AudioBuses& buses_;
    mutable std::mutex mutex_;
    std::map<VoiceId, Voice> voices_;
    VoiceId next_id_ = 1;
    bool device_active_ = false;
};

}  // namespace eng::audio
