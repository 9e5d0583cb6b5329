"""Tiny picture toolkit for the MORVANE asset generators (pure Python, no
imaging library): an RGB image, PNG read/write, XPM write, SVG rendering
through rsvg-convert, ink measurement and nearest-neighbour scaling."""
import os, struct, subprocess, tempfile, zlib

WHITE, BLACK = (255, 255, 255), (0, 0, 0)


class Image:
    def __init__(self, w, h, fill=WHITE):
        self.w, self.h = w, h
        self.px = [[fill] * w for _ in range(h)]

    def get(self, x, y):
        return self.px[y][x]

    def set(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def rect(self, x0, y0, x1, y1, c):          # inclusive corners
        for y in range(max(0, y0), min(self.h, y1 + 1)):
            row = self.px[y]
            for x in range(max(0, x0), min(self.w, x1 + 1)):
                row[x] = c

    def blit(self, other, ox, oy, transparent=None):
        for y in range(other.h):
            for x in range(other.w):
                c = other.px[y][x]
                if c != transparent:
                    self.set(ox + x, oy + y, c)

    def copy(self):
        im = Image(self.w, self.h)
        im.px = [row[:] for row in self.px]
        return im

    def map(self, f):
        im = Image(self.w, self.h)
        im.px = [[f(c) for c in row] for row in self.px]
        return im

    def colours(self):
        return {c for row in self.px for c in row}


def from_ascii(rows, palette):
    """Pixel art from text: one character per pixel, looked up in palette."""
    im = Image(len(rows[0]), len(rows))
    for y, r in enumerate(rows):
        assert len(r) == im.w, (y, r)
        for x, ch in enumerate(r):
            im.px[y][x] = palette[ch]
    return im


def scale_nearest(src, w, h):
    im = Image(w, h)
    for y in range(h):
        sy = min(src.h - 1, y * src.h // h)
        for x in range(w):
            im.px[y][x] = src.px[sy][min(src.w - 1, x * src.w // w)]
    return im


def _chunk(tag, data):
    c = tag + data
    return struct.pack(">I", len(data)) + c + struct.pack(">I", zlib.crc32(c) & 0xFFFFFFFF)


def write_png(im, path, transparent=None):
    """RGB PNG, or RGBA when a transparent colour key is given."""
    alpha = transparent is not None
    raw = bytearray()
    for row in im.px:
        raw.append(0)
        for c in row:
            raw += bytes(c)
            if alpha:
                raw.append(0 if c == transparent else 255)
    ihdr = struct.pack(">IIBBBBB", im.w, im.h, 8, 6 if alpha else 2, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + _chunk(b"IHDR", ihdr) +
                _chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + _chunk(b"IEND", b""))


def read_png(path, ground=WHITE):
    """Reads an 8-bit RGB/RGBA PNG (as rsvg-convert writes them), composing
    alpha over the ground colour."""
    data = open(path, "rb").read()
    pos, idat = 8, b""
    while pos < len(data):
        n, tag = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if tag == b"IHDR":
            w, h, depth, ctype = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and ctype in (2, 6)
        elif tag == b"IDAT":
            idat += body
        pos += 12 + n
    bpp = 4 if ctype == 6 else 3
    raw = zlib.decompress(idat)
    stride = w * bpp
    prev = bytearray(stride)
    im = Image(w, h)
    p = 0
    for y in range(h):
        ft = raw[p]; p += 1
        line = bytearray(raw[p:p + stride]); p += stride
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            cc = prev[i - bpp] if i >= bpp else 0
            if ft == 1: line[i] = (line[i] + a) & 255
            elif ft == 2: line[i] = (line[i] + b) & 255
            elif ft == 3: line[i] = (line[i] + ((a + b) >> 1)) & 255
            elif ft == 4:
                pa, pb, pc = abs(b - cc), abs(a - cc), abs(a + b - 2 * cc)
                pr = a if pa <= pb and pa <= pc else (b if pb <= pc else cc)
                line[i] = (line[i] + pr) & 255
        prev = line
        row = im.px[y]
        for x in range(w):
            r, g, bb = line[x * bpp:x * bpp + 3]
            if bpp == 4:
                al = line[x * bpp + 3]
                if al < 255:   # rsvg writes straight (non-premultiplied) alpha
                    r = (r * al + ground[0] * (255 - al)) // 255
                    g = (g * al + ground[1] * (255 - al)) // 255
                    bb = (bb * al + ground[2] * (255 - al)) // 255
            row[x] = (r, g, bb)
    return im


def render_svg(svg, w, h, ground=WHITE):
    fd, src = tempfile.mkstemp(suffix=".svg"); os.close(fd)
    out = src[:-4] + ".png"
    try:
        open(src, "w").write(svg)
        subprocess.run(["rsvg-convert", "-w", str(w), "-h", str(h), "-o", out, src], check=True)
        return read_png(out, ground)
    finally:
        for f in (src, out):
            if os.path.exists(f):
                os.unlink(f)


def ink_bbox(im, is_ink=lambda c: c != WHITE):
    xs, ys = [], []
    for y, row in enumerate(im.px):
        for x, c in enumerate(row):
            if is_ink(c):
                xs.append(x); ys.append(y)
    if not xs:
        return None
    return min(xs), min(ys), max(xs), max(ys)


def threshold(im, ink, ground=WHITE, level=128):
    """Two colours only: pixels darker than level (by luminance distance from
    the ground) become ink."""
    def f(c):
        d = sum(abs(c[i] - ground[i]) for i in range(3)) / 3
        return ink if d >= level else ground
    return im.map(f)


def write_xpm(im, path, name, transparent=None):
    cols = sorted(im.colours())
    chars = ".#abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+@$%&*=-;:>,<1"
    if transparent in cols:
        cols.remove(transparent); cols.insert(0, transparent)
    key = {c: chars[i] for i, c in enumerate(cols)}
    out = ["/* XPM */", f"static const char *{name}[] = {{",
           f'"{im.w} {im.h} {len(cols)} 1",']
    for c in cols:
        colour = "None" if c == transparent else "#%02X%02X%02X" % c
        out.append(f'"{key[c]} c {colour}",')
    for y, row in enumerate(im.px):
        out.append('"' + "".join(key[c] for c in row) + '"' + ("," if y < im.h - 1 else ""))
    out.append("};")
    open(path, "w").write("\n".join(out) + "\n")


def quantize(im, n, keep=()):
    """The picture in n colours: the keep colours, and the rest chosen by
    k-means over the picture's colours, weighted by how often each occurs;
    every pixel becomes its nearest (no dithering)."""
    import collections
    counts = collections.Counter(c for row in im.px for c in row)
    cols = list(counts)
    cents = list(keep) + [c for c, _ in counts.most_common() if c not in keep][:n - len(keep)]

    def nearest(c):
        return min(range(len(cents)), key=lambda i: sum((c[j] - cents[i][j]) ** 2 for j in range(3)))

    for _ in range(12):
        sums = [[0, 0, 0, 0] for _ in cents]
        for c in cols:
            s, w = sums[nearest(c)], counts[c]
            s[0] += c[0] * w; s[1] += c[1] * w; s[2] += c[2] * w; s[3] += w
        cents = [cents[i] if i < len(keep) or not s[3] else tuple(round(s[j] / s[3]) for j in range(3))
                 for i, s in enumerate(sums)]
    table = {c: cents[nearest(c)] for c in cols}
    return im.map(lambda c: table[c])
