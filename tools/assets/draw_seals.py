#!/usr/bin/env python3
"""Writes the seals and the pictures they stand in: the three panels of the
login window (the FBI's and the Defense seal panels, also shown by the trace
window and the Defense department window, and the Japanese agency's notice)
and the agent search's banner strip.

The seals are drawn large as vector art (ring letters set one by one, the
eagle, laurel, scroll and stars as shapes) and reduced by averaging, once for
1x and once for 2x; the lettering beside them is set hinted at whole pixel
sizes by text-pixels. Run by hand after building text-pixels; the build embeds
the committed PNGs."""
import math
from common import *
from compose import compose, measure as qt_measure
import pix

RING_FONT = 'font-family="DejaVu Sans Condensed" font-weight="bold"'


def P(cx, cy, pts, s):
    """Points given relative to a centre, in units of s."""
    return " ".join(f"{cx + x * s:.2f},{cy + y * s:.2f}" for x, y in pts)


def ring_text(text, cx, cy, r, size, centre_deg, top, fill, gap=0.18, font=RING_FONT):
    """Letters set one by one along a circle of radius r (their middle line on
    it), centred on the angle centre_deg. Across the top they stand upright,
    feet towards the centre; along the bottom they read left to right with
    their feet outward. Each letter takes its own width plus a small gap."""
    widths = []
    for ch in text:
        if ch == " ":
            widths.append(size * 0.32)
        else:
            x0, y0, x1, y1 = measure(ch, font)
            widths.append((x1 - x0) * size / REF + size * gap)
    total = sum(widths)
    span = total / r                       # radians the text covers
    out = ""
    pos = -total / 2
    for ch, w in zip(text, widths):
        mid = pos + w / 2
        pos += w
        if ch == " ":
            continue
        a = math.radians(centre_deg) + (mid / r if top else -mid / r)
        x, y = cx + r * math.cos(a), cy + r * math.sin(a)
        rot = math.degrees(a) + (90 if top else -90)
        x0, y0, x1, y1 = measure(ch, font)
        # put the letter's ink centre on the circle
        ix, iy = (x0 + x1) / 2 * size / REF, (y0 + y1) / 2 * size / REF
        out += (f'  <text x="0" y="0" font-size="{size}" {font} fill="{fill}" '
                f'transform="translate({x:.3f} {y:.3f}) rotate({rot:.3f}) translate({-ix:.3f} {-iy:.3f})">'
                f'{esc(ch)}</text>\n')
    return out


def star(cx, cy, r, fill, rot=0.0, stroke=None):
    pts = []
    for k in range(10):
        rr = r if k % 2 == 0 else r * 0.45
        a = math.radians(-90 + rot + k * 36)
        pts.append(f"{cx + rr * math.cos(a):.2f},{cy + rr * math.sin(a):.2f}")
    sk = f' stroke="{stroke}" stroke-width="{r * 0.12:.2f}"' if stroke else ""
    return f'  <polygon points="{" ".join(pts)}" fill="{fill}"{sk}/>\n'


def rim(cx, cy, R, s, gold, dark, light):
    """A metal rim: the gold band with a dark outer edge, lit from the upper left."""
    out = f'  <circle cx="{cx}" cy="{cy}" r="{R}" fill="{dark}"/>\n'
    out += f'  <circle cx="{cx}" cy="{cy}" r="{R - 0.9 * s:.2f}" fill="{gold}"/>\n'
    out += (f'  <path d="M{cx - (R - 2.2 * s) * 0.94:.2f},{cy + (R - 2.2 * s) * 0.34:.2f} '
            f'A{R - 2.2 * s:.2f},{R - 2.2 * s:.2f} 0 0 1 {cx + (R - 2.2 * s) * 0.34:.2f},{cy - (R - 2.2 * s) * 0.94:.2f}" '
            f'fill="none" stroke="{light}" stroke-width="{1.3 * s:.2f}" stroke-linecap="round"/>\n')
    return out


