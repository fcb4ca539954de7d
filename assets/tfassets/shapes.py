"""Painters of props, buttons and panels. Each draws one kind of thing into a transparent picture
and returns where its label goes: (centre x, centre y, max width, max height), or None for no label."""
import math

from PIL import Image, ImageDraw

from .draw import (canvas, darker, ellipse, lighter, line_width, mix, polygon, rgba, shaded,
                   text, vgradient)


def col(e, i, default="#888888"):
    colours = e.get("colors", [])
    return colours[i] if i < len(colours) else default


def par(e, key, default=None):
    return e.get("p", {}).get(key, default)


def mid(w, h, frac=0.22):
    return (w / 2, h / 2, w * 0.84, h * frac)


def rrect(img, e):
    """A rounded box; p.top: the share of the picture's height it fills from the top (the rest
    stays clear, which lifts the box above a low anchor point)."""
    w, full = img.size
    h = int(full * par(e, "top", 1.0))
    m = line_width(w, h)
    shaded(img, (m, m, w - m, h - m), col(e, 0), radius=int(min(w, h) * par(e, "round", 0.22)))
    return (w / 2, h / 2, w * 0.84, full * 0.3)


def oval(img, e):
    w, h = img.size
    m = line_width(w, h)
    ellipse(img, (m, m, w - m, h - m), col(e, 0))
    return mid(w, h, 0.26)


def _star_points(cx, cy, r_out, r_in, n=5, turn=0.0):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.pi * i / n - math.pi / 2 + turn
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def star(img, e):
    w, h = img.size
    pts = _star_points(w / 2, h * 0.53, min(w, h) * 0.47, min(w, h) * 0.2)
    if par(e, "hollow"):
        polygon(img, pts, (90, 80, 80, 160), outline=col(e, 0), width=line_width(w, h) * 2)
    else:
        polygon(img, pts, col(e, 0))
    return None if not e.get("label") else mid(w, h, 0.16)


def poly(img, e):
    """Regular polygon: diamond (4), triangle (3), hexagon (6)..."""
    w, h = img.size
    n = par(e, "sides", 6)
    pts = [(w / 2 + w * 0.46 * math.sin(2 * math.pi * i / n), h / 2 - h * 0.46 * math.cos(2 * math.pi * i / n))
           for i in range(n)]
    polygon(img, pts, col(e, 0))
    return mid(w, h, 0.22)


def button(img, e):
    """A glossy pill or rounded button; locked buttons are grey with a padlock."""
    w, h = img.size
    m = line_width(w, h)
    shaded(img, (m, m + h * 0.06, w - m, h - m), darker(col(e, 0), 0.5), radius=int(min(w, h) * 0.3))
    shaded(img, (m, m, w - m, h - m - h * 0.06), col(e, 0), radius=int(min(w, h) * 0.3))
    d = ImageDraw.Draw(img)
    d.rounded_rectangle((w * 0.15, h * 0.12, w * 0.85, h * 0.32), int(h * 0.1), fill=(255, 255, 255, 70))
    if par(e, "lock"):
        lx, ly, s = w * 0.78, h * 0.74, min(w, h) * 0.18
        d.arc((lx - s * 0.6, ly - s * 1.4, lx + s * 0.6, ly - s * 0.1), 180, 360, fill=rgba("#ffd54f"),
              width=max(2, int(s / 4)))
        d.rounded_rectangle((lx - s, ly - s * 0.6, lx + s, ly + s * 0.8), int(s / 4), fill=rgba("#ffb300"),
                            outline=rgba("#6d4c00"), width=2)
    return mid(w, h, 0.42)


def round_button(img, e):
    w, h = img.size
    m = line_width(w, h)
    ellipse(img, (m, m + h * 0.05, w - m, h - m), darker(col(e, 0), 0.5))
    ellipse(img, (m, m, w - m, h - m - h * 0.05), col(e, 0))
    d = ImageDraw.Draw(img)
    d.ellipse((w * 0.25, h * 0.1, w * 0.75, h * 0.32), fill=(255, 255, 255, 80))
    return (w / 2, h * 0.48, w * 0.64, h * 0.4)


