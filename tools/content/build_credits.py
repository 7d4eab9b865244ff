#!/usr/bin/env python3
"""Joins the credits written by the content steps (recipes/credits_*.json)
with the hand-kept entries below into assets/credits.json, the credits data
file that tools/check_credits reads, and writes its readable page
assets/CREDITS.md."""
import glob
import json
import os

from content_files import HERE, REPO, write_json

# Packaged files that no content step of this pipeline writes, with their
# source: the game's own scene files, the sample pictures of
# tools/make_sample_pictures, the manifest, and the word recordings of
# tools/content/make_voice_clips.py.
OWN_FILES = {
    "assets/scenes/*.json": ("quillbrook_compose", "scene file of the game"),
    "assets/backgrounds/puzzle/opening_a_*.jpg": ("quillbrook_compose", "sample picture painted by tools/make_sample_pictures"),
    "assets/backgrounds/puzzle/quillbrook_puzzle_manifest.json": ("quillbrook_compose", "picture list written by tools/content/build_manifest.py"),
    "assets/credits.json": ("quillbrook_compose", "this credits data, written by tools/content/build_credits.py"),
    "assets/CREDITS.md": ("quillbrook_compose", "the page of this credits data, written by tools/content/build_credits.py"),
    "assets/audio/voice/en/*.ogg": ("festival_slt_voice", "the word spoken by tools/content/make_voice_clips.py, encoded with oggenc"),
    "assets/intro/*.png": ("quillbrook_compose", "intro background drawn for this game (tools/content/intro/intro_picture.svg), made by tools/content/intro/make_intro_media.sh"),
    "assets/intro/pieces/*.png": ("quillbrook_compose", "intro piece cut from the intro picture by tools/content/intro/make_intro_media.sh"),
    "assets/brand/*.png": ("quillbrook_compose", "logo drawn for this game (tools/content/intro/quillbrook_logo.svg), name set in Noto Sans (SIL Open Font License 1.1)"),
    "assets/video/welcome_quillbrook_silent.ogv": ("quillbrook_compose", "the intro's silent video: pages cut from the intro picture and drawn offscreen by the engine (tools/intro_video_pages.cpp), encoded with FFmpeg and libtheora by tools/content/intro/make_intro_media.sh"),
    "assets/video/welcome_quillbrook_audio.ogg": (["festival_slt_voice", "supertux_music"], "the intro's voice-over: the subtitle lines the intro shows (listed by tools/intro_voice_lines.cpp from the game's dialogue table), each at the moment its piece flies in, over a soft bed of the game's music (assets/audio/voice/happy_adveture.mp3, from SuperTux's tropicalbreeze.ogg), mixed with SoX by tools/content/intro/make_intro_media.sh"),
}


def main():
    sources = json.load(open(os.path.join(HERE, "tables", "sources.json"), encoding="utf-8"))
    files = {}
    for part in sorted(glob.glob(os.path.join(HERE, "recipes", "credits_*.json"))):
        files.update(json.load(open(part, encoding="utf-8")))
    for pattern, (source, what) in OWN_FILES.items():
        for path in sorted(glob.glob(os.path.join(REPO, pattern))) or [os.path.join(REPO, pattern)]:
            relative = os.path.relpath(path, REPO)
            files.setdefault(relative, {"sources": source if isinstance(source, list) else [source], "changes": what})
    write_json(os.path.join(REPO, "assets", "credits.json"),
               {"version": 1, "sources": sources, "files": dict(sorted(files.items()))})
    write_page(sources, files)
    print(f"{len(files)} credited files")


def write_page(sources, files):
    lines = ["# Credits of the packaged content", "",
             "Generated from `assets/credits.json` by `tools/content/build_credits.py`; do not edit by hand.",
             "Every file under `assets/` is listed with its sources; `tools/check_credits` fails when one is not.",
             "Files marked *review* use a drawing that only comes close to the word; a better drawing",
             "replaces them once one is made. Per-file licences are given where the source states them.", ""]
    for key, source in sources.items():
        credited = sorted(path for path, entry in files.items() if key in entry["sources"])
        lines += [f"## {source['work']}", "",
                  f"- Source: {source['package']}", f"- Author: {source['author']}",
                  f"- Licence: {source['licence']} (checked in `{source['licence_file']}`)"]
        if source.get("review"):
            lines.append(f"- To review: {source['review']}")
        lines += [f"- Files ({len(credited)}):", ""]
        for path in credited:
            entry = files[path]
            notes = [entry.get("changes", "")]
            if entry.get("author"):
                notes.append("author: " + entry["author"])
            if entry.get("original"):
                notes.append("from " + entry["original"])
            if entry.get("licence"):
                notes.append("licence: " + entry["licence"])
            if entry.get("url"):
                notes.append("original at " + entry["url"])
            if entry.get("review"):
                notes.append("*review*")
            lines.append(f"  - `{path}`: " + "; ".join(n for n in notes if n))
        lines.append("")
    with open(os.path.join(REPO, "assets", "CREDITS.md"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines))


if __name__ == "__main__":
    main()
