#!/usr/bin/env python3
"""Writes the drawn pictures of MORVANE as SVG sources: the seal panels of the
login window, the agent search banner strip, the about window's title picture
and plaques, the control panel's title and the emitting window's banner.
Run by hand; the build renders the committed SVGs."""
import math, random
from common import *


def ring_text(text, cx, cy, r, size, top=True, fill="#FFFFFF", font=SANS_B, spread=None):
    """Letters set one by one along a circle: across the top (reading left to
    right, upright) or along the bottom (reading left to right, feet outward)."""
    n = len(text)
    spread = spread or min(170, n * size * 0.62 / r * 180 / math.pi)
    out = ""
    for i, ch in enumerate(text):
        if ch == " ":
            continue
        t = (i + 0.5) / n - 0.5
        if top:
            a = -90 + t * spread
            rot = a + 90
        else:
            a = 90 - t * spread
            rot = a - 90
        x = cx + r * math.cos(math.radians(a))
        y = cy + r * math.sin(math.radians(a))
        out += (f'  <text x="0" y="0" font-size="{size}" {font} fill="{fill}" text-anchor="middle" '
                f'transform="translate({x:.2f} {y:.2f}) rotate({rot:.2f}) translate(0 {size * 0.36:.2f})">'
                f'{esc(ch)}</text>\n')
    return out


def star(cx, cy, r, fill):
    pts = []
    for k in range(10):
        rr = r if k % 2 == 0 else r * 0.42
        a = math.radians(-90 + k * 36)
        pts.append(f"{cx + rr * math.cos(a):.2f},{cy + rr * math.sin(a):.2f}")
    return f'  <polygon points="{" ".join(pts)}" fill="{fill}"/>\n'


def laurel(cx, cy, r, side, fill="#208020"):
    """A branch of leaves curving up one side of a centre point."""
    out = ""
    for k in range(6):
        a = math.radians(100 + k * 22) if side < 0 else math.radians(80 - k * 22)
        x, y = cx + r * math.cos(a), cy + r * math.sin(a)
        out += (f'  <ellipse cx="{x:.1f}" cy="{y:.1f}" rx="{r * 0.16:.1f}" ry="{r * 0.08:.1f}" fill="{fill}" '
                f'transform="rotate({math.degrees(a) + 90 * side:.1f} {x:.1f} {y:.1f})"/>\n')
    return out


def fbi_seal(cx, cy, R):
    gold, navy = "#B89A30", "#14286E"
    s = R / 70
    out = f'  <circle cx="{cx}" cy="{cy}" r="{R}" fill="{gold}"/>\n'
    out += f'  <circle cx="{cx}" cy="{cy}" r="{R - 5 * s:.1f}" fill="{navy}"/>\n'
    out += f'  <circle cx="{cx}" cy="{cy}" r="{R - 21 * s:.1f}" fill="{gold}"/>\n'
    out += f'  <circle cx="{cx}" cy="{cy}" r="{R - 23 * s:.1f}" fill="{navy}"/>\n'
    out += ring_text("DEPARTMENT OF JUSTICE", cx, cy, R - 13 * s, 10 * s, top=True)
    out += ring_text("FEDERAL BUREAU OF INVESTIGATION", cx, cy, R - 13 * s, 8 * s, top=False, spread=150)
    for k in range(13):
        a = math.radians(-90 + (k - 6) * 19)
        out += star(cx + (R - 30 * s) * math.cos(a), cy + (R - 30 * s) * math.sin(a), 3.2 * s, "#FFE000")
    # shield: blue band with a yellow top over red and white stripes
    sx0, sy0, sw, sh = cx - 13 * s, cy - 14 * s, 26 * s, 32 * s
    out += (f'  <path d="M{sx0:.1f},{sy0:.1f} h{sw:.1f} v{sh * 0.6:.1f} q0,{sh * 0.3:.1f} {-sw / 2:.1f},{sh * 0.4:.1f} '
            f'q{-sw / 2:.1f},{-sh * 0.1:.1f} {-sw / 2:.1f},{-sh * 0.4:.1f} z" fill="#FFFFFF"/>\n')
    for k in range(0, 7, 2):
        out += (f'  <rect x="{sx0 + k * sw / 7:.1f}" y="{sy0:.1f}" width="{sw / 7:.1f}" height="{sh * 0.85:.1f}" '
                f'fill="#E01010"/>\n')
    out += (f'  <path d="M{sx0:.1f},{sy0 + sh * 0.6:.1f} v{sh * 0.05:.1f} q0,{sh * 0.25:.1f} {sw / 2:.1f},{sh * 0.35:.1f} '
            f'q{sw / 2:.1f},{-sh * 0.1:.1f} {sw / 2:.1f},{-sh * 0.35:.1f} v{sh * 0.6:.1f} h{-sw:.1f} z" fill="{navy}"/>\n')
    out += f'  <rect x="{sx0:.1f}" y="{sy0:.1f}" width="{sw:.1f}" height="{7 * s:.1f}" fill="#1030C0"/>\n'
    out += f'  <rect x="{sx0:.1f}" y="{sy0:.1f}" width="{sw:.1f}" height="{2 * s:.1f}" fill="#FFE000"/>\n'
    out += laurel(cx, cy + 2 * s, 24 * s, -1) + laurel(cx, cy + 2 * s, 24 * s, 1)
    # scroll below
    out += (f'  <rect x="{cx - 20 * s:.1f}" y="{cy + 24 * s:.1f}" width="{40 * s:.1f}" height="{7 * s:.1f}" '
            f'fill="#FFFFFF" stroke="{gold}" stroke-width="1"/>\n')
    return out


