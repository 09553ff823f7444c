#!/usr/bin/env python3
"""Draws the six salon characters, the salon chair, the character choice
buttons and the 72 hair strand sprites as SVG, plus the catalogue
docs/art-characters.md.

Pure standard library and deterministic: no randomness at all, so a rerun
rewrites identical files. Sizes are px at 100 px per world unit; pivots are
fractions from the bottom-left corner (data-pivot). Only what the game's SVG
renderer understands is used: paths and basic shapes, linear and radial
gradients given in percentages or user space, strokes, opacity, transforms and
even-odd fill. No clip paths, masks, filters, <use> or <text>: patterns on
clothes are clipped here in Python before they are written.

All heads share one scalp outline so that the single hair layout fits every
character; only the lower face (cheeks, jaw, chin) and the features differ.

Usage: python3 tools/make_character_art.py
"""
import math
import os
import re
from svg_common import attrs, hexc, mix, n, rgb  # noqa: E402,F401

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SPRITES = os.path.join(ROOT, 'assets', 'sprites')
DOC = os.path.join(ROOT, 'docs', 'art-characters.md')
CATALOGUE = []  # (asset name, width px, height px, pivot, note)

# ---------------------------------------------------------------- helpers


def lighten(c, t):
    return mix(c, '#ffffff', t)


def darken(c, t):
    return mix(c, '#1e1018', t)


class Sprite:
    """One SVG file: gradient definitions first, then the drawing in order."""

    def __init__(self, w, h, pivot=(0.5, 0.5)):
        self.w, self.h, self.pivot = w, h, pivot
        self.defs = []
        self.body = []
        self._next = 0

    def _id(self):
        self._next += 1
        return 'g%d' % self._next

    @staticmethod
    def _stops(stops):
        out = []
        for s in stops:
            off, col = s[0], s[1]
            op = s[2] if len(s) > 2 else 1
            out.append('<stop offset="%s%%" stop-color="%s"%s/>' % (
                n(off), col, '' if op == 1 else ' stop-opacity="%s"' % n(op)))
        return ''.join(out)

    def linear(self, stops, x1='0%', y1='0%', x2='0%', y2='100%', user=False):
        gid = self._id()
        units = ' gradientUnits="userSpaceOnUse"' if user else ''
        self.defs.append('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s"%s>%s'
                         '</linearGradient>' % (gid, x1, y1, x2, y2, units,
                                                self._stops(stops)))
        return 'url(#%s)' % gid

    def radial(self, stops, cx='50%', cy='50%', r='50%', user=False):
        gid = self._id()
        units = ' gradientUnits="userSpaceOnUse"' if user else ''
        self.defs.append('<radialGradient id="%s" cx="%s" cy="%s" r="%s"%s>%s'
                         '</radialGradient>' % (gid, cx, cy, r, units, self._stops(stops)))
        return 'url(#%s)' % gid

    def add(self, tag, **a):
        # round joins everywhere: a miter on a sharp turn makes a spike
        if 'stroke' in a and 'stroke_linejoin' not in a:
            a['stroke_linejoin'] = 'round'
        self.body.append('<%s %s/>' % (tag, attrs(a)))

    def open(self, **a):
        self.body.append('<g %s>' % attrs(a))

    def close(self):
        self.body.append('</g>')

    def text(self):
        head = ('<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" '
                'viewBox="0 0 %s %s" data-pivot="%s %s">' % (
                    n(self.w), n(self.h), n(self.w), n(self.h),
                    n(self.pivot[0]), n(self.pivot[1])))
        parts = ['<?xml version="1.0" encoding="UTF-8"?>', head]
        if self.defs:
            parts.append('<defs>' + ''.join(self.defs) + '</defs>')
        parts.extend(self.body)
        parts.append('</svg>')
        return '\n'.join(parts) + '\n'


def save(sprite, name, note):
    path = os.path.join(SPRITES, name + '.svg')
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w', encoding='utf-8', newline='\n') as fh:
        fh.write(sprite.text())
    CATALOGUE.append((name, sprite.w, sprite.h, sprite.pivot, note))


def ol(col, w=4):
    """Soft outline: a darker stroke of the fill colour, round joins."""
    return dict(stroke=col, stroke_width=w, stroke_linejoin='round', stroke_linecap='round')


# ---------------------------------------------------------------- geometry


def cubic(p0, p1, p2, p3, steps):
    out = []
    for i in range(1, steps + 1):
        t = i / steps
        u = 1 - t
        a, b, c, d = u * u * u, 3 * u * u * t, 3 * u * t * t, t * t * t
        out.append((a * p0[0] + b * p1[0] + c * p2[0] + d * p3[0],
                    a * p0[1] + b * p1[1] + c * p2[1] + d * p3[1]))
    return out


def chain(start, segs, steps=16):
    """Polygon from a start point and cubic segments (c1, c2, end) or lines (end,)."""
    pts = [start]
    for s in segs:
        if len(s) == 1:
            pts.append(s[0])
        else:
            pts.extend(cubic(pts[-1], s[0], s[1], s[2], steps))
    return pts


def poly_d(pts, closed=True):
    d = 'M' + ' L'.join('%s %s' % (n(x), n(y)) for x, y in pts)
    return d + (' Z' if closed else '')


def smooth_d(pts, closed=False, tension=1.0):
    """Catmull-Rom spline through the points, written as cubic Beziers."""
    if len(pts) < 3:
        return poly_d(pts, closed)
    m = len(pts)
    d = ['M%s %s' % (n(pts[0][0]), n(pts[0][1]))]
    last = m if closed else m - 1
    for i in range(last):
        p0 = pts[(i - 1) % m] if (closed or i > 0) else pts[i]
        p1 = pts[i]
        p2 = pts[(i + 1) % m]
        p3 = pts[(i + 2) % m] if (closed or i + 2 < m) else p2
        k = tension / 6.0
        c1 = (p1[0] + (p2[0] - p0[0]) * k, p1[1] + (p2[1] - p0[1]) * k)
        c2 = (p2[0] - (p3[0] - p1[0]) * k, p2[1] - (p3[1] - p1[1]) * k)
        d.append('C%s %s %s %s %s %s' % (n(c1[0]), n(c1[1]), n(c2[0]), n(c2[1]),
                                         n(p2[0]), n(p2[1])))
    return ' '.join(d) + (' Z' if closed else '')


def clip_half(poly, a, b, c):
    """Sutherland-Hodgman against the half plane a*x + b*y + c >= 0."""
    out = []
    m = len(poly)
    for i in range(m):
        p, q = poly[i], poly[(i + 1) % m]
        fp = a * p[0] + b * p[1] + c
        fq = a * q[0] + b * q[1] + c
        if fp >= 0:
            out.append(p)
        if (fp >= 0) != (fq >= 0):
            t = fp / (fp - fq)
            out.append((p[0] + (q[0] - p[0]) * t, p[1] + (q[1] - p[1]) * t))
    return out


def area(poly):
    s = 0
    for i in range(len(poly)):
        x0, y0 = poly[i]
        x1, y1 = poly[(i + 1) % len(poly)]
        s += x0 * y1 - x1 * y0
    return s / 2


def clip_convex(poly, window):
    """Clips any polygon by a convex window polygon."""
    sign = 1 if area(window) > 0 else -1
    out = poly
    m = len(window)
    for i in range(m):
        (x0, y0), (x1, y1) = window[i], window[(i + 1) % m]
        # inside is to the left of each edge for a positive-area window
        a, b = -(y1 - y0) * sign, (x1 - x0) * sign
        c = -(a * x0 + b * y0)
        out = clip_half(out, a, b, c)
        if not out:
            break
    return out


def inside(poly, p):
    x, y = p
    hit = False
    m = len(poly)
    for i in range(m):
        (x0, y0), (x1, y1) = poly[i], poly[(i + 1) % m]
        if (y0 > y) != (y1 > y):
            if x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
                hit = not hit
    return hit


def edge_dist(poly, p):
    best = 1e9
    m = len(poly)
    for i in range(m):
        (x0, y0), (x1, y1) = poly[i], poly[(i + 1) % m]
        dx, dy = x1 - x0, y1 - y0
        L = dx * dx + dy * dy
        t = 0 if L == 0 else max(0, min(1, ((p[0] - x0) * dx + (p[1] - y0) * dy) / L))
        ex, ey = x0 + dx * t - p[0], y0 + dy * t - p[1]
        best = min(best, math.hypot(ex, ey))
    return best


def fits(poly, p, r):
    return inside(poly, p) and edge_dist(poly, p) >= r


def circle_poly(cx, cy, r, k=48):
    return [(cx + r * math.cos(2 * math.pi * i / k), cy + r * math.sin(2 * math.pi * i / k))
            for i in range(k)]


def star_pts(cx, cy, r, inner=0.45, rot=-90):
    pts = []
    for i in range(10):
        a = math.radians(rot + i * 36)
        rr = r if i % 2 == 0 else r * inner
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return pts


def heart_d(cx, cy, s):
    """A small heart about 2s wide, centred on (cx, cy)."""
    return ('M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s C%s %s %s %s %s %s '
            'C%s %s %s %s %s %s Z') % tuple(n(v) for v in (
                cx, cy + s * 0.9,
                cx - s * 0.4, cy + s * 0.55, cx - s * 1.05, cy + s * 0.15, cx - s, cy - s * 0.35,
                cx - s * 0.95, cy - s * 0.95, cx - s * 0.2, cy - s * 1.0, cx, cy - s * 0.45,
                cx + s * 0.2, cy - s * 1.0, cx + s * 0.95, cy - s * 0.95, cx + s, cy - s * 0.35,
                cx + s * 1.05, cy + s * 0.15, cx + s * 0.4, cy + s * 0.55, cx, cy + s * 0.9))


