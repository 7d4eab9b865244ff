#!/usr/bin/env python3
"""Writes the picture recipes (recipes/pictures.json) that compose_pictures
draws, and the credits of every picture (recipes/credits_pictures.json),
from the tables in tables/ and the A to Z word bank. Same input, same files.

    build_recipes.py [A_TO_Z_BANK.json]
"""
import json
import os
import sys

from content_files import HERE, REPO, write_credits, write_json
from content_table import table_rows
from photo_licences import gcompris_photo_licence, wallpaper_licence

ROOT = "assets/backgrounds/puzzle"
DEFAULT_BANK = os.path.join(REPO, "data", "lessons", "kids_language_az_520_bank.json")

# The letter colours of the A to Z cards, rows of eight (A, I, Q, Y share row 0).
LETTER_COLOURS = ["#fa4742", "#fa942e", "#ffd11f", "#42c757", "#1ab3db", "#386bf2", "#9457eb", "#f052b8"]

# Subject and supports of a solo picture; the two subjects and supports of a
# duo. (x, y, size, shadow); everything stays inside the middle 4:3 part of
# the picture, which a cover fit on a 4:3 board keeps.
SOLO = [(0.5, 0.54, 0.6, True), (0.2, 0.68, 0.26, True), (0.8, 0.7, 0.24, True), (0.7, 0.88, 0.13, False)]
DUO = [(0.37, 0.54, 0.5, True), (0.63, 0.54, 0.5, True), (0.19, 0.8, 0.17, True), (0.81, 0.8, 0.17, True)]
# A subject that belongs in the sky (the sun, a cloud) floats high, without
# a shadow, over the supports on the hills.
SKY = [(0.5, 0.3, 0.4, False)] + SOLO[1:]


def mix(a, b, k):
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * k):02x}" for x, y in zip(ca, cb))


def letter_colour(letter):
    return LETTER_COLOURS[(ord(letter.upper()) - ord("A")) % 8]


def backdrop(kind, accent, phase=0.0):
    """A backdrop record; the accent colour tints walls and hills a little so a
    letter's pictures share a look."""
    if kind == "in":
        return {"kind": "room", "wall": mix(accent, "#fff4e0", 0.84), "floor": mix(accent, "#e2b587", 0.86),
                "rug": mix(accent, "#ffffff", 0.45), "window": "#bfe6fb", "frame": "#ffffff"}
    if kind == "night":
        return {"kind": "outdoors", "sky": "#24336e", "sun": "#fdf3c4", "sun_glow": "#3a4a86", "cloud": "#33457f",
                "hill_far": "#3e5a8c", "hill_near": "#2f4a73", "phase": phase, "sun_x": 0.84}
    if kind == "sea":  # under the water: blue light above, blue sea floor hills, no sun
        return {"kind": "outdoors", "sky": "#4fb3e8", "sun_shown": False, "cloud": "#66c0ec",
                "hill_far": "#2f8fd0", "hill_near": "#ecd9a4", "phase": phase}
    outdoors = {"kind": "outdoors", "sky": mix(accent, "#a6dcf7", 0.9), "hill_far": mix(accent, "#b3df98", 0.88),
                "hill_near": mix(accent, "#84c96c", 0.9), "phase": phase}
    # In a sky picture the subject is the sky's one sun or cloud.
    return outdoors | {"sun_shown": False} if kind == "sky" else outdoors


# Subjects painted by the picture tool rather than taken from a drawing.
PAINTED = {"rainbow"}

# A subject named "drawn/<file>" is one of the game's own drawings
# (prepare_sources.py copies them); any other name is a Noto emoji drawing.
DRAWING_SOURCES = {"drawn": "quillbrook_drawings"}
# The game's own drawings that start from Noto drawings: drawing -> Noto names.
DRAWN_AFTER_NOTO = {cells[0]: cells[1] for _where, cells in table_rows(os.path.join("tables", "own_drawings.tsv"))
                    if len(cells) > 1 and cells[1]}


def art_item(name, shadow):
    if name in PAINTED:
        return {"paint": name}
    if "/" in name:  # its page has margins of its own, unlike the emoji's
        return {"file": name, "shadow": shadow, "trim": True}
    return {"file": f"noto/{name}.svg", "shadow": shadow}


# Subjects no single drawing shows, drawn from a few Noto drawings: each part
# is (drawing, dx, dy, size), its centre shifted from the subject box's centre
# and its size, all as fractions of that box.
COMPOSED = {
    "jam-jar": [("jar", 0.0, 0.0, 1.0), ("strawberry", 0.0, 0.12, 0.42)],
    "queen-bee": [("honeybee", 0.0, 0.08, 0.86), ("crown", 0.0, -0.4, 0.4)],
    "ear-with-earring": [("ear", 0.0, -0.05, 0.9), ("gem-stone", -0.04, 0.36, 0.2)],
    "twin-children": [("child", -0.3, 0.0, 0.7), ("child", 0.3, 0.0, 0.7)],
    "door-with-bell": [("door", -0.06, 0.0, 1.0), ("bell", 0.3, -0.1, 0.28)],
    "egg-in-cup": [("teacup-without-handle", 0.0, 0.16, 0.66), ("egg", 0.0, -0.08, 0.46)],
    "fish-in-jar": [("jar", 0.0, 0.0, 1.0), ("tropical-fish", -0.02, 0.1, 0.4), ("fish", 0.12, -0.12, 0.26)],
    "people-in-line": [("person-standing", -0.5, 0.0, 0.72), ("person-standing", 0.0, 0.0, 0.72),
                       ("person-standing", 0.5, 0.0, 0.72)],
}
# Height over width of the pictures the layouts place drawings on.
CANVAS_RATIO = 720 / 1280


