#!/usr/bin/python3
"""Draws contact sheets of a generated asset folder: every picture as a named thumbnail, and one
frame (the middle) of every clip of every skeleton.

Usage: /usr/bin/python3 assets/contact_sheet.py --assets DIR --out SHEET_PREFIX
Writes SHEET_PREFIX_pictures_N.png and SHEET_PREFIX_skeletons.png.
"""
import argparse
import json
import math
import sys
from pathlib import Path

from PIL import Image, ImageDraw

sys.path.insert(0, str(Path(__file__).resolve().parent))

from tfassets import pose  # noqa: E402
from tfassets.draw import font  # noqa: E402

CELL = 150
COLUMNS = 12
ROWS = 8


def _checker(w, h):
    img = Image.new("RGBA", (w, h), (205, 205, 205, 255))
    d = ImageDraw.Draw(img)
    for y in range(0, h, 12):
        for x in range((y // 12 % 2) * 12, w, 24):
            d.rectangle((x, y, x + 11, y + 11), fill=(235, 235, 235, 255))
    return img


def _sheet(cells, title):
    rows = math.ceil(len(cells) / COLUMNS)
    sheet = Image.new("RGBA", (COLUMNS * CELL, rows * (CELL + 26) + 30), (255, 255, 255, 255))
    d = ImageDraw.Draw(sheet)
    d.text((6, 6), title, font=font(18), fill=(0, 0, 0, 255))
    for i, (name, img) in enumerate(cells):
        x, y = (i % COLUMNS) * CELL, 30 + (i // COLUMNS) * (CELL + 26)
        thumb = img.copy()
        thumb.thumbnail((CELL - 8, CELL - 8))
        back = _checker(thumb.width, thumb.height)
        back.alpha_composite(thumb)
        sheet.paste(back, (x + (CELL - thumb.width) // 2, y + (CELL - thumb.height) // 2))
        d.text((x + 3, y + CELL), name[:24], font=font(10), fill=(0, 0, 0, 255))
        d.text((x + 3, y + CELL + 12), "%dx%d" % img.size, font=font(9), fill=(90, 90, 90, 255))
    return sheet


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--assets", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    folder = Path(args.assets)
    skeletons = sorted(p.stem for p in folder.glob("*.json"))
    pages = {s + ".png" for s in skeletons}
    pictures = sorted(p for p in folder.glob("*.png") if p.name not in pages)
    per_sheet = COLUMNS * ROWS
    for n in range(0, len(pictures), per_sheet):
        cells = [(p.name, Image.open(p).convert("RGBA")) for p in pictures[n:n + per_sheet]]
        _sheet(cells, "pictures %d-%d" % (n + 1, n + len(cells))).save("%s_pictures_%d.png" % (args.out, n // per_sheet + 1))
    cells = []
    for name in skeletons:
        data = json.loads((folder / (name + ".json")).read_text())
        atlas = pose.read_atlas(folder / (name + ".atlas"))
        for clip in data["animations"]:
            cells.append(("%s %s" % (name, clip), pose.render(data, atlas, folder, clip, 0.5, 300)))
    _sheet(cells, "skeletons: middle frame of every clip").save("%s_skeletons.png" % args.out)


if __name__ == "__main__":
    main()
