#!/usr/bin/env python3
"""Writes a flat placeholder SVG for every picture of assets/pictures.list that
has no source yet, so that the build always finds one. Run by hand."""
import pathlib, re, sys
root = pathlib.Path(__file__).resolve().parents[2]
pics = root / "assets" / "pictures"
for line in (root / "assets" / "pictures.list").read_text().splitlines():
    line = line.strip()
    if not line or line.startswith("#"):
        continue
    m = re.match(r"([a-z0-9_]+)\s+(\d+)x(\d+)", line)
    name, w, h = m.group(1), int(m.group(2)), int(m.group(3))
    if any((pics / f"{name}.{ext}").exists() for ext in ("svg", "xpm", "png")):
        continue
    size = max(4, min(12, h // 2))
    (pics / f"{name}.svg").write_text(
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
        f'  <rect width="{w}" height="{h}" fill="#E0E0FF" stroke="#8080C0" stroke-width="1"/>\n'
        f'  <text x="2" y="{size + 1}" font-family="Liberation Sans" font-size="{size}" fill="#000000">{name}</text>\n'
        f'</svg>\n')
    print("placeholder", name)