def flower(sp, cx, cy, r, petal, centre):
    for k in range(5):
        a = math.radians(-90 + k * 72)
        sp.add('circle', cx=cx + math.cos(a) * r * 0.62, cy=cy + math.sin(a) * r * 0.62,
               r=r * 0.45, fill=petal)
    sp.add('circle', cx=cx, cy=cy, r=r * 0.36, fill=centre)


# ---------------------------------------------------------------- palettes

# Hair colour ids are fixed by the game: base, highlight, dark edge, deep shadow.
HAIR = [
    dict(name='chestnut brown', base='#8c4f2b', light='#c9854f', dark='#55290f', deep='#6b3a1d'),
    dict(name='bubblegum pink', base='#ff78b6', light='#ffc4e0', dark='#c83a80', deep='#e0559a'),
    dict(name='sky blue', base='#45b4f2', light='#aee4ff', dark='#1f72b8', deep='#3192d6'),
    dict(name='lavender purple', base='#a77ae3', light='#dcc4fa', dark='#6c40ad', deep='#8a5cc8'),
    dict(name='golden blonde', base='#f0bd4a', light='#ffe8a0', dark='#b47a1e', deep='#d39d34'),
    dict(name='mint green', base='#4fd4a2', light='#b6f5da', dark='#1f9470', deep='#38b588'),
    dict(name='black', base='#2a2a35', light='#6a7a94', dark='#0e0d14', deep='#1c1b25'),
    dict(name='ginger', base='#e2642a', light='#ffab6e', dark='#a43b12', deep='#c24e1c'),
]

# The six characters. Hair colour and curl are the ones they start with.
CHARS = [
    dict(desc='camera character: the child frames their own face in it; drawn here as a '
              'cheerful five-year-old for when no camera picture is there',
         skin='#f5c39b', line='#c98a62', iris='#7a4a26', hair=0, curl=0, shoulders=0.92,
         jaw=(196, 238, 262, 40), ears=(20, 28), mouth='open', lashes=False, brows='soft',
         freckles=False, cheek=('#ff8a8a', 0.45, 21, 13), nose='button',
         cape='#22c1c3', cape_pat='stars', cape_ink='#ffffff',
         shirt='#ffd447', shirt_pat='stripes', shirt_ink='#ff9a3c', legs='#4d78c9',
         badge='#bff0ee'),
    dict(desc='boy of about six, fair skin, freckles, blue eyes',
         skin='#ffe0cb', line='#dc9f82', iris='#3b8ddb', hair=0, curl=0, shoulders=0.95,
         jaw=(194, 236, 262, 38), ears=(23, 31), mouth='grin', lashes=False, brows='arch',
         freckles=True, cheek=('#ff8f8f', 0.4, 20, 12), nose='button',
         cape='#3f7fea', cape_pat='pinstripes', cape_ink='#ffffff',
         shirt='#63c85b', shirt_pat='dots', shirt_ink='#ffffff', legs='#c8a46e',
         badge='#c4dcff'),
    dict(desc='girl of about seven, tan skin, green eyes, wavy golden hair',
         skin='#e2a673', line='#b06f43', iris='#4c9a4a', hair=4, curl=1, shoulders=0.93,
         jaw=(192, 234, 262, 36), ears=(20, 28), mouth='teeth', lashes=True, brows='soft',
         freckles=False, cheek=('#ff7b6b', 0.42, 20, 12), nose='button',
         cape='#b58bea', cape_pat='hearts', cape_ink='#ffffff',
         shirt='#ff8db7', shirt_pat='dots', shirt_ink='#ffffff', legs='#ff6f6f',
         badge='#e8d8ff'),
    dict(desc='boy of about nine, dark brown skin, big grin',
         skin='#8a5636', line='#5c321c', iris='#3b2314', hair=6, curl=0, shoulders=1.0,
         jaw=(188, 226, 262, 34), ears=(21, 29), mouth='bigteeth', lashes=False,
         brows='bold', freckles=False, cheek=('#c9605a', 0.35, 20, 11), nose='wide',
         cape='#ff9a2e', cape_pat='dots', cape_ink='#fff3c4',
         shirt='#2f4c8f', shirt_pat='stripes', shirt_ink='#7fc8f8', legs='#6e7482',
         badge='#ffe0b8'),
    dict(desc='girl of about eight, deep brown skin, curly black hair, star earrings',
         skin='#5e3822', line='#3a1f10', iris='#5a3418', hair=6, curl=2, shoulders=0.95,
         jaw=(192, 232, 262, 36), ears=(20, 28), mouth='lips', lashes=True, brows='soft',
         freckles=False, cheek=('#d0606a', 0.38, 21, 12), nose='wide', earrings=True,
         cape='#3ccb9a', cape_pat='flowers', cape_ink='#ffffff',
         shirt='#f2545b', shirt_pat='stripes', shirt_ink='#ffffff', legs='#ffc93c',
         badge='#c8f3df'),
    dict(desc='toddler of about two, light brown skin, round rosy cheeks, curly black hair',
         skin='#c98b5c', line='#925a34', iris='#4a2c18', hair=6, curl=2, shoulders=0.84,
         jaw=(214, 252, 276, 46), ears=(19, 26), mouth='toddler', lashes=False,
         brows='tiny', freckles=False, cheek=('#ff6f7a', 0.6, 27, 18), nose='tiny',
         cape='#ffd966', cape_pat='confetti', cape_ink='#ff6fa8',
         shirt='#7fc8f8', shirt_pat='dots', shirt_ink='#ffffff', legs='#7fc8f8',
         badge='#fff0b8', collar=-10),
]

# ---------------------------------------------------------------- head geometry
# Head sprite: 280 x 290 px, pivot at the chin (bottom centre). All heads share
# the scalp: a circle of radius 122 around (140, 132), so the one strand layout
# fits every character.
HEAD_W, HEAD_H = 280, 290
HCX, HCY, HR = 140, 132, 122
CHIN_Y = 287
EYE_Y, EYE_DX = 167, 56          # eye centres: (140 +- 56, 167) in head px
EYE_RX, EYE_RY = 37, 31          # eye whites
PUPIL_RX, PUPIL_RY = 12, 15      # iris of the pupils sprite
PUPIL_W, PUPIL_H = 140, 36
MASK_HOLE = (140, 172, 92, 104)  # cx, cy, rx, ry of the face hole in mask_0


def face_outline(jaw):
    """Closed path of the face: the shared scalp arc and a per-character jaw.
    jaw = (y of the first cheek control, x of the second control on the right,
    its y, half width of the chin)."""
    a, bx, by, ch = jaw
    L = 2 * HCX - bx
    return ('M%d %d A%d %d 0 0 1 %d %d C%d %d %d %d %d %d C%s %d %s %d %d %d '
            'C%d %d %d %d %d %d Z') % (
        HCX - HR, HCY, HR, HR, HCX + HR, HCY,
        HCX + HR, a, bx, by, HCX + ch, CHIN_Y - 4,
        n(HCX + ch * 0.45), CHIN_Y + 1, n(HCX - ch * 0.45), CHIN_Y + 1, HCX - ch, CHIN_Y - 4,
        L, by, HCX - HR, a, HCX - HR, HCY)


def scalp_cap_d(curl):
    """The short hair base over the scalp. Its lower edge is the hairline;
    curly heads get a bumpy hairline, wavy ones a softly rippled one."""
    R = HR + 3
    outer = 'M%d 166 L%d %d A%d %d 0 0 1 %d %d L%d 166' % (
        HCX - R, HCX - R, HCY, R, R, HCX + R, HCY, HCX + R)
    # right sideburn and temple, the forehead hairline, the left temple and sideburn
    pts = [(HCX + R, 166), (HCX + 112, 170), (HCX + 106, 150), (HCX + 102, 112)]
    for i in range(0, 21):
        t = i / 20
        x = HCX + 100 - 200 * t
        y = 84 + 26 * (2 * t - 1) ** 2   # highest over the middle of the forehead
        if curl == 2:
            y += 6 * math.sin(t * math.pi * 10) ** 2
        elif curl == 1:
            y += 3 * math.sin(t * math.pi * 5)
        pts.append((x, y))
    pts += [(HCX - 102, 112), (HCX - 106, 150), (HCX - 112, 170), (HCX - R, 166)]
    inner = smooth_d(pts)
    return outer + ' L' + inner[1:] + ' Z'


# ---------------------------------------------------------------- heads


def draw_ears(sp, c, fill):
    erx, ery = c['ears']
    for side in (-1, 1):
        ex = HCX + side * (HR - 2)
        ey = 190
        sp.add('ellipse', cx=ex, cy=ey, rx=erx, ry=ery, fill=fill, **ol(c['line'], 4))
        sp.add('path', d='M%s %s C%s %s %s %s %s %s' % (
            n(ex + side * erx * 0.35), n(ey - ery * 0.55),
            n(ex + side * erx * 0.05), n(ey - ery * 0.2),
            n(ex + side * erx * 0.55), n(ey + ery * 0.15),
            n(ex + side * erx * 0.1), n(ey + ery * 0.5)),
            fill='none', **ol(darken(c['skin'], 0.25), 3.5))
        if c.get('earrings'):
            sp.add('path', d=poly_d(star_pts(ex + side * 2, ey + ery + 6, 8)),
                   fill='#ffd23f', **ol('#d89a12', 2))


