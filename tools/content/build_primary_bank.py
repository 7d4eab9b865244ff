#!/usr/bin/env python3
"""Builds the primary dictionary bank from the Unicode CLDR data.

Reads the CLDR annotations of Debian's unicode-cldr-core for the 13
dictionary languages and takes every emoji whose English name is one plain
everyday word: the emoji's name in each language is that word's translation.
Then the names of the weekdays and months (the stand-alone forms, as a word
stands on a card) and the one-word names of countries and continents, from
CLDR's locale data.
Words are ordered by how common they are in English (WordNet's sense counts,
Debian's wordnet-base), then by name. A cell that CLDR lacks, or that looks
like a description rather than the word (several words for one English
word), is kept but the record gets "needs_translation_review": true with the
languages to check, so nobody mistakes it for a checked translation.
Last, a child's core words that no one-word emoji name gives (apple from
"red apple", milk, run, happy, the numbers...) come from the hand-written
table core_child_words.tsv beside this script; its emoji, where it names
one, must be a CLDR emoji.

    apt-get install unicode-cldr-core wordnet-base
    python3 tools/content/build_primary_bank.py > data/dictionary/quillbrook_full_merged_13lang_comprehensive.json
"""
import json
import os
import re
import sys
import xml.etree.ElementTree as ET
from collections import defaultdict

from content_table import table_rows

LANGUAGES = ["en", "fa", "ar", "fr", "es", "de", "tr", "ru", "uk", "zh", "ja", "hi", "ko"]
CLDR = "/usr/share/unicode/cldr/common/annotations"
CLDR_MAIN = "/usr/share/unicode/cldr/common/main"
WORDNET_COUNTS = "/usr/share/wordnet/cntlist.rev"
HERE = os.path.dirname(os.path.abspath(__file__))

# Languages written without blanks between words: a long name is no sign of a description.
UNSPACED = {"zh", "ja"}
DIRECTION_MARKS = re.compile("[\u200e\u200f\u202a-\u202e]")


# Descriptions of the emoji's picture ("fox face", "face of a fox").
DESCRIPTION_MARKS = {"ja": ["顔", "正面"], "zh": ["脸", "正面"], "ko": ["얼굴"], "ru": ["морда"], "uk": ["морда"]}


def looks_like_description(lang, text):
    if any(mark in text for mark in DESCRIPTION_MARKS.get(lang, [])):
        return True
    return lang not in UNSPACED and len(text.split()) > 2


def load_overrides():
    with open(os.path.join(HERE, "primary_bank_overrides.json"), encoding="utf-8") as f:
        return {word: cells for word, cells in json.load(f).items() if not word.startswith("_")}


