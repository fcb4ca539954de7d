"""Backgrounds: a sky or wall gradient, a floor or ground band and a list of scenery pieces.

A full-screen background is painted over its whole canvas, margins included: the bands and the
scenery that goes on (tiles, hills, grass, road, sea, mountains, stars) are worked out in design
coordinates running on past 0..w and 0..h, while the pieces that stand in one place (a window, a
bed, the sun, trees) are painted where they stand in the design area, so it looks the same
whether a picture has margins or not."""
import math

from PIL import Image, ImageDraw

from .draw import canvas, darker, ellipse, polygon, rgba, shaded, vgradient
from .margins import View, band
from .shapes import cloud as _cloud_shape


def _window(img, d, w, h, horizon):
    x0, y0, x1, y1 = w * 0.74, h * 0.1, w * 0.96, h * 0.48
    shaded(img, (x0, y0, x1, y1), "#8d6e63", radius=6)
    vgradient(img, (x0 + 12, y0 + 12, x1 - 12, y1 - 12), "#ffe082", "#81d4fa")
    d.line([((x0 + x1) / 2, y0 + 12), ((x0 + x1) / 2, y1 - 12)], fill=rgba("#8d6e63"), width=8)
    d.ellipse((x0 + 30, y0 + 30, x0 + 80, y0 + 80), fill=rgba("#ffca28"))


def _bed(img, d, w, h, horizon):
    shaded(img, (w * 0.03, h * 0.36, w * 0.09, h * 0.9), "#795548", radius=8)
    shaded(img, (w * 0.07, h * 0.5, w * 0.5, h * 0.8), "#a1887f", radius=12)
    shaded(img, (w * 0.08, h * 0.46, w * 0.49, h * 0.58), "#e3f2fd", radius=16)
    shaded(img, (w * 0.36, h * 0.4, w * 0.48, h * 0.52), "#ffffff", radius=16)


def _nightstand(img, d, w, h, horizon):
    shaded(img, (w * 0.53, h * 0.45, w * 0.7, h * 0.86), "#8d6e63", radius=6)
    shaded(img, (w * 0.585, h * 0.28, w * 0.605, h * 0.45), "#bdbdbd", radius=2)
    polygon(img, [(w * 0.54, h * 0.3), (w * 0.65, h * 0.3), (w * 0.62, h * 0.16), (w * 0.57, h * 0.16)], "#fff59d")


def _mirror(img, d, w, h, horizon):
    shaded(img, (w * 0.36, h * 0.04, w * 0.64, h * 0.4), "#b3e5fc", radius=30, outline="#8d6e63", width=10)


def _shelf(img, d, w, h, horizon):
    shaded(img, (w * 0.7, h * 0.32, w * 0.96, h * 0.36), "#a1887f", radius=4)
    for i, c in enumerate(("#ef5350", "#66bb6a", "#42a5f5")):
        shaded(img, (w * (0.73 + 0.07 * i), h * 0.22, w * (0.77 + 0.07 * i), h * 0.32), c, radius=6)


def _cupboard(img, d, w, h, horizon):
    """An open wall cupboard standing on the floor line, with three boards above its bottom."""
    x0, x1, top, bottom = w * 0.4, w * 0.695, h * 0.09, h * horizon - 6
    shaded(img, (x0, top, x1, bottom), "#8d6e63", radius=8)
    shaded(img, (x0 + 14, top + 14, x1 - 14, bottom - 4), "#d7ccc8", radius=4)
    for y in (0.23, 0.36, 0.49):
        shaded(img, (x0 + 8, h * y, x1 - 8, h * y + 12), "#a1887f", radius=3)
    shaded(img, (x0 - 6, bottom - 10, x1 + 6, bottom + 4), "#6d4c41", radius=3)


def _sun(img, d, w, h, horizon):
    d.ellipse((w * 0.82, h * 0.06, w * 0.94, h * 0.06 + w * 0.12), fill=rgba("#ffeb3b"))


def _clouds(img, d, w, h, horizon):
    for x, y, s in ((0.1, 0.08, 0.16), (0.42, 0.14, 0.12), (0.66, 0.05, 0.1)):
        piece = canvas(int(w * s), int(w * s * 0.55))
        _cloud_shape(piece, {"colors": ["#ffffff"]})
        img.alpha_composite(piece, (int(w * x), int(h * y)))


