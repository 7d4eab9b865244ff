#!/usr/bin/env python3
"""Builds the kids A to Z dictionary: one entry per A to Z lesson word.

The words, their order and their kinds come from az_words.tsv (the same
table the A to Z lesson bank is built from), so the two files match word for
word. Beside this script:
  az_word_meanings.tsv      the child-level meaning and first example of each word
                            (and its second example where the kind's pattern does not fit)
  az_word_translations.tsv  hand-written translations of the words no other table gives
  core_child_words.tsv      the primary bank's hand-written child words
The primary dictionary bank gives the remaining translations. The emoji is
the one the primary bank or the child words give, else the CLDR emoji whose
English name is the word (Debian's unicode-cldr-core), else none: the
dictionary then shows its category's emoji. The related words are the
nearest words of the same kind in the bank. A cell that is missing or
unsure is left for review: the entry gets "needs_translation_review" with
the languages to check.

    apt-get install unicode-cldr-core
    python3 tools/content/build_kids_az_dictionary.py
writes data/dictionary/quillbrook_kids_language_az_520_dictionary.json.
"""
import json
import os
import re
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
LANGUAGES = ["en", "fa", "ar", "fr", "es", "de", "tr", "ru", "uk", "zh", "ja", "hi", "ko"]
CLDR_EN = "/usr/share/unicode/cldr/common/annotations/en.xml"
PRIMARY = os.path.join(ROOT, "data/dictionary/quillbrook_full_merged_13lang_comprehensive.json")
OUT = os.path.join(ROOT, "data/dictionary/quillbrook_kids_language_az_520_dictionary.json")
RELATED = 3
# A kind with a single word takes its related words from the picture words around it.
LONE_KIND_RELATED = {"creativity": ["paintbrush", "crayon", "easel"]}

# The second example of a word, by kind; {the} is the word with "the".
SECOND_EXAMPLE = {
    "emotion": "I feel {word} today.",
    "body": "I can point to my {word}.",
    "family": "I draw a picture of my {word}.",
    "creativity": "I make {word} with my friends.",
}
SECOND_EXAMPLE_DEFAULT = "I can see the {word} in the picture."

# Words whose emoji has another English name in CLDR.
EMOJI_NAME = {
    "Alligator": "crocodile", "Boat": "sailboat", "Cherry": "cherries", "Grape": "grapes", "Hippo": "hippopotamus",
    "Goldfish": "tropical fish", "Sock": "socks", "Grandma": "old woman", "Grandpa": "old man", "Brother": "boy",
    "Sister": "girl", "Aunt": "woman", "Uncle": "man", "Mom": "woman", "Dad": "man", "Cousin": "child",
    "Parents": "family", "Calm": "relieved face", "Excited": "star-struck", "Grumpy": "unamused face",
    "Joyful": "grinning face with smiling eyes", "Upset": "disappointed face", "Brave": "flexed biceps",
    "Proud": "smiling face with smiling eyes", "Antenna": "satellite antenna", "Art": "artist palette",
    "Diary": "notebook with decorative cover", "Dish": "fork and knife with plate", "Eyeglasses": "glasses",
    "Glass": "tumbler glass", "Globe": "globe showing europe-africa", "Hourglass": "hourglass not done",
    "Headphones": "headphone", "Helmet": "rescue worker’s helmet", "Ice Skates": "ice skate", "Insect": "bug",
    "Jigsaw": "puzzle piece", "Jet": "small airplane", "Jewel": "gem stone", "Kayak": "canoe",
    "Lantern": "red paper lantern", "Lock": "locked", "Lightbulb": "light bulb", "Library": "books",
    "Lunchbox": "bento box", "Mailbox": "closed mailbox with raised flag", "Motorbike": "motorcycle",
    "Magnifier": "magnifying glass tilted left", "Mug": "hot beverage", "Nut": "peanuts", "Needle": "sewing needle",
    "Nest": "nest with eggs", "Noodles": "steaming bowl", "Ocean": "water wave", "Pot": "pot of food",
    "Rhino": "rhinoceros", "Rope": "knot", "Rucksack": "backpack", "Racket": "badminton", "Squirrel": "chipmunk",
    "Underwear": "briefs", "Urn": "amphora", "Vest": "safety vest", "Van": "minibus", "Vegetables": "broccoli",
    "Valentine": "love letter", "Village": "houses", "Wand": "magic wand", "Yacht": "sailboat", "Yoyo": "yo-yo",
    "Yam": "roasted sweet potato", "Yolk": "cooking", "Zero": "keycap: 0", "Quarter": "coin",
    "Question Mark": "red question mark", "Twins": "people holding hands",
    "Teddy Bear": "teddy bear", "Mitten": "gloves", "Bread": "bread", "Nightcap": "bed", "Fountain": "fountain",
    "Queen Bee": "honeybee", "Quiver": "bow and arrow", "University": "classical building",
    "Underwater": "tropical fish", "Unicornfish": "tropical fish", "Xmas Tree": "christmas tree", "Xmas Stocking": "socks", "Xmas Cookie": "cookie",
    "Xmas Star": "glowing star", "Xmas Gift": "wrapped gift", "Xmas Bell": "bell",
}


