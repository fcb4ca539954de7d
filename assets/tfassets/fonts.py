"""Copies the game's four fonts from free faces of Debian packages."""
from pathlib import Path


def check_installed(entries):
    missing = ["%s (needs Debian package '%s': %s)" % (e["name"], e["package"], e["source"])
               for e in entries if not Path(e["source"]).is_file()]
    if missing:
        raise SystemExit("generate.py: missing fonts:\n  " + "\n  ".join(missing)
                         + "\ninstall them with apt-get install -y "
                         + " ".join(sorted({e["package"] for e in entries})))


def make(entry):
    return {entry["name"]: Path(entry["source"]).read_bytes()}