def leaf_branch(points, s, leaf, vein, stem, size=1.0, tip=True):
    """A laurel branch: a stem along the points, a pair of leaves at each
    point, angled forward along the stem, and one leaf at the tip."""
    out = (f'  <polyline points="{" ".join(f"{x:.2f},{y:.2f}" for x, y in points)}" fill="none" '
           f'stroke="{stem}" stroke-width="{0.9 * s:.2f}" stroke-linecap="round" stroke-linejoin="round"/>\n')
    L, W = 4.6 * s * size, 1.9 * s * size
    for i in range(1, len(points)):
        (x0, y0), (x1, y1) = points[i - 1], points[i]
        a = math.degrees(math.atan2(y1 - y0, x1 - x0))
        for side in (-1, 1):
            ang = a + side * 42
            lx = x1 + math.cos(math.radians(ang)) * L * 0.55
            ly = y1 + math.sin(math.radians(ang)) * L * 0.55
            out += (f'  <ellipse cx="{lx:.2f}" cy="{ly:.2f}" rx="{L / 2:.2f}" ry="{W / 2:.2f}" fill="{leaf}" '
                    f'stroke="{vein}" stroke-width="{0.35 * s:.2f}" transform="rotate({ang:.2f} {lx:.2f} {ly:.2f})"/>\n')
    if tip:
        (x0, y0), (x1, y1) = points[-2], points[-1]
        a = math.degrees(math.atan2(y1 - y0, x1 - x0))
        lx = x1 + math.cos(math.radians(a)) * L * 0.5
        ly = y1 + math.sin(math.radians(a)) * L * 0.5
        out += (f'  <ellipse cx="{lx:.2f}" cy="{ly:.2f}" rx="{L / 2:.2f}" ry="{W / 2:.2f}" fill="{leaf}" '
                f'stroke="{vein}" stroke-width="{0.35 * s:.2f}" transform="rotate({a:.2f} {lx:.2f} {ly:.2f})"/>\n')
    return out


def arc_points(cx, cy, r, a0, a1, n):
    return [(cx + r * math.cos(math.radians(a0 + (a1 - a0) * k / (n - 1))),
             cy + r * math.sin(math.radians(a0 + (a1 - a0) * k / (n - 1)))) for k in range(n)]


# ---------------------------------------------------------------- the FBI seal