def art_items(layout, subjects):
    items = []
    for name, (x, y, size, shadow) in zip(subjects, layout):
        for part, dx, dy, scale in COMPOSED.get(name, [(name, 0.0, 0.0, 1.0)]):
            # Only a part standing on the ground casts the shadow.
            items.append(art_item(part, shadow and dy >= 0)
                         | {"x": x + dx * size * CANVAS_RATIO, "y": y + dy * size, "size": size * scale})
    return items


def read_tsv(name):
    return [cells for _where, cells in table_rows(os.path.join("tables", name))]


def drawing_original(name):
    """Where one of the game's own drawings sits, and the Noto drawings it was redrawn from."""
    _folder, _, relative = name.partition("/")
    after = DRAWN_AFTER_NOTO.get(relative)
    return f"tools/content/drawings/{relative}" + (f" (redrawn from Noto's {after})" if after else "")


def drawn_from_noto(name):
    """Whether a subject is a Noto drawing, or the game's own drawing redrawn from one."""
    folder, _, relative = name.partition("/")
    if not relative:
        return name not in PAINTED
    return folder == "drawn" and relative in DRAWN_AFTER_NOTO


def drawing_credit(subjects, changes, review=False):
    """The credit of a picture made of these subjects: every source used, and
    where the game's own drawings among them sit."""
    drawings = [name for name in subjects if "/" in name]
    uses_noto = any(drawn_from_noto(name) for name in subjects)
    credit = {"sources": (["noto_emoji"] if uses_noto else [])
              + sorted({DRAWING_SOURCES[name.partition("/")[0]] for name in drawings}) + ["quillbrook_compose"],
              "changes": changes, "review": review}
    if drawings:
        credit["original"] = ", ".join(drawing_original(name) for name in drawings)
    return credit


def noto_credit(changes, review=False):
    return {"sources": ["noto_emoji", "quillbrook_compose"], "changes": changes, "review": review}


def az_pictures(bank, art):
    pictures = []
    for letter in sorted(bank):
        accent = letter_colour(letter)
        for row in bank[letter]:
            if not row.get("file_name"):
                continue
            word = row["dictionary_word"]
            subject, supports, kind, note = art[word]
            out = f"{ROOT}/{row['file_name']}"
            pictures.append({
                "out": out,
                "backdrop": backdrop(kind, accent, phase=row["frame"] * 0.7),
                "art": art_items(SKY if kind == "sky" else SOLO, [subject] + supports),
                "credits": drawing_credit([subject] + supports,
                                          f"drawings of '{row['word']}' composed on a painted backdrop",
                                          review=note == "approx"),
            })
    return pictures


def sheet_pictures(bank, art):
    """One overview sheet per letter: the letter large on the left, its twenty
    word subjects in a grid of five by four on the right, all inside the
    middle 4:3 part that a cover fit keeps."""
    pictures = []
    for letter in sorted(bank):
        accent = letter_colour(letter)
        subjects = [art[row["dictionary_word"]][0] for row in bank[letter]]
        items = []
        for i, name in enumerate(subjects):
            col, line = i % 5, i // 5
            items += art_items([(0.5 + col * 0.08, 0.2 + line * 0.2, 0.13, False)], [name])
        pictures.append({
            "out": f"{ROOT}/{letter}.png",
            "backdrop": {"kind": "card", "paper": mix(accent, "#ffffff", 0.8), "dots": mix(accent, "#ffffff", 0.68)},
            "art": items,
            "letter": {"char": letter, "x": 0.29, "y": 0.5, "size": 0.5, "fill": accent},
            "credits": drawing_credit(subjects, f"the letter {letter} with the drawings of its twenty words"),
        })
    return pictures


