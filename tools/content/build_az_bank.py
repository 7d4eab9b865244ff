#!/usr/bin/env python3
"""Builds the A to Z word lesson bank from the hand-written word table.

az_words.tsv beside this script holds the 520 words, 20 per letter in frame
order, each with its kind. Every other field of a row follows from the word,
its letter and its frame: the picture style of the kind, the picture tokens,
the picture file name, the label and the three lesson texts. The same table
gives the engine's fallback word of every letter and frame.

    python3 tools/content/build_az_bank.py
writes data/lessons/kids_language_az_520_bank.json and
data/lessons/kids_language_az_fallback_words.json.
"""
import json
import os
import string

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
SOURCE = "Quillbrook_Kids_Language_AZ_520_AAA"

# Kind -> (token in the picture tokens, picture style).
KINDS = {
    "object": ("object", "bright_kids_storybook"),
    "animal": ("animal", "animal_friend_scene"),
    "food": ("food", "healthy_happy_home"),
    "nature": ("nature", "nature_learning_world"),
    "vehicle": ("vehicle", "bright_kids_storybook"),
    "fruit": ("fruit", "healthy_happy_home"),
    "tool": ("tool", "work_skill_scene"),
    "place": ("place", "global_culture_scene"),
    "bird": ("bird", "animal_friend_scene"),
    "music": ("music", "bright_kids_storybook"),
    "family": ("family", "healthy_happy_home"),
    "emotion": ("emotion", "bright_kids_storybook"),
    "body": ("body", "healthy_happy_home"),
    "creativity": ("art", "bright_kids_storybook"),
}


def read_words():
    words = {letter: [] for letter in string.ascii_uppercase}
    with open(os.path.join(HERE, "az_words.tsv"), encoding="utf-8") as table:
        for line in table:
            if line.startswith("#") or not line.strip():
                continue
            letter, word, kind = line.rstrip("\n").split("\t")
            words[letter].append((word, kind))
    return words


def dictionary_word(word):
    return word.lower().replace(" ", "").replace("-", "")


def row(letter, frame, word, kind):
    token, style = KINDS[kind]
    key = dictionary_word(word)
    # The creativity row teaches a word that has no picture of its own.
    file_name = "" if kind == "creativity" else f"alphabet_{letter.lower()}_frame_{frame:02d}_{key}.png"
    return {
        "word": word,
        "category": "kids_language_" + kind,
        "style": style,
        "visual": [key, token, "kids english", "alphabet " + letter.lower(), f"frame {frame}"],
        "file_name": file_name,
        "sentence": f"{letter} is for {word}. I look at the picture and say {word}.",
        "message": f"Learn {word} with a clear picture, a big letter, and a simple sentence.",
        "lesson": f"Match the picture, say {word}, and remember the letter {letter}.",
        "frame": frame,
        "display_label": f"{letter} = {word}",
        "dictionary_word": key,
        "review_word": key,
        "kids_language_source": SOURCE,
    }


def write_json(relative_path, letters):
    """One letter per block and one item per line, so a change shows as one line."""
    blocks = []
    for letter, items in letters.items():
        lines = ",\n".join("    " + json.dumps(item, ensure_ascii=True) for item in items)
        blocks.append(f'  "{letter}": [\n{lines}\n  ]')
    with open(os.path.join(ROOT, relative_path), "w", encoding="utf-8") as out:
        out.write("{\n" + ",\n".join(blocks) + "\n}\n")


def main():
    words = read_words()
    write_json("data/lessons/kids_language_az_520_bank.json",
               {letter: [row(letter, i + 1, w, k) for i, (w, k) in enumerate(items)] for letter, items in words.items()})
    write_json("data/lessons/kids_language_az_fallback_words.json",
               {letter: [w for w, _ in items] for letter, items in words.items()})


if __name__ == "__main__":
    main()
