#!/usr/bin/env python3
"""Renders the reward clips of recipes/clips.json: the picture tool draws the
frames, FFmpeg encodes them as Ogg Theora (what the game's video player
reads), each under two seconds and without sound."""
import json
import os
import subprocess
import sys
import tempfile

from content_files import HERE, REPO, write_credits


def main():
    tool = sys.argv[1] if len(sys.argv) > 1 else os.path.join(REPO, "build", "tools", "compose_pictures")
    clips = json.load(open(os.path.join(HERE, "recipes", "clips.json")))["clips"]
    credits = {}
    for clip in clips:
        if clip["frames"] / clip["fps"] >= 2.0:
            raise SystemExit(f"{clip['out']}: a reward clip must stay under two seconds")
        with tempfile.TemporaryDirectory() as frames:
            with tempfile.NamedTemporaryFile("w", suffix=".json", delete=False) as recipe:
                json.dump(clip, recipe)
            subprocess.run([tool, "clip", recipe.name, os.path.join(HERE, "cache"), frames], check=True,
                           env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
            os.unlink(recipe.name)
            target = os.path.join(REPO, clip["out"])
            os.makedirs(os.path.dirname(target), exist_ok=True)
            subprocess.run(["ffmpeg", "-nostdin", "-loglevel", "error", "-y", "-framerate", str(clip["fps"]),
                            "-i", os.path.join(frames, "frame_%04d.png"), "-c:v", "libtheora", "-q:v", "7",
                            "-pix_fmt", "yuv420p", "-fflags", "+bitexact", "-flags:v", "+bitexact",
                            "-map_metadata", "-1", target], check=True)
        credits[clip["out"]] = {"sources": ["noto_emoji", "quillbrook_compose"],
                                "changes": "Noto emoji drawings animated with confetti and stars, "
                                           "encoded as Ogg Theora"}
    write_credits("clips", credits)
    print(f"{len(credits)} clips")


if __name__ == "__main__":
    main()
