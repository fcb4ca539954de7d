#!/usr/bin/python3
"""Key frames of the game against stored references: a few headless runs with a fixed seed on
several screen shapes, each frame shrunk to a thumbnail and compared within a small tolerance.

Usage: key_frames.py PROGRAM            compares (exit status 1 on a difference)
       key_frames.py PROGRAM --accept   stores the frames as the new references
(one line from the build: TF_ACCEPT_REFERENCES=1 ctest --test-dir build -R ReferenceFrame)
"""
import os
import subprocess
import sys
import tempfile
from pathlib import Path

from PIL import Image, ImageChops, ImageStat

REFERENCES = Path(__file__).resolve().parent / "frames"
THUMB_WIDTH = 320
# Mean difference over the whole thumbnail, and the largest difference of any 8 by 8 block
# (a moved button or a missing picture shows there even when the mean stays small).
MEAN_TOLERANCE = 2.0
BLOCK_TOLERANCE = 20

# (name, surface, extra options, seconds, [(frame, scene)]): the first visit of a fresh install.
RUNS = [
    ("front", "2340x1080", [], 12, [(240, "Loading_Screen"), (720, "MainScreen")]),
    ("title-4x3", "1024x768", [], 12, [(720, "MainScreen")]),
    ("balloon", "800x480", ["--level", "10"], 4, [(240, "Balloon_Popup")]),
]


def run(program, name, size, extra, seconds, folder):
    shots = folder / name
    command = [program, "--headless", "--no-jvm", "--seed", "17", "--size", size, "--seconds", str(seconds),
               "--every", "4", "--screenshot", str(shots), "--data-dir", str(folder / (name + "-data"))] + extra
    done = subprocess.run(command, capture_output=True, text=True, timeout=120)
    if done.returncode != 0:
        raise SystemExit("%s: %s failed: %s" % (name, " ".join(command), done.stderr))
    return shots


def thumbnail(path):
    img = Image.open(path).convert("RGB")
    return img.resize((THUMB_WIDTH, round(img.height * THUMB_WIDTH / img.width)), Image.BOX)


def difference(a, b):
    if a.size != b.size:
        return None
    diff = ImageChops.difference(a, b).convert("L")
    blocks = diff.resize((max(1, diff.width // 8), max(1, diff.height // 8)), Image.BOX)
    return ImageStat.Stat(diff).mean[0], max(blocks.getdata())


def main():
    program, accept = sys.argv[1], "--accept" in sys.argv[2:] or os.environ.get("TF_ACCEPT_REFERENCES") == "1"
    faults = []
    with tempfile.TemporaryDirectory() as tmp:
        for name, size, extra, seconds, frames in RUNS:
            shots = run(program, name, size, extra, seconds, Path(tmp))
            for frame, scene in frames:
                shot = shots / ("frame-%06d-%s.png" % (frame, scene))
                stored = REFERENCES / ("%s-%06d-%s.png" % (name, frame, scene))
                if not shot.exists():
                    faults.append("%s: no frame %d of %s (the run went elsewhere)" % (name, frame, scene))
                    continue
                now = thumbnail(shot)
                if accept:
                    REFERENCES.mkdir(exist_ok=True)
                    now.save(stored, optimize=True)
                    continue
                if not stored.exists():
                    faults.append("%s: no reference; accept with TF_ACCEPT_REFERENCES=1" % stored.name)
                    continue
                measured = difference(now, Image.open(stored).convert("RGB"))
                if measured is None or measured[0] > MEAN_TOLERANCE or measured[1] > BLOCK_TOLERANCE:
                    kept = Path(tmp).parent / ("tf-reference-" + stored.name)
                    now.save(kept)
                    faults.append("%s differs (mean %s, block %s); this run's frame is %s"
                                  % (stored.name, *(("%.1f" % measured[0], measured[1]) if measured else ("size", "")), kept))
    if accept:
        print("key frames: references stored in %s" % REFERENCES)
        return 0
    for fault in faults:
        print("key frames: " + fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