def load_exclusions():
    words = set()
    with open(os.path.join(HERE, "primary_bank_excluded_words.txt"), encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if line:
                words.add(line)
    return words


def tts_names(lang):
    """Emoji to its spoken name in one language."""
    names = {}
    for annotation in ET.parse(os.path.join(CLDR, lang + ".xml")).getroot().iter("annotation"):
        if annotation.get("type") == "tts" and annotation.text:
            names[annotation.get("cp")] = annotation.text
    return names


def clean_name(lang, text):
    text = DIRECTION_MARKS.sub("", text).strip()
    if lang == "hi":  # Hindi names are comma lists; the first item is the name
        text = text.split(",")[0].strip()
    return text


def calendar_names(lang, element, context_tag, width_tag):
    """Gregorian month or day names, stand-alone wide forms, else format forms."""
    root = ET.parse(os.path.join(CLDR_MAIN, lang + ".xml")).getroot()
    found = {}
    for calendar in root.iter("calendar"):
        if calendar.get("type") != "gregorian":
            continue
        for context in calendar.iter(context_tag):
            for width in context.iter(width_tag):
                if width.get("type") != "wide":
                    continue
                for item in width.iter(element):
                    if item.get("alt") is None and item.text:
                        found.setdefault(context.get("type"), {})[item.get("type")] = item.text.strip()
    names = dict(found.get("format", {}))
    names.update(found.get("stand-alone", {}))
    return names


def territory_names(lang):
    root = ET.parse(os.path.join(CLDR_MAIN, lang + ".xml")).getroot()
    territories = root.find("localeDisplayNames/territories")
    return {t.get("type"): t.text.strip() for t in territories if t.get("alt") is None and t.text}


def locale_words():
    """English word to (CLDR kind, code) for weekdays, months and countries."""
    words = {}
    english_days = calendar_names("en", "day", "dayContext", "dayWidth")
    english_months = calendar_names("en", "month", "monthContext", "monthWidth")
    for code, name in english_days.items():
        words[name.lower()] = ("day", code)
    for code, name in english_months.items():
        words[name.lower()] = ("month", code)
    for code, name in territory_names("en").items():
        if re.fullmatch(r"[A-Z][a-z]{2,}", name) and (len(code) == 2 or code in ("002", "009", "142", "150")):
            words.setdefault(name.lower(), ("territory", code))
    return words


CORE_WORDS = "core_child_words.tsv"
CORE_SOURCE = "quillbrook core child words (hand-written)"


def core_child_words(emoji_names):
    """Records of the hand-written table: word, emoji, 12 translations, review languages."""
    records = []
    seen = set()
    for where, cells in table_rows(CORE_WORDS):
        if len(cells) not in (14, 15):
            sys.exit("%s: %d cells, expected word, emoji, 12 translations and review languages" % (where, len(cells)))
        word, emoji = cells[0], cells[1]
        if not re.fullmatch(r"[a-z]{2,}", word) or word in seen:
            sys.exit("%s: bad or repeated word %r" % (where, word))
        if emoji and emoji not in emoji_names:
            sys.exit("%s: %r is not a CLDR emoji" % (where, emoji))
        seen.add(word)
        translations = {"en": word}
        for lang, text in zip(LANGUAGES[1:], cells[2:14]):
            if text:
                translations[lang] = text
        review = [lang for lang in cells[14].split(",") if lang] if len(cells) == 15 else []
        review += [lang for lang in LANGUAGES[1:] if lang not in translations and lang not in review]
        unknown = [lang for lang in review if lang not in LANGUAGES[1:]]
        if unknown:
            sys.exit("%s: unknown review languages %s" % (where, unknown))
        record = {"word": word}
        if emoji:
            record["emoji"] = emoji
        record.update({"translations": translations, "source": CORE_SOURCE})
        if review:
            record["needs_translation_review"] = True
            record["review_languages"] = [lang for lang in LANGUAGES[1:] if lang in review]
        records.append(record)
    return records


def english_frequency():
    counts = defaultdict(int)
    if not os.path.exists(WORDNET_COUNTS):
        return counts
    with open(WORDNET_COUNTS, encoding="utf-8") as f:
        for line in f:
            parts = line.split()
            if len(parts) == 3:
                counts[parts[0].split("%", 1)[0]] += int(parts[2])
    return counts


def main():
    excluded = load_exclusions()
    overrides = load_overrides()
    names = {lang: tts_names(lang) for lang in LANGUAGES}
    words = {}
    for cp, english in names["en"].items():
        word = english.strip().lower()
        if not re.fullmatch(r"[a-z]{2,}", word) or word in excluded or word in words:
            continue
        # Skin-tone and other sequences repeat their base name; keep the plain emoji.
        if any(0x1F3FB <= ord(ch) <= 0x1F3FF for ch in cp):
            continue
        translations = {}
        review = []
        checked = overrides.get(word, {})
        for lang in LANGUAGES:
            text = word if lang == "en" else checked.get(lang) or clean_name(lang, names[lang].get(cp, ""))
            if text:
                translations[lang] = text
            if lang != "en" and lang not in checked and (not text or looks_like_description(lang, text)):
                review.append(lang)
        record = {"word": word, "emoji": cp, "translations": translations, "source": "unicode-cldr-core"}
        if review:
            record["needs_translation_review"] = True
            record["review_languages"] = review
        words[word] = record
    per_language = {
        lang: {
            "day": calendar_names(lang, "day", "dayContext", "dayWidth"),
            "month": calendar_names(lang, "month", "monthContext", "monthWidth"),
            "territory": territory_names(lang),
        }
        for lang in LANGUAGES
    }
    for word, (kind, code) in locale_words().items():
        if word in excluded or word in words:
            continue
        translations = {"en": word}
        review = []
        for lang in LANGUAGES[1:]:
            text = DIRECTION_MARKS.sub("", overrides.get(word, {}).get(lang) or per_language[lang][kind].get(code, "")).strip()
            if text:
                translations[lang] = text
            else:
                review.append(lang)
        record = {"word": word, "translations": translations, "source": "unicode-cldr-core", "kind": kind}
        if review:
            record["needs_translation_review"] = True
            record["review_languages"] = review
        words[word] = record
    for record in core_child_words(names["en"]):
        if record["word"] in words:
            sys.exit("%s: %s is already in the bank from CLDR" % (CORE_WORDS, record["word"]))
        words[record["word"]] = record
    frequency = english_frequency()
    ordered = sorted(words.values(), key=lambda r: (-frequency.get(r["word"], 0), r["word"]))
    bank = {
        "meta": {
            "source": "Unicode CLDR emoji names (Debian unicode-cldr-core) and hand-written core child words, ordered by WordNet sense counts (wordnet-base)",
            "licence": "Unicode-DFS-2016 (CLDR data); WordNet 3.0 licence (counts only)",
            "languages": LANGUAGES,
            "review_flag": "needs_translation_review",
        },
        "entries": ordered,
    }
    json.dump(bank, sys.stdout, ensure_ascii=False, indent=1)
    sys.stdout.write("\n")
    print("words=%d needing review=%d" % (len(ordered), sum(1 for r in ordered if "review_languages" in r)), file=sys.stderr)


if __name__ == "__main__":
    main()