def board(img, e):
    """A popup board: a wooden frame around a light panel, with its title at the top and, where
    the board carries switches, the caption of each row (p.rows: [caption, x, y] in the board's
    own units, y from the bottom as the game places things)."""
    w, h = img.size
    m = line_width(w, h)
    shaded(img, (m, m, w - m, h - m), col(e, 0, "#a0673a"), radius=int(min(w, h) * 0.1))
    inset = min(w, h) * 0.07
    shaded(img, (inset, inset * 1.9, w - inset, h - inset), col(e, 1, "#fff3d6"), radius=int(min(w, h) * 0.07))
    for caption, x, y in par(e, "rows", []):
        text(img, caption, (x, h - y), w * 0.4, h * 0.12, fill=rgba("#5d4037"), stroke=rgba("#fff3d6"))
    return (w / 2, inset * 1.0, w * 0.6, inset * 1.3)


def panel(img, e):
    w, h = img.size
    m = line_width(w, h)
    c = rgba(col(e, 0, "#5d8aa8"), par(e, "alpha", 215))
    d = ImageDraw.Draw(img)
    d.rounded_rectangle((m, m, w - m, h - m), int(min(w, h) * 0.12), fill=c, outline=darker(c, 0.5), width=m * 2)
    d.rounded_rectangle((m * 4, m * 4, w - m * 4, h - m * 4), int(min(w, h) * 0.1), outline=lighter(c, 0.5), width=m)
    return (w / 2, h - m * 8, w * 0.8, min(h * 0.08, 40))


def bar(img, e):
    w, h = img.size
    d = ImageDraw.Draw(img)
    vgradient(img, (0, 0, w, h), lighter(col(e, 0), 0.4), darker(col(e, 0), 0.2))
    step = max(8, min(w, h))
    for x in range(-h, w + h, step):
        d.polygon([(x, 0), (x + step / 2, 0), (x + step / 2 - h, h), (x - h, h)], fill=(255, 255, 255, 40))
    return None


def bar_back(img, e):
    """The frame of a progress bar; its inner groove is the size of the matching bar plus a rim."""
    w, h = img.size
    m = line_width(w, h)
    shaded(img, (m, m, w - m, h - m), col(e, 0, "#6d4c41"), radius=int(min(w, h) * 0.4))
    gw, gh = par(e, "groove", [w - 4 * m, h - 4 * m])
    d = ImageDraw.Draw(img)
    d.rounded_rectangle(((w - gw) / 2 - 2, (h - gh) / 2 - 2, (w + gw) / 2 + 2, (h + gh) / 2 + 2),
                        int(min(gw, gh) * 0.3), fill=rgba("#2b1d16"))
    return None


def ring(img, e):
    w, h = img.size
    d = ImageDraw.Draw(img)
    lw = max(4, int(min(w, h) * 0.09))
    d.ellipse((lw, lw, w - lw, h - lw), outline=darker(col(e, 0), 0.4), width=lw + 4)
    d.ellipse((lw + 2, lw + 2, w - lw - 2, h - lw - 2), outline=rgba(col(e, 0)), width=lw)
    return None


def arrow(img, e):
    """An arrow pointing to the top edge of its picture."""
    w, h = img.size
    pts = [(w / 2, 2), (w - 3, h * 0.45), (w * 0.68, h * 0.45), (w * 0.68, h - 3), (w * 0.32, h - 3),
           (w * 0.32, h * 0.45), (3, h * 0.45)]
    polygon(img, pts, col(e, 0, "#ffeb3b"), outline=col(e, 1, "#e65100"))
    return None


