"""Painters of the story's household and camping things (same contract as shapes.py)."""
import math

from PIL import ImageDraw

from .draw import darker, ellipse, lighter, line_width, mix, polygon, rgba, shaded, text
from .shapes import col, mid, par, tyre_at


def clock(img, e):
    """An alarm clock with two bells and a face showing seven o'clock."""
    w, h = img.size
    c = col(e, 0, "#e53935")
    for x in (0.22, 0.78):
        ellipse(img, (w * (x - 0.16), 2, w * (x + 0.16), h * 0.3), "#fdd835")
    d = ImageDraw.Draw(img)
    d.line([(w * 0.3, h * 0.92), (w * 0.18, h - 2)], fill=rgba("#424242"), width=line_width(w, h) * 2)
    d.line([(w * 0.7, h * 0.92), (w * 0.82, h - 2)], fill=rgba("#424242"), width=line_width(w, h) * 2)
    ellipse(img, (w * 0.08, h * 0.12, w * 0.92, h * 0.96), c)
    ellipse(img, (w * 0.18, h * 0.22, w * 0.82, h * 0.86), "#fffde7")
    cx, cy = w / 2, h * 0.54
    for i in range(12):
        a = 2 * math.pi * i / 12
        d.ellipse((cx + w * 0.26 * math.sin(a) - 3, cy - h * 0.26 * math.cos(a) - 3,
                   cx + w * 0.26 * math.sin(a) + 3, cy - h * 0.26 * math.cos(a) + 3), fill=rgba("#5d4037"))
    lw = line_width(w, h) * 2
    d.line([(cx, cy), (cx, cy - h * 0.24)], fill=rgba("#212121"), width=lw)
    d.line([(cx, cy), (cx - w * 0.15, cy + h * 0.09)], fill=rgba("#212121"), width=lw + 2)
    return None


def _face(img, box, skin, eyes, mouth):
    """A boy's head in box: hair, eyes open or shut, a mouth."""
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    ellipse(img, box, skin)
    d = ImageDraw.Draw(img)
    d.chord((x0, y0 - h * 0.05, x1, y0 + h * 0.55), 180, 360, fill=rgba("#4e342e"))
    ey = y0 + h * 0.5
    for ex in (x0 + w * 0.32, x0 + w * 0.68):
        if eyes == "open":
            d.ellipse((ex - w * 0.1, ey - h * 0.1, ex + w * 0.1, ey + h * 0.1), fill=(255, 255, 255, 255),
                      outline=rgba("#3e2723"), width=2)
            d.ellipse((ex - w * 0.05, ey - h * 0.05, ex + w * 0.05, ey + h * 0.05), fill=rgba("#3e2723"))
        elif eyes == "shut":
            d.arc((ex - w * 0.1, ey - h * 0.08, ex + w * 0.1, ey + h * 0.08), 0, 180, fill=rgba("#3e2723"),
                  width=max(2, int(w / 30)))
    if mouth == "smile":
        d.arc((x0 + w * 0.35, y0 + h * 0.6, x0 + w * 0.65, y0 + h * 0.82), 0, 180, fill=rgba("#b71c1c"),
              width=max(2, int(w / 28)))
    elif mouth == "o":
        d.ellipse((x0 + w * 0.44, y0 + h * 0.68, x0 + w * 0.56, y0 + h * 0.8), fill=rgba("#b71c1c"))


# Where the boy's head sits in the wake-up pictures (fractions of the picture), shared by the
# pictures and their eye overlays so the overlays line up when drawn at the picture's centre.
HEAD = (0.24, 0.04, 0.76, 0.36)


