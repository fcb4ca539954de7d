#!/usr/bin/python3
"""Builds the game's asset folder from the manifest.

Usage: /usr/bin/python3 assets/generate.py --out DIR [--jobs N]
"""
import argparse
import os
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent
sys.path.insert(0, str(ROOT))

from tfassets import build  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description="Generate Tumblefern's assets.")
    parser.add_argument("--out", required=True, help="folder to fill (every asset at its root)")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2, help="worker processes")
    args = parser.parse_args()
    build.generate(ROOT, args.out, max(1, args.jobs))


if __name__ == "__main__":
    main()
