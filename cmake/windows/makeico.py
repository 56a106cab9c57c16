#!/usr/bin/env python3
"""Puts PNG pictures of one icon together as a Windows .ico: makeico.py OUT.ico A.png B.png ..."""
import struct
import sys


def png_size(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise SystemExit("makeico.py: not a PNG file")
    return struct.unpack(">II", data[16:24])


def main():
    out, pictures = sys.argv[1], [open(p, "rb").read() for p in sys.argv[2:]]
    header = struct.pack("<HHH", 0, 1, len(pictures))
    entries, offset = b"", 6 + 16 * len(pictures)
    for data in pictures:
        width, height = png_size(data)
        # 256 pixels is written as 0; each entry: size, colours, planes, bits, bytes, offset.
        entries += struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    with open(out, "wb") as ico:
        ico.write(header + entries + b"".join(pictures))


main()
