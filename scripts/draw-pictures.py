#!/usr/bin/env python3
"""Draws the program's own pictures into resources/.

Every picture here is our own drawing, described below as shapes in code: the toolbar images,
the window icon (also as the desktop's icon, 16 to 256 px and SVG), the About background and its
close button, the link cursor and the printer.
The PNGs and the SVG are committed; the build never runs this script. Run it again only to redraw:

    python3 scripts/draw-pictures.py            # writes into resources/
    python3 scripts/draw-pictures.py OUTDIR     # writes somewhere else (to compare)

Needs: Python 3 (standard library only) for the drawing and the PNG files, and ImageMagick's
`convert` with the Debian fonts fonts-ipafont and fonts-noto-cjk (plus fonts-dejavu-core) only to
rasterise the few letters (A a, あ ア, 閉じる) into grey masks. The output is the same byte for
byte on every run with the same fonts and ImageMagick.

How it draws: shapes are polygons (curves are flattened); each is filled with anti-aliased
coverage (8 sub-scanlines per pixel, exact coverage along x) under the nonzero or even-odd rule,
and composited "over" in premultiplied RGBA. An outlined shape is the shape filled with the
outline colour and then the same shape, inset by the outline width, filled with its own colour,
so outlines that sit on whole pixels come out crisp. The SVG icon keeps the same fills as paths.
"""

import math
import os
import struct
import subprocess
import sys
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# ----------------------------------------------------------------------------------------------
# Colours


def rgb(hexstr, a=1.0):
    h = hexstr.lstrip('#')
    return (int(h[0:2], 16) / 255.0, int(h[2:4], 16) / 255.0, int(h[4:6], 16) / 255.0, a)


def mix(c0, c1, t):
    return tuple(c0[i] + (c1[i] - c0[i]) * t for i in range(4))


# The toolbar palette: one dark outline, white paper, and a few flat colours.
OUT = rgb('#263042')
WHITE = rgb('#ffffff')
PAPER2 = rgb('#d9e0ea')
LINE = rgb('#7f8ca0')
BLUE = rgb('#3b7ddd')
BLUE_L = rgb('#a8cbf6')
BLUE_D = rgb('#22549e')
YEL = rgb('#f7cd4f')
YEL_D = rgb('#dd9f2b')
RED = rgb('#e0504a')
GREEN = rgb('#3fae58')
GREY = rgb('#aeb7c3')
GREY_L = rgb('#dde2e9')
GREY_D = rgb('#6c7787')
ORANGE = rgb('#f28a2e')
ORANGE_L = rgb('#fde0c2')
BROWN = rgb('#c48a4f')
LCD = rgb('#cfe8c8')


def lin_grad(x0, y0, x1, y1, c0, c1):
    """A linear gradient in unit coordinates, from c0 at (x0, y0) to c1 at (x1, y1)."""
    dx, dy = x1 - x0, y1 - y0
    dd = dx * dx + dy * dy

    def f(x, y):
        t = ((x - x0) * dx + (y - y0) * dy) / dd
        return mix(c0, c1, min(1.0, max(0.0, t)))
    return f


def radial(cx, cy, r, col):
    """A glow: col at (cx, cy), fading smoothly to transparent at radius r."""
    def f(x, y):
        t = min(1.0, math.hypot(x - cx, y - cy) / r)
        k = (1.0 - t * t) ** 2
        return (col[0], col[1], col[2], col[3] * k)
    return f


# ----------------------------------------------------------------------------------------------
# Geometry: a shape is a function (inset, scale) -> list of contours in unit coordinates.


def _arc_steps(r, scale, sweep):
    n = int(abs(sweep) / (2 * math.pi) * max(24.0, r * scale * 6.0))
    return max(2, min(n, 400))


def arc_pts(cx, cy, rx, ry, a0, a1, scale=1.0):
    """Points along an elliptic arc from angle a0 to a1 (radians, y down, 0 = +x)."""
    n = _arc_steps(max(rx, ry), scale, a1 - a0)
    return [(cx + rx * math.cos(a0 + (a1 - a0) * i / n), cy + ry * math.sin(a0 + (a1 - a0) * i / n))
            for i in range(n + 1)]


def area(pts):
    s = 0.0
    for i in range(len(pts)):
        x0, y0 = pts[i]
        x1, y1 = pts[(i + 1) % len(pts)]
        s += x0 * y1 - x1 * y0
    return s / 2.0


def positive(pts):
    return pts if area(pts) >= 0 else pts[::-1]


def offset_poly(pts, d):
    """Moves every edge of a simple polygon inwards by d (outwards for d < 0), mitred corners."""
    if d == 0:
        return list(pts)
    sign = 1.0 if area(pts) > 0 else -1.0
    n = len(pts)
    normals = []
    for i in range(n):
        x0, y0 = pts[i]
        x1, y1 = pts[(i + 1) % n]
        ln = math.hypot(x1 - x0, y1 - y0) or 1.0
        normals.append((-(y1 - y0) / ln * sign, (x1 - x0) / ln * sign))
    out = []
    for i in range(n):
        n1 = normals[i - 1]
        n2 = normals[i]
        k = 1.0 + n1[0] * n2[0] + n1[1] * n2[1]
        if k < 1e-6:
            k = 1e-6
        out.append((pts[i][0] + d * (n1[0] + n2[0]) / k, pts[i][1] + d * (n1[1] + n2[1]) / k))
    return out


