"""Painters of the garage level: the family car and its parts, the garage room, the cleaning
tools, the fuel and air pumps, the engine bay and the roadside repair kit.

The car is drawn in its own space (1500 x 560 units, y up from its bottom edge): the wheels,
headlight, windows, bonnet, fuel cap and door the scenes add as children sit where this
drawing leaves room for them."""
import math

from PIL import ImageDraw

from .draw import canvas, darker, ellipse, lighter, mix, polygon, rgba, shaded, vgradient
from .margins import View, band
from .shapes import _star_points, col, par, round_button, tyre_at
from .things import box, lw, pts

CAR_W, CAR_H = 1500.0, 560.0


def _car_xy(img, x, y):
    w, h = img.size
    return (x * w / CAR_W, h - y * h / CAR_H)


def _car_poly(img, points):
    return [_car_xy(img, x, y) for x, y in points]


def main_car(img, e):
    """Side view facing right; wheel arches at x 250 and 1248, glass and bonnet left for children."""
    c = col(e, 0, "#e53935")
    body = [(10, 60), (10, 300), (60, 335), (360, 345), (470, 520), (1000, 520), (1230, 360), (1470, 330),
            (1495, 260), (1495, 60)]
    polygon(img, _car_poly(img, body), c, width=6)
    d = ImageDraw.Draw(img)
    d.polygon(_car_poly(img, [(20, 70), (1485, 70), (1485, 140), (20, 140)]), fill=darker(c, 0.2))
    polygon(img, _car_poly(img, [(420, 345), (500, 480), (820, 480), (820, 345)]), "#b3e5fc", width=5)
    polygon(img, _car_poly(img, [(860, 345), (860, 480), (990, 480), (1200, 360)]), "#37474f", width=5)
    d.line(_car_poly(img, [(990, 340), (990, 90)]), fill=darker(c, 0.5), width=5)
    d.line(_car_poly(img, [(690, 340), (690, 90)]), fill=darker(c, 0.5), width=5)
    d.rectangle([_car_xy(img, 900, 270), _car_xy(img, 960, 250)], fill=rgba("#eceff1"))
    for x in (250, 1248):
        cx, cy = _car_xy(img, x, 46)
        r = 130 * img.size[0] / CAR_W
        d.pieslice((cx - r, cy - r, cx + r, cy + r), 180, 360, fill=rgba("#263238"))
    d.rectangle([_car_xy(img, 1470, 150), _car_xy(img, 1495, 110)], fill=rgba("#ffb300"))
    d.rectangle([_car_xy(img, 10, 260), _car_xy(img, 40, 200)], fill=rgba("#ff1744"))
    return None


def car_shadow(img, e):
    w, h = img.size
    d = ImageDraw.Draw(img)
    for i in range(8):
        f = i / 8
        d.ellipse((w * 0.02 + w * 0.04 * f, h * 0.1 + h * 0.3 * f, w * 0.98 - w * 0.04 * f, h * 0.9 - h * 0.3 * f),
                  fill=(20, 20, 30, 30 + 12 * i))
    return None


def window_glass(img, e):
    """The car's front window, shaped to the opening the body leaves at x 860-1200."""
    w, h = img.size
    poly = pts((0, 0, w, h), (0.01, 0.02), (0.33, 0.02), (0.9, 0.56), (0.01, 0.64))
    img.alpha_composite(_glass_layer(w, h, poly))
    return None


