# SPDX-License-Identifier: GPL-3.0-or-later
"""Draw the colour-sequence application icon (a hamburger seen from the side).

Run:  python3 resources/icons/make-icons.py

It writes, beside itself, colour-sequence.svg and colour-sequence-N.png for
N = 32, 48, 64, 128 and 256.  Python 3 standard library only; the output is
byte-for-byte the same on every run.

The drawing is described once, as a list of layers (shapes, fills, outlines)
on a 256 x 256 design grid.  The SVG is written straight from that list; the
PNGs of 48 px and up are rasterised from it with antialiasing.  The 32 px
window icon is hand-made pixel art of the same drawing (PIXEL_ART below, in
the same palette), saved as an 8-bit indexed PNG whose transparency mask is
binary.
"""

import math
import os
import struct
import sys
import zlib

DESIGN = 256.0            # side of the design grid, in SVG user units
SIZES = (48, 64, 128, 256)
SUBROWS = 16              # vertical supersampling (horizontal coverage is exact)
CURVE_STEPS = 24          # line segments per cubic Bezier when rasterising
JOIN_STEPS = 16           # vertices of the round joins of outlines


# ---------------------------------------------------------------- colours

PALETTE = {
    'bun_light':  '#f7c86e',
    'bun':        '#eaa544',
    'bun_dark':   '#d0832a',
    'bun_line':   '#7c4612',
    'bun_shine':  '#fde7b4',
    'seed':       '#fff6e0',
    'seed_line':  '#b87a34',
    'leaf_light': '#a3dc5c',
    'leaf':       '#6cbf35',
    'leaf_dark':  '#4c9a22',
    'leaf_line':  '#2f6a12',
    'cheese_light': '#ffe066',
    'cheese':     '#ffc42e',
    'cheese_dark': '#f29d0f',
    'cheese_line': '#a8650a',
    'tomato_light': '#ff8c78',
    'tomato':     '#e8402f',
    'tomato_dark': '#c42a1d',
    'tomato_line': '#7e170e',
    'patty_light': '#a8673d',
    'patty':      '#80451f',
    'patty_dark': '#5c3015',
    'patty_line': '#33190a',
}


def rgb(name):
    h = PALETTE[name].lstrip('#')
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


# ---------------------------------------------------------------- paths

class Path:
    """A path made of M / L / C / Z commands in design units."""

    def __init__(self):
        self.cmds = []

    def move(self, x, y):
        self.cmds.append(('M', x, y))
        return self

    def line(self, x, y):
        self.cmds.append(('L', x, y))
        return self

    def curve(self, x1, y1, x2, y2, x, y):
        self.cmds.append(('C', x1, y1, x2, y2, x, y))
        return self

    def close(self):
        self.cmds.append(('Z',))
        return self

    def svg(self):
        out = []
        for c in self.cmds:
            out.append(c[0] + ' '.join(fmt(v) for v in c[1:]))
        return ' '.join(out)

    def polygons(self, scale):
        """Flatten to a list of (points, closed) in pixel units."""
        polys = []
        pts = []
        closed = False
        cx = cy = 0.0
        for c in self.cmds:
            op = c[0]
            if op == 'M':
                if len(pts) > 1:
                    polys.append((pts, False))
                cx, cy = c[1], c[2]
                pts = [(cx * scale, cy * scale)]
            elif op == 'L':
                cx, cy = c[1], c[2]
                pts.append((cx * scale, cy * scale))
            elif op == 'C':
                x0, y0 = cx, cy
                x1, y1, x2, y2, x3, y3 = c[1:]
                for i in range(1, CURVE_STEPS + 1):
                    t = i / CURVE_STEPS
                    u = 1 - t
                    x = u * u * u * x0 + 3 * u * u * t * x1 + 3 * u * t * t * x2 + t * t * t * x3
                    y = u * u * u * y0 + 3 * u * u * t * y1 + 3 * u * t * t * y2 + t * t * t * y3
                    pts.append((x * scale, y * scale))
                cx, cy = x3, y3
            elif op == 'Z':
                if len(pts) > 1 and pts[-1] == pts[0]:
                    pts.pop()
                polys.append((pts, True))
                pts = []
        if len(pts) > 1:
            polys.append((pts, False))
        return polys


