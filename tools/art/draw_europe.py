#!/usr/bin/env python3
"""Draws the story map of Europe: assets/art/opaqueEuropa/Europa.svg (1460 x 768, top-left origin)
and Blured.svg (the same map at half size, softened, for the story pages' background).

Run from the repository root:  python3 tools/art/draw_europe.py
Coastlines are rough longitude/latitude outlines. The map's city slots are fixed points of the
game, so the projection is an affine fit of the ten real cities, bent by a thin-plate spline until
each city lies exactly on its slot; the coast bends smoothly with it.
"""

import math
import os

# City: (longitude, latitude) -> map point of its slot.
CITIES = {
    "Athenes": ((23.73, 37.98), (1097, 647)),
    "Stockholm": ((18.07, 59.33), (898, 71)),
    "Rome": ((12.50, 41.90), (783, 651)),
    "Vienne": ((16.37, 48.21), (828, 405)),
    "Londres": ((-0.13, 51.51), (416, 303)),
    "Paris": ((2.35, 48.86), (476, 411)),
    "Berlin": ((13.40, 52.52), (802, 251)),
    "Anvers": ((4.40, 51.22), (569, 327)),
    "Geneve": ((6.14, 46.20), (621, 459)),
    "Monaco": ((7.42, 43.73), (584, 542)),
}

