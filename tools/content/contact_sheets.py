#!/usr/bin/env python3
"""Draws the contact sheets in docs/contact_sheets/: a grid of small
thumbnails per world, for the letters and for the flags, so every packaged
picture can be looked over at once. Uses ImageMagick's montage."""
import glob
import os
import subprocess
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
PUZZLE = os.path.join(REPO, "assets", "backgrounds", "puzzle")
OUT = os.path.join(REPO, "docs", "contact_sheets")
PSYCHOLOGY_FOLDERS = ["values", "motivation", "family", "education", "kindness", "success", "weather", "play"]
LABEL_FONT = "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf"  # Debian fonts-noto-core
# Sheets whose tiles carry the file name, so each picture can be read against
# the words and sentences it is chosen for.
LABELLED = {"animals", "birds", "nature", "historic_places", "general"} | {f"psychology_{f}" for f in PSYCHOLOGY_FOLDERS}

SHEETS = [
    ("letters", [f"{PUZZLE}/{chr(c)}.png" for c in range(ord("A"), ord("Z") + 1)]
     + sorted(glob.glob(f"{PUZZLE}/opening_puzzle_*.png")), 6, "240x135"),
    ("alphabet_a_to_m", [p for p in sorted(glob.glob(f"{PUZZLE}/alphabet_*.png"))
                         if os.path.basename(p)[9] <= "m"], 20, "160x90"),
    ("alphabet_n_to_z", [p for p in sorted(glob.glob(f"{PUZZLE}/alphabet_*.png"))
                         if os.path.basename(p)[9] > "m"], 20, "160x90"),
    ("animals", sorted(glob.glob(f"{PUZZLE}/animals/**/*.jpg", recursive=True)), 8, "240x135"),
    ("birds", sorted(glob.glob(f"{PUZZLE}/birds/*.jpg")), 6, "240x135"),
    ("nature", sorted(glob.glob(f"{PUZZLE}/nature/*.jpg")), 6, "240x135"),
    ("historic_places", sorted(glob.glob(f"{PUZZLE}/puzzle*.jpg")) + sorted(glob.glob(f"{PUZZLE}/history/*.jpg")),
     8, "240x135"),
    ("general", sorted(glob.glob(f"{PUZZLE}/general/*.jpg")), 6, "240x135"),
    ("psychology", sorted(p for folder in PSYCHOLOGY_FOLDERS for p in glob.glob(f"{PUZZLE}/{folder}/*.jpg")),
     10, "192x108"),
] + [(f"psychology_{folder}", sorted(glob.glob(f"{PUZZLE}/{folder}/*.jpg")), 5, "240x135")
     for folder in PSYCHOLOGY_FOLDERS] + [
    ("flags", sorted(glob.glob(f"{REPO}/assets/flags/png250px/*.png")), 18, "100x75"),
]


def thumbnails(files, tile, folder, labelled):
    """Small copies first, so the montage holds only thumbnails in memory;
    a labelled sheet names each tile by its picture's file name."""
    small = []
    for i, path in enumerate(files):
        thumb = os.path.join(folder, f"{i:04d}.png")
        subprocess.run(["convert", path, "-thumbnail", tile + "!", thumb], check=True)
        if labelled:
            small += ["-label", os.path.splitext(os.path.basename(path))[0]]
        small.append(thumb)
    return small


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, files, columns, tile in SHEETS:
        with tempfile.TemporaryDirectory() as folder:
            subprocess.run(["montage", *thumbnails(files, tile, folder, name in LABELLED), "-tile", f"{columns}x",
                            "-font", LABEL_FONT, "-pointsize", "11",
                            "-geometry", f"{tile}+3+3", "-background", "#f4f4f4", "-strip", "-quality", "80",
                            os.path.join(OUT, f"{name}.jpg")], check=True)
        print(name, len(files))


if __name__ == "__main__":
    main()
