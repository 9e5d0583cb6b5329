#!/usr/bin/env python3
"""Writes the drawn pictures of MORVANE as SVG sources: the Japanese agency's
notice panel, the about window's title picture and plaques, the control
panel's title and the emitting window's banner (the seals and the pictures
around them are draw_seals.py's).
Run by hand; the build renders the committed SVGs."""
import math, random
from common import *


def koan_notice_panel():
    body = fit("日本国政府公安調査庁", MINCHO, (14, 12, 481, 60), "#000000")
    body += '  <rect x="10" y="72" width="476" height="1" fill="#000000"/>\n'
    lines = ["これより先は制限区域につき、ID番号と専用パスワードを発布されてい",
             "る関係者以外はアクセスできません。許可無きアクセスは厳重に禁止さ",
             "れています。また、ネット上の全てのファイルの持ち出しも禁止されてい",
             "ます。"]
    for k, t in enumerate(lines):       # set full width, as a justified notice
        if k < 3:
            body += fit(t, GOTHIC, (12, 82 + 15 * k, 483, 93 + 15 * k), "#000000")
        else:
            body += f'  <text x="12" y="{93 + 15 * k}" font-size="13" {GOTHIC} fill="#000000">{esc(t)}</text>\n'

    save_svg("koan_notice_panel", body)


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
    body += '  <text x="12" y="222" font-size="13" font-family="DejaVu Sans Mono" font-weight="bold" fill="#FFFFFF">Quonrel</text>\n'
    save_svg("morvane_title", body, ground="#0000FF")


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
    inner = fit("Quonrel", 'font-family="DejaVu Sans Mono" font-weight="bold"', (22, 26, 262, 70), "#000000")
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
    plaque("plaque_japanism",
           fit("Impeach the Japanism", 'font-family="Liberation Mono"', (26, 34, 364, 62), "#000000",
               extra='stroke="#000000" stroke-width="0.6"') + worn((26, 30, 364, 66), 2, n=300, size=1.2))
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


def control_panel_title():
    body = fit("CONTROL PANEL", 'font-family="DejaVu Sans" font-weight="bold"', (3, 5, 255, 37), "#000000")
    # stencil bridges: the letters are cut across the middle, and their edges are rough
    body += '  <rect x="0" y="20" width="259" height="2" fill="#FFFFFF"/>\n'
    body += worn((3, 5, 255, 37), 4, n=140, size=1.4)
    save_svg("control_panel_title", body)


def virus_emitting():
    font = 'font-family="DejaVu Sans" font-weight="bold" font-style="oblique"'
    body = fit("VIRUS EMITTING", font, (18, 12, 640, 66), "none", skew=-8,
               extra='stroke="#FFFF00" stroke-width="0.9"').replace(
        'transform="matrix(', 'transform="translate(4 4) matrix(')
    body += fit("VIRUS EMITTING", font, (14, 8, 636, 62), "#FFFF00", skew=-8,
                extra='stroke="#800080" stroke-width="0.4"')
    save_svg("virus_emitting", body, ground="#800080")


if __name__ == "__main__":
    koan_notice_panel()
    morvane_title(); plaques(); control_panel_title(); virus_emitting()
