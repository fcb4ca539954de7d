#!/usr/bin/python3
"""Writes the fuzz targets' seed corpora (fuzz/corpus/<target>/seed-*): the game's
own files cut down to a few KiB, from the generated assets, and a few written here
by hand to reach what the game's files do not use. Run it after the generator:
    fuzz/make_seeds.py [ASSET_DIR]
Needs python3-pil and python3-fonttools (for cutting the fonts down)."""
import base64
import gzip
import io
import json
import subprocess
import sys
import tempfile
import zlib
from pathlib import Path

from PIL import Image

ROOT = Path(__file__).resolve().parent
ASSETS = Path(sys.argv[1]) if len(sys.argv) > 1 else ROOT.parent / "out" / "assets"
CORPUS = ROOT / "corpus"


def put(target, name, data):
    folder = CORPUS / target
    folder.mkdir(parents=True, exist_ok=True)
    (folder / ("seed-" + name)).write_bytes(data if isinstance(data, bytes) else data.encode())


def png(image, **options):
    out = io.BytesIO()
    image.save(out, "PNG", **options)
    return out.getvalue()


def particles():
    for name in ["FireParticle.plist", "BTV_Soap_Bubble.plist", "Balloon_Pop.plist"]:
        put("particle", name, (ASSETS / name).read_bytes())
    dot = png(Image.new("RGBA", (4, 4), (255, 200, 0, 128)))
    fire = (ASSETS / "FireParticle.plist").read_text()
    carried = {
        "gzip": gzip.compress(dot, mtime=0),
        "zlib": zlib.compress(dot),
        "plain": dot,
    }
    for kind, data in carried.items():
        text = base64.b64encode(data).decode()
        put("particle", "carried-%s.plist" % kind, fire.replace(
            "</dict>\n</plist>",
            "  <key>textureImageData</key>\n  <string>%s</string>\n</dict>\n</plist>" % text))
    put("particle", "every-type.plist", """<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
  <key>duration</key><real>0.5</real>
  <key>maxParticles</key><integer>20</integer>
  <key>emissionRate</key><real>1e3</real>
  <key>speed</key><integer>-12</integer>
  <key>finishParticleSize</key><real>-1</real>
  <key>yCoordFlipped</key><true/>
  <key>hidden</key><false/>
  <key>made</key><date>2026-12-25T06:00:00Z</date>
  <key>textureFileName</key><string>Missing &amp; gone.png</string>
  <key>textureImageData</key><data>%s</data>
  <key>list</key><array><integer>1</integer><string><![CDATA[a<b]]></string><dict/></array>
</dict>
</plist>
""" % base64.b64encode(gzip.compress(dot, mtime=0)).decode())


def cut_skeleton(name, bones_kept, animations_kept):
    skeleton = json.loads((ASSETS / (name + ".json")).read_text())
    bones = skeleton["bones"][:bones_kept]
    names = {b["name"] for b in bones}
    slots = [s for s in skeleton["slots"] if s["bone"] in names][:6]
    slot_names = {s["name"] for s in slots}
    skins = skeleton["skins"]
    default = skins["default"] if isinstance(skins, dict) else skins[0]["attachments"]
    skin = {slot: attachments for slot, attachments in default.items() if slot in slot_names}
    animations = {}
    for key in list(skeleton["animations"])[:animations_kept]:
        animation = skeleton["animations"][key]
        animations[key] = {
            "bones": {b: t for b, t in animation.get("bones", {}).items() if b in names},
            "slots": {s: t for s, t in animation.get("slots", {}).items() if s in slot_names},
        }
    cut = {"skeleton": skeleton["skeleton"], "bones": bones, "slots": slots, "skins": {"default": skin},
           "animations": animations}
    regions = {a.get("path", a.get("name", n)) for attachments in skin.values() for n, a in attachments.items()}
    return json.dumps(cut, indent=1), cut_atlas((ASSETS / (name + ".atlas")).read_text(), regions)


def cut_atlas(text, regions):
    lines = text.split("\n")
    out, keep = [], True
    for i, line in enumerate(lines):
        starts_region = i > 0 and line and not line[0].isspace() and ":" not in line and lines[i - 1].strip()
        if starts_region:
            keep = line in regions
        if keep:
            out.append(line)
    return "\n".join(out)


HAND_ATLAS = """pageA.png
size: 64,32
format: RGBA8888
filter: Linear,Linear
repeat: none
dot
  rotate: false
  bounds: 0, 0, 8, 8
  offsets: 1, 1, 10, 10
  index: -1
bar
  xy: 8, 0
  size: 16, 4
  orig: 20, 4
  offset: 2, 0

pageB.png
size: 16,16
tile
  xy: 0, 0
  size: 16, 16
"""

HAND_SKELETON = {
    "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 3, "y": 4, "rotation": 30,
                                  "scaleX": -1, "scaleY": 0.5}],
    "slots": [{"name": "dot", "bone": "arm", "attachment": "dot", "color": "ff00ff80"},
              {"name": "tile", "bone": "root", "color": "00ff00"}],
    "skins": [{"name": "default", "attachments": {
        "dot": {"dot": {"x": 1, "y": 2, "rotation": 45, "width": 10, "height": 10}},
        "tile": {"tile": {"type": "region", "path": "tile"}, "mesh": {"type": "mesh"}}}}],
    "animations": {
        "wave": {"bones": {"arm": {"rotate": [{"time": 1, "angle": 90}, {"time": 0, "value": -30}],
                                    "translate": [{"time": 0.5, "x": 4}],
                                    "scale": [{"time": 0.25, "x": 2, "y": 0}]}},
                 "slots": {"dot": {"color": [{"time": 0, "color": "ffffffff"}, {"time": 1, "color": "ffffff00"}],
                                   "attachment": [{"time": 0.5, "name": None}, {"time": 0.75, "name": "dot"}]}}},
        "still": {}},
}


