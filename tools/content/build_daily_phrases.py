#!/usr/bin/env python3
"""Writes the two daily communication libraries: everyday phrases a child
hears and says at home, at school, at play, shopping, eating, greeting,
asking for help, feeling something and keeping safe, in the 13 dictionary
languages, each library with its route plan.

The phrases and their translations are written by hand for this game in
tools/content/daily_phrases.txt (format described at its top).

    python3 tools/content/build_daily_phrases.py
"""
import json
import os
import re
import sys

LANGUAGES = ["en", "fa", "ar", "fr", "es", "de", "tr", "ru", "uk", "zh", "ja", "hi", "ko"]
HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.join(HERE, "daily_phrases.txt")
OUTPUT = {
    "1": "data/dictionary/quillbrook_daily_communication_life_200_13lang.json",
    "2": "data/dictionary/quillbrook_daily_communication_life_200_13lang_second_200.json",
}
PHRASES_PER_LIBRARY = 200

# The opening phrase set of each library, in order: greetings and manners first.
OPENING = {
    "1": ["daily_g_good_morning", "daily_h_hello_how", "daily_n_nice_to_meet", "daily_t_thank_you", "daily_y_yes_please",
          "daily_a_always_thanks", "daily_s_see_tomorrow", "daily_c_come_here", "daily_w_wash_hands", "daily_d_drink_water"],
    "2": ["daily_h_hi_there", "daily_g_good_afternoon", "daily_w_welcome_class", "daily_n_no_thank_you", "daily_s_sorry_mistake",
          "daily_e_excuse_me", "daily_n_my_name_is", "daily_g_goodbye_later", "daily_n_have_nice_day", "daily_g_good_night"],
}

# Words the engine skips when it picks a phrase's learning word.
STOP_WORDS = set("""a an the i you we they he she it my your our their his her this that these those is am are was were
be been do does did have has had can could will would should may might must to of in on at for with from as and or but
please""".split())


def learning_word(text):
    """The first content word of a phrase, letters a to z only, as the engine reads it."""
    cleaned = text.lower()
    for mark in ".,!?:;'()[]{}\"":
        cleaned = cleaned.replace(mark, " ")
    for piece in cleaned.split():
        if piece in STOP_WORDS:
            continue
        letters = re.sub("[^a-z]", "", piece)
        if len(letters) >= 2:
            return letters
    return ""


def read_phrases():
    """Rows of the source: library, id, category, translations, review languages."""
    library = None
    rows = []
    with open(SOURCE, encoding="utf-8") as source:
        for number, line in enumerate(source, 1):
            line = line.rstrip("\n")
            where = "%s:%d" % (SOURCE, number)
            if not line.strip() or line.startswith("#"):
                continue
            if line.startswith("@"):
                library = line[1:].strip()
                if library not in OUTPUT:
                    sys.exit("%s: unknown library %s" % (where, library))
                continue
            cells = [cell.strip() for cell in line.split("|")]
            if library is None or len(cells) not in (15, 16):
                sys.exit("%s: expected a library mark, then slug|category|13 phrases[|review languages]" % where)
            slug, category, texts = cells[0], cells[1], cells[2:15]
            review = [lang for lang in (cells[15].split(",") if len(cells) == 16 else []) if lang]
            if any(lang not in LANGUAGES[1:] for lang in review):
                sys.exit("%s: unknown review languages %s" % (where, review))
            if any(not text for text in texts) and not review:
                sys.exit("%s: an empty cell needs its language on the review list" % where)
            word = learning_word(texts[0])
            if not word:
                sys.exit("%s: no learning word in %r" % (where, texts[0]))
            rows.append((library, "daily_%s_%s" % (word[0], slug), category, dict(zip(LANGUAGES, texts)), review))
    return rows


def check_unique(rows):
    for what, key in (("id", lambda row: row[1]), ("English phrase", lambda row: row[3]["en"].lower())):
        seen = set()
        for row in rows:
            if key(row) in seen:
                sys.exit("%s listed twice: %s" % (what, key(row)))
            seen.add(key(row))


def library_json(library, rows):
    entries = []
    between = {}
    for _, phrase_id, category, translations, review in rows:
        letter = phrase_id.split("_")[1].upper()
        between.setdefault(letter, []).append(phrase_id)
        entry = {"id": phrase_id, "phrase_en": translations["en"], "translations": translations,
                 "category": category, "after_letter": letter, "route_role": "daily_communication"}
        if review:
            entry["needs_translation_review"] = True
            entry["review_languages"] = [lang for lang in LANGUAGES[1:] if lang in review]
        entries.append(entry)
    ids = {entry["id"] for entry in entries}
    missing = [phrase_id for phrase_id in OPENING[library] if phrase_id not in ids]
    if missing:
        sys.exit("library %s: opening phrases without an entry: %s" % (library, missing))
    if len(entries) != PHRASES_PER_LIBRARY:
        sys.exit("library %s holds %d phrases, expected %d" % (library, len(entries), PHRASES_PER_LIBRARY))
    return {
        "meta": {"source": "written by hand for Quillbrook", "licence": "GPL-3.0-or-later", "languages": LANGUAGES},
        "entries": entries,
        "route_plan": {"before_13_free_puzzles": OPENING[library],
                       "between_letters": dict(sorted(between.items())),
                       "reserve_rotation": [e["id"] for e in entries if e["id"] not in OPENING[library]]},
    }


def main():
    rows = read_phrases()
    check_unique(rows)
    root = os.path.dirname(os.path.dirname(HERE))
    for library, path in OUTPUT.items():
        with open(os.path.join(root, path), "w", encoding="utf-8") as out:
            json.dump(library_json(library, [row for row in rows if row[0] == library]), out, ensure_ascii=False, indent=1)
            out.write("\n")


if __name__ == "__main__":
    main()
