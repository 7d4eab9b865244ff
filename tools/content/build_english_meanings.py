#!/usr/bin/env python3
"""Writes the dictionary's English meanings of the everyday board words that
no bank gives a meaning, from the table written by hand for this game in
tools/content/board_word_meanings.tsv. The drawer shows them on its English
line, for the word and its inflected forms ("grows" is "grow").

    python3 tools/content/build_english_meanings.py > data/dictionary/quillbrook_dictionary_en.json
"""
import json
import re
import sys

from content_table import table_rows


def main():
    meanings = {}
    for where, cells in table_rows("board_word_meanings.tsv"):
        if len(cells) != 2 or not all(cells):
            sys.exit("%s: %d cells, expected the word and its meaning" % (where, len(cells)))
        word, meaning = cells
        if not re.fullmatch(r"[a-z]+", word) or word in meanings:
            sys.exit("%s: bad or repeated word %r" % (where, word))
        meanings[word] = {"english_meaning": meaning}
    json.dump(meanings, sys.stdout, ensure_ascii=False, indent=1, sort_keys=True)
    sys.stdout.write("\n")


if __name__ == "__main__":
    main()
