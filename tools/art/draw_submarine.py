#!/usr/bin/env python3
"""Draws the backdrop of the extra cities' safes: assets/art/opaqueSubmarineBackground/Background.svg
(1300 x 768, top-left origin, opaque to its edges). Every shape stays inside the frame: the baker cuts
a frame to its painted area, clip paths or not.

Run from the repository root:  python3 tools/art/draw_submarine.py
The vault of the undersea cities: a glass wall on the open sea (light rays from the surface, a sunken
town of domes, weed, fish and bubbles), framed by riveted steel ribs, above a steel floor with the
extra cities' pink neon edge. The middle stays calm, since the safe covers it; the detail sits on the
sides, inside the 1024-unit width a 4:3 screen shows. Bubbles and weed come from a fixed seed, so the
file only changes when this script does.
"""

import math
import os
import random

W, H = 1300, 768
FLOOR = 606                  # the floor's edge, as on the other safes' backdrop
RIB_W = 14                   # steel ribs between the glass panes: a wide pane behind the safe
RIBS = (130, 260, 1040, 1170)
OUT = os.path.join(os.path.dirname(__file__), '..', '..', 'assets', 'art', 'opaqueSubmarineBackground')

rng = random.Random(20)


def f(v):
    return ('%.1f' % v).rstrip('0').rstrip('.')


def defs():
    return '''<linearGradient id="sea" x1="0" y1="0" x2="0" y2="%d" gradientUnits="userSpaceOnUse">
  <stop offset="0" stop-color="#0B6F86"/><stop offset="0.35" stop-color="#0B4A48"/><stop offset="0.75" stop-color="#012720"/><stop offset="1" stop-color="#011411"/>
</linearGradient>
<linearGradient id="ray" x1="0" y1="0" x2="0" y2="560" gradientUnits="userSpaceOnUse">
  <stop offset="0" stop-color="#E8F0EE" stop-opacity="0.22"/><stop offset="1" stop-color="#E8F0EE" stop-opacity="0"/>
</linearGradient>
<radialGradient id="glow" cx="650" cy="384" r="470" gradientUnits="userSpaceOnUse">
  <stop offset="0" stop-color="#A1C8C1" stop-opacity="0.30"/><stop offset="0.55" stop-color="#447068" stop-opacity="0.12"/><stop offset="1" stop-color="#447068" stop-opacity="0"/>
</radialGradient>
<linearGradient id="rib" x1="0" y1="0" x2="1" y2="0">
  <stop offset="0" stop-color="#1A2624"/><stop offset="0.35" stop-color="#6F9A92"/><stop offset="0.6" stop-color="#447068"/><stop offset="1" stop-color="#1A2624"/>
</linearGradient>
<linearGradient id="beam" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#0E1715"/><stop offset="0.7" stop-color="#2C403C"/><stop offset="1" stop-color="#447068"/>
</linearGradient>
<linearGradient id="floor" x1="0" y1="%d" x2="0" y2="%d" gradientUnits="userSpaceOnUse">
  <stop offset="0" stop-color="#1A2624"/><stop offset="1" stop-color="#060B0A"/>
</linearGradient>
<radialGradient id="pool" cx="650" cy="%d" r="560" gradientTransform="translate(0,%s) scale(1,0.28)" gradientUnits="userSpaceOnUse">
  <stop offset="0" stop-color="#A1C8C1" stop-opacity="0.22"/><stop offset="0.6" stop-color="#447068" stop-opacity="0.10"/><stop offset="1" stop-color="#447068" stop-opacity="0"/>
</radialGradient>
<radialGradient id="vignette" cx="650" cy="384" r="760" gradientUnits="userSpaceOnUse">
  <stop offset="0.6" stop-color="#000806" stop-opacity="0"/><stop offset="1" stop-color="#000806" stop-opacity="0.55"/>
</radialGradient>
<linearGradient id="shine" x1="0" y1="%d" x2="0" y2="%d" gradientUnits="userSpaceOnUse">
  <stop offset="0" stop-color="#FF4B8E" stop-opacity="0.35"/><stop offset="1" stop-color="#FF4B8E" stop-opacity="0"/>
</linearGradient>
<linearGradient id="neon" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#FF4B8E" stop-opacity="0"/><stop offset="0.5" stop-color="#FF4B8E" stop-opacity="0.6"/><stop offset="1" stop-color="#FF4B8E" stop-opacity="0"/>
</linearGradient>
''' % (FLOOR, FLOOR, H, FLOOR + 60, f((FLOOR + 60) * 0.72), FLOOR, FLOOR + 26)


