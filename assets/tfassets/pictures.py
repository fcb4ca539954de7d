"""Turns a picture entry of the manifest into PNG bytes."""
import io
import math

from PIL import Image, ImageDraw, ImageFilter

from . import camp, garage, manifest, props, scenes, shapes, shop, things
from .draw import canvas, font, rgba, text

PAINTERS = {
    **{name: getattr(shapes, name) for name in (
        "rrect", "oval", "star", "poly", "button", "round_button", "board", "panel", "bar", "bar_back",
        "ring", "arrow", "hand", "black", "cloud", "balloon", "drop", "bubble", "glow", "rays", "spark",
        "flame", "letters", "title", "globe", "car", "tyre")},
    **{name: getattr(props, name) for name in (
        "clock", "boy", "blanket", "curtain", "tub", "sink", "tap", "glass", "brush", "tube", "paste", "lather",
        "teeth", "mouth", "splash", "towel", "tray", "bottle", "soap", "shower", "stand", "bow", "arrow_shaft",
        "stairs", "fish")},
    **{name: getattr(things, name) for name in ("thing", "thing_button", "rucksack")},
    **{name: getattr(garage, name) for name in (
        "main_car", "car_shadow", "window_glass", "glass_shard", "bonnet", "fuel_cap", "headlight", "mud", "foam",
        "web", "shutter", "car_lift", "bin_part", "mop", "broom", "sponge",
        "hose_gun", "fuel_nozzle", "needle", "air_pump", "pump_handle", "engine_bay", "engine", "battery",
        "oil_can", "stream", "wire", "sticker", "car_door", "jack", "crank", "bolt", "wrench", "tray_plate",
        "mini", "road_sign")},
    **{name: getattr(camp, name) for name in (
        "tent", "flag", "hammer", "peg", "pole", "guy_line", "mat", "foot_pump", "door_flap", "pot", "teapot",
        "matchbox", "striker", "matchstick", "spoon", "heap", "jar", "caddy", "leaf_bowl", "milk_bottle", "chair",
        "table", "tea_cup", "tea_fill", "log", "stand", "stone", "fire_ring", "spade", "pit", "boat", "ripple", "octopus", "hook",
        "chest")},
    **{name: getattr(shop, name) for name in ("escalator", "trolley", "wish_bubble")},
}

# Painters that paint a full-screen picture's margins themselves, told where its design area sits.
WHOLE_CANVAS = {"scene": scenes.scene, "garage_room": garage.garage_room, "garage_front": garage.garage_front,
                "sea_layer": camp.sea_layer, "shelves": shop.shelves}


def _frame_badge(img, entry):
    """Numbers the frames of sequences whose painter does not animate them itself."""
    w, h = img.size
    r = max(10, int(min(w, h) * 0.12))
    d = ImageDraw.Draw(img)
    d.ellipse((w - 2 * r - 2, 2, w - 2, 2 * r + 2), fill=rgba("#fdd835"), outline=rgba("#5d4037"), width=2)
    d.text((w - r - 2, r + 2), str(entry["index"][-1]), font=font(r * 1.2), fill=rgba("#3e2723"), anchor="mm")


