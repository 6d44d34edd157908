#!/usr/bin/env python3
"""Prints the range table of src/support/base/VnCaseFold_posix.cpp (kUpper) from the Unicode
character database of this Python: simple upper-case mappings of the Basic Multilingual
Plane, without mappings from a non-ASCII character to an ASCII one."""
import sys

pairs = []
for cp in range(0x80, 0x10000):
    if 0xD800 <= cp <= 0xDFFF:
        continue
    up = chr(cp).upper()
    if len(up) == 1 and 0x80 <= ord(up) < 0x10000 and ord(up) != cp:
        pairs.append((cp, ord(up) - cp))

ranges = []  # [first, last, delta, step] with step 0 until a second member is found
for cp, delta in pairs:
    if ranges:
        first, last, d, step = ranges[-1]
        if d == delta and ((step == 0 and cp - last in (1, 2)) or (step and cp - last == step)):
            ranges[-1] = [first, cp, d, step or cp - last]
            continue
    ranges.append([cp, cp, delta, 0])

for first, last, delta, step in ranges:
    sys.stdout.write("    {0x%04X, 0x%04X, %d, %d},\n" % (first, last, delta, step or 1))