def _glass_layer(w, h, poly):
    layer = canvas(w, h)
    d = ImageDraw.Draw(layer)
    d.polygon(poly, fill=rgba("#b3e5fc", 210), outline=rgba("#546e7a"))
    d.line(poly + [poly[0]], fill=rgba("#546e7a"), width=max(3, w // 80))
    d.line([(w * 0.08, h * 0.85), (w * 0.2, h * 0.5)], fill=(255, 255, 255, 220), width=max(4, w // 40))
    return layer


SHARDS = [
    ((0.1, 0.1), (0.9, 0.3), (0.4, 0.95)), ((0.2, 0.05), (0.95, 0.6), (0.05, 0.8)),
    ((0.5, 0.02), (0.95, 0.95), (0.1, 0.7)), ((0.05, 0.3), (0.7, 0.05), (0.95, 0.9), (0.3, 0.8)),
]


def glass_shard(img, e):
    w, h = img.size
    poly = pts((0, 0, w, h), *SHARDS[(e["index"][-1] - 1) % len(SHARDS)])
    img.alpha_composite(_glass_layer(w, h, poly))
    return None


def bonnet(img, e):
    """The bonnet lid lying on the car's nose; open, it stands raised at the windscreen end."""
    w, h = img.size
    c = col(e, 0)
    if par(e, "open"):
        polygon(img, pts((0, 0, w, h), (0.08, 0.45), (0.95, 0.5), (0.95, 0.62), (0.08, 0.6)), "#263238")
        polygon(img, pts((0, 0, w, h), (0.02, 0.5), (0.3, 0.02), (0.42, 0.06), (0.14, 0.55)), c)
        ImageDraw.Draw(img).line(pts((0, 0, w, h), (0.08, 0.46), (0.32, 0.06)), fill=lighter(c, 0.4), width=4)
        return None
    polygon(img, pts((0, 0, w, h), (0.02, 0.15), (0.6, 0.3), (0.98, 0.55), (0.98, 0.85), (0.02, 0.85)), c)
    ImageDraw.Draw(img).line(pts((0, 0, w, h), (0.1, 0.4), (0.6, 0.5), (0.9, 0.7)), fill=lighter(c, 0.4), width=3)
    return None


def fuel_cap(img, e):
    w, h = img.size
    c = col(e, 0)
    d = ImageDraw.Draw(img)
    if par(e, "open"):
        ellipse(img, (w * 0.08, h * 0.08, w * 0.92, h * 0.92), "#212121")
        ellipse(img, (w * 0.3, h * 0.3, w * 0.7, h * 0.7), "#9e9e9e")
        d.ellipse((w * 0.4, h * 0.4, w * 0.6, h * 0.6), fill=rgba("#212121"))
        return None
    ellipse(img, (w * 0.08, h * 0.08, w * 0.92, h * 0.92), darker(c, 0.15))
    d.rectangle((w * 0.3, h * 0.44, w * 0.7, h * 0.56), fill=darker(c, 0.45))
    return None


def headlight(img, e):
    w, h = img.size
    c = col(e, 0, "#fff176")
    shaded(img, (2, 2, w - 2, h - 2), "#9e9e9e", radius=int(h * 0.4))
    ellipse(img, (w * 0.1, h * 0.14, w * 0.9, h * 0.86), c)
    d = ImageDraw.Draw(img)
    d.ellipse((w * 0.25, h * 0.24, w * 0.45, h * 0.5), fill=rgba("#ffffff"))
    return None


def mud(img, e):
    """Splats of mud: on the car (a few blobs) or round a tyre (a broken ring)."""
    w, h = img.size
    c = col(e, 0, "#6d4c41")
    n = e["index"][-1] if e.get("index") else 1
    d = ImageDraw.Draw(img)
    if par(e, "ring"):
        for i in range(14):
            a = 2 * math.pi * i / 14 + n
            r = 0.4 + 0.04 * ((i * 7 + n) % 3)
            x, y = w / 2 + w * r * math.cos(a), h / 2 + h * r * math.sin(a)
            s = w * (0.07 + 0.02 * ((i + n) % 3))
            d.ellipse((x - s, y - s, x + s, y + s), fill=rgba(c, 235))
        return None
    for i in range(6):
        x = w * (0.2 + 0.6 * (((i * 37 + n * 11) % 10) / 10))
        y = h * (0.25 + 0.5 * (((i * 53 + n * 7) % 10) / 10))
        s = min(w, h) * (0.14 + 0.05 * ((i + n) % 3))
        d.ellipse((x - s, y - s * 0.8, x + s, y + s * 0.8), fill=rgba(darker(c, 0.1 * (i % 2)), 235))
    return None


def foam(img, e):
    """A blanket of soap foam the size of the car's body."""
    w, h = img.size
    d = ImageDraw.Draw(img)
    k = 0
    for row in range(7):
        for i in range(22):
            k += 1
            x = w * (0.04 + 0.92 * i / 21) + (row % 2) * w * 0.02
            y = h * (0.12 + 0.76 * row / 6)
            if row < 2 and not 0.26 < i / 21 < 0.8:
                continue
            r = min(w, h) * (0.07 + 0.03 * ((k * 7) % 3))
            d.ellipse((x - r, y - r, x + r, y + r), fill=(255, 255, 255, 235), outline=rgba("#b3e5fc"), width=3)
            d.ellipse((x - r * 0.5, y - r * 0.6, x - r * 0.1, y - r * 0.2), fill=rgba("#e1f5fe"))
    return None


def web(img, e):
    w, h = img.size
    d = ImageDraw.Draw(img)
    ink = rgba(col(e, 0, "#eeeeee"), 230)
    cx, cy = w * (0.5 + 0.05 * (e["index"][-1] - 2)), h * 0.45
    spokes = 9
    for i in range(spokes):
        a = 2 * math.pi * i / spokes
        d.line([(cx, cy), (cx + w * 0.5 * math.cos(a), cy + h * 0.5 * math.sin(a))], fill=ink, width=2)
    for r in (0.1, 0.2, 0.3, 0.42):
        ring = [(cx + w * r * math.cos(2 * math.pi * i / spokes), cy + h * r * math.sin(2 * math.pi * i / spokes))
                for i in range(spokes + 1)]
        d.line(ring, fill=ink, width=2)
    ellipse(img, (cx + w * 0.12, cy + h * 0.12, cx + w * 0.22, cy + h * 0.22), "#212121")
    return None


def shutter(img, e):
    """The roller door in the back wall's doorway, rolled up further frame after frame."""
    w, h = img.size
    x0, y0, x1, y1 = DOORWAY
    t = e.get("t", 0.0)
    bottom = y0 + (y1 - y0) * (1 - t)
    d = ImageDraw.Draw(img)
    c = col(e, 0, "#90a4ae")
    shaded(img, (w * x0 - 10, h * y0 - 30, w * x1 + 10, h * y0 + 8), "#546e7a", radius=8)
    if bottom - y0 > 0.01:
        vgradient(img, (w * x0, h * y0, w * x1, h * bottom), lighter(c, 0.2), darker(c, 0.1))
        for y in range(int(h * y0) + 14, int(h * bottom), 22):
            d.line([(w * x0, y), (w * x1, y)], fill=darker(c, 0.35), width=4)
        d.rectangle((w * x0, h * bottom - 16, w * x1, h * bottom), fill=darker(c, 0.4))
        d.rounded_rectangle((w * 0.47, h * bottom - 40, w * 0.53, h * bottom - 22), 6, fill=rgba("#37474f"))
    return None


# The back wall's doorway the shutter closes, in fractions of the 1136 x 640 screen.
DOORWAY = (0.08, 0.14, 0.92, 0.69)


def garage_room(img, e, origin=(0, 0)):
    """The room seen from inside: brick wall, the doorway onto the street, a concrete floor; the
    wall and the floor run on over a full-screen picture's margins."""
    v = View.of(img, e, origin)
    w, h = v.w, v.h
    wall = int(h * 0.69)
    band(img, v, 0, wall, "#bcaaa4", "#a1887f", above=True)
    d = ImageDraw.Draw(img)
    for y in range(math.floor(v.top / 34) * 34, wall, 34):
        for x in v.steps(80, -(y // 34 % 2) * 40):
            d.rectangle(v.box(x + 2, y + 2, x + 78, y + 32), outline=mix("#a1887f", "#5d4037", 0.35), width=2)
    x0, y0, x1, y1 = [v * s for v, s in zip(DOORWAY, (w, h, w, h))]
    vgradient(img, v.box(x0, y0, x1, y1 * 0.8), "#81d4fa", "#e1f5fe")
    d.rectangle(v.box(x0, y1 * 0.8, x1, y1), fill=rgba("#78909c"))
    for x in range(int(x0) + 30, int(x1), 120):
        d.rectangle(v.box(x, y1 * 0.9, x + 60, y1 * 0.9 + 6), fill=rgba("#ffffff"))
    band(img, v, wall, h, "#9e9e9e", "#616161", below=True)
    d.line([v.at(v.left, h * 0.69), v.at(v.right, h * 0.69)], fill=rgba("#424242"), width=6)
    return None


def garage_front(img, e, origin=(0, 0)):
    """What stands in front of the car: the doorway's frame and a beam with the sign, or (p.part
    = "shelf") the tool shelf on the right wall and the lamp hanging from the ceiling;
    transparent everywhere else. The beam and the walls beside the doorway run on over a
    full-screen picture's margins, the lamp's cord up to its top."""
    v = View.of(img, e, origin)
    w, h = v.w, v.h
    d = ImageDraw.Draw(img)
    if par(e, "part") == "shelf":
        shaded(img, v.box(w * 0.935, h * 0.3, w * 0.995, h * 0.33), "#6d4c41", radius=3)
        for i, c in enumerate(("#e53935", "#fdd835", "#1e88e5")):
            shaded(img, v.box(w * (0.94 + 0.018 * i), h * 0.22, w * (0.954 + 0.018 * i), h * 0.3), c, radius=3)
        d.line([v.at(w * 0.5, v.top), v.at(w * 0.5, h * 0.05)], fill=rgba("#424242"), width=4)
        d.chord(v.box(w * 0.46, h * 0.03, w * 0.54, h * 0.11), 180, 360, fill=rgba("#fff59d"), outline=rgba("#616161"))
        return None
    x0, y0, x1, _ = DOORWAY
    beam, wood = int(h * y0 - 20), "#6d4c41"
    band(img, v, 0, beam, lighter(wood, 0.3), darker(wood, 0.15), above=True)
    d.rectangle(v.box(v.left, beam - 1, v.right, beam), fill=darker(wood, 0.55))
    shaded(img, v.box(w * 0.38, 6, w * 0.62, h * y0 - 28), "#ffb300", radius=10)
    # Each wall's outer side lies past the canvas, so no outline closes it.
    for left, right in ((v.left - 10, w * x0 - 12), (w * x1 + 12, v.right + 10)):
        shaded(img, v.box(left, h * y0 - 24, right, h * 0.7), "#8d6e63", radius=0)
    return v.at(w / 2, h * y0 / 2 - 12) + (w * 0.2, h * y0 * 0.5)


def car_lift(img, e):
    """A scissor lift: platform across its middle, legs folding down out of sight."""
    w, h = img.size
    d = ImageDraw.Draw(img)
    y = h * 0.42
    for i in range(4):
        x = w * (0.12 + 0.2 * i)
        d.line([(x, y), (x + w * 0.2, h)], fill=rgba("#616161"), width=10)
        d.line([(x + w * 0.2, y), (x, h)], fill=rgba("#757575"), width=10)
    shaded(img, (w * 0.08, y - h * 0.05, w * 0.92, y + h * 0.05), col(e, 0, "#ffb300"), radius=6)
    for x in range(int(w * 0.1), int(w * 0.9), 60):
        d.polygon([(x, y - h * 0.04), (x + 30, y - h * 0.04), (x + 12, y + h * 0.04), (x - 18, y + h * 0.04)],
                  fill=rgba("#212121"))
    return None


def bin_part(img, e):
    """The dustbin: its back (inside and body) or its front, which hides the lower part of what
    is dropped in."""
    w, h = img.size
    c = col(e, 0, "#2e7d32")
    body = (w * 0.1, h * 0.12, w * 0.9, h * 0.98)
    if par(e, "part") == "front":
        d = ImageDraw.Draw(img)
        polygon(img, [(w * 0.06, h * 0.2), (w * 0.94, h * 0.2), (w * 0.84, h * 0.98), (w * 0.16, h * 0.98)], c)
        shaded(img, (w * 0.02, h * 0.15, w * 0.98, h * 0.25), lighter(c, 0.2), radius=int(h * 0.04))
        for x in (0.32, 0.5, 0.68):
            d.line([(w * x, h * 0.32), (w * x, h * 0.9)], fill=darker(c, 0.35), width=lw((0, 0, w, h), 2))
        return (w / 2, h * 0.6, w * 0.5, h * 0.12)
    shaded(img, body, darker(c, 0.2), radius=int(w * 0.1))
    ellipse(img, (w * 0.06, h * 0.1, w * 0.94, h * 0.28), "#1b1b1b")
    return None


def mop(img, e):
    w, h = img.size
    shaded(img, (w * 0.44, 2, w * 0.56, h * 0.72), "#a1887f", radius=int(w * 0.05))
    shaded(img, (w * 0.2, h * 0.68, w * 0.8, h * 0.76), "#607d8b", radius=4)
    d = ImageDraw.Draw(img)
    c = rgba(col(e, 0, "#26c6da"))
    for i in range(9):
        x = w * (0.18 + 0.08 * i)
        d.line([(x, h * 0.74), (x + w * 0.03 * ((i % 3) - 1), h * 0.98)], fill=c, width=max(6, w // 14))
    return None


def broom(img, e):
    """A broom held by its handle's end with the bristles up, as it sweeps the webs off the wall."""
    w, h = img.size
    shaded(img, (w * 0.45, h * 0.38, w * 0.55, h - 2), "#8d6e63", radius=int(w * 0.05))
    shaded(img, (w * 0.3, h * 0.34, w * 0.7, h * 0.42), "#5d4037", radius=4)
    polygon(img, [(w * 0.3, h * 0.36), (w * 0.7, h * 0.36), (w * 0.95, h * 0.02), (w * 0.05, h * 0.02)],
            col(e, 0, "#ffb300"))
    d = ImageDraw.Draw(img)
    for i in range(8):
        d.line([(w * (0.36 + 0.04 * i), h * 0.34), (w * (0.1 + 0.11 * i), h * 0.03)], fill=rgba("#c77800"), width=3)
    return None


def sponge(img, e):
    w, h = img.size
    c = col(e, 0, "#ffee58")
    shaded(img, (w * 0.04, h * 0.2, w * 0.96, h * 0.92), c, radius=int(h * 0.2))
    shaded(img, (w * 0.04, h * 0.62, w * 0.96, h * 0.92), "#43a047", radius=int(h * 0.12))
    d = ImageDraw.Draw(img)
    for i in range(9):
        x, y = w * (0.12 + 0.09 * i), h * (0.3 + 0.1 * (i % 3))
        d.ellipse((x, y, x + w * 0.05, y + h * 0.07), fill=darker(c, 0.2))
    return None


def hose_gun(img, e):
    """A spray gun on a green hose; its nozzle is the bottom-left corner, where the water comes out."""
    w, h = img.size
    c = col(e, 0, "#43a047")
    d = ImageDraw.Draw(img)
    d.line([(w * 0.7, h * 0.45), (w * 0.85, h * 0.2), (w * 0.6, h * 0.05), (w * 0.95, 0)], fill=rgba(c), width=max(10, w // 12))
    polygon(img, pts((0, 0, w, h), (0.06, 0.7), (0.62, 0.38), (0.76, 0.5), (0.2, 0.85)), "#ffca28")
    polygon(img, pts((0, 0, w, h), (0.55, 0.45), (0.75, 0.45), (0.78, 0.9), (0.6, 0.9)), "#1e88e5")
    shaded(img, (w * 0.02, h * 0.72, w * 0.16, h * 0.82), "#616161", radius=4)
    return None


def fuel_nozzle(img, e):
    """The fuel nozzle on its black hose, spout at the bottom-left; the gauge dial sits at
    (92, 154) of its space, where the scene puts the needle."""
    w, h = img.size
    d = ImageDraw.Draw(img)
    d.line([(w * 0.75, h * 0.4), (w * 0.95, h * 0.1), (w * 0.8, 0)], fill=rgba("#212121"), width=max(10, w // 10))
    polygon(img, pts((0, 0, w, h), (0.25, 0.5), (0.85, 0.3), (0.9, 0.55), (0.35, 0.72)), col(e, 0, "#43a047"))
    polygon(img, pts((0, 0, w, h), (0.02, 0.94), (0.28, 0.54), (0.38, 0.62), (0.1, 0.98)), "#9e9e9e")
    cx, cy = 92 * w / 160, h - 154 * h / 240
    ellipse(img, (cx - w * 0.2, cy - w * 0.2, cx + w * 0.2, cy + w * 0.2), "#fafafa", outline="#424242")
    d.arc((cx - w * 0.15, cy - w * 0.15, cx + w * 0.15, cy + w * 0.15), 180, 270, fill=rgba("#e53935"), width=4)
    if par(e, "flowing"):
        d.line([(w * 0.06, h * 0.96), (w * 0.02, h)], fill=rgba("#fbc02d"), width=8)
    return None


def needle(img, e):
    """A gauge needle; it turns about its top-right corner, where its hub is."""
    w, h = img.size
    d = ImageDraw.Draw(img)
    r = h * 0.5
    d.polygon([(0, r * 0.5), (w - r, 0), (w - r, r)], fill=rgba(col(e, 0, "#e53935")))
    d.ellipse((w - 2 * r, 0, w, 2 * r), fill=rgba("#424242"))
    return None


def air_pump(img, e):
    """The floor pump: barrel, foot, dial at (93, 196) of its space and a hose (p.part picks
    the whole pump, the hose alone or the hose clip)."""
    w, h = img.size
    part = par(e, "part", "pump")
    c = col(e, 0, "#1e88e5")
    d = ImageDraw.Draw(img)
    if part == "clip":
        shaded(img, (w * 0.1, h * 0.3, w * 0.9, h * 0.7), "#616161", radius=int(h * 0.15))
        return None
    if part in ("pump", "hose"):
        d.line([(w * 0.62, h * 0.9), (w * 0.92, h * 0.95), (w * 0.98, h * 0.6)], fill=rgba("#212121"), width=max(8, w // 20))
    if part == "hose":
        return None
    shaded(img, (w * 0.1, h * 0.9, w * 0.9, h * 0.99), "#424242", radius=6)
    shaded(img, (w * 0.38, h * 0.04, w * 0.66, h * 0.92), c, radius=int(w * 0.06))
    cx, cy = 93 * w / 240, h - 196 * h / 300
    ellipse(img, (cx - w * 0.2, cy - w * 0.2, cx + w * 0.2, cy + w * 0.2), "#fafafa", outline="#424242")
    d.arc((cx - w * 0.15, cy - w * 0.15, cx + w * 0.15, cy + w * 0.15), 180, 270, fill=rgba("#43a047"), width=5)
    return None


def pump_handle(img, e):
    """The pump's T-handle and rod, pushed down and pulled up again over the frames."""
    w, h = img.size
    down = math.sin(math.pi * e.get("t", 0.0)) * h * 0.4
    shaded(img, (w * 0.44, h * 0.08 + down, w * 0.56, h * 0.98), "#b0bec5", radius=4)
    shaded(img, (w * 0.04, h * 0.02 + down, w * 0.96, h * 0.14 + down), "#37474f", radius=int(h * 0.04))
    return None


def engine_bay(img, e):
    """The car seen from the front with its bonnet up; the oil filler cap sits at (228, 167)
    of the picture's 1000 x 600 and the headlight the scene adds at (476, 184)."""
    w, h = img.size
    c = col(e, 0, "#e53935")
    sx, sy = w / 1000, h / 600
    polygon(img, [(30 * sx, 80 * sy), (970 * sx, 80 * sy), (990 * sx, 560 * sy), (10 * sx, 560 * sy)], c)
    polygon(img, [(120 * sx, 0), (880 * sx, 0), (930 * sx, 90 * sy), (70 * sx, 90 * sy)], darker(c, 0.15))
    shaded(img, (70 * sx, 120 * sy, 930 * sx, 470 * sy), "#37474f", radius=int(30 * sx))
    shaded(img, (330 * sx, 370 * sy, 620 * sx, 470 * sy), "#212121", radius=int(20 * sx))
    shaded(img, (10 * sx, 480 * sy, 990 * sx, 580 * sy), "#9e9e9e", radius=int(30 * sx))
    cx, cy = 228 * sx, (600 - 167) * sy
    ellipse(img, (cx - 34 * sx, cy - 30 * sy, cx + 34 * sx, cy + 30 * sy), "#fbc02d")
    return None


def engine(img, e):
    """The engine block; its water filler (blue cap) is at (314, 72) of its 400 x 300."""
    w, h = img.size
    sx, sy = w / 400, h / 300
    shaded(img, (40 * sx, 60 * sy, 360 * sx, 280 * sy), col(e, 0, "#78909c"), radius=int(20 * sx))
    d = ImageDraw.Draw(img)
    for i in range(4):
        x = (80 + 60 * i) * sx
        shaded(img, (x, 90 * sy, x + 40 * sx, 150 * sy), "#b0bec5", radius=6)
        d.line([(x + 20 * sx, 150 * sy), (x + 20 * sx, 250 * sy)], fill=rgba("#455a64"), width=6)
    shaded(img, (60 * sx, 170 * sy, 250 * sx, 250 * sy), "#e53935", radius=10)
    cx, cy = 314 * sx, (300 - 72) * sy
    ellipse(img, (cx - 32 * sx, cy - 28 * sy, cx + 32 * sx, cy + 28 * sy), "#29b6f6")
    return (150 * sx, 210 * sy, 170 * sx, 50 * sy)


def battery(img, e):
    w, h = img.size
    shaded(img, (w * 0.05, h * 0.25, w * 0.95, h * 0.95), "#263238", radius=int(h * 0.08))
    for x, c, mark in ((0.22, "#e53935", "+"), (0.7, "#212121", "−")):
        shaded(img, (w * x, h * 0.08, w * (x + 0.1), h * 0.28), c, radius=4)
    d = ImageDraw.Draw(img)
    d.rectangle((w * 0.05, h * 0.45, w * 0.95, h * 0.6), fill=rgba("#fdd835"))
    return (w / 2, h * 0.77, w * 0.7, h * 0.24)


def oil_can(img, e):
    """A can with its spout on the left, upper half (where the scene looks for the pour)."""
    w, h = img.size
    c = col(e, 0, "#fbc02d")
    shaded(img, (w * 0.3, h * 0.3, w * 0.95, h * 0.98), c, radius=int(w * 0.1))
    polygon(img, pts((0, 0, w, h), (0.32, 0.38), (0.02, 0.52), (0.02, 0.6), (0.32, 0.55)), darker(c, 0.2))
    d = ImageDraw.Draw(img)
    d.arc((w * 0.5, h * 0.05, w * 0.9, h * 0.5), 180, 360, fill=darker(c, 0.4), width=lw((0, 0, w, h), 3))
    d.rectangle((w * 0.34, h * 0.55, w * 0.9, h * 0.8), fill=rgba("#ffffff"))
    return (w * 0.62, h * 0.675, w * 0.5, h * 0.2)


def stream(img, e):
    """A stream pouring down the middle of its picture; frames of a sequence let it grow from
    the top (p.grow_from_top), and p.splash adds a pool where it lands."""
    w, h = img.size
    c = rgba(col(e, 0, "#fbc02d"), 230)
    length = (0.15 + 0.85 * e.get("t", 1.0)) if par(e, "frames") else 1.0
    d = ImageDraw.Draw(img)
    sw = max(4, int(w * par(e, "width", 0.3)))
    x = w / 2
    d.line([(x, 0), (x, h * length)], fill=c, width=sw)
    d.ellipse((x - sw / 2, h * length - sw / 2, x + sw / 2, h * length + sw / 2 - 1), fill=c)
    d.line([(x - sw * 0.2, 2), (x - sw * 0.2, h * length * 0.9)], fill=lighter(c, 0.5), width=max(1, sw // 5))
    if par(e, "splash") and length > 0.95:
        d.ellipse((w * 0.1, h * 0.9, w * 0.9, h), fill=c)
    return None


def wire(img, e):
    """A battery cable with its clamp: connected it runs straight, loose it hangs with a spark."""
    w, h = img.size
    c = rgba(col(e, 0, "#e53935"))
    d = ImageDraw.Draw(img)
    width = max(6, h // 5)
    if par(e, "loose"):
        d.line([(w * 0.95, h * 0.3), (w * 0.6, h * 0.5), (w * 0.35, h * 0.85), (w * 0.2, h * 0.8)], fill=c,
               width=width, joint="curve")
        shaded(img, (w * 0.05, h * 0.6, w * 0.25, h * 0.98), "#b0bec5", radius=4)
        polygon(img, pts((0, 0, w, h), (0.02, 0.1), (0.1, 0.35), (0.06, 0.4), (0.14, 0.6), (0.03, 0.38),
                         (0.07, 0.34)), "#ffca28")
        return None
    d.line([(w * 0.95, h * 0.5), (w * 0.2, h * 0.5)], fill=c, width=width)
    shaded(img, (w * 0.02, h * 0.2, w * 0.22, h * 0.8), "#b0bec5", radius=4)
    return None


def sticker(img, e):
    w, h = img.size
    c = col(e, 0, "#ff4081")
    n = e["index"][-1]
    b = (0, 0, w, h)
    if n == 1:
        polygon(img, _star_points(w / 2, h * 0.53, h * 0.47, h * 0.2), c)
    elif n == 2:
        ellipse(img, box(b, 0.2, 0.1, 0.52, 0.55), c)
        ellipse(img, box(b, 0.48, 0.1, 0.8, 0.55), c)
        polygon(img, pts(b, (0.21, 0.4), (0.79, 0.4), (0.5, 0.95)), c, outline=c)
    elif n == 3:
        polygon(img, pts(b, (0.55, 0.02), (0.25, 0.55), (0.48, 0.55), (0.38, 0.98), (0.75, 0.4), (0.52, 0.4),
                         (0.68, 0.02)), c)
    elif n == 4:
        for i in range(3):
            polygon(img, pts(b, (0.05 + 0.3 * i, 0.2), (0.25 + 0.3 * i, 0.2), (0.4 + 0.3 * i, 0.8),
                             (0.2 + 0.3 * i, 0.8)), c)
    else:
        for a in range(5):
            x, y = 0.5 + 0.22 * math.cos(a * 1.256), 0.5 + 0.3 * math.sin(a * 1.256)
            ellipse(img, box(b, x - 0.14, y - 0.2, x + 0.14, y + 0.2), c)
        ellipse(img, box(b, 0.38, 0.33, 0.62, 0.67), "#ffeb3b")
    return None


def car_door(img, e):
    """The car's door swung open towards the viewer: a panel with its window and handle."""
    w, h = img.size
    c = col(e, 0)
    polygon(img, pts((0, 0, w, h), (0.05, 0.05), (0.95, 0.0), (0.95, 1.0), (0.05, 0.92)), c)
    polygon(img, pts((0, 0, w, h), (0.12, 0.1), (0.88, 0.07), (0.88, 0.42), (0.12, 0.42)), "#b3e5fc")
    shaded(img, (w * 0.62, h * 0.5, w * 0.82, h * 0.56), "#eceff1", radius=4)
    return None


def jack(img, e):
    """A scissor jack; the taller the picture, the higher it stands."""
    w, h = img.size
    c = col(e, 0, "#fdd835")
    shaded(img, (w * 0.1, h * 0.86, w * 0.9, h * 0.99), "#616161", radius=6)
    shaded(img, (w * 0.3, 2, w * 0.7, h * 0.12), darker(c, 0.1), radius=6)
    d = ImageDraw.Draw(img)
    mid_y = h * 0.49
    for x in (0.2, 0.8):
        d.line([(w * 0.5, h * 0.1), (w * x, mid_y), (w * 0.5, h * 0.88)], fill=rgba(c), width=max(10, w // 14))
    d.line([(w * 0.2, mid_y), (w * 0.98, mid_y)], fill=rgba("#9e9e9e"), width=8)
    return None


def crank(img, e):
    w, h = img.size
    d = ImageDraw.Draw(img)
    d.line([(w * 0.05, h * 0.5), (w * 0.85, h * 0.5)], fill=rgba("#9e9e9e"), width=max(6, h // 4))
    shaded(img, (w * 0.8, h * 0.1, w * 0.98, h * 0.9), col(e, 0, "#e53935"), radius=int(h * 0.2))
    return None


def bolt(img, e):
    w, h = img.size
    n = 6
    polygon(img, [(w / 2 + w * 0.46 * math.cos(math.pi * i / 3), h / 2 + h * 0.46 * math.sin(math.pi * i / 3))
                  for i in range(n)], col(e, 0, "#b0bec5"))
    ellipse(img, (w * 0.3, h * 0.3, w * 0.7, h * 0.7), darker(col(e, 0, "#b0bec5"), 0.25))
    return None


def wrench(img, e):
    """A wrench, its ring end on the left (where it grips the bolt)."""
    w, h = img.size
    c = col(e, 0, "#90a4ae")
    shaded(img, (w * 0.2, h * 0.36, w * 0.98, h * 0.64), c, radius=int(h * 0.14))
    ellipse(img, (w * 0.0, h * 0.05, w * 0.3, h * 0.95), c)
    ellipse(img, (w * 0.07, h * 0.28, w * 0.23, h * 0.72), "#37474f")
    return (w * 0.6, h * 0.5, w * 0.6, h * 0.22)


def tray_plate(img, e):
    """A flat metal tray for parts, seen from above."""
    w, h = img.size
    shaded(img, (4, 4, w - 4, h - 4), col(e, 0, "#546e7a"), radius=int(h * 0.12))
    shaded(img, (w * 0.06, h * 0.08, w * 0.94, h * 0.92), mix(col(e, 0, "#546e7a"), "#cfd8dc", 0.5),
           radius=int(h * 0.1))
    return None


CATEGORIES = ("car", "tyre", "light", "sticker")


def mini(img, e):
    """A category icon or a choice thumbnail of the garage: a small car, tyre, headlight or
    sticker (by the first number of its name) on a round button or (p.card) a card."""
    w, h = img.size
    of = CATEGORIES[par(e, "of", e["index"][0]) - 1]
    card = par(e, "card", False)
    if card:
        shaded(img, (3, 3, w - 3, h - 3), "#eceff1", radius=int(h * 0.16), outline="#546e7a")
    else:
        round_button(img, e)
    c = col(e, 1, col(e, 0)) if card else "#fafafa"
    b = (w * 0.2, h * 0.22, w * 0.6, h * 0.56) if not card else (w * 0.1, h * 0.1, w * 0.8, h * 0.8)
    if of == "car":
        b = (b[0] - w * 0.06, b[1] + b[3] / 2 - b[2] * 0.22, b[2] + w * 0.12, (b[2] + w * 0.12) * CAR_H / CAR_W)
    piece = canvas(max(4, int(b[2])), max(4, int(b[3])))
    entry = dict(e, colors=[c], index=(e["index"][-1] if card else 1,), t=0.0)
    if of == "car":
        main_car(piece, entry)
        pw, ph = piece.size
        for x in (250, 1248):
            tyre_at(piece, _car_xy(piece, x, 46), 110 * pw / CAR_W)
    elif of == "tyre":
        tyre_at(piece, (piece.width / 2, piece.height / 2), min(piece.size) / 2 - 2, hub=c)
    elif of == "light":
        headlight(piece, entry)
    else:
        sticker(piece, entry)
    img.alpha_composite(piece, (int(b[0]), int(b[1])))
    return None


def road_sign(img, e):
    """A road sign on its post: a stop sign (p.sign = "stop") or a warning triangle."""
    w, h = img.size
    shaded(img, (w * 0.46, h * 0.5, w * 0.54, h * 0.99), "#9e9e9e", radius=3)
    c = col(e, 0)
    if par(e, "sign") == "stop":
        r = min(w, h) * 0.3
        polygon(img, [(w / 2 + r * math.cos(math.pi / 8 + math.pi * i / 4), h * 0.33 + r * math.sin(math.pi / 8 + math.pi * i / 4))
                      for i in range(8)], c, outline="#ffffff", width=5)
        return (w / 2, h * 0.33, r * 1.5, r * 0.6)
    polygon(img, [(w / 2, h * 0.02), (w * 0.86, h * 0.62), (w * 0.14, h * 0.62)], c, outline="#e53935", width=8)
    return (w / 2, h * 0.42, w * 0.2, h * 0.3)
