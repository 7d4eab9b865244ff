#!/usr/bin/env python3
"""Records the English word clips the pronunciation manager plays first.

The words are the 26 A-to-Z lesson words and the primary dictionary bank's
most common words (the bank keeps its words in order of use). Each clip is
spoken offline by Debian's festival with the festvox-us-slt-hts voice and
written as assets/audio/voice/en/<clip key>.ogg (16 kHz mono Ogg Vorbis).

    python3 tools/content/make_voice_clips.py [--count N]

Needs the Debian packages festival, festvox-us-slt-hts and vorbis-tools.
"""
import argparse
import json
import os
import re
import subprocess
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
BANK = os.path.join(ROOT, "data/dictionary/quillbrook_full_merged_13lang_comprehensive.json")
OUT = os.path.join(ROOT, "assets/audio/voice/en")
A_TO_Z = ["apple", "book", "cat", "dog", "egg", "friend", "grape", "home", "ice", "juice", "kite", "lion",
          "mother", "nest", "orange", "park", "queen", "rain", "school", "teacher", "umbrella", "van", "water",
          "xylophone", "yam", "zebra"]


def clip_key(word):
    """The manager's clip key: lower case, blanks and - / \\ as _, no . , ! ? : ;"""
    key = word.strip().lower()
    for blank in (" ", "-", "/", "\\"):
        key = key.replace(blank, "_")
    key = re.sub(r"[.,!?:;]", "", key)
    key = re.sub(r"_+", "_", key).strip()
    return key.strip("_")


def common_words(count):
    with open(BANK, encoding="utf-8") as f:
        entries = json.load(f)["entries"]
    words = []
    for entry in entries:
        word = str(entry.get("word", "")).strip().lower()
        # Only plain English words: the speech line says exactly this text.
        if re.fullmatch(r"[a-z][a-z' -]*", word) and word not in words:
            words.append(word)
        if len(words) >= count:
            break
    return words


def record(word, target):
    with tempfile.TemporaryDirectory() as tmp:
        text = os.path.join(tmp, "word.txt")
        wav = os.path.join(tmp, "word.wav")
        with open(text, "w", encoding="utf-8") as f:
            f.write(word + "\n")
        subprocess.run(["text2wave", "-eval", "(voice_cmu_us_slt_arctic_hts)", "-F", "16000", "-o", wav, text],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        subprocess.run(["oggenc", "-Q", "-q", "3", "--resample", "16000", "-o", target, wav], check=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--count", type=int, default=120, help="common bank words besides the A-to-Z words")
    args = parser.parse_args()
    os.makedirs(OUT, exist_ok=True)
    words = list(A_TO_Z)
    for word in common_words(args.count):
        if word not in words:
            words.append(word)
    for word in words:
        key = clip_key(word)
        if key:
            record(word, os.path.join(OUT, key + ".ogg"))
    print(f"{len(words)} clips in {OUT}")


if __name__ == "__main__":
    main()