def fbi_seal(cx, cy, R):
    """The FBI's seal, radius R (70 at 1x): gold rim, the dark-blue ring with
    its white lettering, a gold line, the dark-blue field with a ring of
    yellow stars, the shield (yellow top, blue band, red and white stripes),
    laurel branches at its sides and a scroll with folded ends below."""
    s = R / 70
    gold, dark, light = "#C9A43A", "#6E5616", "#F0DC8C"
    navy, field = "#12246A", "#142A78"
    out = rim(cx, cy, R, s, gold, dark, light)
    out += f'  <circle cx="{cx}" cy="{cy}" r="{R - 5 * s:.2f}" fill="{navy}"/>\n'
    out += f'  <circle cx="{cx}" cy="{cy}" r="{R - 21 * s:.2f}" fill="{gold}"/>\n'
    out += f'  <circle cx="{cx}" cy="{cy}" r="{R - 22.6 * s:.2f}" fill="{field}"/>\n'
    # the lettering, white on the ring; two gold dots part the two texts
    out += ring_text("DEPARTMENT OF JUSTICE", cx, cy, R - 13 * s, 9.6 * s, -90, True, "#FFFFFF", gap=0.22)
    out += ring_text("FEDERAL BUREAU OF INVESTIGATION", cx, cy, R - 13 * s, 8.4 * s, 90, False, "#FFFFFF", gap=0.16)
    for a in (-176, -4):
        out += star(cx + (R - 13 * s) * math.cos(math.radians(a)), cy + (R - 13 * s) * math.sin(math.radians(a)),
                    2.6 * s, "#F2D050", rot=a + 90)
    # thirteen stars in an arc over the shield
    for k in range(13):
        a = math.radians(-90 + (k - 6) * 19.5)
        out += star(cx + 38.5 * s * math.cos(a), cy + 38.5 * s * math.sin(a), 3.3 * s, "#FFD82A",
                    rot=math.degrees(a) + 90)
    # laurel at the shield's sides, from below it up to its shoulders
    for side in (-1, 1):
        pts = [(cx + side * x * s, cy + y * s) for x, y in
               ((3, 25), (9, 23.5), (14.5, 19.5), (18.5, 13.5), (20.5, 6.5), (21, -0.5), (20, -7.5), (17.5, -14))]
        out += leaf_branch(pts, s, "#3FA040", "#1C5A20", "#6B4E1A", size=1.4)
    # the shield: yellow top, blue band, then red and white stripes to a point
    x0, x1, top, mid, tip = cx - 12 * s, cx + 12 * s, cy - 16 * s, cy + 6 * s, cy + 19 * s
    outline = (f"M{x0:.2f},{top:.2f} H{x1:.2f} V{mid:.2f} "
               f"C{x1:.2f},{mid + 8 * s:.2f} {cx + 4 * s:.2f},{tip - 2 * s:.2f} {cx:.2f},{tip:.2f} "
               f"C{cx - 4 * s:.2f},{tip - 2 * s:.2f} {x0:.2f},{mid + 8 * s:.2f} {x0:.2f},{mid:.2f} Z")
    out += f'  <clipPath id="shield"><path d="{outline}"/></clipPath>\n'
    out += f'  <g clip-path="url(#shield)">\n'
    out += f'  <rect x="{x0:.2f}" y="{top:.2f}" width="{24 * s:.2f}" height="{36 * s:.2f}" fill="#FFFFFF"/>\n'
    for k in range(7):
        if k % 2 == 0:
            out += (f'  <rect x="{x0 + k * 24 * s / 7:.2f}" y="{top:.2f}" width="{24 * s / 7:.2f}" '
                    f'height="{36 * s:.2f}" fill="#D42020"/>\n')
    out += f'  <rect x="{x0:.2f}" y="{top:.2f}" width="{24 * s:.2f}" height="{9 * s:.2f}" fill="#1E3CC0"/>\n'
    out += f'  <rect x="{x0:.2f}" y="{top:.2f}" width="{24 * s:.2f}" height="{2.6 * s:.2f}" fill="#F4CC30"/>\n'
    out += '  </g>\n'
    out += f'  <path d="{outline}" fill="none" stroke="{dark}" stroke-width="{0.9 * s:.2f}"/>\n'
    # the scroll: a curved band with its ends folded back behind it, cut in swallowtails
    cream, edge, fold = "#F6F0D8", "#8C6E1E", "#C8B070"
    yb = cy + 26 * s
    for side in (-1, 1):
        ex = cx + side * 17 * s
        tail = [(ex, yb - 2.2 * s), (ex + side * 9 * s, yb - 0.6 * s), (ex + side * 6.5 * s, yb + 2.4 * s),
                (ex + side * 9.5 * s, yb + 5.4 * s), (ex, yb + 4.6 * s)]
        out += (f'  <polygon points="{" ".join(f"{x:.2f},{y:.2f}" for x, y in tail)}" fill="{fold}" '
                f'stroke="{edge}" stroke-width="{0.7 * s:.2f}" stroke-linejoin="round"/>\n')
        # the fold where the end turns behind the band
        out += (f'  <polygon points="{ex:.2f},{yb - 2.2 * s:.2f} {ex + side * 3.2 * s:.2f},{yb + 4.6 * s:.2f} '
                f'{ex:.2f},{yb + 4.6 * s:.2f}" fill="{edge}"/>\n')
    band = (f"M{cx - 17 * s:.2f},{yb - 3.4 * s:.2f} Q{cx:.2f},{yb + 1.6 * s:.2f} {cx + 17 * s:.2f},{yb - 3.4 * s:.2f} "
            f"V{yb + 2.6 * s:.2f} Q{cx:.2f},{yb + 7.6 * s:.2f} {cx - 17 * s:.2f},{yb + 2.6 * s:.2f} Z")
    out += f'  <path d="{band}" fill="{cream}" stroke="{edge}" stroke-width="{0.7 * s:.2f}"/>\n'
    # the motto, too small to read: a row of dark marks along the band
    for k in range(-6, 7):
        x = cx + k * 2.3 * s
        u = (x - cx) / (17 * s)
        y = yb - 0.4 * s + 2.5 * s * (1 - u * u)     # the middle of the curved band
        out += (f'  <rect x="{x - 0.7 * s:.2f}" y="{y - 1.1 * s:.2f}" width="{1.4 * s:.2f}" height="{2.2 * s:.2f}" '
                f'fill="#9A7C30"/>\n')
    return out


# ---------------------------------------------------------------- the Defense seal

def mirror(pts):
    return [(-x, y) for x, y in pts]


def poly(cx, cy, pts, s, fill, stroke=None, sw=0.6):
    sk = f' stroke="{stroke}" stroke-width="{sw * s:.2f}" stroke-linejoin="round"' if stroke else ""
    return f'  <polygon points="{P(cx, cy, pts, s)}" fill="{fill}"{sk}/>\n'