def _paint(entry, w, h):
    """Paints upright, or on its side and turned a quarter so that the painter's left end points
    down or up (p.upright), or shrunk about its centre as a sequence goes on (p.grow: the first
    frame's size as a fraction)."""
    p = entry.get("p", {})
    if p.get("upright"):
        img = canvas(h, w)
        spot = PAINTERS[entry["shape"]](img, entry)
        if p["upright"] == "up":
            turned = img.transpose(Image.Transpose.ROTATE_270)
            return turned, spot and (w - spot[1], spot[0], spot[3] * 3, spot[2])
        return img.transpose(Image.Transpose.ROTATE_90), spot and (spot[1], h - spot[0], spot[3] * 3, spot[2])
    img = canvas(w, h)
    spot = PAINTERS[entry["shape"]](img, entry)
    if "grow" in p:
        f = p["grow"] + (1 - p["grow"]) * entry["t"]
        small = img.resize((max(1, int(w * f)), max(1, int(h * f))), Image.LANCZOS)
        img = canvas(w, h)
        img.alpha_composite(small, ((w - small.width) // 2, (h - small.height) // 2))
    return img, spot


# How deep a band along an edge is averaged into the colour that continues past that edge.
_EDGE_BAND = 16
# How many pixels along an edge melt into one as the colour is carried on.
_SOFTEN = 12


def _bleed(img, bx, by):
    """Continues a full-screen picture whose painter knows only its design area past its edges
    (the fallback for shapes that cannot run on): each row (past the sides) or column
    (above and below) carries on in the average colour of its last few pixels, so the design
    area stays as painted, skies and floors run on, and nothing shows twice."""
    w, h = img.size
    out = canvas(w + 2 * bx, h + 2 * by)
    out.paste(img, (bx, by))

    def smear(box, size, where):
        """Averages the band across its depth, softens it along the edge (so a blade of grass
        or a star at the edge leaves no streak) and stretches it over the margin."""
        sideways = size[1] == box[3] - box[1]
        flat = (1, size[1]) if sideways else (size[0], 1)
        soft = (1, max(1, size[1] // _SOFTEN)) if sideways else (max(1, size[0] // _SOFTEN), 1)
        line = out.crop(box).resize(flat, Image.BOX).resize(soft, Image.BOX).resize(flat, Image.BILINEAR)
        out.paste(line.resize(size, Image.NEAREST), where)

    if by:
        smear((bx, by, bx + w, by + _EDGE_BAND), (w, by), (bx, 0))
        smear((bx, by + h - _EDGE_BAND, bx + w, by + h), (w, by), (bx, by + h))
    if bx:
        H = out.height
        smear((bx, 0, bx + _EDGE_BAND, H), (bx, H), (0, 0))
        smear((bx + w - _EDGE_BAND, 0, bx + w, H), (bx, H), (bx + w, 0))
    return out


def render(entry):
    w, h = entry["size"]
    bx, by = manifest.bleed(entry)
    whole = WHOLE_CANVAS.get(entry["shape"])
    if whole:
        img = canvas(w + 2 * bx, h + 2 * by)
        spot = whole(img, entry, (bx, by))
    else:
        img, spot = _paint(entry, w, h)
        turn = entry.get("p", {}).get("spin", 0) * entry["t"]
        if turn:
            img = img.rotate(-turn, resample=Image.BICUBIC)
    if spot and entry.get("label"):
        cx, cy, mw, mh = spot
        text(img, entry["label"], (cx, cy), mw, mh, fill=rgba(entry.get("ink", "#ffffff")))
    if entry.get("p", {}).get("badge"):
        _frame_badge(img, entry)
    return _bleed(img, bx, by) if (bx or by) and not whole else img


# The grid a picture is cut along (`split`): the cells that paint nothing are left out.
_CELL = 16


def _trimmed(img, entry):
    """With `trim`, the box of what the picture paints with clear pixels around it (one, or the
    reach of the scaling filter, whose kernel spans three output pixels either side), so nothing
    sampled past the box shows; None when that is the whole picture."""
    box = img.getchannel("A").getbbox()
    if box is None:
        return None
    scale = entry.get("scale", 1.0)
    pad = 1 if scale == 1.0 else math.ceil(3 / scale) + 1
    left, top = max(0, box[0] - pad), max(0, box[1] - pad)
    right, bottom = min(img.width, box[2] + pad), min(img.height, box[3] + pad)
    if (left, top, right, bottom) == (0, 0, img.width, img.height):
        return None
    return (left, top, right - left, bottom - top)


def _pieces(img):
    """With `split`, the picture cut along a grid into boxes that each paint: runs of painting
    cells in a row, joined with the rows below that have the same runs, each trimmed to what it
    paints. They cover everything the picture paints and the pixel around it, which a screen pixel
    between two of the picture's pixels blends in, and never overlap."""
    alpha = img.getchannel("A").filter(ImageFilter.MaxFilter(3))
    cols, rows = -(-img.width // _CELL), -(-img.height // _CELL)

    def painted(c, r):
        return alpha.crop((c * _CELL, r * _CELL, (c + 1) * _CELL, (r + 1) * _CELL)).getbbox() is not None

    boxes, open_runs = [], {}
    for r in range(rows + 1):
        runs, c = [], 0
        while r < rows and c < cols:
            if painted(c, r):
                start = c
                while c < cols and painted(c, r):
                    c += 1
                runs.append((start, c))
            c += 1
        for run in [k for k in open_runs if k not in runs]:
            boxes.append((run[0], open_runs.pop(run), run[1], r))
        for run in runs:
            open_runs.setdefault(run, r)
    pieces = []
    for c0, r0, c1, r1 in boxes:
        x0, y0 = c0 * _CELL, r0 * _CELL
        box = alpha.crop((x0, y0, min(img.width, c1 * _CELL), min(img.height, r1 * _CELL))).getbbox()
        pieces.append((x0 + box[0], y0 + box[1], box[2] - box[0], box[3] - box[1]))
    return sorted(pieces, key=lambda p: (p[1], p[0]))


def _shown(img, unseen):
    """The picture as it can ever show: with `unseen` (a `disc` [x, y, radius] or a `box` [left,
    top, width, height], in its pixels) made clear, for a picture placed so that the region never
    comes on screen (the loading globe, turning below the screen, shows only a ring near its edge)."""
    if not unseen:
        return img
    alpha = img.getchannel("A")
    draw = ImageDraw.Draw(alpha)
    if "disc" in unseen:
        x, y, r = unseen["disc"]
        draw.ellipse((x - r, y - r, x + r, y + r), fill=0)
    if "box" in unseen:
        left, top, w, h = unseen["box"]
        draw.rectangle((left, top, left + w - 1, top + h - 1), fill=0)
    shown = img.copy()
    shown.putalpha(alpha)
    return shown


# A picture with a region that never shows is cut into whole cells of this grid, each kept where it
# may show: neighbouring parts then meet along whole edges, corner to corner, so a picture drawn
# turned shows no crack between them (where a corner of one part lies on the edge of another, the
# rasteriser can leave a pixel between them uncovered).
_SHOWN_CELL = 128


def _cells(img, unseen):
    """With `unseen`, the grid's cells of the picture that paint where it may show, whole."""
    alpha = _shown(img, unseen).getchannel("A").filter(ImageFilter.MaxFilter(3))
    cells = []
    for top in range(0, img.height, _SHOWN_CELL):
        for left in range(0, img.width, _SHOWN_CELL):
            box = (left, top, min(img.width, left + _SHOWN_CELL), min(img.height, top + _SHOWN_CELL))
            if alpha.crop(box).getbbox():
                cells.append((left, top, box[2] - left, box[3] - top))
    return cells


def _pack(img, pieces):
    """Packs the pieces on shelves no wider than the picture, tallest first, each with one pixel
    of the picture around it so that sampling at its edges reads what the whole picture holds.
    Returns the file's picture and each piece's place in the file, in the pieces' order."""
    order = sorted(range(len(pieces)), key=lambda i: (-pieces[i][3], i))
    limit = max(img.width, max(p[2] for p in pieces) + 2)
    places, x, y, shelf, used = [None] * len(pieces), 0, 0, 0, 0
    for i in order:
        w, h = pieces[i][2] + 2, pieces[i][3] + 2
        if x + w > limit:
            x, y, shelf = 0, y + shelf, 0
        places[i] = (x, y)
        x, shelf, used = x + w, max(shelf, h), max(used, x + w)
    out = canvas(used, y + shelf)
    for (left, top, w, h), (x, y) in zip(pieces, places):
        out.paste(img.crop((left - 1, top - 1, left + w + 1, top + h + 1)), (x, y))
    return out, [(x + 1, y + 1) for x, y in places]


# Where a picture is opaque: boxes of at least this many design units (a 32nd of the screen), at
# most this many a picture, found on a grid of cells this many pixels a side and then grown to the
# pixel. Only large boxes are worth the game's while: it leaves out what they hide.
_OPAQUE_MIN_AREA = 1136 * 640 // 32
_OPAQUE_BOXES = 4
_OPAQUE_CELL = 8


def _largest_box(grid, cols, rows):
    """The largest box (col, row, w, h) of true cells in a rows x cols grid, or None."""
    heights, best, best_area = [0] * (cols + 1), None, 0
    for r in range(rows):
        for c in range(cols):
            heights[c] = heights[c] + 1 if grid[r * cols + c] else 0
        stack = []
        for c in range(cols + 1):
            start = c
            while stack and stack[-1][1] >= heights[c]:
                start, h = stack.pop()
                if h * (c - start) > best_area:
                    best_area, best = h * (c - start), (start, r - h + 1, c - start, h)
            stack.append((start, heights[c]))
    return best


def _grown(solid, box, region):
    """The box (x0, y0, x1, y1) grown a pixel at a time while the line past each edge is opaque,
    up to a cell, inside the region."""
    x0, y0, x1, y1 = box
    rx0, ry0, rx1, ry1 = region

    def opaque(line):
        return solid.crop(line).getextrema()[0] == 255

    for _ in range(_OPAQUE_CELL - 1):
        if x0 > rx0 and opaque((x0 - 1, y0, x0, y1)):
            x0 -= 1
        if x1 < rx1 and opaque((x1, y0, x1 + 1, y1)):
            x1 += 1
    for _ in range(_OPAQUE_CELL - 1):
        if y0 > ry0 and opaque((x0, y0 - 1, x1, y0)):
            y0 -= 1
        if y1 < ry1 and opaque((x0, y1, x1, y1 + 1)):
            y1 += 1
    return x0, y0, x1, y1


def _opaque_in_part(solid, part):
    """Boxes of a part where every pixel of the file is opaque, in the picture's units (left, top,
    width, height), each a pixel of the file inside what is opaque, so that a screen pixel blending
    the file's nearest pixels there reads only opaque ones."""
    left, top, w, h, fx, fy, fw, fh = part
    sx, sy = w / fw, h / fh
    cols, rows = fw // _OPAQUE_CELL, fh // _OPAQUE_CELL
    if w * h < _OPAQUE_MIN_AREA or cols == 0 or rows == 0:
        return []
    cells = solid.crop((fx, fy, fx + cols * _OPAQUE_CELL, fy + rows * _OPAQUE_CELL)).reduce(_OPAQUE_CELL)
    grid = [v == 255 for v in cells.getdata()]
    boxes = []
    for _ in range(_OPAQUE_BOXES):
        found = _largest_box(grid, cols, rows)
        if not found:
            break
        c, r, cw, ch = found
        for j in range(r, r + ch):
            grid[j * cols + c:j * cols + c + cw] = [False] * cw
        x0, y0, x1, y1 = _grown(solid, (fx + c * _OPAQUE_CELL, fy + r * _OPAQUE_CELL, fx + (c + cw) * _OPAQUE_CELL,
                                        fy + (r + ch) * _OPAQUE_CELL), (fx, fy, fx + fw, fy + fh))
        bl, bt = math.ceil(left + (x0 + 1 - fx) * sx), math.ceil(top + (y0 + 1 - fy) * sy)
        br, bb = math.floor(left + (x1 - 1 - fx) * sx), math.floor(top + (y1 - 1 - fy) * sy)
        if (br - bl) * (bb - bt) < _OPAQUE_MIN_AREA:
            break
        boxes.append((bl, bt, br - bl, bb - bt))
    return boxes


def opaque_boxes(img, parts):
    """The few largest boxes of the picture where it is opaque, in its units (left, top, width,
    height), each inside one of `parts`: where each lies in the picture and in `img`."""
    solid = img.getchannel("A").point(lambda a: 255 if a == 255 else 0)
    boxes = [box for part in parts for box in _opaque_in_part(solid, part)]
    return sorted(boxes, key=lambda b: (-b[2] * b[3], b[1], b[0]))[:_OPAQUE_BOXES]


def stored_size(entry):
    """The file's pixels for a picture stored whole, at the entry's `scale`."""
    w, h = manifest.file_size(entry)
    scale = entry.get("scale", 1.0)
    return (max(1, round(w * scale)), max(1, round(h * scale)))


def shade(img):
    """The alpha of a picture black in every pixel at one alpha (a shade, which darkens what lies
    under it evenly), else None."""
    r, g, b, a = img.split()
    if any(channel.getextrema() != (0, 0) for channel in (r, g, b)):
        return None
    low, high = a.getextrema()
    return low if low == high and low > 0 else None


def store(entry):
    """The picture's PNG bytes, the parts of it they hold (None: all of it), each as where it
    lies in the picture and in the file (left, top, width, height twice), where it is opaque
    (opaque_boxes) and, for a picture stored whole, its shade (see shade). `scale` stores a picture never drawn at its full size with fewer pixels, `trim`
    only the box of what it paints, `split` only the pieces of it that paint (with `unseen`, the
    whole cells of a grid that paint where it may show, each still with the picture's own pixels
    around it); the game still places it at its size."""
    img = render(entry)
    parts, opaque = None, None
    if entry.get("unseen") and not entry.get("split"):
        raise ValueError("%s: a picture with a region that never shows is stored split" % entry["name"])
    if entry.get("split"):
        if "scale" in entry:
            raise ValueError("%s: a split picture is stored at its size" % entry["name"])
        pieces = _cells(img, entry["unseen"]) if entry.get("unseen") else _pieces(img)
        # The pieces, drawn each with the picture's pixels around it, show it whole where it paints
        # and may show.
        opaque = opaque_boxes(_shown(img, entry.get("unseen")), [(0, 0) + img.size + (0, 0) + img.size])
        if pieces:
            img, places = _pack(img, pieces)
            parts = [piece + place + piece[2:] for piece, place in zip(pieces, places)]
    elif entry.get("trim"):
        box = _trimmed(img, entry)
        if box:
            left, top, w, h = box
            img = img.crop((left, top, left + w, top + h))
            scale = entry.get("scale", 1.0)
            img = img.resize((max(1, round(w * scale)), max(1, round(h * scale))), Image.LANCZOS)
            parts = [box + (0, 0) + img.size]
    if parts is None and stored_size(entry) != img.size:
        img = img.resize(stored_size(entry), Image.LANCZOS)
    buffer = io.BytesIO()
    img.save(buffer, format="PNG", optimize=False, compress_level=9)
    if opaque is None:
        opaque = opaque_boxes(img, parts or [(0, 0) + tuple(manifest.file_size(entry)) + (0, 0) + img.size])
    return buffer.getvalue(), parts, opaque, shade(img) if parts is None else None


def make(entry):
    return {entry["name"]: store(entry)[0]}
