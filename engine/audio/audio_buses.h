// Named audio buses with a volume in dB and a mute switch. Master, Music, SFX
// and Voice always exist (Master first); other buses can be added. Every bus
// feeds Master. Thread-safe: the mixer reads gains while the game sets them.
#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace eng::audio {

class AudioBuses {
public:
    AudioBuses();

    int get_bus_count() const;
    int get_bus_index(std::string_view name) const;  // -1 when missing
    std::string get_bus_name(int index) const;       // "" out of range
    // Index of the bus, added at the end (0 dB, not muted) when missing.
    int ensure_bus(std::string_view name);

    // Out-of-range indexes are ignored; reads give 0 dB / false.
    void set_bus_volume_db(int index, double db);
    double get_bus_volume_db(int index) const;
    void set_bus_mute(int index, bool mute);
    bool is_bus_mute(int index) const;

    // Linear gain of a bus including Master's; a bus that does not exist
    // plays as Master. A muted bus or a muted Master gives 0.
    double effective_gain(std::string_view bus_name) const;

    // Back to the four standard buses at 0 dB (tests).
    void reset();

private:
    struct Bus {
        std::string name;
        double volume_db = 0.0;
        bool mute = false;
    };
    int find(std::string_view name) const;  // caller holds the lock

    mutable std::mutex mutex_;
    std::vector<Bus> buses_;
};

double db_to_linear(double db);
double linear_to_db(double linear);

}  // namespace eng::audio
