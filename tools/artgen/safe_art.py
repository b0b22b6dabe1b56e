#!/usr/bin/env python3
"""Writes the SVG frames of the safe's sheets: gameItem, opaqueDisk, chrono, money, and the
game backdrop symbol. Run from the repository root; the SVGs it writes are the sources that are
committed and baked (one file per frame, origin = registration point)."""
import math
import re
import os

ROOT = os.path.join(os.path.dirname(__file__), '..', '..', 'assets', 'art')

# The cells' digit strokes, on a 20 x 36 box centred on the origin (x is squeezed by SQUEEZE when
# drawn, but for the 4). The 4 is wide and its bar low so that its hole stays open under a flat
# tint; the 9 is the 6 turned over, so only the bar below tells them apart.
DIGITS = {
    '0': "M0,-18 Q10,-18 10,-7.5 L10,7.5 Q10,18 0,18 Q-10,18 -10,7.5 L-10,-7.5 Q-10,-18 0,-18 Z",
    '1': "M-6,-12 L2,-18 L2,18 M-5,18 L9,18",
    '2': "M-9,-10 Q-7,-18 1,-18 Q10,-18 10,-9.5 Q10,-3 1,5 L-9,18 L10,18",
    '3': "M-9,-13 Q-5,-18 1,-18 Q10,-18 10,-9.5 Q10,-1 -1,-1 Q10,-1 10,8.5 Q10,18 0,18 Q-6,18 -10,13.5",
    '4': "M7,18 L7,-18 L-11,10 L11,10",
    '5': "M9,-18 L-7,-18 L-8,-2 Q-4,-5 1,-5 Q10,-5 10,6.5 Q10,18 0,18 Q-6,18 -10,13.5",
    '6': "M8,-16 Q4,-18 0,-18 Q-10,-18 -10,-2 L-10,7.5 Q-10,18 0,18 Q10,18 10,7.5 Q10,-2 0,-2 Q-7,-2 -10,3",
    '7': "M-10,-18 L10,-18 L-3,18",
    '8': "M0,-1 Q-9,-1 -9,-9.5 Q-9,-18 0,-18 Q9,-18 9,-9.5 Q9,-1 0,-1 Q-10,-1 -10,8.5 Q-10,18 0,18 Q10,18 10,8.5 Q10,-1 0,-1 Z",
    '9': "M-8,16 Q-4,18 0,18 Q10,18 10,2 L10,-7.5 Q10,-18 0,-18 Q-10,-18 -10,-7.5 Q-10,2 0,2 Q7,2 10,-3",
    '-': "M-7,0 L7,0",
    '?': "M-9,-10 Q-8,-18 0,-18 Q9,-18 9,-10 Q9,-4.5 2,-1 Q0,0.5 0,6 M0,16.5 L0,17",
    'x': "M-6,2 L6,14 M6,2 L-6,14",
}
SQUEEZE = 0.9
UNSQUEEZED = '4'
ADVANCE = 28     # a digit's 18 units, its outline and a 2-unit gap, so tinted digits never merge
WIDTH = {'1': 22, '-': 20, 'x': 20, '4': 28}
STROKE = 5.0     # the white stroke
OUTLINE = 1.2    # the dark rim each side: thin, so the holes stay open when the cell tints it flat
# The cells turn to face outward, so a 6 at the bottom of the safe stands on its head: 6 and 9
# carry the bar beneath that players know, which tells them apart at any angle.
UNDERBAR = "M-6,28.5 L6,28.5"
BAR = 4
MARKED = '69'
# A cell places its number 12 toward the centre from the view, which sits 25 (outer ring) or 21
# beyond the table radius, about 18 short of the band's inner border: the digits stand 28 above
# the frame's origin (away from the centre), so the digit and its bar fill the band's middle.
# On the spare block (number 20 below its plate's point) they sit in the plate.
RISE = 28
def f(v):
    return ('%.2f' % v).rstrip('0').rstrip('.')


def write(sheet, name, box, body, defs=''):
    x, y, w, h = box
    folder = os.path.join(ROOT, sheet)
    os.makedirs(folder, exist_ok=True)
    svg = ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="%s %s %s %s" width="%s" height="%s">\n'
           % (f(x), f(y), f(w), f(h), f(w), f(h)))
    if defs:
        svg += '<defs>\n' + defs + '</defs>\n'
    svg += body + '</svg>\n'
    with open(os.path.join(folder, name + '.svg'), 'w') as out:
        out.write(svg)