def hand(img, e):
    """A pointing hand whose fingertip is the middle of the top edge."""
    w, h = img.size
    skin, ink = col(e, 0, "#ffd7b0"), col(e, 1, "#8d5524")
    fw = w * 0.2
    shaded(img, (w / 2 - fw / 2, 1, w / 2 + fw / 2, h * 0.62), skin, radius=int(fw / 2), outline=ink)
    shaded(img, (w * 0.14, h * 0.42, w * 0.9, h * 0.92), skin, radius=int(w * 0.2), outline=ink)
    for i in range(3):
        x = w * 0.56 + i * w * 0.11
        shaded(img, (x - w * 0.02, h * 0.4, x + w * 0.1, h * 0.62), skin, radius=int(w * 0.05), outline=ink)
    shaded(img, (w * 0.02, h * 0.5, w * 0.3, h * 0.7), skin, radius=int(w * 0.08), outline=ink)
    shaded(img, (w * 0.22, h * 0.86, w * 0.82, h * 0.999), col(e, 2, "#42a5f5"), radius=int(w * 0.05))
    d = ImageDraw.Draw(img)
    d.ellipse((w / 2 - fw * 0.3, h * 0.03, w / 2 + fw * 0.3, h * 0.12), fill=lighter(skin, 0.5))
    return None


def black(img, e):
    # The dimmer of the popups and the dark room: two-thirds black, so a dimmer faded fully
    # in still shows the scene beneath it, darkened.
    img.paste((0, 0, 0, 170), (0, 0) + img.size)
    return None


def cloud(img, e):
    """A puffy cloud: the outline of the puffs' union first, then their white fill over it."""
    w, h = img.size
    c = col(e, 0, "#ffffff")
    puffs = ((0.02, 0.4, 0.4, 0.95), (0.2, 0.1, 0.62, 0.9), (0.45, 0.25, 0.8, 0.92), (0.62, 0.45, 0.98, 0.95))
    d = ImageDraw.Draw(img)
    rim = max(3, int(min(w, h) * 0.012))
    edge = rgba(mix(c, "#90a4ae", 0.6))
    for x0, y0, x1, y1 in puffs:
        d.ellipse((w * x0, h * y0, w * x1, h * y1), fill=edge)
    for x0, y0, x1, y1 in puffs:
        d.ellipse((w * x0 + rim, h * y0 + rim, w * x1 - rim, h * y1 - rim), fill=rgba(c))
    d.rectangle((w * 0.18, h * 0.5, w * 0.82, h * 0.88), fill=rgba(c))
    return None if not e.get("label") else mid(w, h, 0.2)


def balloon(img, e):
    w, h = img.size
    c = col(e, 0)
    ellipse(img, (w * 0.06, 2, w * 0.94, h * 0.8), c)
    polygon(img, [(w * 0.44, h * 0.82), (w * 0.56, h * 0.82), (w / 2, h * 0.78)], darker(c, 0.2))
    d = ImageDraw.Draw(img)
    d.ellipse((w * 0.22, h * 0.1, w * 0.42, h * 0.3), fill=lighter(c, 0.6))
    d.line([(w / 2, h * 0.82), (w * 0.44, h * 0.9), (w * 0.55, h * 0.99)], fill=rgba("#5d4037"), width=3)
    return (w / 2, h * 0.42, w * 0.7, h * 0.16)


def drop(img, e):
    w, h = img.size
    c = col(e, 0, "#4fc3f7")
    polygon(img, [(w / 2, 2), (w * 0.86, h * 0.55), (w * 0.14, h * 0.55)], c)
    ellipse(img, (w * 0.1, h * 0.3, w * 0.9, h - 2), c)
    d = ImageDraw.Draw(img)
    d.rectangle((w * 0.2, h * 0.45, w * 0.8, h * 0.6), fill=rgba(c))
    d.ellipse((w * 0.28, h * 0.5, w * 0.42, h * 0.7), fill=(255, 255, 255, 170))
    return None


