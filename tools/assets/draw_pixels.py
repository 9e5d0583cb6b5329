#!/usr/bin/env python3
"""Writes the pixel-art pictures and icons of MORVANE (XPM and PNG) into
assets/pictures. Run by hand; the build embeds the committed files."""
from common import *
import pix
from pix import Image, from_ascii, scale_nearest, WHITE, BLACK

BLUE, RED, CYAN, YELLOW = (0, 0, 255), (255, 0, 0), (0, 255, 255), (255, 255, 0)
SILVER, GREY, PURPLE, GREEN = (192, 192, 192), (128, 128, 128), (128, 0, 128), (0, 160, 0)
TEAL, NAVY, LIGHT = (0, 128, 128), (0, 0, 128), (224, 224, 224)


def line(im, x0, y0, x1, y1, c):
    dx, dy = abs(x1 - x0), -abs(y1 - y0)
    sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
    err = dx + dy
    while True:
        im.set(x0, y0, c)
        if x0 == x1 and y0 == y1:
            break
        e2 = 2 * err
        if e2 >= dy: err += dy; x0 += sx
        if e2 <= dx: err += dx; y0 += sy


def box(im, x0, y0, x1, y1, fill, outline=BLACK):
    im.rect(x0, y0, x1, y1, outline)
    im.rect(x0 + 1, y0 + 1, x1 - 1, y1 - 1, fill)


# --- the login window ------------------------------------------------------

def dot_and_corner():
    save_xpm("dot", Image(11, 10, BLACK))
    save_xpm("white_corner", Image(19, 17, WHITE))


FACE = [
    "...................",
    ".#######...#######.",
    ".#.....#...#.....#.",
    ".#.....#####.....#.",
    ".#..##.#...#..##.#.",
    ".#..##.#...#..##.#.",
    ".#.....#...#.....#.",
    ".#######...#######.",
    "...................",
    "...................",
    "..#.............#..",
    "...#...........#...",
    "....###########....",
    ".......#rrr#.......",
    ".......#rrr#.......",
    "........###........",
    "...................",
]


def face():
    save_xpm("tongue_face", from_ascii(FACE, {".": WHITE, "#": BLACK, "r": RED}))


def soft_pixel_text(name, text, font, cells_h, extra=""):
    """Heavy letters of a pixel typeface with soft corners, filling the picture:
    the text is set small and unsmoothed on a grid of cells, each cell becomes a
    block of the picture, and the blocks' outer corners are rounded off while
    inner corners are filled in."""
    W, H = SIZES[name]
    cw = round(W * cells_h / H)
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{cw}" height="{cells_h}" text-rendering="optimizeSpeed">'
           + fit(text, font, (0, 0, cw - 1, cells_h - 1), "#000", extra=extra) + "</svg>")
    g = pix.threshold(pix.render_svg(svg, cw, cells_h), BLACK, level=100)
    ink = lambda x, y: 0 <= x < cw and 0 <= y < cells_h and g.px[y][x] == BLACK
    xs = [round(i * W / cw) for i in range(cw + 1)]
    ys = [round(j * H / cells_h) for j in range(cells_h + 1)]
    im = Image(W, H)
    for j in range(cells_h):
        for i in range(cw):
            if ink(i, j):
                im.rect(xs[i], ys[j], xs[i + 1] - 1, ys[j + 1] - 1, BLACK)
    for j in range(cells_h):
        for i in range(cw):
            x0, y0, x1, y1 = xs[i], ys[j], xs[i + 1] - 1, ys[j + 1] - 1
            for dx, dy, cx, cy in ((-1, -1, x0, y0), (1, -1, x1, y0), (-1, 1, x0, y1), (1, 1, x1, y1)):
                h_, v_, d_ = ink(i + dx, j), ink(i, j + dy), ink(i + dx, j + dy)
                if ink(i, j) and not h_ and not v_ and not d_:
                    im.set(cx, cy, WHITE)                  # round an outer corner
                elif not ink(i, j) and h_ and v_:
                    im.set(cx, cy, BLACK)                  # soften an inner corner
    save_png(name, im)


def banners():
    soft_pixel_text("fbi_banner", "Federal Bureau of Investigation", DJ_B, 15, extra='letter-spacing="3"')
    soft_pixel_text("dod_banner", "U.S. Department of Defense", DJ_B, 15, extra='letter-spacing="3"')


# --- the about window: white blocky letters on blue --------------------------

