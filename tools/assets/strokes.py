"""Letters drawn as strokes, for the pictures whose lettering no installed face
has: the squared capitals of the Defense window and of the maker's plaque, and
the hand-drawn capitals of the emitting window.

A letter is a list of strokes on a grid 4 wide and 6 high (the capital height);
lower-case letters stand on rows 2..6. Squared letters cut their corners by a
small chamfer; the strokes are drawn with square ends and mitred joins."""
import math, random, zlib

C = 0.7   # the chamfer of a squared corner, in grid units

GLYPHS = {
    "A": [[(0, 6), (0, C), (C, 0), (4 - C, 0), (4, C), (4, 6)], [(0, 3.3), (4, 3.3)]],
    "B": [[(0, 3), (4 - C, 3), (4, 3 + C), (4, 6 - C), (4 - C, 6), (0, 6), (0, 0), (4 - C, 0), (4, C),
           (4, 3 - C), (4 - C, 3)]],
    "C": [[(4, 0), (C, 0), (0, C), (0, 6 - C), (C, 6), (4, 6)]],
    "D": [[(0, 0), (4 - C, 0), (4, C), (4, 6 - C), (4 - C, 6), (0, 6), (0, 0)]],
    "E": [[(4, 0), (0, 0), (0, 6), (4, 6)], [(0, 3), (3.3, 3)]],
    "F": [[(4, 0), (0, 0), (0, 6)], [(0, 3), (3.3, 3)]],
    "G": [[(4, 0), (C, 0), (0, C), (0, 6 - C), (C, 6), (4 - C, 6), (4, 6 - C), (4, 3.2), (2.2, 3.2)]],
    "H": [[(0, 0), (0, 6)], [(4, 0), (4, 6)], [(0, 3), (4, 3)]],
    "I": [[(0, 0), (0, 6)]],
    "L": [[(0, 0), (0, 6), (3.6, 6)]],
    "M": [[(0, 6), (0, 0), (2.4, 3.8), (4.8, 0), (4.8, 6)]],
    "N": [[(0, 6), (0, 0), (4, 6), (4, 0)]],
    "O": [[(C, 0), (4 - C, 0), (4, C), (4, 6 - C), (4 - C, 6), (C, 6), (0, 6 - C), (0, C), (C, 0)]],
    "P": [[(0, 6), (0, 0), (4 - C, 0), (4, C), (4, 3.3 - C), (4 - C, 3.3), (0, 3.3)]],
    "Q": [[(C, 0), (4 - C, 0), (4, C), (4, 6 - C), (4 - C, 6), (C, 6), (0, 6 - C), (0, C), (C, 0)],
          [(2.5, 4.4), (4.4, 6.6)]],
    "R": [[(0, 6), (0, 0), (4 - C, 0), (4, C), (4, 3.3 - C), (4 - C, 3.3), (0, 3.3)], [(2.1, 3.3), (4, 6)]],
    "S": [[(4, 0), (C, 0), (0, C), (0, 3 - C), (C, 3), (4 - C, 3), (4, 3 + C), (4, 6 - C), (4 - C, 6), (0, 6)]],
    "T": [[(0, 0), (4, 0)], [(2, 0), (2, 6)]],
    "U": [[(0, 0), (0, 6 - C), (C, 6), (4 - C, 6), (4, 6 - C), (4, 0)]],
    "V": [[(0, 0), (2, 6), (4, 0)]],
    "Y": [[(0, 0), (2, 3), (4, 0)], [(2, 3), (2, 6)]],
    "!": [[(0, 0), (0, 3.4)], [(0, 5.9), (0, 6)]],
    "-": [[(0, 3.2), (2.4, 3.2)]],
    "u": [[(0, 2), (0, 6 - C), (C, 6), (4 - C, 6), (4, 6 - C)], [(4, 2), (4, 6)]],
    "o": [[(C, 2), (4 - C, 2), (4, 2 + C), (4, 6 - C), (4 - C, 6), (C, 6), (0, 6 - C), (0, 2 + C), (C, 2)]],
    "n": [[(0, 6), (0, 2), (4 - C, 2), (4, 2 + C), (4, 6)]],
    "r": [[(0, 6), (0, 2)], [(0, 2 + C), (C, 2), (2.8, 2)]],
    "e": [[(0, 4), (4, 4), (4, 2 + C), (4 - C, 2), (C, 2), (0, 2 + C), (0, 6 - C), (C, 6), (4, 6)]],
    "l": [[(0, 0), (0, 6)]],
}
SPACE = 2.4   # the width of a space, in grid units


