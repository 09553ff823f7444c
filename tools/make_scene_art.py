#!/usr/bin/env python3
"""Draws the salon scene art as SVG files: backdrops, shelf icons, finger tools,
particles, decorations and UI pieces, plus the catalogue docs/art-scene.md.

Pure standard library and fully deterministic: every scatter uses a random
generator seeded from the sprite's own name, so a rerun rewrites identical
files. Sizes are in px at 100 px per world unit; pivots are fractions from the
bottom-left corner (data-pivot). Only the subset of SVG that the game's
renderer understands is used: no text, clip paths, masks, filters or <use>,
gradients in percentages, and every gradient is defined before it is used.

Usage: python3 tools/make_scene_art.py
"""
import math
import os
import random
import zlib
from svg_common import attrs, hexc, mix, n, rgb  # noqa: E402,F401

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SPRITES = os.path.join(ROOT, 'assets', 'sprites')
DOC = os.path.join(ROOT, 'docs', 'art-scene.md')
CATALOGUE = []  # (group, name, w, h, pivot, pivot note, use)

# ---------------------------------------------------------------- helpers


def pts(points):
    return ' '.join('%s,%s' % (n(x), n(y)) for x, y in points)


def shade(c, k):
    """k > 0 lightens toward white, k < 0 darkens toward a deep plum."""
    return mix(c, '#ffffff', k) if k >= 0 else mix(c, '#2a1630', -k)


def ol(fill, w=4, k=-0.4):
    """Soft outline: a darker stroke of the fill colour."""
    return dict(stroke=shade(fill, k), stroke_width=w, stroke_linejoin='round',
                stroke_linecap='round')


def rng_for(name):
    return random.Random(zlib.crc32(name.encode('utf-8')))


class Tf:
    """Affine transform kept in Python so pivots of transformed art can be computed."""

    def __init__(self, m=(1, 0, 0, 1, 0, 0)):
        self.m = m

    def then(self, o):  # apply self first, then o (o is the outer transform)
        a, b, c, d, e, f = self.m
        A, B, C, D, E, F = o.m
        return Tf((A * a + C * b, B * a + D * b, A * c + C * d, B * c + D * d,
                   A * e + C * f + E, B * e + D * f + F))

    def apply(self, x, y):
        a, b, c, d, e, f = self.m
        return a * x + c * y + e, b * x + d * y + f

    def svg(self):
        def f(v):
            t = ('%.4f' % v).rstrip('0').rstrip('.')
            return '0' if t in ('-0', '') else t
        return 'matrix(%s)' % ' '.join(f(v) for v in self.m)


def T(x, y):
    return Tf((1, 0, 0, 1, x, y))


def R(deg):
    r = math.radians(deg)
    return Tf((math.cos(r), math.sin(r), -math.sin(r), math.cos(r), 0, 0))


def S(sx, sy=None):
    return Tf((sx, 0, 0, sx if sy is None else sy, 0, 0))


def chain(*tfs):
    """chain(A, B, C): A applied first, then B, then C."""
    out = Tf()
    for t in tfs:
        out = out.then(t)
    return out


class Svg:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.defs, self.items = [], []
        self.gid = 0

    def _gradient(self, kind, stops, geo, user):
        self.gid += 1
        gid = 'g%d' % self.gid
        st = ''.join('<stop offset="%s%%" stop-color="%s"%s/>' % (
            n(s[0]), s[1], (' stop-opacity="%s"' % n(s[2])) if len(s) > 2 else '')
            for s in stops)
        unit = '' if user else '%'
        g = ' '.join('%s="%s%s"' % (k, n(v), unit) for k, v in geo)
        if user:
            g += ' gradientUnits="userSpaceOnUse"'
        self.defs.append('<%s id="%s" %s>%s</%s>' % (kind, gid, g, st, kind))
        return 'url(#%s)' % gid

    def lin(self, stops, x1=0, y1=0, x2=0, y2=100, user=False):
        """Linear gradient; coordinates in percent of the shape box unless user."""
        if isinstance(stops[0], str):  # two colours, top to bottom
            stops = [(0, stops[0]), (100, stops[1])]
        return self._gradient('linearGradient', stops,
                              [('x1', x1), ('y1', y1), ('x2', x2), ('y2', y2)], user)

    def rad(self, stops, cx=50, cy=50, r=50, fx=None, fy=None, user=False):
        if isinstance(stops[0], str):
            stops = [(0, stops[0]), (100, stops[1])]
        geo = [('cx', cx), ('cy', cy), ('r', r)]
        if fx is not None:
            geo += [('fx', fx), ('fy', fy)]
        return self._gradient('radialGradient', stops, geo, user)

    def el(self, tag, **a):
        self.items.append('<%s %s/>' % (tag, attrs(a)))

    def circle(self, cx, cy, r, **a):
        self.el('circle', cx=cx, cy=cy, r=r, **a)

    def ellipse(self, cx, cy, rx, ry, **a):
        self.el('ellipse', cx=cx, cy=cy, rx=rx, ry=ry, **a)

    def rect(self, x, y, w, h, rx=0, **a):
        self.el('rect', x=x, y=y, width=w, height=h, rx=rx if rx else None, **a)

    def path(self, d, **a):
        self.el('path', d=d, **a)

    def poly(self, points, **a):
        self.el('polygon', points=pts(points), **a)

    def line(self, x1, y1, x2, y2, **a):
        self.el('line', x1=x1, y1=y1, x2=x2, y2=y2, **a)

    def push(self, tf=None, **a):
        if tf is not None:
            a['transform'] = tf.svg() if isinstance(tf, Tf) else tf
        self.items.append('<g %s>' % attrs(a))

    def pop(self):
        self.items.append('</g>')

    def text(self, pivot):
        head = ('<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" '
                'viewBox="0 0 %s %s" data-pivot="%s %s">' % (
                    n(self.w), n(self.h), n(self.w), n(self.h), n(pivot[0]), n(pivot[1])))
        body = []
        if self.defs:
            body.append('<defs>\n' + '\n'.join(self.defs) + '\n</defs>')
        body += self.items
        return head + '\n' + '\n'.join(body) + '\n</svg>\n'


def save(s, group, name, use, pivot=(0.5, 0.5), note='centre'):
    d = os.path.join(SPRITES, group)
    os.makedirs(d, exist_ok=True)
    with open(os.path.join(d, name + '.svg'), 'w', encoding='utf-8', newline='\n') as fh:
        fh.write(s.text(pivot))
    CATALOGUE.append((group, name, s.w, s.h, pivot, note, use))


def pivot_of(s, x, y):
    """Pivot fractions (from bottom-left) of canvas point x, y (from top-left)."""
    return (round(x / s.w, 3), round(1 - y / s.h, 3))


# ------------------------------------------------------------ shape paths


def star_pts(cx, cy, ro, ri, k=5, rot=-90):
    out = []
    for i in range(2 * k):
        a = math.radians(rot + 180.0 * i / k)
        r = ro if i % 2 == 0 else ri
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def heart_d(cx, cy, w):
    """Heart of width w centred near (cx, cy); the point is at cy + 0.5 w."""
    s = w
    return ('M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s '
            'C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z' % tuple(n(v) for v in (
                cx, cy - 0.22 * s,
                cx - 0.08 * s, cy - 0.5 * s, cx - 0.5 * s, cy - 0.52 * s,
                cx - 0.5 * s, cy - 0.16 * s,
                cx - 0.5 * s, cy + 0.12 * s, cx - 0.14 * s, cy + 0.3 * s, cx, cy + 0.5 * s,
                cx + 0.14 * s, cy + 0.3 * s, cx + 0.5 * s, cy + 0.12 * s,
                cx + 0.5 * s, cy - 0.16 * s,
                cx + 0.5 * s, cy - 0.52 * s, cx + 0.08 * s, cy - 0.5 * s, cx, cy - 0.22 * s)))


def sparkle_d(cx, cy, r, k=0.22):
    q = r * k
    return ('M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z' % tuple(
        n(v) for v in (cx, cy - r, cx + q, cy - q, cx + r, cy, cx + q, cy + q, cx, cy + r,
                       cx - q, cy + q, cx - r, cy, cx - q, cy - q, cx, cy - r)))


def drop_d(cx, cy, r):
    """Water drop with its round belly centred at (cx, cy) and its tip up."""
    return ('M%s,%s C%s,%s %s,%s %s,%s A%s,%s 0 0 1 %s,%s C%s,%s %s,%s %s,%s Z' % tuple(
        n(v) for v in (cx, cy - 2.3 * r, cx + 0.3 * r, cy - 1.4 * r, cx + r, cy - 0.7 * r,
                       cx + r, cy, r, r, cx - r, cy, cx - r, cy - 0.7 * r,
                       cx - 0.3 * r, cy - 1.4 * r, cx, cy - 2.3 * r)))