def fmt(v):
    s = '%.2f' % v
    s = s.rstrip('0').rstrip('.')
    return '0' if s == '-0' else s


def ellipse(cx, cy, rx, ry, angle=0.0):
    """Ellipse as four cubic arcs, rotated by angle degrees."""
    k = 0.5522847498
    a = math.radians(angle)
    ca, sa = math.cos(a), math.sin(a)

    def p(x, y):
        return (cx + x * ca - y * sa, cy + x * sa + y * ca)

    pth = Path().move(*p(rx, 0))
    quads = [((rx, k * ry), (k * rx, ry), (0, ry)),
             ((-k * rx, ry), (-rx, k * ry), (-rx, 0)),
             ((-rx, -k * ry), (-k * rx, -ry), (0, -ry)),
             ((k * rx, -ry), (rx, -k * ry), (rx, 0))]
    for c1, c2, e in quads:
        pth.curve(*p(*c1), *p(*c2), *p(*e))
    return pth.close()


def round_rect(x, y, w, h, r):
    k = 0.5522847498 * r
    return (Path().move(x + r, y).line(x + w - r, y)
            .curve(x + w - r + k, y, x + w, y + r - k, x + w, y + r)
            .line(x + w, y + h - r)
            .curve(x + w, y + h - r + k, x + w - r + k, y + h, x + w - r, y + h)
            .line(x + r, y + h)
            .curve(x + r - k, y + h, x, y + h - r + k, x, y + h - r)
            .line(x, y + r)
            .curve(x, y + r - k, x + r - k, y, x + r, y)
            .close())


# ---------------------------------------------------------------- the drawing

def linear(x1, y1, x2, y2, *stops):
    return ('linear', x1, y1, x2, y2, stops)


def layer(path, fill=None, stroke=None, width=0.0, clip=None, opacity=1.0):
    """One shape: fill (colour name or linear()), optional outline, optional
    clip path, and opacity."""
    return dict(path=path, fill=fill, stroke=stroke, width=width, clip=clip,
                opacity=opacity)


OUTLINE = 5.0


def top_bun_path():
    return (Path().move(22, 106)
            .curve(22, 54, 70, 24, 128, 24)
            .curve(186, 24, 234, 54, 234, 106)
            .curve(234, 113, 230, 118, 223, 118)
            .line(33, 118)
            .curve(26, 118, 22, 113, 22, 106)
            .close())


def lettuce_path():
    p = Path().move(24, 104).line(232, 104)
    p.curve(240, 106, 246, 116, 243, 127)
    n = 8
    x0, x1 = 243.0, 13.0
    step = (x1 - x0) / n
    for i in range(n):
        xa = x0 + i * step
        xb = xa + step
        dip = 145 if i % 2 == 0 else 141
        p.curve(xa + step * 0.15, dip, xb - step * 0.15, dip, xb, 127)
    p.curve(10, 116, 16, 106, 24, 104)
    return p.close()


def cheese_path():
    return (Path().move(20, 126).line(236, 126)
            .curve(239, 126, 240, 129, 240, 132)
            .line(240, 141)
            .curve(240, 147, 237, 152, 234, 157)
            .line(227, 168)
            .curve(225, 171, 222, 171, 220, 168)
            .line(208, 146)
            .line(172, 146)
            .line(158, 167)
            .curve(156, 170, 152, 170, 150, 167)
            .line(136, 146)
            .line(64, 146)
            .line(38, 175)
            .curve(35, 178, 31, 177, 30, 173)
            .line(20, 150)
            .curve(18, 146, 16, 144, 16, 140)
            .line(16, 130)
            .curve(16, 128, 17, 126, 20, 126)
            .close())


def tomato_path():
    return round_rect(24, 142, 208, 32, 14)