def Poly(pts):
    return lambda d=0.0, s=1.0: [offset_poly(pts, d)]


def Rect(x0, y0, x1, y1):
    return lambda d=0.0, s=1.0: [[(x0 + d, y0 + d), (x1 - d, y0 + d), (x1 - d, y1 - d), (x0 + d, y1 - d)]]


def rrect_pts(x0, y0, x1, y1, r, s):
    r = max(0.0, min(r, (x1 - x0) / 2.0, (y1 - y0) / 2.0))
    if r <= 1e-9:
        return [(x0, y0), (x1, y0), (x1, y1), (x0, y1)]
    p = []
    p += arc_pts(x1 - r, y0 + r, r, r, -math.pi / 2, 0, s)
    p += arc_pts(x1 - r, y1 - r, r, r, 0, math.pi / 2, s)
    p += arc_pts(x0 + r, y1 - r, r, r, math.pi / 2, math.pi, s)
    p += arc_pts(x0 + r, y0 + r, r, r, math.pi, 1.5 * math.pi, s)
    return p


def RRect(x0, y0, x1, y1, r):
    return lambda d=0.0, s=1.0: [rrect_pts(x0 + d, y0 + d, x1 - d, y1 - d, r - d, s)]


def Ellipse(cx, cy, rx, ry=None):
    ry = rx if ry is None else ry
    return lambda d=0.0, s=1.0: [arc_pts(cx, cy, max(rx - d, 0.01), max(ry - d, 0.01), 0, 2 * math.pi, s)[:-1]]


def Circle(cx, cy, r):
    return Ellipse(cx, cy, r, r)


def Stroke(pts, width, cap='round'):
    """A polyline of the given width (round joins; round, butt or square caps) as a shape."""
    def build(d=0.0, s=1.0):
        hw = width / 2.0 - d
        if hw <= 0:
            return []
        p = list(pts)
        if cap == 'square' and len(p) >= 2:
            (ax, ay), (bx, by) = p[0], p[1]
            ln = math.hypot(bx - ax, by - ay)
            p[0] = (ax - (bx - ax) / ln * hw, ay - (by - ay) / ln * hw)
            (ax, ay), (bx, by) = p[-1], p[-2]
            ln = math.hypot(bx - ax, by - ay)
            p[-1] = (ax - (bx - ax) / ln * hw, ay - (by - ay) / ln * hw)
        cs = []
        for i in range(len(p) - 1):
            (ax, ay), (bx, by) = p[i], p[i + 1]
            ln = math.hypot(bx - ax, by - ay)
            if ln == 0:
                continue
            nx, ny = -(by - ay) / ln * hw, (bx - ax) / ln * hw
            cs.append(positive([(ax + nx, ay + ny), (bx + nx, by + ny), (bx - nx, by - ny), (ax - nx, ay - ny)]))
        for i, (x, y) in enumerate(p):
            end = i == 0 or i == len(p) - 1
            if end and cap != 'round':
                continue
            cs.append(positive(arc_pts(x, y, hw, hw, 0, 2 * math.pi, s)[:-1]))
        return cs
    return build


def rotate(pts, cx, cy, ang):
    c, s = math.cos(ang), math.sin(ang)
    return [(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c) for x, y in pts]


def bezier(p0, p1, p2, p3, n=24):
    out = []
    for i in range(n + 1):
        t = i / n
        u = 1 - t
        out.append((u * u * u * p0[0] + 3 * u * u * t * p1[0] + 3 * u * t * t * p2[0] + t * t * t * p3[0],
                    u * u * u * p0[1] + 3 * u * u * t * p1[1] + 3 * u * t * t * p2[1] + t * t * t * p3[1]))
    return out


# ----------------------------------------------------------------------------------------------
# Raster


SUB = 8  # sub-scanlines per pixel row


def coverage(contours, w, h, rule):
    """{row: [coverage per pixel]} for contours in device pixels."""
    edges = []
    for c in contours:
        n = len(c)
        for i in range(n):
            x0, y0 = c[i]
            x1, y1 = c[(i + 1) % n]
            if y0 == y1:
                continue
            d = 1
            if y0 > y1:
                x0, y0, x1, y1 = x1, y1, x0, y0
                d = -1
            edges.append((y0, y1, x0, (x1 - x0) / (y1 - y0), d))
    rows = {}
    if not edges:
        return rows
    r0 = max(0, int(math.floor(min(e[0] for e in edges))))
    r1 = min(h, int(math.ceil(max(e[1] for e in edges))))
    for r in range(r0, r1):
        live = [e for e in edges if e[0] < r + 1 and e[1] > r]
        acc = None
        for k in range(SUB):
            sy = r + (k + 0.5) / SUB
            xs = sorted((x0 + (sy - y0) * dx, d) for (y0, y1, x0, dx, d) in live if y0 <= sy < y1)
            if not xs:
                continue
            wind = 0
            start = 0.0
            for x, d in xs:
                was = (wind != 0) if rule == 'nonzero' else (wind & 1)
                wind += d
                now = (wind != 0) if rule == 'nonzero' else (wind & 1)
                if now and not was:
                    start = x
                elif was and not now:
                    xa, xb = max(0.0, start), min(float(w), x)
                    if xb <= xa:
                        continue
                    if acc is None:
                        acc = [0.0] * w
                    ia, ib = int(xa), int(xb)
                    wt = 1.0 / SUB
                    if ia == ib:
                        acc[ia] += (xb - xa) * wt
                    else:
                        acc[ia] += (ia + 1 - xa) * wt
                        for i in range(ia + 1, ib):
                            acc[i] += wt
                        if ib < w:
                            acc[ib] += (xb - ib) * wt
        if acc is not None:
            rows[r] = acc
    return rows


