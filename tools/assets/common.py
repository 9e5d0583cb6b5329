"""Shared helpers of the MORVANE picture generators: writing a picture's source
(and removing a stale source of another kind), fitting SVG text to a box."""
import os, pathlib, re
import pix

ROOT = pathlib.Path(__file__).resolve().parents[2]
PICS = ROOT / "assets" / "pictures"


def sizes():
    out = {}
    for line in (ROOT / "assets" / "pictures.list").read_text().splitlines():
        m = re.match(r"([a-z0-9_]+)\s+(\d+)x(\d+)", line.strip())
        if m and not line.startswith("#"):
            out[m.group(1)] = (int(m.group(2)), int(m.group(3)))
    return out


SIZES = sizes()


def _clear(name, keep):
    for ext in ("svg", "xpm", "png"):
        p = PICS / f"{name}.{ext}"
        if ext != keep and p.exists():
            p.unlink()
    p2 = PICS / f"{name}@2x.png"   # only a composed picture has one; compose() writes it anew
    if p2.exists():
        p2.unlink()


def save_svg(name, body, ground="#FFFFFF"):
    w, h = SIZES[name]
    bg = f'  <rect width="{w}" height="{h}" fill="{ground}"/>\n' if ground else ""
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
           f'viewBox="0 0 {w} {h}" shape-rendering="crispEdges" text-rendering="optimizeSpeed">\n'
           f'{bg}{body}</svg>\n')
    _clear(name, "svg")
    (PICS / f"{name}.svg").write_text(svg)
    return svg


def save_png(name, im, transparent=None):
    assert (im.w, im.h) == SIZES[name], (name, im.w, im.h, SIZES[name])
    _clear(name, "png")
    pix.write_png(im, PICS / f"{name}.png", transparent)


def save_xpm(name, im, transparent=None):
    assert (im.w, im.h) == SIZES[name], (name, im.w, im.h, SIZES[name])
    _clear(name, "xpm")
    pix.write_xpm(im, PICS / f"{name}.xpm", name, transparent)


def esc(s):
    return s.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;").replace('"', "&quot;")


REF = 40          # font size at which text is measured
_cache = {}


def measure(text, font, extra="", skew=0.0):
    """Ink box (x0, y0, x1 + 1, y1 + 1) of text set at (0, 0) in REF-pixel type."""
    key = (text, font, extra, skew)
    if key not in _cache:
        n = max(1, len(text))
        w, h = int(REF * 1.3 * n + 4 * REF), int(REF * 3)
        ox, oy = 2 * REF, 2 * REF
        svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" text-rendering="optimizeSpeed">'
               f'<g transform="translate({ox} {oy})"><text x="0" y="0" font-size="{REF}" {font} {extra} fill="#000" '
               f'transform="skewX({skew})">{esc(text)}</text></g></svg>')
        im = pix.render_svg(svg, w, h)
        b = pix.ink_bbox(im)
        _cache[key] = (b[0] - ox, b[1] - oy, b[2] + 1 - ox, b[3] + 1 - oy)
    return _cache[key]


def fit(text, font, box, fill="#000", mode="fill", align="center", valign="center",
        extra="", skew=0.0):
    """An SVG <text> whose ink lands in box = (x0, y0, x1, y1), inclusive pixels.
    mode 'fill' stretches to the whole box; 'uniform' keeps the letters' shape
    (narrowing them only when they would not fit the width)."""
    bx0, by0, bx1, by1 = measure(text, font, extra, skew)
    X0, Y0, X1, Y1 = box[0], box[1], box[2] + 1, box[3] + 1
    sx = (X1 - X0) / (bx1 - bx0)
    sy = (Y1 - Y0) / (by1 - by0)
    if mode == "uniform":
        sy = min(sy, sx) if valign != "fill" else sy
        sx = min(sx, sy)
    w, h = (bx1 - bx0) * sx, (by1 - by0) * sy
    ax = {"left": X0, "right": X1 - w, "center": X0 + (X1 - X0 - w) / 2}[align]
    ay = {"top": Y0, "bottom": Y1 - h, "center": Y0 + (Y1 - Y0 - h) / 2, "fill": Y0}[valign]
    tx, ty = ax - sx * bx0, ay - sy * by0
    sk = f" skewX({skew})" if skew else ""
    return (f'  <text x="0" y="0" font-size="{REF}" {font} {extra} fill="{fill}" '
            f'transform="matrix({sx:.5f} 0 0 {sy:.5f} {tx:.3f} {ty:.3f}){sk}">{esc(text)}</text>\n')


SANS_B = 'font-family="Liberation Sans" font-weight="bold"'
SANS_NB = 'font-family="Liberation Sans Narrow" font-weight="bold"'
SERIF_B = 'font-family="Liberation Serif" font-weight="bold"'
SERIF = 'font-family="Liberation Serif"'
MONO_B = 'font-family="Liberation Mono" font-weight="bold"'
DJ_B = 'font-family="DejaVu Sans" font-weight="bold"'
DJ_CB = 'font-family="DejaVu Sans Condensed" font-weight="bold"'
GOTHIC = 'font-family="IPAGothic"'
PGOTHIC = 'font-family="IPAPGothic"'
MINCHO = 'font-family="IPAMincho"'