def glyph_width(ch):
    if ch == " ":
        return SPACE
    return max(x for stroke in GLYPHS[ch] for x, _ in stroke)


def layout(text, box, t, gap, cap=None):
    """Grid scales (ux, uy) and the pen start so that text fills box (x0, y0,
    x1, y1, inclusive pixels) with strokes t pixels thick and gap pixels
    between letters. cap: the capitals' height, when smaller than the box."""
    x0, y0, x1, y1 = box
    letters = [ch for ch in text if ch != " "]
    units = sum(glyph_width(ch) for ch in text)
    ink_w = x1 - x0 + 1
    ux = (ink_w - len(letters) * t - (len(text) - 1) * gap) / units
    h = cap or (y1 - y0 + 1)
    uy = (h - t) / 6
    return ux, uy


def strokes_svg(text, box, t, gap, fill, cap=None, skew=0.0, jitter=0.0, seed=0, width_jitter=0.0, drawn=None):
    """The letters of text as SVG polylines filling box, laid out for strokes
    t pixels thick (drawn: the width actually drawn, for outlines). jitter moves every
    point by up to that many pixels and width_jitter varies each letter's
    stroke, for a hand-drawn look; skew slants the letters (degrees)."""
    ux, uy = layout(text, box, t, gap, cap)
    rnd = random.Random(seed)
    x0, y0, x1, y1 = box
    top = y0 + t / 2
    pen = x0 + t / 2
    base_y = top + 6 * uy
    # diagonal strokes' square ends would poke out above and below the line
    clip = f"line{zlib.crc32(repr((text, box)).encode()) % 100000}"
    h = cap or (y1 - y0 + 1)
    out = (f'  <clipPath id="{clip}"><rect x="{x0 - 20}" y="{y0 - (jitter + t if jitter else 0)}" '
           f'width="{x1 - x0 + 40}" height="{h + (2 * (jitter + t) if jitter else 0)}"/></clipPath>\n'
           f'  <g clip-path="url(#{clip})">\n')
    for ch in text:
        if ch == " ":
            pen += SPACE * ux + gap
            continue
        w = (drawn or t) * (1 + rnd.uniform(-width_jitter, width_jitter))
        for stroke in GLYPHS[ch]:
            corners = [(pen + gx * ux + rnd.uniform(-jitter, jitter), top + gy * uy + rnd.uniform(-jitter, jitter))
                       for gx, gy in stroke]
            pts = [corners[0]]
            if jitter:
                # a hand wobbles along a long stroke: points every ten pixels or so, each a little off
                for (ax, ay), (bx, by) in zip(corners, corners[1:]):
                    n = max(1, round(math.hypot(bx - ax, by - ay) / 10))
                    bow = rnd.uniform(-jitter, jitter)
                    for k in range(1, n + 1):
                        f = k / n
                        off = bow * math.sin(math.pi * f) if k < n else 0.0
                        nx, ny = -(by - ay), bx - ax
                        d = math.hypot(nx, ny) or 1.0
                        pts.append((ax + (bx - ax) * f + off * nx / d, ay + (by - ay) * f + off * ny / d))
            else:
                pts = corners
            pts = [f"{x + (base_y - y) * math.tan(math.radians(skew)):.2f},{y:.2f}" for x, y in pts]
            cap_style = "round" if jitter else "square"
            join = "round" if jitter else "miter"
            out += (f'  <polyline points="{" ".join(pts)}" fill="none" stroke="{fill}" stroke-width="{w:.2f}" '
                    f'stroke-linecap="{cap_style}" stroke-linejoin="{join}" stroke-miterlimit="4"/>\n')
        pen += glyph_width(ch) * ux + t + gap
    return out + "  </g>\n"