MAINLAND = [
    (-5.6, 36.0), (-6.3, 36.5), (-7.4, 37.2), (-8.0, 37.0), (-9.0, 37.0), (-8.8, 38.1), (-9.5, 38.7),
    (-9.0, 39.6), (-8.7, 41.2), (-8.9, 42.3), (-9.3, 43.0), (-8.4, 43.4), (-7.0, 43.6), (-5.7, 43.6),
    (-3.8, 43.5), (-2.9, 43.4), (-1.5, 43.5), (-1.2, 44.6), (-1.2, 45.5), (-1.2, 46.2), (-2.2, 47.3),
    (-3.4, 47.7), (-4.7, 48.0), (-4.7, 48.4), (-3.0, 48.8), (-2.0, 48.6), (-1.6, 48.8), (-1.9, 49.7),
    (-1.3, 49.65), (-0.3, 49.3), (0.1, 49.5), (1.1, 49.9), (1.6, 50.5), (1.85, 50.95), (2.4, 51.05),
    (2.9, 51.2), (3.6, 51.45), (4.1, 51.95), (4.6, 52.5), (4.75, 52.95), (6.0, 53.45), (7.2, 53.35),
    (8.0, 53.6), (8.7, 53.9), (8.6, 54.9), (8.4, 55.5), (8.1, 56.5), (8.6, 57.1), (10.0, 57.6),
    (10.6, 57.7), (10.3, 56.9), (10.9, 56.4), (10.2, 56.0), (9.8, 55.3), (10.0, 54.7), (10.9, 54.4),
    (10.9, 54.0), (12.1, 54.2), (13.5, 54.5), (14.3, 53.9), (15.6, 54.2), (17.0, 54.7), (18.6, 54.4),
    (19.6, 54.4), (20.5, 54.7), (21.1, 55.7), (21.0, 56.5), (21.5, 57.4), (22.6, 57.7), (23.6, 57.0),
    (24.1, 57.0), (24.4, 57.9), (23.5, 58.5), (23.5, 59.2), (24.7, 59.4), (26.5, 59.5), (28.0, 59.5),
    (30.3, 59.95), (28.8, 60.6), (27.0, 60.5), (25.0, 60.2), (23.5, 59.95), (22.3, 60.0), (21.4, 60.6),
    (21.5, 61.4), (21.3, 62.8), (22.7, 63.7), (24.5, 64.5), (25.5, 65.0), (24.5, 65.8), (21.5, 65.0),
    (19.0, 63.5), (17.5, 62.5), (17.2, 61.7), (17.3, 60.7), (18.9, 60.2), (18.5, 59.4), (18.1, 59.0),
    (16.7, 58.0), (16.5, 57.0), (16.0, 56.2), (14.6, 56.1), (14.2, 55.4), (12.9, 55.6), (12.6, 56.4),
    (11.9, 57.7), (11.3, 58.9), (11.1, 59.1), (10.7, 59.0), (10.5, 59.5), (9.5, 58.9), (8.0, 58.15),
    (7.0, 58.0), (6.6, 58.1), (5.6, 58.7), (5.5, 59.3), (4.9, 60.4), (5.0, 61.0), (5.0, 62.0),
    (6.0, 63.0), (6.0, 67.0), (45.0, 67.0), (45.0, 47.0), (40.0, 46.5), (38.0, 44.6), (37.2, 45.2),
    (36.5, 45.3), (35.4, 45.0), (34.0, 44.4), (33.4, 44.6), (32.6, 45.4), (33.5, 46.0), (32.0, 46.5),
    (30.7, 46.5), (29.7, 45.3), (28.65, 44.2), (27.95, 43.2), (27.7, 42.6), (28.0, 41.6), (29.0, 41.2),
    (31.0, 41.2), (33.0, 41.9), (35.0, 42.05), (36.5, 41.3), (38.0, 40.95), (41.0, 41.0), (45.0, 41.0),
    (45.0, 36.6), (36.2, 36.6), (35.0, 36.6), (34.0, 36.3), (33.0, 36.1), (31.5, 36.7), (30.7, 36.9),
    (29.5, 36.2), (29.1, 36.6), (28.3, 36.8), (27.4, 37.0), (27.2, 37.9), (26.8, 38.4), (26.3, 38.6),
    (26.7, 39.3), (26.1, 39.5), (26.2, 40.05), (26.6, 40.5), (25.9, 40.85), (24.4, 40.9), (23.9, 40.4),
    (23.3, 39.95), (22.9, 40.6), (22.6, 40.0), (22.9, 39.35), (23.4, 38.9), (24.0, 38.2), (23.9, 37.7),
    (23.2, 37.9), (23.1, 37.4), (22.9, 36.5), (22.5, 36.4), (22.4, 36.6), (21.7, 36.8), (21.3, 37.6),
    (21.6, 38.3), (21.0, 38.6), (20.7, 39.1), (20.0, 39.7), (19.4, 40.4), (19.45, 41.3), (19.4, 42.0),
    (18.6, 42.4), (18.1, 42.6), (17.0, 43.1), (16.4, 43.5), (15.2, 44.1), (14.9, 44.9), (14.4, 45.3),
    (13.9, 44.8), (13.6, 45.1), (13.75, 45.65), (13.0, 45.75), (12.3, 45.4), (12.5, 44.9), (12.6, 44.05),
    (13.5, 43.6), (14.2, 42.45), (15.1, 41.95), (16.1, 41.9), (15.9, 41.5), (16.9, 41.1), (17.95, 40.6),
    (18.5, 40.1), (18.0, 40.05), (17.2, 40.45), (16.6, 39.7), (17.1, 39.0), (16.5, 38.4), (15.65, 38.0),
    (15.8, 38.6), (16.1, 39.2), (15.6, 40.0), (14.8, 40.6), (14.2, 40.8), (13.5, 41.2), (12.6, 41.45),
    (12.2, 41.8), (11.8, 42.1), (11.2, 42.4), (10.5, 42.95), (10.3, 43.55), (9.8, 44.1), (8.9, 44.4),
    (8.0, 43.9), (7.42, 43.73), (7.25, 43.7), (6.6, 43.2), (5.9, 43.1), (5.3, 43.3), (4.5, 43.45),
    (3.9, 43.5), (3.05, 42.7), (3.3, 42.3), (2.2, 41.4), (1.2, 41.1), (0.85, 40.7), (-0.35, 39.45),
    (0.2, 38.75), (-0.5, 38.3), (-1.0, 37.6), (-2.2, 36.75), (-4.4, 36.7),
]
AFRICA = [
    (-16.0, 28.0), (-9.8, 31.0), (-9.2, 32.5), (-7.6, 33.6), (-6.8, 34.0), (-6.0, 35.0), (-5.8, 35.8),
    (-5.3, 35.9), (-4.0, 35.2), (-2.9, 35.3), (-1.3, 35.3), (-0.6, 35.7), (1.0, 36.4), (3.0, 36.8),
    (5.1, 36.75), (6.5, 37.0), (7.8, 36.9), (9.9, 37.3), (11.0, 37.05), (10.6, 36.4), (11.1, 35.2),
    (10.75, 34.7), (10.1, 33.9), (11.0, 33.6), (13.2, 32.9), (15.2, 32.3), (16.5, 31.2), (18.0, 30.5),
    (20.1, 31.0), (20.1, 32.1), (22.0, 32.9), (25.0, 31.8), (29.0, 30.9), (32.0, 31.2), (34.2, 31.3),
    (35.0, 33.0), (35.8, 35.0), (36.2, 36.6), (45.0, 36.6), (45.0, 25.0), (-16.0, 25.0),
]
ISLANDS = [
    # Great Britain
    [(-5.7, 50.05), (-4.2, 50.35), (-3.5, 50.6), (-2.0, 50.6), (-1.0, 50.8), (0.3, 50.8), (1.4, 51.15),
     (1.4, 51.4), (0.9, 51.6), (1.7, 52.5), (1.3, 52.95), (0.3, 52.85), (0.3, 53.5), (-0.2, 54.1),
     (-1.2, 54.6), (-1.6, 55.6), (-2.1, 56.0), (-2.6, 56.05), (-2.5, 56.5), (-2.0, 57.1), (-1.8, 57.6),
     (-3.2, 57.7), (-4.0, 57.6), (-3.1, 58.6), (-5.0, 58.6), (-5.3, 58.0), (-5.7, 57.3), (-5.6, 56.5),
     (-6.2, 56.3), (-5.5, 55.9), (-5.0, 55.2), (-5.1, 54.85), (-4.4, 54.7), (-3.4, 54.9), (-3.6, 54.45),
     (-3.0, 53.9), (-3.1, 53.3), (-4.5, 53.4), (-4.6, 52.8), (-4.1, 52.5), (-4.4, 52.1), (-5.3, 51.75),
     (-4.2, 51.55), (-3.2, 51.45), (-3.0, 51.2), (-4.2, 51.2), (-4.5, 51.0), (-5.0, 50.6)],
    # Ireland
    [(-6.0, 53.3), (-6.2, 54.0), (-5.5, 54.5), (-6.0, 55.2), (-7.3, 55.35), (-8.5, 55.0), (-8.6, 54.3),
     (-10.0, 54.2), (-9.6, 53.4), (-10.2, 53.0), (-9.4, 52.6), (-10.4, 52.1), (-9.8, 51.5), (-8.4, 51.6),
     (-7.0, 52.1), (-6.3, 52.2)],
    [(11.0, 55.7), (12.3, 56.1), (12.6, 55.7), (12.2, 55.2), (11.2, 55.2)],          # Zealand
    [(9.8, 55.6), (10.6, 55.5), (10.7, 55.1), (10.1, 55.0)],                         # Funen
    [(18.1, 57.0), (18.7, 57.9), (19.0, 57.8), (18.7, 57.2), (18.3, 56.9)],           # Gotland
    [(9.4, 43.0), (9.55, 42.1), (9.2, 41.35), (8.6, 41.9), (8.6, 42.6)],             # Corsica
    [(9.2, 41.2), (9.8, 40.5), (9.6, 39.2), (9.0, 39.0), (8.4, 39.0), (8.4, 40.0), (8.2, 40.9)],  # Sardinia
    [(12.4, 38.1), (13.4, 38.2), (15.6, 38.3), (15.1, 37.3), (15.1, 36.7), (14.3, 37.0), (12.6, 37.6)],  # Sicily
    [(23.5, 35.6), (24.3, 35.4), (26.3, 35.3), (26.1, 35.0), (24.7, 34.9), (23.5, 35.3)],  # Crete
    [(2.3, 39.6), (3.2, 39.9), (3.4, 39.5), (2.7, 39.35)],                           # Mallorca
    [(32.3, 34.9), (33.0, 34.6), (34.0, 35.0), (34.6, 35.7), (33.0, 35.4), (32.3, 35.1)],  # Cyprus
    [(23.0, 38.9), (24.3, 38.1), (24.6, 38.2), (23.3, 39.0)],                         # Euboea
    [(-14.0, 65.5), (-13.5, 64.5), (-18.0, 63.4), (-22.5, 63.9), (-24.0, 65.5), (-22.0, 66.4), (-16.0, 66.5)],  # Iceland edge
]