# The eagle's right wing (the viewer's left is its right, where it turns its head;
# the wings are drawn for x > 0 and mirrored): the leading edge up to the tip,
# then the primaries' tips, notch by notch, back down to the body.
WING = [(5, -9), (11, -15), (18, -21), (26, -26), (33, -30), (36.5, -28),
        (37.5, -23), (34, -21.5), (38, -17), (34, -15), (36.5, -10), (32, -8.5),
        (33.5, -3.5), (28, -3), (28.5, 1.5), (22.5, 1), (21.5, 5.5), (15, 4.5), (9, 8)]
# the coverts: a lighter band along the leading edge
COVERTS = [(5, -9), (11, -15), (18, -21), (26, -26), (33, -30), (34, -26.5), (26, -20.5), (18, -14), (10, -7.5), (6, -4)]
# the lines between the primaries, from each notch towards the wing's root
QUILLS = [((34, -21.5), (24, -16)), ((34, -15), (23, -11)), ((32, -8.5), (22, -6)), ((28, -3), (20, -2)),
          ((22.5, 1), (16, 1))]
BODY = [(-7, -10), (7, -10), (9, -2), (9, 10), (7, 17), (-7, 17), (-9, 10), (-9, -2)]
TAIL = [(-6, 16), (-11, 25), (-6, 23.5), (-3, 27.5), (0, 24.5), (3, 27.5), (6, 23.5), (11, 25), (6, 16)]


def arrow(cx, cy, x0, y0, angle, length, s, shaft="#3A2A10", head="#505050"):
    """An arrow held at (x0, y0), pointing away along angle: shaft, a barbed
    head at the far end, fletching at the near end."""
    a = math.radians(angle)
    ux, uy = math.cos(a), math.sin(a)
    px, py = -uy, ux
    x1, y1 = x0 + ux * length, y0 + uy * length
    out = (f'  <line x1="{cx + (x0 - ux * 3) * s:.2f}" y1="{cy + (y0 - uy * 3) * s:.2f}" '
           f'x2="{cx + x1 * s:.2f}" y2="{cy + y1 * s:.2f}" stroke="{shaft}" stroke-width="{0.8 * s:.2f}"/>\n')
    tip = (x1 + ux * 4.2, y1 + uy * 4.2)
    out += poly(cx, cy, [tip, (x1 + px * 1.9, y1 + py * 1.9), (x1 + ux * 0.8, y1 + uy * 0.8),
                         (x1 - px * 1.9, y1 - py * 1.9)], s, head)
    fx, fy = x0 - ux * 2.6, y0 - uy * 2.6
    for side in (-1, 1):
        out += (f'  <line x1="{cx + fx * s:.2f}" y1="{cy + fy * s:.2f}" '
                f'x2="{cx + (fx - ux * 2.2 + side * px * 1.6) * s:.2f}" y2="{cy + (fy - uy * 2.2 + side * py * 1.6) * s:.2f}" '
                f'stroke="#E8E0C0" stroke-width="{0.7 * s:.2f}"/>\n')
    return out


