"""Painters of the camp levels: the tent and its kit, the camp fire and the tea things, and the
fishing boat with what swims under it."""
import math

from PIL import Image, ImageDraw

from .draw import canvas, darker, ellipse, lighter, mix, polygon, rgba, shaded
from .margins import View, band
from .shapes import col, par
from .things import box, lw, pts


def _tent_shape(img, b, c, style, rise=1.0):
    """One of the three tents, its height scaled by rise (0 flat, 1 pitched)."""
    x0, y0, w, h = b
    base = y0 + h
    top = base - h * max(0.06, rise)
    d = ImageDraw.Draw(img)
    if style == 1:
        polygon(img, [(x0 + w * 0.5, top), (x0 + w, base), (x0, base)], c)
        polygon(img, [(x0 + w * 0.5, top + (base - top) * 0.3), (x0 + w * 0.64, base), (x0 + w * 0.36, base)],
                darker(c, 0.45))
    elif style == 2:
        d.chord((x0, top, x0 + w, base + (base - top)), 180, 360, fill=rgba(c), outline=darker(c, 0.5), width=5)
        for f in (0.3, 0.7):
            d.arc((x0 + w * (0.5 - f / 2), top, x0 + w * (0.5 + f / 2), base + (base - top)), 180, 360,
                  fill=lighter(c, 0.4), width=4)
        d.chord((x0 + w * 0.38, top + (base - top) * 0.4, x0 + w * 0.62, base + (base - top) * 0.6), 180, 360,
                fill=darker(c, 0.45))
    else:
        polygon(img, [(x0, base), (x0, top + (base - top) * 0.45), (x0 + w * 0.5, top),
                      (x0 + w, top + (base - top) * 0.45), (x0 + w, base)], c)
        shaded(img, (x0 + w * 0.38, top + (base - top) * 0.45, x0 + w * 0.62, base), darker(c, 0.45), radius=4)
    return top


def tent(img, e):
    """Tent n of the choice (first number), or its pitching frames (second number): the rolled
    bundle at the left edge (where the child taps it), the sheet unrolling to the right (frames
    2-6), then the tent rising as it is pumped (7-11)."""
    w, h = img.size
    c = col(e, 0, "#ef6c00")
    style = e["index"][0] if e.get("index") else 1
    if not par(e, "frames"):
        _tent_shape(img, (w * 0.05, h * 0.06, w * 0.9, h * 0.82), c, style)
        return (w / 2, h * 0.95, w * 0.5, h * 0.08) if e.get("label") else None
    step = e["index"][-1]
    if step == 1:
        shaded(img, (w * 0.01, h * 0.5, w * 0.19, h * 0.85), c, radius=int(h * 0.12))
        d = ImageDraw.Draw(img)
        for x in (0.07, 0.13):
            d.line([(w * x, h * 0.5), (w * x, h * 0.85)], fill=rgba("#5d4037"), width=6)
        return None
    if step <= 6:
        f = (step - 1) / 5
        shaded(img, (w * 0.01, h * (0.76 - 0.1 * f), w * (0.19 + 0.8 * f), h * (0.86 + 0.06 * f)), c,
               radius=int(h * 0.03))
        ellipse(img, (w * (0.13 + 0.8 * f), h * 0.7, w * (0.21 + 0.8 * f), h * 0.9), darker(c, 0.2))
        return None
    rise = 0.2 + 0.8 * (step - 7) / 4
    _tent_shape(img, (w * 0.02, h * 0.08, w * 0.96, h * 0.84), c, style, rise)
    return None


def flag(img, e):
    w, h = img.size
    c = col(e, 0, "#e53935")
    d = ImageDraw.Draw(img)
    shaded(img, (w * 0.08, h * 0.02, w * 0.16, h * 0.99), "#8d6e63", radius=4)
    n = e["index"][-1] if e.get("index") else 1
    poly = {1: [(0.16, 0.05), (0.95, 0.2), (0.16, 0.38)],
            2: [(0.16, 0.05), (0.95, 0.05), (0.8, 0.22), (0.95, 0.38), (0.16, 0.38)],
            3: [(0.16, 0.05), (0.95, 0.05), (0.95, 0.38), (0.16, 0.38)]}[n]
    polygon(img, pts((0, 0, w, h), *poly), c)
    if n == 3:
        d.ellipse(box((0, 0, w, h), 0.45, 0.12, 0.68, 0.3), fill=rgba("#ffffff"))
    return None