def placed_path(d, cx, squeeze):
    """A glyph's path squeezed, moved to its place in the row and raised by RISE."""
    return re.sub(r'(-?[\d.]+),(-?[\d.]+)',
                  lambda m: '%s,%s' % (f(cx + squeeze * float(m.group(1))), f(float(m.group(2)) - RISE)), d)


def glyphs(text, colour='#FFFFFF', outline='#1A2624', marked=''):
    """A row of stroke glyphs, RISE above the origin: a thin dark rim under the white stroke, and
    the bar beneath the characters of `marked`. Holes are left empty, so a flat tint keeps them."""
    advances = [WIDTH.get(c, ADVANCE) for c in text]
    total = sum(advances)
    x = -total / 2
    placed = []
    for c, a in zip(text, advances):
        placed.append((x + a / 2, c))
        x += a
    out = ''
    for stroke, grow in ((outline, 2 * OUTLINE), (colour, 0)):
        for cx, c in placed:
            paths = [(DIGITS[c], STROKE + grow)]
            if c in marked:
                paths.append((UNDERBAR, BAR + grow))
            for d, w in paths:
                out += ('<path d="%s" stroke="%s" stroke-width="%s" stroke-linecap="round" '
                        'stroke-linejoin="round" fill="none"/>\n' % (placed_path(d, cx, 1 if c in UNSQUEEZED else SQUEEZE), stroke, f(w)))
    return out


# ---- gameItem ---------------------------------------------------------------------------------

def sector_path(R, ri, ro, half_deg, inset_px=3.0, steps=24):
    """An annular sector in a cell's local units (origin at radius R, +y toward the centre)."""
    pts = []
    def p(r, th):
        return (r * math.sin(th), R - r * math.cos(th))
    a_out = math.radians(half_deg) - inset_px / ro
    a_in = math.radians(half_deg) - inset_px / ri
    ro2, ri2 = ro - inset_px, ri + inset_px
    for i in range(steps + 1):
        th = -a_out + 2 * a_out * i / steps
        pts.append(p(ro2, th))
    for i in range(steps + 1):
        th = a_in - 2 * a_in * i / steps
        pts.append(p(ri2, th))
    return 'M' + ' L'.join('%s,%s' % (f(x), f(y)) for x, y in pts) + ' Z'


def cell_frames():
    combos = []
    for p in (6, 8, 10, 12):
        combos.append(('A', 1, p, 295, 265, 350))
        combos.append(('B', 1, p, 211, 180, 265))
    for p in (12, 16, 20, 24):
        combos.append(('B', 2, p, 295, 265, 350))
    for t, lv, p, R, ri, ro in combos:
        half = 180.0 / p
        d = sector_path(R, ri, ro, half)
        box_w = 2 * ro * math.sin(math.radians(half)) + 4
        box = (-box_w / 2, R - ro - 2, box_w, ro - ri * math.cos(math.radians(half)) + 4)
        suffix = 'Type%sLV%dp%d' % (t, lv, p)
        # The background is tinted flat at run time: white, with a soft rim so edges stay smooth.
        write('gameItem', 'background' + suffix, box, '<path d="%s" fill="#FFFFFF"/>\n' % d)
        mid = R - (ro + ri) / 2 * 1.0 + 0
        light_defs = ('<radialGradient id="l" cx="0" cy="%s" r="%s" gradientUnits="userSpaceOnUse">'
                      '<stop offset="0" stop-color="#FFFFFF" stop-opacity="0.85"/>'
                      '<stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/></radialGradient>\n'
                      % (f(mid), f((ro - ri) * 0.9)))
        write('gameItem', 'light' + suffix, box, '<path d="%s" fill="url(#l)"/>\n' % d, light_defs)
        # A glossy band along the outer arc, fading toward the centre.
        refl_defs = ('<linearGradient id="r" x1="0" y1="%s" x2="0" y2="%s" gradientUnits="userSpaceOnUse">'
                     '<stop offset="0" stop-color="#FFFFFF" stop-opacity="0.9"/>'
                     '<stop offset="0.45" stop-color="#FFFFFF" stop-opacity="0.15"/>'
                     '<stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/></linearGradient>\n'
                     % (f(R - ro), f(R - ri)))
        write('gameItem', 'reflect' + suffix, box, '<path d="%s" fill="url(#r)"/>\n' % d, refl_defs)


