#!/usr/bin/env python3
"""Writes the drawn pictures of MORVANE as SVG sources: the about window's title picture and plaques, the control
panel's title and the emitting window's banner (the seals and the pictures
around them are draw_seals.py's).
Run by hand; the build renders the committed SVGs."""
import math, random
from common import *
from strokes import strokes_svg


# --- the about window ----------------------------------------------------------

def morvane_title():
    body = ""
    body += fit("MORVANE", 'font-family="DejaVu Sans" font-weight="bold"', (10, 40, 372, 170), "none",
                extra='stroke="#FFFFFF" stroke-width="1.1"')
    # the bomb, level with the middle of the title, with its fuse and sparks
    body += '  <circle cx="418" cy="112" r="30" fill="#FFFFFF"/>\n'
    body += '  <rect x="408" y="74" width="20" height="12" fill="#FFFFFF"/>\n'
    body += '  <circle cx="408" cy="104" r="7" fill="#0000FF"/>\n'
    body += ('  <path d="M418,74 C418,56 432,50 440,58 C448,66 440,74 448,74 C456,74 456,56 450,48" '
             'fill="none" stroke="#FFFFFF" stroke-width="2"/>\n')
    for k in range(9):
        a = math.radians(-90 + k * 40)
        body += (f'  <line x1="{450 + 5 * math.cos(a):.1f}" y1="{42 + 5 * math.sin(a):.1f}" '
                 f'x2="{450 + 14 * math.cos(a):.1f}" y2="{42 + 14 * math.sin(a):.1f}" '
                 f'stroke="#FFFFFF" stroke-width="1.5"/>\n')
    from compose import compose

    def draw(c):
        c.svg(body, ss=1, crisp=True)
        c.font(13, "bold", "DejaVu Sans Mono")      # the maker's name in small pixel letters, hinted
        c.text(12, 222, "#FFFFFF", "Quonrel")

    compose("morvane_title", draw, ground="#0000FF")


def plaque(name, inner):
    w, h = SIZES[name]
    body = f'  <rect x="0" y="0" width="{w}" height="{h}" rx="14" fill="#000000"/>\n'
    body += f'  <rect x="5" y="5" width="{w - 13}" height="{h - 10}" rx="10" fill="#FFFFFF"/>\n'
    body += f'  <rect x="8.5" y="8.5" width="{w - 20}" height="{h - 17}" rx="7" fill="none" stroke="#000000"/>\n'
    body += inner
    save_svg(name, body, ground="#0000FF")


def worn(box, seed, n=220, size=1.6):
    """White specks over lettering, for worn and speckled faces."""
    rnd = random.Random(seed)
    x0, y0, x1, y1 = box
    return "".join(f'  <rect x="{rnd.uniform(x0, x1):.1f}" y="{rnd.uniform(y0, y1):.1f}" width="{size}" '
                   f'height="{size}" fill="#FFFFFF"/>\n' for _ in range(n))


def plaques():
    # the maker's name with a tiny colour drawing
    # wide, squared-off letters: strokes with square ends and cut corners, broad for their height
    inner = strokes_svg("Quonrel", (22, 28, 262, 66), 6, 5, "#000000")
    inner += ('  <rect x="290" y="24" width="34" height="26" fill="#C0C0C0" stroke="#000000"/>\n'
              '  <rect x="295" y="28" width="24" height="17" fill="#0000A0"/>\n'
              '  <rect x="286" y="52" width="42" height="8" fill="#C0C0C0" stroke="#000000"/>\n'
              '  <rect x="282" y="63" width="44" height="8" fill="#E0E0E0" stroke="#000000"/>\n'
              '  <path d="M330,66 C336,58 334,74 340,68 C346,62 344,74 348,70" fill="none" stroke="#FF0000" stroke-width="1.5"/>\n'
              '  <ellipse cx="352" cy="70" rx="4" ry="6" fill="#E0E0E0" stroke="#000000"/>\n'
              '  <circle cx="362" cy="42" r="9" fill="#E00000"/>\n'
              '  <path d="M362,33 q4,-8 10,-6 q-4,6 -10,6 z" fill="#00A000"/>\n')
    plaque("plaque_quonrel", inner)
    plaque("plaque_composer_cool",
           fit("TELEMANN IS COOL", SERIF_B, (24, 32, 368, 64), "#000000") + worn((24, 32, 368, 64), 1))
    plaque("plaque_composer",
           fit("HAYDN", SANS_NB, (110, 20, 282, 76), "#000000") + worn((110, 20, 282, 76), 3, n=160, size=2))
    plaque("plaque_question", fit("Question the world", SERIF_B, (110, 40, 282, 56), "#000000", mode="uniform"))
    plaque("plaque_tragedy",
           fit("IS LIFE A TRAGEDY?", SANS_B, (24, 20, 250, 40), "#000000") +
           fit("OR A COMEDY?", SANS_B, (214, 56, 370, 76), "#000000"))
    thin = 'font-family="DejaVu Sans" font-weight="200"'
    plaque("plaque_trust_no_one",
           fit('"TRUST NO ONE"', thin, (22, 18, 270, 44), "#000000") +
           fit("X-FILES", thin, (262, 58, 370, 76), "#000000"))
    scan = "".join(f'  <rect x="18" y="{y}" width="300" height="1" fill="#FFFFFF"/>\n' for y in range(17, 60, 3))
    plaque("plaque_cellist",
           fit("CASALS Rules!", SANS_B, (20, 16, 312, 56), "#000000") + scan +
           fit("(I MET HIM!)", SANS_B, (246, 64, 372, 78), "#000000"))