def hammer(img, e):
    """A mallet, upright, or raised (p.pose = "up") and striking (p.pose = "down")."""
    w, h = img.size
    piece = canvas(w, h)
    shaded(piece, (w * 0.44, h * 0.3, w * 0.56, h * 0.98), "#a1887f", radius=int(w * 0.05))
    shaded(piece, (w * 0.12, h * 0.04, w * 0.88, h * 0.34), col(e, 0, "#6d4c41"), radius=int(h * 0.06))
    turn = {"up": 25, "down": -20}.get(par(e, "pose"), 0)
    img.alpha_composite(piece.rotate(turn, resample=Image.BICUBIC, center=(w / 2, h * 0.9)))
    return None


def peg(img, e):
    """A tent peg driven into the ground frame by frame (only its head is left at the end)."""
    w, h = img.size
    depth = e.get("t", 0.0) * 0.62
    top = h * (0.04 + depth)
    shaded(img, (w * 0.38, top + h * 0.06, w * 0.62, h * 0.96), col(e, 0, "#9e9e9e"), radius=4)
    polygon(img, [(w * 0.38, h * 0.9), (w * 0.62, h * 0.9), (w * 0.5, h * 0.99)], col(e, 0, "#9e9e9e"))
    shaded(img, (w * 0.1, top, w * 0.9, top + h * 0.08), "#616161", radius=4)
    d = ImageDraw.Draw(img)
    d.rectangle((0, h * 0.68, w, h), fill=rgba("#6d4c41"))
    d.line([(0, h * 0.68), (w, h * 0.68)], fill=rgba("#33691e"), width=4)
    return None


def pole(img, e):
    w, h = img.size
    c = col(e, 0, "#8d6e63")
    shaded(img, (w * 0.25, 2, w * 0.75, h - 2), c, radius=int(w * 0.2))
    d = ImageDraw.Draw(img)
    for y in (0.33, 0.66):
        d.rectangle((w * 0.15, h * y - 4, w * 0.85, h * y + 4), fill=rgba("#b0bec5"))
    return None


