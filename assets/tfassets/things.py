"""Everyday things drawn small: goods of the shop, things to pack, clothes and garage rubbish.

`thing(img, e)` draws the thing named by p.thing (or by its label, lower-cased) filling the
picture, in its own colours unless the entry gives one; p.card puts it on a white card, and
p.tag writes its label in a small strip under it."""
import math

from PIL import ImageDraw

from .draw import darker, ellipse, lighter, line_width, polygon, rgba, shaded, text
from .shapes import col, par, round_button


def box(b, x0, y0, x1, y1):
    """A box given in fractions of the box b = (left, top, width, height)."""
    bx, by, bw, bh = b
    return (bx + bw * x0, by + bh * y0, bx + bw * x1, by + bh * y1)


def pts(b, *xy):
    bx, by, bw, bh = b
    return [(bx + bw * x, by + bh * y) for x, y in xy]


def lw(b, f=1.0):
    return max(2, int(line_width(b[2], b[3]) * f))


def _tent(img, d, b, c):
    polygon(img, pts(b, (0.5, 0.05), (0.98, 0.92), (0.02, 0.92)), c)
    polygon(img, pts(b, (0.5, 0.3), (0.64, 0.92), (0.36, 0.92)), darker(c, 0.45))
    d.line(pts(b, (0.5, 0.05), (0.5, 0.0)), fill=rgba("#5d4037"), width=lw(b, 2))


def _torch(img, d, b, c):
    shaded(img, box(b, 0.12, 0.35, 0.7, 0.65), c, radius=int(b[3] * 0.08))
    polygon(img, pts(b, (0.66, 0.3), (0.9, 0.18), (0.9, 0.82), (0.66, 0.7)), "#bdbdbd")
    d.polygon(pts(b, (0.9, 0.2), (1.0, 0.05), (1.0, 0.95), (0.9, 0.8)), fill=rgba("#fff59d", 200))
    shaded(img, box(b, 0.35, 0.42, 0.45, 0.58), "#ffeb3b", radius=3)


def _rope(img, d, b, c):
    for i, r in enumerate((0.44, 0.34, 0.24)):
        d.ellipse(box(b, 0.5 - r, 0.5 - r * 0.9, 0.5 + r, 0.5 + r * 0.9), outline=darker(c, 0.1 * i),
                  width=lw(b, 3))
    d.line(pts(b, (0.85, 0.6), (0.98, 0.95)), fill=rgba(c), width=lw(b, 3))


def _map(img, d, b, c):
    polygon(img, pts(b, (0.05, 0.15), (0.35, 0.05), (0.65, 0.15), (0.95, 0.05), (0.95, 0.85), (0.65, 0.95),
                     (0.35, 0.85), (0.05, 0.95)), c)
    for x in (0.35, 0.65):
        d.line(pts(b, (x, 0.07), (x, 0.9)), fill=darker(c, 0.3), width=lw(b))
    d.line(pts(b, (0.15, 0.7), (0.3, 0.45), (0.5, 0.55), (0.75, 0.3)), fill=rgba("#e53935"), width=lw(b, 1.5))
    d.line(pts(b, (0.72, 0.22), (0.84, 0.36)), fill=rgba("#e53935"), width=lw(b, 1.5))
    d.line(pts(b, (0.84, 0.22), (0.72, 0.36)), fill=rgba("#e53935"), width=lw(b, 1.5))


def _cap(img, d, b, c):
    d.chord(box(b, 0.1, 0.15, 0.8, 0.95), 180, 360, fill=rgba(c), outline=darker(c, 0.5), width=lw(b))
    shaded(img, box(b, 0.45, 0.5, 0.98, 0.64), darker(c, 0.2), radius=int(b[3] * 0.06))
    ellipse(img, box(b, 0.4, 0.1, 0.5, 0.2), lighter(c, 0.3))


def _bottle(img, d, b, c):
    shaded(img, box(b, 0.38, 0.02, 0.62, 0.16), "#eceff1", radius=int(b[2] * 0.05))
    shaded(img, box(b, 0.42, 0.14, 0.58, 0.28), c)
    shaded(img, box(b, 0.24, 0.24, 0.76, 0.98), c, radius=int(b[2] * 0.14))
    d.rectangle(box(b, 0.26, 0.5, 0.74, 0.72), fill=rgba("#ffffff"))