def boy(img, e):
    """The boy of the wake-up scene: in pyjamas, eyes shut or open; the overlays draw only the eyes."""
    w, h = img.size
    skin = col(e, 0, "#ffcc99")
    part = par(e, "part", "body")
    head = (w * HEAD[0], h * HEAD[1], w * HEAD[2], h * HEAD[3])
    hw, hh = head[2] - head[0], head[3] - head[1]
    ey = head[1] + hh * 0.5
    eyes = [(head[0] + hw * 0.32, ey), (head[0] + hw * 0.68, ey)]
    d = ImageDraw.Draw(img)
    if part == "body":
        pj = col(e, 1, "#64b5f6")
        shaded(img, (w * 0.16, h * 0.33, w * 0.84, h * 0.75), pj, radius=int(w * 0.15))
        for i in range(4):
            y = h * (0.38 + 0.09 * i)
            d.line([(w * 0.2, y), (w * 0.8, y)], fill=lighter(pj, 0.5), width=max(3, int(h / 80)))
        for x in (0.02, 0.84):
            shaded(img, (w * x, h * 0.36, w * (x + 0.14), h * 0.66), pj, radius=int(w * 0.06))
        if par(e, "legs", True):
            for x in (0.22, 0.52):
                shaded(img, (w * x, h * 0.72, w * (x + 0.26), h * 0.98), darker(pj, 0.2), radius=int(w * 0.06))
        _face(img, head, skin, par(e, "eyes", "shut"), par(e, "mouth", "smile"))
    elif part == "white":
        for ex, y in eyes:
            d.ellipse((ex - hw * 0.1, y - hh * 0.1, ex + hw * 0.1, y + hh * 0.1), fill=(255, 255, 255, 255),
                      outline=rgba("#3e2723"), width=2)
    elif part == "pupil":
        for ex, y in eyes:
            d.ellipse((ex - hw * 0.05, y - hh * 0.05, ex + hw * 0.05, y + hh * 0.05), fill=rgba("#3e2723"))
    elif part == "lids":
        for ex, y in eyes:
            d.ellipse((ex - hw * 0.11, y - hh * 0.11, ex + hw * 0.11, y + hh * 0.11), fill=rgba(skin),
                      outline=darker(skin, 0.3), width=2)
            d.line([(ex - hw * 0.1, y), (ex + hw * 0.1, y)], fill=rgba("#3e2723"), width=max(2, int(hw / 30)))
    return None