def guy_line(img, e):
    w, h = img.size
    d = ImageDraw.Draw(img)
    d.line([(w / 2, 0), (w / 2, h)], fill=rgba(col(e, 0, "#ef6c00")), width=max(3, w // 3))
    d.line([(w / 2, 0), (w / 2, h)], fill=lighter(col(e, 0, "#ef6c00"), 0.5), width=max(1, w // 10))
    return None


def mat(img, e):
    w, h = img.size
    c = col(e, 0, "#8d6e63")
    shaded(img, (w * 0.02, h * 0.1, w * 0.98, h * 0.9), c, radius=int(h * 0.12))
    d = ImageDraw.Draw(img)
    for i in range(1, 8):
        x = w * (0.02 + 0.96 * i / 8)
        d.line([(x, h * 0.14), (x, h * 0.86)], fill=lighter(c, 0.35), width=6)
    return None


def foot_pump(img, e):
    """A foot pump with its hose: p.pressed squashes the bellows."""
    w, h = img.size
    c = col(e, 0, "#1e88e5")
    squash = 0.35 if par(e, "pressed") else 0.0
    shaded(img, (w * 0.05, h * 0.86, w * 0.95, h * 0.98), "#424242", radius=6)
    top = h * (0.4 + squash * 0.6)
    shaded(img, (w * 0.15, top, w * 0.85, h * 0.88), c, radius=int(w * 0.12))
    d = ImageDraw.Draw(img)
    for i in range(1, 4):
        y = top + (h * 0.88 - top) * i / 4
        d.line([(w * 0.17, y), (w * 0.83, y)], fill=darker(c, 0.35), width=4)
    shaded(img, (w * 0.25, top - h * 0.08, w * 0.75, top + h * 0.02), "#263238", radius=6)
    d.line([(w * 0.85, h * 0.8), (w * 0.98, h * 0.5), (w * 0.9, h * 0.1)], fill=rgba("#212121"), width=8)
    return None


def door_flap(img, e):
    """The tent's door: two flaps tied back, or a folded cloth as a thumbnail (p.folded)."""
    w, h = img.size
    c = col(e, 0, "#ff7043")
    if par(e, "folded"):
        for i in range(3):
            shaded(img, (w * 0.1, h * (0.2 + 0.18 * i), w * 0.9, h * (0.42 + 0.18 * i)), darker(c, 0.08 * i),
                   radius=int(h * 0.06))
        return None
    polygon(img, pts((0, 0, w, h), (0.5, 0.02), (0.5, 0.98), (0.05, 0.98)), c)
    polygon(img, pts((0, 0, w, h), (0.5, 0.02), (0.95, 0.98), (0.5, 0.98)), darker(c, 0.12))
    return None


def pot(img, e):
    """The camp kettle: a pot with a bail handle (its rim at 62% of the height from the
    bottom, where the lid goes), or its lid alone (p.part = "lid")."""
    w, h = img.size
    c = col(e, 0, "#78909c")
    if par(e, "part") == "lid":
        ellipse(img, (w * 0.06, h * 0.4, w * 0.94, h * 0.9), c)
        shaded(img, (w * 0.42, h * 0.12, w * 0.58, h * 0.5), darker(c, 0.3), radius=int(w * 0.04))
        return None
    rim = h * 0.38
    d = ImageDraw.Draw(img)
    d.arc((w * 0.12, h * 0.02, w * 0.88, rim * 2), 180, 360, fill=rgba("#424242"), width=max(5, w // 40))
    shaded(img, (w * 0.08, rim, w * 0.92, h * 0.97), c, radius=int(w * 0.16))
    ellipse(img, (w * 0.06, rim - h * 0.06, w * 0.94, rim + h * 0.08), lighter(c, 0.2))
    ellipse(img, (w * 0.12, rim - h * 0.03, w * 0.88, rim + h * 0.05), "#37474f")
    return None


def teapot(img, e):
    """A kettle with a spout to the left, upright or tipped to pour (p.pour)."""
    w, h = img.size
    c = col(e, 0, "#78909c")
    piece = canvas(w, h)
    d = ImageDraw.Draw(piece)
    d.arc((w * 0.3, h * 0.02, w * 0.75, h * 0.5), 180, 360, fill=rgba("#424242"), width=max(6, w // 30))
    polygon(piece, pts((0, 0, w, h), (0.3, 0.55), (0.04, 0.28), (0.1, 0.24), (0.34, 0.45)), c)
    ellipse(piece, (w * 0.22, h * 0.25, w * 0.88, h * 0.95), c)
    shaded(piece, (w * 0.44, h * 0.18, w * 0.62, h * 0.3), darker(c, 0.3), radius=6)
    if par(e, "pour"):
        piece = piece.rotate(30, resample=Image.BICUBIC, center=(w * 0.6, h * 0.6))
    img.alpha_composite(piece)
    return None


def matchbox(img, e):
    """A box of matches whose drawer slides out over the frames (p.frames)."""
    w, h = img.size
    t = e.get("t", 0.0) if par(e, "frames") else 0.0
    shift = t * w * 0.35
    shaded(img, (w * 0.1 + shift, h * 0.3, w * 0.62 + shift, h * 0.8), "#fff3e0", radius=4)
    d = ImageDraw.Draw(img)
    for i in range(5):
        x = w * (0.16 + 0.09 * i) + shift
        d.line([(x, h * 0.36), (x, h * 0.7)], fill=rgba("#ffcc80"), width=5)
        d.ellipse((x - 6, h * 0.32, x + 6, h * 0.42), fill=rgba("#d32f2f"))
    shaded(img, (w * 0.04, h * 0.25, w * 0.62, h * 0.85), col(e, 0, "#e53935"), radius=6)
    d.rectangle((w * 0.04, h * 0.75, w * 0.62, h * 0.85), fill=rgba("#5d4037"))
    return (w * 0.33, h * 0.52, w * 0.5, h * 0.2)


def striker(img, e):
    w, h = img.size
    shaded(img, (w * 0.04, h * 0.3, w * 0.96, h * 0.7), col(e, 0, "#5d4037"), radius=int(h * 0.1))
    d = ImageDraw.Draw(img)
    for x in range(int(w * 0.08), int(w * 0.92), 8):
        d.point([(x, h * 0.4 + (x * 7) % int(h * 0.2 or 1))], fill=rgba("#a1887f"))
    return None


def matchstick(img, e):
    """A matchstick, head up; frames after the first burn with a flickering flame."""
    w, h = img.size
    step = e["index"][-1]
    shaded(img, (w * 0.38, h * 0.3, w * 0.62, h * 0.98), "#ffcc80", radius=int(w * 0.1))
    ellipse(img, (w * 0.28, h * 0.24, w * 0.72, h * 0.38), "#d32f2f" if step == 0 else "#3e2723")
    if step:
        lean = (step - 2) * 0.06
        for c, s in (("#ff7043", 1.0), ("#ffee58", 0.55)):
            polygon(img, [(w * (0.5 + lean), h * (0.24 - 0.22 * s)), (w * (0.5 + 0.3 * s), h * 0.22),
                          (w * 0.5, h * 0.3), (w * (0.5 - 0.3 * s), h * 0.22)], c, outline=c, width=1)
    return None


def spoon(img, e):
    """A spoon lying flat, bowl to the left, heaped with its load's colour (p.load)."""
    w, h = img.size
    shaded(img, (w * 0.3, h * 0.4, w * 0.98, h * 0.6), col(e, 0, "#b0bec5"), radius=int(h * 0.1))
    ellipse(img, (w * 0.02, h * 0.1, w * 0.38, h * 0.9), col(e, 0, "#b0bec5"))
    load = par(e, "load")
    if load:
        ellipse(img, (w * 0.05, h * 0.12, w * 0.33, h * 0.7), load)
    return None


def heap(img, e):
    """A little heap of tea leaves, sugar or ginger, as carried on a spoon."""
    w, h = img.size
    c = col(e, 0, "#3e2723")
    d = ImageDraw.Draw(img)
    d.chord((w * 0.04, h * 0.1, w * 0.96, h * 1.5), 180, 360, fill=rgba(c), outline=darker(c, 0.4), width=2)
    for i in range(7):
        x, y = w * (0.2 + 0.1 * i), h * (0.45 + 0.12 * (i % 3))
        d.ellipse((x, y, x + w * 0.06, y + w * 0.06), fill=lighter(c, 0.3))
    return None


def jar(img, e):
    """The ginger jar in three layers: back (the glass with ginger), front (its lower glass and
    label) and the lid."""
    w, h = img.size
    part = par(e, "part", "back")
    c = col(e, 0, "#ffb74d")
    d = ImageDraw.Draw(img)
    if part == "lid":
        shaded(img, (w * 0.12, h * 0.1, w * 0.88, h * 0.9), c, radius=int(h * 0.2))
        return None
    if part == "back":
        shaded(img, (w * 0.1, h * 0.05, w * 0.9, h * 0.98), "#e1f5fe", radius=int(w * 0.1))
        for i in range(6):
            x, y = w * (0.18 + 0.11 * i), h * (0.45 + 0.12 * (i % 3))
            d.rounded_rectangle((x, y, x + w * 0.12, y + h * 0.14), 4, fill=rgba(c), outline=darker(c, 0.3))
        return None
    d.rounded_rectangle((w * 0.1, h * 0.02, w * 0.9, h * 0.98), int(w * 0.08), fill=(225, 245, 254, 110),
                        outline=rgba("#81d4fa"), width=4)
    d.rectangle((w * 0.16, h * 0.3, w * 0.84, h * 0.7), fill=rgba(c))
    return (w / 2, h / 2, w * 0.62, h * 0.3)


def caddy(img, e):
    """A box of tea leaves, open at the top."""
    w, h = img.size
    c = col(e, 0, "#a1887f")
    shaded(img, (w * 0.1, h * 0.2, w * 0.9, h * 0.98), c, radius=int(w * 0.06))
    ellipse(img, (w * 0.1, h * 0.12, w * 0.9, h * 0.3), "#3e2723")
    ImageDraw.Draw(img).rectangle((w * 0.1, h * 0.45, w * 0.9, h * 0.75), fill=rgba("#43a047"))
    return (w / 2, h * 0.6, w * 0.7, h * 0.22)


def leaf_bowl(img, e):
    w, h = img.size
    d = ImageDraw.Draw(img)
    c = col(e, 0, "#ffffff")
    ellipse(img, (w * 0.04, h * 0.1, w * 0.96, h * 0.5), "#3e2723")
    d.chord((w * 0.02, -h * 0.5, w * 0.98, h * 0.98), 0, 180, fill=rgba(c), outline=darker(c, 0.4), width=3)
    d.ellipse((w * 0.02, h * 0.12, w * 0.98, h * 0.46), outline=darker(c, 0.4), width=3)
    return None


def milk_bottle(img, e):
    """The milk bottle, full; or its frames (p.frames): 0 empty, 1 full, then tipped further to
    pour as its milk runs out."""
    w, h = img.size
    frames = par(e, "frames")
    n = e["index"][-1] if frames else 1
    t = max(0, n - 1) / 9
    level = 0.0 if n == 0 else 1.0 - 0.9 * t
    piece = canvas(w, h)
    bw = min(w, h) * 0.5
    x0, x1 = w / 2 - bw / 2, w / 2 + bw / 2
    top, bottom = h * 0.04, h * 0.96
    d = ImageDraw.Draw(piece)
    d.rounded_rectangle((x0, top + h * 0.2, x1, bottom), int(bw * 0.2), fill=(230, 245, 255, 150),
                        outline=rgba("#64b5f6"), width=4)
    d.rectangle((w / 2 - bw * 0.22, top, w / 2 + bw * 0.22, top + h * 0.22), fill=(230, 245, 255, 150),
                outline=rgba("#64b5f6"), width=4)
    shaded(piece, (w / 2 - bw * 0.24, top, w / 2 + bw * 0.24, top + h * 0.06), col(e, 1, "#42a5f5"), radius=4)
    if level > 0:
        y = bottom - (bottom - top - h * 0.24) * level
        d.rounded_rectangle((x0 + 4, y, x1 - 4, bottom - 4), int(bw * 0.18), fill=rgba("#fafafa"))
    d.rectangle((x0 + 4, h * 0.55, x1 - 4, h * 0.7), fill=rgba(col(e, 1, "#42a5f5")))
    turn = 100 * min(1.0, t * 1.4) if frames else 0
    img.alpha_composite(piece.rotate(turn, resample=Image.BICUBIC) if turn else piece)
    return None if turn else (w / 2, h * 0.625, bw * 0.9, h * 0.12)


def chair(img, e):
    w, h = img.size
    c = col(e, 0, "#8d6e63")
    d = ImageDraw.Draw(img)
    for x in (0.14, 0.78):
        shaded(img, (w * x, h * 0.05, w * (x + 0.08), h * 0.98), darker(c, 0.2), radius=4)
    shaded(img, (w * 0.14, h * 0.08, w * 0.86, h * 0.4), c, radius=int(h * 0.04))
    shaded(img, (w * 0.06, h * 0.52, w * 0.94, h * 0.64), c, radius=int(h * 0.03))
    d.line([(w * 0.2, h * 0.98), (w * 0.8, h * 0.64)], fill=darker(c, 0.4), width=6)
    return None


def table(img, e):
    w, h = img.size
    c = col(e, 0, "#a1887f")
    for x in (0.1, 0.84):
        shaded(img, (w * x, h * 0.2, w * (x + 0.06), h * 0.98), darker(c, 0.25), radius=4)
    shaded(img, (w * 0.02, h * 0.08, w * 0.98, h * 0.28), c, radius=int(h * 0.06))
    return None


# Where the cup's mouth is in its 140 x 120 picture (the scene pins the tea there).
CUP_MOUTH = (49 / 140, 1 - 82 / 120)


def tea_cup(img, e):
    """A cup whose handle is on the right (the scene holds it there)."""
    w, h = img.size
    c = col(e, 0, "#ffffff")
    mx, my = CUP_MOUTH
    d = ImageDraw.Draw(img)
    d.arc((w * 0.6, h * 0.38, w * 0.95, h * 0.8), 270, 90, fill=darker(c, 0.35), width=max(6, w // 14))
    d.chord((w * 0.02, h * (my - 0.5), w * 0.68, h * 0.98), 0, 180, fill=rgba(c), outline=darker(c, 0.4), width=3)
    d.ellipse((w * 0.02, h * (my - 0.08), w * 0.68, h * (my + 0.08)), fill=darker(c, 0.1), outline=darker(c, 0.4),
              width=3)
    d.line([(w * 0.2, h * 0.99), (w * 0.5, h * 0.99)], fill=darker(c, 0.4), width=4)
    return None


def tea_fill(img, e):
    """The tea in the cup's mouth, fuller frame after frame (the first frame is empty)."""
    w, h = img.size
    t = e.get("t", 0.0)
    if t <= 0:
        return None
    d = ImageDraw.Draw(img)
    f = 0.4 + 0.6 * t
    d.ellipse((w / 2 - w * 0.48 * f, h / 2 - h * 0.4 * f, w / 2 + w * 0.48 * f, h / 2 + h * 0.4 * f),
              fill=rgba(col(e, 0, "#8d6e63")))
    return None


def log(img, e):
    """A log lying flat (its rings at the right end), or a bundle of three (p.bundle)."""
    w, h = img.size
    c = col(e, 0, "#8d6e63")
    rows = [(0.05, 0.5, 0.95, 0.95), (0.05, 0.05, 0.95, 0.5)] if par(e, "bundle") else [(0.02, 0.15, 0.98, 0.85)]
    for x0, y0, x1, y1 in rows:
        shaded(img, (w * x0, h * y0, w * x1, h * y1), c, radius=int(h * (y1 - y0) * 0.45))
        rh = h * (y1 - y0)
        ellipse(img, (w * x1 - rh * 0.9, h * y0, w * x1, h * y1), "#d7a86e")
        d = ImageDraw.Draw(img)
        d.ellipse((w * x1 - rh * 0.65, h * y0 + rh * 0.25, w * x1 - rh * 0.25, h * y1 - rh * 0.25),
                  outline=darker(c, 0.2), width=3)
    return None


def _pole(img, a, b, thick, colour):
    """A round pole from a to b, thick across, its cut end showing at a."""
    dx, dy = b[0] - a[0], b[1] - a[1]
    n = math.hypot(dx, dy) or 1
    ox, oy = -dy / n * thick / 2, dx / n * thick / 2
    polygon(img, [(a[0] + ox, a[1] + oy), (b[0] + ox, b[1] + oy), (b[0] - ox, b[1] - oy), (a[0] - ox, a[1] - oy)],
            colour)
    ImageDraw.Draw(img).line([(a[0] + ox * 0.4, a[1] + oy * 0.4), (b[0] + ox * 0.4, b[1] + oy * 0.4)],
                             fill=lighter(colour, 0.3), width=max(2, int(thick * 0.15)))
    ellipse(img, (b[0] - thick / 2, b[1] - thick / 2, b[0] + thick / 2, b[1] + thick / 2), "#d7a86e")


def stand(img, e):
    """One end of the kettle's stand over the fire: two poles crossed near their tops (the fork the
    cross bar rests in), or the rope lashed round that crossing (p.part = "lashing"), drawn over
    the poles."""
    w, h = img.size
    foot, top = (0.12, 0.97), (0.62, 0.04)
    # Where the two poles cross, half-way across.
    cross = (w * 0.5, h * (foot[1] + (top[1] - foot[1]) * (0.5 - foot[0]) / (top[0] - foot[0])))
    if par(e, "part") == "lashing":
        d = ImageDraw.Draw(img)
        for i in range(3):
            y = cross[1] - h * 0.03 + i * h * 0.03
            d.ellipse((cross[0] - w * 0.25, y - h * 0.018, cross[0] + w * 0.25, y + h * 0.018),
                      outline=rgba("#c8a165"), width=max(3, int(h * 0.012)))
        return None
    c = col(e, 0, "#795548")
    thick = w * 0.2
    for side in (0, 1):
        x0, x1 = (foot[0], top[0]) if side == 0 else (1 - foot[0], 1 - top[0])
        _pole(img, (w * x0, h * foot[1]), (w * x1, h * top[1]), thick, c)
    return None


def stone(img, e):
    w, h = img.size
    n = e["index"][-1] if e.get("index") else 1
    c = col(e, 0, "#9e9e9e")
    k = [0.1 + 0.05 * ((n * i * 7) % 4) for i in range(1, 9)]
    poly = [(w / 2 + w * (0.48 - k[i] * 0.5) * math.cos(2 * math.pi * i / 8),
             h * 0.55 + h * (0.44 - k[i] * 0.4) * math.sin(2 * math.pi * i / 8)) for i in range(8)]
    polygon(img, poly, c)
    ImageDraw.Draw(img).ellipse((w * 0.3, h * 0.3, w * 0.45, h * 0.45), fill=lighter(c, 0.4))
    return None


def fire_ring(img, e):
    """The title screen's camp fire: crossed logs in a ring of stones, the flames left to the particles."""
    w, h = img.size
    d = ImageDraw.Draw(img)
    for i in range(9):
        a = math.pi * (0.05 + 0.9 * i / 8)
        x, y = w / 2 - math.cos(a) * w * 0.42, h * 0.72 + math.sin(a) * h * 0.18
        c = mix("#9e9e9e", "#757575", (i % 3) / 2)
        d.ellipse((x - w * 0.07, y - h * 0.1, x + w * 0.07, y + h * 0.1), fill=rgba(c), outline=darker(c, 0.35), width=3)
    for tilt in (-1, 1):
        x0, x1 = w * (0.5 - 0.3 * tilt), w * (0.5 + 0.22 * tilt)
        d.line([(x0, h * 0.78), (x1, h * 0.45)], fill=darker("#8d6e63", 0.4), width=int(h * 0.13))
        d.line([(x0, h * 0.78), (x1, h * 0.45)], fill=rgba("#8d6e63"), width=int(h * 0.09))
    d.ellipse((w * 0.4, h * 0.48, w * 0.6, h * 0.7), fill=rgba("#ff7043"))
    d.ellipse((w * 0.45, h * 0.53, w * 0.55, h * 0.66), fill=rgba("#ffca28"))
    return None


def spade(img, e):
    w, h = img.size
    shaded(img, (w * 0.44, h * 0.08, w * 0.56, h * 0.66), "#8d6e63", radius=int(w * 0.05))
    shaded(img, (w * 0.25, 2, w * 0.75, h * 0.1), "#5d4037", radius=int(w * 0.05))
    polygon(img, pts((0, 0, w, h), (0.15, 0.62), (0.85, 0.62), (0.85, 0.85), (0.5, 0.99), (0.15, 0.85)),
            col(e, 0, "#90a4ae"))
    return None


def pit(img, e):
    w, h = img.size
    ellipse(img, (2, 2, w - 2, h - 2), col(e, 0, "#8d6e63"))
    ellipse(img, (w * 0.1, h * 0.14, w * 0.9, h * 0.86), "#3e2723")
    return None


def boat(img, e):
    """The rowing boat: its back (inside) or its front side, which hides the boy's legs."""
    w, h = img.size
    c = col(e, 0, "#a1887f")
    if par(e, "part") == "back":
        ellipse(img, (w * 0.04, h * 0.3, w * 0.96, h * 0.7), darker(c, 0.35))
        return None
    polygon(img, pts((0, 0, w, h), (0.0, 0.45), (1.0, 0.45), (0.86, 0.95), (0.14, 0.95)), c)
    d = ImageDraw.Draw(img)
    for y in (0.62, 0.78):
        d.line(pts((0, 0, w, h), (0.05, y), (0.95, y)), fill=darker(c, 0.3), width=lw((0, 0, w, h)))
    shaded(img, (0, h * 0.4, w, h * 0.5), darker(c, 0.2), radius=int(h * 0.04))
    return (w / 2, h * 0.7, w * 0.3, h * 0.14)


def ripple(img, e):
    w, h = img.size
    d = ImageDraw.Draw(img)
    for i in range(4):
        f = i / 4
        d.ellipse((w * 0.5 * f * 0.6, h * f * 0.3, w - w * 0.5 * f * 0.6, h - h * f * 0.3),
                  outline=rgba(col(e, 0, "#e1f5fe"), 200 - 40 * i), width=4)
    return None


def octopus(img, e):
    w, h = img.size
    c = col(e, 0, "#8e24aa")
    d = ImageDraw.Draw(img)
    for i in range(6):
        x = w * (0.15 + 0.14 * i)
        d.line([(x, h * 0.55), (x + w * 0.06 * (1 if i % 2 else -1), h * 0.8), (x, h * 0.97)], fill=rgba(c),
               width=max(8, w // 14), joint="curve")
    ellipse(img, (w * 0.12, h * 0.04, w * 0.88, h * 0.66), c)
    for x in (0.36, 0.64):
        d.ellipse((w * (x - 0.08), h * 0.28, w * (x + 0.08), h * 0.44), fill=(255, 255, 255, 255))
        d.ellipse((w * (x - 0.03), h * 0.32, w * (x + 0.03), h * 0.42), fill=rgba("#212121"))
    d.arc((w * 0.4, h * 0.42, w * 0.6, h * 0.56), 0, 180, fill=rgba("#4a148c"), width=4)
    return None


def hook(img, e):
    """A fish hook, its eye at the top middle (where the line is tied)."""
    w, h = img.size
    c = rgba(col(e, 0, "#b0bec5"))
    d = ImageDraw.Draw(img)
    lwid = max(4, w // 8)
    d.ellipse((w * 0.3, 2, w * 0.6, h * 0.2), outline=c, width=lwid // 2 + 1)
    d.line([(w * 0.45, h * 0.18), (w * 0.45, h * 0.7)], fill=c, width=lwid)
    d.arc((w * 0.1, h * 0.45, w * 0.8, h * 0.95), 0, 180, fill=c, width=lwid)
    polygon(img, [(w * 0.8, h * 0.7), (w * 0.95, h * 0.55), (w * 0.72, h * 0.58)], "#b0bec5")
    return None


def chest(img, e):
    """A treasure chest, shut, or open and spilling coins (p.open)."""
    w, h = img.size
    c = col(e, 0, "#8d6e63")
    d = ImageDraw.Draw(img)
    if par(e, "open"):
        shaded(img, (w * 0.1, h * 0.02, w * 0.9, h * 0.4), darker(c, 0.2), radius=int(h * 0.1))
        for i in range(9):
            x, y = w * (0.16 + 0.08 * i), h * (0.4 + 0.04 * (i % 2))
            ellipse(img, (x, y, x + w * 0.12, y + h * 0.1), "#ffca28")
    shaded(img, (w * 0.05, h * 0.45, w * 0.95, h * 0.98), c, radius=int(h * 0.06))
    if not par(e, "open"):
        d.chord((w * 0.05, h * 0.1, w * 0.95, h * 0.8), 180, 360, fill=rgba(c), outline=darker(c, 0.5), width=4)
    for x in (0.2, 0.8):
        d.rectangle((w * (x - 0.03), h * 0.3, w * (x + 0.03), h * 0.98), fill=rgba("#fbc02d"))
    shaded(img, (w * 0.43, h * 0.52, w * 0.57, h * 0.7), "#fbc02d", radius=4)
    return (w / 2, h * 0.84, w * 0.5, h * 0.14) if e.get("label") else None


def sea_layer(img, e, origin=(0, 0)):
    """A layer of the sea seen through the side of the water: clear above its surface (p.surface,
    a fraction of the height), water below at p.alpha with ripples; p.bed draws sand and weed
    along the bottom instead. The water and the sand run on over a full-screen picture's margins."""
    v = View.of(img, e, origin)
    w, h = v.w, v.h
    d = ImageDraw.Draw(img)
    if par(e, "bed"):
        layer = canvas(*img.size)
        ld = ImageDraw.Draw(layer)
        ld.chord(v.box(-w * 0.2, h * 0.86, w * 1.2, h * 1.3), 180, 360, fill=rgba("#e6c88a"))
        # Below the chord's straight side: only the margin under the picture reaches there.
        ld.rectangle(v.box(v.left, h * 1.08, v.right, v.bottom), fill=rgba("#e6c88a"))
        for i in range(14):
            x = w * (0.03 + 0.07 * i)
            tall = h * (0.12 + 0.05 * (i % 3))
            ld.line([v.at(x, h * 0.95), v.at(x + 12, h * 0.95 - tall / 2), v.at(x - 6, h * 0.95 - tall)],
                    fill=rgba("#2e7d32"), width=10, joint="curve")
        for i in range(6):
            x = w * (0.08 + 0.17 * i)
            ellipse(layer, v.box(x, h * 0.9, x + 40, h * 0.95), "#9e9e9e")
        img.alpha_composite(layer)
        return None
    top = h * par(e, "surface", 0.5)
    alpha = par(e, "alpha", 255)
    band(img, v, top, h, col(e, 0, "#4fc3f7"), col(e, 1, "#01579b"), below=True, alpha=alpha)
    for y in range(int(top) + 24, v.bottom, 56):
        for x in v.steps(90, (y // 56 % 2) * 45):
            d.arc(v.box(x, y, x + 60, y + 18), 200, 340, fill=(255, 255, 255, min(255, alpha)), width=3)
    if alpha > 200:
        d.line([v.at(v.left, top), v.at(v.right, top)], fill=(255, 255, 255, 255), width=4)
    return None