def dod_seal(cx, cy, R):
    yellow, blue, field = "#E8C020", "#1838A0", "#60D8F0"
    s = R / 70
    out = f'  <circle cx="{cx}" cy="{cy}" r="{R}" fill="{yellow}"/>\n'
    out += f'  <circle cx="{cx}" cy="{cy}" r="{R - 4 * s:.1f}" fill="{blue}"/>\n'
    out += f'  <circle cx="{cx}" cy="{cy}" r="{R - 20 * s:.1f}" fill="{yellow}"/>\n'
    out += f'  <circle cx="{cx}" cy="{cy}" r="{R - 22 * s:.1f}" fill="{field}"/>\n'
    out += ring_text("DEPARTMENT OF DEFENSE", cx, cy, R - 12 * s, 10 * s, top=True)
    out += ring_text("UNITED STATES OF AMERICA", cx, cy, R - 12 * s, 7 * s, top=False, spread=120)
    # a fan of rays above the eagle
    for k in range(9):
        a = math.radians(-160 + k * 17.5)
        out += (f'  <line x1="{cx:.1f}" y1="{cy - 6 * s:.1f}" x2="{cx + 40 * s * math.cos(a):.1f}" '
                f'y2="{cy - 6 * s + 40 * s * math.sin(a):.1f}" stroke="#F0F0A0" stroke-width="{1.5 * s:.1f}"/>\n')
    olive = "#7A6A20"
    # wings spread
    out += (f'  <path d="M{cx:.1f},{cy - 4 * s:.1f} C{cx - 14 * s:.1f},{cy - 30 * s:.1f} {cx - 34 * s:.1f},{cy - 18 * s:.1f} '
            f'{cx - 38 * s:.1f},{cy - 26 * s:.1f} C{cx - 34 * s:.1f},{cy - 2 * s:.1f} {cx - 16 * s:.1f},{cy + 6 * s:.1f} '
            f'{cx:.1f},{cy + 8 * s:.1f} C{cx + 16 * s:.1f},{cy + 6 * s:.1f} {cx + 34 * s:.1f},{cy - 2 * s:.1f} '
            f'{cx + 38 * s:.1f},{cy - 26 * s:.1f} C{cx + 34 * s:.1f},{cy - 18 * s:.1f} {cx + 14 * s:.1f},{cy - 30 * s:.1f} '
            f'{cx:.1f},{cy - 4 * s:.1f} z" fill="{olive}"/>\n')
    out += f'  <circle cx="{cx:.1f}" cy="{cy - 12 * s:.1f}" r="{5 * s:.1f}" fill="{olive}"/>\n'
    out += f'  <circle cx="{cx:.1f}" cy="{cy - 12 * s:.1f}" r="{2.2 * s:.1f}" fill="#FFFFFF"/>\n'
    # shield on the breast
    out += (f'  <path d="M{cx - 9 * s:.1f},{cy - 4 * s:.1f} h{18 * s:.1f} v{12 * s:.1f} q0,{8 * s:.1f} {-9 * s:.1f},{11 * s:.1f} '
            f'q{-9 * s:.1f},{-3 * s:.1f} {-9 * s:.1f},{-11 * s:.1f} z" fill="#FFFFFF"/>\n')
    for k in range(0, 7, 2):
        out += (f'  <rect x="{cx - 9 * s + k * 18 * s / 7:.1f}" y="{cy + 1 * s:.1f}" width="{18 * s / 7:.1f}" '
                f'height="{12 * s:.1f}" fill="#D01818"/>\n')
    out += f'  <rect x="{cx - 9 * s:.1f}" y="{cy - 4 * s:.1f}" width="{18 * s:.1f}" height="{5 * s:.1f}" fill="{blue}"/>\n'
    # arrows in the claws
    out += (f'  <line x1="{cx - 26 * s:.1f}" y1="{cy + 22 * s:.1f}" x2="{cx - 6 * s:.1f}" y2="{cy + 12 * s:.1f}" '
            f'stroke="#303030" stroke-width="{1.5 * s:.1f}"/>\n')
    out += (f'  <line x1="{cx + 26 * s:.1f}" y1="{cy + 22 * s:.1f}" x2="{cx + 6 * s:.1f}" y2="{cy + 12 * s:.1f}" '
            f'stroke="#303030" stroke-width="{1.5 * s:.1f}"/>\n')
    out += laurel(cx, cy + 12 * s, 20 * s, -1) + laurel(cx, cy + 12 * s, 20 * s, 1)
    return out