def _apple(img, d, b, c):
    ellipse(img, box(b, 0.1, 0.2, 0.56, 0.95), c)
    ellipse(img, box(b, 0.44, 0.2, 0.9, 0.95), c)
    d.line(pts(b, (0.5, 0.28), (0.55, 0.05)), fill=rgba("#5d4037"), width=lw(b, 2))
    polygon(img, pts(b, (0.55, 0.15), (0.8, 0.02), (0.7, 0.2)), "#43a047")
    d.ellipse(box(b, 0.22, 0.32, 0.34, 0.48), fill=lighter(c, 0.6))


def _cake(img, d, b, c):
    shaded(img, box(b, 0.08, 0.45, 0.92, 0.95), "#ffe0b2", radius=int(b[3] * 0.06))
    shaded(img, box(b, 0.08, 0.38, 0.92, 0.6), c, radius=int(b[3] * 0.08))
    for x in (0.3, 0.5, 0.7):
        shaded(img, box(b, x - 0.03, 0.12, x + 0.03, 0.38), "#90caf9", radius=2)
        polygon(img, pts(b, (x, 0.0), (x + 0.04, 0.1), (x, 0.14), (x - 0.04, 0.1)), "#ffca28")
    d.ellipse(box(b, 0.46, 0.3, 0.56, 0.42), fill=rgba("#e53935"))


def _juice(img, d, b, c):
    polygon(img, pts(b, (0.22, 0.2), (0.78, 0.2), (0.78, 0.96), (0.22, 0.96)), c)
    polygon(img, pts(b, (0.22, 0.2), (0.5, 0.06), (0.78, 0.2)), lighter(c, 0.3))
    d.line(pts(b, (0.6, 0.14), (0.66, 0.0)), fill=rgba("#ffffff"), width=lw(b, 2))
    ellipse(img, box(b, 0.32, 0.42, 0.68, 0.78), "#ff9800")


def _ball(img, d, b, c):
    ellipse(img, box(b, 0.06, 0.06, 0.94, 0.94), c)
    d.arc(box(b, -0.3, 0.1, 0.5, 0.9), -60, 60, fill=rgba("#ffffff"), width=lw(b, 3))
    d.arc(box(b, 0.5, 0.1, 1.3, 0.9), 120, 240, fill=rgba("#ffffff"), width=lw(b, 3))
    d.line(pts(b, (0.5, 0.07), (0.5, 0.93)), fill=rgba("#ffffff"), width=lw(b, 3))


def _kite(img, d, b, c):
    polygon(img, pts(b, (0.5, 0.02), (0.85, 0.35), (0.5, 0.78), (0.15, 0.35)), c)
    d.line(pts(b, (0.5, 0.02), (0.5, 0.78)), fill=darker(c, 0.4), width=lw(b))
    d.line(pts(b, (0.15, 0.35), (0.85, 0.35)), fill=darker(c, 0.4), width=lw(b))
    d.line(pts(b, (0.5, 0.78), (0.4, 0.88), (0.55, 0.94), (0.45, 1.0)), fill=rgba("#5d4037"), width=lw(b))


def _book(img, d, b, c):
    shaded(img, box(b, 0.15, 0.08, 0.85, 0.94), c, radius=int(b[2] * 0.04))
    d.rectangle(box(b, 0.15, 0.08, 0.25, 0.94), fill=darker(c, 0.35))
    d.rectangle(box(b, 0.34, 0.25, 0.76, 0.42), fill=rgba("#fff8e1"))


def _snack(img, d, b, c):
    polygon(img, pts(b, (0.2, 0.1), (0.8, 0.1), (0.88, 0.9), (0.12, 0.9)), c)
    for y in (0.1, 0.9):
        d.line(pts(b, (0.16, y), (0.84, y)), fill=darker(c, 0.4), width=lw(b, 2))
    ellipse(img, box(b, 0.34, 0.34, 0.66, 0.66), "#ffca28")