def draw_eye_whites(sp, c):
    ink = '#2a1a22'
    for side in (-1, 1):
        ex = HCX + side * EYE_DX
        sp.add('ellipse', cx=ex, cy=EYE_Y, rx=EYE_RX, ry=EYE_RY, fill='#ffffff',
               stroke='#c3cddb', stroke_width=2.5)
        # a light blue shade under the upper lid gives the eyeball volume
        sp.add('path', d='M%s %s A%d %d 0 0 1 %s %s C%s %s %s %s %s %s Z' % (
            n(ex - EYE_RX + 1), n(EYE_Y - 4), EYE_RX - 1, EYE_RY - 1, n(ex + EYE_RX - 1),
            n(EYE_Y - 4), n(ex + EYE_RX * 0.5), n(EYE_Y - 18), n(ex - EYE_RX * 0.5),
            n(EYE_Y - 18), n(ex - EYE_RX + 1), n(EYE_Y - 4)),
            fill='#dfe8f5')
        # upper lid line, a little thicker at the outer corner
        sp.add('path', d='M%s %s A%d %d 0 0 1 %s %s' % (
            n(ex - EYE_RX * 0.97), n(EYE_Y - 7), EYE_RX, EYE_RY, n(ex + EYE_RX * 0.97),
            n(EYE_Y - 7)), fill='none', **ol(ink, 4.5))
        if c['lashes']:
            ox = ex + side * EYE_RX * 0.9
            for dx, dy, lx, ly in ((0, -10, 11, -7), (-6, -18, 6, -14), (-15, -24, -2, -17)):
                bx = ox + side * dx
                by = EYE_Y + dy
                sp.add('path', d='M%s %s Q%s %s %s %s' % (
                    n(bx), n(by), n(bx + side * lx * 0.4), n(by + ly * 0.1 - 4),
                    n(bx + side * lx), n(by + ly * 0.4 - 3)),
                    fill='none', **ol(ink, 3.5))


def draw_brows(sp, c):
    col = darken(HAIR[c['hair']]['base'], 0.25)
    style = c['brows']
    for side in (-1, 1):
        ex = HCX + side * EYE_DX
        if style == 'bold':
            pts = [(ex - side * 30, EYE_Y - 42), (ex - side * 4, EYE_Y - 54),
                   (ex + side * 30, EYE_Y - 46)]
            w = 9
        elif style == 'arch':
            pts = [(ex - side * 28, EYE_Y - 44), (ex + side * 2, EYE_Y - 56),
                   (ex + side * 28, EYE_Y - 46)]
            w = 7
        elif style == 'tiny':
            pts = [(ex - side * 18, EYE_Y - 44), (ex + side * 2, EYE_Y - 50),
                   (ex + side * 20, EYE_Y - 45)]
            w = 6
            col = mix(col, c['skin'], 0.3)
        else:
            pts = [(ex - side * 26, EYE_Y - 44), (ex + side * 2, EYE_Y - 53),
                   (ex + side * 28, EYE_Y - 46)]
            w = 7
        sp.add('path', d='M%s %s Q%s %s %s %s' % (n(pts[0][0]), n(pts[0][1]), n(pts[1][0]),
                                                 n(pts[1][1] - 4), n(pts[2][0]), n(pts[2][1])),
               fill='none', **ol(col, w))


def draw_nose(sp, c):
    nl = darken(c['skin'], 0.28)
    y = 212
    if c['nose'] == 'wide':
        sp.add('path', d='M%d %d Q%d %d %d %d Q%d %d %d %d' % (
            HCX - 16, y - 4, HCX - 12, y + 7, HCX, y + 6, HCX + 12, y + 7, HCX + 16, y - 4),
            fill='none', **ol(nl, 4))
    elif c['nose'] == 'tiny':
        sp.add('path', d='M%d %d Q%d %d %d %d' % (HCX - 7, y - 1, HCX, y + 6, HCX + 7, y - 1),
               fill='none', **ol(nl, 4))
    else:
        sp.add('path', d='M%d %d Q%d %d %d %d' % (HCX - 10, y - 3, HCX, y + 8, HCX + 10, y - 3),
               fill='none', **ol(nl, 4))
    sp.add('ellipse', cx=HCX - 3, cy=y - 8, rx=5, ry=3.5, fill='#ffffff', opacity=0.35)


def draw_mouth(sp, c):
    lip = '#6e2230'
    mouth_in = '#8a2a36'
    tongue = '#ff8a8a'
    y = 242
    kind = c['mouth']
    if kind == 'grin':
        sp.add('path', d='M%d %d Q%d %d %d %d' % (HCX - 30, y - 6, HCX, y + 24, HCX + 30, y - 6),
               fill='none', **ol(lip, 5.5))
        for side in (-1, 1):
            sp.add('path', d='M%d %d Q%d %d %d %d' % (
                HCX + side * 34, y - 11, HCX + side * 30, y - 6, HCX + side * 34, y - 1),
                fill='none', **ol(lip, 3.5))
        return
    if kind == 'toddler':
        w, h = 20, 26
    elif kind == 'bigteeth':
        w, h = 34, 26
    elif kind == 'lips':
        w, h = 28, 20
    else:
        w, h = 28, 24
    d = 'M%d %d Q%d %d %d %d C%s %s %s %s %d %d Z' % (
        HCX - w, y - 6, HCX, y + 0, HCX + w, y - 6,
        n(HCX + w * 0.75), n(y + h), n(HCX - w * 0.75), n(y + h), HCX - w, y - 6)
    sp.add('path', d=d, fill=mouth_in, **ol(lip, 4.5))
    # tongue
    sp.add('path', d='M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z' % (
        n(HCX - w * 0.55), n(y + h * 0.62), n(HCX - w * 0.35), n(y + h * 0.2),
        n(HCX + w * 0.35), n(y + h * 0.2), n(HCX + w * 0.55), n(y + h * 0.62),
        n(HCX + w * 0.35), n(y + h * 0.78), n(HCX - w * 0.35), n(y + h * 0.78),
        n(HCX - w * 0.55), n(y + h * 0.62)), fill=tongue)
    if kind in ('teeth', 'bigteeth'):
        tw = w * (0.8 if kind == 'teeth' else 0.88)
        sp.add('path', d='M%s %s Q%d %d %s %s L%s %s Q%d %d %s %s Z' % (
            n(HCX - tw), n(y - 4), HCX, y + 1, n(HCX + tw), n(y - 4),
            n(HCX + tw * 0.9), n(y + 3), HCX, y + 9, n(HCX - tw * 0.9), n(y + 3)),
            fill='#ffffff')
    if kind == 'toddler':
        # two little front teeth
        for side in (-1, 1):
            sp.add('rect', x=HCX + (0 if side > 0 else -8), y=y - 4, width=8, height=7, rx=2,
                   fill='#ffffff')
    sp.add('path', d=d, fill='none', **ol(lip, 4.5))
    if kind == 'lips':
        sp.add('path', d='M%d %d Q%d %d %d %d' % (HCX - w - 2, y - 7, HCX, y - 13, HCX + w + 2,
                                                 y - 7), fill='none', **ol('#a84a52', 3))


def draw_cheeks(sp, c):
    col, op, rx, ry = c['cheek']
    for side in (-1, 1):
        sp.add('ellipse', cx=HCX + side * 80, cy=218, rx=rx, ry=ry, fill=col, opacity=op)
        sp.add('ellipse', cx=HCX + side * 80 - 6, cy=214, rx=rx * 0.25, ry=ry * 0.25,
               fill='#ffffff', opacity=0.45)
    if c['freckles']:
        fc = darken(c['skin'], 0.3)
        for side in (-1, 1):
            for dx, dy in ((52, 196), (64, 204), (48, 208), (72, 194), (60, 214)):
                sp.add('circle', cx=HCX + side * dx, cy=dy, r=2.6, fill=fc, opacity=0.8)


def skin_fill(sp, c):
    return sp.radial([(0, lighten(c['skin'], 0.14)), (62, c['skin']),
                      (100, darken(c['skin'], 0.1))], cx=HCX, cy=150, r=170, user=True)


def draw_cap(sp, c, hair_id=None, curl=None):
    hc = HAIR[c['hair'] if hair_id is None else hair_id]
    cu = c['curl'] if curl is None else curl
    fill = sp.linear([(0, hc['base']), (55, hc['deep']), (100, mix(hc['deep'], hc['dark'], 0.4))])
    d = scalp_cap_d(cu)
    sp.add('path', d=d, fill=fill, **ol(hc['dark'], 4))
    # a few soft strand lines so the base reads as hair, not a helmet
    for k in range(-3, 4):
        x0 = HCX + k * 26
        sp.add('path', d='M%s %s Q%s %s %s %s' % (
            n(x0 * 0.55 + HCX * 0.45), n(24 + abs(k) * 4), n(x0 + k * 6), n(50),
            n(x0 + k * 9), n(88 + abs(k) * 6)),
            fill='none', stroke=hc['light'], stroke_width=3, stroke_linecap='round',
            opacity=0.35)


def head_sprite(ci):
    c = CHARS[ci]
    sp = Sprite(HEAD_W, HEAD_H, (0.5, 0))
    sf = skin_fill(sp, c)
    draw_ears(sp, c, sf)
    sp.add('path', d=face_outline(c['jaw']), fill=sf, **ol(c['line'], 5))
    draw_cheeks(sp, c)
    draw_eye_whites(sp, c)
    draw_brows(sp, c)
    draw_nose(sp, c)
    draw_mouth(sp, c)
    draw_cap(sp, c)
    return sp


def pupils_sprite(ci):
    c = CHARS[ci]
    sp = Sprite(PUPIL_W, PUPIL_H, (0.5, 0.5))
    cy = PUPIL_H / 2
    iris = sp.radial([(0, lighten(c['iris'], 0.35)), (60, c['iris']),
                      (100, darken(c['iris'], 0.35))], cx='50%', cy='60%', r='60%')
    for side in (-1, 1):
        cx = PUPIL_W / 2 + side * EYE_DX
        sp.add('ellipse', cx=cx, cy=cy, rx=PUPIL_RX, ry=PUPIL_RY, fill=iris,
               stroke=darken(c['iris'], 0.55), stroke_width=2)
        sp.add('ellipse', cx=cx, cy=cy + 1, rx=PUPIL_RX * 0.55, ry=PUPIL_RY * 0.58,
               fill='#140c10')
        sp.add('circle', cx=cx + 4, cy=cy - 6, r=4.2, fill='#ffffff')
        sp.add('circle', cx=cx - 4.5, cy=cy + 6, r=1.8, fill='#ffffff', opacity=0.85)
    return sp


