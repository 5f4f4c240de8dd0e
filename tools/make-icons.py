#!/usr/bin/env python3
"""Draws the program's icon from its title screen: the block letters of
titleGlyphs (src/shell/title.cpp) in the title's colours, inside its brown
outline of full blocks, on black. Writes dist/icons/torvane2.svg and, with
rsvg-convert (Debian's librsvg2-bin), the PNGs of the hicolor sizes and
the 192-pixel one of the page's manifest.

Usage: tools/make-icons.py   (from the project's root)
"""
import re
import subprocess

# The text mode's colours by number, as the renderer shows them in 24 bits.
RGB = ["#000000", "#0000AA", "#00AA00", "#00AAAA", "#AA0000", "#AA00AA", "#AA5500", "#AAAAAA"]
SIZES = [16, 22, 24, 32, 48, 64, 128, 256, 512]
WEB_SIZES = [192]  # for the page's manifest, beside 512

source = open("src/shell/title.cpp", encoding="utf-8").read()
table = source[source.index("titleGlyphs = {"):source.index("};", source.index("titleGlyphs = {"))]
glyphs = re.findall(r'"([█ ]{3})"_cp', table)
assert len(glyphs) == 35, len(glyphs)

# A text cell is half as wide as it is tall, as on the 80x25 screen.
CELL_W, CELL_H = 1, 2
GAP = 1  # blank cells between the letters and the outline
letters_w = 7 * 3 + 6
cells_w = letters_w + 2 * (GAP + 1)
cells_h = 5 + 2 * (GAP + 1)
width, height = cells_w * CELL_W, cells_h * CELL_H
side = max(width, height) + 2
left = (side - width) / 2
top = (side - height) / 2

rects = []


def block(column, row, colour):
    rects.append(f'<rect x="{left + column * CELL_W:g}" y="{top + row * CELL_H:g}" '
                 f'width="{CELL_W}" height="{CELL_H}" fill="{colour}"/>')


for column in range(cells_w):  # the outline, in brown
    block(column, 0, RGB[6])
    block(column, cells_h - 1, RGB[6])
for row in range(1, cells_h - 1):
    block(0, row, RGB[6])
    block(cells_w - 1, row, RGB[6])
for k in range(5):  # glyph row k of letter j, in colour 8 - j as the title draws it
    for j in range(1, 8):
        for i, c in enumerate(glyphs[7 * k + j - 1]):
            if c == "█":
                block(GAP + 1 + 4 * (j - 1) + i, GAP + 1 + k, RGB[8 - j])

svg = (f'<?xml version="1.0" encoding="UTF-8"?>\n'
       f'<!-- torvane2\'s icon, drawn by tools/make-icons.py from the title screen. -->\n'
       f'<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 {side:g} {side:g}" '
       f'shape-rendering="crispEdges">\n'
       f'<rect width="{side:g}" height="{side:g}" rx="2" fill="#000000"/>\n' + "\n".join(rects) + "\n</svg>\n")
with open("dist/icons/torvane2.svg", "w", encoding="utf-8") as out:
    out.write(svg)
for size in SIZES + WEB_SIZES:
    subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), "-o", f"dist/icons/{size}x{size}.png",
                    "dist/icons/torvane2.svg"], check=True)
