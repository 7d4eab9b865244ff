#!/usr/bin/env python3
"""Writes the dictionary's translations of the language route's board
sentences that no other bank translates (the 13 opening sentences of the
letter A and the A sentences after the daily phrases), in the 13 dictionary
languages, from the table written by hand for this game in
tools/content/opening_sentences.tsv. The dictionary shows them as the smooth
translation of the board.

    python3 tools/content/build_opening_sentences.py > data/dictionary/quillbrook_opening_sentences_13lang.json
"""
import json
import sys

from content_table import table_rows

LANGUAGES = ["en", "fa", "ar", "fr", "es", "de", "tr", "ru", "uk", "zh", "ja", "hi", "ko"]


def main():
    entries = []
    seen = set()
    for where, cells in table_rows("opening_sentences.tsv"):
        if len(cells) != len(LANGUAGES) or not all(cells):
            sys.exit("%s: %d cells, expected the English sentence and 12 translations" % (where, len(cells)))
        if cells[0] in seen:
            sys.exit("%s: %r is in the table already" % (where, cells[0]))
        seen.add(cells[0])
        entries.append({"sentence_en": cells[0], "sentence_translations": dict(zip(LANGUAGES, cells))})
    bank = {
        "meta": {
            "source": "the language route's board sentences, translated by hand for Quillbrook",
            "licence": "GPL-3.0-or-later",
            "languages": LANGUAGES,
        },
        "entries": entries,
    }
    json.dump(bank, sys.stdout, ensure_ascii=False, indent=1)
    sys.stdout.write("\n")


if __name__ == "__main__":
    main()
