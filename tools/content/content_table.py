"""Reads the hand-written tab-separated tables beside the content scripts."""
import os

HERE = os.path.dirname(os.path.abspath(__file__))


def table_rows(name):
    """(where, cells) of each row of the table, skipping blank and "#" lines; where is "name:line"."""
    with open(os.path.join(HERE, name), encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if line.strip() and not line.startswith("#"):
                yield "%s:%d" % (name, number), [cell.strip() for cell in line.split("\t")]