def solve(a, b):
    n = len(b)
    m = [row[:] + [b[i]] for i, row in enumerate(a)]
    for c in range(n):
        p = max(range(c, n), key=lambda r: abs(m[r][c]))
        m[c], m[p] = m[p], m[c]
        for r in range(n):
            if r != c and m[c][c] != 0:
                f = m[r][c] / m[c][c]
                for k in range(c, n + 1):
                    m[r][k] -= f * m[c][k]
    return [m[i][n] / m[i][i] for i in range(n)]


def project_base(lon, lat):
    # Equirectangular with the latitude squeezed by the cosine of 48 degrees.
    return lon * math.cos(math.radians(48)), lat


def build_projection():
    src = [project_base(*ll) for ll, _ in CITIES.values()]
    dst = [p for _, p in CITIES.values()]
    n = len(src)

    def u(r2):
        return 0.0 if r2 == 0 else r2 * math.log(r2)

    k = [[u((src[i][0] - src[j][0]) ** 2 + (src[i][1] - src[j][1]) ** 2) for j in range(n)] for i in range(n)]
    size = n + 3
    a = [[0.0] * size for _ in range(size)]
    for i in range(n):
        for j in range(n):
            a[i][j] = k[i][j] + (0.0 if i != j else 0.5)  # a little smoothing keeps the coast calm
        a[i][n], a[i][n + 1], a[i][n + 2] = 1.0, src[i][0], src[i][1]
        a[n][i], a[n + 1][i], a[n + 2][i] = 1.0, src[i][0], src[i][1]
    weights = []
    for axis in range(2):
        b = [d[axis] for d in dst] + [0.0, 0.0, 0.0]
        weights.append(solve(a, b))

    def project(lon, lat):
        x, y = project_base(lon, lat)
        out = []
        for w in weights:
            v = w[n] + w[n + 1] * x + w[n + 2] * y
            for i in range(n):
                v += w[i] * u((x - src[i][0]) ** 2 + (y - src[i][1]) ** 2)
            out.append(v)
        return out

    # The smoothing lets the points drift a little; shift the residual back onto each city exactly
    # with a short-range correction.
    residual = []
    for (ll, p) in CITIES.values():
        q = project(*ll)
        residual.append((ll, p[0] - q[0], p[1] - q[1]))

    def exact(lon, lat):
        x, y = project(lon, lat)
        for (clon, clat), dx, dy in residual:
            d2 = ((lon - clon) * 0.67) ** 2 + (lat - clat) ** 2
            f = math.exp(-d2 / 2.0)
            x += dx * f
            y += dy * f
        return x, y

    return exact