def _milk(img, d, b, c):
    polygon(img, pts(b, (0.25, 0.3), (0.75, 0.3), (0.75, 0.96), (0.25, 0.96)), "#ffffff")
    polygon(img, pts(b, (0.25, 0.3), (0.35, 0.1), (0.65, 0.1), (0.75, 0.3)), c)
    d.rectangle(box(b, 0.4, 0.02, 0.6, 0.1), fill=rgba(c))
    d.rectangle(box(b, 0.25, 0.5, 0.75, 0.7), fill=rgba(c))


def _bread(img, d, b, c):
    ellipse(img, box(b, 0.05, 0.15, 0.95, 0.6), c)
    shaded(img, box(b, 0.05, 0.35, 0.95, 0.9), c, radius=int(b[3] * 0.08))
    for x in (0.3, 0.5, 0.7):
        d.line(pts(b, (x - 0.06, 0.3), (x + 0.06, 0.45)), fill=darker(c, 0.3), width=lw(b, 1.5))


def _soap(img, d, b, c):
    shaded(img, box(b, 0.08, 0.35, 0.92, 0.85), c, radius=int(b[3] * 0.16))
    for x, y, r in ((0.3, 0.22, 0.1), (0.55, 0.15, 0.08), (0.72, 0.25, 0.06)):
        d.ellipse(box(b, x - r, y - r, x + r, y + r), outline=rgba("#81d4fa"), width=lw(b))


def _shoe_at(img, d, b, c):
    polygon(img, pts(b, (0.05, 0.35), (0.4, 0.35), (0.55, 0.55), (0.95, 0.62), (0.95, 0.85), (0.05, 0.85)), c)
    d.rectangle(box(b, 0.05, 0.78, 0.95, 0.9), fill=rgba("#fafafa"), outline=rgba("#616161"))
    for x in (0.3, 0.4):
        d.line(pts(b, (x, 0.42), (x + 0.08, 0.5)), fill=rgba("#ffffff"), width=lw(b))


def _shoes(img, d, b, c):
    _shoe_at(img, d, box_b(b, 0.0, 0.05, 0.8, 0.6), c)
    _shoe_at(img, d, box_b(b, 0.2, 0.4, 1.0, 0.95), c)


def box_b(b, x0, y0, x1, y1):
    x, y, x2, y2 = box(b, x0, y0, x1, y1)
    return (x, y, x2 - x, y2 - y)


def _shoe(img, d, b, c):
    _shoe_at(img, d, box_b(b, 0.0, 0.15, 1.0, 0.9), c)


def _bag(img, d, b, c):
    d.arc(box(b, 0.3, 0.02, 0.7, 0.4), 180, 360, fill=darker(c, 0.4), width=lw(b, 3))
    shaded(img, box(b, 0.12, 0.2, 0.88, 0.96), c, radius=int(b[2] * 0.18))
    shaded(img, box(b, 0.25, 0.55, 0.75, 0.85), darker(c, 0.15), radius=int(b[2] * 0.06))


def _specs(img, d, b, c):
    for x in (0.05, 0.55):
        d.ellipse(box(b, x, 0.3, x + 0.4, 0.72), fill=rgba("#b3e5fc", 150), outline=rgba(c), width=lw(b, 3))
    d.arc(box(b, 0.42, 0.38, 0.58, 0.56), 200, 340, fill=rgba(c), width=lw(b, 3))


def _lamp(img, d, b, c):
    d.arc(box(b, 0.3, 0.0, 0.7, 0.3), 180, 360, fill=rgba("#424242"), width=lw(b, 2))
    shaded(img, box(b, 0.22, 0.12, 0.78, 0.24), "#616161", radius=3)
    shaded(img, box(b, 0.28, 0.22, 0.72, 0.82), "#fff59d", radius=int(b[2] * 0.1), outline=darker(c, 0.3))
    d.ellipse(box(b, 0.4, 0.4, 0.6, 0.62), fill=rgba("#ff9800"))
    shaded(img, box(b, 0.2, 0.8, 0.8, 0.95), c, radius=3)


def _candy(img, d, b, c):
    polygon(img, pts(b, (0.02, 0.25), (0.3, 0.5), (0.02, 0.75)), lighter(c, 0.2))
    polygon(img, pts(b, (0.98, 0.25), (0.7, 0.5), (0.98, 0.75)), lighter(c, 0.2))
    ellipse(img, box(b, 0.24, 0.24, 0.76, 0.76), c)
    d.arc(box(b, 0.34, 0.34, 0.66, 0.66), 0, 270, fill=rgba("#ffffff"), width=lw(b, 2))