def polygon(points):
    """A closed path of the polygon cut to the frame's sides (the beams lean past them)."""
    for edge, keep in ((0, lambda p: p[0] >= 0), (W, lambda p: p[0] <= W)):
        cut = []
        for i, p in enumerate(points):
            q = points[(i + 1) % len(points)]
            if keep(p):
                cut.append(p)
            if keep(p) != keep(q):
                t = (edge - p[0]) / (q[0] - p[0])
                cut.append((edge, p[1] + t * (q[1] - p[1])))
        points = cut
    return 'M' + ' L'.join('%s,%s' % (f(x), f(y)) for x, y in points) + ' Z'


def rays():
    """Wide pale beams from the surface, leaning a little, fading with depth."""
    out = '<g fill="url(#ray)">\n'
    for x, top, bottom, lean in ((70, 60, 150, 120), (330, 40, 110, 150), (560, 50, 120, 170),
                                  (840, 40, 130, 190), (1080, 70, 150, 210)):
        out += '<path d="%s"/>\n' % polygon([(x, 0), (x + top, 0), (x + top + lean + bottom / 2, FLOOR),
                                              (x + lean - bottom / 2, FLOOR)])
    return out + '</g>\n'


def sunken_town():
    """The far town on the sea floor: domes, towers and a few lit windows, dim with distance."""
    out = '<g fill="#052A26">\n'
    shapes = [
        # left side: a great dome, a tower with a bulb, small domes
        'M0,%d L0,490 Q60,420 140,500 L140,%d Z' % (FLOOR, FLOOR),
        'M150,%d L150,455 L162,440 L174,455 L174,%d Z' % (FLOOR, FLOOR),
        'M200,%d A55,55 0 0,1 310,%d Z' % (FLOOR, FLOOR),
        'M296,%d L296,520 L318,500 L340,520 L340,%d Z' % (FLOOR, FLOOR),
        # right side: twin domes, a spire, a stepped hall
        'M950,%d A70,70 0 0,1 1090,%d Z' % (FLOOR, FLOOR),
        'M1060,%d L1060,540 L1085,540 L1085,510 L1110,510 L1110,540 L1135,540 L1135,%d Z' % (FLOOR, FLOOR),
        'M1150,%d L1150,470 L1164,420 L1178,470 L1178,%d Z' % (FLOOR, FLOOR),
        'M1190,%d L1190,560 Q1245,470 1300,520 L1300,%d Z' % (FLOOR, FLOOR),
    ]
    for d in shapes:
        out += '<path d="%s"/>\n' % d
    out += '</g>\n<g fill="#0B7F9E" opacity="0.35">\n'
    # the domes' glass ribs catch a little light
    for cx, r in ((255, 55), (1020, 70)):
        out += '<path d="M%s,%d A%d,%d 0 0,1 %s,%d" fill="none" stroke="#0B7F9E" stroke-width="3"/>\n' % (
            f(cx - r * 0.55), FLOOR - int(r * 0.83), r, r, f(cx + r * 0.55), FLOOR - int(r * 0.83))
    out += '</g>\n<g opacity="0.75">\n'
    for x, y, colour in ((40, 540, '#FF4B8E'), (86, 520, '#F9D101'), (160, 470, '#FF4B8E'), (240, 575, '#F9D101'),
                         (316, 540, '#FF4B8E'), (1000, 575, '#F9D101'), (1072, 556, '#FF4B8E'),
                         (1120, 528, '#F9D101'), (1162, 480, '#FF4B8E'), (1240, 570, '#F9D101')):
        out += '<rect x="%d" y="%d" width="7" height="9" rx="2" fill="%s"/>\n' % (x, y, colour)
    return out + '</g>\n'