def plaque_japanism():
    """The slogan typed on a worn ribbon: a typewriter face set hinted, then
    speckled pixel by pixel: ink drops out in clumps, more in some letters
    than in others, and stray flecks of ink sit around the letters."""
    from compose import compose
    import pix
    name = "plaque_japanism"
    w, h = SIZES[name]
    frame = (f'  <rect x="0" y="0" width="{w}" height="{h}" rx="14" fill="#000000"/>\n'
             f'  <rect x="5" y="5" width="{w - 13}" height="{h - 10}" rx="10" fill="#FFFFFF"/>\n'
             f'  <rect x="8.5" y="8.5" width="{w - 20}" height="{h - 17}" rx="7" fill="none" stroke="#000000"/>\n')
    text, box = "Impeach the Japanism", (26, 28, 364, 68)

    def draw(c):
        c.svg(frame, ss=1, crisp=True)
        c.font(28, "bold", "Liberation Mono")
        c.text_centred((box[0] + box[2]) / 2, 58, "#000000", text)

    def speckle(im, scale):
        rnd = random.Random(2)
        cells = {}
        def cell(x, y, size):   # one random value per size x size block of 1x pixels
            k = (x // size, y // size, size)
            if k not in cells:
                cells[k] = rnd.random()
            return cells[k]
        typed = [row[:] for row in im.px]
        def near_ink(x, y):
            r = 2 * scale
            return any(typed[yy][xx] == (0, 0, 0) for yy in range(y - r, y + r + 1, scale)
                       for xx in range(x - r, x + r + 1, scale))
        for y in range(box[1] * scale, box[3] * scale):
            for x in range(box[0] * scale, box[2] * scale):
                X, Y = x // scale, y // scale
                ribbon = 0.12 + 0.22 * cell(X, 0, 17)          # how worn this letter's stretch of ribbon is
                ink = im.px[y][x] == (0, 0, 0)
                if ink and cell(X, Y, 2) < ribbon and cell(X, Y, 1) < 0.8:
                    im.px[y][x] = (255, 255, 255)
                elif not ink and cell(X + 7, Y + 3, 1) < 0.05 and near_ink(x, y):
                    im.px[y][x] = (0, 0, 0)
        return im

    compose(name, draw, ground="#0000FF", post=speckle)


def control_panel_title():
    body = fit("CONTROL PANEL", 'font-family="DejaVu Sans" font-weight="bold"', (3, 5, 255, 37), "#000000")
    # stencil bridges: the letters are cut across the middle, and their edges are rough
    body += '  <rect x="0" y="20" width="259" height="2" fill="#FFFFFF"/>\n'
    body += worn((3, 5, 255, 37), 4, n=140, size=1.4)
    save_svg("control_panel_title", body)


def virus_emitting():
    """Yellow capitals drawn by hand with a marker, leaning forward, and their
    echo: the same strokes again, down and to the right, as a yellow outline."""
    box, t, gap, lean = (14, 8, 618, 58), 10, 6, 14
    letters = dict(t=t, gap=gap, skew=lean, jitter=2.2, seed=7, width_jitter=0.15)
    echo_box = (box[0] + 8, box[1] + 6, box[2] + 8, box[3] + 6)
    body = strokes_svg("VIRUS EMITTING", echo_box, fill="#FFFF00", drawn=t + 3.5, **letters)
    body += strokes_svg("VIRUS EMITTING", echo_box, fill="#800080", **letters)
    body += strokes_svg("VIRUS EMITTING", box, fill="#FFFF00", **letters)
    save_svg("virus_emitting", body, ground="#800080")


if __name__ == "__main__":
    morvane_title(); plaques(); plaque_japanism(); control_panel_title(); virus_emitting()