def _radio(img, d, b, c):
    d.line(pts(b, (0.7, 0.3), (0.88, 0.02)), fill=rgba("#424242"), width=lw(b, 1.5))
    shaded(img, box(b, 0.05, 0.28, 0.95, 0.92), c, radius=int(b[3] * 0.1))
    ellipse(img, box(b, 0.12, 0.4, 0.48, 0.84), "#424242")
    d.rectangle(box(b, 0.56, 0.42, 0.88, 0.58), fill=rgba("#fff59d"))
    for x in (0.6, 0.78):
        d.ellipse(box(b, x, 0.66, x + 0.1, 0.8), fill=rgba("#eeeeee"))


def _hat(img, d, b, c):
    ellipse(img, box(b, 0.02, 0.55, 0.98, 0.85), darker(c, 0.1))
    shaded(img, box(b, 0.22, 0.15, 0.78, 0.72), c, radius=int(b[2] * 0.14))
    d.rectangle(box(b, 0.22, 0.52, 0.78, 0.62), fill=rgba("#5d4037"))


def _socks(img, d, b, c):
    for dx in (0.0, 0.42):
        polygon(img, pts(b, (0.1 + dx, 0.05), (0.4 + dx, 0.05), (0.4 + dx, 0.7), (0.5 + dx, 0.8), (0.42 + dx, 0.95),
                         (0.12 + dx, 0.95), (0.05 + dx, 0.8), (0.1 + dx, 0.7)), c)
        d.rectangle(box(b, 0.1 + dx, 0.05, 0.4 + dx, 0.18), fill=rgba("#ffffff"))


def _shirt(img, d, b, c):
    polygon(img, pts(b, (0.32, 0.08), (0.42, 0.12), (0.58, 0.12), (0.68, 0.08), (0.98, 0.28), (0.86, 0.48),
                     (0.76, 0.42), (0.76, 0.95), (0.24, 0.95), (0.24, 0.42), (0.14, 0.48), (0.02, 0.28)), c)
    d.chord(box(b, 0.4, 0.02, 0.6, 0.22), 0, 180, fill=darker(c, 0.3))


def _pants(img, d, b, c):
    polygon(img, pts(b, (0.2, 0.05), (0.8, 0.05), (0.9, 0.95), (0.58, 0.95), (0.5, 0.4), (0.42, 0.95),
                     (0.1, 0.95)), c)
    d.rectangle(box(b, 0.2, 0.05, 0.8, 0.14), fill=darker(c, 0.3))


def _knife(img, d, b, c):
    shaded(img, box(b, 0.05, 0.4, 0.45, 0.6), c, radius=int(b[3] * 0.08))
    polygon(img, pts(b, (0.45, 0.42), (0.92, 0.42), (0.98, 0.5), (0.92, 0.58), (0.45, 0.58)), "#cfd8dc")
    d.ellipse(box(b, 0.2, 0.46, 0.26, 0.54), fill=rgba("#ffffff"))


def _comb(img, d, b, c):
    shaded(img, box(b, 0.05, 0.3, 0.95, 0.48), c, radius=int(b[3] * 0.05))
    for i in range(12):
        x = 0.08 + i * 0.074
        d.rectangle(box(b, x, 0.46, x + 0.035, 0.75), fill=rgba(c), outline=darker(c, 0.4))


def _brush(img, d, b, c):
    shaded(img, box(b, 0.3, 0.42, 0.98, 0.58), c, radius=int(b[3] * 0.08))
    shaded(img, box(b, 0.02, 0.35, 0.34, 0.62), darker(c, 0.2), radius=int(b[3] * 0.06))
    for i in range(6):
        x = 0.04 + i * 0.05
        d.line(pts(b, (x, 0.34), (x, 0.18)), fill=rgba("#fafafa"), width=lw(b, 1.5))


def _towel(img, d, b, c):
    shaded(img, box(b, 0.1, 0.15, 0.9, 0.88), c, radius=int(b[3] * 0.08))
    for y in (0.3, 0.72):
        d.rectangle(box(b, 0.1, y, 0.9, y + 0.06), fill=lighter(c, 0.5))