class Canvas:
    """An RGBA picture of w x h device pixels; drawing coordinates are units of `scale` pixels.

    `lw` is the outline width in device pixels."""

    def __init__(self, w, h, scale=1.0, lw=1.0):
        self.w, self.h, self.s = w, h, float(scale)
        self.lw = lw / self.s          # outline width in units
        self.px = 1.0 / self.s         # one device pixel in units
        n = w * h
        self.R, self.G, self.B, self.A = [0.0] * n, [0.0] * n, [0.0] * n, [0.0] * n

    def _blend_rows(self, rows, color):
        s = self.s
        for r, acc in rows.items():
            base = r * self.w
            for x, cv in enumerate(acc):
                if cv <= 1e-6:
                    continue
                col = color((x + 0.5) / s, (r + 0.5) / s) if callable(color) else color
                a = col[3] * min(cv, 1.0)
                i = base + x
                k = 1.0 - a
                self.R[i] = col[0] * a + self.R[i] * k
                self.G[i] = col[1] * a + self.G[i] * k
                self.B[i] = col[2] * a + self.B[i] * k
                self.A[i] = a + self.A[i] * k

    def fill(self, shape, color, inset=0.0, rule='nonzero'):
        """Fills a shape (or a list of shapes, as one path) inset by `inset` units."""
        shapes = shape if isinstance(shape, list) else [shape]
        contours = []
        for sh in shapes:
            for c in sh(inset, self.s):
                contours.append([(x * self.s, y * self.s) for x, y in c])
        self._blend_rows(coverage(contours, self.w, self.h, rule), color)

    def ring(self, outer, inner, color):
        """Fills what is inside `outer` and outside `inner`."""
        contours = [[(x * self.s, y * self.s) for x, y in c] for c in outer(0, self.s) + inner(0, self.s)]
        self._blend_rows(coverage(contours, self.w, self.h, 'evenodd'), color)

    def shape(self, sh, fill, outline=OUT, lw=None):
        """An outlined shape: outline colour underneath, the fill inset by the outline width."""
        lw = self.lw if lw is None else lw
        self.fill(sh, outline)
        if fill is not None:
            self.fill(sh, fill, inset=lw)

    def group(self, items, outline=OUT, lw=None):
        """Several shapes outlined as one: all outlines first, then all fills (no inner seams)."""
        lw = self.lw if lw is None else lw
        for sh, _ in items:
            self.fill(sh, outline)
        for sh, col in items:
            self.fill(sh, col, inset=lw)

    def rect(self, x0, y0, x1, y1, color):
        self.fill(Rect(x0, y0, x1, y1), color)

    def mask(self, m, ox, oy, color):
        """Composites a grey mask (w, h, values) at device position (ox, oy)."""
        mw, mh, vals = m
        for y in range(mh):
            ty = oy + y
            if not 0 <= ty < self.h:
                continue
            for x in range(mw):
                tx = ox + x
                v = vals[y * mw + x]
                if v <= 0 or not 0 <= tx < self.w:
                    continue
                col = color((tx + 0.5) / self.s, (ty + 0.5) / self.s) if callable(color) else color
                a = col[3] * v
                i = ty * self.w + tx
                k = 1.0 - a
                self.R[i] = col[0] * a + self.R[i] * k
                self.G[i] = col[1] * a + self.G[i] * k
                self.B[i] = col[2] * a + self.B[i] * k
                self.A[i] = a + self.A[i] * k

    def text(self, text, font, size_px, cx, cy, color, anchor='center'):
        """Draws text so that its ink box is centred at (cx, cy) units (or anchored by a side:
        'bottom-left' puts the ink's bottom-left corner at (cx, cy))."""
        m = text_mask(text, font, size_px)
        mw, mh, _ = m
        dx, dy = cx * self.s, cy * self.s
        if anchor == 'center':
            ox, oy = int(round(dx - mw / 2.0)), int(round(dy - mh / 2.0))
        elif anchor == 'bottom-left':
            ox, oy = int(round(dx)), int(round(dy)) - mh
        elif anchor == 'bottom-right':
            ox, oy = int(round(dx)) - mw, int(round(dy)) - mh
        else:
            raise ValueError(anchor)
        self.mask(m, ox, oy, color)

    def png(self):
        rows = []
        for y in range(self.h):
            row = bytearray([0])
            for x in range(self.w):
                i = y * self.w + x
                a = self.A[i]
                if a <= 1e-6:
                    row += b'\0\0\0\0'
                    continue
                row += bytes((min(255, int(self.R[i] / a * 255 + 0.5)),
                              min(255, int(self.G[i] / a * 255 + 0.5)),
                              min(255, int(self.B[i] / a * 255 + 0.5)),
                              min(255, int(a * 255 + 0.5))))
            rows.append(bytes(row))
        raw = b''.join(rows)

        def chunk(tag, data):
            c = struct.pack('>I', len(data)) + tag + data
            return c + struct.pack('>I', zlib.crc32(tag + data) & 0xffffffff)
        return (b'\x89PNG\r\n\x1a\n'
                + chunk(b'IHDR', struct.pack('>IIBBBBB', self.w, self.h, 8, 6, 0, 0, 0))
                + chunk(b'IDAT', zlib.compress(raw, 9))
                + chunk(b'IEND', b''))