def eagle(cx, cy, s):
    dark, mid, light, pale = "#4A4412", "#7C7226", "#A89A46", "#CFC27A"
    out = ""
    for side in (1, -1):
        m = (lambda pts: pts) if side > 0 else mirror
        out += poly(cx, cy, m(WING), s, mid, dark, 0.7)
        out += poly(cx, cy, m(COVERTS), s, light)
        for (a, b) in QUILLS:
            (ax, ay), (bx, by) = m([a, b])
            out += (f'  <line x1="{cx + ax * s:.2f}" y1="{cy + ay * s:.2f}" x2="{cx + bx * s:.2f}" '
                    f'y2="{cy + by * s:.2f}" stroke="{dark}" stroke-width="{0.7 * s:.2f}"/>\n')
        # the secondaries' edge: a pale scallop line across the inner wing
        (ax, ay), (bx, by), (qx, qy) = m([(8, -4), (26, -19), (18, -8)])
        out += (f'  <path d="M{cx + ax * s:.2f},{cy + ay * s:.2f} Q{cx + qx * s:.2f},{cy + qy * s:.2f} '
                f'{cx + bx * s:.2f},{cy + by * s:.2f}" fill="none" stroke="{pale}" stroke-width="{0.6 * s:.2f}"/>\n')
    out += poly(cx, cy, TAIL, s, mid, dark, 0.7)
    for x in (-3, 0, 3):
        out += (f'  <line x1="{cx + x * 0.6 * s:.2f}" y1="{cy + 17 * s:.2f}" x2="{cx + x * 1.5 * s:.2f}" '
                f'y2="{cy + 25 * s:.2f}" stroke="{dark}" stroke-width="{0.6 * s:.2f}"/>\n')
    out += poly(cx, cy, BODY, s, mid, dark, 0.7)
    # arrows in both claws, their heads pointing outward and down
    for side in (-1, 1):
        for k, ang in enumerate((142, 154, 166)):
            a = ang if side < 0 else 180 - ang
            out += arrow(cx, cy, side * 9, 16.5, a, 15 + k * 1.2, s)
        out += (f'  <ellipse cx="{cx + side * 9 * s:.2f}" cy="{cy + 16.5 * s:.2f}" rx="{2.6 * s:.2f}" '
                f'ry="{2 * s:.2f}" fill="#D8A820" stroke="{dark}" stroke-width="{0.5 * s:.2f}"/>\n')
    # the neck and the head, turned to its right, with a hooked yellow beak
    out += poly(cx, cy, [(-5, -9), (4, -9), (2.5, -13.5), (-0.5, -19), (-3.8, -21.2), (-7.6, -20.8),
                         (-9.8, -18.8), (-10, -14.6), (-7.8, -12.6), (-6.4, -10.8)], s, pale, dark, 0.6)
    out += poly(cx, cy, [(-1, -12), (1.5, -14), (-0.5, -17)], s, light)          # the nape's shade
    out += poly(cx, cy, [(-9.4, -19), (-15, -17.2), (-15.6, -14.2), (-14, -14.9), (-13, -15.2), (-9.8, -14.8)], s,
                "#F0C020", "#7A5A10", 0.5)
    out += f'  <circle cx="{cx - 6.6 * s:.2f}" cy="{cy - 18 * s:.2f}" r="{1.2 * s:.2f}" fill="#FFFFFF"/>\n'
    out += f'  <circle cx="{cx - 6.9 * s:.2f}" cy="{cy - 18 * s:.2f}" r="{0.65 * s:.2f}" fill="#000000"/>\n'
    out += (f'  <line x1="{cx - 8.6 * s:.2f}" y1="{cy - 19.4 * s:.2f}" x2="{cx - 5 * s:.2f}" y2="{cy - 19.6 * s:.2f}" '
            f'stroke="{dark}" stroke-width="{0.6 * s:.2f}"/>\n')                    # the brow
    # the shield on the breast: a blue chief over red and white stripes
    x0, x1, top, mid_y, tip = cx - 7.5 * s, cx + 7.5 * s, cy - 7 * s, cy + 5 * s, cy + 14 * s
    outline = (f"M{x0:.2f},{top:.2f} H{x1:.2f} V{mid_y:.2f} C{x1:.2f},{mid_y + 6 * s:.2f} {cx + 2 * s:.2f},"
               f"{tip - 1.5 * s:.2f} {cx:.2f},{tip:.2f} C{cx - 2 * s:.2f},{tip - 1.5 * s:.2f} {x0:.2f},"
               f"{mid_y + 6 * s:.2f} {x0:.2f},{mid_y:.2f} Z")
    out += f'  <clipPath id="breast"><path d="{outline}"/></clipPath>\n  <g clip-path="url(#breast)">\n'
    out += f'  <rect x="{x0:.2f}" y="{top:.2f}" width="{15 * s:.2f}" height="{22 * s:.2f}" fill="#FFFFFF"/>\n'
    for k in range(0, 7, 2):
        out += (f'  <rect x="{x0 + k * 15 * s / 7:.2f}" y="{top:.2f}" width="{15 * s / 7:.2f}" height="{22 * s:.2f}" '
                f'fill="#D41C1C"/>\n')
    out += f'  <rect x="{x0:.2f}" y="{top:.2f}" width="{15 * s:.2f}" height="{5 * s:.2f}" fill="#1838A8"/>\n  </g>\n'
    out += f'  <path d="{outline}" fill="none" stroke="#3A3010" stroke-width="{0.7 * s:.2f}"/>\n'
    return out


