"""Checks the generated asset folder (TF_ASSET_DIR) against the manifest it was made from."""
import hashlib
import io
import json
import os
import plistlib
import struct
import sys
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2] / "assets"
sys.path.insert(0, str(ROOT))

from PIL import Image, ImageChops, ImageFilter  # noqa: E402

from tfassets import build, manifest, pictures, scenes  # noqa: E402

FOLDER = Path(os.environ.get("TF_ASSET_DIR", ROOT.parent / "out" / "assets"))
PARTICLE_KEYS = {"duration", "maxParticles", "emitterType", "particleLifespan", "speed", "angle", "gravityx",
                 "gravityy", "startParticleSize", "finishParticleSize", "startColorRed", "finishColorAlpha",
                 "blendFuncSource", "blendFuncDestination", "textureFileName"}


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    assert head[:8] == b"\x89PNG\r\n\x1a\n", path
    return list(struct.unpack(">II", head[16:24]))


class GeneratedFolder(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.entries = manifest.load(ROOT / "manifest")
        if not (FOLDER / build.STAMP).exists():
            raise unittest.SkipTest("no generated folder at %s (set TF_ASSET_DIR)" % FOLDER)

    def test_folder_holds_exactly_the_manifest(self):
        listed = manifest.all_names(self.entries)
        self.assertEqual(len(listed), len(set(listed)), "a name is listed twice")
        present = {p.name for p in FOLDER.iterdir()} - {build.STAMP, build.PICTURE_SIZES}
        self.assertEqual(sorted(set(listed) - present), [], "missing")
        self.assertEqual(sorted(present - set(listed)), [], "not in the manifest")

    def listing(self):
        """The list of pictures: name to (width, height), its parts (empty: stored whole) and where
        it is opaque (boxes)."""
        listed, opaque = {}, {}
        for line in (FOLDER / build.PICTURE_SIZES).read_text().splitlines():
            name, *numbers = line.split("\t")
            if numbers[0] == build.SHADE:
                continue
            if numbers[0] == build.OPAQUE:
                numbers = [int(n) for n in numbers[1:]]
                opaque[name] = [tuple(numbers[i:i + 4]) for i in range(0, len(numbers), 4)]
                continue
            numbers = [int(n) for n in numbers]
            listed[name] = (numbers[:2], [tuple(numbers[i:i + 8]) for i in range(2, len(numbers), 8)])
        self.assertLessEqual(set(opaque), set(listed))
        return {name: (size, parts, opaque.get(name, [])) for name, (size, parts) in listed.items()}

    def test_pictures_are_stored_at_their_size_or_in_parts_that_fit_their_file(self):
        listed = self.listing()
        for entry in self.entries["picture"]:
            with self.subTest(entry["name"]):
                file_w, file_h = png_size(FOLDER / entry["name"])
                size, parts, _ = listed[entry["name"]]
                if not parts:
                    self.assertEqual([file_w, file_h], list(pictures.stored_size(entry)))
                for left, top, w, h, x, y, fw, fh in parts:
                    self.assertTrue(entry.get("trim") or entry.get("split"))
                    self.assertTrue(0 <= left and 0 <= top and w > 0 and h > 0)
                    self.assertTrue(left + w <= size[0] and top + h <= size[1])
                    self.assertTrue(0 <= x and 0 <= y and x + fw <= file_w and y + fh <= file_h)

    def test_full_screen_pictures_cover_every_shape_from_4_3_to_21_9(self):
        # The screen fit's margins in design units for the narrowest and widest shapes.
        def margins(width, height):
            r = height * 1136 / (width * 640)
            return (0, (r - 1) * 320) if r > 1 else ((1 / r - 1) * 568, 0)

        side, _ = margins(21, 9)
        _, top = margins(4, 3)
        for entry in self.entries["picture"]:
            if list(entry["size"]) != [1136, 640]:
                continue
            with self.subTest(entry["name"]):
                w, h = manifest.file_size(entry)
                self.assertGreaterEqual((h - 640) / 2, top)
                # Street tiles join side by side and bleed above and below only.
                if entry.get("bleed") != "y":
                    self.assertGreaterEqual((w - 1136) / 2, side)

    def test_the_picture_sizes_list_every_picture_at_its_size(self):
        listed = self.listing()
        self.assertEqual(sorted(listed), sorted(e["name"] for e in self.entries["picture"]))
        for entry in self.entries["picture"]:
            with self.subTest(entry["name"]):
                self.assertEqual(listed[entry["name"]][0], manifest.file_size(entry))

    def test_the_screen_dimmer_is_listed_as_a_shade_and_a_coloured_picture_is_not(self):
        shades = {}
        for line in (FOLDER / build.PICTURE_SIZES).read_text().splitlines():
            name, word, *rest = line.split("\t")
            if word == build.SHADE:
                shades[name] = int(rest[0])
        self.assertEqual(shades.get("Black_Screen.png"), 170)
        self.assertNotIn("LD_BG.png", shades)

    def test_opaque_boxes_lie_in_the_parts_over_opaque_pixels_and_one_pixel_around(self):
        listed = self.listing()
        for name, (size, parts, opaque) in listed.items():
            if not opaque:
                continue
            with self.subTest(name):
                alpha = Image.open(FOLDER / name).getchannel("A")
                parts = parts or [(0, 0, size[0], size[1], 0, 0) + alpha.size]
                for left, top, w, h in opaque:
                    inside = 0
                    for pl, pt, pw, ph, fx, fy, fw, fh in parts:
                        x0, y0 = max(left, pl), max(top, pt)
                        x1, y1 = min(left + w, pl + pw), min(top + h, pt + ph)
                        if x0 >= x1 or y0 >= y1:
                            continue
                        inside += (x1 - x0) * (y1 - y0)
                        # The file's pixels there and one around (which a screen pixel blends in).
                        sx, sy = fw / pw, fh / ph
                        box = (int(fx + (x0 - pl) * sx) - 1, int(fy + (y0 - pt) * sy) - 1,
                               -int(-(fx + (x1 - pl) * sx)) + 1, -int(-(fy + (y1 - pt) * sy)) + 1)
                        self.assertEqual(alpha.crop(box).getextrema()[0], 255, (left, top, w, h))
                    self.assertEqual(inside, w * h, "a box not covered by the parts")
        # A background painted edge to edge is opaque nearly all over, in one box.
        size, _, opaque = listed["TS_Bg.png"]
        self.assertGreater(max(w * h for _, _, w, h in opaque), 0.99 * size[0] * size[1])

    def test_particles_parse_and_their_textures_exist(self):
        for entry in self.entries["particle"]:
            with self.subTest(entry["name"]):
                data = plistlib.loads((FOLDER / entry["name"]).read_bytes())
                self.assertLessEqual(PARTICLE_KEYS, set(data))
                self.assertTrue((FOLDER / data["textureFileName"]).exists())
                self.assertTrue(data["duration"] == -1 or 0 < data["duration"] <= 1.5)

    def test_skeletons_use_their_atlas_and_carry_their_clips_and_slots(self):
        outfit = ["%s%d" % (family, n) for family in ("L_", "R_", "Top_", "Bottom_") for n in range(1, 12)]
        outfit += ["%s%d" % (family, n) for family in ("L_Shoes_", "R_Shoes_", "Specs_", "Cap_")
                   for n in range(1, 11)]
        for entry in self.entries["skeleton"]:
            with self.subTest(entry["name"]):
                data = json.loads((FOLDER / (entry["name"] + ".json")).read_text())
                atlas = (FOLDER / (entry["name"] + ".atlas")).read_text().splitlines()
                self.assertEqual(atlas[0], entry["name"] + ".png")
                regions = {line for line in atlas[5:] if not line.startswith(" ")}
                for slot, attachments in data["skins"]["default"].items():
                    for name, att in attachments.items():
                        self.assertIn(att.get("name", name), regions)
                self.assertLessEqual(set(entry["animations"]), set(data["animations"]))
                slots = {s["name"] for s in data["slots"]}
                wanted = set(entry.get("scene_slots", [])) | (set(outfit) if entry.get("outfit") else set())
                self.assertLessEqual(wanted, slots)

    def test_sounds_start_with_an_mpeg_frame(self):
        for entry in self.entries["sound"]:
            with self.subTest(entry["name"]):
                head = (FOLDER / entry["name"]).read_bytes()[:2]
                self.assertEqual(head[0], 0xFF)
                self.assertEqual(head[1] & 0xE0, 0xE0)


class RunningBackgrounds(unittest.TestCase):
    """Full-screen pictures painted over their margins: a background for each piece of scenery
    that runs on and one without a sky of its own, the garage's room and the sea's layers."""

    @classmethod
    def setUpClass(cls):
        full = [e for e in manifest.load(ROOT / "manifest")["picture"] if e.get("bleed") is True]
        cls.backgrounds, cls.layers = {}, {}
        for entry in full:
            p = entry.get("p", {})
            if entry["shape"] == "scene":
                for piece in p.get("decor", []) + (["no sky"] if p.get("sky") is False else []):
                    cls.backgrounds.setdefault(piece, entry)
            elif entry["shape"] in ("garage_room", "sea_layer"):
                cls.layers.setdefault((entry["shape"], p.get("bed")), entry)

    def test_a_background_looks_the_same_with_or_without_margins(self):
        for piece, entry in self.backgrounds.items():
            with self.subTest(piece, picture=entry["name"]):
                bx, by = manifest.bleed(entry)
                w, h = entry["size"]
                wide = pictures.render(entry).crop((bx, by, bx + w, by + h))
                alone = pictures.render(dict(entry, bleed=False))
                self.assertEqual(wide.tobytes(), alone.tobytes())

    def test_the_side_margins_carry_the_scenery_on(self):
        # A margin made by carrying the edge on repeats one column all the way out.
        running = {k: e for k, e in self.backgrounds.items() if k in scenes.RUNNING}
        for key, entry in list(running.items()) + list(self.layers.items()):
            with self.subTest(key, picture=entry["name"]):
                bx, _ = manifest.bleed(entry)
                img = pictures.render(entry)
                for x0 in (0, img.width - bx):
                    columns = {img.crop((x, 0, x + 1, img.height)).tobytes() for x in range(x0, x0 + bx)}
                    self.assertGreater(len(columns), 1)


class StoredInParts(unittest.TestCase):
    """A picture stored trimmed or split holds everything it paints: put back together from its
    file, it is the picture as painted, and around each part lies what the picture holds there."""

    def test_parts_put_back_give_the_picture_and_carry_its_edges(self):
        entries = {e["name"]: e for e in manifest.load(ROOT / "manifest")["picture"]}
        water = dict(entries["BTV_BathTub_Water_1.png"], size=[300, 260], split=False)
        curtain = dict(entries["BTV_Curtain.png"], size=[400, 200])
        cases = [("a layer painted in a band, trimmed", dict(water, trim=True), False),
                 ("trimmed and scaled", dict(water, trim=True, scale=0.5), True),
                 ("painted to its edges, trimmed", dict(water, trim=True, shape="rrect"), False),
                 ("drapes on a rail, split", curtain, False),
                 ("an oval layer, split", dict(water, split=True), False)]
        for label, entry, scaled in cases:
            with self.subTest(label):
                whole = pictures.render(entry)
                data, parts, _, _ = pictures.store(entry)
                stored = Image.open(io.BytesIO(data))
                if parts is None:
                    self.assertEqual(whole.getchannel("A").getbbox(), (0, 0) + whole.size)
                    self.assertEqual(stored.size, pictures.stored_size(entry))
                    continue
                rebuilt = Image.new("RGBA", whole.size)
                for left, top, w, h, x, y, fw, fh in parts:
                    piece = stored.crop((x, y, x + fw, y + fh))
                    if scaled:
                        # The clear pixels the scaled part keeps around what it paints.
                        alpha = piece.getchannel("A")
                        edge = [alpha.getpixel((i, j)) for i in range(fw) for j in (0, fh - 1)]
                        edge += [alpha.getpixel((i, j)) for j in range(fh) for i in (0, fw - 1)]
                        self.assertEqual(max(edge), 0)
                        piece = piece.resize((w, h), Image.LANCZOS)
                    else:
                        self.assertEqual((fw, fh), (w, h))
                        # One pixel around the part in the file is the picture's own.
                        if x > 0 and y > 0 and x + w < stored.width and y + h < stored.height:
                            self.assertEqual(stored.crop((x - 1, y - 1, x + w + 1, y + h + 1)).tobytes(),
                                             whole.crop((left - 1, top - 1, left + w + 1, top + h + 1)).tobytes())
                    rebuilt.paste(piece, (left, top))
                if scaled:
                    outside = whole.copy()
                    left, top, w, h = parts[0][:4]
                    outside.paste((0, 0, 0, 0), (left, top, left + w, top + h))
                    self.assertIsNone(outside.getchannel("A").getbbox(), "something painted outside the part")
                else:
                    self.assertEqual(rebuilt.tobytes(), whole.tobytes())
                if entry.get("split"):
                    # The parts cover every pixel next to a painted one, once.
                    cover = Image.new("L", whole.size)
                    for left, top, w, h, *_ in parts:
                        self.assertIsNone(cover.crop((left, top, left + w, top + h)).getbbox(), "parts overlap")
                        cover.paste(255, (left, top, left + w, top + h))
                    near = whole.getchannel("A").filter(ImageFilter.MaxFilter(3))
                    self.assertIsNone(ImageChops.subtract(near.point(lambda a: 255 if a else 0), cover).getbbox())
                    painted = sum(p[2] * p[3] for p in parts)
                    self.assertLess(painted, whole.width * whole.height * 0.8, "the cut leaves the clear cells out")

    def test_a_region_that_never_shows_is_left_out_in_whole_cells_that_meet_corner_to_corner(self):
        entries = {e["name"]: e for e in manifest.load(ROOT / "manifest")["picture"]}
        for unseen in ({"disc": [320, 320, 250]}, {"box": [110, 110, 420, 420]}):
            with self.subTest(unseen=unseen):
                entry = dict(entries["LD_Circle.png"], size=[640, 640], unseen=unseen)
                whole = pictures.render(entry)
                data, parts, _, _ = pictures.store(entry)
                stored = Image.open(io.BytesIO(data))
                rebuilt = Image.new("RGBA", whole.size)
                cover = Image.new("L", whole.size)
                for left, top, w, h, x, y, fw, fh in parts:
                    self.assertEqual((fw, fh), (w, h))
                    rebuilt.paste(stored.crop((x, y, x + fw, y + fh)), (left, top))
                    cover.paste(255, (left, top, left + w, top + h))
                # Everything that may show, and the pixel around it, is there as painted.
                shown = pictures._shown(whole, unseen).getchannel("A").filter(ImageFilter.MaxFilter(3))
                shown = shown.point(lambda a: 255 if a else 0)
                self.assertIsNone(ImageChops.subtract(shown, cover).getbbox())
                self.assertEqual(Image.composite(rebuilt, whole, shown).tobytes(), whole.tobytes())
                self.assertLess(sum(p[2] * p[3] for p in parts), 0.85 * whole.width * whole.height)
                # No corner of a part lies inside the edge of another (a T, where cracks open).
                for a in parts:
                    for cx in (a[0], a[0] + a[2]):
                        for cy in (a[1], a[1] + a[3]):
                            for b in parts:
                                on_side = cx in (b[0], b[0] + b[2]) and b[1] < cy < b[1] + b[3]
                                on_top = cy in (b[1], b[1] + b[3]) and b[0] < cx < b[0] + b[2]
                                self.assertFalse(on_side or on_top, (a[:4], b[:4]))
        with self.assertRaises(ValueError):
            pictures.store(dict(entries["LD_Circle.png"], size=[64, 64], split=False))


class Determinism(unittest.TestCase):
    """A sample of every kind, made again in this process, matches the build's folder byte for byte.

    The build made the folder in other processes (other hash seeds, other pool workers), so any
    dependence on process state shows; a sample keeps the check to seconds.
    """
    PER_KIND = 12

    def test_a_second_run_gives_the_same_bytes(self):
        if not (FOLDER / build.STAMP).exists():
            self.skipTest("no generated folder at %s (set TF_ASSET_DIR)" % FOLDER)
        if (FOLDER / build.STAMP).read_text().strip() != build.inputs_hash(ROOT):
            self.skipTest("the folder at %s was made from other inputs" % FOLDER)
        entries = manifest.load(ROOT / "manifest")
        for kind in build.ORDER:
            listed = entries[kind]
            step = max(1, len(listed) // self.PER_KIND)
            for entry in listed[::step] + listed[-1:]:
                for name, data in build.MAKERS[kind](entry).items():
                    with self.subTest(name):
                        self.assertEqual(hashlib.sha256(data).hexdigest(),
                                         hashlib.sha256((FOLDER / name).read_bytes()).hexdigest())


if __name__ == "__main__":
    unittest.main()