class SvgCanvas(Canvas):
    """The same drawing calls as Canvas, kept as SVG paths: the scalable icon.

    Each fill becomes one path (curves stay flattened, as in the raster pictures), so the SVG
    shows what the PNGs show, at any size."""

    def __init__(self, w, h, scale=1.0, lw=1.0):
        self.w, self.h, self.s = w, h, float(scale)
        self.lw = lw / self.s
        self.px = 1.0 / self.s
        self.paths = []

    def fill(self, shape, color, inset=0.0, rule='nonzero'):
        if callable(color):
            raise ValueError('the SVG canvas fills with flat colours only')
        shapes = shape if isinstance(shape, list) else [shape]
        d = []
        for sh in shapes:
            for c in sh(inset, self.s):
                if len(c) < 3:
                    continue
                pts = ['%s,%s' % (svg_num(x * self.s), svg_num(y * self.s)) for x, y in c]
                d.append('M' + ' '.join(pts) + 'Z')
        if not d:
            return
        attrs = 'fill="#%02x%02x%02x"' % tuple(int(round(v * 255)) for v in color[:3])
        if color[3] < 1.0:
            attrs += ' fill-opacity="%s"' % svg_num(color[3])
        if rule == 'evenodd':
            attrs += ' fill-rule="evenodd"'
        self.paths.append('<path %s d="%s"/>' % (attrs, ''.join(d)))

    def ring(self, outer, inner, color):
        self.fill([outer, inner], color, rule='evenodd')

    def svg(self):
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
                % (self.w, self.h, self.w, self.h)
                + ''.join(p + '\n' for p in self.paths) + '</svg>\n').encode('ascii')


def svg_num(v):
    """A coordinate with two decimals at most and no trailing zeros."""
    t = '%.2f' % v
    t = t.rstrip('0').rstrip('.')
    return '0' if t in ('-0', '') else t


_mask_cache = {}


def text_mask(text, font, size_px):
    """Text rasterised by ImageMagick as a grey mask trimmed to its ink: (w, h, [0..1])."""
    key = (text, font, size_px)
    if key in _mask_cache:
        return _mask_cache[key]
    data = subprocess.run(['convert', '-background', 'black', '-fill', 'white', '-font', font,
                           '-pointsize', str(size_px), '-density', '72', '-depth', '8',
                           'label:' + text, 'pgm:-'], check=True, capture_output=True).stdout
    # P5 header: magic, width, height, maxval, then one byte per pixel.
    fields = []
    pos = 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        start = pos
        while not data[pos:pos + 1].isspace():
            pos += 1
        fields.append(data[start:pos])
    pos += 1
    w, h, mx = int(fields[1]), int(fields[2]), int(fields[3])
    vals = [b / mx for b in data[pos:pos + w * h]]
    ys = [y for y in range(h) if any(vals[y * w + x] > 0.02 for x in range(w))]
    xs = [x for x in range(w) if any(vals[y * w + x] > 0.02 for y in range(h))]
    y0, y1, x0, x1 = ys[0], ys[-1] + 1, xs[0], xs[-1] + 1
    tw, th = x1 - x0, y1 - y0
    out = [vals[(y0 + y) * w + x0 + x] for y in range(th) for x in range(tw)]
    _mask_cache[key] = (tw, th, out)
    return _mask_cache[key]


FONT_LATIN_BOLD = 'DejaVu-Sans-Bold'
FONT_JP_BOLD = 'Noto-Sans-CJK-JP-Bold'
FONT_JP = 'IPAPGothic'


# ----------------------------------------------------------------------------------------------
# Toolbar images, drawn on a 16-unit grid (1 unit = 1 px at 16 px, 2 px in @2x).


def text_lines(c, x0, x1s, y0, step, color=LINE):
    """Short 'text' lines, one unit high, from x0 to each x1 in x1s, starting at row y0."""
    for i, x1 in enumerate(x1s):
        c.rect(x0, y0 + i * step, x1, y0 + i * step + 1, color)


def icon_new(c):
    page = Poly([(3, 1), (9, 1), (13, 5), (13, 15), (3, 15)])
    c.shape(page, WHITE)
    c.shape(Poly([(9, 1), (9, 5), (13, 5)]), PAPER2)


def icon_open(c):
    back = Poly([(1, 2), (6, 2), (7, 4), (13, 4), (13, 14), (1, 14)])
    c.shape(back, YEL_D)
    c.shape(Rect(3, 6, 11, 10), WHITE)
    front = Poly([(4, 7), (16, 7), (13, 14), (1, 14)])
    c.shape(front, YEL)


def icon_save(c):
    body = Poly([(1, 1), (13, 1), (15, 3), (15, 15), (1, 15)])
    c.shape(body, BLUE)
    c.shape(Rect(4, 1, 12, 6), GREY_L)
    c.rect(9, 2, 11, 5, OUT)
    c.shape(Rect(3, 9, 13, 15), WHITE)
    c.rect(5, 11, 11, 12, LINE)


