#!/usr/bin/env python3
"""Lays out the hair strands on the head and writes everything that follows
from that layout:

- assets/hair/layout.txt: the hair layout file, one line per strand (CR LF);
- assets/scenes/parts/hair.json: the hair of the game scene (the strand
  template, "HairRoot" with one strand per layout line, "HairTest" and
  "HairController");
- tests/fixtures/hair/: small scenes and QA scripts that show the starting
  hair of each character and the colour and curl sprites on a head.

Coordinates are world units relative to the head's pivot (the chin), where
"HairRoot" sits; see docs/art-characters.md for the head anchors. A strand is
given by its root and the point its tip should reach at scale 1: the script
turns that into the strand's rotation (about the view axis) and its y scale.

Pure standard library and deterministic: a rerun rewrites identical files.

Usage: python3 tools/make_hair_layout.py
"""
import json
import math
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
LAYOUT = os.path.join(ROOT, 'assets', 'hair', 'layout.txt')
PART = os.path.join(ROOT, 'assets', 'scenes', 'parts', 'hair.json')
FIXTURES = os.path.join(ROOT, 'tests', 'fixtures', 'hair')

# The strand sprite: root at the bottom centre, the lock's tip 1.54 units up.
LOCK_LENGTH = 1.54
# The strand's child sprite object starts at scale 1; its y scale is the length.
CHILD_SCALE = (1.0, 1.0)
# Head anchors from the head pivot (chin).
SCALP_CENTRE = (0.0, 1.58)
SCALP_RADIUS = 1.22
# Where the head pivot sits in the game scene (the body's neck point).
HEAD_PIVOT = (0.0, -0.45)

# Colour groups in sprite-array order: colour 7 comes before colours 4, 5, 6.
GROUP_COLOURS = [0, 1, 2, 3, 7, 4, 5, 6]
# Position variant codes of the layout file: variant 0, 1, 2.
VARIANT_CODES = [1, 7, 9]
# Starting look by character: (curl state, colour id).
CHARACTER_LOOKS = [(0, 0), (0, 0), (1, 4), (0, 6), (2, 6), (2, 6)]

# Sorting-order bands of the character (docs/hair.md explains the numbers). Front strands take
# layers 1 .. 20 from this file; the tools move them anywhere in -255 .. 226. Back strands take
# BACK_TOP - 2 .. BACK_TOP and the dryer pushes them down to 160 below that.
BACK_TOP = -270
ORDER_BODY = -440
ORDER_HEAD = -265
ORDER_PUPILS = -264


def scalp(angle, radius):
    """A point at `angle` degrees from the top of the scalp circle (positive
    to the right), `radius` from its centre."""
    a = math.radians(angle)
    return (SCALP_CENTRE[0] + radius * math.sin(a), SCALP_CENTRE[1] + radius * math.cos(a))


class Strand:
    def __init__(self, role, root, tip, width, layer, variant):
        self.role = role
        self.root = root
        self.tip = tip
        self.width = width
        self.layer = layer
        self.variant = variant  # 0, 1 or 2

    def angle(self):
        dx, dy = self.tip[0] - self.root[0], self.tip[1] - self.root[1]
        return math.degrees(math.atan2(-dx, dy))

    def quaternion(self):
        h = math.radians(self.angle()) / 2
        return (0.0, 0.0, math.sin(h), math.cos(h))

    def scale(self):
        length = math.hypot(self.tip[0] - self.root[0], self.tip[1] - self.root[1])
        return (self.width, length / LOCK_LENGTH)


def mirrored(role, root, tip, width, layer, variant):
    """A strand on the right and its mirror image on the left. Variants 1 and
    2 flick their tips to opposite sides, so the mirror swaps them."""
    swap = {0: 0, 1: 2, 2: 1}
    return [Strand(role, root, tip, width, layer, variant),
            Strand(role, (-root[0], root[1]), (-tip[0], tip[1]), width, layer, swap[variant])]