def blanket(img, e):
    """A quilt that slides down and away as the frames go on."""
    w, h = img.size
    t = e.get("t", 0.0)
    c = col(e, 0, "#ef5350")
    shift = t * w * 0.45
    box = (2 + shift, 2 + t * h * 0.3, w - 2, h - 2)
    shaded(img, box, c, radius=int(min(w, h) * 0.15))
    d = ImageDraw.Draw(img)
    step = max(20, int(w / 6))
    for x in range(int(box[0]) + step // 2, w - 4, step):
        d.line([(x, box[1] + 4), (x, h - 6)], fill=lighter(c, 0.35), width=4)
    for y in range(int(box[1]) + step // 2, h - 4, step):
        d.line([(box[0] + 4, y), (w - 6, y)], fill=lighter(c, 0.35), width=4)
    return (w / 2 + shift / 2, h * 0.55, (w - shift) * 0.7, h * 0.16)


def curtain(img, e):
    """A pair of drapes on a rail; t opens them from closed (0) to fully open (1)."""
    w, h = img.size
    t = e.get("t", 0.0) if par(e, "animate", True) else par(e, "open", 0.0)
    c = col(e, 0, "#7e57c2")
    d = ImageDraw.Draw(img)
    d.rectangle((0, 0, w, h * 0.05), fill=rgba("#8d6e63"))
    half = w / 2 * (1 - 0.8 * t)
    for x0, x1 in ((0, half), (w - half, w)):
        shaded(img, (x0, h * 0.04, x1, h - 2), c, radius=int(w * 0.02))
        folds = 4
        for i in range(1, folds):
            x = x0 + (x1 - x0) * i / folds
            d.line([(x, h * 0.06), (x, h - 6)], fill=darker(c, 0.3), width=max(2, int(w / 90)))
    return (w / 2, h * 0.5, w * 0.5, h * 0.08) if t < 0.5 else None


def tub(img, e):
    """Bathtub pieces: the back (inside), the front (rim and side) and the water layers. `band` is
    the part of the picture the tub fills; the front's side runs on to the picture's bottom, so
    whatever stands in the tub is hidden below the rim."""
    w, h = img.size
    part = par(e, "part", "front")
    c = col(e, 0, "#fafafa")
    top, bottom = par(e, "band", [0.0, 1.0])

    def y(f):
        return h * (top + (bottom - top) * f)

    d = ImageDraw.Draw(img)
    if part == "back":
        ellipse(img, (w * 0.04, y(0.1), w * 0.96, y(0.6)), mix(c, "#b0bec5", 0.5))
    elif part == "water":
        water = rgba(col(e, 0, "#4fc3f7"), 170)
        d.ellipse((w * 0.08, y(0.18 + par(e, "level", 0.0)), w * 0.92, y(0.62)), fill=water)
        for i in range(5):
            x = w * (0.2 + 0.15 * i)
            d.arc((x - 20, y(0.3), x + 20, y(0.36)), 0, 180, fill=(255, 255, 255, 200), width=3)
    else:
        side = h - 2 if bottom < 1.0 else y(0.86)
        shaded(img, (w * 0.02, y(0.36), w * 0.98, side), c, radius=int((y(1) - y(0)) * 0.2))
        d.rounded_rectangle((w * 0.02, y(0.33), w * 0.98, y(0.42)), int((y(1) - y(0)) * 0.04),
                            fill=lighter(c, 0.3), outline=rgba("#90a4ae"), width=3)
        if bottom >= 1.0:
            for x in (0.12, 0.82):
                shaded(img, (w * x, y(0.82), w * (x + 0.06), y(0.98)), "#ffca28")
        return (w / 2, y(0.62), w * 0.5, (y(1) - y(0)) * 0.12)
    return None


def sink(img, e):
    """A washbasin on a pedestal (the hub's picture) or the basin seen from close up."""
    w, h = img.size
    c = col(e, 0, "#eceff1")
    if par(e, "pedestal", False):
        shaded(img, (w * 0.38, h * 0.4, w * 0.62, h * 0.98), mix(c, "#b0bec5", 0.3))
        shaded(img, (w * 0.05, h * 0.28, w * 0.95, h * 0.5), c, radius=int(h * 0.08))
        shaded(img, (w * 0.3, h * 0.02, w * 0.7, h * 0.26), "#b3e5fc", radius=int(w * 0.06))
        shaded(img, (w * 0.44, h * 0.2, w * 0.56, h * 0.3), "#b0bec5")
        return (w / 2, h * 0.39, w * 0.7, h * 0.08)
    y0, y1 = par(e, "band", [0.0, 1.0])
    y0, y1 = h * y0, h * y1
    bh = y1 - y0
    shaded(img, (w * 0.02, y0 + bh * 0.1, w * 0.98, y0 + bh * 0.9), c, radius=int(bh * 0.3))
    ellipse(img, (w * 0.12, y0 + bh * 0.18, w * 0.88, y0 + bh * 0.55), mix(c, "#90a4ae", 0.5))
    return (w / 2, y0 + bh * 0.72, w * 0.6, bh * 0.14)


def tap(img, e):
    """A wall tap: the body with its knob on the right, the spout reaching left and turning down
    to its mouth at (0.09, 0.41) of the picture, where the water comes out; a stream when on."""
    w, h = img.size
    c = col(e, 0, "#b0bec5")
    on = par(e, "on")
    if on:
        d = ImageDraw.Draw(img)
        d.rectangle((w * 0.04, h * 0.4, w * 0.14, h), fill=rgba("#4fc3f7", 200))
    shaded(img, (w * 0.5, h * 0.14, w * 0.9, h * 0.56), c, radius=int(w * 0.08))
    shaded(img, (w * 0.04, h * 0.16, w * 0.56, h * 0.3), c, radius=int(h * 0.06))
    shaded(img, (w * 0.02, h * 0.18, w * 0.16, h * 0.42), c, radius=int(w * 0.05))
    shaded(img, (w * 0.62, h * 0.56, w * 0.78, h * 0.72), darker(c, 0.2))
    ellipse(img, (w * 0.55, h * 0.0, w * 0.85, h * 0.18), "#ef5350" if on else "#42a5f5")
    return None


def glass(img, e):
    """A tumbler; the fill frames raise the water from empty to full."""
    w, h = img.size
    fill = e.get("t", 0.0) if par(e, "animate", True) else par(e, "fill", 0.0)
    d = ImageDraw.Draw(img)
    top, bottom = (w * 0.06, w * 0.94), (w * 0.18, w * 0.82)
    d.polygon([(top[0], h * 0.05), (top[1], h * 0.05), (bottom[1], h * 0.95), (bottom[0], h * 0.95)],
              fill=rgba(col(e, 0, "#e1f5fe"), 90), outline=rgba("#0277bd"))
    if fill > 0:
        y = h * (0.95 - 0.8 * fill)
        f = (y - h * 0.05) / (h * 0.9)
        d.polygon([(top[0] + (bottom[0] - top[0]) * f, y), (top[1] - (top[1] - bottom[1]) * f, y),
                   (bottom[1], h * 0.95), (bottom[0], h * 0.95)], fill=rgba("#29b6f6", 210))
    d.line([(top[0], h * 0.05), (bottom[0], h * 0.95), (bottom[1], h * 0.95), (top[1], h * 0.05)],
           fill=rgba("#0277bd"), width=line_width(w, h))
    d.line([(w * 0.24, h * 0.15), (w * 0.3, h * 0.8)], fill=(255, 255, 255, 200), width=line_width(w, h))
    return None


def brush(img, e):
    """A toothbrush lying flat, its head to the left (p.head: where the head starts, as a fraction
    of the width, the handle running on to the right end); paste on the bristles when loaded."""
    w, h = img.size
    c = col(e, 0, "#26a69a")
    x0 = par(e, "head", 0.02)
    shaded(img, (w * (x0 + 0.23), h * 0.4, w * 0.98, h * 0.7), c, radius=int(h * 0.15))
    shaded(img, (w * x0, h * 0.45, w * (x0 + 0.28), h * 0.7), c, radius=int(h * 0.1))
    d = ImageDraw.Draw(img)
    for i in range(8):
        x = w * (x0 + 0.02 + i * 0.032)
        d.rectangle((x, h * 0.18, x + w * 0.02, h * 0.46), fill=rgba("#ffffff"), outline=rgba("#90a4ae"))
    if par(e, "paste"):
        ellipse(img, (w * (x0 + 0.01), h * 0.02, w * (x0 + 0.28), h * 0.24), "#e0f7fa", outline="#4dd0e1")
    return (w * (x0 + 1.21) / 2, h * 0.55, w * (0.75 - x0) * 0.82, h * 0.22)


def tube(img, e):
    """A toothpaste tube lying flat, cap to the left; p.length is how much of the picture's
    length it fills from the right end (the cap sits at the left end of that stretch)."""
    w, h = img.size
    c = col(e, 0, "#1e88e5")
    x = w * (1 - par(e, "length", 1.0))
    length = w - x
    polygon(img, [(x + length * 0.18, h * 0.2), (w * 0.98, h * 0.05), (w * 0.98, h * 0.95),
                  (x + length * 0.18, h * 0.8)], c)
    shaded(img, (x + length * 0.02, h * 0.3, x + length * 0.2, h * 0.7), "#eceff1", radius=int(h * 0.1))
    d = ImageDraw.Draw(img)
    d.rectangle((x + length * 0.45, h * 0.3, x + length * 0.8, h * 0.7), fill=rgba("#ffffff", 220))
    return (x + length * 0.62, h * 0.5, length * 0.32, h * 0.3)


def paste(img, e):
    """A ribbon of toothpaste hanging from the tube's cap, drawn in the tube's own picture (the
    cap at p.cap of its height): the frames lengthen it down to p.reach, where it curls up."""
    w, h = img.size
    t = e.get("t", 1.0)
    top, reach = par(e, "cap", 0.62), par(e, "reach", 0.72)
    end = top + (reach - top) * t
    c = col(e, 0, "#e0f7fa")
    shaded(img, (w * 0.42, h * top, w * 0.58, h * end), c, radius=int(w * 0.08), outline="#4dd0e1")
    if t >= 0.6:
        r = w * 0.16 * (0.5 + t / 2)
        ellipse(img, (w / 2 - r * 2, h * end - r, w / 2 + r * 2, h * end + r * 0.6), c, outline="#4dd0e1")
    return None


def lather(img, e):
    """A heap of shampoo lather: round bubbles of two colours piled over each other."""
    w, h = img.size
    light, deep = col(e, 0, "#fce4ec"), col(e, 1, "#f06292")
    spots = [(0.2, 0.6, 0.2), (0.4, 0.45, 0.24), (0.62, 0.5, 0.22), (0.8, 0.62, 0.18), (0.3, 0.72, 0.18),
             (0.52, 0.72, 0.2), (0.7, 0.76, 0.16), (0.5, 0.3, 0.18)]
    for x, y, r in spots:
        rx, ry = w * r / 2, h * r
        ellipse(img, (w * x - rx, h * y - ry, w * x + rx, h * y + ry), light, outline=deep)
        ellipse(img, (w * x - rx * 0.5, h * y - ry * 0.6, w * x - rx * 0.1, h * y - ry * 0.2), "#ffffff")
    return None


def teeth(img, e):
    """A row of teeth, white or stained yellow."""
    w, h = img.size
    c = col(e, 0, "#ffffff")
    n = par(e, "count", 6)
    tw = (w - 4) / n
    for i in range(n):
        shaded(img, (2 + i * tw, 2, 2 + (i + 1) * tw - 2, h - 2), c, radius=int(tw * 0.3), outline="#8d6e63")
    if par(e, "stains"):
        d = ImageDraw.Draw(img)
        for i in range(n):
            d.ellipse((i * tw + tw * 0.3, h * 0.3, i * tw + tw * 0.7, h * 0.6), fill=rgba("#c0a000", 200))
    return None


def mouth(img, e):
    """A wide open mouth: lips around a dark inside and a tongue."""
    w, h = img.size
    ellipse(img, (2, 2, w - 2, h - 2), col(e, 0, "#e57373"))
    ellipse(img, (w * 0.08, h * 0.1, w * 0.92, h * 0.9), "#4a0e0e")
    ellipse(img, (w * 0.3, h * 0.5, w * 0.7, h * 0.85), "#f06292")
    return None


def splash(img, e):
    w, h = img.size
    c = col(e, 0, "#4fc3f7")
    for i in range(9):
        a = math.pi * (0.1 + 0.8 * i / 8)
        x, y = w / 2 - math.cos(a) * w * 0.38, h * 0.9 - math.sin(a) * h * 0.7
        ellipse(img, (x - w * 0.07, y - h * 0.07, x + w * 0.07, y + h * 0.07), c)
    ellipse(img, (w * 0.2, h * 0.7, w * 0.8, h * 0.98), c)
    return None


def towel(img, e):
    """A folded towel; in use it is crumpled in a hand-sized lump."""
    w, h = img.size
    c = col(e, 0, "#ffb74d")
    shaded(img, (w * 0.04, h * 0.1, w * 0.96, h * 0.9), c, radius=int(min(w, h) * par(e, "round", 0.12)))
    d = ImageDraw.Draw(img)
    for y in (0.25, 0.75):
        d.rectangle((w * 0.06, h * y - h * 0.05, w * 0.94, h * y + h * 0.05), fill=lighter(c, 0.4))
    return mid(w, h, 0.22)


def tray(img, e):
    """A flat tray or plate seen from the side and above."""
    w, h = img.size
    c = col(e, 0, "#bcaaa4")
    ellipse(img, (2, h * 0.2, w - 2, h - 2), darker(c, 0.2))
    ellipse(img, (w * 0.04, h * 0.05, w * 0.96, h * 0.85), c)
    ellipse(img, (w * 0.15, h * 0.2, w * 0.85, h * 0.7), lighter(c, 0.3))
    return None


def bottle(img, e):
    """A bottle with a cap and a label band."""
    w, h = img.size
    c = col(e, 0, "#ab47bc")
    shaded(img, (w * 0.34, h * 0.02, w * 0.66, h * 0.2), col(e, 1, "#fafafa"), radius=int(w * 0.08))
    shaded(img, (w * 0.1, h * 0.16, w * 0.9, h * 0.98), c, radius=int(w * 0.25))
    d = ImageDraw.Draw(img)
    d.rectangle((w * 0.12, h * 0.45, w * 0.88, h * 0.72), fill=rgba("#ffffff", 230))
    return (w / 2, h * 0.585, w * 0.72, h * 0.2)


def soap(img, e):
    w, h = img.size
    shaded(img, (w * 0.04, h * 0.2, w * 0.96, h * 0.85), col(e, 0, "#f48fb1"), radius=int(h * 0.3))
    d = ImageDraw.Draw(img)
    d.ellipse((w * 0.2, h * 0.28, w * 0.5, h * 0.42), fill=(255, 255, 255, 150))
    return mid(w, h, 0.2)


def shower(img, e):
    """A hand shower: a handle with a round head at its top, spraying when in use."""
    w, h = img.size
    c = col(e, 0, "#90a4ae")
    shaded(img, (w * 0.38, h * 0.3, w * 0.62, h * 0.98), c, radius=int(w * 0.1))
    ellipse(img, (w * 0.05, h * 0.02, w * 0.95, h * 0.36), c)
    d = ImageDraw.Draw(img)
    for i in range(7):
        x = w * (0.2 + 0.1 * i)
        d.ellipse((x - 4, h * 0.22, x + 4, h * 0.3), fill=rgba("#263238"))
    return None


def stand(img, e):
    """The toothbrush cup on the washbasin shelf (back: the cup, front: its lip)."""
    w, h = img.size
    c = col(e, 0, "#ffca28")
    if par(e, "part") == "front":
        shaded(img, (w * 0.08, h * 0.55, w * 0.92, h * 0.98), c, radius=int(w * 0.15))
        return (w / 2, h * 0.78, w * 0.7, h * 0.16)
    shaded(img, (w * 0.1, h * 0.3, w * 0.9, h * 0.98), darker(c, 0.25), radius=int(w * 0.15))
    return None


def bow(img, e):
    """A bow seen from the side, shooting to the right: the stave bulges right and the string,
    on the left, is drawn further back frame after frame (six steps of 45 units)."""
    w, h = img.size
    t = e.get("t", 0.0)
    d = ImageDraw.Draw(img)
    c = rgba(col(e, 0, "#8d5524"))
    lw = max(6, int(w * 0.045))
    tip_x, grip_x = w * 0.62, w * 0.95
    control_x = 2 * grip_x - tip_x  # a quadratic curve from tip to tip that reaches the grip halfway
    stave = [((1 - s) ** 2 * tip_x + 2 * s * (1 - s) * control_x + s * s * tip_x, h * (0.03 + 0.94 * s))
             for s in (i / 32 for i in range(33))]
    d.line(stave, fill=darker(c, 0.4), width=lw + 4, joint="curve")
    d.line(stave, fill=c, width=lw, joint="curve")
    top, bottom = stave[0], stave[-1]
    pull = (tip_x - t * w * 0.5625, h / 2)
    d.line([top, pull, bottom], fill=rgba("#eeeeee"), width=3)
    grip_y = h / 2
    d.rectangle((grip_x - lw, grip_y - h * 0.06, grip_x + lw * 0.3, grip_y + h * 0.06), fill=rgba("#3e2723"))
    return None


def arrow_shaft(img, e):
    """An arrow lying flat, its head to the right."""
    w, h = img.size
    d = ImageDraw.Draw(img)
    d.rectangle((w * 0.1, h * 0.44, w * 0.84, h * 0.56), fill=rgba(col(e, 0, "#a1887f")))
    polygon(img, [(w * 0.8, h * 0.15), (w - 2, h / 2), (w * 0.8, h * 0.85)], "#b0bec5")
    for dy in (-1, 1):
        polygon(img, [(2, h / 2 + dy * h * 0.45), (w * 0.16, h / 2), (w * 0.22, h / 2 + dy * h * 0.05)],
                col(e, 1, "#e53935"))
    return None


def stairs(img, e):
    """Escalator steps; the second frame shifts the treads by half a step."""
    w, h = img.size
    n = 7
    t = e.get("step", 0) * 0.5
    c = col(e, 0, "#90a4ae")
    for i in range(n):
        f = (i + t) / n
        x = w * f
        y = h * (1 - f)
        shaded(img, (x, y - h / n, min(w, x + w / n + 2), h), c, radius=2)
    return None


def fish(img, e):
    w, h = img.size
    c = col(e, 0, "#ff7043")
    polygon(img, [(w * 0.02, h * 0.15), (w * 0.25, h * 0.5), (w * 0.02, h * 0.85)], darker(c, 0.1))
    ellipse(img, (w * 0.18, h * 0.12, w * 0.98, h * 0.88), c)
    d = ImageDraw.Draw(img)
    d.ellipse((w * 0.76, h * 0.35, w * 0.86, h * 0.5), fill=(255, 255, 255, 255), outline=rgba("#000000"))
    d.ellipse((w * 0.79, h * 0.39, w * 0.84, h * 0.47), fill=rgba("#000000"))
    for i in range(3):
        x = w * (0.45 + 0.1 * i)
        d.arc((x - w * 0.06, h * 0.3, x + w * 0.06, h * 0.7), 270, 90, fill=darker(c, 0.3), width=3)
    return None
