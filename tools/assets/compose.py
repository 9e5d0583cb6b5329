"""Composed pictures: drawings rendered large by rsvg-convert and reduced by
averaging, and lettering set by text-pixels (hinted, unantialiased, at whole
pixel sizes), layered on one canvas. A picture is composed at 1x and again at
2x from the same description, so both scales are drawn, not scaled.

text-pixels is built with the program (cmake --build build --target text-pixels);
MORVANE_TEXT_PIXELS names it when the build folder is not ./build."""
import os, subprocess, tempfile
from common import ROOT, PICS, SIZES, esc, _clear
import pix

TOOL = os.environ.get("MORVANE_TEXT_PIXELS", str(ROOT / "build" / "tools" / "text-pixels"))
ENV = dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_RUNTIME_DIR=tempfile.gettempdir())


def run_job(out, lines):
    r = subprocess.run([TOOL, out], input="\n".join(lines) + "\n", capture_output=True, text=True, env=ENV)
    if r.returncode:
        raise RuntimeError(f"text-pixels failed: {r.stderr}")
    return r.stdout


_measured = {}


def measure(size, weight, family, text, spacing=0):
    """(advance, ink left, ink top, ink right, ink bottom) of text at pixel size,
    relative to the pen position and the baseline."""
    key = (size, weight, family, text, spacing)
    if key not in _measured:
        out = run_job("-", [f"font {size} {weight} {family}", f"spacing {spacing}", f"measure {text}"])
        _measured[key] = tuple(int(v) for v in out.split())
    return _measured[key]


class Canvas:
    """One picture at one scale. Coordinates are the 1x picture's pixels; the
    canvas multiplies them by its scale."""

    def __init__(self, name, scale, ground="#FFFFFF"):
        self.name, self.s = name, scale
        self.w, self.h = SIZES[name]
        self.tmp = tempfile.mkdtemp()
        self.lines = [f"canvas {self.w * scale} {self.h * scale}"]
        self.n = 0
        if ground:
            self.svg(f'<rect x="-1" y="-1" width="{self.w + 2}" height="{self.h + 2}" fill="{ground}"/>', ss=1)

    def svg(self, body, box=None, ss=4, crisp=False):
        """An SVG fragment in picture coordinates, rendered at ss times the
        canvas's scale over box (x, y, w, h; default the whole picture) and
        reduced to it by averaging."""
        x, y, w, h = box or (0, 0, self.w, self.h)
        W, H = w * self.s * ss, h * self.s * ss
        rendering = 'shape-rendering="crispEdges" text-rendering="optimizeSpeed"' if crisp else ""
        src = os.path.join(self.tmp, f"layer{self.n}.svg")
        png = os.path.join(self.tmp, f"layer{self.n}.png")
        self.n += 1
        with open(src, "w") as f:
            f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="{x} {y} {w} {h}" '
                    f'{rendering}>\n{body}</svg>\n')
        subprocess.run(["rsvg-convert", "-w", str(W), "-h", str(H), "-o", png, src], check=True)
        self.lines.append(f"picture {png} {x * self.s} {y * self.s} {w * self.s} {h * self.s}")

    def font(self, size, weight, family, spacing=0):
        """Lettering that follows: size in 1x pixels (set at size times the scale)."""
        self.cur = (size * self.s, weight, family, spacing * self.s)
        self.lines.append(f"font {size * self.s} {weight} {family}")
        self.lines.append(f"spacing {spacing * self.s}")

    def measure(self, text):
        """Advance and ink of text in the current font, in canvas pixels."""
        return measure(*self.cur[:3], text, self.cur[3])

    def text(self, x, baseline, colour, text, halo=None, canvas_px=False):
        """Text whose pen starts at x on the baseline (1x pixels, or canvas pixels
        with canvas_px). halo: a colour drawn one pixel around every stroke first."""
        X, Y = (x, baseline) if canvas_px else (round(x * self.s), round(baseline * self.s))
        if halo:
            r = self.s
            for dx in range(-r, r + 1):
                for dy in range(-r, r + 1):
                    if dx or dy:
                        self.lines.append(f"text {X + dx} {Y + dy} {halo} {text}")
        self.lines.append(f"text {X} {Y} {colour} {text}")

    def text_centred(self, cx, baseline, colour, text, halo=None):
        """Text whose ink is centred on column cx (1x pixels)."""
        adv, l, t, r, b = self.measure(text)
        X = round(cx * self.s - (l + r + 1) / 2)
        self.text(X, round(baseline * self.s), colour, text, halo, canvas_px=True)

    def render(self, out):
        run_job(out, self.lines)
        return out


def compose(name, draw, ground="#FFFFFF", post=None):
    """Writes assets/pictures/NAME.png and NAME@2x.png: draw(canvas) is called
    for a canvas at each scale; post(image, scale) may change the result's
    pixels (a pix.Image) before it is written."""
    _clear(name, "png")
    for scale, suffix in ((1, ""), (2, "@2x")):
        c = Canvas(name, scale, ground)
        draw(c)
        out = str(PICS / f"{name}{suffix}.png")
        c.render(out)
        if post:
            im = pix.read_png(out)
            im = post(im, scale)
            pix.write_png(im, out)
