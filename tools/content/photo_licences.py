"""Per-file licence data of the photographs the pipeline packages, read from
what ships next to them: the README of a GCompris activity's resource folder
(blocks of "Copyright:", "License:", "Source:", "Comments:" and "Files:"
lines, separated by blank lines) and the metadata.json of a wallpaper."""
import json
import os

WALLPAPERS = "/usr/share/wallpapers"


def readme_blocks(path):
    """{file named in the README, relative to its folder: {field: value}}."""
    entries = {}
    with open(path, encoding="utf-8") as f:
        blocks = f.read().split("\n\n")
    for block in blocks:
        fields, files, last = {}, [], None
        for line in block.splitlines():
            key, colon, value = line.partition(":")
            if colon and key.strip() in ("Copyright", "License", "Source", "Comments", "Files"):
                last = key.strip()
                if last == "Files":
                    files += value.split()
                else:
                    fields[last] = value.strip()
            elif last == "Files" and line.strip():
                files += line.split()
        for name in files:
            entries[name] = fields
    return entries


def gcompris_photo_licence(photo):
    """The README entry of a GCompris photo, from the nearest README above it,
    or None when no README names the file."""
    folder = os.path.dirname(photo)
    while os.path.basename(folder) not in ("", "gcompris"):
        readme = os.path.join(folder, "README")
        if os.path.isfile(readme):
            entry = readme_blocks(readme).get(os.path.relpath(photo, folder))
            if entry:
                return {"author": entry.get("Copyright", ""), "licence": entry.get("License", ""),
                        "url": entry.get("Source", "")}
        folder = os.path.dirname(folder)
    return None


def wallpaper_licence(name):
    """The licence and author a wallpaper's own metadata.json gives."""
    plugin = json.load(open(os.path.join(WALLPAPERS, name, "metadata.json"), encoding="utf-8"))["KPlugin"]
    authors = ", ".join(a["Name"] for a in plugin.get("Authors", []))
    return {"author": authors, "licence": plugin.get("License", "") + " (the wallpaper's metadata.json)",
            "url": plugin.get("Website", "")}