def dod_seal(cx, cy, R):
    """The Defense seal, radius R: yellow rim, the blue ring lettered in white
    ("DEPARTMENT OF DEFENSE" above, smaller "UNITED STATES OF AMERICA" below),
    a light-blue field with a fan of rays above the eagle, the eagle with its
    wings spread and its head turned, a shield on its breast and arrows in its
    claws, and laurel below."""
    s = R / 70
    out = rim(cx, cy, R, s, "#E6BE28", "#8A6A10", "#FFF0A0")
    out += f'  <circle cx="{cx}" cy="{cy}" r="{R - 4.5 * s:.2f}" fill="#1A3A9E"/>\n'
    out += f'  <circle cx="{cx}" cy="{cy}" r="{R - 20.5 * s:.2f}" fill="#E6BE28"/>\n'
    out += f'  <circle cx="{cx}" cy="{cy}" r="{R - 22 * s:.2f}" fill="#6CD2F2"/>\n'
    out += ring_text("DEPARTMENT OF DEFENSE", cx, cy, R - 12.5 * s, 9.6 * s, -90, True, "#FFFFFF", gap=0.22)
    out += ring_text("UNITED STATES OF AMERICA", cx, cy, R - 12.5 * s, 7.8 * s, 90, False, "#FFFFFF", gap=0.2)
    for a in (-178, -2):
        out += star(cx + (R - 12.5 * s) * math.cos(math.radians(a)), cy + (R - 12.5 * s) * math.sin(math.radians(a)),
                    2.4 * s, "#FFFFFF", rot=a + 90)
    # the fan of rays behind the eagle's head
    fr = R - 22 * s
    ox, oy = cx, cy - 12 * s
    out += f'  <clipPath id="field"><circle cx="{cx}" cy="{cy}" r="{fr:.2f}"/></clipPath>\n  <g clip-path="url(#field)">\n'
    for k in range(11):
        a0 = math.radians(-172 + k * 16)
        a1 = a0 + math.radians(8)
        out += (f'  <polygon points="{ox:.2f},{oy:.2f} {ox + fr * 1.4 * math.cos(a0):.2f},{oy + fr * 1.4 * math.sin(a0):.2f} '
                f'{ox + fr * 1.4 * math.cos(a1):.2f},{oy + fr * 1.4 * math.sin(a1):.2f}" fill="#F2F0B4"/>\n')
    out += '  </g>\n'
    # laurel below: two branches along the bottom of the field, stems meeting
    for side in (-1, 1):
        pts = arc_points(cx, cy, R - 27.5 * s, 90 + side * 6, 90 + side * 72, 7)
        out += leaf_branch(pts, s, "#2F8E34", "#175A1C", "#5A4416", size=1.3)
    out += eagle(cx, cy - 2 * s, s)
    return out


# ---------------------------------------------------------------- the panels

def fit_size(text, weight, family, width, cap, lo=6, hi=80):
    """The largest whole pixel size whose text is at most width wide and whose
    capitals are at most cap high (1x pixels)."""
    best = lo
    for size in range(lo, hi + 1):
        adv, l, t, r, b = qt_measure(size, weight, family, text)
        if r - l + 1 <= width and -t <= cap:
            best = size
    return best


SANS = "Liberation Sans"
NARROW = "Liberation Sans Narrow"


def fbi_seal_panel():
    warning = ("It is unlawful to enter this network", "without permission.While on this server",
               "all users are subject to search.")
    # one size for the whole red notice: the largest whose longest line fits
    notice = min(fit_size(t, "bold", SANS, 272, 10) for t in warning)

    def draw(c):
        c.svg(fbi_seal(72, 73, 70), box=(0, 0, 146, 147), ss=8)
        c.svg(fit("FBI", 'font-family="Liberation Serif" font-weight="bold"', (150, 2, 493, 144), "#0000FF"),
              box=(146, 0, 350, 147), ss=1, crisp=True)
        c.font(fit_size("WARNING", "bold", SANS, 230, 33), "bold", SANS)
        c.text_centred(321, 48, "#FF0000", "WARNING", halo="#FFFFFF")
        # the narrow face's space is thin: the two words get a wider one
        c.font(fit_size("RESTRICTED  AREA", "bold", NARROW, 188, 18), "bold", NARROW)
        c.text_centred(321, 75, "#000000", "RESTRICTED  AREA", halo="#FFFFFF")
        c.font(notice, "bold", SANS)
        for k, t in enumerate(warning):
            c.text_centred(321, 98 + 17 * k, "#FF0000", t, halo="#FFFFFF")

    compose("fbi_seal_panel", draw)


