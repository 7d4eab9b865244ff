#!/usr/bin/env python3
"""Writes data/countries/country_regions_13lang.json: the 254 countries and
regions of tables/country_regions.tsv with their names in the game's 13
languages from Unicode CLDR (Debian's unicode-cldr-core), the flag emoji of
each code and the path of its packaged flag picture."""
import os
import xml.etree.ElementTree as ET

from content_files import HERE, REPO, write_json

CLDR = "/usr/share/unicode/cldr/common"
LANGUAGES = ["en", "fa", "ar", "fr", "es", "de", "tr", "ru", "uk", "zh", "ja", "hi", "ko"]
# The four regions CLDR names as subdivisions of the United Kingdom.
SUBDIVISIONS = {"EN": "gbeng", "XS": "gbsct", "XW": "gbwls", "XI": "gbnir"}
# Codes whose everyday name is CLDR's short form ("Hong Kong" rather than
# "Hong Kong SAR China").
SHORT_NAMES = {"HK", "MO", "PS"}
BIDI_MARKS = dict.fromkeys(map(ord, "\u200e\u200f\u202a\u202b\u202c\u202d\u202e"))


def territory_names(lang):
    names, short = {}, {}
    for node in ET.parse(f"{CLDR}/main/{lang}.xml").iter("territory"):
        alt = node.get("alt")
        text = (node.text or "").translate(BIDI_MARKS).strip()
        if alt is None:
            names[node.get("type")] = text
        elif alt == "short":
            short[node.get("type")] = text
    for code in SHORT_NAMES:
        if code in short:
            names[code] = short[code]
    return names


def subdivision_names(lang):
    path = f"{CLDR}/subdivisions/{lang}.xml"
    if not os.path.exists(path):
        return {}
    return {node.get("type"): (node.text or "").translate(BIDI_MARKS).strip()
            for node in ET.parse(path).iter("subdivision")}


def flag_emoji(code):
    return "".join(chr(0x1F1E6 + ord(letter) - ord("A")) for letter in code)


def main():
    rows = []
    for line in open(os.path.join(HERE, "tables", "country_regions.tsv"), encoding="utf-8"):
        if not line.startswith("#") and line.strip():
            code, name, _drawing = line.rstrip("\n").split("\t")
            rows.append((code, name))
    names = {lang: territory_names(lang) for lang in LANGUAGES}
    subdivisions = {lang: subdivision_names(lang) for lang in LANGUAGES}
    table = []
    for code, name in rows:
        localized, missing = {}, []
        for lang in LANGUAGES:
            text = (subdivisions[lang].get(SUBDIVISIONS[code], "") if code in SUBDIVISIONS
                    else names[lang].get(code, ""))
            if lang == "en":
                text = name
            if not text:
                missing.append(lang)
                text = name
            localized[lang] = text
        record = {"code": code, "name": name, "flag": flag_emoji(code),
                  "flag_image": f"res://assets/flags/png250px/{code.lower()}.png", "names": localized}
        if missing:
            record["needs_translation_review"] = True
            record["review_languages"] = missing
        table.append(record)
    out = os.path.join(REPO, "data", "countries", "country_regions_13lang.json")
    write_json(out, {"version": 1, "languages": LANGUAGES, "rows": table})
    print(f"{len(table)} rows, {sum(1 for r in table if r.get('needs_translation_review'))} to review")


if __name__ == "__main__":
    main()
