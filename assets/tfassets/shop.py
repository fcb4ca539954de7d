"""Painters of the shopping level: the escalator, the shop's shelf units, the trolley and the
wish bubble. The shelves and the escalator's front are drawn over the boy, so they leave the
middle of the screen clear."""
from PIL import ImageDraw

from .draw import darker, ellipse, mix, polygon, rgba, shaded
from .margins import View
from .shapes import col, par

# The escalator climbs from its foot to its head (screen units, y up), as the boy rides it.
FOOT, HEAD = (470, 135), (820, 420)


def _screen(h, x, y):
    return (x, h - y)


def escalator(img, e):
    """p.part: "steps" (frames shift the treads), "back" (the truss and the upper floor) or
    "front" (the glass side and the handrail)."""
    w, h = img.size
    part = par(e, "part", "steps")
    d = ImageDraw.Draw(img)
    (fx, fy), (hx, hy) = _screen(h, *FOOT), _screen(h, *HEAD)
    if part == "back":
        shaded(img, (0, hy - 4, hx + 30, hy + 26), "#b0bec5", radius=4)
        polygon(img, [(fx - 60, fy + 30), (fx - 60, fy - 10), (hx, hy - 4), (hx + 80, hy - 4), (hx + 80, hy + 40),
                      (fx + 40, fy + 30)], "#78909c")
        return None
    if part == "front":
        glass = [(fx - 50, fy), (fx - 50, fy - 150), (hx + 20, hy - 170), (hx + 70, hy - 170), (hx + 70, hy), (fx, fy)]
        d.polygon(glass, fill=(200, 235, 255, 70), outline=rgba("#90a4ae"))
        d.line([(fx - 70, fy - 140), (fx - 50, fy - 150), (hx + 20, hy - 170), (hx + 80, hy - 170)],
               fill=rgba("#212121"), width=14, joint="curve")
        polygon(img, [(fx - 70, fy + 40), (fx - 70, fy + 4), (fx, fy + 4), (hx, hy + 4), (hx + 80, hy + 4), (hx + 80, hy + 44),
                      (fx + 60, fy + 40)], col(e, 0, "#455a64"))
        return None
    c = col(e, 0, "#90a4ae")
    n = 14
    step_w, step_h = (hx - fx) / n, (fy - hy) / n
    shift = e.get("step", 0) * 0.5
    for i in range(-1, n + 1):
        f = (i + shift) / n
        x, y = fx + (hx - fx) * f, fy + (hy - fy) * f
        if x < fx - 20 or x > hx + 10:
            continue
        d.rectangle((x, y - step_h - 6, x + step_w, y + 6), fill=rgba(c if i % 2 else darker(c, 0.15)))
        d.line([(x, y - step_h - 6), (x + step_w, y - step_h - 6)], fill=rgba("#eceff1"), width=4)
    return None


# Shelf boards (screen y of the board's top, y up) of the left and right shelf units.
LEFT_BOARDS = (440, 300, 170, 50)
RIGHT_BOARDS = (430, 320, 160)
LEFT_UNIT, RIGHT_UNIT = (10, 340), (730, 1130)


def shelves(img, e, origin=(0, 0)):
    """The two shelf units left and right of the aisle; p.part "back" is their back boards and
    "front" the boards the goods stand on. They stand where they are on a full-screen picture,
    its margins left clear."""
    v = View.of(img, e, origin)
    h = v.h
    c = col(e, 0, "#8d6e63")
    front = par(e, "part") == "front"
    for (x0, x1), boards in ((LEFT_UNIT, LEFT_BOARDS), (RIGHT_UNIT, RIGHT_BOARDS)):
        if not front:
            shaded(img, v.box(x0, h - 600, x1, h - 10), mix(c, "#fff3e0", 0.55), radius=8)
            for x in (x0, x1 - 20):
                shaded(img, v.box(x, h - 610, x + 20, h - 4), darker(c, 0.2), radius=4)
            continue
        for y in boards:
            shaded(img, v.box(x0, h - y, x1, h - y + 22), c, radius=4)
            for x in range(x0 + 30, x1 - 30, 110):
                ImageDraw.Draw(img).rectangle(v.box(x, h - y + 22, x + 34, h - y + 38), fill=rgba("#fff59d"),
                                              outline=darker(c, 0.3))
    return None


def trolley(img, e):
    """The shopping trolley, handle on the left: its back (frame, basket back and handle) or its
    front (the wire mesh of the basket, drawn over the goods)."""
    w, h = img.size
    d = ImageDraw.Draw(img)
    c = rgba(col(e, 0, "#90a4ae"))
    basket = [(w * 0.16, h * 0.2), (w * 0.98, h * 0.2), (w * 0.86, h * 0.62), (w * 0.26, h * 0.62)]
    if par(e, "part") == "front":
        for i in range(9):
            f = i / 8
            top = (basket[0][0] + (basket[1][0] - basket[0][0]) * f, basket[0][1])
            bottom = (basket[3][0] + (basket[2][0] - basket[3][0]) * f, basket[3][1])
            d.line([top, bottom], fill=c, width=5)
        for f in (0.0, 0.33, 0.66, 1.0):
            y = basket[0][1] + (basket[3][1] - basket[0][1]) * f
            x0 = basket[0][0] + (basket[3][0] - basket[0][0]) * f
            x1 = basket[1][0] + (basket[2][0] - basket[1][0]) * f
            d.line([(x0, y), (x1, y)], fill=c, width=6)
        return None
    d.polygon(basket, fill=(176, 190, 197, 90))
    d.line([(w * 0.02, h * 0.06), (w * 0.16, h * 0.2), (w * 0.26, h * 0.62), (w * 0.3, h * 0.74)], fill=c, width=12)
    shaded(img, (0, h * 0.02, w * 0.1, h * 0.1), "#e53935", radius=8)
    d.line([(w * 0.26, h * 0.74), (w * 0.96, h * 0.74)], fill=c, width=12)
    return None


def wish_bubble(img, e):
    """A thought bubble: its round body centred on p.centre (picture units, y up, where the scene
    puts the wished thing) and small puffs trailing to the bottom-right corner."""
    w, h = img.size
    cx, cy = par(e, "centre")
    cy = h - cy
    rx, ry = par(e, "radius")
    c = col(e, 0, "#ffffff")
    ellipse(img, (cx - rx, cy - ry, cx + rx, cy + ry), c, outline="#90a4ae", width=6)
    for f, r in ((0.35, 0.16), (0.65, 0.1), (0.9, 0.06)):
        x = cx + rx * 0.55 + (w * 0.95 - cx - rx * 0.55) * f
        y = cy + ry * 0.6 + (h * 0.95 - cy - ry * 0.6) * f
        s = min(rx, ry) * r * 2
        ellipse(img, (x - s, y - s, x + s, y + s), c, outline="#90a4ae", width=4)
    return None
