#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

namespace eng::audio {

namespace {

double sane_pitch(double pitch_scale) {
    return std::isfinite(pitch_scale) ? std::clamp(pitch_scale, 0.01, 16.0) : 1.0;
}

double sane_gain(double volume_db) { return std::isfinite(volume_db) ? db_to_linear(std::min(volume_db, 24.0)) : 0.0; }

}  // namespace

AudioMixer::Voice* AudioMixer::find(VoiceId id) {
    auto it = voices_.find(id);
    return it == voices_.end() ? nullptr : &it->second;
}

const AudioMixer::Voice* AudioMixer::find(VoiceId id) const {
    auto it = voices_.find(id);
    return it == voices_.end() ? nullptr : &it->second;
}

VoiceId AudioMixer::start(std::shared_ptr<const PcmBuffer> pcm, double from_sec, std::string bus, double volume_db,
                          double pitch_scale) {
    if (!pcm || pcm->frame_count() == 0 || pcm->mix_rate <= 0) return 0;
    Voice voice;
    voice.position = std::clamp(std::isfinite(from_sec) ? from_sec : 0.0, 0.0, pcm->length_sec()) * pcm->mix_rate;
    voice.finished = voice.position >= double(pcm->frame_count());
    voice.pcm = std::move(pcm);
    voice.bus = std::move(bus);
    voice.gain = sane_gain(volume_db);
    voice.pitch_scale = sane_pitch(pitch_scale);
    std::lock_guard lock(mutex_);
    VoiceId id = next_id_++;
    voices_.emplace(id, std::move(voice));
    return id;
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
    return v ? std::min(v->position, double(v->pcm->frame_count())) / v->pcm->mix_rate : 0.0;
}

bool AudioMixer::is_finished(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const Voice* v = find(id);
    return !v || v->finished;
}

void AudioMixer::advance(VoiceId id, double seconds) {
    std::lock_guard lock(mutex_);
    Voice* v = find(id);
    if (device_active_ || !v || v->paused || v->finished || !(seconds > 0.0)) return;
    v->position += seconds * v->pcm->mix_rate * v->pitch_scale;
    if (v->position >= double(v->pcm->frame_count())) v->finished = true;
}

void AudioMixer::mix(float* out, int frames, int out_rate) {
    std::fill(out, out + std::size_t(frames) * 2, 0.0f);
    if (out_rate <= 0) return;
    std::lock_guard lock(mutex_);
    for (auto& [id, v] : voices_) {
        if (v.paused || v.finished) continue;
        const PcmBuffer& pcm = *v.pcm;
        const double step = double(pcm.mix_rate) / out_rate * v.pitch_scale;
        const auto gain = float(v.gain * buses_.effective_gain(v.bus) / 32768.0);
        const std::size_t count = pcm.frame_count();
        const std::size_t ch = std::size_t(pcm.channels);
        for (int f = 0; f < frames; ++f) {
            if (v.position >= double(count)) {
                v.finished = true;
                break;
            }
            // Linear interpolation between neighbouring source frames.
            const auto i = std::size_t(v.position);
            const auto frac = float(v.position - double(i));
            const std::size_t j = std::min(i + 1, count - 1);
            const float left = pcm.samples[i * ch] + (pcm.samples[j * ch] - pcm.samples[i * ch]) * frac;
            const float right = ch > 1 ? pcm.samples[i * ch + 1] + (pcm.samples[j * ch + 1] - pcm.samples[i * ch + 1]) * frac
                                       : left;
            out[f * 2] += left * gain;
            out[f * 2 + 1] += right * gain;
            v.position += step;
        }
        if (v.position >= double(count)) v.finished = true;
    }
    for (int s = 0; s < frames * 2; ++s) out[s] = std::clamp(out[s], -1.0f, 1.0f);
}

void AudioMixer::set_device_active(bool active) {
    std::lock_guard lock(mutex_);
    device_active_ = active;
}

}  // namespace eng::audio
