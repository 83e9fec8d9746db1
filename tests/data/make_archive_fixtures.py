#!/usr/bin/env python3
"""Writes two small data archives byte by byte from the archive layout, without
the game's packer, so the reader is checked against bytes it did not make:

    archive_v1.dat   version 1: 24-byte header, 40-byte file heads, all stored
    archive_v2.dat   version 2: 24-byte header, 44-byte file heads (the
                     compressed size appears), one file LZ-compressed with
                     hand-written tokens
    archive_v3.dat   version 3: as version 2
    archive_v4.dat   version 4: 28-byte header (code page 932), as version 2

Both hold the same tree, scrambled with the key made from "quvesta":

    hello.txt                 stored
    Sub/                      directory
      data.bin                stored
      Deep/                   directory
        note.txt              compressed from version 2 on

Every entry has a creation time that differs from its last-write time.
It also prints the 12-byte keys that the tests hold as known answers.
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))

# Per key position: rotate left by r bits, then complement if c, then XOR x.
TRANSFORMS = [
    (0, True, 0x00), (3, False, 0x00), (0, False, 0x5C), (5, True, 0x00),
    (1, False, 0x3A), (2, True, 0x91), (4, False, 0x00), (0, True, 0x6E),
    (7, False, 0xC3), (6, False, 0x00), (3, True, 0x27), (1, True, 0xB4),
]
NO_KEY_FILL = 0xAA
ALTERNATIVE_KEY = bytes([0xFF] * 12)


def derive_key(text):
    raw = [ord(text[i % len(text)]) for i in range(12)] if text else [NO_KEY_FILL] * 12
    key = []
    for b, (r, c, x) in zip(raw, TRANSFORMS):
        v = ((b << r) | (b >> (8 - r))) & 0xFF if r else b
        if c:
            v ^= 0xFF
        key.append(v ^ x)
    return bytes(key)


def scramble(data, key):
    return bytes(b ^ key[i % 12] for i, b in enumerate(data))


def name_entry(name):
    raw = name.encode("ascii")
    form = raw.upper()
    length4 = len(form) // 4 + 1
    form += b"\0" * (length4 * 4 - len(form))
    entry = struct.pack("<HH", length4, sum(form) & 0xFFFF) + form + raw + b"\0"
    return entry + b"\0" * (-len(entry) % 4)


def filetime(unix_seconds):
    return unix_seconds * 10_000_000 + 116444736000000000


HELLO = b"Hello from a hand-made archive.\r\n"
DATA = bytes(range(256)) * 2
NOTE = b"ABABABABABABABAB-note\r\n"


def lz_block(plain):
    """NOTE as tokens: 'A' 'B', a match of 14 at distance 2, then literals."""
    escape = 0xFE
    match_code = ((14 - 4) << 3) | 0  # length 14, one distance byte
    tokens = b"AB" + bytes([escape, match_code, 2 - 1]) + plain[16:]
    block = struct.pack("<II", len(plain), 9 + len(tokens)) + bytes([escape]) + tokens
    return block


def build(version):
    head_size = 44 if version >= 2 else 40
    header_size = 28 if version >= 4 else 24
    compressed_note = version >= 2

    # Data area: the three files one after another.
    note_bytes = lz_block(NOTE) if compressed_note else NOTE
    data_area = b""
    offsets = {}
    for key, blob in (("hello", HELLO), ("data", DATA), ("note", note_bytes)):
        offsets[key] = len(data_area)
        data_area += blob

    # Name table.
    names = b""
    name_at = {}
    for n in ("", "hello.txt", "Sub", "data.bin", "Deep", "note.txt"):
        name_at[n] = len(names)
        names += name_entry(n)

    # Directory records: root at 0, Sub at 16, Deep at 32.
    def dir_record(own, parent, count, first):
        return struct.pack("<IIII", own, parent, count, first)

    # File heads: root's own head, then the root's entries, Sub's, Deep's.
    def head(name, attributes, created, written, data_offset, size, compressed):
        rec = struct.pack("<II", name_at[name], attributes)
        rec += struct.pack("<QQQ", filetime(created), filetime(created + 7), filetime(written))
        rec += struct.pack("<II", data_offset, size)
        if version >= 2:
            rec += struct.pack("<I", compressed)
        assert len(rec) == head_size
        return rec

    stored = 0xFFFFFFFF
    h = head_size
    files = b""
    files += head("", 0x10, 1_600_000_000, 1_600_000_000, 0, 0, stored)                # root itself
    files += head("hello.txt", 0x20, 1_500_000_000, 1_700_000_000, offsets["hello"], len(HELLO), stored)
    files += head("Sub", 0x10, 1_400_000_000, 1_650_000_000, 16, 0, stored)
    files += head("data.bin", 0x20, 1_300_000_000, 1_600_000_000, offsets["data"], len(DATA), stored)
    files += head("Deep", 0x10, 1_200_000_000, 1_550_000_000, 32, 0, stored)
    files += head("note.txt", 0x20, 1_100_000_000, 1_750_000_000, offsets["note"], len(NOTE),
                  len(note_bytes) if compressed_note else stored)
    dirs = dir_record(0, 0xFFFFFFFF, 2, 1 * h)
    dirs += dir_record(2 * h, 0, 2, 3 * h)
    dirs += dir_record(4 * h, 16, 1, 5 * h)

    tables = names + files + dirs
    data_offset = header_size
    tables_offset = header_size + len(data_area)
    header = struct.pack("<HHIIIII", 0x5844, version, len(tables), data_offset, tables_offset,
                         len(names), len(names) + len(files))
    if version >= 4:
        header += struct.pack("<I", 932)
    assert len(header) == header_size
    return scramble(header + data_area + tables, derive_key("quvesta"))


def main():
    for version in (1, 2, 3, 4):
        with open(os.path.join(HERE, "archive_v%d.dat" % version), "wb") as f:
            f.write(build(version))
    print("key quvesta:", derive_key("quvesta").hex())
    print("key none:   ", derive_key("").hex())
    print("alternative:", ALTERNATIVE_KEY.hex())


if __name__ == "__main__":
    main()
