#!/usr/bin/env python3
"""Builds the level-4 complement bank of the dictionary from level4_words.tsv.

The table beside this script is written by hand for this game: 300 everyday
words a little above a young child's first words (about CEFR B1), none of
them in the primary bank. Each row holds the word, its word type, a short
English meaning, one English example sentence, three related words, the
word's translation in the 12 other dictionary languages and the example
sentence in those 12 languages, then optionally the languages whose cell is
unsure. A row with unsure languages is written with
"needs_translation_review": true and without "verified_translation", so the
engine keeps it out of the dictionary until someone has checked it.

    python3 tools/content/build_level4_bank.py > data/dictionary/quillbrook_level4_300_real_13lang_complement_batch01.json
"""
import json
import os
import re
import sys

from content_table import table_rows

LANGUAGES = ["en", "fa", "ar", "fr", "es", "de", "tr", "ru", "uk", "zh", "ja", "hi", "ko"]
OTHERS = LANGUAGES[1:]
WORD_TYPES = {"noun", "verb", "adjective", "adverb"}
HERE = os.path.dirname(os.path.abspath(__file__))
TABLE = "level4_words.tsv"
PRIMARY_BANK = os.path.join(HERE, "..", "..", "data", "dictionary", "quillbrook_full_merged_13lang_comprehensive.json")
SOURCE = "Quillbrook_Level4_300_13Lang_Complement_Batch01"


def primary_words():
    with open(PRIMARY_BANK, encoding="utf-8") as f:
        return {entry["word"] for entry in json.load(f)["entries"]}


def fail(where, message):
    sys.exit("%s: %s" % (where, message))


def record_of(cells, where):
    if len(cells) not in (29, 30):
        fail(where, "%d cells, expected word, type, meaning, example, related, 12 words, 12 sentences and review languages" % len(cells))
    word, word_type, meaning, example, related = cells[:5]
    words, sentences = cells[5:17], cells[17:29]
    review = [lang for lang in cells[29].split(",") if lang] if len(cells) == 30 else []
    if not re.fullmatch(r"[a-z]{2,}", word):
        fail(where, "bad word %r" % word)
    if word_type not in WORD_TYPES:
        fail(where, "unknown word type %r" % word_type)
    if not meaning or meaning[0].isupper() or meaning.endswith("."):
        fail(where, "the meaning is a lower-case phrase without a full stop")
    if not re.fullmatch(r"[A-Z].*[.?!]", example):
        fail(where, "the example is one sentence with a capital and an end mark")
    related_words = [w for w in related.split(",") if w]
    if len(related_words) != 3 or any(not re.fullmatch(r"[a-z]{2,}", w) or w == word for w in related_words):
        fail(where, "three related words other than the word itself")
    if any(not text for text in words + sentences):
        fail(where, "an empty translation")
    unknown = [lang for lang in review if lang not in OTHERS]
    if unknown:
        fail(where, "unknown review languages %s" % unknown)
    record = {
        "word": word,
        "translations": dict(zip(LANGUAGES, [word] + words)),
        "meaning_en": meaning,
        "example_en": example,
        "sentence_translations": dict(zip(LANGUAGES, [example] + sentences)),
        "level": 4,
        "cefr": "B1",
        "word_type": word_type,
        "related_words": related_words,
        "source": SOURCE,
    }
    if review:
        record["needs_translation_review"] = True
        record["review_languages"] = [lang for lang in OTHERS if lang in review]
        record["translation_quality"] = "needs_review"
    else:
        record["verified_translation"] = True
        record["translation_quality"] = "verified_level4_real"
    return record


def main():
    in_primary = primary_words()
    records = []
    seen = set()
    for where, cells in table_rows(TABLE):
        record = record_of(cells, where)
        if record["word"] in seen or record["word"] in in_primary:
            fail(where, "%s is listed twice or already in the primary bank" % record["word"])
        seen.add(record["word"])
        records.append(record)
    bank = {
        "meta": {
            "source": "Quillbrook level-4 complement words, meanings, examples and translations (hand-written)",
            "licence": "GPL-3.0-or-later",
            "languages": LANGUAGES,
            "level": 4,
            "cefr": "B1",
            "review_flag": "needs_translation_review",
        },
        "entries": records,
    }
    json.dump(bank, sys.stdout, ensure_ascii=False, indent=1)
    sys.stdout.write("\n")
    print("records=%d needing review=%d" % (len(records), sum(1 for r in records if r.get("needs_translation_review"))),
          file=sys.stderr)


if __name__ == "__main__":
    main()