def icon_print(c):
    c.shape(Rect(4, 1, 12, 7), WHITE)
    c.shape(RRect(1, 6, 15, 12, 1.5), GREY_L)
    c.rect(2, 9, 14, 11, GREY)
    c.rect(12, 7, 13.5 if c.s > 1 else 13, 8, GREEN)
    c.shape(Rect(4, 10, 12, 15), WHITE)
    c.rect(6, 12, 10, 13, GREY)


def punch(c, sh):
    """Makes the inside of a shape transparent again."""
    contours = [[(x * c.s, y * c.s) for x, y in ct] for ct in sh(0, c.s)]
    for r, acc in coverage(contours, c.w, c.h, 'nonzero').items():
        for x, cv in enumerate(acc):
            if cv > 0:
                i = r * c.w + x
                k = 1.0 - min(cv, 1.0)
                c.R[i] *= k
                c.G[i] *= k
                c.B[i] *= k
                c.A[i] *= k


def icon_cut(c):
    if c.s == 1:
        # thin dark blades: a light fill inside a 1 px outline would only blur at 16 px
        c.fill(Stroke([(5.3, 1.5), (9.8, 10.0)], 1.7, cap='round'), GREY_D)
        c.fill(Stroke([(10.7, 1.5), (6.2, 10.0)], 1.7, cap='round'), GREY_D)
    else:
        c.group([(Stroke([(5.2, 1.5), (9.6, 10.2)], 2.2, cap='round'), GREY_L)])
        c.group([(Stroke([(10.8, 1.5), (6.4, 10.2)], 2.2, cap='round'), GREY_L)])
    for cx in (4.5, 11.5):
        c.fill(Circle(cx, 12.3, 3.2), OUT)
        c.fill(Circle(cx, 12.3, 2.2 if c.s > 1 else 2.3), RED)
        c.fill(Circle(cx, 12.3, 1.2), OUT)
        punch(c, Circle(cx, 12.3, 1.05 if c.s > 1 else 0.9))
    c.fill(Circle(8, 6.6, 0.9), OUT)


def icon_copy(c):
    c.shape(Rect(1, 1, 10, 11), WHITE)
    text_lines(c, 3, (8, 7, 8), 3, 2)
    c.shape(Rect(6, 5, 15, 15), WHITE)
    text_lines(c, 8, (13, 12, 13), 7, 2, BLUE)


def icon_paste(c):
    c.shape(RRect(1, 2, 12, 15, 1), BROWN)
    c.shape(RRect(4, 1, 9, 4, 0.6), GREY_L)
    c.shape(Rect(6, 6, 15, 15), WHITE)
    text_lines(c, 8, (13, 12, 13), 8, 2, BLUE)


# At 16 px the letters are drawn pixel by pixel (a font this small blurs); @2x uses a font.
GLYPH_A = [
    '...###...',
    '...###...',
    '..##.##..',
    '..##.##..',
    '.##...##.',
    '.##...##.',
    '.#######.',
    '.#######.',
    '##.....##',
    '##.....##',
    '##.....##',
]
GLYPH_a = [
    '.####.',
    '....##',
    '.#####',
    '##..##',
    '##..##',
    '.#####',
]


def pixels(c, rows, x0, y0, color):
    for j, row in enumerate(rows):
        for i, ch in enumerate(row):
            if ch == '#':
                c.rect(x0 + i, y0 + j, x0 + i + 1, y0 + j + 1, color)


def icon_font(c):
    if c.s == 1:
        pixels(c, GLYPH_A, 0, 3, OUT)
        pixels(c, GLYPH_a, 10, 8, BLUE)
    else:
        c.text('A', FONT_LATIN_BOLD, int(14.5 * c.s), 0.0, 14.0, OUT, anchor='bottom-left')
        c.text('a', FONT_LATIN_BOLD, int(11 * c.s), 16.0, 14.0, BLUE, anchor='bottom-right')


def icon_search(c):
    c.fill(Stroke([(10.3, 10.3), (14.2, 14.2)], 4.0, cap='round'), OUT)
    c.fill(Stroke([(10.8, 10.8), (14.0, 14.0)], 2.0, cap='round'), BROWN)
    c.fill(Circle(6.5, 6.5, 5.7), OUT)
    c.fill(Circle(6.5, 6.5, 4.7), GREY_L)
    c.fill(Circle(6.5, 6.5, 3.8), BLUE_L)
    c.fill(Stroke(arc_pts(6.5, 6.5, 2.4, 2.4, math.pi * 1.05, math.pi * 1.45, c.s), 1.0, cap='round'), WHITE)


def icon_align(where):
    def draw(c):
        lengths = [14, 9, 14, 9, 14, 9, 14]
        for i, ln in enumerate(lengths):
            y = 2 + i * 2
            if where == 'left':
                x0 = 1
            elif where == 'right':
                x0 = 15 - ln
            else:
                x0 = 8 - ln / 2.0
                x0 = math.floor(x0)
            c.rect(x0, y, x0 + ln, y + 1, OUT if i % 2 == 0 else GREY_D)
    return draw