def patty_path():
    p = Path().move(36, 164)
    p.line(220, 164)
    p.curve(232, 164, 240, 174, 240, 185)
    p.curve(240, 197, 232, 206, 220, 206)
    # slightly lumpy bottom edge, right to left
    xs = [220, 190, 160, 128, 96, 66, 36]
    for i in range(len(xs) - 1):
        xa, xb = xs[i], xs[i + 1]
        bump = 209 if i % 2 == 0 else 207
        p.curve(xa - 8, bump, xb + 8, bump, xb, 206)
    p.curve(24, 206, 16, 197, 16, 185)
    p.curve(16, 174, 24, 164, 36, 164)
    return p.close()


def patty_shine_path():
    return (Path().move(40, 176).curve(80, 171, 120, 174, 150, 172))


def bottom_bun_path():
    return (Path().move(32, 200).line(224, 200)
            .curve(231, 200, 236, 205, 236, 212)
            .line(236, 216)
            .curve(236, 230, 224, 238, 206, 238)
            .line(50, 238)
            .curve(32, 238, 20, 230, 20, 216)
            .line(20, 212)
            .curve(20, 205, 25, 200, 32, 200)
            .close())


SEEDS = [(86, 47, -28), (124, 38, -4), (162, 45, 22), (194, 66, 38),
         (62, 76, -42), (104, 66, -14), (144, 66, 10), (178, 90, 28),
         (86, 96, -20), (126, 92, 0)]


def build_layers():
    L = []
    bun_grad = linear(0, 200, 0, 238, (0, 'bun_light'), (0.45, 'bun'),
                      (1, 'bun_dark'))
    # bottom bun
    L.append(layer(bottom_bun_path(), fill=bun_grad, stroke='bun_line',
                   width=OUTLINE))
    # patty
    L.append(layer(patty_path(),
                   fill=linear(0, 164, 0, 208, (0, 'patty'), (1, 'patty_dark')),
                   stroke='patty_line', width=OUTLINE))
    L.append(layer(patty_shine_path(), stroke='patty_light', width=4.5,
                   clip=patty_path()))
    for (x, y) in [(60, 192), (104, 188), (148, 194), (192, 186), (212, 196),
                   (84, 199), (172, 200), (34, 186)]:
        L.append(layer(ellipse(x, y, 4.5, 2.5), fill='patty_dark',
                       clip=patty_path()))
    # tomato
    L.append(layer(tomato_path(),
                   fill=linear(0, 142, 0, 174, (0, 'tomato'), (1, 'tomato_dark')),
                   stroke='tomato_line', width=OUTLINE))
    L.append(layer(round_rect(40, 149, 176, 5, 2.5), fill='tomato_light',
                   clip=tomato_path(), opacity=0.9))
    # cheese
    L.append(layer(cheese_path(),
                   fill=linear(0, 126, 0, 180, (0, 'cheese_light'),
                               (0.35, 'cheese'), (1, 'cheese_dark')),
                   stroke='cheese_line', width=OUTLINE))
    # lettuce
    L.append(layer(lettuce_path(),
                   fill=linear(0, 110, 0, 145, (0, 'leaf_light'), (0.4, 'leaf'),
                               (1, 'leaf_dark')),
                   stroke='leaf_line', width=OUTLINE))
    # top bun
    L.append(layer(top_bun_path(),
                   fill=linear(0, 24, 0, 118, (0, 'bun_light'), (0.55, 'bun'),
                               (1, 'bun_dark')),
                   stroke='bun_line', width=OUTLINE))
    L.append(layer(ellipse(88, 58, 44, 15, -24), fill='bun_shine',
                   clip=top_bun_path(), opacity=0.75))
    for (x, y, a) in SEEDS:
        L.append(layer(ellipse(x, y, 7.5, 4, a), fill='seed',
                       stroke='seed_line', width=1.5))
    return L


# ---------------------------------------------------------------- raster

def stroke_polygons(polys, half):
    """Outline of the polylines as many small convex polygons, all
    counter-clockwise, so that nonzero filling gives their union."""
    out = []
    circle = [(half * math.cos(2 * math.pi * i / JOIN_STEPS),
               half * math.sin(2 * math.pi * i / JOIN_STEPS))
              for i in range(JOIN_STEPS)]
    for pts, closed in polys:
        n = len(pts)
        segs = n if closed else n - 1
        for i in range(segs):
            (x0, y0), (x1, y1) = pts[i], pts[(i + 1) % n]
            dx, dy = x1 - x0, y1 - y0
            ln = math.hypot(dx, dy)
            if ln == 0:
                continue
            nx, ny = -dy / ln * half, dx / ln * half
            out.append([(x0 + nx, y0 + ny), (x1 + nx, y1 + ny),
                        (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)])
        for (x, y) in pts:
            out.append([(x + cx, y + cy) for cx, cy in circle])
    return [orient(p) for p in out]