def mask_sprite():
    """Cardboard cut-out frame for the camera character: the face area is a
    hole (even-odd fill) so the camera picture placed behind shows through."""
    c = CHARS[0]
    sp = Sprite(HEAD_W, HEAD_H, (0.5, 0))
    band = '#ff5fa2'
    band_dark = '#c8306f'
    band_light = '#ffb3d3'
    # round teddy ears on the hairband, behind everything else
    for side in (-1, 1):
        ex, ey = HCX + side * 94, 46
        sp.add('circle', cx=ex, cy=ey, r=36, fill=band, **ol(band_dark, 5))
        sp.add('circle', cx=ex, cy=ey + 2, r=20, fill=band_light)
    sf = skin_fill(sp, c)
    draw_ears(sp, c, sf)
    hx, hy, hrx, hry = MASK_HOLE
    hole = 'M%d %d A%d %d 0 1 0 %d %d A%d %d 0 1 0 %d %d Z' % (
        hx - hrx, hy, hrx, hry, hx + hrx, hy, hrx, hry, hx - hrx, hy)
    sp.add('path', d=face_outline(c['jaw']) + ' ' + hole, fill=sf, fill_rule='evenodd',
           **ol(c['line'], 5))
    # the cut edge: a darker rim and a thin light bevel around the hole
    sp.add('ellipse', cx=hx, cy=hy, rx=hrx + 2, ry=hry + 2, fill='none',
           stroke=darken(c['skin'], 0.3), stroke_width=5)
    sp.add('ellipse', cx=hx, cy=hy, rx=hrx + 7, ry=hry + 7, fill='none',
           stroke='#ffffff', stroke_width=3, opacity=0.6)
    # the hairband/cap over the scalp, with a thick rolled rim
    R = HR + 3
    cap = 'M%d %d A%d %d 0 0 1 %d %d C%d %d %d %d %d %d C%d %d %d %d %d %d Z' % (
        HCX - R, HCY - 8, R, R, HCX + R, HCY - 8,
        HCX + R - 10, 96, HCX + 70, 74, HCX, 72, HCX - 70, 74, HCX - R + 10, 96,
        HCX - R, HCY - 8)
    sp.add('path', d=cap, fill=sp.linear([(0, lighten(band, 0.2)), (100, band)]),
           **ol(band_dark, 5))
    rim = 'M%d %d C%d %d %d %d %d %d C%d %d %d %d %d %d L%d %d C%d %d %d %d %d %d ' \
          'C%d %d %d %d %d %d Z' % (
              HCX - R + 2, HCY - 12, HCX - 96, 80, HCX - 60, 66, HCX, 64,
              HCX + 60, 66, HCX + 96, 80, HCX + R - 2, HCY - 12,
              HCX + R - 6, HCY + 12, HCX + 92, 104, HCX + 56, 90, HCX, 90,
              HCX - 56, 90, HCX - 92, 104, HCX - R + 6, HCY + 12)
    sp.add('path', d=rim, fill='#ffd23f', **ol('#d99a14', 4))
    for k in range(-3, 4):
        t = k / 3.5
        x = HCX + t * 104
        y = 77 + 22 * t * t
        sp.add('path', d=poly_d(star_pts(x, y, 8, rot=-90 + k * 6)), fill='#ffffff',
               opacity=0.9)
    for x, y in ((HCX - 40, 40), (HCX + 40, 40), (HCX, 28), (HCX - 80, 84 - 20),
                 (HCX + 80, 64)):
        sp.add('circle', cx=x, cy=y, r=6, fill='#ffffff', opacity=0.8)
    return sp


# ---------------------------------------------------------------- bodies
BODY_W, BODY_H, NECK_Y = 340, 500, 40   # NECK_Y: px from the top to the neck point


def pattern_points(poly, spacing, r, ymin=0, hexagonal=True, margin=6):
    xs = [p[0] for p in poly]
    ys = [p[1] for p in poly]
    out = []
    row = 0
    y = min(ys) + spacing * 0.5
    while y < max(ys):
        off = spacing * 0.5 if (hexagonal and row % 2) else 0
        x = min(xs) + spacing * 0.25 + off
        while x < max(xs):
            if y >= ymin and fits(poly, (x, y), r + margin):
                out.append((x, y))
            x += spacing
        y += spacing * 0.87
        row += 1
    return out


def draw_pattern(sp, poly, kind, ink, ymin=0, margin=6):
    if kind == 'stars':
        for i, (x, y) in enumerate(pattern_points(poly, 50, 11, ymin, margin=margin)):
            sp.add('path', d=poly_d(star_pts(x, y, 11, rot=-90 + (i % 3 - 1) * 12)), fill=ink,
                   opacity=0.92)
    elif kind == 'dots':
        for x, y in pattern_points(poly, 40, 8, ymin, margin=margin):
            sp.add('circle', cx=x, cy=y, r=8, fill=ink, opacity=0.9)
    elif kind == 'hearts':
        for x, y in pattern_points(poly, 48, 11, ymin, margin=margin):
            sp.add('path', d=heart_d(x, y, 10), fill=ink, opacity=0.92)
    elif kind == 'flowers':
        for i, (x, y) in enumerate(pattern_points(poly, 54, 13, ymin, margin=margin)):
            flower(sp, x, y, 13, ink, '#ffd23f' if i % 2 else '#ff8fb1')
    elif kind == 'confetti':
        cols = ['#ff6fa8', '#45b4f2', '#4fd4a2', '#ffffff', '#a77ae3']
        for i, (x, y) in enumerate(pattern_points(poly, 32, 6, ymin, margin=margin)):
            sp.add('circle', cx=x, cy=y, r=6, fill=cols[i % len(cols)], opacity=0.95)
    elif kind == 'pinstripes':
        xs = [p[0] for p in poly]
        x = min(xs) + 14
        while x < max(xs):
            band = [(x - 3, ymin), (x + 3, ymin), (x + 3, 2000), (x - 3, 2000)]
            piece = clip_convex(poly, band)
            if len(piece) >= 3 and abs(area(piece)) > 20:
                sp.add('path', d=poly_d(piece), fill=ink, opacity=0.75)
            x += 28
    elif kind == 'stripes':
        ys = [p[1] for p in poly]
        y = max(ymin, min(ys)) + 8
        while y < max(ys):
            band = [(-100, y), (1000, y), (1000, y + 15), (-100, y + 15)]
            piece = clip_convex(poly, band)
            if len(piece) >= 3 and abs(area(piece)) > 20:
                sp.add('path', d=poly_d(piece), fill=ink, opacity=0.9)
            y += 36


