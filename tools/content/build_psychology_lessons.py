#!/usr/bin/env python3
"""Writes the psychology curriculum from the hand-written tables beside it.

  psychology_lessons.tsv  the lessons of the ten tracks (simple English for 4 to 10)
  psychology_terms.tsv    the lessons' words and a few phrases in the 13 languages

Output (committed): data/psychology/<track>/<track>_lessons.json for each
track, the track manifest data/psychology/quillbrook_psychology_2500_manifest_AAA.json
and the dictionary's psychology source
data/dictionary/quillbrook_psychology_2500_dictionary_source_AAA.json.
Run from anywhere: python3 tools/content/build_psychology_lessons.py
"""
import json
import pathlib

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parent.parent
LANGS = ["en", "fa", "ar", "fr", "es", "de", "tr", "ru", "uk", "zh", "ja", "hi", "ko"]

TRACK_TITLES = {
    "growth": "Feelings and Kindness",
    "parenting": "Family Life",
    "career": "Jobs and Helpers",
    "education": "Learning at School",
    "communication": "Talking and Listening",
    "financial": "Money Basics",
    "resilience": "Trying Again",
    "teen": "Growing Up",
    "adult": "Grown-ups and Me",
    "pre_marriage": "Friendship Skills",
}
MODULE_TITLES = {
    "growth_feelings": "Knowing My Feelings",
    "growth_kindness": "Kind Hearts",
    "parenting_love": "Family Love",
    "parenting_home": "Helping at Home",
    "career_helpers": "Helpers in Our Town",
    "career_together": "Working Together",
    "education_class": "In the Classroom",
    "education_practice": "Trying and Practicing",
    "communication_words": "Kind Words",
    "communication_listening": "Good Listening",
    "financial_saving": "Saving Coins",
    "financial_choices": "Needs and Wants",
    "resilience_trying": "Never Give Up",
    "resilience_calm": "Calm Body",
    "teen_growing": "Growing Bigger",
    "teen_choices": "Good Choices",
    "adult_care": "Grown-ups Who Care",
    "adult_selfcare": "Taking Care of Myself",
    "pre_marriage_friends": "Being a Good Friend",
    "pre_marriage_problems": "Solving Problems Together",
}


def rows(name):
    for line in (HERE / name).read_text(encoding="utf-8").splitlines():
        if line.strip() and not line.startswith("#"):
            yield line.split("\t")


def split_list(text):
    return [part.strip() for part in text.split(",") if part.strip()]


def write_json(path, value):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(value, ensure_ascii=False, indent=1) + "\n", encoding="utf-8")


def build_tracks():
    tracks = {}
    for track, module_id, word, title, sentence, goal, action, scene, theme, objects in rows("psychology_lessons.tsv"):
        file = tracks.setdefault(track, {"track": track, "track_title": TRACK_TITLES[track], "language": "en",
                                         "age_range": "4-10", "modules": []})
        if not file["modules"] or file["modules"][-1]["module_id"] != module_id:
            file["modules"].append({"module_id": module_id, "title": MODULE_TITLES[module_id], "lessons": []})
        number = sum(len(m["lessons"]) for m in file["modules"]) + 1
        file["modules"][-1]["lessons"].append({
            "id": number, "module_id": module_id, "lesson": number, "title": title, "type": "did_you_know",
            "word": word, "sentence": sentence, "learning_goal": goal, "micro_action": action,
            "scene_key": scene, "image_theme": theme, "objects": split_list(objects),
        })
    return tracks


def build_source(tracks):
    uses = {}
    for track, file in tracks.items():
        for module in file["modules"]:
            for lesson in module["lessons"]:
                use = uses.setdefault(lesson["word"].lower(), {"display": lesson["word"], "tracks": [], "examples": []})
                if track not in use["tracks"]:
                    use["tracks"].append(track)
                use["examples"].append(lesson["sentence"])
    source = {"about": "Psychology words and phrases of the lesson files, in the 13 dictionary languages.",
              "languages": LANGS, "terms": [], "phrases": []}
    for kind, key, *cells in rows("psychology_terms.tsv"):
        translations = dict(zip(LANGS, [key] + cells[:12]))
        entry = {"key": key, "display": uses.get(key, {}).get("display", key), "translations": translations,
                 "needs_translation_review": len(cells) > 12 and cells[12] == "review"}
        if kind == "term":
            if key not in uses:
                raise SystemExit(f"term {key!r} is no lesson's word")
            entry["tracks"] = uses[key]["tracks"]
            entry["example"] = uses[key]["examples"][0]
            source["terms"].append(entry)
        else:
            source["phrases"].append(entry)
    missing = sorted(set(uses) - {t["key"] for t in source["terms"]})
    if missing:
        raise SystemExit("lesson words without a term: " + ", ".join(missing))
    return source


def main():
    tracks = build_tracks()
    manifest = {"about": "The psychology lesson files, one per track.", "tracks": []}
    for track, file in tracks.items():
        relative = f"data/psychology/{track}/{track}_lessons.json"
        write_json(ROOT / relative, file)
        manifest["tracks"].append({"track": track, "track_title": file["track_title"], "path": relative})
    write_json(ROOT / "data/psychology/quillbrook_psychology_2500_manifest_AAA.json", manifest)
    write_json(ROOT / "data/dictionary/quillbrook_psychology_2500_dictionary_source_AAA.json", build_source(tracks))


if __name__ == "__main__":
    main()
