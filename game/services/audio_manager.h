// AudioManager: the process-wide audio service. It makes sure the buses
// Music, SFX and Voice exist beside Master, owns one music player, one voice
// player and a pool of eight effect players, maps short music and effect ids
// to packaged audio files, and holds each bus's volume in dB.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/variant.h"
#include "engine/scene/node.h"

namespace eng {
class AudioStream;
class AudioStreamPlayer;
}  // namespace eng

namespace game::services {

class AudioManager : public eng::Node {
    ENG_CLASS(AudioManager, eng::Node)

    static constexpr const char* kGlobalName = "AudioManager";
    static constexpr const char* kBusMaster = "Master";
    static constexpr const char* kBusMusic = "Music";
    static constexpr const char* kBusSfx = "SFX";
    static constexpr const char* kBusVoice = "Voice";
    static constexpr int kMaxSfxPlayers = 8;

    void register_music(const std::string& id, const std::string& path);
    void register_sfx(const std::string& id, const std::string& path);
    bool has_music(const std::string& id) const { return music_library_.has(id); }
    bool has_sfx(const std::string& id) const { return sfx_library_.has(id); }

    bool play_music(const std::string& track_id, bool restart_if_same = false);
    void stop_music();
    void pause_music();
    void resume_music();
    bool is_music_playing() const;
    std::string get_current_music_id() const { return current_music_id_; }

    bool play_voice_stream(const std::shared_ptr<eng::AudioStream>& stream);
    void stop_voice();
    bool is_voice_playing() const;

    bool play_sfx(const std::string& sfx_id);
    bool play_sfx_stream(const std::shared_ptr<eng::AudioStream>& stream, const std::string& sfx_id = "");

    void set_master_db(double db);
    void set_music_db(double db);
    void set_sfx_db(double db);
    void set_voice_db(double db);
    double get_master_db() const { return master_db_; }
    double get_music_db() const { return music_db_; }
    double get_sfx_db() const { return sfx_db_; }
    double get_voice_db() const { return voice_db_; }

    void bootstrap_defaults();

    // The players, for tests and the music hand-over scan.
    eng::AudioStreamPlayer* music_player() const { return music_player_; }
    eng::AudioStreamPlayer* voice_player() const { return voice_player_; }
    const std::vector<eng::AudioStreamPlayer*>& sfx_players() const { return sfx_players_; }

    void _enter_tree() override;

private:
    static void bind_members(eng::ClassInfo& c);

    eng::AudioStreamPlayer* make_player(const std::string& name, const char* bus);
    void apply_volumes();
    void on_music_finished();
    eng::AudioStreamPlayer* free_sfx_player() const;

    bool started_ = false;
    double master_db_ = 0.0, music_db_ = -8.0, sfx_db_ = -4.0, voice_db_ = -2.0;
    eng::Dictionary music_library_;
    eng::Dictionary sfx_library_;
    std::map<std::string, std::shared_ptr<eng::AudioStream>> sfx_streams_;  // decoded on first play
    std::string current_music_id_;
    eng::AudioStreamPlayer* music_player_ = nullptr;
    eng::AudioStreamPlayer* voice_player_ = nullptr;
    std::vector<eng::AudioStreamPlayer*> sfx_players_;
};

// A packaged audio file ("assets/...", "res://...") decoded; nullptr when it
// cannot be found or decoded.
std::shared_ptr<eng::AudioStream> load_packaged_audio(const std::string& path);

}  // namespace game::services