def _bowl(img, d, b, c):
    d.chord(box(b, 0.05, 0.0, 0.95, 0.9), 0, 180, fill=rgba(c), outline=darker(c, 0.5), width=lw(b))
    ellipse(img, box(b, 0.05, 0.36, 0.95, 0.54), lighter(c, 0.4))
    shaded(img, box(b, 0.35, 0.84, 0.65, 0.94), darker(c, 0.2), radius=3)


def _cup(img, d, b, c):
    d.arc(box(b, 0.62, 0.32, 0.95, 0.7), 270, 90, fill=darker(c, 0.2), width=lw(b, 3))
    shaded(img, box(b, 0.12, 0.2, 0.76, 0.92), c, radius=int(b[2] * 0.1))
    ellipse(img, box(b, 0.12, 0.14, 0.76, 0.3), darker(c, 0.3))


def _can(img, d, b, c):
    shaded(img, box(b, 0.25, 0.1, 0.75, 0.92), c, radius=int(b[2] * 0.06))
    ellipse(img, box(b, 0.25, 0.05, 0.75, 0.16), "#bdbdbd")
    d.line(pts(b, (0.3, 0.45), (0.5, 0.4), (0.7, 0.5)), fill=rgba("#ffffff"), width=lw(b, 2))


def _paper(img, d, b, c):
    polygon(img, pts(b, (0.15, 0.3), (0.35, 0.12), (0.6, 0.2), (0.85, 0.15), (0.9, 0.45), (0.8, 0.8),
                     (0.5, 0.88), (0.2, 0.75), (0.1, 0.5)), c)
    d.line(pts(b, (0.3, 0.35), (0.5, 0.5), (0.7, 0.4)), fill=darker(c, 0.3), width=lw(b))
    d.line(pts(b, (0.35, 0.65), (0.6, 0.7)), fill=darker(c, 0.3), width=lw(b))


def _box(img, d, b, c):
    polygon(img, pts(b, (0.1, 0.35), (0.55, 0.35), (0.55, 0.92), (0.1, 0.92)), c)
    polygon(img, pts(b, (0.55, 0.35), (0.9, 0.2), (0.9, 0.75), (0.55, 0.92)), darker(c, 0.2))
    polygon(img, pts(b, (0.1, 0.35), (0.45, 0.2), (0.9, 0.2), (0.55, 0.35)), lighter(c, 0.25))
    d.line(pts(b, (0.32, 0.35), (0.32, 0.6)), fill=rgba("#d7ccc8"), width=lw(b, 2))


def _peel(img, d, b, c):
    for a, s in ((-0.5, 1), (0.0, 1), (0.5, 1)):
        tip = (0.5 + 0.45 * math.sin(a), 0.9 - 0.8 * math.cos(a))
        polygon(img, pts(b, (0.42, 0.85), tip, (0.58, 0.85)), c)
    shaded(img, box(b, 0.4, 0.8, 0.6, 0.96), darker(c, 0.3), radius=3)


THINGS = {
    "tent": (_tent, "#ef6c00"), "torch": (_torch, "#1e88e5"), "rope": (_rope, "#a1887f"),
    "map": (_map, "#fff59d"), "cap": (_cap, "#e53935"), "bottle": (_bottle, "#29b6f6"),
    "apple": (_apple, "#e53935"), "cake": (_cake, "#f48fb1"), "juice": (_juice, "#ffb74d"),
    "ball": (_ball, "#43a047"), "kite": (_kite, "#ab47bc"), "book": (_book, "#3949ab"),
    "snack": (_snack, "#e53935"), "milk": (_milk, "#42a5f5"), "bread": (_bread, "#d7a86e"),
    "soap": (_soap, "#f48fb1"), "shoes": (_shoes, "#e53935"), "shoe": (_shoe, "#e53935"),
    "bag": (_bag, "#8e24aa"), "specs": (_specs, "#212121"), "lamp": (_lamp, "#8d6e63"),
    "candy": (_candy, "#ec407a"), "radio": (_radio, "#00897b"), "hat": (_hat, "#c0a060"),
    "socks": (_socks, "#fb8c00"), "shirt": (_shirt, "#1e88e5"), "top": (_shirt, "#1e88e5"),
    "pants": (_pants, "#3949ab"), "knife": (_knife, "#c62828"), "comb": (_comb, "#7e57c2"),
    "brush": (_brush, "#26a69a"), "towel": (_towel, "#ffb74d"), "bowl": (_bowl, "#4db6ac"),
    "cup": (_cup, "#ef5350"), "can": (_can, "#e53935"), "paper": (_paper, "#eeeeee"),
    "box": (_box, "#c8a165"), "peel": (_peel, "#fdd835"),
}