LETTERS = {
    "letter_s": [
        "...##########",
        "..###########",
        ".############",
        "####.........",
        "####.........",
        "####.........",
        "####.........",
        ".###########.",
        "..###########",
        "...##########",
        ".........####",
        ".........####",
        ".........####",
        ".........####",
        ".........####",
        "############.",
        "###########..",
        "##########...",
    ],
    "letter_o": [
        "...##########...",
        "..############..",
        ".##############.",
    ] + ["####........####"] * 12 + [
        ".##############.",
        "..############..",
        "...##########...",
    ],
    "letter_r": [                 # the bowl of the B, then a leg stepping down to the right
        "#############...",
        "##############..",
        "###############.",
        "####........####",
        "####........####",
        "####........####",
        "####........####",
        "###############.",
        "##############..",
        "#############...",
        "####....####....",
        "####.....####...",
        "####.....####...",
        "####......####..",
        "####......####..",
        "####.......####.",
        "####.......####.",
        "####........####",
    ],
    "letter_y": ["####........####"] * 6 + [
        ".####......####.",
        "..############..",
        "...##########...",
        "....########....",
    ] + ["......####......"] * 8,
    "letter_b": [
        "#############...",
        "##############..",
        "###############.",
        "####........####",
        "####........####",
        "####........####",
        "####........####",
        "###############.",
        "##############..",
        "###############.",
        "####........####",
        "####........####",
        "####........####",
        "####........####",
        "####........####",
        "###############.",
        "##############..",
        "#############...",
    ],
    "letter_u": ["####........####"] * 15 + [
        ".##############.",
        "..############..",
        "...##########...",
    ],
    "letter_t": ["################"] * 3 + ["......####......"] * 15,
    "letter_i": ["####"] * 18,
    "heading_apostrophe": ["####"] * 6,
    "heading_dot": ["####"] * 6,
}


def heading_letters():
    for name, rows in LETTERS.items():
        save_xpm(name, from_ascii(rows, {".": BLUE, "#": WHITE}))


# --- the FBI menu ------------------------------------------------------------

def computer(screen):
    im = Image(32, 32)
    # tower server behind, at the right
    box(im, 19, 1, 29, 27, SILVER)
    im.rect(20, 2, 20, 26, WHITE)
    im.rect(28, 2, 28, 26, GREY)
    for y in (5, 8, 11):
        im.rect(22, y, 26, y, GREY)
        im.rect(22, y + 1, 26, y + 1, WHITE)
    im.rect(22, 23, 23, 24, RED)                 # lamp near its foot
    # monitor in front
    box(im, 3, 6, 17, 18, SILVER)
    im.rect(4, 7, 16, 7, WHITE)
    im.rect(4, 7, 4, 17, WHITE)
    im.rect(5, 9, 15, 16, BLACK)
    im.rect(6, 10, 14, 15, screen)
    # flat base unit with a keyboard slot
    box(im, 1, 19, 20, 25, SILVER)
    im.rect(2, 20, 19, 20, WHITE)
    im.rect(4, 22, 13, 22, BLACK)
    im.rect(4, 23, 13, 23, WHITE)
    im.rect(16, 22, 18, 22, GREY)
    # cyan cable with an arrowhead along the bottom edge
    im.rect(3, 26, 3, 29, CYAN)
    im.rect(3, 29, 26, 29, CYAN)
    for d in range(4):
        im.rect(27 + d - 3, 29 - (3 - d), 27 + d - 3, 29 + (3 - d), CYAN)
    return im


def floppy():
    im = Image(32, 32, SILVER)
    im.rect(0, 0, 31, 0, BLACK); im.rect(0, 31, 31, 31, BLACK)
    im.rect(0, 0, 0, 31, BLACK); im.rect(31, 0, 31, 31, BLACK)
    im.rect(1, 1, 30, 1, WHITE); im.rect(1, 1, 1, 30, WHITE)          # light edge
    im.rect(2, 30, 30, 30, GREY); im.rect(30, 2, 30, 30, GREY)       # shadow edge
    im.rect(5, 2, 24, 17, WHITE)                                      # label area
    im.rect(5, 17, 24, 17, GREY)
    im.rect(26, 2, 29, 5, BLACK)                                      # write-protect square
    box(im, 7, 20, 24, 31, GREY)                                      # metal shutter
    im.rect(8, 21, 23, 21, LIGHT)
    im.rect(17, 22, 20, 28, BLACK)                                    # slot
    for (x, y) in ((0, 0), (0, 31), (31, 31)):
        im.set(x, y, CYAN)
    return im


def negative(im):
    return im.map(lambda c: WHITE if c == CYAN else tuple(255 - v for v in c))


def fbi_menu():
    save_xpm("computer_screen_blue", computer(BLUE))
    save_xpm("computer_screen_black", computer(BLACK))
    f = floppy()
    save_xpm("floppy", f)
    save_xpm("floppy_negative", negative(f))
    save_xpm("floppy_large", scale_nearest(f.map(lambda c: SILVER if c == CYAN else c), 164, 153))


