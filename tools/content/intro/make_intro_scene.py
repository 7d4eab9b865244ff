#!/usr/bin/env python3
"""Writes assets/scenes/qbk_intro_standalone.json, the intro scene the
launcher loads: the background pair, the intro player with its eleven piece
sprites, their targets, the hidden start button, the subtitle labels and the
dialogue service. Run from the repository root after make_intro_media.sh."""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", "..", ".."))


def full_screen(extra):
    props = {"anchor_left": 0.0, "anchor_top": 0.0, "anchor_right": 1.0, "anchor_bottom": 1.0,
             "offset_left": 0.0, "offset_top": 0.0, "offset_right": 0.0, "offset_bottom": 0.0,
             "expand_mode": 1, "stretch_mode": 0, "mouse_filter": 2}
    props.update(extra)
    return props


def bottom_band(top, bottom, margin, extra):
    # Subtitles draw above the assembling picture (pieces at 300, the piece layer at 420).
    props = {"anchor_left": 0.0, "anchor_top": 1.0, "anchor_right": 1.0, "anchor_bottom": 1.0,
             "offset_left": margin, "offset_top": top, "offset_right": -margin, "offset_bottom": bottom,
             "mouse_filter": 2, "z_index": 900, "z_as_relative": False}
    props.update(extra)
    return props


def main():
    names = [line.split()[0] for line in open(os.path.join(HERE, "piece_boxes.txt")) if line.strip()]
    pieces = [{"class": "IntroPieceSprite", "name": n,
               "properties": {"picture_path": "assets/intro/pieces/%s.png" % n}} for n in names]
    targets = [{"class": "Node2D", "name": n.replace("Piece_", "Target_")} for n in names]
    scene = {
        "class": "Node2D",
        "name": "qbk_intro_standalone",
        "children": [
            {"class": "IntroPictureRect", "name": "IntroBG_Blur",
             # Covers the window, so the bands beside a letterboxed picture show it from the first frame.
             "properties": full_screen({"picture_path": "assets/intro/intro_bg_blur.png", "stretch_mode": 6})},
            {"class": "IntroPictureRect", "name": "IntroBG",
             "properties": full_screen({"picture_path": "assets/intro/intro_bg.png"})},
            {"class": "IntroPieceLayer", "name": "PieceLayer",
             "properties": {"dialogue_system_path": "../DialogueSystem", "dialogue_font_size_increase": 16},
             "children": pieces},
            {"class": "Node2D", "name": "PieceTargets", "children": targets},
            {"class": "Node2D", "name": "UIRoot", "children": [
                {"class": "Button", "name": "StartBut",
                 "properties": {"text": "START", "visible": False, "disabled": True}}]},
            {"class": "Label", "name": "ActorName",
             "properties": bottom_band(-232.0, -196.0, 80.0, {"horizontal_alignment": 0})},
            # Nearly the window's width, so a phone's line wraps once; the lines
            # stand on the band's foot, so a wrapped line never reaches SKIP AD below.
            {"class": "Label", "name": "Subtitle",
             "properties": bottom_band(-196.0, -120.0, 16.0, {"horizontal_alignment": 1, "vertical_alignment": 2,
                                                               "autowrap_mode": 3})},
            {"class": "DialogueSystem", "name": "DialogueSystem",
             "properties": {"subtitle_label_path": "../Subtitle", "actor_name_label_path": "../ActorName"}},
        ],
    }
    path = os.path.join(ROOT, "assets", "scenes", "qbk_intro_standalone.json")
    with open(path, "w", encoding="utf-8") as out:
        json.dump(scene, out, indent=1)
        out.write("\n")


if __name__ == "__main__":
    main()
