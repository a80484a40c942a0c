#!/usr/bin/env python3
"""Draws the editor's header logo, plugin/resources/logo.png: a tremolo wave beside the maker's
wordmark "QUILLFEN", 625 x 51 pixels, 8-bit RGBA.

The editor shows only the alpha channel (as a white silhouette), so the shapes live in alpha,
anti-aliased from the distance to each stroke; the colour channels hold a flat amber.

Standard library only (zlib and struct write the PNG), and the output is byte-for-byte
reproducible: run it again after changing the drawing and commit both files.

    python3 scripts/make-logo.py [output.png]
"""

import math
import os
import struct
import sys
import zlib

WIDTH, HEIGHT = 625, 51
COLOUR = (0xFF, 0xAA, 0x00)

WAVE_STROKE = 4.0
LETTER_STROKE = 6.0
CAP_TOP, CAP_BOTTOM = 7.0, 44.0
WAVE_LEFT, WAVE_RIGHT = 4.0, 200.0
TEXT_LEFT, TEXT_RIGHT = 224.0, 621.0

# Letters as polylines in a unit box (x to the right, y down, cap height 1), with their widths.
def _arc(cx, cy, rx, ry, start_deg, end_deg, steps=24):
    return [(cx + rx * math.cos(math.radians(a)), cy + ry * math.sin(math.radians(a)))
            for a in (start_deg + (end_deg - start_deg) * i / steps for i in range(steps + 1))]

LETTERS = {
    "Q": (1.0, [_arc(0.5, 0.5, 0.5, 0.5, 0, 360, 48), [(0.62, 0.68), (1.0, 1.0)]]),
    "U": (0.8, [[(0.0, 0.0), (0.0, 0.6)] + _arc(0.4, 0.6, 0.4, 0.4, 180, 0)[1:] + [(0.8, 0.0)]]),
    "I": (0.0, [[(0.0, 0.0), (0.0, 1.0)]]),
    "L": (0.62, [[(0.0, 0.0), (0.0, 1.0), (0.62, 1.0)]]),
    "F": (0.62, [[(0.62, 0.0), (0.0, 0.0), (0.0, 1.0)], [(0.0, 0.48), (0.5, 0.48)]]),
    "E": (0.62, [[(0.62, 0.0), (0.0, 0.0), (0.0, 1.0), (0.62, 1.0)], [(0.0, 0.48), (0.5, 0.48)]]),
    "N": (0.8, [[(0.0, 1.0), (0.0, 0.0), (0.8, 1.0), (0.8, 0.0)]]),
}
WORD = "QUILLFEN"


def stroke_polyline(alpha, points, width):
    """Raises each pixel's alpha to the coverage of a round-capped stroke along the points."""
    half = width / 2.0
    for (ax, ay), (bx, by) in zip(points, points[1:]):
        dx, dy = bx - ax, by - ay
        length_sq = dx * dx + dy * dy
        x0 = max(0, int(math.floor(min(ax, bx) - half - 1)))
        x1 = min(WIDTH - 1, int(math.ceil(max(ax, bx) + half + 1)))
        y0 = max(0, int(math.floor(min(ay, by) - half - 1)))
        y1 = min(HEIGHT - 1, int(math.ceil(max(ay, by) + half + 1)))
        for y in range(y0, y1 + 1):
            py = y + 0.5
            row = alpha[y]
            for x in range(x0, x1 + 1):
                px = x + 0.5
                t = 0.0 if length_sq == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / length_sq))
                distance = math.hypot(px - (ax + t * dx), py - (ay + t * dy))
                coverage = max(0.0, min(1.0, half + 0.5 - distance))
                if coverage > row[x]:
                    row[x] = coverage


def draw_wave(alpha):
    # A carrier whose amplitude swells and fades: what a tremolo does to a tone.
    centre = HEIGHT / 2.0
    amplitude = centre - 4.0 - WAVE_STROKE / 2.0
    cycles = 5.5
    steps = 600
    points = []
    for i in range(steps + 1):
        u = i / steps
        envelope = 0.3 + 0.7 * (0.5 - 0.5 * math.cos(2.0 * math.pi * u))
        x = WAVE_LEFT + WAVE_STROKE / 2.0 + u * (WAVE_RIGHT - WAVE_LEFT - WAVE_STROKE)
        points.append((x, centre - amplitude * envelope * math.sin(2.0 * math.pi * cycles * u)))
    stroke_polyline(alpha, points, WAVE_STROKE)


def draw_word(alpha):
    cap = CAP_BOTTOM - CAP_TOP - LETTER_STROKE
    top = CAP_TOP + LETTER_STROKE / 2.0
    inked = sum(LETTERS[c][0] * cap + LETTER_STROKE for c in WORD)
    gap = (TEXT_RIGHT - TEXT_LEFT - inked) / (len(WORD) - 1)
    x = TEXT_LEFT + LETTER_STROKE / 2.0
    for c in WORD:
        letter_width, strokes = LETTERS[c]
        for polyline in strokes:
            stroke_polyline(alpha, [(x + px * cap, top + py * cap) for px, py in polyline], LETTER_STROKE)
        x += letter_width * cap + LETTER_STROKE + gap


def png_bytes(alpha):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    raw = bytearray()
    for row in alpha:
        raw.append(0)  # filter: none
        for a in row:
            raw.extend(COLOUR)
            raw.append(int(round(a * 255.0)))

    header = struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 6, 0, 0, 0)  # 8 bits, RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def main():
    default = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "plugin", "resources", "logo.png")
    output = sys.argv[1] if len(sys.argv) > 1 else default
    alpha = [[0.0] * WIDTH for _ in range(HEIGHT)]
    draw_wave(alpha)
    draw_word(alpha)
    with open(output, "wb") as f:
        f.write(png_bytes(alpha))


if __name__ == "__main__":
    main()