def orient(poly):
    a = 0.0
    n = len(poly)
    for i in range(n):
        x0, y0 = poly[i]
        x1, y1 = poly[(i + 1) % n]
        a += x0 * y1 - x1 * y0
    return poly if a >= 0 else poly[::-1]


def coverage(polys, w, h, subrows=SUBROWS):
    """Nonzero-rule coverage (0..1) of closed polygons, per pixel."""
    buckets = [[] for _ in range(h)]
    for poly in polys:
        n = len(poly)
        for i in range(n):
            x0, y0 = poly[i]
            x1, y1 = poly[(i + 1) % n]
            if y0 == y1:
                continue
            d = 1
            if y0 > y1:
                x0, y0, x1, y1, d = x1, y1, x0, y0, -1
            e = (y0, y1, x0, (x1 - x0) / (y1 - y0), d)
            r0 = max(0, int(math.floor(y0)))
            r1 = min(h - 1, int(math.floor(y1)))
            for r in range(r0, r1 + 1):
                buckets[r].append(e)
    cov = [0.0] * (w * h)
    wt = 1.0 / subrows
    for row in range(h):
        es = buckets[row]
        if not es:
            continue
        part = [0.0] * (w + 1)
        full = [0.0] * (w + 2)
        for k in range(subrows):
            y = row + (k + 0.5) / subrows
            xs = [(xa + (y - ya) * dx, d) for (ya, yb, xa, dx, d) in es
                  if ya <= y < yb]
            if not xs:
                continue
            xs.sort()
            wind = 0
            start = 0.0
            for x, d in xs:
                if wind == 0:
                    start = x
                wind += d
                if wind == 0:
                    a = min(max(start, 0.0), float(w))
                    b = min(max(x, 0.0), float(w))
                    if b <= a:
                        continue
                    ia, ib = int(a), int(b)
                    if ia == ib:
                        part[ia] += (b - a) * wt
                    else:
                        part[ia] += (ia + 1 - a) * wt
                        full[ia + 1] += wt
                        full[ib] -= wt
                        part[ib] += (b - ib) * wt
        run = 0.0
        base = row * w
        for x in range(w):
            run += full[x]
            c = run + part[x]
            cov[base + x] = 1.0 if c > 1.0 else c
    return cov


def paint_at(fill, x, y):
    """Colour (r, g, b) of a fill at design point (x, y)."""
    if isinstance(fill, str):
        return rgb(fill)
    _, x1, y1, x2, y2, stops = fill
    dx, dy = x2 - x1, y2 - y1
    t = ((x - x1) * dx + (y - y1) * dy) / (dx * dx + dy * dy)
    if t <= stops[0][0]:
        return rgb(stops[0][1])
    for (o0, c0), (o1, c1) in zip(stops, stops[1:]):
        if t <= o1:
            f = (t - o0) / (o1 - o0)
            a, b = rgb(c0), rgb(c1)
            return tuple(a[i] + (b[i] - a[i]) * f for i in range(3))
    return rgb(stops[-1][1])