def weed():
    """Swaying weed on both sides of the floor, in two shades for depth."""
    out = ''
    for shade, width, xs in (('#0A3B33', 7, (30, 58, 118, 196, 246, 1004, 1046, 1120, 1212, 1262)),
                             ('#0E5247', 9, (40, 84, 160, 226, 980, 1078, 1168, 1240, 1270))):
        out += '<g stroke="%s" stroke-width="%d" fill="none" stroke-linecap="round">\n' % (shade, width)
        for x in xs:
            h = rng.uniform(90, 170)
            sway = rng.uniform(10, 18) * rng.choice((-1, 1))
            out += ('<path d="M%d,%d Q%s,%s %d,%s Q%s,%s %s,%s"/>\n'
                    % (x, FLOOR + 4, f(x - sway), f(FLOOR - h * 0.3), x, f(FLOOR - h * 0.55),
                       f(x + sway), f(FLOOR - h * 0.8), f(x + sway * 0.4), f(FLOOR - h)))
        out += '</g>\n'
    return out


def fish(x, y, size, facing, colour='#012720', opacity=0.8):
    """A small fish silhouette: body, tail and a pale eye."""
    s, d = size, facing
    body = ('M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z'
            % (f(x - d * s), f(y), f(x), f(y - s * 0.55), f(x + d * s), f(y), f(x), f(y + s * 0.55), f(x - d * s), f(y)))
    tail = ('M%s,%s L%s,%s L%s,%s Z'
            % (f(x - d * s * 0.8), f(y), f(x - d * s * 1.5), f(y - s * 0.45), f(x - d * s * 1.5), f(y + s * 0.45)))
    eye = '<circle cx="%s" cy="%s" r="%s" fill="#A1C8C1" opacity="0.7"/>' % (f(x + d * s * 0.55), f(y - s * 0.1), f(s * 0.09))
    return '<g opacity="%s"><path d="%s" fill="%s"/><path d="%s" fill="%s"/>%s</g>\n' % (opacity, body, colour, tail, colour, eye)


def submarine(x, y, length):
    """A far submarine passing behind the right panes: hull, tower, tail fin and lit portholes."""
    l, h = length, length * 0.26
    out = '<g fill="#052A26" opacity="0.7">\n'
    out += '<rect x="%s" y="%s" width="%s" height="%s" rx="%s"/>\n' % (f(x), f(y - h / 2), f(l), f(h), f(h / 2))
    out += '<rect x="%s" y="%s" width="%s" height="%s" rx="4"/>\n' % (f(x + l * 0.32), f(y - h * 1.05), f(l * 0.22), f(h * 0.8))
    out += '<rect x="%s" y="%s" width="3" height="%s"/>\n' % (f(x + l * 0.42), f(y - h * 1.6), f(h * 0.6))
    out += '<path d="M%s,%s L%s,%s L%s,%s L%s,%s Z"/>\n' % (
        f(x + l - h * 0.3), f(y), f(x + l + h * 0.45), f(y - h * 0.55), f(x + l + h * 0.3), f(y), f(x + l + h * 0.45),
        f(y + h * 0.55))
    for i in range(3):
        out += '<circle cx="%s" cy="%s" r="%s" fill="#F9D101" opacity="0.6"/>\n' % (
            f(x + l * (0.25 + i * 0.2)), f(y), f(h * 0.14))
    return out + '</g>\n'


def shoals():
    out = ''
    for x, y, size, facing in ((150, 200, 16, 1), (186, 222, 12, 1), (140, 246, 11, 1), (204, 186, 9, 1),
                               (1130, 330, 18, -1), (1172, 356, 13, -1), (1100, 366, 10, -1),
                               (1030, 410, 14, -1), (262, 380, 13, 1)):
        out += fish(x, y, size, facing)
    return out


def bubbles():
    """Columns of rising bubbles, smaller and fainter as they climb."""
    out = '<g fill="none" stroke="#A1C8C1">\n'
    for base_x, count in ((70, 9), (232, 7), (1040, 8), (1226, 10)):
        y = FLOOR - 20
        for i in range(count):
            r = max(2.5, 9 - i * 0.7 + rng.uniform(-1, 1))
            x = base_x + math.sin(i * 1.3) * 12 + rng.uniform(-4, 4)
            opacity = 0.75 - i * 0.05
            out += ('<circle cx="%s" cy="%s" r="%s" stroke-width="2" opacity="%s"/>'
                    '<circle cx="%s" cy="%s" r="%s" fill="#E8F0EE" stroke="none" opacity="%s"/>\n'
                    % (f(x), f(y), f(r), f(opacity), f(x - r * 0.35), f(y - r * 0.35), f(max(1, r * 0.25)),
                       f(opacity * 0.8)))
            y -= 26 + r * 3 + rng.uniform(0, 14)
    return out + '</g>\n'


