"""Reads the manifest and expands its patterns into one entry per file."""
import colorsys
import itertools
import tomllib
from pathlib import Path

KINDS = ("picture", "sound", "particle", "skeleton", "font")

# Full-screen pictures (bleed = true) reach this far past each edge of their 1136 by 640 design
# area, so that every screen from 4:3 (106 units above and below) to 21:9 (179 units at either
# side) is covered; bleed = "y" bleeds above and below only (street tiles that join side by side).
BLEED = (182, 108)


def hex_rgb(text):
    text = text.lstrip("#")
    return tuple(int(text[i:i + 2], 16) for i in (0, 2, 4))


def rgb_hex(rgb):
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(round(c)))) for c in rgb)


def shift_hue(colour, turns):
    r, g, b = (c / 255 for c in hex_rgb(colour))
    h, light, s = colorsys.rgb_to_hls(r, g, b)
    r, g, b = colorsys.hls_to_rgb((h + turns) % 1.0, light, s)
    return rgb_hex((r * 255, g * 255, b * 255))


def _ranges(entry):
    if "ranges" in entry:
        return [tuple(r) for r in entry["ranges"]]
    if "range" in entry:
        return [tuple(entry["range"])]
    return []


def _vary(entry, axes):
    vary = entry.get("vary", [])
    if isinstance(vary, str):
        vary = [vary]
    return list(vary) + ["none"] * (axes - len(vary))


def _expand(entry, area):
    """Yields one entry per number (or pair of numbers) of a pattern."""
    ranges = _ranges(entry)
    if not ranges:
        yield dict(entry, area=area, index=(), t=0.0, step=0)
        return
    vary = _vary(entry, len(ranges))
    spans = [range(lo, hi + 1) for lo, hi in ranges]
    for numbers in itertools.product(*spans):
        item = dict(entry, area=area, index=numbers, t=0.0, step=0)
        item["name"] = entry["name"] % numbers
        if "label" in entry:
            item["label"] = entry["label"].replace("%d", "{}").format(*numbers[:entry["label"].count("%d")])
        if "labels" in entry:
            item["label"] = entry["labels"][numbers[-1] - ranges[-1][0]]
        colours = entry.get("colors", [])
        for n, (lo, hi), how in zip(numbers, ranges, vary):
            if how == "frames":
                item["t"] = (n - lo) / max(1, hi - lo)
                item["step"] = n - lo
            elif how == "hue":
                turns = (n - lo) / (hi - lo + 1)
                colours = [shift_hue(c, turns) for c in colours[:1]] + colours[1:]
            elif how == "palette":
                colours = [entry["palette"][n - lo]] + colours[1:]
        item["colors"] = colours
        yield item


def load(folder):
    """Returns {kind: [entry, ...]} for every file the manifest lists, in a stable order."""
    entries = {kind: [] for kind in KINDS}
    for path in sorted(Path(folder).glob("*.toml")):
        with open(path, "rb") as f:
            data = tomllib.load(f)
        for kind in KINDS:
            for entry in data.get(kind, []):
                if kind == "skeleton":
                    entry = dict(entry, motions=data.get("motion", {}))
                entries[kind].extend(_expand(entry, path.stem))
    return entries


def bleed(entry):
    """The margins (x, y) a picture's file adds around its painted design size."""
    how = entry.get("bleed", False)
    if how is True:
        return BLEED
    if how == "y":
        return (0, BLEED[1])
    return (0, 0)


def file_size(entry):
    """A picture's size in its file: its design size and its bleed on both sides."""
    bx, by = bleed(entry)
    return [entry["size"][0] + 2 * bx, entry["size"][1] + 2 * by]


def output_names(entry, kind):
    """The files one manifest entry produces."""
    if kind == "skeleton":
        return [entry["name"] + ".json", entry["name"] + ".atlas", entry["name"] + ".png"]
    return [entry["name"]]


def all_names(entries):
    names = []
    for kind, items in entries.items():
        for entry in items:
            names.extend(output_names(entry, kind))
    return names
