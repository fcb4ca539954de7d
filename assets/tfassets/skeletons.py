"""Skeletal characters: a JSON skeleton, a text atlas and its page, drawn from the manifest's
body plan. Parts are drawn small on the page and scaled up by their attachments."""
import io
import json

from PIL import Image, ImageDraw

from .draw import darker, lighter, rgba, shaded
from .manifest import shift_hue

PIXEL = 6.0  # skeleton units per atlas pixel
PAGE_WIDTH = 512
PATTERNS = ("plain", "stripes", "dots", "checks", "band", "zigzag", "stripes_v", "dots_big", "half", "star",
            "rings")
OUTFIT_PALETTE = ("#e53935", "#1e88e5", "#43a047", "#fdd835", "#8e24aa", "#fb8c00", "#00acc1", "#f06292",
                  "#6d4c41", "#3949ab", "#c0ca33")

# The body plan of a standing character 1600 units tall: bone, parent, position (before scaling to
# the character's height).
BONES = [
    ("root", None, 0, 0),
    ("hip", "root", 0, 700),
    ("torso", "hip", 0, 0),
    ("head", "torso", 0, 560),
    ("eyes", "head", 0, 190),
    ("arm_l", "torso", -200, 520),
    ("hand_l", "arm_l", 0, -330),
    ("arm_r", "torso", 200, 520),
    ("hand_r", "arm_r", 0, -330),
    ("leg_l", "hip", -95, 0),
    ("foot_l", "leg_l", 0, -660),
    ("leg_r", "hip", 95, 0),
    ("foot_r", "leg_r", 0, -660),
]
# Body parts: slot, bone, centre in the bone's space, size in units, how it is drawn.
BODY = [
    ("Arm_Back", "arm_r", 0, -160, 120, 360, "limb"),
    ("Hand_Back", "hand_r", 0, -50, 120, 120, "hand"),
    ("Leg_L", "leg_l", 0, -330, 150, 700, "leg"),
    ("Leg_R", "leg_r", 0, -330, 150, 700, "leg"),
    ("Shoe_L", "foot_l", -25, -20, 210, 110, "shoe"),
    ("Shoe_R", "foot_r", 25, -20, 210, 110, "shoe"),
    ("Shorts", "hip", 0, -120, 360, 330, "shorts"),
    ("Body", "torso", 0, 260, 430, 600, "shirt"),
    ("Arm_Front", "arm_l", 0, -160, 120, 360, "limb"),
    ("Hand_Front", "hand_l", 0, -50, 120, 120, "hand"),
    ("Head", "head", 0, 200, 400, 420, "head"),
    ("Pupils", "eyes", 0, 0, 200, 60, "pupils"),
]
# The outfit families: slot prefix, bone, centre, size, how each member is drawn, drawn after body part.
OUTFIT = [
    ("Bottom_", 11, "hip", 0, -130, 380, 360, "shorts", "Shorts"),
    ("Top_", 11, "torso", 0, 260, 450, 620, "shirt", "Body"),
    ("R_", 11, "arm_r", 0, -100, 140, 240, "sleeve", "Arm_Back"),
    ("L_", 11, "arm_l", 0, -100, 140, 240, "sleeve", "Arm_Front"),
    ("L_Shoes_", 10, "foot_l", -25, -20, 220, 120, "shoe", "Shoe_L"),
    ("R_Shoes_", 10, "foot_r", 25, -20, 220, 120, "shoe", "Shoe_R"),
    ("Specs_", 10, "eyes", 0, 0, 300, 110, "specs", "Pupils"),
    ("Cap_", 10, "head", 0, 390, 440, 180, "cap", "Pupils"),
]
# Under the outfit a dressed character's torso and feet are bare skin, so hiding the outfit
# undresses him.
UNDER_OUTFIT = {"shirt": "torso", "shoe": "foot"}
SCENE_SLOTS = {
    "Water_Splash": ("head", 0, 40, 360, 260, "splash"),
    "Bubble": ("head", 0, 70, 260, 140, "foam"),
}