def _trees(img, d, w, h, horizon):
    for x in (0.06, 0.2, 0.78, 0.93):
        d.rectangle((w * x - 8, h * horizon - 70, w * x + 8, h * horizon + 10), fill=rgba("#6d4c41"))
        ellipse(img, (w * x - 50, h * horizon - 170, w * x + 50, h * horizon - 50), "#43a047")


def _shelves(img, d, w, h, horizon):
    for y in (0.2, 0.45, 0.7):
        shaded(img, (w * 0.05, h * y, w * 0.95, h * y + 18), "#8d6e63", radius=4)


def _shop(img, d, w, h, horizon):
    shaded(img, (w * 0.3, h * 0.1, w * 0.7, h * horizon), "#ffcc80", radius=10)
    for i in range(8):
        c = "#e53935" if i % 2 == 0 else "#ffffff"
        d.rectangle((w * (0.3 + 0.05 * i), h * 0.1, w * (0.35 + 0.05 * i), h * 0.2), fill=rgba(c))
    shaded(img, (w * 0.44, h * 0.4, w * 0.56, h * horizon), "#b3e5fc", radius=6)


def _garage_door(img, d, w, h, horizon):
    shaded(img, (w * 0.15, h * 0.12, w * 0.85, h * horizon), "#cfd8dc", radius=4)
    for y in range(int(h * 0.16), int(h * horizon), 26):
        d.line([(w * 0.16, y), (w * 0.84, y)], fill=rgba("#90a4ae"), width=3)


def _stones(img, d, w, h, horizon):
    for x, y in ((0.2, 0.85), (0.5, 0.9), (0.8, 0.86)):
        ellipse(img, (w * x - 40, h * y - 18, w * x + 40, h * y + 18), "#9e9e9e")


def _table(img, d, w, h, horizon):
    shaded(img, (w * 0.2, h * 0.62, w * 0.8, h * 0.7), "#8d6e63", radius=8)


def _blended(img, paint):
    """Paints translucent strokes over the picture (drawn straight on, they would punch holes)."""
    layer = Image.new("RGBA", img.size, (0, 0, 0, 0))
    paint(ImageDraw.Draw(layer))
    img.alpha_composite(layer)


def _tiles(img, d, v, horizon):
    step = 64
    floor = v.h * horizon

    def paint(ld):
        for x in v.steps(step):
            ld.line([v.at(x, v.top), v.at(x, floor)], fill=(255, 255, 255, 90), width=2)
        for y in range(math.floor(v.top / step) * step, int(floor), step):
            ld.line([v.at(v.left, y), v.at(v.right, y)], fill=(255, 255, 255, 90), width=2)

    _blended(img, paint)