def number_frames():
    half = ADVANCE + 6
    box = (-half, -RISE - 24, 2 * half, 48)         # the digits, their rim and a margin
    barred = (-half, -RISE - 24, 2 * half, 58)      # and the bar beneath a 6 or a 9
    for text, name in [(str(v), 'p%d' % v) for v in range(0, 69)] + [('-%d' % v, 'm%d' % v) for v in range(1, 10)]:
        marked = any(c in MARKED for c in text)
        write('gameItem', name, barred if marked else box, glyphs(text, marked=MARKED))
    write('gameItem', 'myst', box, glyphs('?', colour='#F9D101'))
    write('gameItem', 'x2', box, glyphs('x2', colour='#A7E00F'))


def centre_frames():
    steel = ('<linearGradient id="s" x1="0" y1="-50" x2="0" y2="50" gradientUnits="userSpaceOnUse">'
             '<stop offset="0" stop-color="#E8F0EE"/><stop offset="0.5" stop-color="#A1C8C1"/>'
             '<stop offset="1" stop-color="#447068"/></linearGradient>\n'
             '<radialGradient id="m" cx="-10" cy="-14" r="44" gradientUnits="userSpaceOnUse">'
             '<stop offset="0" stop-color="#FF4B8E"/><stop offset="0.6" stop-color="#DA0069"/>'
             '<stop offset="1" stop-color="#962258"/></radialGradient>\n'
             '<linearGradient id="h" x1="0" y1="-40" x2="0" y2="0" gradientUnits="userSpaceOnUse">'
             '<stop offset="0" stop-color="#FFFFFF" stop-opacity="0.55"/>'
             '<stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/></linearGradient>\n')
    body = ('<circle r="50" fill="url(#s)"/>\n<circle r="49" fill="none" stroke="#1A2624" stroke-width="2" stroke-opacity="0.6"/>\n'
            '<circle r="40" fill="#1A2624"/>\n<circle r="38" fill="url(#m)"/>\n'
            '<ellipse cx="0" cy="-18" rx="28" ry="16" fill="url(#h)"/>\n')
    write('gameItem', 'centerBtn', (-51, -51, 102, 102), body, steel)
    # Two curved arrows chasing each other around the centre.
    arc = ''
    for rot in (0, 180):
        arc += ('<g transform="rotate(%d)"><path d="M-22,-8 A24,24 0 0 1 16,-18" fill="none" stroke="{c}" '
                'stroke-width="{w}" stroke-linecap="round"/><polygon points="10,-29 26,-17 9,-8" fill="{c}" '
                'stroke="{c}" stroke-width="{lw}" stroke-linejoin="round"/></g>\n' % rot)
    body = arc.format(c='#3B0B21', w=11, lw=4).replace('<g transform', '<g opacity="0.5" transform')
    body = body.replace('rotate(0)', 'translate(0,2) rotate(0)').replace('rotate(180)', 'translate(0,2) rotate(180)')
    body += arc.format(c='#FFFFFF', w=7, lw=1)
    write('gameItem', 'doubleArrowBtn', (-34, -34, 68, 68), body)
    inner = ('<radialGradient id="i" cx="0" cy="0" r="40" gradientUnits="userSpaceOnUse">'
             '<stop offset="0.55" stop-color="#000000" stop-opacity="0"/>'
             '<stop offset="1" stop-color="#000000" stop-opacity="0.9"/></radialGradient>\n')
    write('gameItem', 'centerBtnShadowIn', (-40, -40, 80, 80), '<circle r="39" fill="url(#i)"/>\n', inner)
    shadow = ('<radialGradient id="d" cx="0" cy="0" r="55" gradientUnits="userSpaceOnUse">'
              '<stop offset="0" stop-color="#000000" stop-opacity="0.75"/>'
              '<stop offset="0.75" stop-color="#000000" stop-opacity="0.45"/>'
              '<stop offset="1" stop-color="#000000" stop-opacity="0"/></radialGradient>\n')
    write('gameItem', 'shadow', (-55, -55, 110, 110), '<circle r="55" fill="url(#d)"/>\n', shadow)