def _pattern(d, w, h, kind, ink):
    if kind == "stripes":
        for y in range(0, h, 6):
            d.rectangle((0, y, w, y + 2), fill=ink)
    elif kind == "stripes_v":
        for x in range(0, w, 6):
            d.rectangle((x, 0, x + 2, h), fill=ink)
    elif kind in ("dots", "dots_big"):
        step = 7 if kind == "dots" else 12
        for y in range(2, h, step):
            for x in range(2 + (y // step % 2) * step // 2, w, step):
                d.ellipse((x, y, x + step // 2, y + step // 2), fill=ink)
    elif kind == "checks":
        for y in range(0, h, 6):
            for x in range((y // 6 % 2) * 6, w, 12):
                d.rectangle((x, y, x + 5, y + 5), fill=ink)
    elif kind == "band":
        d.rectangle((0, h // 3, w, h // 2), fill=ink)
    elif kind == "zigzag":
        pts = [(x, h // 2 + (4 if x // 4 % 2 else -4)) for x in range(0, w + 4, 4)]
        d.line(pts, fill=ink, width=3)
    elif kind == "half":
        d.rectangle((w // 2, 0, w, h), fill=ink)
    elif kind == "star":
        d.regular_polygon((w / 2, h / 2, min(w, h) / 4), 5, fill=ink)
    elif kind == "rings":
        for r in range(3, max(w, h), 6):
            d.ellipse((w / 2 - r, h / 2 - r, w / 2 + r, h / 2 + r), outline=ink, width=2)


def _part(kind, w, h, look, colour=None, pattern="plain"):
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    skin = look["skin"]
    c = colour or look.get(kind, skin)
    if kind in ("limb", "leg", "hand", "foot"):
        shaded(img, (0, 0, w, h), skin, radius=min(w, h) // 2, width=1)
    elif kind in ("shirt", "shorts", "sleeve", "shoe", "cap"):
        radius = {"shirt": w // 4, "shorts": w // 6, "sleeve": w // 3, "shoe": h // 2, "cap": h // 2}[kind]
        shaded(img, (0, 0, w, h), c, radius=radius, width=1)
        inner = Image.new("RGBA", (w, h), (0, 0, 0, 0))
        _pattern(ImageDraw.Draw(inner), w, h, pattern, lighter(c, 0.6) if pattern != "half" else darker(c, 0.3))
        mask = Image.new("L", (w, h), 0)
        ImageDraw.Draw(mask).rounded_rectangle((1, 1, w - 2, h - 2), radius, fill=255)
        img.paste(inner, (0, 0), Image.composite(inner.getchannel("A"), mask, mask))
        if kind == "cap":
            d.rectangle((w // 2, h * 2 // 3, w - 1, h - 1), fill=darker(c, 0.3))
    elif kind == "torso":
        shaded(img, (0, 0, w, h), skin, radius=w // 4, width=1)
        d.ellipse((w * 0.47, h * 0.62, w * 0.53, h * 0.66), fill=darker(skin, 0.3))
    elif kind == "head":
        shaded(img, (0, h // 8, w, h), skin, "ellipse", width=1)
        d.chord((0, 0, w, h * 2 // 3), 180, 360, fill=rgba(look["hair"]))
        for x in (w * 0.32, w * 0.68):
            d.ellipse((x - w * 0.11, h * 0.44, x + w * 0.11, h * 0.58), fill=(255, 255, 255, 255))
        d.arc((w * 0.35, h * 0.66, w * 0.65, h * 0.84), 0, 180, fill=rgba("#b71c1c"), width=2)
        d.ellipse((w * 0.1, h * 0.64, w * 0.25, h * 0.72), fill=rgba("#ff8a80", 160))
        d.ellipse((w * 0.75, h * 0.64, w * 0.9, h * 0.72), fill=rgba("#ff8a80", 160))
    elif kind == "pupils":
        for x in (w * 0.18, w * 0.82):
            d.ellipse((x - h * 0.3, h * 0.2, x + h * 0.3, h * 0.8), fill=rgba("#3e2723"))
    elif kind == "specs":
        ink = rgba(c)
        for x in (w * 0.25, w * 0.75):
            if pattern in ("checks", "half", "star"):
                d.rectangle((x - w * 0.2, h * 0.1, x + w * 0.2, h * 0.9), outline=ink, width=3)
            else:
                d.ellipse((x - w * 0.2, h * 0.05, x + w * 0.2, h * 0.95), outline=ink, width=3)
            d.ellipse((x - w * 0.15, h * 0.2, x + w * 0.15, h * 0.8), fill=ink[:3] + (70,))
        d.line([(w * 0.45, h / 2), (w * 0.55, h / 2)], fill=ink, width=3)
    elif kind == "splash":
        for i in range(7):
            x = w * (0.1 + 0.13 * i)
            d.ellipse((x, h * (0.2 + 0.1 * (i % 3)), x + w * 0.12, h * (0.45 + 0.1 * (i % 3))),
                      fill=rgba("#4fc3f7", 220))
    elif kind == "foam":
        for i in range(6):
            x = w * (0.05 + 0.15 * i)
            d.ellipse((x, h * 0.2, x + w * 0.22, h * 0.8), fill=(255, 255, 255, 230), outline=rgba("#b3e5fc"))
    return img


def _px(units, s):
    return max(4, int(round(units / (PIXEL * max(s, 0.5)))))


def _regions(entry):
    """Every picture on the page: (region name, slot, bone, x, y, w, h, image)."""
    s = entry["height"] / 1600.0
    look = entry["look"]
    out = []
    for slot, bone, x, y, w, h, kind in BODY:
        if entry.get("outfit"):
            kind = UNDER_OUTFIT.get(kind, kind)
        out.append((slot, slot, bone, x * s, y * s, w * s, h * s, _part(kind, _px(w * s, s), _px(h * s, s), look)))
    if entry.get("outfit"):
        for prefix, count, bone, x, y, w, h, kind, _after in OUTFIT:
            for n in range(1, count + 1):
                colour = OUTFIT_PALETTE[(n - 1) % len(OUTFIT_PALETTE)]
                if kind in ("shoe", "specs", "cap"):
                    colour = shift_hue(colour, 0.05 * len(prefix))
                image = _part(kind, _px(w * s, s), _px(h * s, s), look, colour, PATTERNS[(n - 1) % len(PATTERNS)])
                out.append((prefix + str(n), prefix + str(n), bone, x * s, y * s, w * s, h * s, image))
    for slot in entry.get("scene_slots", []):
        bone, x, y, w, h, kind = SCENE_SLOTS[slot]
        out.append((slot, slot, bone, x * s, y * s, w * s, h * s, _part(kind, _px(w * s, s), _px(h * s, s), look)))
    return out


def _pack(regions):
    """Shelf packing from the page's top-left corner; returns positions and the page size."""
    x = y = shelf = 0
    spots = []
    for region in regions:
        w, h = region[7].size
        if x + w + 2 > PAGE_WIDTH:
            x, y, shelf = 0, y + shelf + 2, 0
        spots.append((x, y))
        x += w + 2
        shelf = max(shelf, h)
    height = y + shelf + 2
    return spots, (PAGE_WIDTH, (height + 15) // 16 * 16)


def _slot_order(entry, regions):
    """Body parts in drawing order, each outfit family right after the part it covers."""
    names = [r[0] for r in regions]
    order = []
    for slot, *_ in BODY:
        order.append(slot)
        for prefix, count, *_rest, after in OUTFIT:
            if after == slot and entry.get("outfit"):
                order.extend(prefix + str(n) for n in range(1, count + 1))
    order.extend(entry.get("scene_slots", []))
    return [n for n in order if n in names]


def _visible(entry, slot):
    """Setup colour: the first member of each outfit family is worn, unless the manifest leaves
    the family off (`bare`); scene slots start shown."""
    for prefix, *_ in OUTFIT:
        if slot.startswith(prefix) and slot[len(prefix):].isdigit():
            return slot == prefix + "1" and prefix not in entry.get("bare", [])
    return True


def _animation(motion, s):
    bones = {}
    for bone, keys in motion.get("rotate", {}).items():
        bones.setdefault(bone, {})["rotate"] = [{"time": t, "angle": a} for t, a in keys]
    for bone, keys in motion.get("translate", {}).items():
        bones.setdefault(bone, {})["translate"] = [{"time": t, "x": round(x * s, 2), "y": round(y * s, 2)}
                                                   for t, x, y in keys]
    for bone, keys in motion.get("scale", {}).items():
        bones.setdefault(bone, {})["scale"] = [{"time": t, "x": x, "y": y} for t, x, y in keys]
    slots = {slot: {"color": [{"time": t, "color": c} for t, c in keys]}
             for slot, keys in motion.get("colour", {}).items()}
    end = motion["duration"]
    bones.setdefault("root", {}).setdefault("translate", [{"time": 0, "x": 0, "y": 0}, {"time": end, "x": 0, "y": 0}])
    return {"bones": bones, "slots": slots} if slots else {"bones": bones}


def build(entry):
    """Returns (skeleton dict, atlas text, page image)."""
    s = entry["height"] / 1600.0
    regions = _regions(entry)
    spots, page_size = _pack(regions)
    page = Image.new("RGBA", page_size, (0, 0, 0, 0))
    page_name = entry["name"] + ".png"
    atlas = [page_name, "size: %d,%d" % page_size, "format: RGBA8888", "filter: Linear,Linear", "repeat: none"]
    skin = {}
    by_slot = {}
    for region, (x, y) in zip(regions, spots):
        name, slot, bone, ax, ay, aw, ah, image = region
        page.paste(image, (x, y))
        w, h = image.size
        atlas += [name, "  rotate: false", "  xy: %d, %d" % (x, y), "  size: %d, %d" % (w, h),
                  "  orig: %d, %d" % (w, h), "  offset: 0, 0", "  index: -1"]
        skin[slot] = {name: {"x": round(ax, 2), "y": round(ay, 2), "rotation": 0,
                             "scaleX": round(aw / w, 4), "scaleY": round(ah / h, 4), "width": w, "height": h}}
        by_slot[slot] = bone
    bones = [{"name": "root"}]
    for name, parent, x, y in BONES[1:]:
        bones.append({"name": name, "parent": parent, "x": round(x * s, 2), "y": round(y * s, 2), "rotation": 0,
                      "scaleX": 1, "scaleY": 1, "length": round(100 * s, 2)})
    slots = [{"name": slot, "bone": by_slot[slot], "attachment": slot,
              "color": "ffffffff" if _visible(entry, slot) else "ffffff00"} for slot in _slot_order(entry, regions)]
    animations = {name: _animation(entry["motions"][name], s) for name in entry["animations"]}
    skeleton = {"skeleton": {"width": round(600 * s, 2), "height": entry["height"]}, "bones": bones,
                "slots": slots, "skins": {"default": skin}, "animations": animations}
    return skeleton, "\n".join(atlas) + "\n", page


def make(entry):
    skeleton, atlas, page = build(entry)
    buffer = io.BytesIO()
    page.save(buffer, format="PNG", compress_level=9)
    return {entry["name"] + ".json": json.dumps(skeleton, indent=1, sort_keys=False).encode(),
            entry["name"] + ".atlas": atlas.encode(), entry["name"] + ".png": buffer.getvalue()}