# The thirteen opening pictures on the letter A, in the order of the opening
# teaching pack: subjects, layout and backdrop.
OPENING = [
    (["red-apple", "green-apple", "deciduous-tree"], SOLO, "out"),
    (["ant", "herb", "four-leaf-clover"], SOLO, "out"),
    (["airplane", "cloud", "cloud"], SOLO, "out"),
    (["crocodile", "water-wave", "herb"], SOLO, "out"),
    (["astronaut", "rocket", "ringed-planet", "star"], SOLO, "night"),
    (["avocado", "green-salad", "lemon"], SOLO, "in"),
    (["anchor", "sailboat", "water-wave"], SOLO, "out"),
    (["waving-hand", "flexed-biceps", "smiling-face"], SOLO, "in"),
    (["ant", "crocodile", "herb", "water-wave"], DUO, "out"),
    (["red-apple", "peach", "green-apple", "avocado"], DUO, "in"),
    (["airplane", "ambulance", "cloud", "sun"], DUO, "out"),
    (["person-raising-hand", "speech-balloon", "thinking-face", "light-bulb"], DUO, "in"),
    (["red-apple", "ant", "airplane", "anchor"], DUO, "out"),
]


def opening_pictures():
    accent = letter_colour("A")
    return [{
        "out": f"{ROOT}/opening_puzzle_{n:02d}.png",
        "backdrop": backdrop(kind, accent, phase=n * 0.9),
        "art": art_items(layout, subjects),
        "credits": noto_credit("Noto emoji drawings composed on a painted backdrop",
                               review=subjects[0] in ("crocodile", "peach")),
    } for n, (subjects, layout, kind) in enumerate(OPENING, start=1)]


def scene_pictures():
    pictures = []
    for folder, name, number, layout, kind, subjects in read_tsv("scenes.tsv"):
        accent = LETTER_COLOURS[int(number) % 8]
        pictures.append({
            "out": f"{ROOT}/{folder}/{name}_{number}.jpg",
            "quality": 88,
            "backdrop": backdrop(kind, accent, phase=int(number) * 0.37),
            "art": art_items(SOLO if layout == "solo" else DUO, subjects.split(",")),
            "credits": noto_credit("Noto emoji drawings composed on a painted backdrop"),
        })
    return pictures


def photo_licence(source):
    """Author, licence and address of a photo, as the files beside it give them."""
    if source.startswith("wallpapers/"):
        return wallpaper_licence(os.path.splitext(os.path.basename(source))[0])
    found = gcompris_photo_licence(os.path.join(HERE, "cache", source))
    if not found or not found["licence"]:
        raise SystemExit(f"no per-file licence for {source}")
    return found


def photo_pictures():
    pictures = []
    for source, out, credit in read_tsv("photos.tsv"):
        pictures.append({
            "out": f"{ROOT}/{out}",
            "quality": 84,
            "backdrop": {"kind": "photo", "photo": source},
            "credits": {"sources": [credit], "original": os.path.basename(source),
                        "changes": "scaled and cut to cover 1280x720, saved as JPEG"} | photo_licence(source),
        })
    return pictures


def flag_pictures(codes):
    return [{
        "out": f"assets/flags/png250px/{code}.png",
        "width": 250, "height": 188,
        "backdrop": {"kind": "svg", "file": f"flags/{drawing}.svg"},
        "credits": {"sources": ["flag_icons"], "original": f"flags/4x3/{drawing}.svg",
                    "changes": "drawn at 250x188 pixels"},
    } for code, drawing in codes]


def flag_codes():
    return [(code.lower(), drawing) for code, _name, drawing in read_tsv("country_regions.tsv")]


# Folders whose pictures all come from these recipes; the sample pictures of
# tools/make_sample_pictures stay.
GENERATED_FOLDERS = [ROOT, "assets/flags/png250px"]
KEPT = ("opening_a_",)


def remove_stale(outputs):
    """Deletes pictures a recipe no longer writes (a word that left the bank)."""
    for folder in GENERATED_FOLDERS:
        for parent, _dirs, files in os.walk(os.path.join(REPO, folder)):
            for name in files:
                relative = os.path.relpath(os.path.join(parent, name), REPO).replace(os.sep, "/")
                if name.lower().endswith((".png", ".jpg")) and relative not in outputs and not name.startswith(KEPT):
                    os.remove(os.path.join(parent, name))


def read_art():
    """The word table: dictionary word -> (subject, supports, backdrop, note)."""
    art = {}
    for row in read_tsv("az_word_art.tsv"):
        supports = [s for s in row[2].split(",") if s]
        art[row[0]] = (row[1], supports, row[3], row[4] if len(row) > 4 else "")
    return art


def main():
    bank_path = sys.argv[1] if len(sys.argv) > 1 else DEFAULT_BANK
    bank = json.load(open(bank_path, encoding="utf-8"))
    art = read_art()
    missing = sorted({r["dictionary_word"] for rows in bank.values() for r in rows} - set(art))
    if missing:
        raise SystemExit("no drawing chosen for: " + ", ".join(missing))

    pictures = (az_pictures(bank, art) + sheet_pictures(bank, art) + opening_pictures() + scene_pictures()
                + photo_pictures() + flag_pictures(flag_codes()))
    credits = {p["out"]: p.pop("credits") for p in pictures}
    remove_stale(set(credits))
    write_json(os.path.join(HERE, "recipes", "pictures.json"), {"pictures": pictures})
    write_credits("pictures", credits)
    print(f"{len(pictures)} picture recipes")


if __name__ == "__main__":
    main()
