"""Poses a generated skeleton at a time of one of its clips and draws it with Pillow
(linear keyframes, bones rotated counter-clockwise, y up), for the contact sheets."""
import math

from PIL import Image


def read_atlas(path):
    lines = path.read_text().splitlines()
    page, regions, current = lines[0], {}, None
    for line in lines[5:]:
        if not line.startswith(" "):
            current = line
            regions[current] = {}
        else:
            key, value = line.strip().split(": ")
            regions[current][key] = [int(v) for v in value.split(",")] if key in ("xy", "size") else value
    return page, regions


def _sample(keys, time, fields):
    if not keys:
        return None
    if time <= keys[0]["time"]:
        return [keys[0].get(f, 0) for f in fields]
    for a, b in zip(keys, keys[1:]):
        if a["time"] <= time <= b["time"]:
            f = (time - a["time"]) / max(1e-9, b["time"] - a["time"])
            return [a.get(k, 0) + (b.get(k, 0) - a.get(k, 0)) * f for k in fields]
    return [keys[-1].get(f, 0) for f in fields]


def _matrix(x, y, rotation, sx, sy):
    c, s = math.cos(math.radians(rotation)), math.sin(math.radians(rotation))
    return (c * sx, -s * sy, x, s * sx, c * sy, y)


def _mul(a, b):
    return (a[0] * b[0] + a[1] * b[3], a[0] * b[1] + a[1] * b[4], a[0] * b[2] + a[1] * b[5] + a[2],
            a[3] * b[0] + a[4] * b[3], a[3] * b[1] + a[4] * b[4], a[3] * b[2] + a[4] * b[5] + a[5])


def world_bones(data, clip, time):
    timelines = data["animations"][clip]["bones"]
    world = {}
    for bone in data["bones"]:
        line = timelines.get(bone["name"], {})
        rotation = bone.get("rotation", 0) + (_sample(line.get("rotate"), time, ["angle"]) or [0])[0]
        dx, dy = _sample(line.get("translate"), time, ["x", "y"]) or [0, 0]
        sx, sy = _sample(line.get("scale"), time, ["x", "y"]) or [1, 1]
        local = _matrix(bone.get("x", 0) + dx, bone.get("y", 0) + dy, rotation,
                        bone.get("scaleX", 1) * sx, bone.get("scaleY", 1) * sy)
        world[bone["name"]] = _mul(world[bone["parent"]], local) if "parent" in bone else local
    return world


def render(data, atlas, folder, clip, fraction, size):
    """The skeleton at `fraction` of the clip's length, fitted into a size x size picture."""
    page_name, regions = atlas
    page = Image.open(folder / page_name).convert("RGBA")
    length = max(k["time"] for line in data["animations"][clip]["bones"].values() for keys in line.values()
                 for k in keys)
    time = fraction * length
    world = world_bones(data, clip, time)
    colour_lines = data["animations"][clip].get("slots", {})
    height = data["skeleton"]["height"]
    scale = size / (height * 1.35)
    img = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    for slot in data["slots"]:
        colour = slot.get("color", "ffffffff")
        line = colour_lines.get(slot["name"], {}).get("color")
        if line:
            earlier = [k for k in line if k["time"] <= time] or line[:1]
            colour = earlier[-1]["color"]
        if int(colour[6:8], 16) == 0:
            continue
        att = data["skins"]["default"][slot["name"]][slot["attachment"]]
        region = regions[att.get("name", slot["attachment"])]
        x, y = region["xy"]
        w, h = region["size"]
        piece = page.crop((x, y, x + w, y + h))
        m = _mul(world[slot["bone"]], _matrix(att["x"], att["y"], att["rotation"], att["scaleX"], att["scaleY"]))
        # Map each output pixel back to the region: output = S * flip(M * (u - w/2, h/2 - v)).
        a, b, c, d, e, f = m
        ox, oy = size / 2, size * 0.92
        A, B, C = a * scale, -b * scale, ox + c * scale - a * scale * w / 2 + b * scale * h / 2
        D, E, F = -d * scale, e * scale, oy - f * scale + d * scale * w / 2 - e * scale * h / 2
        det = A * E - B * D
        if abs(det) < 1e-9:
            continue
        inverse = (E / det, -B / det, (B * F - C * E) / det, -D / det, A / det, (C * D - A * F) / det)
        layer = piece.transform((size, size), Image.AFFINE, inverse, resample=Image.BILINEAR)
        img.alpha_composite(layer)
    return img