def draw_thing(img, name, b, colour=None):
    painter, default = THINGS[name]
    painter(img, ImageDraw.Draw(img), b, colour or default)


def thing(img, e):
    w, h = img.size
    name = par(e, "thing") or e.get("label", "").lower()
    colour = col(e, 0, None) if e.get("colors") else None
    tag = par(e, "tag", False)
    m = max(2, int(min(w, h) * 0.04))
    b = (m, m, w - 2 * m, (h * 0.76 if tag else h) - 2 * m)
    if par(e, "card"):
        shaded(img, (2, 2, w - 2, h - 2), "#fafafa", radius=int(min(w, h) * 0.14), outline="#9575cd")
        b = (w * 0.12, h * 0.12, w * 0.76, b[3] - h * 0.16)
    draw_thing(img, name, b, colour)
    if tag and e.get("label"):
        d = ImageDraw.Draw(img)
        d.rounded_rectangle((w * 0.1, h * 0.78, w * 0.9, h - 2), int(h * 0.08), fill=rgba("#fffde7", 235),
                            outline=rgba("#8d6e63"), width=2)
        text(img, e["label"], (w / 2, h * 0.885), w * 0.74, h * 0.16, fill=rgba("#4e342e"), stroke=rgba("#fffde7"))
    return None


def thing_button(img, e):
    """A round button with the thing its label names drawn on it, the label underneath."""
    w, h = img.size
    round_button(img, e)
    draw_thing(img, e["label"].lower(), (w * 0.24, h * 0.16, w * 0.52, h * 0.5), "#fafafa")
    text(img, e["label"], (w / 2, h * 0.78), w * 0.6, h * 0.16)
    return None


def rucksack(img, e):
    """The camping bag: its back with the open mouth, its front (the lower half, drawn over what
    is packed) or the bag shut with its flap buckled."""
    w, h = img.size
    c = col(e, 0, "#e65100")
    part = par(e, "part", "closed")
    d = ImageDraw.Draw(img)
    if part == "front":
        shaded(img, (w * 0.1, h * 0.45, w * 0.9, h * 0.97), c, radius=int(w * 0.12))
        shaded(img, (w * 0.26, h * 0.58, w * 0.74, h * 0.86), darker(c, 0.15), radius=int(w * 0.06))
        return None
    if part == "back":
        d.arc((w * 0.3, h * 0.02, w * 0.7, h * 0.3), 180, 360, fill=darker(c, 0.4), width=lw((0, 0, w, h), 3))
        shaded(img, (w * 0.1, h * 0.14, w * 0.9, h * 0.97), darker(c, 0.2), radius=int(w * 0.14))
        ellipse(img, (w * 0.14, h * 0.16, w * 0.86, h * 0.36), "#3e2723")
        return None
    d.arc((w * 0.3, h * 0.02, w * 0.7, h * 0.3), 180, 360, fill=darker(c, 0.4), width=lw((0, 0, w, h), 3))
    shaded(img, (w * 0.1, h * 0.14, w * 0.9, h * 0.97), c, radius=int(w * 0.14))
    shaded(img, (w * 0.1, h * 0.14, w * 0.9, h * 0.44), darker(c, 0.15), radius=int(w * 0.14))
    shaded(img, (w * 0.44, h * 0.36, w * 0.56, h * 0.5), "#fdd835", radius=4)
    shaded(img, (w * 0.26, h * 0.6, w * 0.74, h * 0.88), darker(c, 0.1), radius=int(w * 0.06))
    return (w / 2, h * 0.74, w * 0.4, h * 0.12)
