"""Paths and JSON writing shared by the content pipeline's scripts."""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))


def write_json(path, value, sort_keys=False):
    """One JSON file, indented by one blank, UTF-8 kept, with a final line break."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(value, f, indent=1, ensure_ascii=False, sort_keys=sort_keys)
        f.write("\n")


def write_credits(part, credits):
    """The credits of one step, recipes/credits_<part>.json, for build_credits.py."""
    write_json(os.path.join(HERE, "recipes", f"credits_{part}.json"), credits, sort_keys=True)