def bubble(img, e):
    """A soap bubble: light rim, clear middle and a shine."""
    w, h = img.size
    c = rgba(col(e, 0, "#e1f5fe"), 110)
    d = ImageDraw.Draw(img)
    for i in range(int(par(e, "count", 1))):
        s = 1.0 if i == 0 else 0.55 - 0.12 * i
        ox = 0 if i == 0 else w * (0.6 if i % 2 else 0.05)
        oy = 0 if i == 0 else h * (0.05 + 0.3 * (i % 2))
        box = (ox + 2, oy + 2, ox + w * s - 2, oy + h * s - 2)
        d.ellipse(box, fill=c, outline=rgba(col(e, 1, "#81d4fa")), width=max(2, int(w * s / 18)))
        d.ellipse((box[0] + w * s * 0.2, box[1] + h * s * 0.15, box[0] + w * s * 0.42, box[1] + h * s * 0.35),
                  fill=(255, 255, 255, 220))
    return None


def glow(img, e):
    """A soft radial glow: lamp light, auras, particle dots."""
    w, h = img.size
    c = rgba(col(e, 0, "#fff59d"))
    steps = 24
    d = ImageDraw.Draw(img)
    for i in range(steps):
        f = i / steps
        a = int(c[3] * (f ** 1.6) * par(e, "strength", 1.0))
        d.ellipse((w / 2 * f, h / 2 * f, w - w / 2 * f, h - h / 2 * f), fill=c[:3] + (a,))
    return None


def rays(img, e):
    w, h = img.size
    d = ImageDraw.Draw(img)
    n = par(e, "count", 16)
    r = max(w, h)
    for i in range(n):
        a0 = 2 * math.pi * i / n
        a1 = a0 + math.pi / n
        d.polygon([(w / 2, h / 2), (w / 2 + r * math.cos(a0), h / 2 + r * math.sin(a0)),
                   (w / 2 + r * math.cos(a1), h / 2 + r * math.sin(a1))], fill=rgba(col(e, 0, "#fff176"), 150))
    mask = Image.new("L", img.size, 0)
    ImageDraw.Draw(mask).ellipse((0, 0, w, h), fill=255)
    img.putalpha(Image.composite(img.getchannel("A"), mask, mask))
    return None


def spark(img, e):
    w, h = img.size
    glow(img, e)
    polygon(img, _star_points(w / 2, h / 2, w * 0.48, w * 0.1, 4), lighter(col(e, 0, "#ffffff"), 0.6),
            outline=lighter(col(e, 0, "#ffffff"), 0.6), width=1)
    return None


def flame(img, e):
    w, h = img.size
    for c, s in ((col(e, 0, "#ff7043"), 1.0), (col(e, 1, "#ffca28"), 0.62)):
        pts = [(w / 2, h * (1 - 0.98 * s)), (w / 2 + w * 0.42 * s, h * 0.66), (w / 2, h - 2),
               (w / 2 - w * 0.42 * s, h * 0.66)]
        polygon(img, pts, c, outline=c, width=1)
        ellipse(img, (w / 2 - w * 0.4 * s, h - h * 0.62 * s, w / 2 + w * 0.4 * s, h - 2), c, outline=c, width=1)
    return None


def letters(img, e):
    """A floating letter (the sleeper's Z)."""
    w, h = img.size
    text(img, e.get("label", "Z"), (w / 2, h / 2), w * 0.95, h * 0.95, fill=rgba(col(e, 0, "#ffffff")),
         stroke=rgba(col(e, 1, "#3949ab")))
    return None


def title(img, e):
    """The game's name on a wooden sign hanging on two ropes from the top of the picture
    (p.sign: the sign's share of the height, at the bottom)."""
    w, h = img.size
    share = par(e, "sign", 1.0)
    top, sh = h * (1 - share), h * share
    shaded(img, (w * 0.02, top + sh * 0.15, w * 0.98, h - sh * 0.15), col(e, 0, "#8d5a2b"), radius=int(sh * 0.2))
    d = ImageDraw.Draw(img)
    for x in (0.15, 0.85):
        d.rectangle((w * x - 8, 0, w * x + 8, top + sh * 0.2), fill=rgba("#5d4037"))
    return (w / 2, top + sh / 2, w * 0.88, sh * 0.5)


