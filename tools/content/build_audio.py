#!/usr/bin/env python3
"""Builds the packaged sounds and music from the installed source packages
with FFmpeg and LAME: trims silence, evens the loudness and encodes each file
under the name the game looks for. The applause is synthesised here (many
soft hand claps with a seeded random source), so it is the same every run.
Writes tools/content/recipes/credits_audio.json for the credits page."""
import math
import os
import random
import re
import struct
import subprocess
import wave

from content_files import HERE, REPO, write_credits

GCOMPRIS_CORE = os.path.join(HERE, "cache", "gcompris-core", "gcompris", "src", "core", "resource", "sounds")
LOMIRI = "/usr/share/sounds/lomiri/notifications"
SUPERTUX = "/usr/share/games/supertux2"

# Effects: leading and trailing silence cut (a 40 ms tail kept), then the
# peak raised or lowered to -1.5 dBFS; music: evened to one loudness.
EFFECT_FILTER = ("silenceremove=start_periods=1:start_threshold=-50dB:detection=peak,areverse,"
                 "silenceremove=start_periods=1:start_threshold=-50dB:detection=peak:start_silence=0.04,areverse")
EFFECT_PEAK_DB = -1.5
MUSIC_FILTER = "loudnorm=I=-18:TP=-1.5:LRA=11"

# (output under the repository, source file, credit key, author, filter, codec arguments)
SOUNDS = [
    ("assets/sounds/tonvat-sci-fi-click-900.wav", f"{GCOMPRIS_CORE}/audioclick.wav", "gcompris_sounds", "",
     EFFECT_FILTER, ["-ar", "44100", "-ac", "1", "-c:a", "pcm_s16le"]),
    ("assets/sounds/rewards/reward_chime_positive.ogg", f"{LOMIRI}/Positive.ogg", "lomiri_sounds", "Canonical Ltd.",
     EFFECT_FILTER, ["-ar", "44100", "-ac", "1", "-c:a", "libvorbis", "-q:a", "4"]),
    ("assets/sounds/rewards/reward_chime_xylo.ogg", f"{LOMIRI}/Xylo.ogg", "lomiri_sounds", "Canonical Ltd.",
     EFFECT_FILTER, ["-ar", "44100", "-ac", "1", "-c:a", "libvorbis", "-q:a", "4"]),
    ("assets/sounds/rewards/reward_chime_rhodes.ogg", f"{LOMIRI}/Rhodes.ogg", "lomiri_sounds", "Canonical Ltd.",
     EFFECT_FILTER, ["-ar", "44100", "-ac", "1", "-c:a", "libvorbis", "-q:a", "4"]),
    ("assets/sounds/rewards/reward_coin.ogg", f"{SUPERTUX}/sounds/coin.wav", "supertux_sounds", "",
     EFFECT_FILTER, ["-ar", "44100", "-ac", "1", "-c:a", "libvorbis", "-q:a", "4"]),
    ("assets/sounds/rewards/reward_tada.ogg", f"{SUPERTUX}/sounds/tada.ogg", "supertux_sounds", "",
     EFFECT_FILTER, ["-ar", "44100", "-ac", "1", "-c:a", "libvorbis", "-q:a", "4"]),
]
MP3 = ["-ar", "44100", "-ac", "2", "-c:a", "libmp3lame", "-b:a", "112k"]
VORBIS = ["-ar", "44100", "-ac", "2", "-c:a", "libvorbis", "-q:a", "3"]
# The music candidates the game tries in turn, each a cheerful SuperTux tune
# cut to the loop its .music file names: (output, track under music/, codec).
MUSIC = [
    ("assets/audio/voice/happy_adveture.mp3", "tropical/tropicalbreeze.ogg", MP3),
    ("assets/audio/music/happy_adveture.mp3", "misc/theme.ogg", MP3),
    ("assets/audio/happy_adveture.mp3", "tropical/saharan_penguin.ogg", MP3),
    ("assets/audio/music/quillbrook_background.ogg", "antarctic/voc-daytime.ogg", VORBIS),
    ("assets/audio/music/background_music.ogg", "retro/classic.ogg", VORBIS),
    ("assets/audio/music/game_music.ogg", "forest/new_forest_map.ogg", VORBIS),
    ("assets/audio/music/quillbrook_music.ogg", "forest/forest3.ogg", VORBIS),
    ("assets/audio/music/music.ogg", "retro/worldmap_old.ogg", VORBIS),
    ("assets/audio/background_music.ogg", "antarctic/voc-daytime2.ogg", VORBIS),
    ("assets/audio/game_music.ogg", "forest/forest.ogg", VORBIS),
    ("assets/audio/music/quillbrook_background.mp3", "retro/ice_music.ogg", MP3),
    ("assets/audio/music/background_music.mp3", "misc/credits.ogg", MP3),
    ("assets/audio/music/game_music.mp3", "antarctic/salcon.ogg", MP3),
]
# A short fade at both ends of a loop, so the join does not click.
LOOP_FADE = 0.02
APPLAUSE = "assets/sounds/tonvat-small-group-cheer-and-applause-518.wav"