# The painted area is the frame: shapes are cut to the map (with a few units to spare for strokes),
# since a symbol's bounds are its painted area.
X0, Y0, X1, Y1 = -3.0, -3.0, 1463.0, 771.0


def clip(pts, box=(X0, Y0, X1, Y1)):
    def cut(pts, inside, cross):
        out = []
        for i, p in enumerate(pts):
            q = pts[i - 1]
            if inside(p):
                if not inside(q):
                    out.append(cross(q, p))
                out.append(p)
            elif inside(q):
                out.append(cross(q, p))
        return out

    def at_x(x):
        return lambda a, b: (x, a[1] + (b[1] - a[1]) * (x - a[0]) / (b[0] - a[0]))

    def at_y(y):
        return lambda a, b: (a[0] + (b[0] - a[0]) * (y - a[1]) / (b[1] - a[1]), y)

    x0, y0, x1, y1 = box
    for inside, cross in [(lambda p: p[0] >= x0, at_x(x0)), (lambda p: p[0] <= x1, at_x(x1)),
                          (lambda p: p[1] >= y0, at_y(y0)), (lambda p: p[1] <= y1, at_y(y1))]:
        if not pts:
            break
        pts = cut(pts, inside, cross)
    return pts


def path(points, project, closed=True, box=(X0, Y0, X1, Y1)):
    pts = [project(lon, lat) for lon, lat in points]
    if closed:
        pts = clip(pts, box)
        if len(pts) < 3:
            return ""
        return "M" + " L".join(f"{x:.1f},{y:.1f}" for x, y in pts) + " Z"
    runs, run = [], []
    for x, y in pts:
        if X0 + 8 <= x <= X1 - 8 and Y0 + 8 <= y <= Y1 - 8:
            run.append((x, y))
        elif run:
            runs.append(run)
            run = []
    if run:
        runs.append(run)
    return " ".join("M" + " L".join(f"{x:.1f},{y:.1f}" for x, y in r) for r in runs if len(r) > 1)


