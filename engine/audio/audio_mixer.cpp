/*
 * Keeps the voices in a map under one mutex and moves each through its source by a fractional
 * frame position. Two clocks can move a voice: mix(), which also adds its samples to the output,
 * or advance(), which only counts time and does nothing while a device is active. A voice that
 * reaches its end is marked finished but stays in the map until release(). Locks nest one way,
 * from the mixer's mutex to that of the buses, which effective_gain() takes during mix().
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace eng::audio {

namespace {

// The lower limit keeps the step above zero, so a playing voice still moves towards its end.
double sane_pitch(double pitch_scale) {
    return std::isfinite(pitch_scale) ? std::clamp(pitch_scale, 0.01, 16.0) : 1.0;
}

// A NaN or infinite volume, even minus infinity, gives silence. The cap of 24 dB is a gain of
// about 15.8.
double sane_gain(double volume_db) { return std::isfinite(volume_db) ? db_to_linear(std::min(volume_db, 24.0)) : 0.0; }

}  // namespace

// The caller holds mutex_, and the pointer is good only while it does, since release() may erase
// the voice.
AudioMixer::Voice* AudioMixer::find(VoiceId id) {
    auto it = voices_.find(id);
    return it == voices_.end() ? nullptr : &it->second;
}

const AudioMixer::Voice* AudioMixer::find(VoiceId id) const {
    auto it = voices_.find(id);
    return it == voices_.end() ? nullptr : &it->second;
}

// Ids count up from 1 and are not reused, so 0 can mean that no voice was made and an old id
// cannot reach a newer voice.
VoiceId AudioMixer::add(Voice voice) {
    std::lock_guard lock(mutex_);
    VoiceId id = next_id_++;
    voices_.emplace(id, std::move(voice));
    return id;
}

VoiceId AudioMixer::start(std::shared_ptr<const PcmBuffer> pcm, double from_sec, std::string bus, double volume_db,
                          double pitch_scale, bool loop) {
    if (!pcm || pcm->frame_count() == 0 || pcm->mix_rate <= 0) return 0;
    Voice voice;
    // A start outside the sound is pulled to its nearest end: 2.5 s into a 1 s sound at 44100 Hz
    // gives frame 44100. A looping voice then starts at 0, while any other gets a valid id but is
    // finished from the outset.
    voice.position = std::clamp(std::isfinite(from_sec) ? from_sec : 0.0, 0.0, pcm->length_sec()) * pcm->mix_rate;
    voice.loop = loop;
    if (loop && voice.position >= double(pcm->frame_count())) voice.position = 0.0;
    voice.finished = voice.position >= double(pcm->frame_count());
    voice.pcm = std::move(pcm);
    voice.bus = std::move(bus);
    voice.gain = sane_gain(volume_db);
    voice.pitch_scale = sane_pitch(pitch_scale);
    return add(std::move(voice));
}

VoiceId AudioMixer::start_streamed(std::shared_ptr<StreamedPcm> streamed, std::string bus, double volume_db,
                                   double pitch_scale) {
    if (!streamed) return 0;
    Voice voice;
    voice.position = double(streamed->first_frame());
    voice.loop = streamed->loops();
    // Having no frames left is not enough to finish: until the stream has ended, more may still be
    // decoded.
    voice.finished = streamed->ended() && streamed->first_frame() >= streamed->end_frame();
    voice.streamed = std::move(streamed);
    voice.bus = std::move(bus);
    voice.gain = sane_gain(volume_db);
    voice.pitch_scale = sane_pitch(pitch_scale);
    return add(std::move(voice));
}

// Exactly one of pcm and streamed is set, as both start methods refuse a null source, so the other
// pointer needs no check.
int AudioMixer::rate_of(const Voice& v) { return v.streamed ? v.streamed->mix_rate() : v.pcm->mix_rate; }

double AudioMixer::length_of(const Voice& v) {
    return v.streamed ? v.streamed->length_frames() : double(v.pcm->frame_count());
}

void AudioMixer::release(VoiceId id) {
    std::lock_guard lock(mutex_);
    voices_.erase(id);
}

void AudioMixer::set_paused(VoiceId id, bool paused) {
    std::lock_guard lock(mutex_);
    if (Voice* v = find(id)) v->paused = paused;
}

void AudioMixer::set_volume_db(VoiceId id, double volume_db) {
    std::lock_guard lock(mutex_);
    if (Voice* v = find(id)) v->gain = sane_gain(volume_db);
}

void AudioMixer::set_pitch_scale(VoiceId id, double pitch_scale) {
    std::lock_guard lock(mutex_);
    if (Voice* v = find(id)) v->pitch_scale = sane_pitch(pitch_scale);
}

void AudioMixer::set_bus(VoiceId id, std::string bus) {
    std::lock_guard lock(mutex_);
    if (Voice* v = find(id)) v->bus = std::move(bus);
}

double AudioMixer::position_sec(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const Voice* v = find(id);
    if (!v) return 0.0;
    const double length = length_of(*v);
    // A looping streamed voice counts on over its loops, so its position is folded back: frame
    // 2500 of a 1000-frame sound reports frame 500. Dividing by the source rate alone gives
    // seconds within the sound, whatever the pitch.
    const double frames = v->loop && length > 0 ? std::fmod(v->position, length) : std::min(v->position, length);
    return frames / rate_of(*v);
}

bool AudioMixer::is_finished(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const Voice* v = find(id);
    return !v || v->finished;
}

void AudioMixer::advance(VoiceId id, double seconds) {
    std::lock_guard lock(mutex_);
    Voice* v = find(id);
    // Ignoring the call while a device is active keeps a voice from being moved twice for the same
    // time. The negated comparison also turns away NaN.
    if (device_active_ || !v || v->paused || v->finished || !(seconds > 0.0)) return;
    v->position += seconds * rate_of(*v) * v->pitch_scale;
    const double length = length_of(*v);
    if (v->position < length) return;
    // A loop of no length finishes too, since fmod by zero would make the position NaN.
    if (!v->loop || !(length > 0)) {
        v->finished = true;
    } else if (v->pcm) {
        v->position = std::fmod(v->position, length);  // a streamed voice counts on over its loops
    }
}

// Linear interpolation between neighbouring source frames; a voice that ends
// stops where its frames do, a looping one reads on from its first frame.
void AudioMixer::mix_voice(Voice& v, float* out, int frames, double step, float gain) {
    if (v.pcm) {
        const PcmBuffer& pcm = *v.pcm;
        const std::size_t count = pcm.frame_count();
        const std::size_t ch = std::size_t(pcm.channels);
        for (int f = 0; f < frames; ++f) {
            if (v.position >= double(count)) {
                if (!v.loop) break;
                // Subtracting the length, rather than setting 0, keeps the fraction so the loop
                // stays in time: 1000.4 in a 1000-frame sound goes on at 0.4.
                v.position -= double(count);
            }
            const auto i = std::min(std::size_t(v.position), count - 1);
            const auto frac = float(v.position - double(i));
            // The last frame of a loop blends into the first, which avoids a click at the seam;
            // without a loop it blends with itself.
            const std::size_t j = i + 1 < count ? i + 1 : (v.loop ? 0 : count - 1);
            const float left = pcm.samples[i * ch] + (pcm.samples[j * ch] - pcm.samples[i * ch]) * frac;
            const float right =
                ch > 1 ? pcm.samples[i * ch + 1] + (pcm.samples[j * ch + 1] - pcm.samples[i * ch + 1]) * frac : left;
            out[f * 2] += left * gain;
            out[f * 2 + 1] += right * gain;
            v.position += step;
        }
        if (v.position >= double(count) && !v.loop) v.finished = true;
        return;
    }
    StreamedPcm& s = *v.streamed;
    const int ch = s.channels();
    for (int f = 0; f < frames; ++f) {
        const auto i = std::size_t(v.position);
        if (i >= s.end_frame()) break;  // ended, or not decoded yet (the window ahead ran dry)
        // The next frame is needed for blending, so the voice waits for it unless this is the true
        // last one. It stays unfinished at the same position, the rest of the block gets nothing
        // from it, and a later mix() resumes there.
        if (i + 1 >= s.end_frame() && !s.ended()) break;
        const auto frac = float(v.position - double(i));
        const std::size_t j = std::min(i + 1, s.end_frame() - 1);
        const float left = s.sample(i, 0) + (s.sample(j, 0) - s.sample(i, 0)) * frac;
        const float right = ch > 1 ? s.sample(i, 1) + (s.sample(j, 1) - s.sample(i, 1)) * frac : left;
        out[f * 2] += left * gain;
        out[f * 2 + 1] += right * gain;
        v.position += step;
    }
    s.played_up_to(std::size_t(v.position));
    if (s.ended() && v.position >= double(s.end_frame())) v.finished = true;
}

void AudioMixer::mix(float* out, int frames, int out_rate) {
    // Clearing comes before the rate check, so the device gets silence rather than old data even
    // when nothing is mixed.
    std::fill(out, out + std::size_t(frames) * 2, 0.0f);
    if (out_rate <= 0) return;
    // These copies keep a stream alive through top_up() below, even if release() erases its voice
    // once the lock is gone.
    std::vector<std::shared_ptr<StreamedPcm>> streamed;
    {
        std::lock_guard lock(mutex_);
        for (auto& [id, v] : voices_) {
            if (v.paused || v.finished) continue;
            // Source frames per output frame: 44100 Hz into 48000 Hz at pitch 1 gives 0.91875. The
            // gain below also divides by 32768 to bring 16-bit samples into -1 to 1.
            const double step = double(rate_of(v)) / out_rate * v.pitch_scale;
            const auto gain = float(v.gain * buses_.effective_gain(v.bus) / 32768.0);
            mix_voice(v, out, frames, step, gain);
            if (v.streamed && !v.finished) streamed.push_back(v.streamed);
        }
    }
    // Limiting waits until all voices are summed, so loud voices of opposite sign can still cancel
    // out.
    for (int s = 0; s < frames * 2; ++s) out[s] = std::clamp(out[s], -1.0f, 1.0f);
    // Decoding ahead happens here, on the device's thread, outside the lock:
    // the game's thread never waits for it. Only this thread reads or drops
    // a playing voice's frames.
    for (const auto& pcm : streamed) pcm->top_up();
}

void AudioMixer::set_device_active(bool active) {
    std::lock_guard lock(mutex_);
    device_active_ = active;
}

}  // namespace eng::audio
