#!/usr/bin/env python3
"""Writes platform/graphics/ConsoleGlyphs.cpp, the font's glyphs beyond ASCII.

Most glyphs are the 8 x 8 ones of the VGA8 console fonts of Debian's
console-setup-linux package, which its copyright file
(/usr/share/doc/keyboard-configuration/copyright) declares public domain:
"All console fonts are public domain by nature."

The VGA8 fonts draw Greek wrongly: their Unicode tables are right, but the
bitmaps at the Greek letters' places are those of other characters (alpha
has the bitmap of sharp s, capital gamma a box-drawing tee, the accented
small letters block elements), and the Cyrillic letters that share a glyph
with a Greek one (Ge with Gamma, Ef with Phi) inherit the fault. So the
Greek and Coptic block, and every character that a VGA8 font draws with the
glyph of a Greek letter (unless the glyph is also a Latin letter's), come instead from the 5 x 8 fixed font of Debian's
xfonts-base package (misc-fixed: "Public domain font.  Share and enjoy."),
whose 5-pixel cell sits at column 1 of ours, where the ASCII letters sit.

The table is committed, so building needs neither package nor this script.
To make it again:

    apt-get install console-setup-linux xfonts-base
    scripts/make-font-glyphs.py /usr/share/consolefonts /usr/share/fonts/X11/misc/5x8.pcf.gz \
        > platform/graphics/ConsoleGlyphs.cpp
    clang-format -i platform/graphics/ConsoleGlyphs.cpp

tests/platform/console_glyphs_test.cpp reads the same font files, where they
are installed, and checks every glyph of the table against them.
"""

import gzip
import os
import struct
import sys
import unicodedata

# Tried in this order; the first font that maps a character gives its glyph.
FONTS = ["Uni2-VGA8.psf.gz", "Uni1-VGA8.psf.gz", "FullGreek-VGA8.psf.gz",
         "FullCyrSlav-VGA8.psf.gz"]

# Latin-1 Supplement, Latin Extended-A, Greek, Cyrillic, and the punctuation
# and currency signs that names carry.
RANGES = [(0x00A0, 0x00FF), (0x0100, 0x017F), (0x0370, 0x03FF), (0x0400, 0x04FF),
          (0x2010, 0x2027), (0x2030, 0x203A), (0x20A0, 0x20BF)]


# The block whose VGA8 bitmaps are wrong.
GREEK = (0x0370, 0x03FF)

# The fixed font's cell is 5 pixels wide and 8 high (ascent 7, descent 1);
# it is shifted right by this many columns in the 8-pixel cell.
FIXED_COLUMN = 1


def psf1(data):
    mode, height = data[2], data[3]
    count = 512 if mode & 1 else 256
    glyphs = [data[4 + i * height:4 + (i + 1) * height] for i in range(count)]
    characters = {}
    if mode & 2:
        at = 4 + count * height
        for glyph in range(count):
            while True:
                (unit,) = struct.unpack_from("<H", data, at)
                at += 2
                if unit == 0xFFFF:
                    break
                # A sequence of combining characters: not one character.
                if unit == 0xFFFE:
                    while struct.unpack_from("<H", data, at)[0] != 0xFFFF:
                        at += 2
                    continue
                characters.setdefault(unit, glyph)
    return 8, height, glyphs, characters


def psf2(data):
    _, _, size, flags, count, glyph_bytes, height, width = struct.unpack_from("<8I", data)
    glyphs = [data[size + i * glyph_bytes:size + (i + 1) * glyph_bytes] for i in range(count)]
    characters = {}
    if flags & 1:
        at = size + count * glyph_bytes
        for glyph in range(count):
            end = data.index(b"\xff", at)
            entry = data[at:end]
            at = end + 1
            # Sequences follow 0xFE; only the single characters before count.
            for character in entry.split(b"\xfe")[0].decode("utf-8"):
                characters.setdefault(ord(character), glyph)
    return width, height, glyphs, characters


