"""Full-screen pictures painted over their margins: design coordinates run on past the design
area (0..w, 0..h) to the canvas's edges, so that painters place everything in the units they
always use, and whatever stands inside the design area is painted the same with or without
margins."""
import math
from dataclasses import dataclass

from PIL import ImageDraw

from .draw import mix


@dataclass(frozen=True)
class View:
    """Where the design area (w by h) sits on a canvas of cw by ch: its origin at ox, oy. Design
    coordinates run on from left to right and top to bottom, past 0..w and 0..h."""
    w: int
    h: int
    ox: int
    oy: int
    cw: int
    ch: int

    @property
    def left(self):
        return -self.ox

    @property
    def right(self):
        return self.cw - self.ox

    @property
    def top(self):
        return -self.oy

    @property
    def bottom(self):
        return self.ch - self.oy

    @classmethod
    def of(cls, img, e, origin):
        """The view of a picture entry e painted on img with its design area at origin."""
        return cls(*e["size"], *origin, *img.size)

    def at(self, x, y):
        return (x + self.ox, y + self.oy)

    def box(self, x0, y0, x1, y1):
        return self.at(x0, y0) + self.at(x1, y1)

    def steps(self, step, start=0):
        """Every place start + k * step from just before left to just past right."""
        first = start + math.floor((self.left - start) / step) * step
        return range(first, self.right + step, step)

    def misses(self, box):
        """Whether a box in design coordinates lies wholly outside the design area."""
        x0, y0, x1, y1 = box
        return x1 < 0 or y1 < 0 or x0 >= self.w or y0 >= self.h


# How far past its own rows a band's gradient runs on into the margins, as a share of its depth.
RUN_ON = 0.25


def band(img, v, y0, y1, top, bottom, above=False, below=False, alpha=None):
    """A gradient from design row y0 to y1 across the whole canvas, run on into the margin above
    or below it with its colours held in range; alpha, when given, replaces the colours' own."""
    d = ImageDraw.Draw(img)
    span = max(1, y1 - y0)
    for y in range(v.top if above else int(y0), v.bottom if below else int(y1)):
        f = min(max((y - y0) / span, -RUN_ON), 1 + RUN_ON)
        colour = tuple(max(0, min(255, c)) for c in mix(top, bottom, f))
        d.line([(0, y + v.oy), (v.cw - 1, y + v.oy)], fill=colour if alpha is None else colour[:3] + (alpha,))