def hairline(x):
    """Where the front locks end: the fringe just above the eyebrows in the middle, rising
    a little toward the temples."""
    return 1.90 - 0.16 * (x / 0.95) ** 2


# Half the width of a lock at its root, at x scale 1.
LOCK_HALF_WIDTH = 0.27


def inside_scalp(root, d, width):
    """Moves a front lock's root down until both corners of its broad base lie inside the
    scalp outline: a corner past the outline would stick out over the head like a horn
    wherever no back hair shows behind it (short hair, hair turned by a tool)."""
    n = (-d[1], d[0])
    x, y = root
    while True:
        corners = [(x + k * n[0] * LOCK_HALF_WIDTH * width, y + k * n[1] * LOCK_HALF_WIDTH * width)
                   for k in (-1, 1)]
        if all(math.hypot(cx - SCALP_CENTRE[0], cy - SCALP_CENTRE[1]) <= SCALP_RADIUS + 0.05
               for cx, cy in corners):
            return (x, y)
        y -= 0.01


def build_strands():
    s = []
    # -- Tufts round the top, pointing out from the scalp: their round tips make the soft
    # outline of the hair. The top ones draw in front of the head (under every other front
    # lock), so that they also cover the head's edge between the fan's roots; the lower
    # ones are back hair, behind the head (only what pokes out past the head shows).
    # Then a bob of back hair that shows beside the face.
    for i, a in enumerate([0, 16, 32, 48, 64, 80, 96]):
        root = scalp(a, 0.5)
        tip = scalp(a, SCALP_RADIUS + 0.34)
        if a <= 32:
            role, layer = 'crown tuft', 1
        else:
            role, layer = 'back tuft', BACK_TOP - 2 + i % 2
        if a == 0:
            s.append(Strand(role, root, tip, 1.5, layer, 0))
        else:
            s += mirrored(role, root, tip, 1.5, layer, i % 3)
    for i, (root, tip, w) in enumerate([
            ((0.70, 2.30), (1.30, 0.45), 1.45),
            ((0.95, 2.00), (1.50, 0.30), 1.45),
            ((1.05, 1.70), (1.58, 0.22), 1.4),
            ((0.45, 2.30), (1.00, 0.18), 1.4)]):
        s += mirrored('back bob', root, tip, w, BACK_TOP - i % 2, (i + 1) % 3)

    # -- Side locks in front of the ears, framing the face.
    for i, (root, tip, w) in enumerate([
            ((0.72, 2.22), (1.47, 0.62), 1.1),
            ((0.90, 1.98), (1.56, 0.85), 1.05)]):
        s += mirrored('side', root, tip, w, 1 + i, (i + 2) % 3)

    # -- The fan: locks from the crown over the scalp, down to the fringe in the middle and
    # out to the head's outline at the sides; the centre ones draw in front. A
    # second, shorter fan under it fills the gaps between the locks.
    def fan(crown, angles, layers, width, margin, shorten, role, spread, drop):
        for i, a in enumerate(angles):
            t = abs(a) / 80.0
            d = (math.sin(math.radians(a)), -math.cos(math.radians(a)))
            # the roots spread out along the crown, so that hair turned all one way (hanging
            # under the shower, blown by the dryer) still covers the head
            root = (crown[0] + spread * d[0], crown[1] - drop * (1 - math.cos(math.radians(a))))
            root = inside_scalp(root, d, width - 0.1 * t)
            length = 0.0
            while True:
                length += 0.01
                x, y = root[0] + length * d[0], root[1] + length * d[1]
                r = math.hypot(x - SCALP_CENTRE[0], y - SCALP_CENTRE[1])
                # the outer locks end inside the outline, where the back tufts take over
                edge = SCALP_RADIUS + margin - 0.1 * max(0.0, t - 0.5)
                if r > edge or y <= hairline(x) + shorten:
                    break
            # a little unevenness keeps the fringe from looking cut with a ruler
            length += 0.03 * ((i * 5) % 3 - 1)
            tip = (root[0] + length * d[0], root[1] + length * d[1])
            s.append(Strand(role, root, tip, width - 0.1 * t, layers(t), i % 3))

    fan((0.0, 2.52), [-72, -50, -30, -12, 12, 30, 50, 72], lambda t: 3 + int(round(t)),
        1.25, 0.02, 0.06, 'under fan', 0.7, 0.3)
    fan((0.0, 2.8), [-80, -66, -53, -40, -29, -19, -9, 0, 9, 19, 29, 40, 53, 66, 80],
        lambda t: 5 + int(round((1 - t) * 9)), 1.25, 0.14, 0.0, 'fan', 0.22, 0.08)
    # A soft lock swept from the crown over the fan's roots toward the left brow.
    root, tip = (0.18, 2.64), (-0.45, 2.02)
    d = (tip[0] - root[0], tip[1] - root[1])
    length = math.hypot(d[0], d[1])
    root = inside_scalp(root, (d[0] / length, d[1] / length), 1.3)
    s.append(Strand('swept lock', root, tip, 1.3, 20, 2))
    return s