def spare_frames():
    # The block stands at (1000, 184); the first icon of an active bonus comes to (1110, 200) with
    # a 76 box, so the base and the button end at x 1066 and 1062, short of it. The button's
    # 160 x 60 hit area stays as it is, a little wider than its art.
    bw, kw = 62, 66  # half widths of the button and of the base
    # The number (20 below the point) spans y -30 to 24 with a bar: the plate holds it from -38
    # and keeps the exchange sign beneath it.
    defs = ('<linearGradient id="p" x1="0" y1="-38" x2="0" y2="50" gradientUnits="userSpaceOnUse">'
            '<stop offset="0" stop-color="#8D3065"/><stop offset="1" stop-color="#390B25"/></linearGradient>\n'
            '<linearGradient id="h" x1="0" y1="-38" x2="0" y2="-8" gradientUnits="userSpaceOnUse">'
            '<stop offset="0" stop-color="#FFFFFF" stop-opacity="0.4"/>'
            '<stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/></linearGradient>\n')
    body = ('<rect x="%d" y="-38" width="%d" height="88" rx="14" fill="url(#p)"/>\n' % (-bw, 2 * bw) +
            '<rect x="%d" y="-35" width="%d" height="82" rx="12" fill="none" stroke="#FF4B8E" stroke-width="3"/>\n' % (-bw + 3, 2 * bw - 6) +
            '<rect x="%d" y="-32" width="%d" height="24" rx="10" fill="url(#h)"/>\n' % (-bw + 8, 2 * bw - 16) +
            # the exchange sign beneath the number
            '<path d="M-17,33 L13,33 M8.5,30 L14,33 L8.5,36 M17,40 L-13,40 M-8.5,37 L-14,40 L-8.5,43" '
            'stroke="#FFFFFF" stroke-width="2.5" stroke-linecap="round" stroke-linejoin="round" fill="none"/>\n')
    write('gameItem', 'ButtonSup', (-bw - 2, -40, 2 * bw + 4, 92), body, defs)
    base = ('<linearGradient id="b" x1="0" y1="-48" x2="0" y2="60" gradientUnits="userSpaceOnUse">'
            '<stop offset="0" stop-color="#A1C8C1"/><stop offset="0.5" stop-color="#447068"/>'
            '<stop offset="1" stop-color="#1A2624"/></linearGradient>\n')
    body = ('<rect x="%d" y="-44" width="%d" height="106" rx="20" fill="#000000" opacity="0.45" transform="translate(0,6)"/>\n' % (-kw, 2 * kw) +
            '<rect x="%d" y="-48" width="%d" height="108" rx="20" fill="url(#b)"/>\n' % (-kw, 2 * kw) +
            '<rect x="%d" y="-44" width="%d" height="100" rx="17" fill="none" stroke="#E8F0EE" stroke-width="2" stroke-opacity="0.6"/>\n' % (-kw + 4, 2 * kw - 8))
    for x in (-kw + 9, kw - 9):
        for y in (-38, 50):
            body += '<circle cx="%d" cy="%d" r="3" fill="#1A2624"/>\n' % (x, y)
    write('gameItem', 'backgroundSupp', (-kw - 2, -50, 2 * kw + 4, 120), body, base)


def misc_game_frames():
    write('gameItem', 'WarningLayer', (0, 0, 26, 26), '<rect width="26" height="26" fill="#FF2027" fill-opacity="0.45"/>\n')
    write('gameItem', 'blackPixel', (-12, -12, 24, 24), '<rect x="-12" y="-12" width="24" height="24" fill="#000000"/>\n')
    defs = ('<linearGradient id="p" x1="0" y1="-75" x2="0" y2="115" gradientUnits="userSpaceOnUse">'
            '<stop offset="0" stop-color="#8D3065"/><stop offset="1" stop-color="#390B25"/></linearGradient>\n')
    body = ('<rect x="-22" y="-75" width="145" height="190" rx="18" fill="#000000" opacity="0.4" transform="translate(0,5)"/>\n'
            '<rect x="-22" y="-75" width="145" height="190" rx="18" fill="url(#p)"/>\n'
            '<rect x="-18" y="-71" width="137" height="182" rx="15" fill="none" stroke="#DE4984" stroke-width="3"/>\n'
            # an open door and a running figure leaving through it
            '<rect x="18" y="-55" width="62" height="100" rx="4" fill="#1A0610"/>\n'
            '<polygon points="18,-55 46,-47 46,53 18,45" fill="#DA0069"/>\n'
            '<circle cx="70" cy="-32" r="8" fill="#FFFFFF"/>\n'
            '<path d="M68,-22 L60,2 L72,20 M60,2 L46,22 M64,-14 L78,-4 M64,-14 L50,-10" stroke="#FFFFFF" '
            'stroke-width="7" stroke-linecap="round" stroke-linejoin="round" fill="none"/>\n')
    write('gameItem', 'EscapeButton', (-24, -76, 149, 197), body, defs)