def skeletons():
    for name, bones, animations in [("Boy_Front", 6, 2), ("Fishing_Boy", 4, 1)]:
        skeleton, atlas = cut_skeleton(name, bones, animations)
        put("skeleton", name + ".json+atlas", skeleton + "\0" + atlas)
        put("atlas", name + ".atlas", atlas)
    put("skeleton", "hand.json+atlas", json.dumps(HAND_SKELETON) + "\0" + HAND_ATLAS)
    put("atlas", "hand.atlas", HAND_ATLAS)


def fnv1a(text):
    h = 2166136261
    for c in text.encode():
        h = ((h ^ c) * 16777619) & 0xffffffff
    return h


def settings_file(values):
    body = "".join("%s %d %s\n" % (kind, number, key) for key, (kind, number) in sorted(values.items()))
    return "tumblefern-settings 1\n" + body + "end %d %08x\n" % (len(values), fnv1a(body))


def settings():
    first_run = {"First_Time": ("b", 1), "SoundOn": ("b", 1), "MusicOn": ("b", 1)}
    for group in range(1, 6):
        for item in range(1, 11):
            first_run["Dress_Item_Lock_%d_%d" % (group, item)] = ("b", item % 2)
    put("settings", "first-run.txt", settings_file(first_run))
    played = dict(first_run, **{"Unlock_%d" % n: ("i", 100 + n) for n in range(2, 12)})
    played["Mainscreen_First_Effect"] = ("b", 1)
    put("settings", "played.txt", settings_file(played))
    put("settings", "empty.txt", settings_file({}))
    put("settings", "odd-keys.txt", settings_file({"a key with spaces": ("i", -2147483648), "%s%n": ("i", 2147483647)}))


def pictures():
    small = sorted((p for p in ASSETS.glob("*.png") if p.stat().st_size < 1500), key=lambda p: p.stat().st_size)
    for p in small[:3]:
        put("picture", p.name, p.read_bytes())
    rgba = Image.new("RGBA", (5, 3), (10, 20, 30, 40))
    put("picture", "rgba.png", png(rgba))
    put("picture", "rgb.png", png(Image.new("RGB", (9, 9), (1, 2, 3))))
    put("picture", "palette.png", png(Image.new("P", (7, 2), 3)))
    put("picture", "grey-alpha.png", png(Image.new("LA", (3, 3), (128, 64))))
    put("picture", "grey16.png", png(Image.new("I;16", (4, 4), 4000)))
    put("picture", "one-bit.png", png(Image.new("1", (17, 3), 1)))


def picture_lists():
    """The list of pictures, its lines as the generator writes them, under the target's names."""
    lines = (ASSETS / "Picture_Sizes.txt").read_text().splitlines()
    def named(picture, as_name):
        return [as_name + line[len(picture):] for line in lines if line.split("\t")[0] == picture]
    put("picture_list", "whole-opaque.txt", "\n".join(named("TS_Bg.png", "a.png")) + "\n")
    put("picture_list", "split-opaque.txt", "\n".join(named("MS_BG.png", "b.png")) + "\n")
    put("picture_list", "game-head.txt", "\n".join(lines[:30]) + "\n")
    put("picture_list", "parts-and-box.txt", "a.png\t100\t10\t0\t0\t50\t10\t0\t0\t10\t10\t50\t0\t50\t10\t10\t0"
        "\t10\t10\na.png\topaque\t1\t1\t98\t8\nb.png\t20\t10\nb.png\topaque\t0\t0\t20\t10\t2\t2\t5\t5\n")


def fonts():
    text = "Wake up! \u2018Tea\u2019s ready\u2026\u2019 0123456789 \u00c4\u00e9\u00df AVAWToy"
    sources = [ASSETS / "Comic Sans MS Bold.ttf", ASSETS / "IMPACT.TTF", ASSETS / "arial.ttf",
               ASSETS / "Marker Felt.ttf", Path("/usr/share/fonts/opentype/bebas-neue/BebasNeue-Regular.otf")]
    for source in sources:
        with tempfile.TemporaryDirectory() as folder:
            out = Path(folder) / "cut"
            subprocess.run([sys.executable, "-m", "fontTools.subset", str(source), "--text=" + text,
                            "--layout-features=kern", "--output-file=" + str(out), "--no-hinting",
                            "--drop-tables+=name,post,OS/2,DSIG,GSUB"], check=True)
            put("font", source.name.replace(" ", "_"), out.read_bytes())


def recordings():
    run = ["tumblefern-input 2", "seed 7", "surface 2340 1080", "level 3", "demo no", "jvm yes",
           "host Show_Level_call.0=30 Show_Level_call.1=45", "settings 3", "= tumblefern-settings 1",
           "= b 1 SoundOn", "= end 1 0d9f6e07",
           "12 touch-began 0 1170.5 540.25", "13 touch-moved 0 1180 541", "20 touch-ended 0 1180 541",
           "300 check 0123456789abcdef", "310 back", "311 background", "400 foreground",
           "401 touch-cancelled 3 -0 1e-3", "600 check fedcba9876543210", "end 600"]
    put("recording", "level3.rec", "\n".join(run) + "\n")
    put("recording", "cut-short.rec", "\n".join(run[:14]) + "\n15 touch-mo")
    put("recording", "no-settings.rec", "\n".join(run[:7] + ["settings none", "end 0"]) + "\n")


for make in [particles, skeletons, settings, pictures, picture_lists, fonts, recordings]:
    make()
