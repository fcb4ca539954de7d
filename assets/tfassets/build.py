"""Runs the generators into a fresh folder and swaps it into place."""
import fcntl
import hashlib
import multiprocessing
import os
import shutil
import subprocess
import time
from pathlib import Path

from . import fonts, manifest, particles, pictures, skeletons, sounds

STAMP = ".tf_assets_stamp"
# Every picture's size, one "name width height" line each (and for a picture whose file holds only
# parts of it, where each lies in the picture and in the file: "left top width height" twice): the
# game places a picture by its size whatever its file's pixels,
# and a picture missing from an installed folder keeps its size (a plain placeholder), so it can
# still be seen and tapped. A large picture opaque over large boxes has a second line,
# "name opaque" and "left top width height" for each box: a reader that knows no words takes
# no number from it, and keeps the size line. A picture black in every pixel at one alpha, stored
# whole (a shade over the screen), has a line "name shade alpha".
PICTURE_SIZES = "Picture_Sizes.txt"
OPAQUE = "opaque"
SHADE = "shade"
MAKERS = {
    "picture": pictures.make,
    "sound": sounds.make,
    "particle": particles.make,
    "skeleton": skeletons.make,
    "font": fonts.make,
}
# Slow kinds first so the pool's workers finish together.
ORDER = ("sound", "skeleton", "picture", "particle", "font")
TOOLS = (["sox", "--version"], ["lame", "--version"], ["espeak-ng", "--version"])


def tool_versions():
    import PIL
    lines = ["Pillow " + PIL.__version__]
    for command in TOOLS:
        try:
            out = subprocess.run(command, capture_output=True, text=True, check=False).stdout
        except FileNotFoundError:
            raise SystemExit("generate.py: '%s' is missing; install the Debian package '%s'"
                             % (command[0], sounds.PACKAGES[command[0]]))
        lines.append(out.splitlines()[0] if out else command[0])
    return lines


def inputs_hash(root):
    digest = hashlib.sha256()
    files = sorted(list((root / "manifest").glob("*.toml")) + list(root.glob("*.py"))
                   + list((root / "tfassets").glob("*.py")))
    for path in files:
        digest.update(str(path.relative_to(root)).encode() + b"\0" + path.read_bytes())
    for line in tool_versions():
        digest.update(line.encode() + b"\n")
    return digest.hexdigest()


def _run(job):
    """Makes one entry's files; returns their bytes and, for a picture, its parts (None when stored
    whole) and where it is opaque."""
    kind, entry, folder = job
    layout = {}
    if kind == "picture":
        data, parts, opaque, shade = pictures.store(entry)
        layout[entry["name"]] = (parts, opaque, shade)
        written = {entry["name"]: data}
    else:
        written = MAKERS[kind](entry)
    for name, data in written.items():
        (Path(folder) / name).write_bytes(data)
    return sum(len(d) for d in written.values()), layout


def _jobs(entries, folder):
    return [(kind, entry, str(folder)) for kind in ORDER for entry in entries[kind]]


def picture_sizes(entries, layout):
    """The list's text: each picture's size, the parts its file holds, where it is opaque and its
    shade, as `layout` gives them by name (parts, opaque boxes, shade)."""
    lines = []
    for e in entries["picture"]:
        parts, opaque, shade = layout.get(e["name"]) or (None, [], None)
        numbers = manifest.file_size(e) + [n for part in parts or [] for n in part]
        lines.append("\t".join([e["name"]] + [str(n) for n in numbers]) + "\n")
        if opaque:
            lines.append("\t".join([e["name"], OPAQUE] + [str(n) for box in opaque for n in box]) + "\n")
        if shade is not None:
            lines.append("\t".join([e["name"], SHADE, str(shade)]) + "\n")
    return "".join(lines)


def _stamp_matches(out, digest):
    stamp = out / STAMP
    return stamp.exists() and stamp.read_text().strip() == digest


def generate(root, out, jobs):
    """Fills `out` from the manifest unless its stamp already matches the inputs."""
    start = time.monotonic()
    out = Path(out).resolve()
    out.parent.mkdir(parents=True, exist_ok=True)
    with open(str(out) + ".lock", "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        digest = inputs_hash(root)
        if _stamp_matches(out, digest):
            os.utime(out / STAMP)
            print("assets: up to date in %s" % out)
            return
        fonts.check_installed(manifest.load(root / "manifest")["font"])
        entries = manifest.load(root / "manifest")
        temp = out.with_name(out.name + ".tmp-%d" % os.getpid())
        shutil.rmtree(temp, ignore_errors=True)
        temp.mkdir()
        total, layout = 0, {}
        with multiprocessing.Pool(jobs) as pool:
            for size, made in pool.imap_unordered(_run, _jobs(entries, temp), chunksize=2):
                total += size
                layout.update(made)
        (temp / PICTURE_SIZES).write_text(picture_sizes(entries, layout))
        (temp / STAMP).write_text(digest + "\n")
        old = out.with_name(out.name + ".old-%d" % os.getpid())
        if out.exists():
            out.rename(old)
        temp.rename(out)
        shutil.rmtree(old, ignore_errors=True)
    count = len(manifest.all_names(entries))
    print("assets: %d files, %.1f MB, %.1f s -> %s"
          % (count, total / 1e6, time.monotonic() - start, out))
