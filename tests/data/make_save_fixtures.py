#!/usr/bin/env python3
"""Writes the byte-exact fixtures of the ranking file and the suspend save,
packed field by field from their documented layouts (little-endian), so the
tests compare the game's files against bytes it did not produce itself.

    score_fixture.dat    1,048 bytes: header (launch count, save token), ten 104-byte rows
    saveint_fixture.sav     72 bytes: the suspend save, token masked with 0x4F52424C
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
TOKEN_MASK = 0x4F52424C


def row(name, total, stages, rates, trate, year, month, day, misses):
    raw_name = name.encode() + b"\0" * (9 - len(name))
    return (raw_name + b"\0" * 7 + struct.pack("<q", total) + struct.pack("<5q", *stages)
            + struct.pack("<5f", *rates) + struct.pack("<f", trate)
            + struct.pack("<4i", year, month, day, misses))


DEFAULT_ROW = row("--------", 0, [0] * 5, [1.0] * 5, 1.0, 10, 1, 1, 0)

rows = [
    row("ALICE", 9_000_000_123, [1_000_000_000, 2_000_000_000, 3_000_000_000, 2_000_000_000, 1_000_000_123],
        [1.5, 2.0, 2.5, 3.0, 3.5], 12.5, 24, 12, 31, 2),
    row("12345678", 5_000_000, [1_000_000] * 5, [1.0, 1.25, 1.5, 1.75, 2.0], 7.5, 23, 6, 15, 0),
    row("bob", 123_456, [123_456, 0, 0, 0, 0], [1.0] * 5, 5.0, 9, 1, 2, 5),
] + [DEFAULT_ROW] * 7
score = struct.pack("<ii", 7, 0x12345678) + b"".join(rows)
assert len(score) == 1048

stage_scores = struct.pack("<3q", 1_000_000_000, 2_000_000_000, 77_777)[:20]
saveint = (struct.pack("<ifII", 3, 2.5, 3_000_000_000, 0x12345678 ^ TOKEN_MASK)
           + struct.pack("<3i", 2, 210_000_000, 2) + stage_scores
           + struct.pack("<5f", 1.5, 2.0, 1.0, 1.0, 1.0) + struct.pack("<i", 4))
assert len(saveint) == 72

with open(os.path.join(HERE, "score_fixture.dat"), "wb") as f:
    f.write(score)
with open(os.path.join(HERE, "saveint_fixture.sav"), "wb") as f:
    f.write(saveint)