def map_svg(project, scale, blur):
    w, h = 1460 * scale, 768 * scale
    # Softened, the picture must start at its origin and be opaque to its far edges, since the
    # story pages scale it by its height from there: the land keeps inside the top and left edges
    # (its strokes included), the sea reaches past the right and bottom ones, under everything,
    # and only the land is blurred, within the sea (a wider filter region would add a clear margin,
    # shown as a white band along the bottom of the page).
    box = (3.0, 3.0, X1, Y1) if blur else (X0, Y0, X1, Y1)
    land = " ".join(path(p, project, True, box) for p in [MAINLAND, AFRICA] + ISLANDS)
    grid = []
    for lon in range(-20, 50, 5):
        grid.append(path([(lon, lat / 2) for lat in range(60, 136)], project, False))
    for lat in range(30, 70, 5):
        grid.append(path([(lon / 2, lat) for lon in range(-40, 100)], project, False))
    sea_w, sea_h = (1470, 790) if blur else (1460, 768)
    filt = (f'<filter id="soft" filterUnits="userSpaceOnUse" x="0" y="0" width="{sea_w}" height="{sea_h}">'
            '<feGaussianBlur stdDeviation="7"/></filter>' if blur else "")
    open_soft, close_soft = ('<g filter="url(#soft)">\n', '</g>\n') if blur else ("", "")
    return f'''<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {w:.0f} {h:.0f}" width="{w:.0f}" height="{h:.0f}">
<defs>
<radialGradient id="sea" cx="730" cy="384" r="900" gradientUnits="userSpaceOnUse">
  <stop offset="0" stop-color="#0B3B34"/><stop offset="0.6" stop-color="#052E28"/><stop offset="1" stop-color="#012720"/>
</radialGradient>
<linearGradient id="land" x1="0" y1="0" x2="0" y2="768" gradientUnits="userSpaceOnUse">
  <stop offset="0" stop-color="#8D3065"/><stop offset="0.55" stop-color="#5E1C42"/><stop offset="1" stop-color="#3B0B21"/>
</linearGradient>
{filt}
</defs>
<g transform="scale({scale})">
<rect width="{sea_w}" height="{sea_h}" fill="url(#sea)"/>
{open_soft}<path d="{' '.join(grid)}" fill="none" stroke="#A1C8C1" stroke-opacity="0.10" stroke-width="1.5"/>
<path d="{land}" transform="translate(0,5)" fill="#000000" fill-opacity="0.35"/>
<path d="{land}" fill="#0E5247" fill-opacity="0.6" stroke="#1C6B5E" stroke-width="5" stroke-linejoin="round"/>
<path d="{land}" fill="url(#land)" stroke="#DE4984" stroke-width="2.5" stroke-linejoin="round"/>
{close_soft}</g>
</svg>
'''


def main():
    project = build_projection()
    here = os.path.dirname(os.path.abspath(__file__))
    out = os.path.normpath(os.path.join(here, "..", "..", "assets", "art", "opaqueEuropa"))
    os.makedirs(out, exist_ok=True)
    with open(os.path.join(out, "Europa.svg"), "w") as f:
        f.write(map_svg(project, 1, False))
    with open(os.path.join(out, "Blured.svg"), "w") as f:
        f.write(map_svg(project, 0.5, True))
    for name, (ll, slot) in CITIES.items():
        x, y = project(*ll)
        assert abs(x - slot[0]) < 1.5 and abs(y - slot[1]) < 1.5, (name, x, y, slot)


if __name__ == "__main__":
    main()