def desktop_pc():
    im = Image(32, 32)
    box(im, 4, 1, 27, 17, SILVER)
    im.rect(5, 2, 26, 2, WHITE); im.rect(5, 2, 5, 16, WHITE)
    im.rect(26, 3, 26, 16, GREY); im.rect(6, 16, 26, 16, GREY)
    im.rect(7, 4, 24, 14, BLACK)
    im.rect(8, 5, 23, 13, TEAL)
    box(im, 9, 6, 16, 11, WHITE); im.rect(10, 7, 15, 7, BLUE)       # back window
    box(im, 13, 8, 21, 12, WHITE); im.rect(14, 9, 20, 9, BLUE)      # front window
    box(im, 2, 18, 29, 23, SILVER)
    im.rect(3, 19, 28, 19, WHITE)
    im.rect(5, 20, 6, 21, GREEN)                                     # lamp
    im.rect(18, 20, 26, 20, BLACK); im.rect(18, 21, 26, 21, GREY)    # drive slot
    box(im, 1, 25, 30, 30, SILVER)                                   # keyboard
    for y in (26, 28):
        for x in range(3, 29, 2):
            im.set(x, y, GREY)
    im.rect(9, 29, 22, 29, GREY)
    return im


def who_and_download():
    pc = desktop_pc()
    save_xpm("desktop_pc", pc)
    save_xpm("desktop_pc_large", scale_nearest(pc, 164, 153))


def warning_sign():
    im = Image(33, 34)
    line(im, 16, 0, 0, 33, BLACK); line(im, 16, 0, 32, 33, BLACK)
    im.rect(0, 33, 32, 33, BLACK)
    im.rect(15, 10, 17, 24, BLACK)
    im.rect(14, 10, 18, 12, BLACK)
    im.rect(15, 27, 17, 29, BLACK)
    save_xpm("warning_sign", im)


# --- the emitting window -----------------------------------------------------

def skull():
    gw, gh = 40, 39
    g = [[0] * gw for _ in range(gh)]            # 0 ground, 1 bone, 2 black
    for y in range(gh):
        for x in range(gw):
            if ((x - 19.5) / 17.5) ** 2 + ((y - 15) / 15) ** 2 <= 1:
                g[y][x] = 1
            if 9 <= x <= 30 and 20 <= y <= 29:
                g[y][x] = 1
            if 12 <= x <= 27 and 30 <= y <= 36:
                g[y][x] = 1
    for y in range(gh):
        for x in range(gw):
            for cx in (13, 26):
                if ((x - cx) / 5.2) ** 2 + ((y - 17) / 4.6) ** 2 <= 1:
                    g[y][x] = 2
    for (x, y) in ((18, 24), (18, 25), (17, 25), (21, 24), (21, 25), (22, 25)):
        g[y][x] = 2                               # nostrils
    for x in range(12, 28):
        g[30][x] = 2                              # top of the jaw
    for y in range(30, 37):
        g[y][17] = 2; g[y][22] = 2                # three teeth
    out = [row[:] for row in g]
    for y in range(gh):
        for x in range(gw):
            if g[y][x] == 0 and any(0 <= x + dx < gw and 0 <= y + dy < gh and g[y + dy][x + dx] == 1
                                    for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))):
                out[y][x] = 2
    small = Image(gw, gh)
    small.px = [[(PURPLE, WHITE, BLACK)[v] for v in row] for row in out]
    im = Image(201, 197, PURPLE)
    im.blit(scale_nearest(small, 200, 195), 0, 1)
    save_xpm("skull", im)


def two_computers_fragment():
    im = Image(69, 78, PURPLE)
    def pc(x0):
        box(im, x0, 8, x0 + 44, 44, SILVER)
        im.rect(x0 + 1, 9, x0 + 43, 9, WHITE)
        im.rect(x0 + 5, 13, x0 + 39, 38, BLACK)
        im.rect(x0 + 6, 14, x0 + 38, 37, LIGHT)
        im.rect(x0 + 6, 14, x0 + 38, 16, GREEN)
        for k, (sx, sy) in enumerate(((8, 20), (15, 25), (27, 22), (33, 31), (12, 33), (22, 29))):
            im.set(x0 + sx, sy, WHITE); im.set(x0 + sx + 1, sy, WHITE)
        box(im, x0 - 2, 46, x0 + 46, 58, SILVER)
        im.rect(x0 + 4, 52, x0 + 16, 52, BLACK)
        im.rect(x0 + 36, 50, x0 + 38, 51, GREEN)
    pc(-19)
    pc(45)
    im.rect(34, 0, 34, 77, BLACK)
    for x, c in ((3, (255, 255, 0)), (11, (0, 255, 255)), (12, (0, 255, 255)), (40, (255, 0, 0)),
                 (52, (0, 128, 0)), (60, (255, 255, 255))):
        im.set(x, 77, c)
    save_png("two_computers_fragment", im)