# ---- opaqueDisk --------------------------------------------------------------------------------

def disk_frames():
    palettes = {
        'Standard': ('#2A3E3A', '#5E8A82', '#A1C8C1', '#E8F0EE', '#1A2624'),
        'Gold': ('#4A3410', '#A77A16', '#F9D101', '#FFFAB5', '#2A1C06'),
    }
    for skin, (dark, mid, light, shine, edge) in palettes.items():
        for code, bands in (('A', (90, 265, 350)), ('B', (90, 180, 265, 350))):
            W = 360
            defs = ('<linearGradient id="g" x1="0" y1="0" x2="0" y2="%d" gradientUnits="userSpaceOnUse">\n' % W)
            stops = [(0, dark), (50, edge), (60, mid), (88, dark)]
            for a, b in zip(bands, bands[1:]):
                stops += [(a + 3, light), ((a + b) / 2, mid), (b - 4, light)]
            stops += [(352, shine), (356, mid), (360, edge)]
            for y, c in stops:
                defs += '<stop offset="%s" stop-color="%s"/>\n' % (f(y / W), c)
            defs += '</linearGradient>\n'
            body = '<rect x="0" y="0" width="%d" height="%d" fill="url(#g)"/>\n' % (W, W)
            # Brushed grain: faint radial strokes away from the sector's edges, so sectors join.
            for i in range(1, 36):
                x = i * W / 36.0
                op = 0.05 + 0.05 * ((i * 7) % 5) / 4.0
                body += ('<line x1="%s" y1="92" x2="%s" y2="348" stroke="%s" stroke-width="1.5" stroke-opacity="%s"/>\n'
                         % (f(x), f(x), shine if i % 2 else edge, f(op)))
            # Engraved grooves at the band edges: a dark cut with a lit lip beneath it.
            for r in bands:
                body += '<rect x="0" y="%s" width="%d" height="3" fill="%s" fill-opacity="0.8"/>\n' % (f(r - 3), W, edge)
                body += '<rect x="0" y="%s" width="%d" height="2" fill="%s" fill-opacity="0.7"/>\n' % (f(r), W, shine)
            # Rivets on the rim, three per sector, never on a seam.
            for u in (1 / 6.0, 0.5, 5 / 6.0):
                body += '<circle cx="%s" cy="356" r="2.2" fill="%s"/>\n' % (f(u * W), edge)
            # The mesh centres the frame on the sprite: the registration point is the frame's centre.
            body = '<g transform="translate(%d,%d)">\n%s</g>\n' % (-W // 2, -W // 2, body)
            write('opaqueDisk', 'Disk%s%s' % (skin, code), (-W / 2, -W / 2, W, W), body, defs)


# ---- chrono -------------------------------------------------------------------------------------

SEGMENTS = {  # a, b, c, d, e, f, g
    '0': 'abcdef', '1': 'bc', '2': 'abdeg', '3': 'abcdg', '4': 'bcfg', '5': 'acdfg',
    '6': 'acdefg', '7': 'abc', '8': 'abcdefg', '9': 'abcdfg', 'X': '',
}


def segment_polys():
    w, h, t = 7.0, 13.0, 3.2  # half width, half height, thickness
    def hbar(y):
        return [(-w + t / 2, y), (-w + t, y - t / 2), (w - t, y - t / 2), (w - t / 2, y), (w - t, y + t / 2), (-w + t, y + t / 2)]
    def vbar(x, y0, y1):
        return [(x, y0 + t / 2), (x + t / 2, y0 + t), (x + t / 2, y1 - t), (x, y1 - t / 2), (x - t / 2, y1 - t), (x - t / 2, y0 + t)]
    return {
        'a': hbar(-h), 'g': hbar(0), 'd': hbar(h),
        'f': vbar(-w, -h, 0), 'b': vbar(w, -h, 0), 'e': vbar(-w, 0, h), 'c': vbar(w, 0, h),
    }


CHRONO_TOP = 34  # the case's top edge below the clock's origin


def chrono_frames():
    polys = segment_polys()
    def poly(points, colour, opacity):
        return '<polygon points="%s" fill="%s" fill-opacity="%s" transform="skewX(-6)"/>\n' % (
            ' '.join('%s,%s' % (f(x), f(y)) for x, y in points), colour, f(opacity))
    for ch, lit in SEGMENTS.items():
        body = ''
        for name, pts in polys.items():
            if name in lit:
                body += poly(pts, '#FF6600', 0.45).replace('fill-opacity', 'stroke="#FF6600" stroke-width="3" stroke-opacity="0.35" fill-opacity')
                body += poly(pts, '#FFFAB5', 1)
            else:
                body += poly(pts, '#D60606', 0.13)
        write('chrono', 'digit' + ch, (-10, -17, 20, 34), body)
    write('chrono', 'digitDot', (-4, -16, 8, 32),
          '<rect x="-4" y="-16" width="8" height="32" fill="#120407"/>\n'
          '<circle cx="0" cy="-6" r="2.4" fill="#FFFAB5"/>\n<circle cx="0" cy="6" r="2.4" fill="#FFFAB5"/>\n')
    defs = ('<linearGradient id="s" x1="0" y1="%d" x2="0" y2="128" gradientUnits="userSpaceOnUse">' % CHRONO_TOP +
            '<stop offset="0" stop-color="#E8F0EE"/><stop offset="0.12" stop-color="#A1C8C1"/>'
            '<stop offset="0.7" stop-color="#447068"/><stop offset="1" stop-color="#1A2624"/></linearGradient>\n'
            '<linearGradient id="w" x1="0" y1="56" x2="0" y2="104" gradientUnits="userSpaceOnUse">'
            '<stop offset="0" stop-color="#2A0A10"/><stop offset="1" stop-color="#120407"/></linearGradient>\n')
    # The case starts 34 below the clock's origin: the clock stops at x 140, y 50 turned by -4
    # degrees, right under the credit balance (190, 20); a case that reached the origin would
    # cover the balance's lower half wherever the visible screen starts. No transparent pixel:
    # the face is drawn opaque.
    top = CHRONO_TOP
    body = ('<rect x="0" y="%d" width="208" height="%d" fill="url(#s)"/>\n' % (top, 128 - top) +
            '<rect x="0" y="%d" width="208" height="3" fill="#FFFFFF" fill-opacity="0.7"/>\n' % top +
            '<rect x="6" y="%d" width="196" height="%d" fill="#1A2624"/>\n' % (top + 4, 122 - top - 4) +
            '<rect x="9" y="%d" width="190" height="%d" fill="#447068"/>\n' % (top + 7, 119 - top - 7) +
            '<rect x="28" y="58" width="152" height="44" fill="url(#w)"/>\n'
            '<rect x="28" y="58" width="152" height="44" fill="none" stroke="#000000" stroke-width="2"/>\n'
            # the police light in the case's top rail, above the window
            '<rect x="84" y="%d" width="40" height="11" fill="#D60606"/>\n' % (top + 10) +
            '<rect x="84" y="%d" width="20" height="11" fill="#0066FF"/>\n' % (top + 10) +
            '<rect x="84" y="%d" width="40" height="3" fill="#FFFFFF" fill-opacity="0.5"/>\n' % (top + 10))
    for x, y in ((16, top + 13), (192, top + 13), (16, 112), (192, 112)):
        body += '<circle cx="%d" cy="%d" r="3" fill="#1A2624"/>\n' % (x, y)
    write('chrono', 'Chrono', (0, top, 208, 128 - top), body, defs)
    glow = ('<radialGradient id="g" cx="0" cy="0" r="26" gradientUnits="userSpaceOnUse">'
            '<stop offset="0" stop-color="#FFFAB5" stop-opacity="0.9"/>'
            '<stop offset="0.4" stop-color="#F9D101" stop-opacity="0.5"/>'
            '<stop offset="1" stop-color="#ED6A39" stop-opacity="0"/></radialGradient>\n')
    write('chrono', 'glow', (-26, -26, 52, 52), '<circle r="26" fill="url(#g)"/>\n', glow)


# ---- money --------------------------------------------------------------------------------------

def money_frames():
    gold = ('<radialGradient id="g" cx="-10" cy="-12" r="44" gradientUnits="userSpaceOnUse">'
            '<stop offset="0" stop-color="#FFFAB5"/><stop offset="0.45" stop-color="#F9D101"/>'
            '<stop offset="1" stop-color="#ED6A39"/></radialGradient>\n')
    write('money', 'euro', (-33, -33, 66, 68),
          '<circle cy="2" r="31" fill="#000000" opacity="0.35"/>\n<circle r="31" fill="url(#g)"/>\n'
          '<circle r="25" fill="none" stroke="#FFFAB5" stroke-width="2.5"/>\n'
          '<path d="M12,-12 Q7,-17 1,-17 Q-13,-17 -13,0 Q-13,17 1,17 Q7,17 12,12 M-19,-4 L5,-4 M-19,5 L4,5" '
          'stroke="#A05A10" stroke-width="5" stroke-linecap="round" fill="none"/>\n', gold)
    for name, (c1, c2, c3) in (('diams1', ('#E8F0FF', '#66A3FF', '#0066FF')), ('diams2', ('#FFE8F3', '#FF4B8E', '#962258'))):
        defs = ('<linearGradient id="d" x1="-30" y1="-20" x2="30" y2="28" gradientUnits="userSpaceOnUse">'
                '<stop offset="0" stop-color="%s"/><stop offset="0.5" stop-color="%s"/><stop offset="1" stop-color="%s"/>'
                '</linearGradient>\n' % (c1, c2, c3))
        write('money', name, (-32, -24, 64, 56),
              '<polygon points="-30,-6 -16,-22 16,-22 30,-6 0,30" fill="url(#d)"/>\n'
              '<polygon points="-30,-6 30,-6 0,30" fill="%s" fill-opacity="0.45"/>\n'
              '<path d="M-16,-22 L-6,-6 L0,30 L6,-6 L16,-22 M-6,-6 L0,-22 L6,-6" stroke="#FFFFFF" stroke-opacity="0.7" '
              'stroke-width="1.5" fill="none"/>\n<polygon points="-12,-18 -4,-18 -8,-10" fill="#FFFFFF" fill-opacity="0.85"/>\n' % c3,
              defs)
    write('money', 'dollar', (-38, -24, 76, 48),
          '<rect x="-36" y="-20" width="72" height="40" rx="4" fill="#2E7D32"/>\n'
          '<rect x="-32" y="-16" width="64" height="32" rx="3" fill="none" stroke="#C8E6C9" stroke-width="2"/>\n'
          '<circle r="11" fill="#A5D6A7"/>\n<path d="M5,-7 Q0,-10 -4,-7 Q-7,-3 0,0 Q7,3 4,7 Q0,10 -5,7 M0,-12 L0,12" '
          'stroke="#1B5E20" stroke-width="3" stroke-linecap="round" fill="none"/>\n')
    bar = ('<linearGradient id="b" x1="0" y1="-18" x2="0" y2="18" gradientUnits="userSpaceOnUse">'
           '<stop offset="0" stop-color="#FFFAB5"/><stop offset="0.5" stop-color="#F9D101"/><stop offset="1" stop-color="#C07A10"/>'
           '</linearGradient>\n')
    write('money', 'gold', (-36, -20, 72, 40),
          '<polygon points="-24,-16 24,-16 34,16 -34,16" fill="url(#b)"/>\n'
          '<polygon points="-24,-16 24,-16 20,-8 -20,-8" fill="#FFFFFF" fill-opacity="0.45"/>\n'
          '<path d="M-34,16 L34,16" stroke="#8A5A10" stroke-width="2"/>\n', bar)
    bag = ('<radialGradient id="s" cx="-8" cy="0" r="40" gradientUnits="userSpaceOnUse">'
           '<stop offset="0" stop-color="#C8A27A"/><stop offset="1" stop-color="#6B4A2A"/></radialGradient>\n')
    write('money', 'Sac', (-34, -36, 68, 72),
          '<path d="M-12,-22 Q-30,8 -26,22 Q-22,34 0,34 Q22,34 26,22 Q30,8 12,-22 Z" fill="url(#s)"/>\n'
          '<path d="M-12,-22 L-18,-32 L18,-32 L12,-22 Z" fill="#8A6440"/>\n'
          '<rect x="-14" y="-26" width="28" height="6" rx="3" fill="#F9D101"/>\n'
          '<path d="M6,2 Q0,-2 -5,1 Q-9,6 0,9 Q9,12 5,17 Q0,20 -6,17 M0,-2 L0,22" stroke="#F9D101" stroke-width="4" '
          'stroke-linecap="round" fill="none"/>\n', bag)
    leaf = ('<radialGradient id="c" cx="0" cy="0" r="30" gradientUnits="userSpaceOnUse">'
            '<stop offset="0" stop-color="#A7E00F"/><stop offset="1" stop-color="#506C08"/></radialGradient>\n')
    for step in range(3):
        body = ''
        for a in (0, 90, 180, 270):
            body += ('<g transform="rotate(%d)"><path d="M0,0 Q-18,-6 -15,-18 Q-10,-26 0,-16 Q10,-26 15,-18 Q18,-6 0,0 Z" '
                     'fill="url(#c)" stroke="#2E3F05" stroke-width="1.5"/></g>\n' % (a + 45))
        body += '<path d="M2,4 Q6,18 14,28" stroke="#506C08" stroke-width="4" stroke-linecap="round" fill="none"/>\n'
        for i in range(step + 1):
            x = -18 + 18 * i if step == 2 else (-9 + 18 * i if step == 1 else 0)
            body += ('<polygon points="%s" fill="#F9D101" stroke="#A05A10" stroke-width="1.2"/>\n'
                     % ' '.join('%s,%s' % (f(x + (7 if k % 2 == 0 else 3) * math.sin(k * math.pi / 5)),
                                           f(-30 - (7 if k % 2 == 0 else 3) * math.cos(k * math.pi / 5))) for k in range(10)))
        write('money', 'Chance%d' % step, (-30, -40, 60, 72), body, leaf)


# ---- game backdrop symbol -----------------------------------------------------------------------

def backdrop():
    W, H = 1700, 768
    defs = ('<radialGradient id="room" cx="850" cy="384" r="900" gradientUnits="userSpaceOnUse">'
            '<stop offset="0" stop-color="#8D3065"/><stop offset="0.45" stop-color="#3B0B21"/>'
            '<stop offset="1" stop-color="#1A0610"/></radialGradient>\n'
            '<linearGradient id="neon" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#FF4B8E" stop-opacity="0"/><stop offset="0.5" stop-color="#FF4B8E" stop-opacity="0.55"/>'
            '<stop offset="1" stop-color="#FF4B8E" stop-opacity="0"/></linearGradient>\n'
            '<radialGradient id="spot" cx="850" cy="384" r="420" gradientUnits="userSpaceOnUse">'
            '<stop offset="0" stop-color="#DE4984" stop-opacity="0.35"/><stop offset="1" stop-color="#DE4984" stop-opacity="0"/>'
            '</radialGradient>\n')
    body = '<rect width="%d" height="%d" fill="url(#room)"/>\n' % (W, H)
    # Wall panels and a floor line.
    for i in range(0, W, 130):
        body += '<rect x="%d" y="40" width="118" height="560" rx="6" fill="#390B25" fill-opacity="0.55" stroke="#962258" stroke-opacity="0.35" stroke-width="2"/>\n' % (i + 6)
    body += '<rect x="0" y="610" width="%d" height="158" fill="#202725" fill-opacity="0.75"/>\n' % W
    body += '<rect x="0" y="606" width="%d" height="4" fill="#DE4984" fill-opacity="0.8"/>\n' % W
    # Neon tubes on both sides, a spotlight behind the safe.
    for x in (300, 1400):
        body += '<rect x="%d" y="60" width="14" height="520" rx="7" fill="url(#neon)"/>\n' % (x - 7)
        body += '<rect x="%d" y="60" width="4" height="520" rx="2" fill="#FFE0EC" fill-opacity="0.6"/>\n' % (x - 2)
    body += '<circle cx="850" cy="384" r="420" fill="url(#spot)"/>\n'
    path = os.path.join(ROOT, 'symbols', 'BackgroundGame.svg')
    with open(path, 'w') as out:
        out.write('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 %d %d" width="%d" height="%d">\n<defs>\n%s</defs>\n%s</svg>\n'
                  % (W, H, W, H, defs, body))


if __name__ == '__main__':
    cell_frames()
    number_frames()
    centre_frames()
    spare_frames()
    misc_game_frames()
    disk_frames()
    chrono_frames()
    money_frames()
    backdrop()
