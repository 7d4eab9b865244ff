#!/usr/bin/env python3
"""Writes the picture library's packaged manifest: every picture under
assets/backgrounds/puzzle/ by its packaged path, sorted."""
import json
import os

from content_files import REPO

ROOT = "assets/backgrounds/puzzle"
PICTURE_EXTENSIONS = (".png", ".jpg", ".jpeg", ".webp")


def main():
    paths = []
    for folder, _dirs, files in os.walk(os.path.join(REPO, ROOT)):
        for name in files:
            if name.lower().endswith(PICTURE_EXTENSIONS):
                relative = os.path.relpath(os.path.join(folder, name), REPO).replace(os.sep, "/")
                paths.append("res://" + relative)
    paths.sort()
    with open(os.path.join(REPO, ROOT, "quillbrook_puzzle_manifest.json"), "w", encoding="utf-8") as f:
        f.write(json.dumps({"version": 2, "paths": paths}, indent="\t", ensure_ascii=False) + "\n")
    print(f"{len(paths)} pictures in the manifest")


if __name__ == "__main__":
    main()