def render(layers, size):
    """Antialiased RGBA rendering, as a list of rows of (r, g, b, a) bytes."""
    scale = size / DESIGN
    buf = [[0.0, 0.0, 0.0, 0.0] for _ in range(size * size)]   # premultiplied
    for lay in layers:
        polys = lay['path'].polygons(scale)
        clip = None
        if lay['clip'] is not None:
            clip = coverage([p for p, _ in lay['clip'].polygons(scale)],
                            size, size)
        jobs = []
        if lay['fill'] is not None:
            jobs.append((coverage([p for p, _ in polys], size, size),
                         lay['fill']))
        if lay['stroke'] is not None:
            sp = stroke_polygons(polys, lay['width'] * scale / 2)
            jobs.append((coverage(sp, size, size), lay['stroke']))
        for cov, paint in jobs:
            for i, c in enumerate(cov):
                if clip is not None:
                    c *= clip[i]
                c *= lay['opacity']
                if c <= 0.0:
                    continue
                px, py = i % size, i // size
                r, g, b = paint_at(paint, (px + 0.5) / scale, (py + 0.5) / scale)
                d = buf[i]
                k = 1.0 - c
                d[0] = r / 255.0 * c + d[0] * k
                d[1] = g / 255.0 * c + d[1] * k
                d[2] = b / 255.0 * c + d[2] * k
                d[3] = c + d[3] * k
    rows = []
    for y in range(size):
        row = bytearray()
        for x in range(size):
            r, g, b, a = buf[y * size + x]
            if a <= 0.0:
                row += b'\0\0\0\0'
                continue
            row += bytes((to8(r / a), to8(g / a), to8(b / a), to8(a)))
        rows.append(bytes(row))
    return rows


def to8(v):
    v = int(v * 255.0 + 0.5)
    return 0 if v < 0 else 255 if v > 255 else v


# ---------------------------------------------------------------- 32 px pixel art

# Key letters of the pixel art, in palette order (index 0 is transparent).
PIXEL_KEYS = [
    ('.', None),
    ('O', 'bun_line'), ('b', 'bun'), ('B', 'bun_light'), ('d', 'bun_dark'),
    ('w', 'bun_shine'), ('s', 'seed'),
    ('G', 'leaf_line'), ('g', 'leaf'), ('l', 'leaf_light'), ('k', 'leaf_dark'),
    ('Y', 'cheese_line'), ('y', 'cheese'), ('c', 'cheese_light'),
    ('o', 'cheese_dark'),
    ('R', 'tomato_line'), ('r', 'tomato'), ('t', 'tomato_light'),
    ('e', 'tomato_dark'),
    ('P', 'patty_line'), ('p', 'patty'), ('q', 'patty_light'),
    ('x', 'patty_dark'),
]

# The 32 px window icon, drawn by hand after the layers above scaled to
# 1/8: top bun with seeds and a shine, lettuce with a scalloped edge, cheese
# drooping at both corners and once in the middle, tomato, patty, bottom bun.
PIXEL_ART = [
    '................................',
    '................................',
    '...........OOOOOOOOOO...........',
    '........OOOBBBBBBBBBBOOO........',
    '......OOBBBBBBBssBBBBBbbOO......',
    '.....ObBwwwBBBBBBBBBssbbbdO.....',
    '....ObwwBBBssBBBBbbbbbbbbbdO....',
    '....ObwBBBBBBBbbbbssbbbbbbdO....',
    '...ObbbssBBBbbbbbbbbbbbbssbdO...',
    '...ObbbbbbbbbssbbbbbbbbbbbbdO...',
    '...ObbbbbbbbbbbbbbbbssbbbbbdO...',
    '...ObbbbbssbbbbbbbbbbbbbbbbdO...',
    '...OddddddddddddddddddddddddO...',
    '..GGOOOOOOOOOOOOOOOOOOOOOOOOGG..',
    '.GllllllllllllllllllllllllllllG.',
    '.GggggggggggggggggggggggggggggG.',
    '..GkkGkkkGkkkGkkkkGkkkGkkkGkkG..',
    '..YGGcGGGcGGGcGGGGcGGGcGGGcGGY..',
    '..YyyyyyyyyyyyyyyyyyyyyyyyyyyY..',
    '..YyyyYYYYYYYYYYYyyyyYYYYYyyyY..',
    '..YyoYrttttrrrrrrYyoYrtttrYyoY..',
    '...YyYeeeeeeeeeeeeYYeeeeeeeYY...',
    '...PYRRRRRRRRRRRRRRRRRRRRRRRP...',
    '..PppqqqqqqqqppppppppppppppppP..',
    '..PpppxpppppxppppppxppppppxppP..',
    '..PxxxxxxxxxxxxxxxxxxxxxxxxxxP..',
    '...PPPPPPPPPPPPPPPPPPPPPPPPPP...',
    '...ObBBBBBBBBBBBBBBBBBBBBBBbO...',
    '...OdbbbbbbbbbbbbbbbbbbbbbbdO...',
    '....OOOOOOOOOOOOOOOOOOOOOOOO....',
    '................................',
    '................................',
]


