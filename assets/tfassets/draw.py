"""Drawing helpers shared by the picture painters: colours, gradients, outlines and labels."""
from functools import lru_cache

from PIL import Image, ImageDraw, ImageFont

from .manifest import hex_rgb

LABEL_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
INK = (40, 30, 30, 255)


def rgba(colour, alpha=255):
    if isinstance(colour, tuple):
        return colour if len(colour) == 4 else colour + (alpha,)
    return hex_rgb(colour) + (alpha,)


def mix(a, b, f):
    a, b = rgba(a), rgba(b)
    return tuple(int(round(x + (y - x) * f)) for x, y in zip(a, b))


def darker(colour, f=0.35):
    return mix(colour, (0, 0, 0, rgba(colour)[3]), f)


def lighter(colour, f=0.45):
    return mix(colour, (255, 255, 255, rgba(colour)[3]), f)


@lru_cache(maxsize=64)
def font(size):
    return ImageFont.truetype(LABEL_FONT, max(6, int(size)))


def line_width(w, h):
    return max(2, int(min(w, h) / 28))


def canvas(w, h):
    return Image.new("RGBA", (w, h), (0, 0, 0, 0))


def vgradient(img, box, top, bottom):
    """Fills box (x0, y0, x1, y1) with a vertical gradient."""
    x0, y0, x1, y1 = [int(v) for v in box]
    d = ImageDraw.Draw(img)
    span = max(1, y1 - y0)
    for y in range(y0, y1):
        d.line([(x0, y), (x1 - 1, y)], fill=mix(top, bottom, (y - y0) / span))


def shaded(img, box, colour, shape="rrect", radius=None, outline=None, width=None):
    """A shape with a top-to-bottom shading and an outline, drawn through a mask."""
    x0, y0, x1, y1 = [int(v) for v in box]
    w, h = x1 - x0, y1 - y0
    if w <= 2 or h <= 2:
        return
    width = width or line_width(w, h)
    mask = Image.new("L", img.size, 0)
    md = ImageDraw.Draw(mask)
    outline_mask = Image.new("L", img.size, 0)
    od = ImageDraw.Draw(outline_mask)
    r = radius if radius is not None else min(w, h) // 4
    if shape == "ellipse":
        md.ellipse(box, fill=255)
        od.ellipse(box, outline=255, width=width)
    else:
        md.rounded_rectangle(box, r, fill=255)
        od.rounded_rectangle(box, r, outline=255, width=width)
    fill = canvas(*img.size)
    vgradient(fill, (x0, y0, x1, y1), lighter(colour, 0.3), darker(colour, 0.15))
    img.paste(fill, (0, 0), mask)
    img.paste(Image.new("RGBA", img.size, rgba(outline) if outline else darker(colour, 0.55)),
              (0, 0), outline_mask)


def polygon(img, points, colour, outline=None, width=None):
    d = ImageDraw.Draw(img)
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    width = width or line_width(max(xs) - min(xs) + 1, max(ys) - min(ys) + 1)
    d.polygon(points, fill=rgba(colour))
    d.line(points + [points[0]], fill=rgba(outline) if outline else darker(colour, 0.55), width=width,
           joint="curve")


def ellipse(img, box, colour, outline=None, width=None):
    shaded(img, box, colour, "ellipse", outline=outline, width=width)


def text(img, words, centre, max_w, max_h, fill=(255, 255, 255, 255), stroke=INK):
    """Writes words centred at centre, shrunk to fit max_w x max_h."""
    if not words:
        return
    d = ImageDraw.Draw(img)
    size = max(8, int(max_h))
    while size > 8:
        f = font(size)
        box = d.multiline_textbbox((0, 0), words, font=f, align="center", stroke_width=max(1, size // 12))
        if box[2] - box[0] <= max_w and box[3] - box[1] <= max_h:
            break
        size = int(size * 0.9)
    f = font(size)
    d.multiline_text(centre, words, font=f, fill=fill, anchor="mm", align="center",
                     stroke_width=max(1, size // 12), stroke_fill=stroke)
