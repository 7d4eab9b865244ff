#!/usr/bin/env python3
"""Unpacks the installed source packages into tools/content/cache/ for the
picture tool: one SVG file per Noto emoji drawing (with a PNG copy drawn by librsvg
where Qt cannot draw it), the flag drawings, the GCompris photo bundles,
the wallpaper photographs, and the game's own drawings that the A to Z
word table names (drawn/). Run by build_content.sh after the packages are
installed (see install_sources.sh)."""
import json
import os
import shutil
import subprocess
import sys

from content_table import table_rows

HERE = os.path.dirname(os.path.abspath(__file__))
CACHE = os.path.join(HERE, "cache")
NOTO = os.path.join(HERE, "node_modules", "@iconify-json", "noto", "icons.json")
GCOMPRIS_RCC = "/usr/share/gcompris-qt/rcc"
GCOMPRIS_BUNDLES = ["erase", "explore_world_animals", "explore_farm_animals", "explore_monuments"]
WALLPAPERS = "/usr/share/wallpapers"
# Where each drawing folder of the word table comes from.
DRAWING_FOLDERS = {"drawn": os.path.join(HERE, "drawings")}
PRERENDER_SIZE = 1024


def write_noto():
    icons = json.load(open(NOTO))
    width, height = icons.get("width", 128), icons.get("height", 128)
    out = os.path.join(CACHE, "noto")
    os.makedirs(out, exist_ok=True)
    drawings = dict(icons["icons"])
    for alias, target in icons.get("aliases", {}).items():
        if target.get("parent") in drawings:
            drawings.setdefault(alias, drawings[target["parent"]])
    for name, icon in drawings.items():
        # Qt's SVG reader follows only the older xlink:href form of references.
        body = icon["body"].replace("<use href=", "<use xlink:href=")
        svg = ('<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
               f'viewBox="0 0 {icon.get("width", width)} {icon.get("height", height)}">{body}</svg>')
        path = os.path.join(out, name + ".svg")
        with open(path, "w") as f:
            f.write(svg)
        # Qt's SVG reader draws clipping paths wrongly; these drawings are
        # drawn once with librsvg beside the SVG, large, and the picture tool
        # takes that copy instead.
        if "clipPath" in body:
            subprocess.run(["rsvg-convert", "-w", str(PRERENDER_SIZE), "-h", str(PRERENDER_SIZE), "-o",
                            os.path.join(out, name + ".png"), path], check=True)


def unpack_gcompris():
    for bundle in GCOMPRIS_BUNDLES:
        target = os.path.join(CACHE, "gcompris", bundle)
        if os.path.isdir(target):
            continue
        subprocess.run([sys.executable, os.path.join(HERE, "rcc_extract.py"),
                        os.path.join(GCOMPRIS_RCC, bundle + ".rcc"), target], check=True)


def copy_wallpapers():
    out = os.path.join(CACHE, "wallpapers")
    os.makedirs(out, exist_ok=True)
    for name in sorted(os.listdir(WALLPAPERS)):
        source = os.path.join(WALLPAPERS, name, "contents", "images", "2560x1600.jpg")
        if os.path.isfile(source):
            shutil.copyfile(source, os.path.join(out, name + ".jpg"))


def check_own_drawings():
    """Every drawing of our own has its row in own_drawings.tsv, and every row its file."""
    listed = {row[0] for _where, row in table_rows(os.path.join("tables", "own_drawings.tsv"))}
    present = set(os.listdir(DRAWING_FOLDERS["drawn"]))
    if listed != present:
        sys.exit(f"own_drawings.tsv and drawings/ differ: unlisted {sorted(present - listed)}, "
                 f"missing {sorted(listed - present)}")


def copy_drawings():
    """The game's own drawings that the word table names. Every SVG gets a
    librsvg copy, as the Noto drawings with clipping paths do."""
    for _where, row in table_rows(os.path.join("tables", "az_word_art.tsv")):
        folder, _, relative = row[1].partition("/")
        if not relative:
            continue
        target = os.path.join(CACHE, folder, relative)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        shutil.copyfile(os.path.join(DRAWING_FOLDERS[folder], relative), target)
        if target.endswith(".svg"):
            subprocess.run(["rsvg-convert", "-w", str(PRERENDER_SIZE), "-h", str(PRERENDER_SIZE), "-a", "-o",
                            target[:-4] + ".png", target], check=True)


def copy_flags():
    source = os.path.join(HERE, "node_modules", "flag-icons", "flags", "4x3")
    out = os.path.join(CACHE, "flags")
    shutil.rmtree(out, ignore_errors=True)
    shutil.copytree(source, out)


if __name__ == "__main__":
    write_noto()
    copy_flags()
    unpack_gcompris()
    copy_wallpapers()
    check_own_drawings()
    copy_drawings()