def _bricks(img, d, v, horizon):
    def paint(ld):
        for y in range(math.floor(v.top / 40) * 40, int(v.h * horizon), 40):
            for x in v.steps(80, -(y // 40 % 2) * 40):
                ld.rectangle(v.box(x + 2, y + 2, x + 78, y + 38), outline=(0, 0, 0, 40), width=2)

    _blended(img, paint)


def _hills(img, d, v, horizon):
    base = v.h * horizon + 2
    for i, c in enumerate(("#81c784", "#66bb6a")):
        xs = v.steps(40)
        pts = [v.at(x, v.h * horizon - 60 + i * 30 - 50 * math.sin(x / v.w * math.pi * (2 + i) + i)) for x in xs]
        d.polygon(pts + [v.at(xs[-1], base), v.at(xs[0], base)], fill=rgba(c))


# Where the peaks stand (centre and base as shares of the width): three in the picture and a
# lower one past either side, which only a wide screen shows.
_PEAKS = ((-0.1, 0.16), (0.15, 0.3), (0.45, 0.4), (0.8, 0.34), (1.1, 0.18))


def _mountains(img, d, v, horizon):
    foot = v.h * horizon
    for x, s in _PEAKS:
        polygon(img, [v.at(v.w * (x - s / 2), foot), v.at(v.w * x, v.h * (horizon - s * 0.9)),
                      v.at(v.w * (x + s / 2), foot)], "#90a4ae")


def _road(img, d, v, horizon):
    d.rectangle(v.box(v.left, v.h * 0.72, v.right, v.h * 0.95), fill=rgba("#546e7a"))
    for x in v.steps(120):
        d.rectangle(v.box(x, v.h * 0.83, x + 60, v.h * 0.85), fill=rgba("#ffffff"))


def _sea(img, d, v, horizon):
    band(img, v, int(v.h * horizon), v.h, "#4fc3f7", "#01579b", below=True)

    def paint(ld):
        for y in range(int(v.h * horizon) + 30, v.bottom, 50):
            for x in v.steps(90):
                ld.arc(v.box(x, y, x + 60, y + 20), 200, 340, fill=(255, 255, 255, 130), width=3)

    _blended(img, paint)


def _stars(img, d, v, horizon):
    sky = int(v.h * horizon * 0.8)
    # From the second place on: the first would sit in the picture's corner.
    for i in range(1, 41):
        x, y = (i * 137) % v.w, (i * 71) % sky
        d.ellipse(v.box(x, y, x + 4, y + 4), fill=rgba("#fffde7"))
    # The margins get as many to their size, scattered over the whole canvas the same way.
    deep = sky + v.oy
    for i in range(1, 1 + 40 * v.cw * deep // (v.w * sky)):
        x, y = (i * 137) % v.cw + v.left, (i * 71) % deep + v.top
        if v.misses((x, y, x + 4, y + 4)):
            d.ellipse(v.box(x, y, x + 4, y + 4), fill=rgba("#fffde7"))


def _grass(img, d, v, horizon):
    """Blades along the ground; past the picture's sides and below it they go on row after row,
    each wholly in the margin."""
    ground = v.h * horizon
    depth = int(v.h * (1 - horizon) or 1)
    for x in v.steps(18):
        y = ground + (x * 37) % depth
        inside = 0 <= x < v.w
        while y - 14 < v.bottom:
            if inside or v.misses((x - 2, y - 16, x + 8, y + 2)):
                d.line([v.at(x, y), v.at(x + 6, y - 14)], fill=rgba("#2e7d32"), width=3)
            inside = False
            y += depth


# Scenery that goes on past the design area, painted on the whole canvas.
RUNNING = {
    "tiles": _tiles, "hills": _hills, "mountains": _mountains, "road": _road, "sea": _sea,
    "bricks": _bricks, "stars": _stars, "grass": _grass,
}

# Scenery that stands in one place in the design area.
STANDING = {
    "window": _window, "bed": _bed, "cupboard": _cupboard, "nightstand": _nightstand, "mirror": _mirror, "shelf": _shelf,
    "sun": _sun, "clouds": _clouds, "trees": _trees, "shelves": _shelves, "shop": _shop,
    "garage_door": _garage_door, "stones": _stones, "table": _table,
}


def scene(img, e, origin=(0, 0)):
    """Paints the whole canvas, the design area (e's size) at origin; returns the label's place
    on the canvas."""
    w, h = e["size"]
    v = View.of(img, e, origin)
    colours = e.get("colors", []) + ["#90caf9", "#e3f2fd", "#a5d6a7", "#66bb6a"]
    horizon = e.get("p", {}).get("horizon", 0.66)
    # A foreground over a sky of its own (sky = false) leaves its upper part clear.
    if e.get("p", {}).get("sky", True):
        band(img, v, 0, int(h * horizon), colours[0], colours[1], above=True)
    band(img, v, int(h * horizon), h, colours[2], colours[3], below=True)
    d = ImageDraw.Draw(img)
    d.line([v.at(v.left, h * horizon), v.at(v.right, h * horizon)], fill=darker(colours[2], 0.3), width=4)
    room = None
    for piece in e.get("p", {}).get("decor", []) + [None]:
        if piece in STANDING:
            room = room or canvas(w, h)
            STANDING[piece](room, ImageDraw.Draw(room), w, h, horizon)
            continue
        # The pieces in one place so far go on in their own layer, under what comes next.
        if room:
            img.alpha_composite(room, origin)
            room = None
        if piece:
            RUNNING[piece](img, d, v, horizon)
    return v.at(w / 2, h * 0.94) + (w * 0.5, h * 0.07) if e.get("label") else None
