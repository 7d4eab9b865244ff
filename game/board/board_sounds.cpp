// The board's own sounds: the pick-up click, the snap (at most one per
// 35 ms), the wrong-order beep and the completion applause, from packaged
// files where they exist and synthesised in memory otherwise.
#include <map>

#include "engine/core/string_utils.h"
#include "engine/loader/resource_loader.h"
#include "engine/os/clock.h"
#include "engine/os/files.h"
#include "game/board/board_sound_synth.h"
#include "game/board/puzzle_board.h"
#include "game/services/audio_manager.h"

namespace game::board {

namespace {

constexpr std::int64_t kSnapGapMs = 35;

// Through the loader, so a decode the warm-up started is taken, not repeated.
std::shared_ptr<eng::AudioStream> packaged_sound(const std::string& path) {
    // Every failure here ends in null, which first_sound takes as the cue to try its next
    // candidate: a blank path, a path that resolves to no file, or a resource that is not an audio
    // stream.
    const std::string trimmed = eng::trim(path);
    if (trimmed.empty()) return nullptr;
    const std::optional<std::string> file = eng::files::resolve_resource_path(trimmed);
    if (!file || !eng::files::is_file(*file)) return nullptr;
    return std::dynamic_pointer_cast<eng::AudioStream>(eng::loader::load(trimmed));
}

// The stream is always marked as kBoardSoundRate, so the samples must be made at that rate; others
// would play at the wrong pitch and length.
std::shared_ptr<eng::AudioStream> synthesized(const std::vector<std::int16_t>& samples) {
    auto stream = std::make_shared<eng::AudioStreamWav>();
    stream->set_format(eng::AudioStreamWav::FORMAT_16_BITS);
    stream->set_mix_rate(kBoardSoundRate);
    stream->set_stereo(false);
    stream->set_data(pcm16_bytes(samples));
    return stream;
}

// The first of the candidates that gives a sound.
template <class... F>
std::shared_ptr<eng::AudioStream> first_sound(F... candidates) {
    // The fold runs left to right and calls a candidate only while the stream is still null, so a
    // fallback is synthesised only when everything before it gave nothing.
    std::shared_ptr<eng::AudioStream> stream;
    ((stream = stream ? stream : candidates()), ...);
    return stream;
}

void play_from_start(eng::AudioStreamPlayer* player) {
    if (player && player->get_stream()) player->play(0.0);
}

const char* has_sound(const eng::WeakRef<eng::AudioStreamPlayer>& player) {
    return player.get() && player->get_stream() ? "true" : "false";
}

}  // namespace

// Builds the five players as children of the board and fills sounds_, which the play methods read.
// Until it has run they find no player and stay silent.
void PuzzleBoard::audio_init() {
    // One decode per file: the click, snap and reward sounds are often the same file.
    std::map<std::string, std::shared_ptr<eng::AudioStream>> decoded;
    auto sound = [&decoded](const std::string& path) {
        auto [entry, fresh] = decoded.try_emplace(path);
        // A null result is kept too, so a missing file is looked up once even when several sounds
        // name it.
        if (fresh) entry->second = packaged_sound(path);
        return entry->second;
    };
    auto add_player = [this](const char* name, double volume_db, std::shared_ptr<eng::AudioStream> stream) {
        auto* player = new eng::AudioStreamPlayer();
        player->set_name(name);
        player->set_volume_db(volume_db);
        player->set_stream(std::move(stream));
        add_child(player);
        return player;
    };
    // The click has no synthesised fallback: without its file the player holds no stream and
    // play_click does nothing.
    sounds_.click = add_player("ClickPlayer", 0.0, sound(click_sound_path));
    sounds_.error = add_player("ErrorPlayer", -2.0, synthesized(make_beep_samples(360.0, 0.1, kBoardSoundRate)));
    sounds_.snap = add_player("SnapPlayer", qbk_snap_volume_db_aaa,
                              first_sound([&] { return sound(snap_sound_path); },
                                          [&] { return sound(click_sound_path); },
                                          [] { return synthesized(make_beep_samples(1320.0, 0.07, kBoardSoundRate)); }));
    // Seeded from the clock, so the clap noise varies between boards, but it is made once here and
    // every play on this board repeats it.
    sounds_.applause = add_player(
        "ApplausePlayer", 0.0,
        first_sound([&] { return sound(applause_sound_path); },
                    [] { return synthesized(make_applause_samples(eng::clock::ticks_usec())); }));
    sounds_.reward = add_player("RewardPlayer", 3.5,
                                first_sound([&] { return sound(reward_sound_path); },
                                            [] { return synthesized(make_reward_chime_samples()); }));
    log(std::string("[PuzzleBoardMotherUI2] AUDIO READY -> click=") + has_sound(sounds_.click) +
        " snap=" + has_sound(sounds_.snap) + " applause=" + has_sound(sounds_.applause) +
        " reward=" + has_sound(sounds_.reward));
}

void PuzzleBoard::play_click() { play_from_start(sounds_.click.get()); }

// Limits snaps by the time of the last accepted one. With calls at 1000, 1020 and 1035 ms the
// first and third pass; the second is dropped and leaves the stored time alone, so a steady run of
// snaps cannot hold the sound off for good.
void PuzzleBoard::play_snap_click() {
    const auto now = std::int64_t(eng::clock::ticks_msec());
    if (now - sounds_.last_snap_ms < kSnapGapMs) return;
    sounds_.last_snap_ms = now;
    if (eng::AudioStreamPlayer* player = sounds_.snap.get(); player && player->get_stream()) {
        player->stop();
        player->play(0.0);
    }
}

void PuzzleBoard::play_applause() { play_from_start(sounds_.applause.get()); }

}  // namespace game::board