def pcf_glyphs(path):
    """The 8-row bitmaps of a PCF font whose glyphs all fill its 5 x 8 cell."""
    data = gzip.open(path).read()
    if data[:4] != b"\x01fcp":
        sys.exit(f"{path}: not a PCF font")
    (count,) = struct.unpack_from("<I", data, 4)
    tables = {}
    for i in range(count):
        kind, _, _, offset = struct.unpack_from("<4I", data, 8 + 16 * i)
        tables[kind] = offset

    def table(kind):
        (form,) = struct.unpack_from("<I", data, tables[kind])
        return form, tables[kind] + 4, ">" if form & 4 else "<"

    form, at, order = table(1 << 2)  # metrics
    if form & 0x100:
        (glyphs,) = struct.unpack_from(order + "H", data, at)
        metrics = [tuple(b - 0x80 for b in data[at + 2 + 5 * i:at + 7 + 5 * i])
                   for i in range(glyphs)]
    else:
        (glyphs,) = struct.unpack_from(order + "I", data, at)
        metrics = [struct.unpack_from(order + "5h", data, at + 4 + 12 * i) for i in range(glyphs)]
    for left, right, _, ascent, descent in metrics:
        if (left, right, ascent, descent) != (0, 5, 7, 1):
            sys.exit(f"{path}: a glyph outside the 5 x 8 cell")
    form, at, order = table(1 << 3)  # bitmaps
    if form & 0xC != 0xC:
        sys.exit(f"{path}: bitmaps not stored highest bit and byte first")
    offsets = struct.unpack_from(order + f"{glyphs}I", data, at + 4)
    bits = at + 4 + 4 * glyphs + 16
    stride = 1 << (form & 3)
    bitmaps = [bytes(data[bits + offset + row * stride] >> FIXED_COLUMN for row in range(8))
               for offset in offsets]
    form, at, order = table(1 << 5)  # encodings
    first_col, last_col, first_row, last_row, _ = struct.unpack_from(order + "5H", data, at)
    characters = {}
    at += 10
    for row in range(first_row, last_row + 1):
        for col in range(first_col, last_col + 1):
            (glyph,) = struct.unpack_from(order + "H", data, at)
            at += 2
            if glyph != 0xFFFF:
                characters[row << 8 | col] = bitmaps[glyph]
    return characters


def read_font(path):
    data = gzip.open(path).read()
    if data[:2] == b"\x36\x04":
        return psf1(data)
    if data[:4] == b"\x72\xb5\x4a\x86":
        return psf2(data)
    sys.exit(f"{path}: not a PSF font")


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: make-font-glyphs.py CONSOLEFONTS_FOLDER FIXED_5X8_PCF")
    fixed = pcf_glyphs(sys.argv[2])
    table = {}
    for name in FONTS:
        width, height, glyphs, characters = read_font(os.path.join(sys.argv[1], name))
        if (width, height) != (8, 8):
            sys.exit(f"{name}: {width} x {height}, not 8 x 8")
        # A glyph that also draws a Latin character (Alpha with A) is right.
        latin_glyphs = {glyph for character, glyph in characters.items() if character < GREEK[0]}
        greek_glyphs = {glyph for character, glyph in characters.items()
                        if GREEK[0] <= character <= GREEK[1] and glyph not in latin_glyphs}
        for first, last in RANGES:
            for character in range(first, last + 1):
                if character not in characters or character in table:
                    continue
                if GREEK[0] <= character <= GREEK[1] or characters[character] in greek_glyphs:
                    if character in fixed:
                        table[character] = fixed[character]
                else:
                    table[character] = glyphs[characters[character]]
    print("// Generated by scripts/make-font-glyphs.py from the VGA8 console fonts")
    print("// of Debian's console-setup-linux package:")
    print("// " + ", ".join(FONTS) + ";")
    print("// Greek, and what those fonts draw with a Greek letter's glyph, from the")
    print("// 5 x 8 fixed font of Debian's xfonts-base package (5x8.pcf.gz).")
    print("// Licence: public domain, as the package's copyright file says of all")
    print("// its console fonts (\"All console fonts are public domain by nature.\").")
    print("// console-setup: Copyright (C) Anton Zinoviev and the Debian Install")
    print("// System Team. The fixed font: \"Public domain font.  Share and enjoy.\"")
    print("// Do not edit: run the script again.")
    print('#include "platform/graphics/ConsoleGlyphs.h"')
    print()
    print("namespace {")
    print()
    print(f"constexpr std::array<ConsoleGlyph, {len(table)}> Glyphs = {{{{")
    for character in sorted(table):
        rows = ", ".join(f"0x{row:02X}" for row in table[character])
        # Blanks and combining marks would not show in the comment.
        shown = chr(character) if unicodedata.category(chr(character))[0] in "LNPS" else ""
        print(f"    {{0x{character:04X}, {{{rows}}}}},  // {shown or unicodedata.name(chr(character))}")
    print("}};")
    print()
    print("}  // namespace")
    print()
    print("std::span<const ConsoleGlyph> ConsoleGlyphs() { return Glyphs; }")


main()