def icon_time(c):
    # an odd-sized face (centre on a pixel centre) so that the 1 px hands sit on whole pixels
    c.fill(Circle(7.5, 8.5, 7.5), OUT)
    c.fill(Circle(7.5, 8.5, 6.5), BLUE)
    c.fill(Circle(7.5, 8.5, 5.5), OUT)
    c.fill(Circle(7.5, 8.5, 4.6), WHITE)
    for (x, y) in ((7, 4), (11, 8), (7, 12), (3, 8)):
        c.rect(x, y, x + 1, y + 1, GREY)
    c.rect(7, 5, 8, 9, OUT)
    c.rect(7, 8, 11, 9, OUT)
    c.rect(7, 8, 8, 9, RED)


def icon_moji_cv(c):
    # あ on an orange tile turning into ア on a blue one
    if c.s == 1:
        # at 16 px outlined tiles leave the letters no room: soft tiles, and a pixel arrow
        c.fill(RRect(0, 0, 10, 10, 2), ORANGE_L)
        c.fill(RRect(6, 6, 16, 16, 2), BLUE_L)
        c.text('あ', FONT_JP_BOLD, 10, 5.0, 4.5, OUT)
        c.text('ア', FONT_JP_BOLD, 10, 11.5, 11.5, BLUE_D)
        pixels(c, ['#...',
                   '.#.#',
                   '..##',
                   '.###'], 11, 1, OUT)
    else:
        c.shape(RRect(0, 0, 10, 10, 1.5), ORANGE_L)
        c.text('あ', FONT_JP_BOLD, int(9 * c.s), 5.0, 5.0, OUT)
        c.shape(RRect(6, 6, 16, 16, 1.5), BLUE_L)
        c.text('ア', FONT_JP_BOLD, int(9 * c.s), 11.0, 11.0, BLUE_D)
        c.fill(Stroke([(11.5, 1.5), (13.5, 1.5), (14.5, 2.5), (14.5, 4)], 1.0, cap='butt'), OUT)
        c.fill(Poly([(12.5, 4), (16, 4), (14.5, 5.5)]), OUT)


def icon_moji_ren(c):
    # a strip of three manuscript squares, each holding the same mark, and an arrow below
    c.fill(Rect(0, 3, 16, 9), OUT)
    for x in (1, 6, 11):
        c.rect(x, 4, x + 4, 8, WHITE)
        c.rect(x + 1, 5, x + 3, 7, ORANGE)
    c.rect(1, 12, 13, 13, OUT)
    c.fill(Poly([(12, 10), (15, 12.5), (12, 15)]), OUT)


def icon_sun(c):
    # a calculator; @2x moves a few edges by half a unit, which is a whole pixel there
    h = 0.5 if c.s > 1 else 0.0
    c.shape(RRect(2, 1 - h, 14, 15, 1.5), GREY_L)
    c.shape(Rect(4, 3 - h, 12, 7 - h), LCD)
    for y in (8, 11 - h):
        for x in (4, 7, 10):
            c.rect(x, y, x + 2, y + 2, GREY_D)
    c.rect(4, 13, 9, 14, GREY_D)
    c.rect(10, 13, 12, 14, ORANGE)


TOOLBAR = [
    ('new', icon_new), ('open', icon_open), ('save', icon_save), ('print', icon_print),
    ('cut', icon_cut), ('copy', icon_copy), ('paste', icon_paste), ('font', icon_font),
    ('search', icon_search), ('align_left', icon_align('left')), ('align_center', icon_align('center')),
    ('align_right', icon_align('right')), ('time', icon_time), ('moji_cv', icon_moji_cv),
    ('moji_ren', icon_moji_ren), ('sun', icon_sun),
]


def draw_toolbar(scale):
    out = {}
    for name, fn in TOOLBAR:
        c = Canvas(16 * scale, 16 * scale, scale=scale, lw=scale)
        fn(c)
        out[name] = c
    return out


# ----------------------------------------------------------------------------------------------
# The window icon: a little letter with a face and a pen, on a 64-unit grid.

APP_OUT = rgb('#5b3a29')
CREAM = rgb('#fff3d9')
FLAP = rgb('#ffcf7a')
HEART = rgb('#ea4f5e')
BLUSH = rgb('#f59a8f', 0.75)
PEN = rgb('#ef6f45')
PEN_D = rgb('#c9533a')
GOLD = rgb('#f6c24a')


def heart_pts(cx, cy, size, s):
    """A heart whose top dip is at (cx, cy - size*0.25) and point at (cx, cy + size*0.55)."""
    r = size * 0.29
    left = arc_pts(cx - r * 0.95, cy - size * 0.12, r, r, math.pi * 0.78, math.pi * 1.98, s)
    right = arc_pts(cx + r * 0.95, cy - size * 0.12, r, r, math.pi * 1.02, math.pi * 2.22, s)
    return left + right + [(cx, cy + size * 0.55)]


def pen_shapes(tip, angle):
    """The pen's parts as polygons: laid along +y from its tip, then turned by angle."""
    w = 5.0
    parts = {
        'nib': [(0, 0), (w * 0.85, 10), (-w * 0.85, 10)],
        'band': [(-w, 10), (w, 10), (w, 13), (-w, 13)],
        'barrel': [(-w, 13), (w, 13), (w, 31)] + arc_pts(0, 31, w, 3.2, 0, math.pi, 4)[1:-1] + [(-w, 31)],
        'clip': [(w - 0.2, 14), (w + 1.6, 15), (w + 1.6, 27), (w - 0.2, 28)],
    }
    out = {}
    for k, pts in parts.items():
        out[k] = [(tip[0] + x, tip[1] + y) for x, y in rotate(pts, 0, 0, angle)]
    slit = rotate([(0, 3.0), (0, 9.0)], 0, 0, angle)
    out['slit'] = [(tip[0] + x, tip[1] + y) for x, y in slit]
    return out