def globe(img, e):
    w, h = img.size
    ellipse(img, (2, 2, w - 2, h - 2), col(e, 0, "#42a5f5"))
    d = ImageDraw.Draw(img)
    land = rgba(col(e, 1, "#66bb6a"))
    for x, y, r in ((0.3, 0.3, 0.14), (0.62, 0.22, 0.1), (0.7, 0.6, 0.16), (0.32, 0.7, 0.12), (0.5, 0.48, 0.07)):
        d.ellipse((w * (x - r), h * (y - r * 0.8), w * (x + r), h * (y + r * 0.8)), fill=land)
    return None


def car(img, e):
    """A side view of a car facing right, with windows, lights and wheel arches."""
    w, h = img.size
    c = col(e, 0, "#e53935")
    body = [(w * 0.02, h * 0.75), (w * 0.02, h * 0.45), (w * 0.22, h * 0.38), (w * 0.34, h * 0.08),
            (w * 0.7, h * 0.08), (w * 0.84, h * 0.36), (w * 0.98, h * 0.44), (w * 0.98, h * 0.75)]
    polygon(img, body, c)
    glass = rgba("#b3e5fc")
    polygon(img, [(w * 0.37, h * 0.14), (w * 0.52, h * 0.14), (w * 0.52, h * 0.38), (w * 0.27, h * 0.38)], glass)
    polygon(img, [(w * 0.55, h * 0.14), (w * 0.68, h * 0.14), (w * 0.79, h * 0.38), (w * 0.55, h * 0.38)], glass)
    d = ImageDraw.Draw(img)
    for x in (0.22, 0.8):
        d.ellipse((w * (x - 0.11), h * 0.55, w * (x + 0.11), h * 1.0), fill=rgba("#37474f"))
    if not par(e, "no_wheels"):
        for x in (0.22, 0.8):
            tyre_at(img, (w * x, h * 0.78), h * 0.2)
    d.rectangle((w * 0.93, h * 0.48, w * 0.98, h * 0.56), fill=rgba("#fff59d"))
    d.rectangle((w * 0.02, h * 0.48, w * 0.05, h * 0.56), fill=rgba("#ff5252"))
    d.line([(w * 0.53, h * 0.4), (w * 0.53, h * 0.72)], fill=darker(c, 0.5), width=line_width(w, h) // 2 + 1)
    return (w * 0.5, h * 0.57, w * 0.4, h * 0.14)


def tyre_at(img, centre, r, flat=False, hub="#cfd8dc"):
    cx, cy = centre
    ry = r * (0.8 if flat else 1.0)
    oy = r - ry
    ellipse(img, (cx - r * (1.1 if flat else 1), cy - ry + oy, cx + r * (1.1 if flat else 1), cy + r), "#263238")
    ellipse(img, (cx - r * 0.5, cy - r * 0.5 + oy, cx + r * 0.5, cy + r * 0.5 + oy), hub)
    d = ImageDraw.Draw(img)
    for i in range(5):
        a = 2 * math.pi * i / 5
        d.line([(cx, cy + oy), (cx + r * 0.45 * math.cos(a), cy + oy + r * 0.45 * math.sin(a))],
               fill=rgba("#607d8b"), width=max(1, int(r / 12)))


def tyre(img, e):
    w, h = img.size
    tyre_at(img, (w / 2, h / 2), min(w, h) / 2 - 2, flat=bool(par(e, "flat")), hub=col(e, 0, "#cfd8dc"))
    return None if not e.get("label") else (w / 2, h * 0.9, w * 0.9, h * 0.14)