# ---------------------------------------------------------------- output


def num(v):
    s = ('%.5f' % v).rstrip('0').rstrip('.')
    return '0' if s in ('-0', '') else s


def layout_text(strands):
    lines = []
    for st in strands:
        q = st.quaternion()
        sx, sy = st.scale()
        fields = [st.root[0], st.root[1], st.layer, q[0], q[1], q[2], q[3], sx, sy,
                  VARIANT_CODES[st.variant]]
        lines.append(';'.join(str(f) if isinstance(f, int) else num(f) for f in fields) + ';')
    return ''.join(line + '\r\n' for line in lines)


def sprite_name(curl, colour, variant):
    return 'hair/s%d_c%d_v%d' % (curl, colour, variant)


def sprite_array(curl):
    return [sprite_name(curl, c, v) for c in GROUP_COLOURS for v in range(3)]


def strand_template():
    return {
        'name': 'Strand',
        'tag': 'Hair',
        'comment': 'One strand: the layout file places it; the child Sprite hangs from it and '
                   'its y scale is the strand length.',
        'components': [
            {'type': 'Hair', 'fields': {
                '_sprietRendereHair': './Sprite',
                '_spriteHair_0': sprite_array(0),
                '_spriteHair_1': sprite_array(1),
                '_spriteHair_2': sprite_array(2),
                '_hair': './Sprite',
            }},
            {'type': 'BoxCollider2D', 'fields': {'size': [0.5, 2], 'offset': [0, 0.6]}},
        ],
        'children': [
            {'name': 'Sprite', 'scale': [CHILD_SCALE[0], CHILD_SCALE[1], 0],
             'components': [{'type': 'SpriteRenderer',
                             'fields': {'sprite': sprite_name(0, 0, 0)}}]},
        ],
    }


def hair_objects(count, strand_objects=None, root_position=HEAD_PIVOT):
    """HairRoot with its strands, HairTest and HairController."""
    if strand_objects is None:
        strands = [{'name': 'Strand_{i:02}', 'template': 'Strand', 'repeat': count}]
    else:
        strands = strand_objects
    return [
        {'name': 'HairRoot', 'position': [root_position[0], root_position[1], 0],
         'comment': 'Sits on the head pivot (the chin); the strands are laid out around it.',
         'children': strands},
        {'name': 'HairTest', 'components': [{'type': 'HairTest', 'fields': {
            'hair': {'children': 'HairRoot'}, 'hairInfo': 'hair/layout.txt'}}]},
        {'name': 'HairController', 'components': [{'type': 'HairController', 'fields': {
            '_hair': {'children': 'HairRoot'}, '_hairTest': 'HairTest'}}]},
    ]


def write(path, text, newline='\n'):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w', encoding='utf-8', newline=newline) as f:
        f.write(text)


