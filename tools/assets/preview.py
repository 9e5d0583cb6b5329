#!/usr/bin/env python3
"""Quick look at picture sources without the build: preview.py OUT.png [NAME...]
lays the pictures out on one sheet (at 1x, or at --zoom N with square pixels)
with name and size under each, rendered by rsvg-convert."""
import os, re, subprocess, sys, tempfile
from common import *
import pix


def read_xpm(path):
    s = open(path).read()
    strs = re.findall(r'"([^"]*)"', s)
    w, h, n, cpp = map(int, strs[0].split()[:4])
    pal = {}
    for line in strs[1:1 + n]:
        key, colour = line[:cpp], line[cpp:].split()[-1]
        pal[key] = None if colour == "None" else (int(colour[1:3], 16), int(colour[3:5], 16), int(colour[5:7], 16))
    im = pix.Image(w, h)
    for y, row in enumerate(strs[1 + n:1 + n + h]):
        for x in range(w):
            c = pal[row[x * cpp:(x + 1) * cpp]]
            im.px[y][x] = (255, 0, 255) if c is None else c
    return im


def main():
    args = sys.argv[1:]
    zoom = 1
    if args and args[0] == "--zoom":
        zoom = int(args[1]); args = args[2:]
    out, names = args[0], args[1:] or list(SIZES)
    tmp = tempfile.mkdtemp()
    items, x, y, rowh, maxw = [], 8, 8, 0, 1200
    for name in names:
        w, h = SIZES[name]
        src = None
        for ext in ("svg", "png", "xpm"):
            if (PICS / f"{name}.{ext}").exists():
                src = PICS / f"{name}.{ext}"; break
        if src.suffix == ".svg":
            png = os.path.join(tmp, name + ".png")
            subprocess.run(["rsvg-convert", "-w", str(w), "-h", str(h), "-o", png, str(src)], check=True)
            src = png
        elif src.suffix == ".xpm":
            png = os.path.join(tmp, name + ".png")
            pix.write_png(read_xpm(src), png)
            src = png
        elif src.suffix == ".png":
            png = os.path.join(tmp, name + ".png")
            open(png, "wb").write(open(src, "rb").read())
            src = png
        if zoom > 1:
            im = pix.scale_nearest(pix.read_png(str(src), (255, 0, 255)), w * zoom, h * zoom)
            src = os.path.join(tmp, name + "_z.png"); pix.write_png(im, src)
        W, H = w * zoom, h * zoom
        cw = max(W, 8 * len(name) + 40)
        if x + cw > maxw and x > 8:
            x, y, rowh = 8, y + rowh + 24, 0
        items.append(f'<rect x="{x - 1}" y="{y - 1}" width="{W + 2}" height="{H + 2}" fill="none" stroke="#F0A000"/>'
                     f'<image x="{x}" y="{y}" width="{W}" height="{H}" href="file://{src}" image-rendering="pixelated"/>'
                     f'<text x="{x}" y="{y + H + 14}" font-family="DejaVu Sans" font-size="11">{name} {w}x{h}</text>')
        x += cw + 12
        rowh = max(rowh, H)
    total_h = y + rowh + 30
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{maxw}" height="{total_h}">'
           f'<rect width="100%" height="100%" fill="#70A0A0"/>' + "".join(items) + "</svg>")
    sp = os.path.join(tmp, "sheet.svg")
    open(sp, "w").write(svg)
    subprocess.run(["rsvg-convert", "-o", out, sp], check=True)


main()