def rrect_d(x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    return ('M%s,%s H%s A%s,%s 0 0 1 %s,%s V%s A%s,%s 0 0 1 %s,%s H%s A%s,%s 0 0 1 %s,%s '
            'V%s A%s,%s 0 0 1 %s,%s Z' % tuple(n(v) for v in (
                x + r, y, x + w - r, r, r, x + w, y + r, y + h - r, r, r, x + w - r, y + h,
                x + r, r, r, x, y + h - r, y + r, r, r, x + r, y)))


def blade_d(x0, y0, x1, y1, w, bulge=0.5):
    """Tapered blade from base (x0, y0) to the tip (x1, y1)."""
    L = math.hypot(x1 - x0, y1 - y0)
    ux, uy = (x1 - x0) / L, (y1 - y0) / L
    nx, ny = -uy, ux
    bl = (x0 + nx * w / 2, y0 + ny * w / 2)
    br = (x0 - nx * w / 2, y0 - ny * w / 2)
    c = (x0 + ux * L * 0.55 + nx * w * bulge, y0 + uy * L * 0.55 + ny * w * bulge)
    return 'M%s,%s Q%s,%s %s,%s L%s,%s Z' % tuple(n(v) for v in (
        bl[0], bl[1], c[0], c[1], x1, y1, br[0], br[1]))


def stroke2(s, draw, colour, w, edge=None, k=-0.4):
    """Draws a stroked line twice (dark wide, then colour) for a soft outline."""
    draw(fill='none', stroke=edge or shade(colour, k), stroke_width=w + 7,
         stroke_linecap='round', stroke_linejoin='round')
    draw(fill='none', stroke=colour, stroke_width=w, stroke_linecap='round',
         stroke_linejoin='round')


def shine(s, x, y, w, h, op=0.45, rot=0):
    s.push(chain(R(rot), T(x, y)) if rot else T(x, y))
    s.ellipse(0, 0, w / 2, h / 2, fill='#ffffff', fill_opacity=op)
    s.pop()


def sparkle(s, cx, cy, r, colour='#fff7b0', edge='#f0b400', w=2.5):
    s.path(sparkle_d(cx, cy, r), fill=colour, stroke=edge, stroke_width=w,
           stroke_linejoin='round')

# ------------------------------------------------------------ palette

HAIR_COLOURS = [  # shelf colours 0..7 in tool order, then rainbow and silver
    ('pink', '#ff6fb5'), ('sky blue', '#5cc8ff'), ('chestnut brown', '#8b4a2b'),
    ('lavender purple', '#a77bea'), ('golden blonde', '#f6c945'), ('mint green', '#5fdba0'),
    ('black', '#34303d'), ('ginger', '#f2622e')]
RAINBOW = ['#ff5a5a', '#ff9f3a', '#ffd93a', '#5fd068', '#4fb4ff', '#9a6cf0']
SILVER = '#c9d1dc'
STEEL = '#b8c4d4'
WOOD = '#d9965a'

# ------------------------------------------------------------ objects
# Each object is drawn in a 130 x 130 frame (the icon box); icons draw it as is,
# the finger tools reuse it under a transform.


def draw_shampoo(s):
    body = '#ff7ebd'
    s.rect(46, 30, 26, 18, rx=4, fill='#f3f0ff', **ol('#c9c2e8', 3.5))
    s.rect(55, 14, 9, 18, fill='#e0dbf5', **ol('#c9c2e8', 3))
    s.path('M40,8 H80 Q90,8 90,14 Q90,19 84,19 H40 Q35,19 35,14 Q35,8 40,8 Z',
           fill='#f3f0ff', **ol('#c9c2e8', 3.5))
    s.rect(28, 44, 62, 80, rx=18, fill=s.lin([shade(body, 0.35), body], 0, 0, 100, 0),
           **ol(body))
    s.rect(37, 66, 44, 40, rx=10, fill='#ffffff', fill_opacity=0.92,
           stroke='#ffd1e8', stroke_width=2.5)
    s.path(drop_d(59, 92, 8), fill='#5cc8ff', **ol('#5cc8ff', 2.5))
    s.rect(34, 52, 7, 60, rx=3.5, fill='#ffffff', fill_opacity=0.4)
    for x, y, r in ((100, 44, 13), (113, 68, 8.5), (101, 20, 7.5), (116, 32, 5)):
        s.circle(x, y, r, fill=s.rad(['#ffffff', '#d8f1ff']), fill_opacity=0.85,
                 stroke='#7cc3ea', stroke_width=2.5)
        s.circle(x - r * 0.35, y - r * 0.35, r * 0.28, fill='#ffffff')


def draw_shower_head(s, drops=True):
    pipe = '#9fb0c6'
    stroke2(s, lambda **a: s.path('M118,10 V26 Q118,38 106,38 H82', **a), pipe, 11)
    s.path('M28,66 Q30,30 64,30 Q98,30 100,66 Z', fill=s.lin(['#e9eff7', '#a9b8cc']),
           **ol(STEEL))
    s.ellipse(64, 66, 38, 9, fill='#8596ad', **ol('#8596ad', 3.5))
    for i in range(7):
        s.circle(36 + i * 9.3, 66 + (1.5 if i % 2 else -1.5), 2.3, fill='#dff4ff')
    s.ellipse(50, 42, 11, 5, fill='#ffffff', fill_opacity=0.7)
    if drops:
        for x, y, r in ((38, 90, 6), (60, 98, 6.5), (84, 90, 6), (48, 118, 5.5),
                        (72, 120, 5.5), (96, 112, 5)):
            s.path(drop_d(x, y, r), fill=s.lin(['#9ee3ff', '#3fa9f5']), **ol('#3fa9f5', 2.5))
            s.circle(x - r * 0.35, y - r * 0.2, r * 0.3, fill='#ffffff', fill_opacity=0.8)


def draw_towel(s, x, y, w, h, colour, stripe='#ffffff'):
    """One folded towel: the front fold with two stripes and a terry fringe."""
    s.rect(x, y, w, h, rx=h * 0.32, fill=s.lin([shade(colour, 0.3), colour]), **ol(colour))
    s.path('M%s,%s H%s' % (n(x + 8), n(y + h * 0.7), n(x + w - 8)), fill='none',
           stroke=shade(colour, -0.18), stroke_width=4, stroke_linecap='round')
    for k in (0.68, 0.8):
        s.rect(x + w * k, y + 3, 7, h - 6, fill=stripe, fill_opacity=0.85)
    for i in range(int(w // 10)):
        s.circle(x + 8 + i * 10, y + h * 0.32, 2, fill='#ffffff', fill_opacity=0.55)


def draw_towel_icon(s):
    draw_towel(s, 12, 76, 106, 40, '#66c7f2')
    draw_towel(s, 22, 40, 88, 40, '#ff8fc4')
    sparkle(s, 108, 28, 10)


def draw_hairdryer(s):
    body = '#b07cf2'
    s.path('M42,74 H66 L60,118 Q59,126 51,126 H41 Q33,126 33,118 Z',
           fill=s.lin([shade(body, -0.1), shade(body, -0.3)], 0, 0, 100, 0),
           **ol(shade(body, -0.2)))
    s.circle(48, 98, 5, fill='#ffd23f', **ol('#ffd23f', 2.5))
    s.path('M70,30 L112,38 Q124,40 124,50 V58 Q124,68 112,70 L70,78 Z',
           fill=s.lin([shade(body, 0.35), body]), **ol(body))
    s.ellipse(123, 54, 5, 15, fill=shade(body, -0.35))
    s.circle(52, 54, 38, fill=s.rad([shade(body, 0.45), body], 40, 35, 70), **ol(body))
    s.circle(52, 54, 20, fill=shade(body, 0.55), **ol(body, 3))
    for a in range(0, 180, 45):
        dx, dy = 14 * math.cos(math.radians(a)), 14 * math.sin(math.radians(a))
        s.line(52 - dx, 54 - dy, 52 + dx, 54 + dy, stroke=shade(body, -0.2), stroke_width=3,
               stroke_linecap='round')
    s.ellipse(38, 30, 12, 6, fill='#ffffff', fill_opacity=0.5, transform='rotate(-30 38 30)')


def draw_comb(s, cx, cy, length, angle, colour='#2ec4c9', tooth=30):
    """Comb centred at (cx, cy), teeth pointing down before the rotation."""
    s.push(chain(R(angle), T(cx, cy)))
    half = length / 2
    k = int(length // 10)
    teeth = ' '.join('M%s,-2 V%s' % (n(-half + 8 + i * (length - 16) / (k - 1)),
                                    n(tooth if i % 2 == 0 else tooth * 0.85)) for i in range(k))
    stroke2(s, lambda **a: s.path(teeth, **a), colour, 5, k=-0.45)
    s.rect(-half, -20, length, 20, rx=10, fill=s.lin([shade(colour, 0.35), colour]), **ol(colour))
    s.rect(-half + 10, -16, length - 30, 5, rx=2.5, fill='#ffffff', fill_opacity=0.5)
    s.pop()


def draw_scissors(s, loops='#ff6fa8'):
    """Open scissors, blades up; the screw sits at (65, 60)."""
    blade_fill = s.lin(['#ffffff', '#a8b6c8'], 0, 0, 100, 0)
    s.path(blade_d(57, 74, 112, 8, 26, 0.75), fill=blade_fill, **ol(STEEL, 3.5, -0.5))
    s.path(blade_d(73, 74, 18, 8, -26, 0.75), fill=blade_fill, **ol(STEEL, 3.5, -0.5))
    for (x0, y0, x1, y1) in ((38, 104, 61, 66), (92, 104, 69, 66)):
        stroke2(s, lambda **a: s.line(x0, y0, x1, y1, **a), loops, 9)
    for x in (34, 96):
        stroke2(s, lambda **a: s.ellipse(x, 108, 17, 13, **a), loops, 8)
    s.circle(65, 60, 6, fill='#ffd23f', **ol('#ffd23f', 3))


def draw_hairgrow(s, cork=True):
    glass = '#d8f3ff'
    s.rect(50, 24, 22, 32, rx=5, fill=glass, fill_opacity=0.9, **ol('#8fc7e6', 3.5))
    s.circle(61, 84, 36, fill=glass, fill_opacity=0.9, **ol('#8fc7e6', 4))
    liquid = '#8be05a'
    s.path('M25.2,88 Q43,78 61,88 T96.8,88 A36,36 0 0 1 25.2,88 Z',
           fill=s.lin([shade(liquid, 0.2), '#2fbf71']), stroke='none')
    for x, y, r in ((48, 100, 5), (68, 108, 4), (74, 96, 3), (56, 112, 3)):
        s.circle(x, y, r, fill='#ffffff', fill_opacity=0.6)
    s.path('M38,70 Q42,58 52,54', fill='none', stroke='#ffffff', stroke_width=5,
           stroke_linecap='round', stroke_opacity=0.85)
    if cork:
        s.rect(46, 12, 30, 16, rx=5, fill=s.lin(['#d9a06a', '#a86b3a']), **ol('#a86b3a', 3))
    sparkle(s, 104, 36, 13)
    sparkle(s, 18, 40, 10, '#ffe1f4', '#ff6fb5')
    sparkle(s, 110, 76, 8, '#e9fff0', '#2fbf71')


def draw_shaver(s):
    body = '#4f8df5'
    s.path('M34,44 H96 L90,112 Q88,126 74,126 H56 Q42,126 40,112 Z',
           fill=s.lin([shade(body, 0.3), body], 0, 0, 100, 0), **ol(body))
    for i in range(9):
        x = 37 + i * 7
        s.line(x, 12, x, 26, stroke='#7d8ba0', stroke_width=7, stroke_linecap='round')
        s.line(x, 12, x, 26, stroke='#e6edf7', stroke_width=3.5, stroke_linecap='round')
    s.rect(30, 20, 70, 26, rx=8, fill=s.lin(['#6c7a90', '#3f4a5c']), **ol('#3f4a5c', 3.5))
    s.rect(54, 60, 22, 30, rx=11, fill=shade(body, -0.3))
    s.circle(65, 68, 7, fill='#ffd23f', **ol('#ffd23f', 2.5))
    for y in (100, 108, 116):
        s.line(54, y, 76, y, stroke=shade(body, -0.25), stroke_width=3, stroke_linecap='round')
    s.rect(42, 50, 7, 50, rx=3.5, fill='#ffffff', fill_opacity=0.4)


def draw_roller(s, cx, cy, length, thick, colour, angle=0):
    s.push(chain(R(angle), T(cx, cy)))
    h = thick / 2
    s.rect(-length / 2, -h, length, thick, rx=h, fill=s.lin([shade(colour, 0.4), colour]),
           **ol(colour))
    k = max(3, int(length // 14))
    for i in range(1, k):
        x = -length / 2 + h * 0.6 + i * (length - h * 1.2) / k
        s.line(x, -h + 5, x, h - 5, stroke=shade(colour, -0.2), stroke_width=3.2,
               stroke_linecap='round')
        for j in (-1, 1):
            s.circle(x, j * (h + 1), 2.6, fill=shade(colour, -0.3))
    s.ellipse(-length / 2 + h * 0.55, 0, h * 0.42, h * 0.82, fill=shade(colour, 0.55),
              **ol(colour, 3))
    s.ellipse(-length / 2 + h * 0.55, 0, h * 0.18, h * 0.42, fill=shade(colour, -0.35))
    s.rect(-length / 2 + h, -h + 5, length - 2 * h, 5, rx=2.5, fill='#ffffff', fill_opacity=0.5)
    s.pop()


def draw_curling_iron(s, cx, cy, angle, scale=1.0):
    """Curling iron along the x axis: barrel to the left, handle to the right."""
    s.push(chain(S(scale), R(angle), T(cx, cy)))
    body = '#ff8a5c'
    stroke2(s, lambda **a: s.path('M60,4 Q74,4 72,16 Q70,28 80,26', **a), '#6e6e80', 3, k=-0.2)
    s.rect(-60, -9, 78, 18, rx=9, fill=s.lin(['#ffffff', '#a8b6c8']), **ol(STEEL, 3.5, -0.5))
    s.rect(-68, -7, 12, 14, rx=6, fill='#4a4a5a', **ol('#4a4a5a', 3))
    s.path('M-50,-9 Q-50,-20 -40,-20 H6 Q14,-20 14,-9 Z', fill=s.lin([shade(body, 0.3), body]),
           **ol(body, 3.5))
    s.rect(10, -27, 16, 12, rx=5, fill=shade(body, -0.2), **ol(body, 3))
    s.rect(16, -13, 48, 26, rx=12, fill=s.lin([shade(body, 0.35), body]), **ol(body))
    s.circle(40, 0, 4.5, fill='#ffd23f', **ol('#ffd23f', 2))
    s.rect(-52, -5, 60, 3.5, rx=1.75, fill='#ffffff', fill_opacity=0.8)
    s.pop()


def draw_straightener(s, cx, cy, angle, scale=1.0):
    """Flat iron along the x axis, opened a little: hinge on the right, plates on the left."""
    s.push(chain(S(scale), R(angle), T(cx, cy)))
    body = '#2fc7a8'
    stroke2(s, lambda **a: s.path('M62,4 Q76,6 74,16 Q72,26 82,28', **a), '#6e6e80', 3, k=-0.2)
    for sign in (-1, 1):
        s.push(chain(T(-52, 0), R(-sign * 7), T(52, 0)))
        y0 = -21 if sign < 0 else 5
        s.path(rrect_d(-64, y0, 122, 16, 8), fill=s.lin([shade(body, 0.35), body]), **ol(body))
        py = y0 + 12 if sign < 0 else y0 - 3
        s.rect(-60, py, 56, 7, rx=3, fill=s.lin(['#f4f7fb', '#9fadc0']), **ol(STEEL, 2.5, -0.5))
        s.rect(-52, y0 + 3.5, 70, 3.2, rx=1.6, fill='#ffffff', fill_opacity=0.55)
        s.pop()
    s.circle(52, 0, 11, fill=shade(body, -0.2), **ol(body, 3.5))
    s.circle(52, 0, 4, fill='#ffd23f')
    s.pop()


def draw_colour_pot(s, colour, kind='plain'):
    """A jar of hair colour with a glossy dollop and drips."""
    edge = shade(colour, -0.45) if kind != 'rainbow' else '#8a4b9a'
    if kind == 'rainbow':
        stops = []
        for i, c in enumerate(RAINBOW):
            stops += [(i * 100 / 6.0, c), ((i + 1) * 100 / 6.0, c)]
        paint = s.lin(stops)
        top = s.lin(stops)
    elif kind == 'silver':
        paint = s.lin([(0, '#f4f7fb'), (45, '#b9c3d0'), (70, '#e6ebf2'), (100, '#98a4b5')])
        top = s.lin(['#ffffff', '#b9c3d0'])
    else:
        paint = s.lin([shade(colour, 0.25), colour])
        top = s.lin([shade(colour, 0.45), colour])
    s.path('M28,64 H102 L97,112 Q95,124 83,124 H47 Q35,124 33,112 Z', fill=paint,
           stroke=edge, stroke_width=4, stroke_linejoin='round')
    s.rect(40, 76, 50, 34, rx=10, fill='#ffffff', fill_opacity=0.9, stroke='#ffffff',
           stroke_width=1)
    s.path(heart_d(65, 90, 24), fill=colour if kind == 'plain' else (
        '#ff6fb5' if kind == 'rainbow' else '#b9c3d0'), stroke=edge, stroke_width=2.5)
    s.rect(24, 54, 82, 14, rx=7, fill=s.lin(['#ffffff', '#e8e0f0']), **ol('#d8cce6', 3.5))
    s.path('M30,56 Q30,26 65,24 Q100,26 100,56 Q92,60 86,56 Q86,72 79,72 Q72,72 73,57 '
           'Q60,60 50,57 Q50,66 44,66 Q38,66 38,57 Q34,58 30,56 Z', fill=top,
           stroke=edge, stroke_width=4, stroke_linejoin='round')
    s.ellipse(52, 36, 11, 6, fill='#ffffff', fill_opacity=0.6, transform='rotate(-20 52 36)')
    if kind == 'silver':
        for x, y, r in ((86, 36, 9), (42, 100, 7), (96, 94, 6), (20, 40, 8)):
            sparkle(s, x, y, r, '#ffffff', '#8d9ab0', 2)
    if kind == 'rainbow':
        sparkle(s, 110, 26, 10)


# ------------------------------------------------------------ icons

ICON_NAMES = ['shampoo', 'shower', 'towel', 'hairdryer', 'comb', 'scissors', 'hairgrow',
              'shaver', 'curler_big', 'curler_small', 'straightener'] + \
    ['colour_%d' % i for i in range(10)]


def make_icons():
    uses = {
        'shampoo': 'tool 0 Shampoo: pump bottle with foam bubbles',
        'shower': 'tool 1 Shower: shower head with drops',
        'towel': 'tool 2 Towel: folded fluffy towels',
        'hairdryer': 'tool 3 Hairdryer',
        'comb': 'tool 4 Comb',
        'scissors': 'tool 5 Scisors',
        'hairgrow': 'tool 6 HairGrow: magic lotion flask with sparkles',
        'shaver': 'tool 7 Shaver: electric clipper',
        'curler_big': 'tool 8 CurlerBig: big roller',
        'curler_small': 'tool 9 CurlerSmall: small curling iron',
        'straightener': 'tool 10 Straitener: flat iron',
    }
    draws = {
        'shampoo': draw_shampoo,
        'shower': draw_shower_head,
        'towel': draw_towel_icon,
        'hairdryer': draw_hairdryer,
        'comb': lambda s: draw_comb(s, 65, 62, 118, -35),
        'scissors': draw_scissors,
        'hairgrow': draw_hairgrow,
        'shaver': draw_shaver,
        'curler_big': lambda s: (draw_roller(s, 65, 65, 108, 56, '#ff7eb6', -18),
                                 sparkle(s, 108, 24, 9)),
        'curler_small': lambda s: draw_curling_iron(s, 66, 66, -38, 1.05),
        'straightener': lambda s: draw_straightener(s, 66, 64, -30, 1.0),
    }
    for i, name in enumerate(ICON_NAMES):
        s = Svg(130, 130)
        if name in draws:
            draws[name](s)
            use = uses[name]
        else:
            k = int(name.split('_')[1])
            if k < 8:
                cname, c = HAIR_COLOURS[k]
                draw_colour_pot(s, c)
                use = 'tool %d Thumb%d: %s hair colour (%s)' % (11 + k, k, cname, c)
            elif k == 8:
                draw_colour_pot(s, '#ff6fb5', 'rainbow')
                use = 'tool 19 Thumb8: rainbow colour pot (colours nothing)'
            else:
                draw_colour_pot(s, SILVER, 'silver')
                use = 'tool 20 Thumb9: silver glitter pot (colours nothing)'
        save(s, 'icons', name, 'shelf icon, ' + use)
    s = Svg(120, 35)
    s.ellipse(60, 17.5, 58, 16, fill=s.rad([(0, '#2a1630', 0.3), (60, '#2a1630', 0.24),
                                             (100, '#2a1630', 0)]))
    save(s, 'icons', 'shadow', 'soft shadow under a shelf icon (about 30% dark at the middle)')


# ------------------------------------------------------------ finger tools


def draw_pouring_flask(s, tf):
    """The lotion flask tipped by tf; the liquid stays level in the canvas."""
    glass, liquid = '#d8f3ff', '#8be05a'
    s.push(tf)
    s.rect(50, 24, 22, 32, rx=5, fill=glass, fill_opacity=0.9, **ol('#8fc7e6', 3.5))
    s.rect(54, 24, 14, 34, rx=4, fill='#5fd068')
    s.circle(61, 84, 36, fill=glass, fill_opacity=0.9, **ol('#8fc7e6', 4))
    s.pop()
    cx, cy = tf.apply(61, 84)
    r, lv = 33, -4
    dx = math.sqrt(r * r - lv * lv)
    s.path('M%s,%s Q%s,%s %s,%s T%s,%s A%s,%s 0 1 1 %s,%s Z' % tuple(n(v) for v in (
        cx - dx, cy + lv, cx - dx / 2, cy + lv - 7, cx, cy + lv, cx + dx, cy + lv, r, r,
        cx - dx, cy + lv)), fill=s.lin([shade(liquid, 0.2), '#2fbf71']))
    for x, y, rr in ((-12, 14, 5), (8, 20, 4), (14, 8, 3), (-2, 26, 3)):
        s.circle(cx + x, cy + y, rr, fill='#ffffff', fill_opacity=0.6)
    s.path('M%s,%s Q%s,%s %s,%s' % tuple(n(v) for v in (cx + 22, cy - 16, cx + 26, cy - 4,
                                                        cx + 24, cy + 8)),
           fill='none', stroke='#ffffff', stroke_width=5, stroke_linecap='round',
           stroke_opacity=0.85)
    sparkle(s, cx + 46, cy - 40, 12)
    sparkle(s, cx - 40, cy - 44, 9, '#ffe1f4', '#ff6fb5')
    return tf.apply(61, 22)


def draw_brush(s):
    """Neutral paint brush (tinted in game), bristles at the bottom left."""
    s.push(chain(R(-45), T(75, 75)))
    grey = '#e9e6ef'
    s.path('M-8,-7 H58 Q70,-7 70,0 Q70,7 58,7 H-8 Z', fill=s.lin(['#ffffff', '#d5d1de']),
           **ol(grey, 4, -0.45))
    s.circle(60, 0, 2.6, fill='#bdb7c9')
    s.rect(-30, -11, 26, 22, rx=4, fill=s.lin(['#ffffff', '#b9c2cf']), **ol(STEEL, 3.5, -0.5))
    s.line(-22, -10, -22, 10, stroke='#a3adbb', stroke_width=2.5)
    s.line(-13, -10, -13, 10, stroke='#a3adbb', stroke_width=2.5)
    s.path('M-30,-13 Q-58,-14 -78,0 Q-58,14 -30,13 Z', fill=s.lin(['#ffffff', '#ddd9e4']),
           **ol(grey, 4, -0.45))
    for y in (-6, 0, 6):
        s.path('M-34,%s Q-52,%s -66,0' % (n(y), n(y * 0.9)), fill='none', stroke='#cfcad8',
               stroke_width=2, stroke_linecap='round')
    s.pop()
    # bristle tip: local (-78, 0) under rotate(-45) then translate(75, 75)
    return chain(R(-45), T(75, 75)).apply(-78, 0)


def draw_squeeze_bottle(s):
    """Shampoo bottle held upside down, nozzle pointing at the hair below."""
    body = '#ff7ebd'
    s.path('M44,116 H66 L58,146 Q55,149 52,146 Z', fill='#f3f0ff', **ol('#c9c2e8', 3.5))
    s.rect(36, 100, 38, 20, rx=6, fill='#f3f0ff', **ol('#c9c2e8', 3.5))
    s.path('M16,22 Q16,6 32,6 H78 Q94,6 94,22 V80 Q94,104 70,104 H40 Q16,104 16,80 Z',
           fill=s.lin([shade(body, 0.35), body], 0, 0, 100, 0), **ol(body))
    s.rect(27, 30, 56, 42, rx=10, fill='#ffffff', fill_opacity=0.92)
    for x, y, r in ((44, 52, 9), (62, 46, 7), (66, 60, 5)):
        s.circle(x, y, r, fill='#d8f1ff', stroke='#7cc3ea', stroke_width=2)
    s.rect(22, 16, 7, 60, rx=3.5, fill='#ffffff', fill_opacity=0.4)
    return (55, 148)


def make_tools():
    # comb: teeth down, pivot at the middle of the tooth tips
    s = Svg(160, 70)
    draw_comb(s, 80, 30, 150, 0)
    save(s, 'tools', 'comb', 'comb under the finger while combing', pivot_of(s, 80, 62),
         'middle of the tooth tips')
    s = Svg(140, 110)
    s.push(chain(T(-65, -65), R(-12), T(70, 58)))
    draw_towel(s, 14, 72, 102, 40, '#66c7f2')
    draw_towel(s, 20, 36, 92, 42, '#ff8fc4')
    s.pop()
    save(s, 'tools', 'towel', 'towel rubbed over the hair')
    s = Svg(130, 130)
    draw_scissors(s)
    save(s, 'tools', 'scissors', 'open scissors following the cut line', pivot_of(s, 65, 48),
         'notch where the open blades meet')
    s = Svg(110, 130)
    s.push(T(-10, 0))
    draw_shaver(s)
    s.pop()
    save(s, 'tools', 'shaver', 'electric clipper, teeth up', pivot_of(s, 55, 10),
         'middle of the cutting teeth')
    s = Svg(150, 150)
    mx, my = draw_pouring_flask(s, chain(T(-61, -84), R(128), T(84, 70)))
    save(s, 'tools', 'hairgrow_bottle', 'lotion flask tipped over to pour', pivot_of(s, mx, my),
         'mouth of the flask')
    s = Svg(140, 80)
    draw_roller(s, 70, 40, 124, 60, '#ff7eb6')
    save(s, 'tools', 'curler_big', 'big roller rolled through the hair')
    s = Svg(160, 70)
    draw_curling_iron(s, 78, 40, 0, 1.0)
    save(s, 'tools', 'curler_small', 'small curling iron', pivot_of(s, 78 - 21, 40),
         'middle of the barrel')
    s = Svg(160, 80)
    draw_straightener(s, 84, 42, 0, 1.0)
    save(s, 'tools', 'straightener', 'flat iron pulled along a strand', pivot_of(s, 84 - 32, 42),
         'between the hot plates')
    s = Svg(150, 150)
    bx, by = draw_brush(s)
    save(s, 'tools', 'brush', 'colour brush; white so the game tints it with the chosen colour',
         pivot_of(s, bx, by), 'tip of the bristles')
    s = Svg(130, 80)
    s.push(T(0, -12))
    draw_shower_head(s, drops=False)
    s.pop()
    save(s, 'tools', 'shower_head', 'shower head spraying down (drops come from fx/drop)',
         pivot_of(s, 64, 56), 'middle of the spray face')
    s = Svg(130, 130)
    s.push(chain(S(-1, 1), T(130, 0)))
    draw_hairdryer(s)
    s.pop()
    save(s, 'tools', 'hairdryer', 'hair dryer blowing to the left (mirror it in x to blow right)', pivot_of(s, 5, 54),
         'mouth of the nozzle')
    s = Svg(110, 150)
    px, py = draw_squeeze_bottle(s)
    save(s, 'tools', 'shampoo_bottle', 'shampoo bottle squeezed over the hair',
         pivot_of(s, px, py), 'tip of the nozzle')


# ------------------------------------------------------------ particles


def bubble(s, x, y, r):
    s.circle(x, y, r, fill=s.rad([(0, '#ffffff', 0.35), (70, '#ffffff', 0.55),
                                   (100, '#d6efff', 0.95)]),
             stroke='#9ccfee', stroke_width=max(1.5, r * 0.08), stroke_opacity=0.9)
    s.ellipse(x - r * 0.38, y - r * 0.4, r * 0.3, r * 0.2, fill='#ffffff', fill_opacity=0.95,
              transform='rotate(-35 %s %s)' % (n(x - r * 0.38), n(y - r * 0.4)))
    s.circle(x + r * 0.45, y + r * 0.42, r * 0.1, fill='#ffffff', fill_opacity=0.85)


def make_fx():
    sets = [
        [(30, 30, 27)],
        [(24, 34, 20), (45, 18, 13)],
        [(20, 38, 16), (40, 40, 15), (31, 17, 13)],
        [(16, 40, 12), (30, 44, 13), (45, 40, 12), (22, 24, 12), (39, 24, 13), (31, 10, 8)],
    ]
    looks = ['one big foam bubble', 'two bubbles', 'a cluster of three bubbles',
             'a little foam heap']
    for i, b in enumerate(sets):
        s = Svg(60, 60)
        if i == 3:
            s.path('M6,44 Q4,28 20,24 Q24,8 40,12 Q56,16 54,34 Q60,50 44,54 H16 Q6,54 6,44 Z',
                   fill='#ffffff', fill_opacity=0.55)
        for x, y, r in b:
            bubble(s, x, y, r)
        # The foam is placed where the finger touches a lock; it heaps up from there, so the
        # pivot sits near its bottom and foam on the fringe rises into the hair instead of
        # hanging over the eyebrows and eyes.
        save(s, 'fx', 'bubble_%d' % i, 'shampoo foam: ' + looks[i], pivot=(0.5, 0.15),
             note='near the bottom: the foam heaps up from the finger')
    s = Svg(18, 26)
    s.path(drop_d(9, 17.6, 7.4), fill=s.lin(['#b5ecff', '#3fa9f5']), stroke='#2f8fd8',
           stroke_width=1.4, stroke_linejoin='round')
    s.ellipse(6.6, 17, 1.8, 2.8, fill='#ffffff', fill_opacity=0.85)
    save(s, 'fx', 'drop', 'water drop from the shower')
    s = Svg(60, 40)
    blue = s.lin(['#b5ecff', '#3fa9f5'])
    s.ellipse(30, 33, 26, 6, fill='#7fd0ff', fill_opacity=0.7, stroke='#3fa9f5', stroke_width=1.5)
    for x, y, r, a in ((30, 18, 4.5, 0), (15, 22, 3.5, -40), (45, 22, 3.5, 40), (7, 30, 2.5, -70),
                       (53, 30, 2.5, 70)):
        s.push(chain(R(a), T(x, y)))
        s.path(drop_d(0, 0, r), fill=blue, stroke='#2f8fd8', stroke_width=1.2)
        s.pop()
    s.ellipse(22, 32, 7, 2, fill='#ffffff', fill_opacity=0.7)
    save(s, 'fx', 'water_splash', 'splash where water lands')
    s = Svg(30, 30)
    s.circle(15, 15, 9, fill=s.rad([(0, '#ffffff', 0.8), (100, '#ffffff', 0)]))
    s.path(sparkle_d(15, 15, 14.5, 0.2), fill='#ffffff')
    save(s, 'fx', 'sparkle', 'four-point twinkle, white for tinting')
    s = Svg(20, 20)
    s.circle(10, 10, 10, fill=s.rad([(0, '#ffffff', 1), (45, '#ffffff', 0.85),
                                      (100, '#ffffff', 0)]))
    save(s, 'fx', 'dot', 'soft round particle, white for tinting')
    s = Svg(25, 25)
    d = 'M4,21 Q6,8 14,6 Q20,5 21,11'
    s.path(d, fill='none', stroke='#d9d9d9', stroke_width=5, stroke_linecap='round')
    s.path(d, fill='none', stroke='#ffffff', stroke_width=2.6, stroke_linecap='round')
    save(s, 'fx', 'hair_bit', 'cut hair snippet, white for tinting with the hair colour')
    s = Svg(50, 50)
    s.ellipse(25, 27, 22, 16, fill=s.rad([(0, '#ffffff', 0.35), (100, '#ffffff', 0)]))
    s.path('M4,34 Q18,34 28,30 Q42,24 38,14 Q34,6 26,10 Q20,14 26,20 Q30,22 32,18',
           fill='none', stroke='#ffffff', stroke_width=4.5, stroke_linecap='round',
           stroke_opacity=0.9)
    s.path('M8,42 Q24,44 40,36', fill='none', stroke='#ffffff', stroke_width=3.5,
           stroke_linecap='round', stroke_opacity=0.7)
    save(s, 'fx', 'air_puff', 'curl of warm air from the dryer')
    s = Svg(25, 25)
    s.path(heart_d(11, 13, 17), fill='#ffffff')
    s.path(sparkle_d(19.5, 6, 5.5, 0.2), fill='#ffffff')
    save(s, 'fx', 'leaf_glitter', 'tiny heart with a twinkle, white for tinting')
    s = Svg(40, 10)
    s.rect(0, 0, 40, 10, rx=5, fill=s.lin([(0, '#ffffff', 0), (50, '#ffffff', 1),
                                            (100, '#ffffff', 0)]))
    save(s, 'fx', 'trail', 'soft stripe stretched along the scissors cut line')


# ------------------------------------------------------------ decorations

BEADS = [  # (bead colours in a repeating order, bead radius, pendant)
    (['#fff4f8', '#ffe0ee'], 10.5, 'pearl'),
    (['#ff6fb5', '#ffd23f', '#5cc8ff', '#5fdba0', '#a77bea', '#ff9f3a'], 11, 'none'),
    (['#ffcf3f', '#3cc6c0'], 8.5, 'star'),
]


def bead(s, x, y, r, c):
    s.circle(x, y, r, fill=s.rad([shade(c, 0.7), c], 35, 30, 75), **ol(c, max(2, r * 0.28), -0.35))
    s.circle(x - r * 0.35, y - r * 0.35, r * 0.28, fill='#ffffff', fill_opacity=0.9)


def pendant(s, kind, x, y, scale=1.0):
    if kind == 'pearl':
        s.path(heart_d(x, y + 14 * scale, 30 * scale), fill=s.lin(['#ffa3cf', '#ff5fa8']),
               **ol('#ff5fa8', 3.5))
        shine(s, x - 6 * scale, y + 6 * scale, 8 * scale, 5 * scale, 0.7, -30)
    elif kind == 'star':
        s.poly(star_pts(x, y + 17 * scale, 21 * scale, 10 * scale),
               fill=s.lin(['#fff3a6', '#ffb300']), **ol('#ffb300', 3.5))
        s.circle(x, y + 18 * scale, 4.5 * scale, fill='#3cc6c0')


def bead_chain(s, points, colours, r, kind):
    for i, (x, y) in enumerate(points):
        bead(s, x, y, r, colours[i % len(colours)])


def arc_points(cx, cy, rx, ry, a0, a1, step_len):
    """Points spaced step_len apart along an ellipse arc from a0 to a1 degrees."""
    fine = [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * i / 400.0)),
             cy + ry * math.sin(math.radians(a0 + (a1 - a0) * i / 400.0))) for i in range(401)]
    out, acc = [fine[0]], 0.0
    for p, q in zip(fine, fine[1:]):
        acc += math.hypot(q[0] - p[0], q[1] - p[1])
        if acc >= step_len:
            out.append(q)
            acc = 0.0
    return out


def draw_necklace_worn(s, k):
    colours, r, kind = BEADS[k]
    p = arc_points(100, 2, 84, 88, 8, 172, r * 2.05)
    bead_chain(s, p, colours, r, kind)
    if kind == 'pearl':
        bead(s, 100, 92, 13, '#fff4f8')
        pendant(s, kind, 100, 100)
    elif kind == 'star':
        pendant(s, kind, 100, 90)
    else:
        bead(s, 100, 93, 14, '#ff6fb5')


def draw_necklace_shelf(s, k):
    colours, r, kind = BEADS[k]
    rr = r * 0.95
    p = arc_points(65, 58, 48, 42, -80, 250, rr * 2.05)
    bead_chain(s, p, colours, rr, kind)
    if kind == 'pearl':
        pendant(s, kind, 65, 96, 0.8)
    elif kind == 'star':
        pendant(s, kind, 65, 94, 0.85)
    else:
        bead(s, 65, 100, 11, '#ff6fb5')


def draw_crown(s):
    gold = '#ffc93c'
    tips = [(34, 56), (77, 26), (120, 8), (163, 26), (206, 56)]
    d = 'M22,148 L%s,%s L58,104 L%s,%s L100,92 L%s,%s L140,92 L%s,%s L182,104 L%s,%s L218,148 ' \
        'Q120,170 22,148 Z' % tuple(n(v) for t in tips for v in t)
    s.path(d, fill=s.lin(['#fff1a8', gold]), **ol('#e89a10', 5, -0.2))
    for x, y in tips:
        s.circle(x, y, 9, fill=s.rad(['#fffbe0', gold]), **ol('#e89a10', 3.5, -0.2))
    s.path('M24,136 Q120,158 216,136 L218,150 Q120,172 22,150 Z', fill='#ffb0d4',
           **ol('#ff6fb5', 3.5))
    for x, y, c in ((68, 120, '#5cc8ff'), (120, 124, '#ff5a7a'), (172, 120, '#5fdba0')):
        s.path('M%s,%s L%s,%s L%s,%s L%s,%s Z' % tuple(n(v) for v in (
            x, y - 14, x + 11, y, x, y + 14, x - 11, y)), fill=c, **ol(c, 3))
        s.circle(x - 3, y - 4, 3, fill='#ffffff', fill_opacity=0.85)
    for x in (40, 92, 148, 200):
        s.circle(x, 150 + (4 if 60 < x < 180 else 0), 4, fill='#ffffff', fill_opacity=0.9)
    s.ellipse(96, 70, 6, 18, fill='#ffffff', fill_opacity=0.35, transform='rotate(20 96 70)')


def flower(s, x, y, r, petal, centre='#ffd23f', k=6):
    for i in range(k):
        a = math.radians(i * 360.0 / k)
        s.circle(x + r * 0.62 * math.cos(a), y + r * 0.62 * math.sin(a), r * 0.48, fill=petal,
                 **ol(petal, max(1.5, r * 0.12), -0.3))
    s.circle(x, y, r * 0.42, fill=centre, **ol(centre, max(1.5, r * 0.1), -0.3))


def draw_sun_hat(s):
    straw = '#f7d77a'
    s.ellipse(150, 148, 146, 30, fill=s.lin([shade(straw, 0.3), straw]), **ol(straw, 5))
    s.ellipse(150, 146, 120, 20, fill='none', stroke=shade(straw, -0.2), stroke_width=2.5,
              stroke_dasharray='10 8')
    s.path('M84,146 Q78,40 150,36 Q222,40 216,146 Q150,162 84,146 Z',
           fill=s.rad([shade(straw, 0.5), straw], 45, 30, 70), **ol(straw, 5))
    s.path('M86,112 Q150,128 214,112 L216,140 Q150,158 84,140 Z', fill='#ff8cc6',
           **ol('#ff6fb5', 3.5))
    s.path('M206,122 Q236,120 246,150 Q228,146 214,136 Z', fill='#ff8cc6', **ol('#ff6fb5', 3.5))
    flower(s, 110, 126, 20, '#ffffff')
    flower(s, 142, 132, 15, '#a8e0ff', '#ff9f3a')
    flower(s, 178, 126, 22, '#ff6fb5', '#fff3a6', 5)
    s.ellipse(118, 66, 16, 10, fill='#ffffff', fill_opacity=0.45, transform='rotate(-25 118 66)')


def draw_cone_hat(s):
    base = '#7fd3ff'
    s.path('M22,196 L90,34 L158,196 Q90,214 22,196 Z',
           fill=s.lin([shade(base, 0.4), base], 0, 0, 100, 0), **ol(base, 5))
    for i, c in enumerate(('#ff6fb5', '#ffd23f', '#ff6fb5')):
        y = 82 + i * 42
        half = 68 * (y - 34) / 162.0
        s.path('M%s,%s L%s,%s L%s,%s L%s,%s Z' % tuple(n(v) for v in (
            90 - half, y, 90 + half, y, 90 + half + 7, y + 16, 90 - half - 7, y + 16)),
            fill=c, stroke=shade(c, -0.35), stroke_width=2.5, stroke_linejoin='round')
    for x, y, c in ((70, 110, '#ffffff'), (110, 150, '#ffffff'), (80, 170, '#5fdba0'),
                    (104, 98, '#5fdba0')):
        s.circle(x, y, 5, fill=c)
    for i in range(9):
        x = 20 + i * 17.5
        s.circle(x, 202 + (3 if 2 < i < 6 else 0), 11, fill='#ffffff', **ol('#e3d6f0', 3, -0.2))
    s.circle(90, 30, 20, fill=s.rad(['#ffffff', '#ffd23f'], 40, 35, 60), **ol('#ffd23f', 4))
    for a in range(0, 360, 45):
        x, y = 90 + 17 * math.cos(math.radians(a)), 30 + 17 * math.sin(math.radians(a))
        s.circle(x, y, 3, fill='#ffb300')


def lens_shape(kind, cx, cy):
    if kind == 0:
        return heart_d(cx, cy + 4, 76)
    if kind == 1:
        return 'M' + ' L'.join('%s,%s' % (n(x), n(y)) for x, y in
                               star_pts(cx, cy + 4, 44, 22)) + ' Z'
    return 'M%s,%s A34,34 0 1 0 %s,%s A34,34 0 1 0 %s,%s Z' % tuple(n(v) for v in (
        cx - 34, cy, cx + 34, cy, cx - 34, cy))


GLASSES = [('#ff5fa8', '#ff9fd0', 0.35), ('#ffb300', '#fff07a', 0.35),
           ('#2fc7c0', '#3b2f6a', 0.8)]


def draw_glasses(s, kind):
    """Glasses 190 wide with the bridge at (95, 38)."""
    frame, tint, op = GLASSES[kind]
    for x0 in (6, 184):
        s.line(x0, 34, x0 + (10 if x0 < 95 else -10), 38, stroke=frame, stroke_width=8,
               stroke_linecap='round')
    s.path('M84,40 Q95,28 106,40', fill='none', stroke=shade(frame, -0.3), stroke_width=12,
           stroke_linecap='round')
    s.path('M84,40 Q95,28 106,40', fill='none', stroke=frame, stroke_width=7,
           stroke_linecap='round')
    for cx in (50, 140):
        d = lens_shape(kind, cx, 44)
        if kind == 2:
            fill = s.lin([(0, '#6a5fb0', op), (100, tint, 0.9)])
            s.path(d, fill=fill, stroke=frame, stroke_width=9, stroke_linejoin='round')
        else:
            s.path(d, fill=tint, fill_opacity=op, stroke=frame, stroke_width=9,
                   stroke_linejoin='round')
        s.path(d, fill='none', stroke=shade(frame, -0.35), stroke_width=2.5,
               stroke_linejoin='round')
        s.path('M%s,%s Q%s,%s %s,%s' % tuple(n(v) for v in (cx - 18, cy_s(kind) + 12,
                                                            cx - 16, cy_s(kind) - 6,
                                                            cx - 2, cy_s(kind) - 12)),
               fill='none', stroke='#ffffff', stroke_width=5, stroke_linecap='round',
               stroke_opacity=0.85)
    if kind == 2:
        for cx in (50, 140):
            s.line(cx + 6, 58, cx + 18, 46, stroke='#ffffff', stroke_width=4,
                   stroke_linecap='round', stroke_opacity=0.45)


def cy_s(kind):
    return 44 if kind != 0 else 40


def make_decor():
    names = ['pearl necklace with a heart', 'rainbow candy beads', 'gold beads with a star']
    for k in range(3):
        s = Svg(130, 130)
        draw_necklace_shelf(s, k)
        save(s, 'decor', 'beads_%d_shelf' % k, 'shelf look: ' + names[k])
        s = Svg(200, 136)
        draw_necklace_worn(s, k)
        save(s, 'decor', 'beads_%d_worn' % k, 'worn/dragged look: ' + names[k], (0.5, 1),
             'top centre, the neck attach point')
    hats = [('crown with gems', 240, 172, draw_crown),
            ('straw sun hat with flowers', 300, 180, draw_sun_hat),
            ('party cone hat with a pom-pom', 180, 222, draw_cone_hat)]
    for k, (label, w, h, fn) in enumerate(hats):
        s = Svg(130, 130)
        sc = min(124.0 / w, 122.0 / h)
        s.push(chain(T(-w / 2, -h / 2), S(sc), T(65, 65)))
        fn(s)
        s.pop()
        save(s, 'decor', 'hat_%d_shelf' % k, 'shelf look: ' + label)
        s = Svg(w, h)
        fn(s)
        save(s, 'decor', 'hat_%d_worn' % k, 'worn/dragged look: ' + label, (0.5, 0),
             'bottom centre of the brim')
    glasses = ['heart glasses', 'star glasses', 'round sunglasses']
    for k in range(3):
        s = Svg(130, 130)
        s.push(chain(T(-95, -45), S(0.64), R(-8), T(65, 66)))
        draw_glasses(s, k)
        s.pop()
        save(s, 'decor', 'glasses_%d_shelf' % k, 'shelf look: ' + glasses[k])
        s = Svg(190, 90)
        draw_glasses(s, k)
        save(s, 'decor', 'glasses_%d_worn' % k, 'worn/dragged look: ' + glasses[k],
             pivot_of(s, 95, 38), 'bridge centre')


# ------------------------------------------------------------ UI


def round_base(s, base, size=100):
    c, r = size / 2.0, size * 0.44
    s.circle(c, c + size * 0.03, r, fill='#2a1630', fill_opacity=0.18)
    s.circle(c, c, r, fill=s.lin([shade(base, 0.35), base]),
             **ol(base, size * 0.04))
    s.circle(c, c, r * 0.86, fill='none', stroke='#ffffff', stroke_width=size * 0.03,
             stroke_opacity=0.55)
    s.ellipse(c, c - r * 0.52, r * 0.6, r * 0.26, fill='#ffffff', fill_opacity=0.33)


def picto(base, w=3.5):
    """White pictogram with an outline in the button's dark tone."""
    return dict(fill='#ffffff', stroke=shade(base, -0.45), stroke_width=w,
                stroke_linejoin='round', stroke_linecap='round')


def arrow_right_d():
    return 'M16,36 H46 V18 L82,45 L46,72 V54 H16 Q9,54 9,47 V43 Q9,36 16,36 Z'


def draw_logo(s):
    cx, cy = 300, 250
    for i, c in enumerate(RAINBOW):
        r = 236 - i * 15
        s.path('M%s,%s A%s,%s 0 0 1 %s,%s' % tuple(n(v) for v in (cx - r, cy, r, r, cx + r, cy)),
               fill='none', stroke=c, stroke_width=16)
    for x in (cx - 200, cx + 200):
        cloud(s, x, cy + 6, 1.1)
    hx, hy, hw = 300, 214, 300
    s.path(heart_d(hx, hy, hw), fill=s.rad(['#fff0f7', '#ffc2de'], 50, 40, 60),
           stroke='#ff9cc8', stroke_width=4)
    left, right = heart_halves(hx, hy, hw)
    # left half: a comb bent along the heart, teeth pointing inward
    teeth = []
    for i in range(4, len(left) - 6, 3):
        (x0, y0), (x1, y1) = left[i - 1], left[i + 1]
        tx, ty = x1 - x0, y1 - y0
        L = math.hypot(tx, ty)
        nx, ny = ty / L, -tx / L  # inward for the left half (points run top dip -> tip)
        x, y = left[i]
        teeth.append('M%s,%s L%s,%s' % (n(x), n(y), n(x + nx * 40), n(y + ny * 40)))
    stroke2(s, lambda **a: s.path(' '.join(teeth), **a), '#2ec4c9', 7, k=-0.45)
    spine = 'M' + ' L'.join('%s,%s' % (n(x), n(y)) for x, y in left)
    stroke2(s, lambda **a: s.path(spine, **a), '#2ec4c9', 22, k=-0.45)
    s.path(spine, fill='none', stroke='#ffffff', stroke_width=5, stroke_opacity=0.5,
           stroke_linecap='round', transform='translate(-3 -4)')
    # right half: a curved scissor blade ending in the heart's point, handles at the top
    outer, inner = [], []
    for i, (x, y) in enumerate(right):
        j0, j1 = max(0, i - 1), min(len(right) - 1, i + 1)
        tx, ty = right[j1][0] - right[j0][0], right[j1][1] - right[j0][1]
        L = math.hypot(tx, ty)
        nx, ny = -ty / L, tx / L  # outward for the right half
        w = 30 * (1 - i / float(len(right) - 1)) ** 0.7 + 2
        outer.append((x + nx * w * 0.5, y + ny * w * 0.5))
        inner.append((x - nx * w * 0.5, y - ny * w * 0.5))
    s.poly(outer + inner[::-1], fill=s.lin(['#ffffff', '#a8b6c8'], 0, 0, 100, 100),
           **ol(STEEL, 4, -0.5))
    # the second blade: the start of the first one, turned open about the screw
    sx, sy = right[4]
    k = int(len(right) * 0.42)
    rot = R(38)
    b2 = []
    for i, (x, y) in enumerate(right[4:k]):
        rx, ry = rot.apply(x - sx, y - sy)
        b2.append((sx + rx, sy + ry, 22 * (1 - i / float(k - 5)) + 2))
    edge_a = [(x - w * 0.2, y + w * 0.45) for x, y, w in b2]
    edge_b = [(x + w * 0.2, y - w * 0.45) for x, y, w in b2]
    s.poly(edge_a + edge_b[::-1], fill=s.lin(['#f4f7fb', '#b4c0d0']), **ol(STEEL, 3.5, -0.5))
    for (lx, ly) in ((hx + 20, hy - 108), (hx + 70, hy - 118)):
        stroke2(s, lambda **a: s.line(sx, sy, lx, ly + 10, **a), '#ff6fa8', 10)
    for (lx, ly, a) in ((hx - 6, hy - 126, -20), (hx + 66, hy - 140, 20)):
        stroke2(s, lambda **a2: s.ellipse(0, 0, 26, 19, transform='translate(%s %s) rotate(%s)'
                                          % (n(lx), n(ly), n(a)), **a2), '#ff6fa8', 9)
    s.circle(sx, sy, 8, fill='#ffd23f', **ol('#ffd23f', 3))
    for x, y, r in ((120, 90, 16), (490, 80, 12), (450, 330, 14), (150, 320, 11)):
        sparkle(s, x, y, r)


def heart_halves(cx, cy, s_, steps=48):
    """Points along the heart's left and right outlines, from the top dip to the point."""
    def bez(p0, p1, p2, p3, t):
        u = 1 - t
        return (u ** 3 * p0[0] + 3 * u * u * t * p1[0] + 3 * u * t * t * p2[0] + t ** 3 * p3[0],
                u ** 3 * p0[1] + 3 * u * u * t * p1[1] + 3 * u * t * t * p2[1] + t ** 3 * p3[1])
    s = s_
    top = (cx, cy - 0.22 * s)
    out = []
    for side in (-1, 1):
        a = (cx + side * 0.08 * s, cy - 0.5 * s)
        b = (cx + side * 0.5 * s, cy - 0.52 * s)
        m = (cx + side * 0.5 * s, cy - 0.16 * s)
        c = (cx + side * 0.5 * s, cy + 0.12 * s)
        d = (cx + side * 0.14 * s, cy + 0.3 * s)
        tip = (cx, cy + 0.5 * s)
        half = [bez(top, a, b, m, i / float(steps)) for i in range(steps)]
        half += [bez(m, c, d, tip, i / float(steps)) for i in range(steps + 1)]
        out.append(half[3:])
    return out


def cloud(s, x, y, k=1.0, op=1.0):
    for dx, dy, r in ((-34, 6, 24), (-10, -10, 30), (20, -4, 26), (40, 8, 20), (0, 10, 26)):
        s.circle(x + dx * k, y + dy * k, r * k, fill='#ffffff', fill_opacity=op,
                 stroke='#d6e6f5', stroke_width=3)
    for dx, dy, r in ((-34, 6, 22), (-10, -10, 28), (20, -4, 24), (40, 8, 18), (0, 10, 24)):
        s.circle(x + dx * k, y + dy * k, r * k, fill='#ffffff', fill_opacity=op)



def make_parent_gate():
    """The parent's gate: a marked pad to hold, the ring that fills while it is held, a grown-up
    hand with a small clock on top (hold here, for a while), and the dimming behind."""
    s = Svg(150, 150)
    s.circle(75, 79, 68, fill='#2a1630', fill_opacity=0.18)
    s.circle(75, 75, 68, fill=s.lin(['#fff7e8', '#ffe2b8']), **ol('#ffb347', 6, -0.35))
    s.circle(75, 75, 56, fill='none', stroke='#ffb347', stroke_width=4, stroke_dasharray='14 10',
             stroke_linecap='round')
    save(s, 'ui', 'gate_spot', 'parent gate: the round pad to hold (the hand goes on top)')
    s = Svg(150, 150)
    s.circle(75, 75, 62, fill=s.rad(['#b8f5c4', '#46cf6c'], 50, 45, 60), fill_opacity=0.6)
    save(s, 'ui', 'gate_fill', 'parent gate: the see-through disc that grows over the hand while it is held')
    s = Svg(150, 150)
    skin, line = '#f3c9a4', '#a86b45'
    hand = dict(fill=skin, stroke=line, stroke_width=4, stroke_linejoin='round')
    for x, y, h, a in ((50, 30, 42, -12), (64, 20, 50, -4), (79, 18, 52, 3), (93, 26, 44, 11)):
        s.rect(x - 7, y, 14, h, rx=7, transform='rotate(%d %d %d)' % (a, x, y + h), **hand)
    s.path('M40,66 Q38,104 62,118 Q86,126 102,108 Q112,94 108,66 Z', **hand)
    s.rect(24, 62, 14, 36, rx=7, transform='rotate(-38 31 98)', **hand)
    s.circle(112, 112, 22, fill='#ffffff', stroke='#5a4a8a', stroke_width=4)
    s.path('M112,98 V112 L121,118', fill='none', stroke='#5a4a8a', stroke_width=4,
           stroke_linecap='round', stroke_linejoin='round')
    save(s, 'ui', 'gate_hand', 'parent gate: a grown-up hand and a small clock (hold a while)')
    s = Svg(220, 140)
    for cx, base, h, r in ((78, '#8f9cf5', 96, 17), (150, '#d9d2e6', 56, 13)):
        top = 130 - h
        s.circle(cx, top + r, r, fill=base, **ol(base, 4, -0.45))
        s.path(rrect_d(cx - r * 1.3, top + 2 * r + 4, r * 2.6, h - 2 * r - 4, r), fill=base,
               **ol(base, 4, -0.45))
    s.path('M100,36 L118,36 M109,27 L109,45', stroke='#ffb347', stroke_width=6,
           stroke_linecap='round')
    save(s, 'ui', 'gate_grownup', 'parent gate: a grown-up beside a small child (this is for the grown-up)')
    s = Svg(100, 100)
    s.rect(0, 0, 100, 100, fill='#2a1630', fill_opacity=0.55)
    save(s, 'ui', 'gate_dim', 'parent gate: dims the menu behind it (scaled to the screen)')

def make_ui():
    buttons = [
        ('quit', '#ff7a6b', 'side button Quit: a door with an arrow going out'),
        ('rate', '#ff7eb6', 'side button rate: a star'),
        ('back', '#4fb4ff', 'side button Home/back: a house'),
        ('photo', '#a77bea', 'side button Photo: a camera'),
        ('info', '#35c8c0', 'side button Info: an "i" drawn as shapes'),
        ('logout', '#8f9cf5', 'button log out: a person leaving through a door'),
        ('policy', '#5fcf8a', 'button privacy policy: a shield with a tick'),
        ('more_games', '#efe4ff', 'button more games: four coloured squares'),
        ('mail', '#ffc23c', 'button mail: an envelope with a heart seal'),
        ('ad_icon', '#c99cff', 'small advert badge: a gift box'),
    ]
    for name, base, use in buttons:
        s = Svg(100, 100)
        round_base(s, base)
        P = picto(base)
        if name == 'quit':
            s.rect(26, 24, 30, 52, rx=4, **P)
            s.circle(49, 52, 3, fill=shade(base, -0.45))
            s.path('M52,50 H68 V40 L84,52 L68,64 V56 H52 Z', fill='#ffd23f',
                   stroke=shade(base, -0.45), stroke_width=3.5, stroke_linejoin='round')
        elif name == 'rate':
            s.poly(star_pts(50, 53, 30, 14), fill=s.lin(['#fff6a8', '#ffc21f']),
                   stroke=shade(base, -0.45), stroke_width=4, stroke_linejoin='round')
            s.ellipse(42, 44, 6, 3.5, fill='#ffffff', fill_opacity=0.8,
                      transform='rotate(-30 42 44)')
        elif name == 'back':
            s.path('M22,50 L50,26 L78,50 Z', **P)
            s.rect(30, 48, 40, 28, rx=4, **P)
            s.rect(44, 58, 12, 18, rx=3, fill='#ffb0d4', stroke=shade(base, -0.45),
                   stroke_width=3)
        elif name == 'photo':
            s.rect(36, 28, 18, 12, rx=3, **P)
            s.rect(22, 36, 56, 38, rx=8, **P)
            s.circle(50, 55, 13, fill='#5a4a8a', stroke=shade(base, -0.45), stroke_width=3.5)
            s.circle(46, 51, 4, fill='#ffffff')
            s.rect(64, 41, 8, 5, rx=2, fill='#ffd23f')
        elif name == 'info':
            s.circle(50, 31, 7.5, **P)
            s.rect(43, 43, 14, 32, rx=7, **P)
        elif name == 'logout':
            s.rect(50, 22, 28, 56, rx=4, fill='#ffffff', fill_opacity=0.55,
                   stroke=shade(base, -0.45), stroke_width=3.5)
            s.circle(38, 32, 8, **P)
            s.path('M30,46 Q38,40 46,46 L50,62 L44,64 L42,58 L40,78 H34 L33,64 L24,60 Z', **P)
            s.path('M52,34 L66,44 L52,54', fill='none', stroke='#ffd23f', stroke_width=6,
                   stroke_linecap='round', stroke_linejoin='round')
        elif name == 'policy':
            s.path('M50,20 Q62,28 76,28 Q78,62 50,80 Q22,62 24,28 Q38,28 50,20 Z', **P)
            s.path('M38,50 L47,59 L63,40', fill='none', stroke='#3fb56e', stroke_width=7,
                   stroke_linecap='round', stroke_linejoin='round')
        elif name == 'more_games':
            for (x, y, c) in ((26, 26, '#ff5a7a'), (52, 26, '#ffc21f'), (26, 52, '#4fb4ff'),
                              (52, 52, '#4fcf7a')):
                s.rect(x, y, 22, 22, rx=5, fill=c, **ol(c, 3))
                s.rect(x + 4, y + 4, 8, 4, rx=2, fill='#ffffff', fill_opacity=0.6)
        elif name == 'mail':
            s.rect(20, 32, 60, 40, rx=6, **P)
            s.path('M22,35 L50,56 L78,35', fill='none', stroke=shade(base, -0.45),
                   stroke_width=3.5, stroke_linejoin='round', stroke_linecap='round')
            s.path(heart_d(50, 56, 16), fill='#ff5a7a', stroke='#c23a5a', stroke_width=2)
        elif name == 'ad_icon':
            s.rect(26, 46, 48, 30, rx=4, fill='#ff5a7a', **ol('#ff5a7a', 3.5))
            s.rect(22, 36, 56, 14, rx=4, fill='#ff7b93', **ol('#ff5a7a', 3.5))
            s.rect(45, 36, 10, 40, fill='#ffd23f', stroke='#e0a500', stroke_width=2)
            for sx in (-1, 1):
                s.path('M50,36 Q%s,18 %s,30 Q%s,38 50,36 Z' % (n(50 + sx * 18), n(50 + sx * 6),
                                                              n(50 + sx * 10)),
                       fill='#ffd23f', **ol('#ffd23f', 3))
        save(s, 'ui', name, use)
    s = Svg(130, 130)
    s.circle(65, 69, 60, fill='#2a1630', fill_opacity=0.18)
    s.circle(65, 65, 60, fill=s.lin(['#ffffff', '#c9d1dc']), **ol('#c9d1dc', 5, -0.5))
    s.circle(65, 65, 46, fill=s.rad(['#ff9aa8', '#ff3f62'], 40, 35, 70), **ol('#ff3f62', 4))
    for i in range(6):
        a = math.radians(i * 60)
        x0, y0 = 65 + 14 * math.cos(a), 65 + 14 * math.sin(a)
        x1, y1 = 65 + 40 * math.cos(a + 0.7), 65 + 40 * math.sin(a + 0.7)
        s.line(x0, y0, x1, y1, stroke='#ffffff', stroke_width=3, stroke_opacity=0.45,
               stroke_linecap='round')
    s.circle(65, 65, 14, fill='#ffffff', fill_opacity=0.5)
    s.ellipse(52, 40, 20, 9, fill='#ffffff', fill_opacity=0.55, transform='rotate(-25 52 40)')
    save(s, 'ui', 'shutter', 'camera shutter button (takes the face and starts play)')
    make_parent_gate()
    for name, flip in (('arrow_right', False), ('arrow_left', True)):
        s = Svg(90, 90)
        if flip:
            s.push(chain(S(-1, 1), T(90, 0)))
        s.path(arrow_right_d(), fill='#2a1630', fill_opacity=0.18, transform='translate(0 4)')
        s.path(arrow_right_d(), fill=s.lin(['#fff08a', '#ffb21f']), stroke='#e0780a',
               stroke_width=6, stroke_linejoin='round')
        s.path('M16,41 H49 V30', fill='none', stroke='#ffffff', stroke_width=4,
               stroke_linecap='round', stroke_linejoin='round', stroke_opacity=0.7)
        if flip:
            s.pop()
        save(s, 'ui', name, 'page hint arrow pointing %s' % ('left' if flip else 'right'))
    s = Svg(220, 220)
    round_base(s, '#3fcf63', 220)
    s.poly([(86, 62), (86, 158), (162, 110)], fill='#23964a', stroke='#23964a', stroke_width=26,
           stroke_linejoin='round')
    s.poly([(86, 62), (86, 158), (162, 110)], fill='#ffffff', stroke='#ffffff', stroke_width=18,
           stroke_linejoin='round')
    save(s, 'ui', 'play_big', 'big play button of the menu')
    s = Svg(900, 600)
    s.path(rrect_d(18, 28, 872, 566, 64), fill='#2a1630', fill_opacity=0.2)
    s.path(rrect_d(10, 10, 872, 566, 64), fill=s.lin(['#fffaf2', '#ffeef6']), stroke='#ffb3d1',
           stroke_width=16, stroke_linejoin='round')
    s.path(rrect_d(38, 38, 816, 510, 44), fill='none', stroke='#ffd3e5', stroke_width=5,
           stroke_dasharray='22 14', stroke_linecap='round')
    for x, y in ((70, 70), (822, 70), (70, 516), (822, 516)):
        s.path(heart_d(x, y, 26), fill='#ff9cc8')
    save(s, 'ui', 'panel', 'dialog panel (exit, logout); text and buttons go on top')
    for name, base, use in (('button_yes', '#3fcf63', 'confirm button: a tick'),
                            ('button_no', '#ff5a6a', 'cancel button: a cross')):
        s = Svg(140, 100)
        s.path(rrect_d(8, 12, 124, 82, 30), fill='#2a1630', fill_opacity=0.18)
        s.path(rrect_d(8, 8, 124, 82, 30), fill=s.lin([shade(base, 0.35), base]), **ol(base, 4.5))
        s.ellipse(70, 26, 44, 9, fill='#ffffff', fill_opacity=0.33)
        d = 'M48,50 L63,64 L92,34' if name == 'button_yes' else 'M52,30 L88,66 M88,30 L52,66'
        s.path(d, fill='none', stroke=shade(base, -0.45), stroke_width=19, stroke_linecap='round',
               stroke_linejoin='round')
        s.path(d, fill='none', stroke='#ffffff', stroke_width=12, stroke_linecap='round',
               stroke_linejoin='round')
        save(s, 'ui', name, use)
    s = Svg(320, 100)
    s.path(rrect_d(8, 12, 304, 82, 41), fill='#2a1630', fill_opacity=0.16)
    s.path(rrect_d(8, 8, 304, 82, 41), fill=s.lin(['#fbf7ff', '#e6dcfb']), **ol('#cbb8f2', 5, -0.3))
    s.path(rrect_d(30, 16, 260, 16, 8), fill='#ffffff', fill_opacity=0.6)
    save(s, 'ui', 'button_wide', 'wide pill button for a text label')
    s = Svg(800, 60)
    s.path(rrect_d(3, 3, 794, 54, 27), fill='#4a2d5c', fill_opacity=0.35, stroke='#ffffff',
           stroke_width=5)
    s.path(rrect_d(12, 10, 776, 12, 6), fill='#2a1630', fill_opacity=0.18)
    save(s, 'ui', 'progress_back', 'progress bar trough')
    s = Svg(800, 60)
    s.path(rrect_d(9, 9, 782, 42, 21), fill=s.lin(['#b8f56a', '#3fcf63']), stroke='#2fa850',
           stroke_width=3)
    s.path(rrect_d(24, 14, 752, 10, 5), fill='#ffffff', fill_opacity=0.5)
    save(s, 'ui', 'progress_fill', 'progress bar fill, laid over progress_back (same size); to grow it from the left, '
         'scale it in x about its left end')
    s = Svg(600, 400)
    draw_logo(s)
    save(s, 'ui', 'logo', 'game logo: comb and scissors forming a heart under a rainbow')
    s = Svg(100, 70)
    s.path(rrect_d(4, 7, 92, 60, 14), fill='#2a1630', fill_opacity=0.18)
    s.path(rrect_d(4, 4, 92, 60, 14), fill=s.lin(['#ff8a8a', '#ff4f5f']), **ol('#ff4f5f', 3.5))
    for x in range(14, 90, 14):
        s.rect(x - 3, 8, 6, 5, rx=1.5, fill='#ffffff', fill_opacity=0.7)
        s.rect(x - 3, 55, 6, 5, rx=1.5, fill='#ffffff', fill_opacity=0.7)
    s.poly([(42, 22), (42, 46), (62, 34)], fill='#ffffff', stroke='#ffffff', stroke_width=6,
           stroke_linejoin='round')
    save(s, 'ui', 'video_badge', 'small badge marking a button that plays a video')
    make_pretend_video()
    make_menu_bg()


def make_pretend_video():
    s = Svg(1600, 900)
    cols = ['#ff8fb8', '#ffc46b', '#fff07a', '#8fe39a', '#8fd0ff', '#c3a3ff']
    s.rect(0, 0, 1600, 900, fill=cols[0])
    w = 150
    for i in range(-7, 18):
        x = i * w
        s.poly([(x, 0), (x + w, 0), (x + w - 900, 900), (x - 900, 900)], fill=cols[i % 6])
    s.rect(0, 0, 1600, 900, fill='#ffffff', fill_opacity=0.25)
    s.rect(40, 40, 1520, 820, rx=30, fill='none', stroke='#ffffff', stroke_width=10,
           stroke_dasharray='40 26', stroke_linecap='round')
    for x, y, sx, sy in ((90, 90, 1, 1), (1510, 90, -1, 1), (90, 810, 1, -1), (1510, 810, -1, -1)):
        s.path('M%s,%s V%s H%s' % (n(x), n(y + sy * 90), n(y), n(x + sx * 90)), fill='none',
               stroke='#5a3d6b', stroke_width=16, stroke_linecap='round', stroke_linejoin='round')
    s.circle(800, 440, 190, fill='#2a1630', fill_opacity=0.25)
    s.circle(800, 430, 190, fill='#ffffff', stroke='#5a3d6b', stroke_width=14)
    s.poly([(740, 330), (740, 530), (900, 430)], fill='#ff4f5f', stroke='#ff4f5f',
           stroke_width=30, stroke_linejoin='round')
    s.path(rrect_d(300, 720, 1000, 36, 18), fill='#5a3d6b', fill_opacity=0.5)
    s.path(rrect_d(300, 720, 380, 36, 18), fill='#ffffff')
    for i in range(3):
        s.circle(720 + i * 80, 170, 22, fill='#ffffff', stroke='#5a3d6b', stroke_width=8)
    save(s, 'ui', 'pretend_video',
         'placeholder "advert" shown by the desktop host stand-in (16:9)')


def make_menu_bg():
    s = Svg(1800, 1000)
    s.rect(0, 0, 1800, 1000, fill=s.lin(['#bfe6ff', '#ffe3f1']))
    cx, cy = 900, 430
    for i in range(24):
        a0, a1 = math.radians(i * 15), math.radians(i * 15 + 7.5)
        s.poly([(cx, cy), (cx + 1600 * math.cos(a0), cy + 1600 * math.sin(a0)),
                (cx + 1600 * math.cos(a1), cy + 1600 * math.sin(a1))], fill='#ffffff',
               fill_opacity=0.22)
    s.circle(cx, cy, 330, fill=s.rad([(0, '#ffffff', 0.65), (100, '#ffffff', 0)]))
    s.path('M0,800 Q300,690 620,780 Q900,860 1200,770 Q1500,690 1800,790 V1000 H0 Z',
           fill=s.lin(['#b5efa0', '#7fd670']), stroke='#63b95a', stroke_width=5)
    s.path('M0,880 Q420,810 900,880 Q1380,950 1800,870 V1000 H0 Z',
           fill=s.lin(['#9be58a', '#5fc266']), stroke='#4fa85a', stroke_width=5)
    for x, y, k in ((150, 160, 1.5), (1640, 130, 1.7), (320, 560, 1.2), (1500, 560, 1.3)):
        cloud(s, x, y, k)
    rnd = rng_for('menu_bg')
    for i in range(70):
        x, y = rnd.uniform(30, 1770), rnd.uniform(820, 990)
        if abs(x - 900) < 380:
            # the middle of the meadow stays clear for the loading and mail lines: a flower
            # drawn there moves out to the side it was on
            x = 900 + math.copysign(380 + abs(x - 900) * 1.2, x - 900)
        flower(s, x, y, rnd.uniform(9, 15), rnd.choice(['#ffffff', '#ff8fc4', '#ffd23f',
                                                         '#a8e0ff']), '#ffb300', 5)
    rnd = rng_for('menu_bg.sky')
    placed = 0
    while placed < 26:
        x, y = rnd.uniform(40, 1760), rnd.uniform(40, 760)
        if abs(x - cx) < 430 and abs(y - cy) < 360:
            continue
        placed += 1
        c = rnd.choice(['#ff8fc4', '#ffd23f', '#8fd0ff', '#b98cff', '#8fe39a'])
        kind = placed % 3
        if kind == 0:
            s.path(heart_d(x, y, rnd.uniform(26, 40)), fill=c, **ol(c, 3, -0.3))
        elif kind == 1:
            s.poly(star_pts(x, y, rnd.uniform(16, 24), 9), fill=c, **ol(c, 3, -0.3))
        else:
            bubble(s, x, y, rnd.uniform(12, 22))
    save(s, 'ui', 'menu_bg', 'menu and splash background (logo and play button go on top; the '
         'bottom middle has no flowers, for the loading and mail lines)')


# ------------------------------------------------------------ backdrops
# The salon tiles share the same wall, mouldings and panel rhythm, and keep every
# object away from their side edges, so any two tiles meet without a seam.

WALL = '#ffe2ea'
WAINSCOT = '#c6ebe1'
TRIM = '#fff7f1'


def salon_wall(s):
    s.rect(0, 0, 1800, 1000, fill=s.lin([WALL, '#ffd4e0']))
    for x in range(0, 1800, 60):
        s.rect(x + 18, 40, 24, 580, fill='#ffffff', fill_opacity=0.3)
    for x in range(0, 1800, 120):
        s.circle(x + 60, 100, 5, fill='#ffffff', fill_opacity=0.5)
    s.rect(0, 0, 1800, 36, fill=TRIM)
    s.rect(0, 34, 1800, 6, fill='#f1bfcd')
    for x in range(0, 1800, 60):
        s.path('M%s,40 A30,16 0 0 0 %s,40 Z' % (n(x), n(x + 60)), fill='#ffc8d8')
    s.rect(0, 640, 1800, 360, fill=s.lin([WAINSCOT, '#a9dccd']))
    for k in range(6):
        s.path(rrect_d(300 * k + 30, 672, 240, 300, 20), fill='#d9f3ec', stroke='#93cfbd',
               stroke_width=5)
    s.rect(0, 612, 1800, 30, fill=TRIM)
    s.rect(0, 610, 1800, 5, fill='#e8b9c6')
    s.rect(0, 640, 1800, 6, fill='#8fcab9')


def wood_shelf(s, x, y, w):
    for bx in (x + 30, x + w - 30):
        s.path('M%s,%s H%s L%s,%s Z' % tuple(n(v) for v in (bx - 12, y + 16, bx + 12, bx - 12,
                                                            y + 50)),
               fill='#c98a55', **ol('#c98a55', 4))
    s.path(rrect_d(x, y, w, 20, 8), fill=s.lin(['#f0c08e', '#d39459']), **ol('#d39459', 4))


def bottle(s, x, yb, kind, c, k=1.0):
    """A salon bottle standing on a shelf at (x, yb)."""
    e = dict(**ol(c, 4))
    if kind == 0:  # tall bottle with a cap
        s.rect(x - 22 * k, yb - 86 * k, 44 * k, 86 * k, rx=14 * k, fill=s.lin(
            [shade(c, 0.35), c], 0, 0, 100, 0), **e)
        s.rect(x - 10 * k, yb - 104 * k, 20 * k, 20 * k, rx=5 * k, fill='#ffffff', **ol(c, 3.5))
        s.rect(x - 15 * k, yb - 60 * k, 30 * k, 30 * k, rx=7 * k, fill='#ffffff',
               fill_opacity=0.85)
    elif kind == 1:  # round jar
        s.rect(x - 28 * k, yb - 46 * k, 56 * k, 46 * k, rx=16 * k, fill=s.lin(
            [shade(c, 0.35), c], 0, 0, 100, 0), **e)
        s.rect(x - 30 * k, yb - 58 * k, 60 * k, 16 * k, rx=6 * k, fill='#ffffff', **ol(c, 3.5))
    elif kind == 2:  # pump bottle
        s.rect(x - 20 * k, yb - 70 * k, 40 * k, 70 * k, rx=12 * k, fill=s.lin(
            [shade(c, 0.35), c], 0, 0, 100, 0), **e)
        s.rect(x - 4 * k, yb - 88 * k, 8 * k, 20 * k, fill='#ffffff', **ol(c, 3))
        s.rect(x - 8 * k, yb - 94 * k, 26 * k, 8 * k, rx=4 * k, fill='#ffffff', **ol(c, 3))
    else:  # spray bottle
        s.rect(x - 18 * k, yb - 64 * k, 36 * k, 64 * k, rx=10 * k, fill=s.lin(
            [shade(c, 0.35), c], 0, 0, 100, 0), **e)
        s.path('M%s,%s H%s L%s,%s H%s Z' % tuple(n(v) for v in (
            x - 10 * k, yb - 64 * k, x + 8 * k, x + 22 * k, yb - 84 * k, x - 10 * k)),
            fill='#ffffff', **ol(c, 3))
    s.rect(x - 14 * k, yb - (80 if kind == 0 else 40) * k, 6 * k,
           (60 if kind == 0 else 30) * k, rx=3 * k, fill='#ffffff', fill_opacity=0.4)


def bottle_row(s, x0, x1, yb, seed, k=1.0):
    rnd = rng_for(seed)
    cols = ['#ff9cc8', '#8fd0ff', '#c3a3ff', '#ffd36b', '#8fe3b9', '#ffb38a']
    x = x0
    while x < x1:
        kind = rnd.randrange(4)
        bottle(s, x, yb, kind, rnd.choice(cols), k * rnd.uniform(0.85, 1.05))
        x += rnd.uniform(58, 76) * k


def potted_plant(s, x, yb, k=1.0, pot='#ff9f7a'):
    rnd = rng_for('plant%d%d' % (x, yb))
    for i in range(7):
        a = -150 + i * 20 + rnd.uniform(-6, 6)
        L = rnd.uniform(50, 70) * k
        s.push(chain(R(a + 90), T(x, yb - 50 * k)))
        s.ellipse(0, -L / 2, 14 * k, L / 2, fill=s.lin(['#8fe37a', '#3fae5a']),
                  **ol('#3fae5a', 3.5))
        s.line(0, -4, 0, -L * 0.8, stroke='#2f8f4a', stroke_width=2.5, stroke_linecap='round')
        s.pop()
    s.path('M%s,%s H%s L%s,%s Q%s,%s %s,%s H%s Q%s,%s %s,%s Z' % tuple(n(v) for v in (
        x - 34 * k, yb - 56 * k, x + 34 * k, x + 26 * k, yb - 6 * k, x + 25 * k, yb,
        x + 18 * k, yb, x - 18 * k, x - 25 * k, yb, x - 26 * k, yb - 6 * k)),
        fill=s.lin([shade(pot, 0.2), pot]), **ol(pot, 4))
    s.rect(x - 38 * k, yb - 64 * k, 76 * k, 16 * k, rx=6 * k, fill=shade(pot, 0.15), **ol(pot, 4))


def hanging_plant(s, x, length):
    s.line(x, 40, x, length, stroke='#b58a6a', stroke_width=3)
    for sx in (-1, 1):
        s.line(x, length - 10, x + sx * 36, length + 20, stroke='#b58a6a', stroke_width=3)
    for i in range(5):
        yy = length + 30 + i * 26
        for sx in (-1, 1):
            s.ellipse(x + sx * (30 + i * 3), yy, 12, 20, fill='#6fd07a',
                      transform='rotate(%s %s %s)' % (n(sx * 25), n(x + sx * (30 + i * 3)), n(yy)),
                      **ol('#3fae5a', 3))
    s.path('M%s,%s H%s Q%s,%s %s,%s Q%s,%s %s,%s Z' % tuple(n(v) for v in (
        x - 44, length + 16, x + 44, x + 42, length + 60, x, length + 64, x - 42, length + 60,
        x - 44, length + 16)), fill='#ffffff', **ol('#e6c9d6', 4))
    s.path('M%s,%s H%s' % (n(x - 40), n(length + 34), n(x + 40)), stroke='#ffb0cc',
           stroke_width=6)
    for sx in (-1, 0, 1):
        s.ellipse(x + sx * 22, length + 10, 16, 10, fill='#7fdc85', **ol('#3fae5a', 3))


def pendant_lamp(s, x, length, c='#ffd36b'):
    s.line(x, 36, x, length, stroke='#8a6a7a', stroke_width=4)
    s.circle(x, length + 40, 60, fill=s.rad([(0, '#fff6c8', 0.7), (100, '#fff6c8', 0)]))
    s.path('M%s,%s Q%s,%s %s,%s L%s,%s Q%s,%s %s,%s Z' % tuple(n(v) for v in (
        x - 16, length, x, length - 12, x + 16, length, x + 56, length + 46, x, length + 58,
        x - 56, length + 46)), fill=s.lin([shade(c, 0.35), c]), **ol(c, 4))
    s.ellipse(x, length + 50, 16, 9, fill='#fffbe0')


def sconce(s, x, y, c='#ffb3d1'):
    s.circle(x, y - 20, 70, fill=s.rad([(0, '#fff6c8', 0.75), (100, '#fff6c8', 0)]))
    s.rect(x - 6, y, 12, 40, rx=6, fill='#e8b04a', **ol('#e8b04a', 3))
    s.path('M%s,%s L%s,%s Q%s,%s %s,%s L%s,%s Q%s,%s %s,%s Z' % tuple(n(v) for v in (
        x - 26, y - 50, x + 26, y - 50, x + 36, y - 48, x + 30, y - 36, x + 18, y,
        x, y + 6, x - 18, y)), fill=s.lin([shade(c, 0.4), c]), **ol(c, 4))
    s.circle(x, y + 4, 7, fill='#fffbe0')


def round_mirror(s, cx, cy, rx, ry, frame='#f2c35a'):
    s.ellipse(cx, cy, rx + 18, ry + 18, fill=s.lin([shade(frame, 0.35), frame]), **ol(frame, 5))
    s.ellipse(cx, cy, rx, ry, fill=s.lin(['#eaf7ff', '#b9dcf2'], 0, 0, 100, 100),
              **ol('#9cc4e0', 4))
    for dx, w in ((-0.35, 0.16), (-0.1, 0.07)):
        s.push(chain(R(28), T(cx + dx * rx, cy - 0.05 * ry)))
        s.rect(-w * rx, -ry * 0.6, 2 * w * rx, ry * 1.1, rx=w * rx, fill='#ffffff',
               fill_opacity=0.5)
        s.pop()
    for a in range(0, 360, 30):
        x = cx + (rx + 9) * math.cos(math.radians(a))
        y = cy + (ry + 9) * math.sin(math.radians(a))
        s.circle(x, y, 4.5, fill='#fff3c4')


def window_arch(s, cx, top, w, h):
    x0, x1 = cx - w / 2, cx + w / 2
    r = w / 2
    d = 'M%s,%s V%s A%s,%s 0 0 1 %s,%s V%s Z' % tuple(n(v) for v in (
        x0, top + h, top + r, r, r, x1, top + r, top + h))
    s.path(d, fill=TRIM, stroke='#e2b8c6', stroke_width=6)
    ins = 22
    di = 'M%s,%s V%s A%s,%s 0 0 1 %s,%s V%s Z' % tuple(n(v) for v in (
        x0 + ins, top + h - ins, top + r, r - ins, r - ins, x1 - ins, top + r, top + h - ins))
    s.path(di, fill=s.lin(['#8fd3ff', '#d9f1ff']), stroke='#d2a8b8', stroke_width=4)
    s.circle(cx + w * 0.22, top + r * 0.75, 44, fill='#fff3a0', stroke='#ffd23f', stroke_width=5)
    cloud(s, cx - w * 0.2, top + r * 1.05, 1.0)
    cloud(s, cx + w * 0.18, top + h * 0.62, 0.8)
    s.path('M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s V%s H%s Z' % tuple(n(v) for v in (
        x0 + ins, top + h - 110, cx - w * 0.2, top + h - 170, cx, top + h - 120, cx + w * 0.25,
        top + h - 70, x1 - ins, top + h - 130, top + h - ins, x0 + ins)),
        fill='#9ee58a', stroke='#6cc070', stroke_width=4)
    s.line(cx, top + ins, cx, top + h - ins, stroke=TRIM, stroke_width=14)
    s.line(x0 + ins, top + r + 40, x1 - ins, top + r + 40, stroke=TRIM, stroke_width=14)
    s.path(di, fill='none', stroke='#d2a8b8', stroke_width=4)
    s.rect(x0 - 30, top + h - 10, w + 60, 28, rx=10, fill=TRIM, **ol('#f0d4dd', 5, -0.3))
    for sx in (-1, 1):
        ex = cx + sx * (w / 2 + 46)
        s.path('M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s L%s,%s Q%s,%s %s,%s Z' % tuple(n(v) for v in (
            cx + sx * (w / 2 - 40), top - 40, cx + sx * (w / 2 - 10), top + h * 0.45,
            cx + sx * (w / 2 - 46), top + h * 0.6, cx + sx * (w / 2 - 10), top + h * 0.8,
            ex - sx * 10, top + h + 20, ex + sx * 8, top + h + 20, ex + sx * 10, top + h * 0.4,
            ex, top - 40)),
            fill=s.lin(['#ffc2dc', '#ff9cc8'], 0, 0, 100, 0), **ol('#ff9cc8', 4))
        s.path('M%s,%s Q%s,%s %s,%s' % tuple(n(v) for v in (
            ex - sx * 16, top + 40, ex - sx * 30, top + h * 0.5, ex - sx * 8, top + h)),
            fill='none', stroke='#ffffff', stroke_width=5, stroke_opacity=0.5,
            stroke_linecap='round')
        s.ellipse(cx + sx * (w / 2 - 26), top + h * 0.62, 24, 12, fill='#ffd23f',
                  **ol('#ffd23f', 3))
    s.rect(cx - w / 2 - 70, top - 52, w + 140, 18, rx=9, fill='#e8b04a', **ol('#e8b04a', 3))


def vanity_mirror(s, x, y, w, h):
    s.path(rrect_d(x, y, w, h, 50), fill=s.lin(['#ffffff', '#ffe6f0']), **ol('#f0c4d4', 6, -0.3))
    s.path(rrect_d(x + 40, y + 40, w - 80, h - 80, 30), fill=s.lin(['#eaf7ff', '#b9dcf2'], 0, 0,
                                                                   100, 100),
           **ol('#9cc4e0', 5))
    for dx, ww in ((0.22, 0.1), (0.36, 0.04)):
        s.push(chain(R(28), T(x + w * dx, y + h * 0.45)))
        s.rect(-ww * w, -h * 0.35, 2 * ww * w, h * 0.7, rx=ww * w, fill='#ffffff',
               fill_opacity=0.5)
        s.pop()
    per = []
    for i in range(6):
        per.append((x + 60 + i * (w - 120) / 5.0, y + 20))
    for i in range(1, 6):
        per.append((x + 20, y + 20 + i * (h - 40) / 6.0))
        per.append((x + w - 20, y + 20 + i * (h - 40) / 6.0))
    for bx, by in per:
        s.circle(bx, by, 26, fill=s.rad([(0, '#fff6c8', 0.8), (100, '#fff6c8', 0)]))
        s.circle(bx, by, 12, fill=s.rad(['#ffffff', '#ffe58a']), **ol('#ffd23f', 3, -0.2))


def picture_frame(s, x, y, w, h, seed):
    s.rect(x, y, w, h, rx=10, fill='#e8b04a', **ol('#e8b04a', 4))
    s.rect(x + 14, y + 14, w - 28, h - 28, rx=4, fill='#fff8ec')
    rnd = rng_for(seed)
    s.path('M%s,%s Q%s,%s %s,%s V%s H%s Z' % tuple(n(v) for v in (
        x + 14, y + h * 0.7, x + w * 0.5, y + h * 0.45, x + w - 14, y + h * 0.68, y + h - 14,
        x + 14)), fill='#bdeaa6')
    for i in range(3):
        fx = x + w * (0.3 + 0.2 * i)
        s.line(fx, y + h * 0.72, fx, y + h * 0.45, stroke='#4fae5a', stroke_width=4)
        flower(s, fx, y + h * 0.42, 18, rnd.choice(['#ff8fc4', '#ffd23f', '#8fd0ff']))


def clock(s, cx, cy, r):
    s.circle(cx, cy, r, fill='#ffffff', **ol('#8fd0ff', 7))
    for a in range(0, 360, 30):
        s.circle(cx + r * 0.78 * math.cos(math.radians(a)), cy + r * 0.78 * math.sin(
            math.radians(a)), 4 if a % 90 else 6, fill='#8fd0ff')
    s.line(cx, cy, cx, cy - r * 0.6, stroke='#5a3d6b', stroke_width=6, stroke_linecap='round')
    s.line(cx, cy, cx + r * 0.42, cy + r * 0.1, stroke='#ff6fb5', stroke_width=6,
           stroke_linecap='round')
    s.circle(cx, cy, 6, fill='#5a3d6b')


def towel_stack(s, x, yb):
    for i, c in enumerate(('#8fd0ff', '#ff9cc8', '#ffe08a')):
        s.path(rrect_d(x - 60 + i * 4, yb - 34 * (i + 1), 120 - i * 8, 34, 12),
               fill=s.lin([shade(c, 0.3), c]), **ol(c, 4))
        s.rect(x + 22, yb - 34 * (i + 1) + 4, 8, 26, fill='#ffffff', fill_opacity=0.8)


def make_salon_tiles():
    # a: the sunny window
    s = Svg(1800, 1000)
    salon_wall(s)
    window_arch(s, 900, 120, 420, 470)
    potted_plant(s, 760, 600, 0.8, '#8fd0ff')
    potted_plant(s, 1040, 600, 0.8, '#c3a3ff')
    wood_shelf(s, 150, 300, 330)
    bottle_row(s, 190, 460, 300, 'tile_a1')
    wood_shelf(s, 170, 480, 300)
    towel_stack(s, 250, 480)
    bottle_row(s, 350, 450, 480, 'tile_a2', 0.9)
    sconce(s, 580, 320)
    sconce(s, 1220, 320)
    round_mirror(s, 1470, 290, 120, 150)
    wood_shelf(s, 1340, 520, 260)
    bottle_row(s, 1380, 1580, 520, 'tile_a3', 0.85)
    save(s, 'backdrops', 'salon_room_a', 'salon wall tile: sunny window between shelves and a '
         'mirror; tiles a/b/c match at both edges in any order (e.g. a b c a b c a for the 7 '
         'pages)')
    # b: the vanity mirror
    s = Svg(1800, 1000)
    salon_wall(s)
    vanity_mirror(s, 630, 90, 540, 500)
    wood_shelf(s, 650, 560, 500)
    bottle_row(s, 690, 1130, 560, 'tile_b0', 0.8)
    pendant_lamp(s, 330, 150)
    picture_frame(s, 220, 300, 230, 180, 'tile_b1')
    wood_shelf(s, 170, 560, 330)
    bottle_row(s, 210, 480, 560, 'tile_b2', 0.9)
    pendant_lamp(s, 1480, 140, '#8fd0ff')
    clock(s, 1480, 340, 70)
    wood_shelf(s, 1320, 520, 320)
    towel_stack(s, 1410, 520)
    potted_plant(s, 1560, 520, 0.75, '#ffd36b')
    save(s, 'backdrops', 'salon_room_b', 'salon wall tile: big mirror with bulbs, lamps, a '
         'picture and a clock without digits')
    # c: shelves and the oval mirror
    s = Svg(1800, 1000)
    salon_wall(s)
    round_mirror(s, 900, 330, 200, 240, '#ff9cc8')
    hanging_plant(s, 620, 120)
    hanging_plant(s, 1180, 160)
    for i, y in enumerate((210, 370, 530)):
        wood_shelf(s, 130, y, 340)
        if i == 1:
            towel_stack(s, 230, y)
            potted_plant(s, 390, y, 0.6, '#ff9f7a')
        else:
            bottle_row(s, 170, 450, y, 'tile_c%d' % i, 0.9)
    sconce(s, 1360, 330, '#c3a3ff')
    wood_shelf(s, 1420, 300, 250)
    bottle_row(s, 1455, 1650, 300, 'tile_c5', 0.8)
    wood_shelf(s, 1360, 540, 310)
    bottle_row(s, 1395, 1650, 540, 'tile_c6', 0.9)
    save(s, 'backdrops', 'salon_room_c', 'salon wall tile: oval mirror, hanging plants and '
         'shelves of bottles')


def make_table():
    for name in ('table', 'table_tile'):
        s = Svg(1800, 320)
        s.rect(0, 56, 1800, 264, fill=s.lin(['#e8a466', '#c9824a']))
        if name == 'table':
            for k in range(6):
                s.path(rrect_d(300 * k + 26, 96, 248, 190, 26), fill=s.lin(['#d99254', '#efb47a']),
                       stroke='#b06e3a', stroke_width=5)
                s.path(rrect_d(300 * k + 44, 112, 212, 12, 6), fill='#ffffff', fill_opacity=0.15)
                s.path(heart_d(300 * k + 150, 258, 26), fill='#ff9cc8', **ol('#ff9cc8', 3.5))
        else:
            for x in range(0, 1800, 150):
                s.rect(x, 70, 6, 250, fill='#b06e3a', fill_opacity=0.6)
                rnd = rng_for('plank%d' % x)
                for j in range(3):
                    y = rnd.uniform(110, 290)
                    s.path('M%s,%s Q%s,%s %s,%s' % tuple(n(v) for v in (
                        x + 24, y, x + 75, y - 12, x + 126, y)), fill='none', stroke='#b8743f',
                        stroke_width=3, stroke_opacity=0.5, stroke_linecap='round')
        s.rect(0, 292, 1800, 28, fill='#a8683a')
        s.rect(0, 0, 1800, 44, fill=s.lin(['#ffe0b8', '#f5c48c']))
        s.rect(0, 6, 1800, 8, fill='#ffffff', fill_opacity=0.45)
        s.rect(0, 40, 1800, 30, fill=s.lin(['#ffb3d1', '#ff8cc0']))
        for x in range(0, 1800, 60):
            s.path('M%s,70 A30,18 0 0 0 %s,70 Z' % (n(x), n(x + 60)), fill='#ff8cc0')
            s.circle(x + 30, 55, 4, fill='#ffffff', fill_opacity=0.8)
        s.rect(0, 40, 1800, 3, fill='#e86ea6')
        save(s, 'backdrops', name, ('shelf table in the bottom band (panels with hearts)'
                                    if name == 'table' else
                                    'plank version of the shelf table, tiles with itself and '
                                    'with table') + '; edges match', (0.5, 1), 'top centre')


def tree(s, x, yb, k=1.0):
    s.path('M%s,%s Q%s,%s %s,%s H%s Q%s,%s %s,%s Z' % tuple(n(v) for v in (
        x - 16 * k, yb, x - 10 * k, yb - 80 * k, x - 12 * k, yb - 150 * k, x + 12 * k,
        x + 10 * k, yb - 80 * k, x + 16 * k, yb)), fill='#b07a4f', **ol('#b07a4f', 4))
    for dx, dy, r in ((-60, -170, 70), (60, -170, 70), (0, -230, 90), (0, -150, 80)):
        s.circle(x + dx * k, yb + dy * k, r * k, fill='#5fc46a', **ol('#4fae5a', 5, -0.3))
    for dx, dy, r in ((-60, -170, 66), (60, -170, 66), (0, -230, 86), (0, -150, 76)):
        s.circle(x + dx * k, yb + dy * k, r * k, fill=s.rad(['#9be88a', '#5fc46a'], 40, 30, 70))
    for dx, dy in ((-50, -200), (40, -250), (30, -150), (-20, -130)):
        s.circle(x + dx * k, yb + dy * k, 9 * k, fill='#ff7b93', **ol('#ff7b93', 3))


def sun(s, x, y, r):
    s.circle(x, y, r * 2.1, fill=s.rad([(0, '#fff6b0', 0.8), (100, '#fff6b0', 0)]))
    for i in range(12):
        a = math.radians(i * 30)
        p0 = (x + r * 1.2 * math.cos(a - 0.12), y + r * 1.2 * math.sin(a - 0.12))
        p1 = (x + r * 1.65 * math.cos(a), y + r * 1.65 * math.sin(a))
        p2 = (x + r * 1.2 * math.cos(a + 0.12), y + r * 1.2 * math.sin(a + 0.12))
        s.poly([p0, p1, p2], fill='#ffd23f', stroke='#ffb300', stroke_width=4,
               stroke_linejoin='round')
    s.circle(x, y, r, fill=s.rad(['#fff6a8', '#ffd23f'], 40, 35, 70), **ol('#ffb300', 5, -0.1))
    for sx in (-1, 1):
        s.path('M%s,%s Q%s,%s %s,%s' % tuple(n(v) for v in (
            x + sx * r * 0.45, y - r * 0.05, x + sx * r * 0.3, y - r * 0.3, x + sx * r * 0.15,
            y - r * 0.05)), fill='none', stroke='#8a4b2a', stroke_width=5, stroke_linecap='round')
        s.circle(x + sx * r * 0.55, y + r * 0.25, r * 0.14, fill='#ff9aa8', fill_opacity=0.7)
    s.path('M%s,%s Q%s,%s %s,%s' % tuple(n(v) for v in (
        x - r * 0.3, y + r * 0.25, x, y + r * 0.55, x + r * 0.3, y + r * 0.25)), fill='none',
        stroke='#8a4b2a', stroke_width=5, stroke_linecap='round')


def flower_bed(s, x0, x1, y0, y1, seed, count):
    rnd = rng_for(seed)
    for i in range(count):
        x, y = rnd.uniform(x0, x1), rnd.uniform(y0, y1)
        s.line(x, y, x, y + 22, stroke='#4fae5a', stroke_width=4, stroke_linecap='round')
        flower(s, x, y, rnd.uniform(11, 17), rnd.choice(['#ffffff', '#ff8fc4', '#ffd23f',
                                                          '#a8e0ff', '#c3a3ff']),
               rnd.choice(['#ffb300', '#ff6fb5']), 5)


def make_start_screen():
    s = Svg(1800, 1000)
    s.rect(0, 0, 1800, 1000, fill=s.lin(['#7fd0ff', '#e2f6ff']))
    sun(s, 330, 150, 62)
    for x, y, k in ((1550, 120, 1.4), (1280, 70, 0.9), (120, 330, 1.0), (1720, 360, 1.0)):
        cloud(s, x, y, k)
    s.path('M0,690 Q300,560 640,660 Q900,740 1200,650 Q1500,570 1800,680 V1000 H0 Z',
           fill=s.lin(['#a8ea94', '#78d070']), stroke='#5fb960', stroke_width=5)
    tree(s, 250, 860, 1.2)
    tree(s, 1560, 860, 1.2)
    # the salon building
    s.rect(430, 300, 940, 580, fill=s.lin(['#fff6ec', '#ffe6dc']), **ol('#f0c8c0', 6, -0.3))
    for y in range(330, 880, 44):
        s.line(432, y, 1368, y, stroke='#ffe0d6', stroke_width=3)
    s.rect(410, 262, 980, 48, rx=14, fill=s.lin(['#ffb3d1', '#ff8cc0']), **ol('#ff8cc0', 5))
    for x in range(440, 1380, 56):
        s.circle(x, 286, 7, fill='#ffffff', fill_opacity=0.7)
    # the sign: a big board with a heart emblem and room for the title text
    for x in (700, 1100):
        s.rect(x - 9, 200, 18, 70, fill='#c98a55', **ol('#c98a55', 4))
    s.path(rrect_d(520, 30, 760, 200, 70), fill=s.lin(['#fff3a6', '#ffd23f']), **ol('#f0a800', 7))
    s.path(rrect_d(546, 54, 708, 152, 52), fill='none', stroke='#ffffff', stroke_width=6,
           stroke_dasharray='4 18', stroke_linecap='round')
    for x in (600, 1200):
        s.path(heart_d(x, 128, 60), fill='#ff6fb5', **ol('#ff6fb5', 4))
        shine(s, x - 12, 110, 14, 8, 0.7, -30)
    for x in (680, 1120):
        sparkle(s, x, 96, 14, '#ffffff', '#f0a800')
    # the game's logo on the sign, between the two character buttons that overlap its ends
    s.push(chain(S(0.46), T(900 - 300 * 0.46, 132 - 210 * 0.46)))
    draw_logo(s)
    s.pop()
    # striped awning with a scalloped edge
    w0, w1, stripe = 440, 1360, 46
    for i, x in enumerate(range(w0, w1, stripe)):
        c = '#ff8cc0' if i % 2 == 0 else '#ffffff'
        s.poly([(x, 330), (x + stripe, 330), (x + stripe + 4, 420), (x - 4, 420)], fill=c)
        s.path('M%s,420 A%s,22 0 0 0 %s,420 Z' % (n(x - 4), n(stripe / 2 + 4), n(x + stripe + 4)),
               fill=c, stroke='#e86ea6', stroke_width=3)
    s.rect(w0 - 10, 318, w1 - w0 + 20, 20, rx=8, fill='#e86ea6')
    # shop windows and the door
    for x0 in (480, 1030):
        s.path(rrect_d(x0, 480, 290, 280, 24), fill=s.lin(['#dff3ff', '#a9d8f2'], 0, 0, 100, 100),
               **ol(TRIM, 14, -0.15))
        s.push(chain(R(28), T(x0 + 80, 600)))
        s.rect(-20, -120, 40, 240, rx=20, fill='#ffffff', fill_opacity=0.45)
        s.pop()
        s.rect(x0 - 14, 760, 318, 24, rx=8, fill=TRIM, **ol('#f0d4dd', 4, -0.3))
    round_mirror(s, 580, 610, 52, 66)
    potted_plant(s, 700, 760, 0.85, '#c3a3ff')
    wood_shelf(s, 1060, 640, 230)
    bottle_row(s, 1095, 1280, 640, 'start_shop', 0.85)
    towel_stack(s, 1160, 760)
    s.path('M820,880 V520 A80,80 0 0 1 980,520 V880 Z', fill=s.lin(['#8fd0ff', '#5fb4e8']),
           **ol('#5fb4e8', 6))
    s.path('M850,880 V560 A50,50 0 0 1 950,560 V880', fill='none', stroke='#ffffff',
           stroke_width=4, stroke_opacity=0.5)
    s.path('M860,540 A40,40 0 0 1 940,540 Z', fill='#fff3a6', **ol('#ffd23f', 4))
    s.circle(950, 720, 10, fill='#ffd23f', **ol('#ffd23f', 3))
    s.path(heart_d(900, 640, 50), fill='#ff8cc0', **ol('#ff8cc0', 4))
    for sx in (-1, 1):
        potted_plant(s, 900 + sx * 190, 885, 1.0, '#ff9f7a')
    # pavement and flowers
    s.rect(0, 870, 1800, 130, fill=s.lin(['#f4e6ea', '#e6d2da']))
    for x in range(0, 1800, 90):
        s.line(x, 872, x - 30, 1000, stroke='#dcc6cf', stroke_width=3)
    s.line(0, 930, 1800, 930, stroke='#dcc6cf', stroke_width=3)
    s.rect(760, 868, 280, 26, rx=8, fill='#ffffff', **ol('#e6d2da', 4, -0.3))
    s.rect(0, 866, 1800, 8, fill='#7fcf74')
    flower_bed(s, 330, 420, 820, 860, 'start_left', 8)
    flower_bed(s, 1380, 1470, 820, 860, 'start_right', 8)
    save(s, 'backdrops', 'start_screen', 'start-screen backdrop (_fonStart): the salon front '
         'in the sun with the game logo on the sign; the middle for the characters and '
         'the side strips for three round buttons each')


def balloon(s, x, y, c, k=1.0):
    """Balloon body centred at (x, y); the string hangs to y + 160 k."""
    s.path('M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s' % tuple(n(v) for v in (
        x, y + 56 * k, x + 14 * k, y + 90 * k, x - 4 * k, y + 118 * k, x - 18 * k,
        y + 140 * k, x, y + 162 * k)), fill='none', stroke='#8a7a9a', stroke_width=3)
    s.poly([(x, y + 46 * k), (x - 9 * k, y + 60 * k), (x + 9 * k, y + 60 * k)], fill=c,
           **ol(c, 3))
    s.ellipse(x, y, 40 * k, 50 * k, fill=s.rad([shade(c, 0.55), c], 35, 30, 75), **ol(c, 4))
    s.ellipse(x - 15 * k, y - 20 * k, 8 * k, 14 * k, fill='#ffffff', fill_opacity=0.7,
              transform='rotate(25 %s %s)' % (n(x - 15 * k), n(y - 20 * k)))


def bunting(s, x0, x1, y, sag, seed):
    def at(t):
        return (x0 + (x1 - x0) * t, y + sag * 4 * t * (1 - t))
    s.path('M%s,%s Q%s,%s %s,%s' % tuple(n(v) for v in (x0, y, (x0 + x1) / 2, y + sag * 2,
                                                          x1, y)),
           fill='none', stroke='#8a6a7a', stroke_width=4)
    cols = ['#ff6fb5', '#ffd23f', '#5cc8ff', '#5fdba0', '#a77bea', '#ff9f3a']
    k = 11
    for i in range(k):
        t0, t1 = (i + 0.15) / k, (i + 0.85) / k
        (ax, ay), (bx, by) = at(t0), at(t1)
        mx, my = at((t0 + t1) / 2)
        c = cols[(i + seed) % len(cols)]
        s.poly([(ax, ay), (bx, by), (mx, my + 70)], fill=c, **ol(c, 3.5))
        s.circle(mx, my + 22, 6, fill='#ffffff', fill_opacity=0.7)


def gift(s, x, yb, w, h, c, ribbon='#ffd23f'):
    s.rect(x - w / 2, yb - h, w, h, rx=6, fill=s.lin([shade(c, 0.3), c]), **ol(c, 4))
    s.rect(x - w / 2 - 6, yb - h - 18, w + 12, 22, rx=6, fill=shade(c, 0.15), **ol(c, 4))
    s.rect(x - 8, yb - h - 18, 16, h + 18, fill=ribbon, **ol(ribbon, 2.5))
    for sx in (-1, 1):
        s.path('M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z' % tuple(n(v) for v in (
            x, yb - h - 18, x + sx * 34, yb - h - 48, x + sx * 10, yb - h - 44, x + sx * 16,
            yb - h - 20, x, yb - h - 18)), fill=ribbon, **ol(ribbon, 3))


def make_photo_backdrops():
    # 0: a starry stage with curtains and spotlights
    s = Svg(1800, 1000)
    s.rect(0, 0, 1800, 1000, fill=s.rad(['#7a4cc0', '#22124a'], 50, 55, 70))
    rnd = rng_for('photo_bg_0')
    for i in range(90):
        x, y, r = rnd.uniform(0, 1800), rnd.uniform(0, 760), rnd.uniform(2, 5)
        s.circle(x, y, r, fill='#ffffff', fill_opacity=rnd.uniform(0.4, 0.9))
    for i in range(14):
        x, y = rnd.uniform(320, 1480), rnd.uniform(160, 700)
        sparkle(s, x, y, rnd.uniform(10, 20), '#fff6c0', '#ffd23f', 2)
    s.ellipse(900, 780, 640, 430, fill=s.rad([(0, '#ffb3e6', 0.45), (100, '#ffb3e6', 0)]))
    s.rect(0, 780, 1800, 220, fill=s.lin(['#d98a52', '#8a4a2a']))
    for i in range(-12, 13):
        s.line(900 + i * 40, 780, 900 + i * 170, 1000, stroke='#7a3e20', stroke_width=3,
               stroke_opacity=0.5)
    s.rect(0, 776, 1800, 10, fill='#ffd08a')
    s.ellipse(900, 870, 440, 74, fill=s.rad([(0, '#fff6d0', 0.55), (100, '#fff6d0', 0)]))
    s.rect(0, 962, 1800, 38, fill='#6a3018')
    for sx, x0 in ((1, 0), (-1, 1800)):
        # curtains gathered by a gold rope at y 600, flaring out to the floor
        for j in range(6):
            xt0, xt1 = j * 54, j * 54 + 60
            xm0, xm1 = j * 24, j * 24 + 30
            xb0, xb1 = j * 44, j * 44 + 52
            X = [x0 + sx * v for v in (xt0, xt1, xm0, xm1, xb0, xb1)]
            s.path('M%s,0 H%s Q%s,380 %s,600 Q%s,800 %s,990 H%s Q%s,800 %s,600 Q%s,380 %s,0 Z'
                   % tuple(n(v) for v in (X[0], X[1], X[1], X[3], X[3], X[5], X[4], X[2], X[2],
                                          X[0], X[0])),
                   fill=s.lin(['#ff5a7a', '#c21f4a'], 0, 0, 100, 0), stroke='#8a1038',
                   stroke_width=4, stroke_linejoin='round')
        s.path('M%s,590 Q%s,612 %s,590' % (n(x0), n(x0 + sx * 90), n(x0 + sx * 175)),
               fill='none', stroke='#ffd23f', stroke_width=18, stroke_linecap='round')
        s.line(x0 + sx * 170, 596, x0 + sx * 176, 660, stroke='#ffd23f', stroke_width=8,
               stroke_linecap='round')
        s.path('M%s,650 L%s,700 L%s,700 Z' % (n(x0 + sx * 176), n(x0 + sx * 160),
                                              n(x0 + sx * 192)),
               fill='#ffd23f', **ol('#ffb300', 3, -0.2))
        s.circle(x0 + sx * 174, 596, 16, fill='#ffd23f', **ol('#ffb300', 4, -0.2))
    s.rect(0, 0, 1800, 90, fill=s.lin(['#e8385e', '#c21f4a']))
    for x in range(0, 1800, 120):
        s.path('M%s,88 A60,46 0 0 0 %s,88 Z' % (n(x), n(x + 120)), fill='#d82a52',
               stroke='#8a1038', stroke_width=4)
        for j in range(8):
            s.line(x + 10 + j * 14, 100 + 30 * math.sin(math.pi * (j + 0.5) / 8), x + 10 + j * 14,
                   118 + 30 * math.sin(math.pi * (j + 0.5) / 8), stroke='#ffd23f', stroke_width=5,
                   stroke_linecap='round')
    s.rect(0, 84, 1800, 8, fill='#ffd23f')
    for x in (450, 900, 1350):
        s.rect(x - 14, 128, 28, 30, fill='#4a4a5a')
        s.path(rrect_d(x - 40, 150, 80, 56, 18), fill=s.lin(['#6c6c80', '#3a3a4a']),
               **ol('#3a3a4a', 4, -0.2))
        s.ellipse(x, 206, 34, 12, fill='#fff6c0', **ol('#ffd23f', 3, -0.1))
    save(s, 'backdrops', 'photo_bg_0', 'photo background 0: starry stage with curtains and '
         'three spotlight lamps; their lenses sit at x = -4.5, 0, 4.5 and y = 2.94 from the '
         'centre, where photo_bg_0_spot beams hang')
    s = Svg(500, 900)
    s.poly([(215, 0), (285, 0), (500, 850), (0, 850)], fill=s.lin(
        [(0, '#fff8d0', 0.75), (100, '#fff8d0', 0.08)]))
    s.poly([(235, 0), (265, 0), (380, 850), (120, 850)], fill=s.lin(
        [(0, '#ffffff', 0.5), (100, '#ffffff', 0)]))
    s.ellipse(250, 850, 248, 46, fill=s.rad([(0, '#fff8d0', 0.5), (100, '#fff8d0', 0)]))
    save(s, 'backdrops', 'photo_bg_0_spot', 'spotlight beam of the stage; swing it about its '
         'top (the lamp)', (0.5, 1), 'top centre (lamp end)')
    s = Svg(70, 70)
    s.circle(35, 36, 32, fill=s.rad([(0, '#fff6c0', 0.6), (100, '#fff6c0', 0)]))
    s.poly(star_pts(35, 37, 30, 14), fill=s.lin(['#fff6a8', '#ffc21f']), stroke='#f0a000',
           stroke_width=4, stroke_linejoin='round')
    s.ellipse(28, 28, 6, 3.5, fill='#ffffff', fill_opacity=0.85, transform='rotate(-35 28 28)')
    save(s, 'backdrops', 'photo_bg_0_star', 'twinkling star of the stage, to pulse or spin')
    # 1: a garden party with bunting and balloons
    s = Svg(1800, 1000)
    s.rect(0, 0, 1800, 1000, fill=s.lin(['#8fd6ff', '#e6f8ff']))
    sun(s, 1230, 290, 50)
    for x, y, k in ((320, 250, 1.3), (900, 190, 1.0), (1700, 380, 0.9)):
        cloud(s, x, y, k)
    s.path('M0,600 Q450,470 900,580 Q1350,480 1800,590 V1000 H0 Z', fill='#b5ec9a',
           stroke='#8fd07a', stroke_width=5)
    hedge = ' '.join('Q%s,%s %s,640' % (n(x + 22), n(596 + (x * 7) % 17), n(x + 44))
                     for x in range(44, 1800, 44))
    s.path('M0,640 Q22,600 44,640 ' + hedge + ' V760 H0 Z', fill='#4fb860', stroke='#3f9a50',
           stroke_width=4)
    for x in range(10, 1800, 60):
        s.path('M%s,800 V680 L%s,660 L%s,680 V800 Z' % (n(x), n(x + 16), n(x + 32)),
               fill='#ffffff', **ol('#d8d0e8', 3.5, -0.2))
    for y in (705, 760):
        s.rect(0, y, 1800, 16, fill='#ffffff', **ol('#d8d0e8', 3.5, -0.2))
    s.rect(0, 790, 1800, 210, fill=s.lin(['#8fe07a', '#5fc266']))
    flower_bed(s, 20, 1780, 820, 980, 'photo_bg_1', 60)
    bunting(s, -20, 920, 40, 80, 0)
    bunting(s, 880, 1820, 40, 80, 3)
    for bx, cols in ((330, ('#ff6fb5', '#ffd23f', '#5cc8ff')), (1470, ('#a77bea', '#5fdba0',
                                                                        '#ff9f3a'))):
        for i, c in enumerate(cols):
            balloon(s, bx + (i - 1) * 58, 470 - (i % 2) * 40, c, 1.0)
    gift(s, 480, 900, 90, 70, '#5cc8ff')
    gift(s, 1330, 910, 110, 80, '#ff6fb5', '#ffffff')
    gift(s, 1420, 930, 70, 56, '#ffd23f', '#ff6fb5')
    save(s, 'backdrops', 'photo_bg_1', 'photo background 1: garden party with bunting, '
         'balloons, a picket fence and gifts')
    for k, c in zip('abc', ('#ff6fb5', '#ffd23f', '#5cc8ff')):
        s = Svg(90, 220)
        balloon(s, 45, 56, c, 1.0)
        save(s, 'backdrops', 'photo_bg_1_balloon_' + k, 'floating party balloon to bob and rise',
             (0.5, 0), 'bottom centre (end of the string)')
    s = Svg(600, 400)
    rnd = rng_for('photo_bg_1_confetti')
    cols = RAINBOW + ['#ff6fb5', '#ffffff']
    for i in range(70):
        x, y, c = rnd.uniform(15, 585), rnd.uniform(15, 385), rnd.choice(cols)
        kind = rnd.randrange(3)
        e = dict(stroke=shade(c, -0.3), stroke_width=1.5)
        if kind == 0:
            s.push(chain(R(rnd.uniform(0, 180)), T(x, y)))
            s.rect(-8, -4, 16, 8, rx=2, fill=c, **e)
            s.pop()
        elif kind == 1:
            s.circle(x, y, rnd.uniform(4, 6.5), fill=c, **e)
        else:
            s.path('M%s,%s q6,-8 12,0 t12,0' % (n(x - 12), n(y)), fill='none', stroke=c,
                   stroke_width=4, stroke_linecap='round')
    save(s, 'backdrops', 'photo_bg_1_confetti', 'a patch of confetti to drift down over the '
         'party (repeat several)')


GROUP_NOTES = {
    'backdrops': 'Backgrounds of the salon, the start screen and the photo, with the pieces '
                 'that the photo animations move. salon_room_a/b/c share one wall, moulding and '
                 'panel rhythm and keep every object clear of their side edges, so they can be '
                 'laid side by side in any order (one tile per page). The table sprites keep '
                 'the same top, trim and bottom at both edges and tile with each other. The '
                 'salon tiles draw the wall down to the bottom edge, so the table may sit at any '
                 'height (its top at about y = -1.8 in the play layout).',
    'icons': 'The 21 shelf icons in tool-id order (index i belongs to tool id i), plus the '
             'shadow laid under each.',
    'tools': 'Pictures that follow the finger while a tool works. The pivot is the working '
             'point, which is placed on the finger position.',
    'fx': 'Particles. White sprites are meant to be tinted by the emitter.',
    'decor': 'Decorations: entry 0 of a decoration\'s sprites is the _shelf look, entry 1 the '
             '_worn look (also used while dragged). Worn looks are sized for a head 2.6 units '
             'wide.',
    'ui': 'Buttons, panels and menu art. No sprite carries letters: labels come from the UI '
          'text.',
}


def fmt_units(px):
    return ('%.2f' % (px / 100.0)).rstrip('0').rstrip('.')


def write_catalogue():
    lines = ['# Scene art catalogue', '',
             'Generated by `tools/make_scene_art.py` (run `python3 tools/make_scene_art.py` '
             'from the repository root; the output is deterministic). Every sprite is an SVG '
             'under `assets/sprites/`; its asset name is the path without `.svg`.', '',
             '- World size: the root `width`/`height` at 100 px per world unit.',
             '- Pivot: `data-pivot` as fractions of width and height from the bottom-left '
             'corner; 0.5 0.5 is the centre.', '']
    groups = []
    for g, *_ in CATALOGUE:
        if g not in groups:
            groups.append(g)
    for g in groups:
        lines += ['## %s' % g, '', GROUP_NOTES.get(g, ''), '',
                  '| asset | world size (w x h) | pivot | use |', '|---|---|---|---|']
        for gg, name, w, h, pivot, note, use in CATALOGUE:
            if gg != g:
                continue
            lines.append('| `%s/%s` | %s x %s | %s %s (%s) | %s |' % (
                g, name, fmt_units(w), fmt_units(h), n(pivot[0]), n(pivot[1]), note, use))
        lines.append('')
    with open(DOC, 'w', encoding='utf-8', newline='\n') as fh:
        fh.write('\n'.join(lines))


def main():
    make_salon_tiles()
    make_start_screen()
    make_photo_backdrops()
    make_table()
    make_icons()
    make_tools()
    make_fx()
    make_decor()
    make_ui()
    write_catalogue()


if __name__ == '__main__':
    main()