# The icon's name on the desktop (the program's reverse-DNS id), and its sizes with the outline
# width in pixels at each: one pixel up to 32, then growing with the picture.
APP_ID = 'jp.example.fumikko'
APP_ICON_SIZES = ((16, 1), (22, 1), (24, 1), (32, 1), (48, 1.5), (64, 2), (128, 3), (256, 6))


def draw_app(size, lw, canvas=Canvas):
    s = size / 64.0
    c = canvas(size, size, scale=s, lw=lw)
    L = c.lw
    # envelope: the body, then the closed flap, whose top follows the body's rounded corners
    x0, y0, x1, y1, r = 2, 22, 50, 60, 3.5
    c.shape(RRect(x0, y0, x1, y1, r), CREAM, APP_OUT)
    tip_y = 43
    flap = (arc_pts(x0 + r, y0 + r, r, r, math.pi, 1.5 * math.pi, s)
            + arc_pts(x1 - r, y0 + r, r, r, 1.5 * math.pi, 2 * math.pi, s)
            + [((x0 + x1) / 2.0, tip_y)])
    c.shape(Poly(flap), FLAP, APP_OUT)
    # face: eyes, cheeks, smile
    for x in (16.5, 35.5):
        c.fill(Ellipse(x, 49, 2.1, 2.6), APP_OUT)
        if size >= 64:
            c.fill(Circle(x + 0.7, 48.0, 0.7), WHITE)
    for x in (11, 41):
        c.fill(Ellipse(x, 53.5, 3.3, 2.0), BLUSH)
    c.fill(Stroke(arc_pts(26, 50.5, 3.4, 3.0, math.pi * 0.2, math.pi * 0.8, s), max(L, 1.4), cap='round'), APP_OUT)
    # heart seal at the flap's point
    hp = heart_pts(26, tip_y - 1.5, 10.5, s)
    c.fill(Poly(hp), APP_OUT)
    c.fill(Poly(hp), HEART, inset=L)
    # pen, leaning in from the top right, its nib near the letter's corner
    p = pen_shapes((42, 32), math.radians(-146))
    c.group([(Poly(p['barrel']), PEN), (Poly(p['band']), GOLD), (Poly(p['nib']), GOLD)], APP_OUT)
    if size >= 64:
        c.shape(Poly(p['clip']), PEN_D, APP_OUT)
        c.fill(Stroke(p['slit'], max(L * 0.8, 1.0 / s), cap='round'), APP_OUT)
    return c


# ----------------------------------------------------------------------------------------------
# The About window: background 300 x 180 and the close button 73 x 33.

ABOUT_LINE = rgb('#e8cdb3')
PETAL = rgb('#f6b7c1')


def petal(cx, cy, size, angle, s):
    """A cherry petal: a rounded drop with a small notch at its outer end."""
    pts = (bezier((0, 0), (-0.5, -0.25), (-0.55, -0.95), (-0.16, -1.0), 12)
           + [(0, -0.78)]
           + bezier((0.16, -1.0), (0.55, -0.95), (0.5, -0.25), (0, 0), 12)[:-1])
    pts = rotate([(x * size, y * size) for x, y in pts], 0, 0, angle)
    return [(cx + x, cy + y) for x, y in pts]


def draw_about():
    c = Canvas(300, 180)
    c.fill(Rect(0, 0, 300, 180), lin_grad(0, 0, 300, 180, rgb('#fffdf8'), rgb('#fce6d6')))
    # two very soft warm glows
    c.fill(Circle(268, 4, 90), radial(268, 4, 90, rgb('#ffd2a8', 0.45)))
    c.fill(Circle(20, 180, 80), radial(20, 180, 80, rgb('#ffc9bb', 0.35)))
    # a thin frame
    c.ring(RRect(1, 1, 299, 179, 6), RRect(2, 2, 298, 178, 5), ABOUT_LINE)
    # the letter motif, kept to the free bottom-left corner: an envelope and its dotted flight
    env = RRect(18, 144, 58, 170, 2)
    c.shape(env, rgb('#fffaf1'), rgb('#e2b995'), lw=1.0)
    c.fill(Stroke([(19, 145), (38, 159), (57, 145)], 1.0, cap='round'), rgb('#e2b995'))
    c.fill(Poly(heart_pts(38, 158.5, 6, 1)), rgb('#f08d98'))
    trail = bezier((64, 152), (100, 136), (140, 172), (196, 150), 60)
    for i in range(4, len(trail), 4):
        x, y = trail[i]
        c.fill(Circle(x, y, 1.1), rgb('#e9b48f', 0.9 - 0.5 * i / len(trail)))
    # a few petals where no text goes (right of the title, left of the version line)
    for (x, y, sz, ang, a) in ((285, 17, 8, 0.5, 0.9), (279, 40, 6, -0.7, 0.75), (290, 60, 5, 2.4, 0.6),
                               (22, 100, 6, -0.3, 0.55), (120, 104, 4.5, 1.2, 0.4), (204, 166, 5, 2.0, 0.5)):
        c.fill(Poly(petal(x, y, sz, ang, 1)), rgb('#f6b7c1', a))
    return c