def dump(obj, indent=0):
    """JSON with one key or list item a line; short lists of plain values and each
    strand of a fixture are kept on one line."""
    pad = ' ' * indent
    if isinstance(obj, dict) and str(obj.get('name', '')).startswith('Strand_'):
        return json.dumps(obj)  # one strand a line
    if isinstance(obj, dict):
        if not obj:
            return '{}'
        items = ['%s %s: %s' % (pad, json.dumps(k), dump(v, indent + 1)) for k, v in obj.items()]
        return '{\n' + ',\n'.join(items) + '\n' + pad + '}'
    if isinstance(obj, list):
        flat = json.dumps(obj)
        if all(not isinstance(v, (dict, list)) for v in obj) and len(flat) <= 90:
            return flat
        items = ['%s %s' % (pad, dump(v, indent + 1)) for v in obj]
        return '[\n' + ',\n'.join(items) + '\n' + pad + ']'
    return json.dumps(obj)


def camera(position, size):
    return {'name': 'Camera', 'tag': 'MainCamera', 'position': [position[0], position[1], -10],
            'components': [{'type': 'Camera', 'fields': {
                'orthographicSize': size, 'backgroundColor': '#fbeee0'}}]}


def character_objects(ci, x=0.0):
    """Body, head and pupils of character ci with the head pivot at (x, -0.45)."""
    px, py = HEAD_PIVOT[0] + x, HEAD_PIVOT[1]
    return [
        {'name': 'Body%d' % ci, 'position': [px, py, 0], 'components': [
            {'type': 'SpriteRenderer', 'fields': {'sprite': 'characters/body_%d' % ci,
                                                  'sortingOrder': ORDER_BODY}}]},
        {'name': 'Head%d' % ci, 'position': [px, py, 0], 'components': [
            {'type': 'SpriteRenderer', 'fields': {'sprite': 'characters/head_%d' % ci,
                                                  'sortingOrder': ORDER_HEAD}}],
         'children': [
             {'name': 'Pupils', 'position': [0, 1.23, 0], 'components': [
                 {'type': 'SpriteRenderer', 'fields': {'sprite': 'characters/pupils_%d' % ci,
                                                       'sortingOrder': ORDER_PUPILS}}]}]},
    ]


def preset_strand(k, st, extra_fields=None, sprite=None, full=False):
    """A strand whose start values are those the scene start takes from the laid-out
    strand, for fixtures that run without the game's bootstrap."""
    q = st.quaternion()
    sx, sy = st.scale()
    fields = {'_startScale': [num_f(sx), num_f(sy)],
              '_startScaleHair': [CHILD_SCALE[0], CHILD_SCALE[1]],
              '_startRot': [num_f(v) for v in q],
              '_xScale': CHILD_SCALE[0],
              '_comboLayer': st.layer}
    if extra_fields:
        fields.update(extra_fields)
    o = {'name': 'Strand_%02d' % k, 'template': 'Strand',
         'components': [{'type': 'Hair', 'fields': fields}]}
    if full:
        o['position'] = [num_f(st.root[0]), num_f(st.root[1]), 0]
        o['rotation'] = [num_f(v) for v in q]
        o['scale'] = [num_f(sx), num_f(sy), 0]
        o['children'] = [{'name': 'Sprite', 'components': [{'type': 'SpriteRenderer', 'fields': {
            'sprite': sprite, 'sortingOrder': st.layer}}]}]
    return o


def num_f(v):
    return float(num(v))


