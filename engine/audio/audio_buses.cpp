/*
 * Keeps the buses in one list behind one mutex and works out the linear gain for sound played on a
 * bus. Callers turn a name into an index, then use the index for volume and mute. Buses are only
 * appended, so an index keeps its meaning until reset() replaces the list. The public methods take
 * the lock and find() does not, because std::mutex cannot be locked twice by one thread.
 */
#include "engine/audio/audio_buses.h"

#include <cmath>

namespace eng::audio {

double db_to_linear(double db) { return std::pow(10.0, db / 20.0); }

// Zero and negative input have no logarithm, so they give -80.
double linear_to_db(double linear) { return linear > 0.0 ? 20.0 * std::log10(linear) : -80.0; }

AudioBuses::AudioBuses() { reset(); }

void AudioBuses::reset() {
    std::lock_guard lock(mutex_);
    buses_ = {{"Master"}, {"Music"}, {"SFX"}, {"Voice"}};
}

int AudioBuses::find(std::string_view name) const {
    for (std::size_t i = 0; i < buses_.size(); ++i)
        if (buses_[i].name == name) return int(i);
    return -1;
}

int AudioBuses::get_bus_count() const {
    std::lock_guard lock(mutex_);
    return int(buses_.size());
}

int AudioBuses::get_bus_index(std::string_view name) const {
    std::lock_guard lock(mutex_);
    return find(name);
}

std::string AudioBuses::get_bus_name(int index) const {
    std::lock_guard lock(mutex_);
    return index >= 0 && index < int(buses_.size()) ? buses_[std::size_t(index)].name : std::string();
}

int AudioBuses::ensure_bus(std::string_view name) {
    std::lock_guard lock(mutex_);
    int index = find(name);
    // An empty name is never added: it gives -1.
    if (index >= 0 || name.empty()) return index;
    buses_.push_back(Bus{std::string(name)});
    return int(buses_.size()) - 1;
}

void AudioBuses::set_bus_volume_db(int index, double db) {
    std::lock_guard lock(mutex_);
    // A NaN or infinite volume is dropped, since it would carry into every gain computed from it.
    if (index >= 0 && index < int(buses_.size()) && std::isfinite(db)) buses_[std::size_t(index)].volume_db = db;
}

double AudioBuses::get_bus_volume_db(int index) const {
    std::lock_guard lock(mutex_);
    return index >= 0 && index < int(buses_.size()) ? buses_[std::size_t(index)].volume_db : 0.0;
}

void AudioBuses::set_bus_mute(int index, bool mute) {
    std::lock_guard lock(mutex_);
    if (index >= 0 && index < int(buses_.size())) buses_[std::size_t(index)].mute = mute;
}

bool AudioBuses::is_bus_mute(int index) const {
    std::lock_guard lock(mutex_);
    return index >= 0 && index < int(buses_.size()) && buses_[std::size_t(index)].mute;
}

double AudioBuses::effective_gain(std::string_view bus_name) const {
    std::lock_guard lock(mutex_);
    const Bus& master = buses_.front();
    if (master.mute) return 0.0;
    double gain = db_to_linear(master.volume_db);
    int index = find(bus_name);
    // Index 0 is Master, whose gain is already counted, and -1 is a missing bus. With Master and
    // Music both at -6 dB, Music gets about 0.501 * 0.501 = 0.251.
    if (index > 0) {
        const Bus& bus = buses_[std::size_t(index)];
        if (bus.mute) return 0.0;
        gain *= db_to_linear(bus.volume_db);
    }
    return gain;
}

}  // namespace eng::audio