def fbi_seal_panel():
    body = fbi_seal(72, 73, 70)
    body += fit("FBI", 'font-family="Liberation Serif" font-weight="bold"', (150, 2, 493, 144), "#0000FF")
    def over(text, box, fill):           # white-edged so the words read over the blue letters
        halo = fit(text, SANS_B, box, "#FFFFFF", extra='stroke="#FFFFFF" stroke-width="4" stroke-linejoin="round"')
        return halo + fit(text, SANS_B, box, fill)
    body += over("WARNING", (206, 16, 436, 48), "#FF0000")
    body += over("RESTRICTED AREA", (228, 58, 414, 75), "#000000")
    for k, t in enumerate(("It is unlawful to enter this network", "without permission.While on this server",
                           "all users are subject to search.")):
        bx = measure(t, SANS_B)
        w = (bx[2] - bx[0]) * 11 / (bx[3] - bx[1])
        x0 = round(321 - w / 2)
        body += over(t, (x0, 87 + 17 * k, x0 + round(w), 98 + 17 * k), "#FF0000")
    save_svg("fbi_seal_panel", body)


def dod_seal_panel():
    body = dod_seal(72, 73, 70)
    body += fit("Department of defense", SANS_B, (160, 18, 488, 50), "#000000", mode="uniform")
    body += '  <rect x="160" y="58" width="329" height="3" fill="#000000"/>\n'
    body += fit("Downloading any files on", SANS_B, (176, 74, 472, 96), "#FF0000", mode="uniform")
    body += fit("this server is prohibited.", SANS_B, (176, 106, 472, 128), "#FF0000", mode="uniform")
    save_svg("dod_seal_panel", body)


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


def fbi_banner_strip():
    body = ""
    # the end of the previous copy of the banner, left of the rule
    body += fit("N", 'font-family="Liberation Sans" font-weight="bold"', (2, 4, 24, 24), "#0000FF")
    body += '  <rect x="-40" y="40" width="60" height="122" fill="#0000FF"/>\n'
    body += '  <rect x="30" y="0" width="1" height="173" fill="#000000"/>\n'
    body += fit("DEPARTMENT OF INVESTIGATION", SANS_B, (38, 4, 460, 24), "#0000FF")
    body += fbi_seal(108, 100, 70)
    body += fit("FBI", 'font-family="Liberation Serif" font-weight="bold"', (188, 40, 500, 160), "#0000FF")
    save_svg("fbi_banner_strip", body)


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
    fbi_seal_panel(); dod_seal_panel(); koan_notice_panel(); fbi_banner_strip()
    morvane_title(); plaques(); control_panel_title(); virus_emitting()