def body_sprite(ci):
    c = CHARS[ci]
    s = c['shoulders']
    X = BODY_W / 2
    sp = Sprite(BODY_W, BODY_H, (0.5, (BODY_H - NECK_Y) / BODY_H))
    skin = c['skin']
    line = c['line']
    sf = sp.linear([(0, darken(skin, 0.12)), (50, skin), (100, darken(skin, 0.12))],
                   x1='0%', y1='0%', x2='100%', y2='0%')

    # neck, reaching up behind the chin so a tilted head never shows a gap
    sp.add('rect', x=X - 34, y=0, width=68, height=110, fill=sf)
    sp.add('path', d='M%s 0 L%s 100 M%s 0 L%s 100' % (n(X - 34), n(X - 34), n(X + 34),
                                                       n(X + 34)),
           fill='none', **ol(line, 4))
    sp.add('ellipse', cx=X, cy=NECK_Y + 4, rx=36, ry=14, fill=darken(skin, 0.35), opacity=0.35)

    # torso in the character's own shirt
    w1, w2 = 152 * s, 142 * s
    torso = chain((X - 40, 70), [
        ((X - 90 * s, 72), (X - 150 * s, 90), (X - w1, 150)),
        ((X - 154 * s, 260), (X - 146 * s, 380), (X - w2, BODY_H + 2)),
        ((X + w2, BODY_H + 2),),
        ((X + 146 * s, 380), (X + 154 * s, 260), (X + w1, 150)),
        ((X + 150 * s, 90), (X + 90 * s, 72), (X + 40, 70))], steps=14)
    shirt = c['shirt']
    sp.add('path', d=poly_d(torso), fill=sp.linear(
        [(0, darken(shirt, 0.15)), (30, shirt), (70, shirt), (100, darken(shirt, 0.15))],
        x1='0%', y1='0%', x2='100%', y2='0%'), **ol(darken(shirt, 0.35), 4))
    draw_pattern(sp, torso, c['shirt_pat'], c['shirt_ink'], ymin=280)
    # lap: trousers or skirt over the bottom of the torso
    lap = clip_convex(torso, [(-10, 452), (400, 452), (400, 600), (-10, 600)])
    legs = c['legs']
    sp.add('path', d=poly_d(lap), fill=legs, **ol(darken(legs, 0.35), 4))
    sp.add('path', d='M%s 462 L%s 500' % (n(X), n(X)), fill='none', **ol(darken(legs, 0.3), 3))

    # arms resting: sleeves from under the cape to the hands in the lap; the
    # left arm is drawn and mirrored for the right one
    cuff_col = mix(shirt, c['shirt_ink'], 0.6)
    for side in (-1, 1):
        sp.open(transform=None if side < 0 else 'matrix(-1 0 0 1 %s 0)' % n(BODY_W))
        sh = (X - 128 * s, 150)
        el = (X - 136 * s, 345)
        ctrl = (X - 128 * s, 440)
        wr = (X - 74, 440)
        d = 'M%s %s C%s %s %s %s %s %s Q%s %s %s %s' % (
            n(sh[0]), n(sh[1]), n(sh[0] - 6), n(220), n(el[0] - 4), n(280),
            n(el[0]), n(el[1]), n(ctrl[0]), n(ctrl[1]), n(wr[0]), n(wr[1]))
        sp.add('path', d=d, fill='none', stroke=darken(shirt, 0.35), stroke_width=54,
               stroke_linecap='round', stroke_linejoin='round')
        sp.add('path', d=d, fill='none', stroke=shirt, stroke_width=46,
               stroke_linecap='round', stroke_linejoin='round')
        hx, hy = wr[0] + 22, wr[1] - 2
        # hand: a soft mitten, thumb on top, fingers toward the middle
        sp.add('ellipse', cx=hx, cy=hy, rx=25, ry=19, fill=sf, **ol(line, 4))
        sp.add('ellipse', cx=hx + 2, cy=hy - 15, rx=11, ry=7, fill=skin,
               transform='rotate(-12 %s %s)' % (n(hx + 2), n(hy - 15)), **ol(line, 3))
        for k in range(3):
            fy = hy - 2 + k * 7
            sp.add('path', d='M%s %s L%s %s' % (n(hx + 11 - k * 2), n(fy), n(hx + 20 - k * 3),
                                                n(fy)),
                   fill='none', **ol(darken(skin, 0.3), 2.5))
        sp.add('ellipse', cx=hx - 6, cy=hy - 4, rx=9, ry=5, fill='#ffffff', opacity=0.25)
        # cuff band round the wrist
        sp.add('rect', x=wr[0] - 9, y=wr[1] - 26, width=16, height=52, rx=7, fill=cuff_col,
               **ol(darken(shirt, 0.35), 3.5))
        sp.close()

    # the salon cape over shoulders and upper arms
    cw = 165 * s
    cape = chain((X - 46, 74), [
        ((X - 110 * s, 76), (X - 160 * s, 110), (X - 163 * s, 170)),
        ((X - 166 * s, 220), (X - cw, 270), (X - 160 * s, 305)),
        ((X - 100 * s, 322), (X - 40, 330), (X, 330)),
        ((X + 40, 330), (X + 100 * s, 322), (X + 160 * s, 305)),
        ((X + cw, 270), (X + 166 * s, 220), (X + 163 * s, 170)),
        ((X + 160 * s, 110), (X + 110 * s, 76), (X + 46, 74))], steps=16)
    capec = c['cape']
    sp.add('path', d=poly_d(cape), fill=sp.linear(
        [(0, lighten(capec, 0.22)), (45, capec), (100, darken(capec, 0.12))]),
        **ol(darken(capec, 0.35), 5))
    # soft folds
    for k in (-1, 1):
        for j, dx in enumerate((52, 104)):
            sp.add('path', d='M%s %s Q%s %s %s %s' % (
                n(X + k * dx * 0.55 * s), n(128 + j * 10), n(X + k * dx * 1.05 * s), n(220),
                n(X + k * dx * s), n(312 - j * 8)),
                fill='none', stroke=darken(capec, 0.25), stroke_width=7, stroke_linecap='round',
                opacity=0.22)
    draw_pattern(sp, cape, c['cape_pat'], c['cape_ink'], ymin=112, margin=12)
    # stitched hem
    hem = [(x, y - 11) for (x, y) in cape if y > 290]
    hem = [p for p in hem if abs(p[0] - X) < 150 * s]
    hem.sort()
    if len(hem) > 2:
        sp.add('path', d=smooth_d(hem), fill='none', stroke='#ffffff', stroke_width=3,
               stroke_dasharray='8 7', stroke_linecap='round', opacity=0.75)
    sp.add('path', d=poly_d(cape), fill='none', **ol(darken(capec, 0.35), 5))

    # collar band with a snap
    col = darken(capec, 0.18)
    k = c.get('collar', 0)
    sp.add('path', d='M%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z' % (
        n(X - 50), n(58 + k), n(X), n(84 + k), n(X + 50), n(58 + k),
        n(X + 54), n(78 + k), n(X), n(108 + k), n(X - 54), n(78 + k)),
        fill=col, **ol(darken(capec, 0.4), 4))
    sp.add('circle', cx=X, cy=90 + k, r=7, fill='#ffffff', **ol(darken(capec, 0.4), 2.5))
    return sp


# ---------------------------------------------------------------- chair
CHAIR_W, CHAIR_H = 420, 450


def chair_sprite():
    sp = Sprite(CHAIR_W, CHAIR_H, (0.5, 0))
    X = CHAIR_W / 2
    red = '#ff5d73'
    red_d = '#c8324c'
    chrome = sp.linear([(0, '#8d9aab'), (35, '#f4f8fc'), (60, '#c6d0dc'), (100, '#7d8898')],
                       x1='0%', y1='0%', x2='100%', y2='0%')
    # pedestal and foot
    sp.add('ellipse', cx=X, cy=428, rx=120, ry=17, fill='#000000', opacity=0.18)
    sp.add('path', d='M%s 436 C%s 416 %s 408 %s 408 C%s 408 %s 416 %s 436 Z' % (
        n(X - 112), n(X - 110), n(X - 60), n(X), n(X + 60), n(X + 110), n(X + 112)),
        fill=chrome, **ol('#6b7686', 4))
    sp.add('rect', x=X - 22, y=360, width=44, height=56, rx=8, fill=chrome, **ol('#6b7686', 4))
    sp.add('rect', x=X - 32, y=380, width=64, height=12, rx=6, fill='#5a6575')
    # back
    back = 'M%s 320 L%s 110 C%s 40 %s 8 %s 8 L%s 8 C%s 8 %s 40 %s 110 L%s 320 Z' % (
        n(28), n(28), n(28), n(90), n(150), n(270), n(330), n(392), n(392), n(392))
    sp.add('path', d=back, fill=sp.linear([(0, lighten(red, 0.2)), (100, darken(red, 0.08))]),
           **ol(red_d, 6))
    inner = 'M%s 300 L%s 118 C%s 62 %s 34 %s 34 L%s 34 C%s 34 %s 62 %s 118 L%s 300 Z' % (
        n(56), n(56), n(56), n(104), n(158), n(262), n(316), n(364), n(364), n(364))
    sp.add('path', d=inner, fill=lighten(red, 0.12), **ol(darken(red, 0.15), 3))
    # tufting: buttons on a diamond lattice joined by sunken seams
    rows = [84, 146, 208, 270]
    tufts = []
    for j, y in enumerate(rows):
        xs = (105, 175, 245, 315) if j % 2 == 0 else (140, 210, 280)
        tufts.append([(x, y) for x in xs])
    for j in range(len(rows) - 1):
        for (x0, y0) in tufts[j]:
            for (x1, y1) in tufts[j + 1]:
                if abs(x1 - x0) == 35:
                    sp.add('path', d='M%s %s L%s %s' % (n(x0), n(y0), n(x1), n(y1)),
                           fill='none', stroke=darken(red, 0.22), stroke_width=3,
                           opacity=0.5, stroke_linecap='round')
    for row in tufts:
        for (x, y) in row:
            sp.add('circle', cx=x, cy=y, r=8, fill=red_d)
            sp.add('circle', cx=x - 2, cy=y - 2, r=3, fill='#ffffff', opacity=0.5)
    # seat cushion
    sp.add('rect', x=8, y=296, width=404, height=76, rx=36,
           fill=sp.linear([(0, lighten(red, 0.25)), (100, darken(red, 0.15))]), **ol(red_d, 6))
    sp.add('path', d='M40 318 Q210 300 380 318', fill='none', stroke='#ffffff', stroke_width=5,
           stroke_linecap='round', opacity=0.5)
    sp.add('path', d='M36 350 L384 350', fill='none', stroke=lighten(red, 0.5), stroke_width=3,
           stroke_dasharray='10 8', stroke_linecap='round')
    return sp


# ---------------------------------------------------------------- buttons
BTN = 110
BC = (55, 54)      # badge centre
BR_IN = 41         # inner badge radius (inside the white rim)


def ell_poly(cx, cy, rx, ry, k=40):
    return [(cx + rx * math.cos(2 * math.pi * i / k), cy + ry * math.sin(2 * math.pi * i / k))
            for i in range(k)]


def badge_base(sp, bg):
    sp.add('circle', cx=BC[0], cy=BC[1] + 4, r=53, fill=sp.radial(
        [(0, '#1a2233', 0.38), (78, '#1a2233', 0.22), (100, '#1a2233', 0)]))
    sp.add('circle', cx=BC[0], cy=BC[1], r=47, fill='#ffffff', stroke='#dfe4ec',
           stroke_width=2)
    sp.add('circle', cx=BC[0], cy=BC[1], r=BR_IN, fill=sp.radial(
        [(0, lighten(bg, 0.5)), (70, bg), (100, darken(bg, 0.08))], cy='40%'))


def clipped(sp, poly, **a):
    piece = clip_convex(poly, circle_poly(BC[0], BC[1], BR_IN, 64))
    if len(piece) >= 3:
        sp.add('path', d=poly_d(piece), **a)


def embed(sp, other, transform):
    """Draws another sprite's drawing into sp under `transform` (in sp's px), renaming its
    gradients so that they cannot clash with sp's own."""
    prefix = 'e%d' % len(sp.defs)

    def rename(text):
        return re.sub(r'(id="|url\(#)(g\d+)', lambda m: m.group(1) + prefix + m.group(2), text)
    sp.defs.extend(rename(d) for d in other.defs)
    sp.open(transform=transform)
    sp.body.extend(rename(b) for b in other.body)
    sp.close()


