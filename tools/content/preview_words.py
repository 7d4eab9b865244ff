#!/usr/bin/env python3
"""Draws the A to Z pictures of a few words into a folder outside the
repository, with one contact sheet of them, so a drawing can be looked at
while it is made. Reads the word table as it stands (run after
prepare_sources.py has filled cache/ once; the game's own drawings are
copied afresh each time).

  tools/content/preview_words.py OUT_DIR WORD...
"""
import json
import os
import subprocess
import sys

import build_recipes
import prepare_sources
from content_files import HERE, REPO


def main(out_dir, words):
    prepare_sources.check_own_drawings()
    prepare_sources.copy_drawings()
    with open(build_recipes.DEFAULT_BANK, encoding="utf-8") as f:
        bank = {letter: [row for row in rows if row["dictionary_word"] in words]
                for letter, rows in json.load(f).items()}
    wanted = build_recipes.az_pictures(bank, build_recipes.read_art())
    if not wanted:
        sys.exit("no A to Z picture has these words")
    os.makedirs(out_dir, exist_ok=True)
    recipe = os.path.join(out_dir, "preview_recipe.json")
    with open(recipe, "w", encoding="utf-8") as f:
        json.dump({"pictures": wanted}, f)
    tool = os.environ.get("COMPOSE_PICTURES", os.path.join(REPO, "build", "tools", "compose_pictures"))
    subprocess.run([tool, "pictures", recipe, os.path.join(HERE, "cache"), out_dir], check=True,
                   env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
    files = [os.path.join(out_dir, p["out"]) for p in wanted]
    sheet = os.path.join(out_dir, "preview.png")
    subprocess.run(["montage", *files, "-tile", "4x", "-geometry", "480x270+4+4", sheet], check=True)
    print(sheet)


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    main(sys.argv[1], set(sys.argv[2:]))