def dod_seal_panel():
    lines = ("Downloading any files on", "this server is prohibited.")
    red = min(fit_size(t, "bold", SANS, 296, 17) for t in lines)

    def draw(c):
        c.svg(dod_seal(72, 73, 70), box=(0, 0, 146, 147), ss=8)
        c.font(fit_size("Department of defense", "bold", SANS, 329, 24), "bold", SANS)
        c.text_centred(324, 45, "#000000", "Department of defense")
        c.svg('<rect x="160" y="58" width="329" height="3" fill="#000000"/>', box=(146, 0, 350, 147), ss=1, crisp=True)
        c.font(red, "bold", SANS)
        c.text_centred(324, 92, "#FF0000", lines[0])
        c.text_centred(324, 123, "#FF0000", lines[1])

    # the picture is a 16-colour one: the reduction's in-between tones are pooled
    compose("dod_seal_panel", draw,
            post=lambda im, scale: pix.quantize(im, 16, keep=[(255, 255, 255), (0, 0, 0), (255, 0, 0)]))


def justified(c, x0, x1, baseline, colour, text):
    """One line set letter by letter so that it fills x0..x1 (1x pixels): the
    room left over is shared out between the letters, whole pixels each."""
    advances = [c.measure(ch)[0] for ch in text]
    room = (x1 - x0 + 1) * c.s - sum(advances)
    x = x0 * c.s
    for i, (ch, adv) in enumerate(zip(text, advances)):
        c.text(x + round(room * i / (len(text) - 1)), baseline * c.s, colour, ch, canvas_px=True)
        x += adv


def koan_notice_panel():
    """Black only: the agency's name in large Mincho letters, a thin rule, and
    the notice in 13-pixel gothic, justified across the panel."""
    name = "日本国政府公安調査庁"
    lines = ["これより先は制限区域につき、ID番号と専用パスワードを発布されてい",
             "る関係者以外はアクセスできません。許可無きアクセスは厳重に禁止さ",
             "れています。また、ネット上の全てのファイルの持ち出しも禁止されてい",
             "ます。"]
    mincho, gothic = "IPAMincho", "IPAGothic"
    size = max(z for z in range(30, 60)
               if qt_measure(z, "regular", mincho, name)[3] - qt_measure(z, "regular", mincho, name)[1] < 468
               and -qt_measure(z, "regular", mincho, name)[2] <= 46)

    def draw(c):
        c.font(size, "regular", mincho)
        justified(c, 14, 481, 56, "#000000", name)
        c.svg('<rect x="10" y="72" width="476" height="1" fill="#000000"/>', ss=1, crisp=True)
        c.font(13, "regular", gothic)
        for k, t in enumerate(lines):
            if k < 3:
                justified(c, 12, 483, 93 + 15 * k, "#000000", t)
            else:
                c.text(12, 93 + 15 * k, "#000000", t)

    compose("koan_notice_panel", draw)


def fbi_banner_strip():
    """A piece cut from a wider banner that repeats: the heading, whose last
    letter the right edge cuts in half, the seal, and "FBI" with its "I" cut
    likewise; left of a thin black rule, the cut-off ends of the copy before."""
    heading, big = "DEPARTMENT OF INVESTIGATION", "FBI"
    serif = "Liberation Serif"

    def draw(c):
        c.svg(fbi_seal(108, 100, 70), box=(36, 28, 145, 146), ss=8)
        c.font(25, "bold", SANS)
        adv, *_ = c.measure(heading[:-1])
        n_ink = c.measure("N")[1]
        # the pen so that about half of the last "N" stands inside the picture
        x = round((436 * c.s - adv - n_ink) / c.s)
        c.text(x, 23, "#0000FF", heading)
        c.text(-8 - n_ink / c.s - 1, 23, "#0000FF", "N")          # the end of the copy before
        c.font(181, "bold", serif)
        fb, *_ = c.measure("FB")
        i_left = c.measure("I")[1]
        c.text((424 * c.s - fb - i_left) / c.s, 161, "#0000FF", big)
        c.text(-34 - i_left / c.s, 161, "#0000FF", "I")
        c.svg('<rect x="30" y="0" width="1" height="173" fill="#000000"/>', box=(0, 0, 445, 173), ss=1, crisp=True)

    compose("fbi_banner_strip", draw)


if __name__ == "__main__":
    fbi_seal_panel()
    dod_seal_panel()
    koan_notice_panel()
    fbi_banner_strip()