def write_fixtures(strands):
    # One scene per character: the head and body of that character and the hair, whose
    # strands carry the start values the bootstrap would take.
    for ci in range(6):
        objects = [camera((0, 1.05), 2.15)] + character_objects(ci)
        presets = [preset_strand(k, st) for k, st in enumerate(strands)]
        scene = {'comment': 'Character %d with the hair laid out from hair/layout.txt.' % ci,
                 'templates': {'Strand': strand_template()},
                 'objects': objects + hair_objects(len(strands), presets)}
        write(os.path.join(FIXTURES, 'char_%d.json' % ci), dump(scene) + '\n')
        write(os.path.join(FIXTURES, 'char_%d.txt' % ci),
              '# Starting hair of character %d.\n'
              'frames 1\n'
              'invoke HairController.SetHairPlayer %d\n'
              'frames 1\n'
              'screenshot docs/screenshots/hair-char-%d.png\n' % (ci, ci, ci))

    # Three heads, one per curl state, each with the eight colours in bands from left to
    # right; variants as in the layout.
    order = sorted(range(len(strands)), key=lambda k: strands[k].root[0])
    band = {k: min(7, i * 8 // len(strands)) for i, k in enumerate(order)}
    objects = [camera((0, 0.95), 2.45)]
    heads = [(1, -3.2), (2, 0.0), (4, 3.2)]
    for curl, (ci, x) in enumerate(heads):
        objects += character_objects(ci, x)
        kids = []
        for k, st in enumerate(strands):
            colour = band[k]
            kids.append(preset_strand(k, st, {'_idHairColor': colour, '_idHairCurlet': curl,
                                              'layer': st.layer},
                                      sprite_name(curl, colour, st.variant), full=True))
        objects.append({'name': 'HairRoot%d' % curl,
                        'position': [HEAD_PIVOT[0] + x, HEAD_PIVOT[1], 0], 'children': kids})
    write_fixture('colours', 'Every colour in every curl state: straight, wavy, curly.', objects,
                  'The eight hair colours in the three curl states.', 'hair-colours.png')


def write_fixture(name, comment, objects, title, screenshot):
    """A fixture scene of already laid-out strands and the QA script that photographs it."""
    scene = {'comment': comment, 'templates': {'Strand': strand_template()}, 'objects': objects}
    write(os.path.join(FIXTURES, name + '.json'), dump(scene) + '\n')
    write(os.path.join(FIXTURES, name + '.txt'),
          '# %s\nframes 1\nscreenshot docs/screenshots/%s\n' % (title, screenshot))


def write_cast(strands):
    # The six characters side by side as they sit in the chair, each with its choice badge
    # above it: the badge is drawn from the same head, pupils and laid-out strands.
    objects = [camera((0, 1.6), 6.2)]
    for ci, (curl, colour) in enumerate(CHARACTER_LOOKS):
        x = -8.25 + 3.3 * ci
        objects += character_objects(ci, x)
        kids = []
        for k, st in enumerate(strands):
            o = preset_strand(k, st, {'_idHairColor': colour, '_idHairCurlet': curl,
                                      'layer': st.layer},
                              sprite_name(curl, colour, st.variant), full=True)
            if ci == 5:  # the toddler's strands start 0.2 shorter
                o['children'][0]['scale'] = [CHILD_SCALE[0], CHILD_SCALE[1] - 0.2, 0]
            kids.append(o)
        objects.append({'name': 'HairRoot%d' % ci,
                        'position': [HEAD_PIVOT[0] + x, HEAD_PIVOT[1], 0], 'children': kids})
        objects.append({'name': 'Badge%d' % ci, 'position': [x, 5.0, 0], 'scale': [2, 2, 1],
                        'components': [{'type': 'SpriteRenderer', 'fields': {
                            'sprite': 'buttons/characters/player_%d' % ci}}]})
    write_fixture('cast', 'The six characters in their starting look under their choice badges.',
                  objects, 'The six characters and their choice badges.', 'cast.png')


def main():
    strands = build_strands()
    write(LAYOUT, layout_text(strands), newline='')
    part = {'comment': 'The hair: %d strands laid out by hair/layout.txt.' % len(strands),
            'templates': {'Strand': strand_template()},
            'objects': hair_objects(len(strands))}
    write(PART, dump(part) + '\n')
    write_fixtures(strands)
    write_cast(strands)
    print('%d strands' % len(strands))


if __name__ == '__main__':
    main()