def draw_about_close():
    c = Canvas(73, 33)
    c.fill(RRect(0, 1, 73, 33, 6.5), rgb('#b98a66', 0.25))        # soft drop under the button
    c.shape(RRect(0, 0, 73, 32, 6), lin_grad(0, 0, 0, 32, rgb('#fffefb'), rgb('#f7dcc3')), rgb('#c5916b'))
    c.ring(RRect(1, 1, 72, 31, 5), RRect(2, 2, 71, 30, 4), rgb('#ffffff', 0.8))
    c.text('閉じる', FONT_JP, 15, 36.5, 16.0, rgb('#4a3224'))
    return c


# ----------------------------------------------------------------------------------------------
# The link cursor: a pointing hand, 32 x 32, hot spot at the fingertip (LINK_HOTSPOT).

LINK_HOTSPOT = (10, 1)


def draw_link_cursor():
    c = Canvas(32, 32)
    K = rgb('#000000')
    parts = [
        (RRect(8, 1, 13, 18, 2.5), WHITE),            # index finger
        (RRect(12, 9, 17, 19, 2.5), WHITE),           # middle
        (RRect(16, 10, 21, 20, 2.5), WHITE),          # ring
        (RRect(20, 12, 25, 21, 2.5), WHITE),          # little
        (Poly([(8, 14), (25, 15), (25, 22), (22, 28), (11, 28), (6, 22)]), WHITE),   # palm
        (Stroke([(3.5, 15.5), (8.5, 21.5)], 5.0, cap='round'), WHITE),               # thumb
    ]
    c.group(parts, K)
    # where the fingers part
    for x, y0, y1 in ((12, 12, 17), (16, 13, 18), (20, 14, 19)):
        c.rect(x, y0, x + 1, y1, K)
    # a cuff line at the wrist
    c.rect(11, 25, 23, 26, rgb('#8a8a8a'))
    return c


# ----------------------------------------------------------------------------------------------
# The printer for the "印刷準備中・・・" window, on a 48-unit grid.


def draw_printer(scale):
    c = Canvas(48 * scale, 48 * scale, scale=scale, lw=scale)
    # sheet going in at the back
    c.shape(Rect(12, 2, 36, 20), WHITE)
    for i, x1 in enumerate((31, 28, 32)):
        c.rect(16, 6 + i * 3, x1, 7 + i * 3, LINE)
    # body
    c.shape(RRect(3, 17, 45, 37, 3), GREY_L)
    c.rect(4, 28, 44, 36, GREY)
    c.rect(4, 28, 44, 29, rgb('#c3cad4'))
    c.rect(8, 21, 24, 23, GREY)                               # a label strip
    c.fill(Circle(39.5, 22.5, 1.8), OUT)
    c.fill(Circle(39.5, 22.5, 1.0), GREEN)
    c.shape(RRect(31, 20.5, 36, 24.5, 1), GREY)                # a button
    # output slot and the printed sheet
    c.rect(8, 30, 40, 33, OUT)
    c.shape(Rect(12, 31, 36, 46), WHITE)
    for i, x1 in enumerate((32, 29, 31)):
        c.rect(16, 35 + i * 3, x1, 36 + i * 3, BLUE)
    return c


# ----------------------------------------------------------------------------------------------
# Writing


def save(c, outdir, name):
    path = os.path.join(outdir, name)
    with open(path, 'wb') as f:
        f.write(c.png())
    return path


def main():
    outdir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, 'resources')
    for sub in ('toolbar', 'app', 'about', 'print'):
        os.makedirs(os.path.join(outdir, sub), exist_ok=True)
    for scale, suffix in ((1, ''), (2, '@2x')):
        for name, c in draw_toolbar(scale).items():
            save(c, os.path.join(outdir, 'toolbar'), name + suffix + '.png')
    save(draw_app(32, 1), os.path.join(outdir, 'app'), 'app.png')
    save(draw_app(64, 2), os.path.join(outdir, 'app'), 'app@2x.png')
    save(draw_app(256, 6), os.path.join(outdir, 'app'), 'app256.png')
    # The desktop's icon, in the freedesktop layout that `cmake --install` copies as it stands.
    for size, lw in APP_ICON_SIZES:
        folder = os.path.join(outdir, 'icons', 'hicolor', '%dx%d' % (size, size), 'apps')
        os.makedirs(folder, exist_ok=True)
        save(draw_app(size, lw), folder, APP_ID + '.png')
    folder = os.path.join(outdir, 'icons', 'hicolor', 'scalable', 'apps')
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, APP_ID + '.svg'), 'wb') as f:
        f.write(draw_app(256, 6, SvgCanvas).svg())
    save(draw_about(), os.path.join(outdir, 'about'), 'about.png')
    save(draw_about_close(), os.path.join(outdir, 'about'), 'about_close.png')
    save(draw_link_cursor(), os.path.join(outdir, 'about'), 'link_cursor.png')
    save(draw_printer(1), os.path.join(outdir, 'print'), 'printer.png')
    save(draw_printer(2), os.path.join(outdir, 'print'), 'printer@2x.png')


if __name__ == '__main__':
    main()