def peak_db(source, audio_filter):
    report = subprocess.run(["ffmpeg", "-nostdin", "-hide_banner", "-i", source, "-af", audio_filter + ",volumedetect",
                             "-f", "null", "-"], check=True, capture_output=True, text=True).stderr
    return float(report.split("max_volume:")[1].split("dB")[0])


def encode(out, source, audio_filter, codec):
    if audio_filter == EFFECT_FILTER:
        audio_filter += f",volume={EFFECT_PEAK_DB - peak_db(source, audio_filter):.2f}dB"
    target = os.path.join(REPO, out)
    os.makedirs(os.path.dirname(target), exist_ok=True)
    subprocess.run(["ffmpeg", "-nostdin", "-loglevel", "error", "-y", "-i", source, "-af", audio_filter,
                    "-map_metadata", "-1", "-fflags", "+bitexact", "-flags:a", "+bitexact", *codec, target],
                   check=True)


def loop_points(track):
    """(begin, end) in seconds of the loop that the track's .music file names;
    an end of -1 there means the end of the track."""
    folder = os.path.join(SUPERTUX, "music", os.path.dirname(track))
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".music"):
            continue
        text = open(os.path.join(folder, name), encoding="utf-8").read()
        if f'"{os.path.basename(track)}"' not in text:
            continue
        begin = float(re.search(r"\(loop-begin\s+([-\d.]+)\)", text).group(1))
        end = float(re.search(r"\(loop-at\s+([-\d.]+)\)", text).group(1))
        return begin, end if end > 0 else duration(os.path.join(SUPERTUX, "music", track))
    raise SystemExit(f"no loop points for {track}")


def duration(source):
    return float(subprocess.run(["ffprobe", "-v", "error", "-show_entries", "format=duration", "-of", "csv=p=0", source],
                                check=True, capture_output=True, text=True).stdout)


def loop_filter(track):
    begin, end = loop_points(track)
    length = end - begin
    return (f"atrim=start={begin}:end={end},asetpts=PTS-STARTPTS,afade=t=in:d={LOOP_FADE},"
            f"afade=t=out:st={length - LOOP_FADE:.3f}:d={LOOP_FADE},{MUSIC_FILTER}")


def synthesise_applause(path, seconds=2.4, rate=44100, clappers=9):
    """A small group clapping: each clapper claps about four times a second
    with a little drift; a clap is a 25 ms burst of filtered noise with a
    fast decay. The whole swells in and fades out."""
    rng = random.Random(518)
    total = int(seconds * rate)
    mix = [0.0] * total
    for _ in range(clappers):
        t = rng.uniform(0.0, 0.2)
        period = rng.uniform(0.2, 0.28)
        gain = rng.uniform(0.5, 1.0)
        tone = rng.uniform(0.55, 0.85)  # low-pass strength: the size of the hands
        while t < seconds - 0.05:
            start = int(t * rate)
            low = 0.0
            for i in range(int(0.025 * rate)):
                low = tone * low + (1.0 - tone) * rng.uniform(-1.0, 1.0)
                if start + i < total:
                    mix[start + i] += gain * low * math.exp(-i / (0.004 * rate))
            t += period + rng.uniform(-0.03, 0.03)
    peak = max(abs(v) for v in mix) or 1.0
    frames = bytearray()
    for i, v in enumerate(mix):
        envelope = min(1.0, i / (0.15 * rate)) * min(1.0, (total - i) / (0.6 * rate))
        frames += struct.pack("<h", int(max(-1.0, min(1.0, 0.85 * v / peak * envelope)) * 32767))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(rate)
        out.writeframes(bytes(frames))


def main():
    if not os.path.isdir(GCOMPRIS_CORE):
        subprocess.run(["python3", os.path.join(HERE, "rcc_extract.py"), "/usr/share/gcompris-qt/rcc/core.rcc",
                        os.path.join(HERE, "cache", "gcompris-core")], check=True)
    credits = {}
    for out, source, credit, author, audio_filter, codec in SOUNDS:
        encode(out, source, audio_filter, codec)
        credits[out] = {"sources": [credit], "author": author, "original": os.path.basename(source),
                        "changes": "silence trimmed, peak evened, re-encoded" if audio_filter == EFFECT_FILTER
                        else "loudness evened, re-encoded"}
    for out, track, codec in MUSIC:
        encode(out, os.path.join(SUPERTUX, "music", track), loop_filter(track), codec)
        credits[out] = {"sources": ["supertux_music"], "original": "data/music/" + track,
                        "changes": "cut to the loop its .music file names, loudness evened, re-encoded"}
    synthesise_applause(os.path.join(REPO, APPLAUSE))
    credits[APPLAUSE] = {"sources": ["quillbrook_compose"], "changes": "synthesised hand claps"}
    write_credits("audio", credits)
    print(f"{len(credits)} sounds")


if __name__ == "__main__":
    main()