# The badge shows the character as it sits in the chair: its own head and pupils from the
# same drawing, with the game's hair strands laid out by the hair layout in the character's
# starting look (make_hair_layout.py holds both), at this many badge px a world unit.
BADGE_UNIT = 25.0
BADGE_CHIN = (55.0, 91.0)  # where the head's pivot (the chin) sits in the badge


def laid_out_portrait(sp, ci):
    import make_hair_layout as layout
    c = CHARS[ci]
    curl, colour = layout.CHARACTER_LOOKS[ci]
    shorter = 0.2 if ci == 5 else 0.0  # the toddler's strands start shorter
    k = BADGE_UNIT / 100.0
    # the cape and neck under the head, cut to the badge
    clipped(sp, ell_poly(BC[0], BADGE_CHIN[1] + 26, 40 * c['shoulders'], 22), fill=c['cape'],
            **ol(darken(c['cape'], 0.35), 2))
    clipped(sp, [(49, BADGE_CHIN[1] - 4), (61, BADGE_CHIN[1] - 4), (61, 100), (49, 100)],
            fill=c['skin'])

    def strand(st):
        sx, sy = st.scale()
        sy *= (1.0 - shorter)
        x = BADGE_CHIN[0] + st.root[0] * BADGE_UNIT
        y = BADGE_CHIN[1] - st.root[1] * BADGE_UNIT
        embed(sp, strand_badge(curl, colour, st.variant),
              'translate(%s %s) rotate(%s) scale(%s %s) translate(%s %s)' % (
                  n(x), n(y), n(-st.angle()), n(sx * k), n(sy * k), n(-SW / 2), n(-ROOT_Y)))
    strands = layout.build_strands()
    order = sorted(range(len(strands)), key=lambda i: (strands[i].layer, i))
    for i in order:
        if strands[i].layer < 0:
            strand(strands[i])
    embed(sp, head_sprite(ci), 'translate(%s %s) scale(%s) translate(%s %s)' % (
        n(BADGE_CHIN[0]), n(BADGE_CHIN[1]), n(k), n(-HEAD_W / 2), n(-HEAD_H)))
    embed(sp, pupils_sprite(ci), 'translate(%s %s) scale(%s) translate(%s %s)' % (
        n(BADGE_CHIN[0]), n(BADGE_CHIN[1] - 1.23 * BADGE_UNIT), n(k), n(-PUPIL_W / 2),
        n(-PUPIL_H / 2)))
    for i in order:
        if strands[i].layer > 0:
            strand(strands[i])


def player_button(ci):
    c = CHARS[ci]
    sp = Sprite(BTN, BTN, (0.5, 0.5))
    badge_base(sp, c['badge'])
    if ci == 0:
        camera_face(sp)
    else:
        laid_out_portrait(sp, ci)
    return sp


def camera_face(sp):
    """'Use your own face': a friendly camera whose lens shows a smiling face."""
    cx, cy = BC
    body = '#3f7fea'
    sp.add('rect', x=cx - 23, y=cy - 25, width=16, height=10, rx=3, fill='#ffd23f',
           **ol('#c99512', 2))
    sp.add('rect', x=cx + 10, y=cy - 24, width=12, height=8, rx=3, fill='#ff5d73',
           **ol('#c8324c', 2))
    sp.add('rect', x=cx - 32, y=cy - 18, width=64, height=44, rx=12,
           fill=sp.linear([(0, lighten(body, 0.25)), (100, darken(body, 0.1))]),
           **ol(darken(body, 0.4), 3))
    sp.add('circle', cx=cx, cy=cy + 4, r=19, fill='#e8eef6', **ol('#2a3550', 3))
    portrait_lens(sp, cx, cy + 4)
    sp.add('circle', cx=cx + 24, cy=cy - 10, r=3, fill='#ffffff', opacity=0.9)


def portrait_lens(sp, cx, cy):
    skin, line = '#f5c39b', '#c98a62'
    sp.add('circle', cx=cx, cy=cy, r=15.5, fill=sp.radial(
        [(0, '#bff0ee'), (100, '#7fd3d6')]))
    sp.add('ellipse', cx=cx, cy=cy + 2, rx=11, ry=12, fill=skin, **ol(line, 1.8))
    sp.add('path', d='M%s %s Q%s %s %s %s Q%s %s %s %s Z' % (
        n(cx - 11.5), n(cy), n(cx - 10), n(cy - 12), n(cx), n(cy - 11.5),
        n(cx + 10), n(cy - 12), n(cx + 11.5), n(cy)), fill=HAIR[0]['base'],
        **ol(HAIR[0]['dark'], 1.5))
    for side in (-1, 1):
        sp.add('circle', cx=cx + side * 4.3, cy=cy + 2.5, r=1.9, fill='#24161c')
        sp.add('circle', cx=cx + side * 7.5, cy=cy + 6.5, r=2.2, fill='#ff8a8a', opacity=0.6)
    sp.add('path', d='M%s %s Q%s %s %s %s' % (n(cx - 4), n(cy + 7), n(cx), n(cy + 11),
                                             n(cx + 4), n(cy + 7)),
           fill='none', **ol('#7a2434', 1.8))
    sp.add('path', d='M%s %s A16 16 0 0 1 %s %s' % (n(cx - 11), n(cy - 8), n(cx + 2),
                                                   n(cy - 15)),
           fill='none', stroke='#ffffff', stroke_width=2.5, stroke_linecap='round',
           opacity=0.7)


def lock_video_sprite():
    sp = Sprite(56, 56, (0.5, 0.5))
    cx, cy = 28, 27
    sp.add('circle', cx=cx, cy=cy + 2.5, r=27, fill=sp.radial(
        [(0, '#1a2233', 0.4), (75, '#1a2233', 0.22), (100, '#1a2233', 0)]))
    sp.add('circle', cx=cx, cy=cy, r=23, fill='#ffffff', stroke='#dfe4ec', stroke_width=1.5)
    sp.add('circle', cx=cx, cy=cy, r=18.5, fill=sp.radial(
        [(0, '#ff8a95'), (70, '#ff4f5e'), (100, '#d9263a')], cy='40%'))
    tri = 'M%s %s L%s %s L%s %s Z' % (n(cx - 6), n(cy - 10), n(cx + 11), n(cy), n(cx - 6),
                                      n(cy + 10))
    sp.add('path', d=tri, fill='#ffffff', stroke='#ffffff', stroke_width=4,
           stroke_linejoin='round')
    sp.add('path', d='M%s %s A14 14 0 0 1 %s %s' % (n(cx - 12), n(cy - 8), n(cx - 2),
                                                   n(cy - 15)),
           fill='none', stroke='#ffffff', stroke_width=2.5, stroke_linecap='round', opacity=0.6)
    return sp


# ---------------------------------------------------------------- hair strands
SW, SH = 64, 160        # strand sprite, px; the root is at the bottom centre
ROOT_Y, LEN = 156, 150  # the lock runs from y = 156 (root) up to y = 6 (tip)
FLICK = {0: 0.0, 1: -9.0, 2: 8.0}        # tip flick per position variant
WIDE = {0: 1.0, 1: 1.06, 2: 0.9}         # width factor per position variant
PHASE = {0: 0.0, 1: 0.7, 2: -0.6}        # wave phase per position variant
CAP = 0.66                               # where the lock's rounded tip begins (0 root .. 1 tip)


def s_centre(t, curl, var):
    x = SW / 2 + FLICK[var] * t ** 2.5
    if curl == 1:
        x += 6.5 * (0.3 + 0.7 * t) * math.sin(2 * math.pi * 1.4 * t + PHASE[var])
    return (x, ROOT_Y - LEN * t)


def s_half(t, wmax):
    """Half width along the lock: broad from the root, a slight taper, then a long round
    tip (an elliptic cap), so the locks read as soft clumps and never as spikes."""
    if t >= 1:
        return 0.0
    w = wmax * (1 - 0.24 * t)
    # round the root's corners, so a lock turned on its root shows no pointed edge
    w *= 1 - 0.3 * (1 - min(1.0, t / 0.12)) ** 2
    if t > CAP:
        s = (t - CAP) / (1 - CAP)
        w *= (1 - s * s) ** 0.5
    return w


def s_frame(t, curl, var):
    e = 0.004
    a = s_centre(max(0, t - e), curl, var)
    b = s_centre(min(1, t + e), curl, var)
    dx, dy = b[0] - a[0], b[1] - a[1]
    L = math.hypot(dx, dy) or 1
    return s_centre(t, curl, var), (-dy / L, dx / L)


def s_at(t, u, curl, var, wmax, half=None):
    """Point at lock length t (0 root .. 1 tip) and across offset u (-1 left .. 1 right)."""
    (cx, cy), (nx, ny) = s_frame(t, curl, var)
    w = (half or s_half)(t, wmax)
    return (cx + nx * w * u, cy + ny * w * u)


def lock_outline(curl, var, wmax, steps=40, half=None):
    left = [s_at(i / steps, -1, curl, var, wmax, half) for i in range(steps + 1)]
    right = [s_at(i / steps, 1, curl, var, wmax, half) for i in range(steps - 1, -1, -1)]
    c0 = s_centre(0, curl, var)
    base = []
    r0, l0 = right[-1], left[0]
    for i in range(1, 8):
        t = i / 8
        u = 1 - t
        base.append((u * u * r0[0] + 2 * u * t * c0[0] + t * t * l0[0],
                     u * u * r0[1] + 2 * u * t * (ROOT_Y + 6) + t * t * l0[1]))
    return left + right + base