def ribs():
    """The steel frame of the glass wall: the beam along the top, ribs with rivets, two pink neon tubes."""
    out = '<rect width="%d" height="40" fill="url(#beam)"/>\n' % W
    out += '<rect y="38" width="%d" height="3" fill="#A1C8C1" opacity="0.45"/>\n' % W
    out += '<g fill="#A1C8C1" opacity="0.55">\n'
    for x in range(18, W, 44):
        out += '<circle cx="%d" cy="20" r="3"/>' % x
    out += '\n</g>\n'
    for x in RIBS:
        out += '<rect x="%d" y="40" width="%d" height="%d" fill="url(#rib)"/>\n' % (x - RIB_W // 2, RIB_W, FLOOR - 40)
        out += '<rect x="%d" y="40" width="2" height="%d" fill="#E8F0EE" opacity="0.35"/>\n' % (x - RIB_W // 2 + 4, FLOOR - 40)
    out += '<g fill="#0E1715" opacity="0.8">\n'
    for x in RIBS:
        for y in range(80, FLOOR - 20, 70):
            out += '<circle cx="%d" cy="%d" r="2.5"/>' % (x, y)
    out += '\n</g>\n'
    # pink neon tubes on the ribs that frame the middle, where the other safes have theirs
    for x in (260, 1040):
        out += '<rect x="%d" y="70" width="16" height="500" rx="8" fill="url(#neon)"/>\n' % (x - 8)
        out += '<rect x="%d" y="70" width="4" height="500" rx="2" fill="#FFE0EC" opacity="0.55"/>\n' % (x - 2)
    return out


def floor():
    out = '<rect y="%d" width="%d" height="%d" fill="url(#floor)"/>\n' % (FLOOR, W, H - FLOOR)
    out += '<rect y="%d" width="%d" height="%d" fill="url(#pool)"/>\n' % (FLOOR, W, H - FLOOR)
    out += '<g stroke="#447068" stroke-width="2" opacity="0.35">\n'
    for y in (640, 684, 740):
        out += '<line x1="1" y1="%d" x2="%d" y2="%d"/>' % (y, W - 1, y)
    for x in range(-650, W + 651, 325):
        # the floor's lines run to the vanishing point behind the safe, cut at the frame's sides
        # (a stroke's half width counts as painted, so they stop 2 short of the edges)
        bottom = H - 2
        end_x, end_y = 650 + (x - 650) * (bottom - FLOOR) / (H - FLOOR), bottom
        if not 2 <= end_x <= W - 2:
            side = 2 if end_x < 2 else W - 2
            end_x, end_y = side, FLOOR + (H - FLOOR) * (side - 650) / (x - 650)
        out += '<line x1="650" y1="%d" x2="%s" y2="%s"/>' % (FLOOR, f(end_x), f(end_y))
    out += '\n</g>\n'
    out += '<rect y="%d" width="%d" height="26" fill="url(#shine)"/>\n' % (FLOOR, W)
    out += '<rect y="%d" width="%d" height="4" fill="#FF4B8E" opacity="0.8"/>\n' % (FLOOR, W)
    out += '<rect y="%d" width="%d" height="2" fill="#FFE0EC" opacity="0.5"/>\n' % (FLOOR + 1, W)
    return out


def main():
    body = '<rect width="%d" height="%d" fill="url(#sea)"/>\n' % (W, H)
    body += rays()
    body += sunken_town()
    body += weed()
    body += submarine(1052, 214, 104)
    body += shoals()
    body += bubbles()
    body += '<rect width="%d" height="%d" fill="url(#glow)"/>\n' % (W, H)
    body += ribs()
    body += floor()
    body += '<rect width="%d" height="%d" fill="url(#vignette)"/>\n' % (W, H)
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, 'Background.svg'), 'w') as out:
        out.write('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 %d %d" width="%d" height="%d">\n'
                  '<defs>\n%s</defs>\n%s</svg>\n' % (W, H, W, H, defs(), body))


if __name__ == '__main__':
    main()