# ---------------------------------------------------------------- PNG

def chunk(tag, data):
    c = struct.pack('>I', len(data)) + tag + data
    return c + struct.pack('>I', zlib.crc32(tag + data) & 0xffffffff)


def png(width, height, colour_type, rows, plte=None, trns=None):
    raw = b''.join(b'\0' + r for r in rows)
    out = b'\x89PNG\r\n\x1a\n'
    out += chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8,
                                      colour_type, 0, 0, 0))
    if plte is not None:
        out += chunk(b'PLTE', plte)
    if trns is not None:
        out += chunk(b'tRNS', trns)
    out += chunk(b'IDAT', zlib.compress(raw, 9))
    out += chunk(b'IEND', b'')
    return out


def indexed_png(grid):
    keys = [k for k, _ in PIXEL_KEYS]
    plte = b''.join(bytes(rgb(n)) if n else b'\0\0\0' for _, n in PIXEL_KEYS)
    rows = [bytes(keys.index(ch) for ch in line) for line in grid]
    return png(len(grid[0]), len(grid), 3, rows, plte=plte, trns=b'\0')


# ---------------------------------------------------------------- SVG

def svg_document(layers):
    defs = []
    body = []
    ids = {}

    def grad_id(fill):
        key = repr(fill)
        if key not in ids:
            gid = 'g%d' % (len(ids) + 1)
            ids[key] = gid
            _, x1, y1, x2, y2, stops = fill
            s = ''.join('<stop offset="%s" stop-color="%s"/>'
                        % (fmt(o), PALETTE[c]) for o, c in stops)
            defs.append('<linearGradient id="%s" gradientUnits="userSpaceOnUse" '
                        'x1="%s" y1="%s" x2="%s" y2="%s">%s</linearGradient>'
                        % (gid, fmt(x1), fmt(y1), fmt(x2), fmt(y2), s))
        return ids[key]

    clips = {}
    for lay in layers:
        attrs = ['d="%s"' % lay['path'].svg()]
        f = lay['fill']
        if f is None:
            attrs.append('fill="none"')
        elif isinstance(f, str):
            attrs.append('fill="%s"' % PALETTE[f])
        else:
            attrs.append('fill="url(#%s)"' % grad_id(f))
        if lay['stroke'] is not None:
            attrs.append('stroke="%s" stroke-width="%s" stroke-linejoin="round" '
                         'stroke-linecap="round"'
                         % (PALETTE[lay['stroke']], fmt(lay['width'])))
        if lay['opacity'] != 1.0:
            attrs.append('opacity="%s"' % fmt(lay['opacity']))
        if lay['clip'] is not None:
            d = lay['clip'].svg()
            if d not in clips:
                cid = 'c%d' % (len(clips) + 1)
                clips[d] = cid
                defs.append('<clipPath id="%s"><path d="%s"/></clipPath>'
                            % (cid, d))
            attrs.append('clip-path="url(#%s)"' % clips[d])
        body.append('  <path %s/>' % ' '.join(attrs))
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<!-- SPDX-License-Identifier: GPL-3.0-or-later -->\n'
            '<!-- Generated by make-icons.py; edit that script, not this file. -->\n'
            '<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" '
            'viewBox="0 0 256 256">\n'
            '  <title>colour-sequence</title>\n'
            '  <defs>\n' + ''.join('    %s\n' % d for d in defs) +
            '  </defs>\n' + '\n'.join(body) + '\n</svg>\n')


# ---------------------------------------------------------------- main

def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    layers = build_layers()
    def write(name, data):
        with open(os.path.join(here, name), 'wb') as fh:
            fh.write(data)
        print('wrote', name)

    write('colour-sequence.svg', svg_document(layers).encode('utf-8'))
    write('colour-sequence-32.png', indexed_png(PIXEL_ART))
    for size in SIZES:
        write('colour-sequence-%d.png' % size,
              png(size, size, 6, render(layers, size)))
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