# --- icons -------------------------------------------------------------------

COM = [  # white ".COM" across the upper third
    "..######..######..##....##",
    ".##......##....##.###..###",
    ".##......##....##.########",
    ".##......##....##.##.##.##",
    ".##......##....##.##....##",
    ".##......##....##.##....##",
    "..######..######..##....##",
]


def icon_com():
    im = Image(32, 32, BLUE)
    for y, row in enumerate(COM):
        for x, ch in enumerate(row):
            if ch == "#":
                im.set(5 + x, 3 + y, WHITE)
    im.rect(3, 8, 4, 9, WHITE)                   # the leading dot
    im.rect(16, 14, 20, 18, WHITE)               # 5 x 5, up and right
    im.rect(10, 19, 15, 24, WHITE)               # 6 x 6, down and left, corner to corner
    save_xpm("icon_com_32", im)
    pix.write_png(im, ROOT / "assets" / "morvane.png")
    pix.write_png(scale_nearest(im, 64, 64), ROOT / "assets" / "morvane-64.png")
    pix.write_png(scale_nearest(im, 128, 128), ROOT / "assets" / "morvane-128.png")


NONE = (1, 2, 3)   # colour key of transparent pixels


def icon_analyzer():
    for s, top, hgt, d in ((16, 8, 7, 1), (32, 17, 11, 2)):
        im = Image(s, s, NONE)
        box(im, 0, top, s - 1, top + hgt - 1, WHITE)
        cy = top + hgt // 2 - (d // 2)
        im.rect(2 + d, cy, 2 + 2 * d - 1, cy + d - 1, BLACK)
        save_xpm(f"icon_analyzer_{s}", im, NONE)


def folder(s, body, outline, shadow, dither=None):
    im = Image(s, s, NONE)
    k = s // 16
    def R(x0, y0, x1, y1, c):
        im.rect(x0 * k, y0 * k, (x1 + 1) * k - 1, (y1 + 1) * k - 1, c)
    if shadow:
        R(2, 5, 15, 14, shadow)
    R(1, 2, 6, 4, outline); R(0, 4, 14, 13, outline)            # tab and body outline
    im.rect(k * 1 + 1, k * 2 + 1, k * 7 - 2, k * 4, body)
    im.rect(1, k * 4 + 1, k * 15 - 2, k * 14 - 2, body)
    im.rect(1, k * 5, k * 15 - 2, k * 5, outline)                 # the flap's edge
    if dither:
        for y in range(s):
            for x in range(s):
                if im.px[y][x] == body and (x + y) % 2:
                    im.px[y][x] = dither
    return im


def icon_folders():
    lav = (204, 204, 255)
    for s in (16, 32):
        save_xpm(f"icon_folder_{s}", folder(s, lav, BLACK, None), NONE)
        im = folder(s, YELLOW, GREY, GREY, dither=WHITE)
        k = s // 16          # black outline on the outer bottom and right edges, grey elsewhere
        im.rect(0, 14 * k - 1, 15 * k - 1, 14 * k - 1, BLACK)
        im.rect(15 * k - 1, 4 * k, 15 * k - 1, 14 * k - 1, BLACK)
        save_xpm(f"icon_folder_yellow_{s}", im, NONE)


def small_pc(im, x0, y0):
    box(im, x0, y0, x0 + 9, y0 + 7, SILVER)
    im.rect(x0 + 2, y0 + 2, x0 + 7, y0 + 5, TEAL)
    box(im, x0 - 1, y0 + 8, x0 + 10, y0 + 10, SILVER)
    im.set(x0 + 1, y0 + 9, GREEN)


def icon_emitting():
    im = Image(32, 32, YELLOW)
    small_pc(im, 2, 2)
    small_pc(im, 20, 19)
    # upper computer -> right, then down -> lower computer
    im.rect(13, 5, 25, 5, BLACK); im.rect(25, 5, 25, 15, BLACK)
    for d in range(3):
        im.rect(25 - d, 16 - d, 25 + d, 16 - d, BLACK)
    # lower computer -> left, then up -> upper computer
    im.rect(6, 26, 18, 26, BLACK); im.rect(6, 16, 6, 26, BLACK)
    for d in range(3):
        im.rect(6 - d, 14 + d, 6 + d, 14 + d, BLACK)
    save_xpm("icon_emitting_32", im)


if __name__ == "__main__":
    dot_and_corner(); face(); banners(); heading_letters()
    fbi_menu(); who_and_download(); warning_sign()
    skull(); two_computers_fragment()
    icon_com(); icon_analyzer(); icon_folders(); icon_emitting()
