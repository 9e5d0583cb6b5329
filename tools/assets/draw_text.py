#!/usr/bin/env python3
"""Writes the typographic pictures of MORVANE (buttons, headings, notices,
record cards) as SVG sources into assets/pictures. Run by hand; the build
renders the committed SVGs."""
from common import *
from strokes import strokes_svg


def rrect(x, y, w, h, r, fill="none", stroke=None, sw=1):
    """Rounded rectangle whose outer pixel edge is (x, y, w, h)."""
    if stroke:
        i = sw / 2
        return (f'  <rect x="{x + i}" y="{y + i}" width="{w - sw}" height="{h - sw}" rx="{max(0, r - i)}" '
                f'fill="{fill}" stroke="{stroke}" stroke-width="{sw}"/>\n')
    return f'  <rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r}" fill="{fill}"/>\n'


def word_box(w, h, pad_x, pad_y):
    return (pad_x, pad_y, w - 1 - pad_x, h - 1 - pad_y)


def framed_button(name, word, pressed, font=SANS_B, text_h=None, ground="#FFFFFF"):
    """The login window's LOGIN, the control panel's buttons and the refusal's OK:
    raised = thick black rounded frame, thin black line inside, white face, black word;
    pressed = black rounded face, thin white line inside its edge, white word.
    Outside the curved corners, the ground of the window the button lies on."""
    w, h = SIZES[name]
    r = h * 0.35
    th = text_h or round(h * 0.42)
    box = (w // 2 - 1, (h - th) // 2, w // 2, (h - th) // 2 + th - 1)
    if pressed:
        body = rrect(0, 0, w, h, r, "#000000")
        body += rrect(3, 3, w - 6, h - 6, r - 3, "none", "#FFFFFF", 1)
        ink = "#FFFFFF"
    else:
        body = rrect(0, 0, w, h, r, "#000000")
        body += rrect(4, 4, w - 8, h - 8, r - 4, "#FFFFFF")
        body += rrect(6, 6, w - 12, h - 12, r - 6, "none", "#000000", 1)
        ink = "#000000"
    bx0, by0, bx1, by1 = measure(word, font)
    sy = th / (by1 - by0)
    tw = (bx1 - bx0) * sy
    box = (round((w - tw) / 2), (h - th) // 2, round((w - tw) / 2 + tw) - 1, (h - th) // 2 + th - 1)
    body += fit(word, font, box, ink)
    save_svg(name, body, ground)


def bar_button(name, word, pressed, outline_corner=None, text_h=None, font=SANS_B):
    """Two-colour bar buttons (CANCEL, DISCONNECT, SEARCH, DOWNLOAD):
    pressed = the word in white on a black bar with curved ends;
    raised = the word in black on a white bar inside a thin black outline.
    The same outline in both, with black and white swapped inside it."""
    w, h = SIZES[name]
    r = outline_corner if outline_corner is not None else h / 2
    th = text_h or round(h * 0.45)
    if pressed:
        body = rrect(0, 0, w, h, r, "#000000")
        ink = "#FFFFFF"
    else:
        body = rrect(0, 0, w, h, r, "#FFFFFF", "#000000", 1)
        ink = "#000000"
    bx0, by0, bx1, by1 = measure(word, font)
    tw = (bx1 - bx0) * th / (by1 - by0)
    tw = min(tw, w - 2 * r)
    x0 = round((w - tw) / 2)
    y0 = (h - th) // 2
    body += fit(word, font, (x0, y0, x0 + round(tw) - 1, y0 + th - 1), ink)
    save_svg(name, body)


def buttons():
    for p in (True, False):
        s = "pressed" if p else "raised"
        framed_button(f"login_button_{s}", "LOGIN", p)
        # The control panel and the refusal box are of the button face's grey.
        framed_button(f"i_agree_button_{s}", "I agree", p, text_h=20, ground="#C0C0C0")
        framed_button(f"about_button_{s}", "ABOUT", p, text_h=18, ground="#C0C0C0")
        framed_button(f"ok_button_{s}", "OK", p, ground="#C0C0C0")
        bar_button(f"cancel_button_{s}", "CANCEL", p, outline_corner=8, text_h=13)
        bar_button(f"disconnect_{s}", "DISCONNECT", p, text_h=14)
        bar_button(f"search_button_{s}", "SEARCH", p, text_h=13)
        bar_button(f"download_button_{s}", "DOWNLOAD", p, outline_corner=8, text_h=14)


def heavy(text, box, fill, font=SANS_B, mode="fill", align="center", sw=0, skew=0.0):
    extra = f'stroke="{fill}" stroke-width="{sw}" stroke-linejoin="round"' if sw else ""
    return fit(text, font, box, fill, mode=mode, align=align, extra=extra, skew=skew)


def login_texts():
    save_svg("id_pass_captions",
             heavy("ID", (0, 7, 128, 42), "#000000", mode="uniform", align="right", sw=1.2) +
             heavy("PASS", (0, 97, 128, 132), "#000000", mode="uniform", align="right", sw=1.2))
    save_svg("access_denied", heavy("ACCESS DENIED", (3, 4, 430, 46), "#C0C0C0", sw=1.2))
    save_svg("access_granted", heavy("ACCESS GRANTED", (3, 4, 466, 44), "#FF0000", sw=1.2))
    # heavy condensed capitals: the narrow face as tall as the picture allows,
    # in a thick stroke
    save_svg("connecting", heavy("CONNECTING", (4, 1, 349, 46), "#000000", font=SANS_NB, sw=2.4))
    save_svg("login_prompt", heavy("Enter your ID and password", (4, 3, 596, 41), "#000000", sw=1.0))
    save_svg("koan_banner", heavy("公安調査局局内ネットワーク", (6, 3, 633, 50), "#000000",
                                  font=GOTHIC, sw=2.2, skew=-14))


def analyzer_texts():
    save_svg("processing", heavy("Processing....", (12, 8, 338, 47), "#000000", font=SANS_B, mode="uniform"),
             ground="#C0C0C0")
    # narrow capitals keep their own proportions: as tall as the width allows
    save_svg("succeeded", heavy("SUCCEEDED!", (6, 3, 285, 39), "#000000", font=SANS_NB, mode="uniform"),
             ground="#C0C0C0")


def defense_texts():
    # squared capitals: strokes with square ends, mitred joins and cut corners
    save_svg("classified_notice",
             strokes_svg("CLASSIFIED TOP SECRET !!", (4, 4, 364, 29), 5, 3, "#FF0000") +
             strokes_svg("SECRET-RESTRICTED DATA", (30, 36, 338, 58), 5, 3, "#FF0000"))
    save_svg("sequrity_notice",
             strokes_svg("SEQURITY LEVEL Q PERSONNEL", (4, 5, 293, 21), 3, 2, "#0000FF") +
             strokes_svg("ONLT BEYOND THIS DATA AREA", (4, 28, 293, 44), 3, 2, "#0000FF"))


def security_act_notice():
    """Three lines of small black capitals, hinted at one whole size."""
    from compose import compose, measure as qt_measure
    lines = ("BY ENTERING THIS DATA AREA", "YOU ARE BOUND BY SECTION 812 of INTERNAL SECURITY ACT OF 1950.",
             "NO UNPERMITTED ENTRY.")
    size = max(z for z in range(8, 20) if all(
        qt_measure(z, "bold", "Liberation Sans", t)[3] - qt_measure(z, "bold", "Liberation Sans", t)[1] < 430
        for t in lines) and -qt_measure(z, "bold", "Liberation Sans", "B")[2] <= 10)

    def draw(c):
        c.font(size, "bold", "Liberation Sans")
        for k, t in enumerate(lines):
            c.text(2, 12 + 16 * k, "#000000", t)

    compose("security_act_notice", draw)


CARD_LABELS = ["NAME", "GENDER", "AGENT ID", "BIRTH", "BLOOD TYPE", "FAMILY", "PAY GRADE",
               "TRAINING", "JOB STARTED", "WORK FOR"]
CARDS = [
    ["Dale Hartwick", "MALE", "KRB40217", "12/12/67", "A+", "DEVORCED", "WPD-3", "WASHINGTON", "86",
     "HOMICIDE in California"],
    ["Lyle Everett Brandt", "MALE", "MWC63108", "03/08/56", "O", "NONE", "WPD4,extra", "U.S.mil in Alaska",
     "1968", "ANATOMY in Washington"],
    ["OWEN PATRICK MERCER", "MALE", "JTF318842", "01/12/75", "O", "NONE", "NPD1", "FBIacademy in QUANTICO",
     "1988", "unexplained case in D.C"],
    ["Nora Whitcomb", "FEMALE", "DLS57390", "26/06/76", "A", "NONE", "WPD2", "NONE", "1987", "ANATOMY in D.C"],
    ["GLENN SAUNDERS", "MALE", "RHV22864", "12/07/65", "B", "MARRIED", "WPD10", "U.S.mil", "1987",
     "computers in D.C."],
    ["MAREN KOWALCZYK", "FEMALE", "PXA71935", "26/09/75", "AB", "MARRIED", "WPD4", "FBI ACADEMY", "1993",
     "ANLYZING CRIMES in D.C."],
    ["Howard Emmett Lindqvist", "MALE", "BQN09456", "21/11/48", "B", "NONE", "PRM", "NONE", "NONE",
     "NONE OFFICIAL WORK"],
]


def agent_frames():
    """The blank panel, and the record cards: ten lines of white text on the
    black panel in a bold monospaced face hinted at 15 pixels, crisp as a
    pixel font (two colours only)."""
    from compose import compose
    panel = '  <rect x="10" y="10" width="403" height="265" fill="#000000"/>\n'
    save_svg("agent_panel_blank", panel)
    for i, card in enumerate(CARDS):
        def draw(c, card=card):
            c.svg(panel, ss=1, crisp=True)
            c.font(15, "bold", "DejaVu Sans Mono")
            for j, (label, value) in enumerate(zip(CARD_LABELS, card)):
                c.text(25, 10 + 19 + 24 * j + 11, "#FFFFFF", f"{label}:{value}")
        compose(f"agent_card_{i + 1}", draw)


if __name__ == "__main__":
    buttons()
    login_texts()
    analyzer_texts()
    defense_texts()
    security_act_notice()
    agent_frames()