def band(curl, var, wmax, ta, tb, u0, u1, steps=20, power=0.7):
    mid = (u0 + u1) / 2
    half = (u1 - u0) / 2
    a, b = [], []
    for i in range(steps + 1):
        t = ta + (tb - ta) * i / steps
        k = math.sin(math.pi * i / steps) ** power
        a.append(s_at(t, mid - half * k, curl, var, wmax))
        b.append(s_at(t, mid + half * k, curl, var, wmax))
    return a + b[::-1][1:-1]


def core_half(t, wmax):
    """Half width of the ringlet's core: the envelope the winding ribbon fills."""
    if t >= 1:
        return 0.0
    w = wmax * (1 - 0.25 * t) - 4
    if t > 0.8:  # a round end inside the top turn, never a point
        w *= (1 - ((t - 0.8) / 0.2) ** 2) ** 0.5
    return w


def strand_sprite(curl, col, var):
    hc = HAIR[col]
    sp = Sprite(SW, SH, (0.5, 0))
    edge = mix(hc['base'], hc['dark'], 0.6)
    body = sp.linear([(0, mix(hc['base'], hc['dark'], 0.3)), (24, hc['base']),
                      (45, mix(hc['base'], hc['light'], 0.35)), (75, hc['base']),
                      (100, mix(hc['base'], hc['dark'], 0.4))],
                     x1='0%', y1='0%', x2='100%', y2='0%')
    root_shade = sp.linear([(0, hc['dark'], 0), (78, hc['dark'], 0), (100, hc['dark'], 0.35)])
    if curl in (0, 1):
        wmax = (27 if curl == 0 else 24) * WIDE[var]
        outline = lock_outline(curl, var, wmax)
        d = smooth_d(outline, closed=True)
        sp.add('path', d=d, fill=body)
        sp.add('path', d=d, fill=root_shade)
        # texture: a few soft hair lines that follow the lock and fade out before the tip
        for u, ta, tb in ((-0.55, 0.12, 0.7), (0.1, 0.08, 0.82), (0.6, 0.15, 0.74)):
            pts = [s_at(ta + (tb - ta) * i / 16, u, curl, var, wmax) for i in range(17)]
            sp.add('path', d=smooth_d(pts), fill='none', stroke=hc['dark'], stroke_width=2.0,
                   stroke_linecap='round', opacity=0.22)
        # a broad shine and a small gleam give the lock a rounded, glossy volume
        sp.add('path', d=smooth_d(band(curl, var, wmax, 0.1, 0.86, -0.66, -0.12), closed=True),
               fill=hc['light'], opacity=0.75)
        sp.add('path', d=smooth_d(band(curl, var, wmax, 0.3, 0.62, 0.22, 0.46), closed=True),
               fill=hc['light'], opacity=0.4)
        sp.add('path', d=d, fill='none', **ol(edge, 3))
        return sp
    # curly: a bouncy ringlet, a thick ribbon winding round a darker core, so it reads as a
    # column of round curls
    wmax = 27 * WIDE[var]
    core = smooth_d(lock_outline(0, var, wmax, half=core_half), closed=True)
    sp.add('path', d=core, fill=hc['deep'], **ol(edge, 3))
    turns = 4.2
    hand = -1 if var == 2 else 1
    steps = 140
    runs = []
    cur = []
    front_prev = None
    for i in range(steps + 1):
        t = 0.03 + 0.94 * i / steps
        th = 2 * math.pi * turns * t * hand + (0.0 if var == 0 else 0.8 * hand)
        ax, _ = s_centre(t, 0, var)
        ay = ROOT_Y - 11 - (LEN - 15) * t
        rw = 24 * (1 - 0.3 * t)
        r = wmax * (1 - 0.25 * t) - rw / 2 - 2
        x = ax + r * math.sin(th)
        y = ay + r * 0.5 * math.cos(th)
        front = math.cos(th) > 0
        if front_prev is not None and front != front_prev:
            cur.append((x, y))
            runs.append((front_prev, cur, rw))
            cur = []
        cur.append((x, y))
        front_prev = front
    runs.append((front_prev, cur, rw))
    back_col = mix(hc['base'], hc['dark'], 0.35)
    for front, pts, rw in runs:
        if not front and len(pts) > 1:
            d = smooth_d(pts)
            sp.add('path', d=d, fill='none', stroke=edge, stroke_width=rw + 3,
                   stroke_linecap='round')
            sp.add('path', d=d, fill='none', stroke=back_col, stroke_width=rw,
                   stroke_linecap='round')
    for front, pts, rw in runs:
        if front and len(pts) > 1:
            d = smooth_d(pts)
            sp.add('path', d=d, fill='none', stroke=edge, stroke_width=rw + 3,
                   stroke_linecap='round')
            sp.add('path', d=d, fill='none', stroke=hc['base'], stroke_width=rw,
                   stroke_linecap='round')
            # shine along the upper edge of each front turn
            m = len(pts)
            hi = [(x, y - rw * 0.2) for x, y in pts[m // 4: m - m // 4]]
            if len(hi) > 1:
                sp.add('path', d=smooth_d(hi), fill='none', stroke=hc['light'],
                       stroke_width=max(2.0, rw * 0.28), stroke_linecap='round', opacity=0.8)
    return sp


def strand_badge(curl, col, var):
    """The strand sprite's look drawn with fewer points, for the small choice badges: the same
    outline and colours, one shine, the ringlet's turns without their gleam."""
    hc = HAIR[col]
    sp = Sprite(SW, SH, (0.5, 0))
    edge = mix(hc['base'], hc['dark'], 0.6)
    if curl in (0, 1):
        wmax = (27 if curl == 0 else 24) * WIDE[var]
        d = smooth_d(lock_outline(curl, var, wmax, steps=12), closed=True)
        sp.add('path', d=d, fill=hc['base'], **ol(edge, 4))
        sp.add('path', d=smooth_d(band(curl, var, wmax, 0.1, 0.86, -0.66, -0.12, steps=6),
                                  closed=True), fill=hc['light'], opacity=0.7)
        return sp
    wmax = 27 * WIDE[var]
    sp.add('path', d=smooth_d(lock_outline(0, var, wmax, steps=12, half=core_half), closed=True),
           fill=hc['deep'], **ol(edge, 4))
    turns, hand = 4.2, (-1 if var == 2 else 1)
    pts = []
    for i in range(43):
        t = 0.03 + 0.94 * i / 42
        th = 2 * math.pi * turns * t * hand + (0.0 if var == 0 else 0.8 * hand)
        ax, _ = s_centre(t, 0, var)
        r = wmax * (1 - 0.25 * t) - 12 * (1 - 0.3 * t) - 2
        pts.append((ax + r * math.sin(th), ROOT_Y - 11 - (LEN - 15) * t + r * 0.5 * math.cos(th)))
    d = smooth_d(pts)
    sp.add('path', d=d, fill='none', stroke=edge, stroke_width=25, stroke_linecap='round')
    sp.add('path', d=d, fill='none', stroke=hc['base'], stroke_width=20, stroke_linecap='round')
    return sp


# ---------------------------------------------------------------- catalogue


def u(px):
    """px to world units, as text."""
    return n(px / 100.0)


def head_anchor(x, y):
    """Head px to world units relative to the head pivot (chin), y up."""
    return '(%s, %s)' % (u(x - HCX), u(HEAD_H - y))


def write_doc():
    L = []
    A = L.append
    A('# Character art')
    A('')
    A('Drawn by `tools/make_character_art.py` (rerun it to rebuild every file listed here; the '
      'output is deterministic). Units are world units (100 px of the SVG = 1 unit); positions '
      'are relative to the sprite\'s pivot with x to the right and y **up**, as in the scene. '
      'Pivots are fractions from the bottom-left corner (`data-pivot`).')
    A('')
    A('## The cast')
    A('')
    A('| id | who | skin | eyes | starting hair | cape / clothes |')
    A('|---|---|---|---|---|---|')
    curls = ['straight', 'wavy', 'curly']
    for i, c in enumerate(CHARS):
        row = (i, c['desc'], c['skin'], c['iris'], c['hair'], HAIR[c['hair']]['name'],
               curls[c['curl']], c['cape'], c['cape_pat'], c['shirt'], c['shirt_pat'])
        A('| %d | %s | `%s` | `%s` | colour %d (%s), %s | cape `%s` with %s; shirt `%s` with %s |'
          % row)
    A('')
    A('All six heads share one scalp (the same circle and hairline), so the single hair layout '
      'file fits every character; only cheeks, jaw, ears and the features differ. Each head '
      'carries a short hair base (scalp cap) in the character\'s starting hair colour, a little '
      'darker, so gaps between strands never show bald skin; it is part of `head_c` and '
      '`mask_0` has its own hairband instead.')
    A('')
    A('## Suggested placement in the play scene')
    A('')
    A('- `characters/chair`: pivot at (0, -4.9): its back top is then at y = -0.48, just '
      'below the chin, and shows beside the neck and round the shoulders.')
    A('- `characters/body_c`: pivot (the neck point) at (0, -0.45).')
    A('- `characters/head_c`: pivot (the chin) on the body pivot, (0, -0.45); the head centre '
      'is then at (0, 1.0). Tilt the head about this pivot.')
    A('- `characters/pupils_c`: child of the head, rest position (0, %s) from the head pivot.'
      % u(HEAD_H - EYE_Y))
    A('- Draw order, back to front: chair, body, head, pupils, hair strands (and for character 0 '
      'while framing: camera picture, then `mask_0`, hair hidden).')
    A('')
    A('## Head anchors (every `head_c` and `mask_0`; relative to the head pivot = chin)')
    A('')
    A('| anchor | position (units) | notes |')
    A('|---|---|---|')
    A('| pivot | (0, 0) | bottom centre of the sprite = the chin point; sits on the body\'s '
      'neck point |')
    A('| sprite centre | (0, %s) | the eye centre line is 0.22 below it, so a head node placed '
      'at the sprite centre with the eyes at local (0, -0.22) lands the pupils exactly on the '
      'eyes |' % u(HEAD_H / 2))
    A('| left / right eye centre | %s / %s | eye whites are ellipses %s x %s wide/tall '
      '(radii %s, %s) |' % (head_anchor(HCX - EYE_DX, EYE_Y), head_anchor(HCX + EYE_DX, EYE_Y),
                            u(2 * EYE_RX), u(2 * EYE_RY), u(EYE_RX), u(EYE_RY)))
    A('| pupils rest position | (0, %s) | centre of `pupils_c` (its pivot); the pupils stay '
      'inside the whites for offsets up to +-0.22 across and -0.05..+0.06 up/down |'
      % u(HEAD_H - EYE_Y))
    A('| top of the head | (0, %s) | the scalp is a circle of radius %s centred on (0, %s); it '
      'is the outline from ear to ear over the top |' % (
          u(HEAD_H - (HCY - HR)), u(HR), u(HEAD_H - HCY)))
    A('| widest point of the scalp | (+-%s, %s) | below this the face runs down to the jaw |'
      % (u(HR), u(HEAD_H - HCY)))
    A('| hairline, middle of the forehead | (0, %s) | lower edge of the scalp cap |'
      % u(HEAD_H - 84))
    A('| hairline at the temples | (+-1.02, %s) | the cap edge turns down here |'
      % u(HEAD_H - 112))
    A('| sideburn tips | (+-1.12, %s) | lowest point of the cap, just above the ears |'
      % u(HEAD_H - 170))
    A('| ear centres | (+-%s, %s) | ears stick out to x = +-1.4 |' % (u(HR - 2), u(HEAD_H - 190)))
    A('| eyebrows | about (+-0.56, %s) | |' % u(HEAD_H - (EYE_Y - 50)))
    A('| nose tip | (0, %s) | |' % u(HEAD_H - 214))
    A('| mouth centre | (0, %s) | |' % u(HEAD_H - 248))
    A('| cheeks | (+-0.8, %s) | |' % u(HEAD_H - 218))
    A('')
    A('Strand roots belong on the scalp cap: anywhere on or just inside the scalp circle between '
      'the hairline and the top. Points on the scalp circle, 10% inside its edge (good root '
      'positions, angle measured from the top, positive to the right):')
    A('')
    A('| angle | root point (units) | | angle | root point (units) |')
    A('|---|---|---|---|---|')
    rows = []
    for deg in range(0, 100, 15):
        r = HR * 0.9
        x = r * math.sin(math.radians(deg))
        y = (HEAD_H - HCY) + r * math.cos(math.radians(deg))
        rows.append((deg, x, y))
    for deg, x, y in rows:
        A('| %d deg | (%s, %s) | | %d deg | (%s, %s) |' % (deg, u(x), u(y), -deg, u(-x), u(y)))
    A('')
    hx, hy, hrx, hry = MASK_HOLE
    A('## Camera character mask (`characters/mask_0`)')
    A('')
    A('Same size and pivot as `head_0` (%s x %s, pivot 0.5 0). The face area is an even-odd '
      'hole: an oval centred on (0, %s) from the pivot, %s wide and %s tall (radii %s, %s). '
      'Place the camera picture behind the mask so that it covers at least that oval (for '
      'example a %s x %s picture centred on the hole). A hairband with two round ears covers '
      'the scalp and the top of the hole down to about y = %s, so the child\'s forehead '
      'disappears under it like a real hairband; the visible face window runs from y = %s '
      'to about %s.' % (
          u(HEAD_W), u(HEAD_H), u(HEAD_H - hy), u(2 * hrx), u(2 * hry), u(hrx), u(hry),
          u(2 * hrx + 10), u(2 * hry + 10), u(HEAD_H - 90), u(HEAD_H - hy - hry),
          u(HEAD_H - 90)))
    A('')
    A('## Body anchors (`characters/body_c`, relative to the body pivot = neck point)')
    A('')
    A('| anchor | position (units) | notes |')
    A('|---|---|---|')
    A('| pivot | (0, 0) | neck point: put the head pivot (chin) here |')
    A('| top of the neck | (0, %s) | the neck reaches up behind the chin so a tilted head '
      'leaves no gap |' % u(NECK_Y))
    A('| neck width | %s | |' % u(68))
    A('| neck seen between chin and collar | y = 0 .. %s (character 5: 0 .. %s) | |' % (
        u(NECK_Y - 71), u(NECK_Y - 61)))
    A('| cape collar band | y = %s .. %s in the middle (character 5: 0.1 higher) | a white '
      'snap at (0, %s) |' % (u(NECK_Y - 71), u(NECK_Y - 93), u(NECK_Y - 90)))
    A('| top of the shoulders (cape) | about (+-1.1, -0.7) .. (+-1.6, -1.3) | times the '
      'shoulder factor below |')
    A('| widest point (cape) | (+-1.65, -2.1) | times the shoulder factor |')
    A('| cape hem | y = -2.65 at the sides, -2.9 in the middle | the shirt, sleeves and lap '
      'show below it |')
    A('| hands in the lap | (+-0.52, %s) | |' % u(NECK_Y - 438))
    A('| top of the lap (trousers / skirt) | y = %s | |' % u(NECK_Y - 452))
    A('| bottom of the sprite | y = %s | |' % u(NECK_Y - BODY_H))
    A('')
    A('Shoulder factor by character (older children are broader): %s.' % ', '.join(
        '%d: %s' % (i, n(c['shoulders'])) for i, c in enumerate(CHARS)))
    A('')
    A('## Chair (`characters/chair`, relative to its pivot = bottom centre)')
    A('')
    A('Back from x = -1.82 to 1.82 and from y = 1.3 up to %s (rounded top corners); seat '
      'cushion 4.04 wide from y = 0.78 to 1.54; chrome pedestal and foot below. With the pivot '
      'at (0, -4.9) the back shows round the shoulders and the seat is hidden by the shelf '
      'table.' % u(CHAIR_H - 8))
    A('')
    A('## Hair strands (`hair/s{curl}_c{colour}_v{variant}`)')
    A('')
    A('One lock of hair, root at the bottom centre (pivot 0.5 0), tip at the top. Sprite %s x %s '
      '(use about %s as the strand collider width). The lock starts at the root with a rounded '
      'base and runs up to y = %s, where it ends in a long, soft round tip (no point, so '
      'the locks read as clumps and never as spikes); it is broad, about 0.48..0.54 wide, '
      'variant 1 about 6%% wider and variant 2 about 10%% slimmer. The runtime scales '
      'its height 0.65..2.0 and turns it about the root; the art is made to stretch. Curl 0 '
      'straight, 1 wavy (an S-wave that grows toward the tip), 2 curly (a bouncy ringlet: '
      'a thick ribbon winding about four turns round a darker core). Variant 0 is a straight '
      'lock, 1 bends its tip a little to the left and is wider, 2 to the right and is slimmer (wavy '
      'locks also change their wave phase, curly ones wind the other way).' % (
          u(SW), u(SH), u(SW - 14), u(LEN + 4)))
    A('')
    A('Colours (ids are fixed):')
    A('')
    A('| colour id | name | base | highlight | dark edge | scalp shade |')
    A('|---|---|---|---|---|---|')
    for i, h in enumerate(HAIR):
        A('| %d | %s | `%s` | `%s` | `%s` | `%s` |' % (i, h['name'], h['base'], h['light'],
                                                     h['dark'], h['deep']))
    A('')
    A('## Every sprite')
    A('')
    A('| asset name | world size (units) | pivot | notes |')
    A('|---|---|---|---|')
    for name, w, h, pv, note in CATALOGUE:
        A('| `%s` | %s x %s | %s %s | %s |' % (name, u(w), u(h), n(pv[0]), n(pv[1]), note))
    A('')
    with open(DOC, 'w', encoding='utf-8', newline='\n') as fh:
        fh.write('\n'.join(L))


# ---------------------------------------------------------------- main


def main():
    curls = ['straight', 'wavy', 'curly']
    for ci, c in enumerate(CHARS):
        save(body_sprite(ci), 'characters/body_%d' % ci,
             'character %d body: neck, cape, shirt, arms; pivot at the neck point' % ci)
        save(head_sprite(ci), 'characters/head_%d' % ci,
             'character %d head without hair or pupils, with a %s scalp cap; pivot at the chin'
             % (ci, HAIR[c['hair']]['name']))
        save(pupils_sprite(ci), 'characters/pupils_%d' % ci,
             'character %d pupils (centres %s apart); pivot between them' % (ci, u(2 * EYE_DX)))
    save(mask_sprite(), 'characters/mask_0',
         'camera character frame with an even-odd face hole; same size and pivot as head_0')
    save(chair_sprite(), 'characters/chair',
         'salon chair: back, seat, pedestal; pivot bottom centre')
    for ci in range(len(CHARS)):
        save(player_button(ci), 'buttons/characters/player_%d' % ci,
             'camera and face badge: use your own face' if ci == 0 else
             'character %d choice badge: the character as it sits in the chair, its own head '
             'and pupils with the hair strands laid out in its starting look' % ci)
    save(lock_video_sprite(), 'buttons/characters/lock_video',
         'play-video badge laid over the buttons of characters 2..5')
    for curl in range(3):
        for col in range(8):
            for var in range(3):
                save(strand_sprite(curl, col, var), 'hair/s%d_c%d_v%d' % (curl, col, var),
                     '%s, %s, variant %d' % (curls[curl], HAIR[col]['name'], var))
    write_doc()


if __name__ == '__main__':
    main()
