#!/usr/bin/env python3
"""Extracts the files of a Qt binary resource bundle (.rcc) into a folder.

    rcc_extract.py BUNDLE.rcc OUT_DIR
"""
import os
import struct
import sys
import zlib


def extract(bundle_path, out_dir):
    data = open(bundle_path, "rb").read()
    if data[:4] != b"qres":
        raise SystemExit(f"{bundle_path}: not a Qt resource bundle")
    version, tree, payloads, names = struct.unpack(">IIII", data[4:20])
    node_size = 14 if version < 2 else 22

    def name_of(offset):
        length = struct.unpack(">H", data[names + offset:names + offset + 2])[0]
        raw = data[names + offset + 6:names + offset + 6 + 2 * length]
        return raw.decode("utf-16-be")

    def walk(index, prefix):
        base = tree + index * node_size
        name_offset, flags = struct.unpack(">IH", data[base:base + 6])
        name = name_of(name_offset) if index else ""
        path = os.path.join(prefix, name)
        if flags & 2:  # a directory
            count, first = struct.unpack(">II", data[base + 6:base + 14])
            for child in range(first, first + count):
                walk(child, path)
            return
        payload_offset = struct.unpack(">I", data[base + 10:base + 14])[0]
        start = payloads + payload_offset
        size = struct.unpack(">I", data[start:start + 4])[0]
        blob = data[start + 4:start + 4 + size]
        if flags & 1:
            blob = zlib.decompress(blob[4:])
        elif flags & 4:
            raise SystemExit(f"{path}: zstd-compressed entries are not supported")
        os.makedirs(os.path.dirname(os.path.join(out_dir, path)), exist_ok=True)
        with open(os.path.join(out_dir, path), "wb") as out:
            out.write(blob)

    walk(0, "")


if __name__ == "__main__":
    extract(sys.argv[1], sys.argv[2])