def rows(name):
    with open(os.path.join(HERE, name), encoding="utf-8") as table:
        for line in table:
            if line.strip() and not line.startswith("#"):
                yield line.rstrip("\n").split("\t")


def key_of(word):
    return word.lower().replace(" ", "").replace("-", "")


def cldr_emoji_by_name():
    names = {}
    for node in ET.parse(CLDR_EN).getroot().iter("annotation"):
        if node.get("type") == "tts":
            names.setdefault(node.text.strip().lower(), node.get("cp"))
    derived = CLDR_EN.replace("/annotations/", "/annotationsDerived/")
    for node in ET.parse(derived).getroot().iter("annotation"):
        if node.get("type") == "tts":
            names.setdefault(node.text.strip().lower(), node.get("cp"))
    return names


def main():
    words = [(word, kind) for _, word, kind in rows("az_words.tsv")]
    meanings = {r[0]: r[1:] for r in rows("az_word_meanings.tsv")}
    hand = {r[0]: (dict(zip(LANGUAGES[1:], r[1:13])), [c for c in r[13].split(",") if c] if len(r) > 13 else [])
            for r in rows("az_word_translations.tsv")}
    core = {}
    for r in rows("core_child_words.tsv"):
        core[r[0]] = (r[1], dict(zip(LANGUAGES[1:], r[2:14])), [c for c in r[14].split(",") if c] if len(r) > 14 else [])
    with open(PRIMARY, encoding="utf-8") as bank:
        primary = {e["word"]: e for e in json.load(bank)["entries"]}
    emoji_names = cldr_emoji_by_name()

    by_kind = {}
    for word, kind in words:
        by_kind.setdefault(kind, []).append(word)

    entries = []
    for word, kind in words:
        key = key_of(word)
        lower = word.lower()
        meaning, example = meanings[word][:2]
        # A name written with its capital inside a sentence stays a name in English too.
        english = word if re.search(r"\s" + re.escape(word) + r"\b", example) else lower
        if word.startswith("Xmas "):  # "Xmas" keeps its capital, as Christmas does
            english = "Xmas" + lower[4:]
        translations, review, emoji = {}, [], ""
        if word in hand:
            translations, review = dict(hand[word][0]), list(hand[word][1])
        for lookup in (lower, key):
            if lookup in core and not translations:
                emoji, translations, review = core[lookup][0], dict(core[lookup][1]), list(core[lookup][2])
            if lookup in primary:
                record = primary[lookup]
                emoji = emoji or record.get("emoji", "")
                if not translations:
                    translations = {c: t for c, t in record["translations"].items() if c != "en"}
                    review = list(record.get("review_languages", []))
        if word in EMOJI_NAME:
            emoji = emoji_names[EMOJI_NAME[word]]
        emoji = emoji or emoji_names.get(lower, "")
        if emoji.isascii():
            emoji = ""
        translations = {"en": english, **{c: translations.get(c, "").strip() for c in LANGUAGES[1:]}}
        review += [c for c in LANGUAGES if not translations[c] and c not in review]
        translations = {c: t for c, t in translations.items() if t}

        same_kind = by_kind[kind]
        at = same_kind.index(word)
        related = [key_of(same_kind[(at + step) % len(same_kind)]) for step in range(1, RELATED + 1)
                   if same_kind[(at + step) % len(same_kind)] != word]
        entry = {
            "word": key,
            "display_word": word,
            "category": kind,
            "emoji": emoji,
            "english_meaning": meaning,
            "example": example,
            "example_2": meanings[word][2] if len(meanings[word]) > 2
            else SECOND_EXAMPLE.get(kind, SECOND_EXAMPLE_DEFAULT).format(word=english),
            "related": related or LONE_KIND_RELATED[kind],
            "translations": translations,
            "source": "Quillbrook_Kids_Language_AZ_520_AAA",
        }
        if review:
            entry["needs_translation_review"] = True
            entry["review_languages"] = [c for c in LANGUAGES if c in review]
        entries.append(entry)

    meta = {"name": "Quillbrook kids A to Z dictionary", "entries": len(entries), "languages": LANGUAGES,
            "source": "tools/content/build_kids_az_dictionary.py"}
    with open(OUT, "w", encoding="utf-8") as out:
        out.write('{\n  "meta": ' + json.dumps(meta, ensure_ascii=False) + ',\n  "entries": [\n')
        out.write(",\n".join("    " + json.dumps(e, ensure_ascii=False) for e in entries))
        out.write("\n  ]\n}\n")


if __name__ == "__main__":
    main()
