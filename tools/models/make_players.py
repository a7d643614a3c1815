#!/usr/bin/env python3
"""Models the players' figures and writes them as one engine mesh file.

    python3 tools/models/make_players.py [assets/models/players.kvm]

Every part of a figure (body, face, shirt, pads, bat, the hair styles...) is built here from
lofted rings and surfaces of revolution: smooth, rounded shapes with averaged normals, each vertex
bound rigidly to one bone of the game's humanoid rig. The rig's joints below must match the bind
pose of game/figures/HumanoidMotions (metres, feet at the origin, facing +Z, Y up). Each part is
written twice, full detail and a coarse copy named "<part>.low" for figures far from the camera.

Only the Python standard library is needed, and the output is byte-for-byte the same on every
run, so the committed file can be rebuilt and compared by anyone.

File layout (little endian): the magic b"KVMESH01", u32 part count, then per part: u16 name
length, the name in UTF-8, u32 vertex count, u32 index count, the vertices (3 f32 position, 3 i8
normal scaled by 127, u8 bone, 2 u16 uv scaled by 65535, 4 u8 colour) and u16 indices, three per
triangle, each triangle clockwise seen from its front.
"""
import math
import struct
import sys

# Bones of the rig, in the game's order.
ROOT, HIPS, CHEST, HEAD, UARM_L, FARM_L, UARM_R, FARM_R, THIGH_L, SHIN_L, THIGH_R, SHIN_R, BAT = range(13)

JOINTS = {
    HIPS: (0.0, 0.95, 0.0), CHEST: (0.0, 1.05, 0.0), HEAD: (0.0, 1.5, 0.0),
    UARM_L: (-0.21, 1.43, 0.0), FARM_L: (-0.21, 1.14, 0.0), UARM_R: (0.21, 1.43, 0.0), FARM_R: (0.21, 1.14, 0.0),
    THIGH_L: (-0.1, 0.93, 0.0), SHIN_L: (-0.1, 0.5, 0.0), THIGH_R: (0.1, 0.93, 0.0), SHIN_R: (0.1, 0.5, 0.0),
    BAT: (0.21, 0.86, 0.03),
}
HEAD_CENTRE = (0.0, 1.635, 0.0)
HEAD_RADII = (0.086, 0.112, 0.1)
WRIST_Y = 0.83
TAU = 2.0 * math.pi

WHITE = (1.0, 1.0, 1.0, 1.0)
# Set while the coarse copies are built: limbs keep fewer rings along their length and caps.
COARSE = False


def add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def scale(a, s):
    return (a[0] * s, a[1] * s, a[2] * s)


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def norm(a):
    n = math.sqrt(dot(a, a))
    return scale(a, 1.0 / n) if n > 1e-12 else (0.0, 1.0, 0.0)


def lerp(a, b, t):
    return a + (b - a) * t


def superellipse(a, exponent):
    """Unit ring point at angle a (0 at +Z, turning toward +X), squarer as the exponent grows."""
    s, c = math.sin(a), math.cos(a)
    e = 2.0 / exponent
    return (math.copysign(abs(s) ** e, s), math.copysign(abs(c) ** e, c))


class Part:
    """One named mesh: vertices (position, bone, uv, colour) and triangles with an outward hint."""

    def __init__(self, name):
        self.name = name
        self.pos, self.bone, self.uv, self.col = [], [], [], []
        self.tris = []  # (a, b, c, outward hint)

    def vertex(self, p, bone, uv, colour):
        self.pos.append(p)
        self.bone.append(bone)
        self.uv.append(uv)
        self.col.append(colour)
        return len(self.pos) - 1

    def grid(self, rings, centres, bone, colour=WHITE, uv_of=None, vs=None):
        """Quads between consecutive rings (lists of points, equal length, the last point joining the
        first); the hint of each quad points away from the line through the rings' centres."""
        n = len(rings[0])
        base = len(self.pos)
        for r, ring in enumerate(rings):
            for i in range(n + 1):
                u, v = i / n, (vs[r] if vs else r / max(1, len(rings) - 1))
                if uv_of:
                    u, v = uv_of(u, v)
                self.vertex(ring[i % n], bone, (u, v), colour)
        def collapsed(ring):
            return all(dot(sub(p, ring[0]), sub(p, ring[0])) < 1e-12 for p in ring)

        for r in range(len(rings) - 1):
            axis = scale(add(centres[r], centres[r + 1]), 0.5)
            # Next to the tip of a cap the surface faces along the axis, away from the other ring.
            tip = sub(rings[r][0], centres[r + 1]) if collapsed(rings[r]) else (
                sub(rings[r + 1][0], centres[r]) if collapsed(rings[r + 1]) else None)
            for i in range(n):
                a = base + r * (n + 1) + i
                b, c, d = a + 1, a + n + 2, a + n + 1
                mid = scale(add(add(self.pos[a], self.pos[b]), add(self.pos[c], self.pos[d])), 0.25)
                hint = tip if tip else sub(mid, axis)
                self.tris.append((a, b, c, hint))
                self.tris.append((a, c, d, hint))

    def lathe(self, profile, bone, segments, centre=(0.0, 0.0, 0.0), colour=WHITE):
        """Surface of revolution about a vertical axis through `centre` from (radius, height) points;
        the outside is on the right of the profile walked in order (top centre outward, then down)."""
        base = len(self.pos)
        for r, (rad, y) in enumerate(profile):
            for i in range(segments + 1):
                a = TAU * i / segments
                self.vertex((centre[0] + rad * math.sin(a), centre[1] + y, centre[2] + rad * math.cos(a)), bone,
                            (i / segments, r / (len(profile) - 1)), colour)
        for r in range(len(profile) - 1):
            dr, dy = profile[r + 1][0] - profile[r][0], profile[r + 1][1] - profile[r][1]
            for i in range(segments):
                a = TAU * (i + 0.5) / segments
                hint = (-dy * math.sin(a), dr, -dy * math.cos(a))
                i0 = base + r * (segments + 1) + i
                i1, i2, i3 = i0 + 1, i0 + segments + 2, i0 + segments + 1
                self.tris.append((i0, i1, i2, hint))
                self.tris.append((i0, i2, i3, hint))

    def write(self, out):
        # Smooth shading: every vertex gets the area-weighted normal of the faces around its
        # position (seams of the rings and the tips of caps share one normal).
        key = lambda p: (round(p[0], 5), round(p[1], 5), round(p[2], 5))
        acc = {}
        tris = []
        for a, b, c, hint in self.tris:
            pa, pb, pc = self.pos[a], self.pos[b], self.pos[c]
            n = cross(sub(pb, pa), sub(pc, pa))
            if dot(n, n) < 1e-16:
                continue  # collapsed at the tip of a cap
            if dot(n, hint) < 0.0:
                b, c = c, b
                n = scale(n, -1.0)
            tris.append((a, b, c))
            for v in (a, b, c):
                k = key(self.pos[v])
                acc[k] = add(acc.get(k, (0.0, 0.0, 0.0)), n)
        if len(self.pos) > 65535:
            raise SystemExit(f"{self.name}: {len(self.pos)} vertices do not fit 16-bit indices")
        name = self.name.encode()
        out += struct.pack("<H", len(name)) + name
        out += struct.pack("<II", len(self.pos), 3 * len(tris))
        for p, bone, uv, col in zip(self.pos, self.bone, self.uv, self.col):
            n = norm(acc.get(key(p), (0.0, 1.0, 0.0)))
            q = lambda x: max(-127, min(127, round(x * 127.0)))
            u16 = lambda x: max(0, min(65535, round(x * 65535.0)))
            b8 = lambda x: max(0, min(255, round(x * 255.0)))
            out += struct.pack("<3f3bB2H4B", p[0], p[1], p[2], q(n[0]), q(n[1]), q(n[2]), bone,
                               u16(uv[0]), u16(uv[1]), *(b8(c) for c in col))
        for t in tris:
            out += struct.pack("<3H", *t)


# ---- shapes ---------------------------------------------------------------------------------

def ring(centre, half_x, half_z, n, exponent=2.0, bulge=None, twist=0.0):
    """Horizontal ring of n points around `centre`; bulge(a) scales the radius at angle a."""
    pts = []
    for i in range(n):
        a = TAU * i / n + twist
        sx, sz = superellipse(a, exponent)
        k = bulge(a) if bulge else 1.0
        hz = half_z[0] if sz >= 0.0 else half_z[1]  # front and back depth
        pts.append((centre[0] + sx * half_x * k, centre[1], centre[2] + sz * hz * k))
    return pts


def vertical_loft(part, profile, bone, n, centre_xz=(0.0, 0.0), exponent=2.0, cap_top=False, cap_bottom=False,
                  colour=WHITE, bulge=None, uv_of=None):
    """A tube along Y through rings (y, half width, front depth, back depth[, z offset]), listed top
    down; capped ends close with a few rings following a quarter ellipse."""
    rows = list(profile)

    def capped(rows, at_top):
        y, hx, hf, hb = rows[0][:4] if at_top else rows[-1][:4]
        dz = (rows[0] if at_top else rows[-1])[4] if len(rows[0 if at_top else -1]) > 4 else 0.0
        reach = min(hx, max(hf, hb)) * 0.9
        extra = []
        steps = 1 if COARSE else 2
        for k in range(1, steps + 1):
            t = k / steps
            s = math.cos(t * math.pi / 2.0)
            yy = y + (reach if at_top else -reach) * math.sin(t * math.pi / 2.0)
            extra.append((yy, hx * s, hf * s, hb * s, dz))
        return extra

    if cap_top:
        rows = list(reversed(capped(rows, True))) + rows
    if cap_bottom:
        rows = rows + capped(rows, False)
    rings, centres = [], []
    for row in rows:
        y, hx, hf, hb = row[:4]
        dz = row[4] if len(row) > 4 else 0.0
        c = (centre_xz[0], y, centre_xz[1] + dz)
        rings.append(ring(c, max(hx, 1e-5), (max(hf, 1e-5), max(hb, 1e-5)), n, exponent, bulge))
        centres.append(c)
    # v runs with the height, so lettering keeps its proportions however the rings are spaced.
    top, bottom = rows[0][0], rows[-1][0]
    vs = [(top - row[0]) / (top - bottom) for row in rows] if top != bottom else None
    part.grid(rings, centres, bone, colour, uv_of, vs)


def limb(part, x, z, top, bottom, radii, bone, n, cap_top=True, cap_bottom=True, depth=1.0, colour=WHITE):
    """A rounded limb segment from y=top down to y=bottom with radii spread evenly along it."""
    if COARSE and len(radii) > 3:
        radii = [radii[0], radii[len(radii) // 2], radii[-1]]
    rows = []
    for i, r in enumerate(radii):
        y = lerp(top, bottom, i / (len(radii) - 1))
        rows.append((y, r, r * depth, r * depth))
    vertical_loft(part, rows, bone, n, (x, z), cap_top=cap_top, cap_bottom=cap_bottom, colour=colour)


def ellipsoid(part, centre, radii, bone, n, rows, colour=WHITE, shape=None, polar_limit=None):
    """A deformed sphere: shape(point on the unit sphere) gives a radial factor; polar_limit(a)
    stops the surface at that polar angle (an open shell like hair or a helmet)."""
    rings, centres = [], []
    for r in range(rows + 1):
        t = r / rows
        ring_pts = []
        for i in range(n):
            a = TAU * i / n
            limit = polar_limit(a) if polar_limit else math.pi
            pol = t * limit
            d = (math.sin(pol) * math.sin(a), math.cos(pol), math.sin(pol) * math.cos(a))
            k = shape(d) if shape else 1.0
            ring_pts.append((centre[0] + d[0] * radii[0] * k, centre[1] + d[1] * radii[1] * k,
                             centre[2] + d[2] * radii[2] * k))
        rings.append(ring_pts)
        centres.append(centre)
    part.grid(rings, centres, bone, colour)


def sweep(part, path, radius, bone, n, colour=WHITE):
    """A thin tube along a path of points (grille bars, straps)."""
    rings, centres = [], []
    for i, p in enumerate(path):
        a = path[max(0, i - 1)]
        b = path[min(len(path) - 1, i + 1)]
        t = norm(sub(b, a))
        side = norm(cross(t, (0.0, 1.0, 0.0) if abs(t[1]) < 0.9 else (1.0, 0.0, 0.0)))
        up = cross(side, t)
        rings.append([add(p, add(scale(side, radius * math.cos(TAU * k / n)), scale(up, radius * math.sin(TAU * k / n))))
                      for k in range(n)])
        centres.append(p)
    part.grid(rings, centres, bone, colour)


def head_surface(x, y):
    """Depth of the face's surface in front of the head centre at (x, y), for placing features."""
    cx, cy, _ = HEAD_CENTRE
    rx, ry, rz = HEAD_RADII
    q = 1.0 - ((x - cx) / rx) ** 2 - ((y - cy) / ry) ** 2
    return rz * math.sqrt(max(0.0, q))


def head_shape(d):
    # Narrower at the jaw, fuller at the back of the skull.
    k = 1.0
    if d[1] < 0.0:
        k *= 1.0 - 0.18 * (-d[1]) * abs(d[0])
    if d[2] < 0.0:
        k *= 1.0 + 0.06 * (-d[2])
    return k


# ---- the parts ------------------------------------------------------------------------------

def build(detail):
    """Every part at one level of detail: 0 near, 1 far."""
    global COARSE
    near = detail == 0
    COARSE = not near
    N = 10 if near else 6          # around a limb
    NT = 16 if near else 8         # around the body
    NH = 14 if near else 6         # around the head
    parts = {}

    def part(name):
        p = Part(name if near else name + ".low")
        parts[name] = p
        return p

    # Bare skin: the neck, the upper arms below the sleeves and the forearms down to the wrist.
    body = part("body")
    limb(body, 0.0, -0.005, 1.58, 1.44, [0.046, 0.048, 0.052], HEAD, N, cap_top=False)
    for ua, fa, x in ((UARM_L, FARM_L, -0.21), (UARM_R, FARM_R, 0.21)):
        limb(body, x, 0.0, 1.3, 1.14, [0.05, 0.047, 0.043], ua, N, cap_top=False)
        limb(body, x, 0.0, 1.14, WRIST_Y + 0.01, [0.044, 0.048, 0.042, 0.035, 0.03], fa, N)

    face = part("face")  # the head: skull, jaw, nose and ears, tinted with the skin
    ellipsoid(face, HEAD_CENTRE, HEAD_RADII, HEAD, NH, 10 if near else 6, shape=head_shape)
    nose_y = HEAD_CENTRE[1] - 0.018
    ellipsoid(face, (0.0, nose_y, head_surface(0.0, nose_y) + 0.004), (0.013, 0.024, 0.018), HEAD, 8 if near else 4,
              4 if near else 2)
    for x in (-1.0, 1.0):
        ellipsoid(face, (x * (HEAD_RADII[0] - 0.002), HEAD_CENTRE[1] - 0.005, -0.005), (0.012, 0.028, 0.02), HEAD,
                  8 if near else 4, 4 if near else 2)

    # The eyes, brows and mouth in their own colours (the material stays white).
    features = part("features")
    eye_y = HEAD_CENTRE[1] + 0.012
    for x in (-0.032, 0.032):
        z = head_surface(x, eye_y)
        ellipsoid(features, (x, eye_y, z - 0.002), (0.015, 0.009, 0.006), HEAD, 8 if near else 4, 3 if near else 2,
                  colour=(0.96, 0.96, 0.94, 1.0))
        ellipsoid(features, (x, eye_y, z + 0.002), (0.007, 0.007, 0.004), HEAD, 6 if near else 4, 3 if near else 2,
                  colour=(0.12, 0.08, 0.05, 1.0))
        by = eye_y + 0.022
        ellipsoid(features, (x, by, head_surface(x, by) - 0.001), (0.019, 0.0045, 0.006), HEAD, 6 if near else 4, 2,
                  colour=(0.16, 0.1, 0.07, 1.0))
    mouth_y = HEAD_CENTRE[1] - 0.05
    ellipsoid(features, (0.0, mouth_y, head_surface(0.0, mouth_y) - 0.003), (0.021, 0.006, 0.006), HEAD, 6 if near else 4,
              2, colour=(0.55, 0.25, 0.22, 1.0))

    glasses = part("glasses")
    for x in (-0.032, 0.032):
        ellipsoid(glasses, (x, eye_y, head_surface(x, eye_y) + 0.008), (0.026, 0.017, 0.006), HEAD, 10 if near else 6, 3)
    sweep(glasses, [(-0.09, eye_y + 0.005, 0.03), (-0.06, eye_y + 0.008, 0.085), (0.0, eye_y + 0.01, 0.105),
                    (0.06, eye_y + 0.008, 0.085), (0.09, eye_y + 0.005, 0.03)], 0.003, HEAD, 4)

    # The torso in the shirt, from the belt to the collar, and the short sleeves.
    def shirt_uv(u, v):
        # Squeeze the front and sides so the back (the number and the name) gets half the width
        # of the texture; v runs over the top 80 percent of it.
        # The rings turn from the chest toward +X; seen from behind that runs right to left, so u
        # is turned around for the lettering to read.
        a = u * TAU
        w = (a - 0.5 * math.sin(a)) / TAU
        return 1.0 - w, v * 0.8

    shirts = part("shirts")
    vertical_loft(shirts, [
        (1.50, 0.06, 0.05, 0.055),
        (1.485, 0.115, 0.07, 0.075),
        (1.46, 0.17, 0.09, 0.09),
        (1.42, 0.195, 0.1, 0.095),
        (1.35, 0.178, 0.115, 0.1),
        (1.24, 0.165, 0.115, 0.1),
        (1.12, 0.15, 0.1, 0.095),
        (1.0, 0.155, 0.1, 0.1),
        (0.9, 0.16, 0.105, 0.105),
    ], CHEST, NT, exponent=2.4, uv_of=shirt_uv)
    for ua, x in ((UARM_L, -0.21), (UARM_R, 0.21)):
        vertical_loft(shirts, [(1.44, 0.054, 0.054, 0.054), (1.36, 0.056, 0.056, 0.056), (1.27, 0.054, 0.052, 0.052)],
                      ua, N, (x, 0.0), cap_top=True, uv_of=lambda u, v: (u, 0.86 + 0.1 * v))

    # The trousers: seat, thighs and shins, the belt line under the shirt's hem.
    pants = part("pants")
    vertical_loft(pants, [(1.0, 0.15, 0.095, 0.1), (0.92, 0.165, 0.1, 0.11), (0.84, 0.165, 0.095, 0.115)], HIPS, NT,
                  exponent=2.3, cap_bottom=True)
    for th, sh, x in ((THIGH_L, SHIN_L, -0.1), (THIGH_R, SHIN_R, 0.1)):
        limb(pants, x, 0.0, 0.9, 0.5, [0.088, 0.087, 0.078, 0.068, 0.06], th, N, cap_top=False)
        limb(pants, x, -0.005, 0.5, 0.11, [0.059, 0.064, 0.061, 0.05, 0.042], sh, N)

    shoes = part("shoes")
    for sh, x in ((SHIN_L, -0.1), (SHIN_R, 0.1)):
        rows = []
        for z, hw, top in ((-0.075, 0.03, 0.07), (-0.065, 0.045, 0.1), (-0.03, 0.05, 0.115), (0.03, 0.05, 0.095),
                           (0.1, 0.054, 0.07), (0.16, 0.05, 0.055), (0.195, 0.038, 0.045), (0.205, 0.02, 0.03)):
            rows.append((z, hw, top))
        rings, centres = [], []
        NS = 8 if near else 5
        for z, hw, top in rows:
            c = (x, top * 0.5, z)
            pts = []
            for i in range(NS):
                a = TAU * i / NS
                sx, sy = superellipse(a, 3.0)
                pts.append((x + sx * hw, top * 0.5 + sy * top * 0.5, z))
            rings.append(pts)
            centres.append(c)
        # Close both ends on a point just beyond the heel and the toe.
        heel = (x, centres[0][1], centres[0][2] - 0.008)
        toe = (x, centres[-1][1] * 0.9, centres[-1][2] + 0.008)
        rings = [[heel] * NS] + rings + [[toe] * NS]
        centres = [heel] + centres + [toe]
        shoes.grid(rings, centres, sh, WHITE)

    # Bare hands hanging at the wrist: the palm, the curled fingers and the thumb.
    hands = part("hands")  # the wrists, under a glove or a bare hand
    gloves1 = part("gloves1")
    gloves = part("gloves")
    for fa, x, side in ((FARM_L, -0.21, -1.0), (FARM_R, 0.21, 1.0)):
        limb(hands, x, 0.0, WRIST_Y + 0.03, WRIST_Y - 0.015, [0.03, 0.03], fa, 8 if near else 5, cap_top=False)
        ellipsoid(gloves1, (x, WRIST_Y - 0.045, 0.005), (0.024, 0.052, 0.043), fa, 8 if near else 6, 4 if near else 3)
        ellipsoid(gloves1, (x, WRIST_Y - 0.07, 0.02), (0.027, 0.03, 0.035), fa, 6 if near else 5, 3 if near else 2)
        ellipsoid(gloves1, (x - side * 0.006, WRIST_Y - 0.04, 0.042), (0.014, 0.03, 0.014), fa, 6 if near else 4, 3)
        # Padded batting glove: the fist, rolls over the fingers and a cuff.
        ellipsoid(gloves, (x, WRIST_Y - 0.05, 0.01), (0.042, 0.065, 0.055), fa, 12 if near else 6, 6 if near else 3,
                  shape=lambda d: 1.0 + 0.12 * (abs(d[0]) < 0.5) * (1.0 - abs(d[1])))
        for k in range(2):
            y = WRIST_Y - 0.05 - 0.026 * k
            sweep(gloves, [(x - 0.036, y, 0.04), (x, y, 0.062), (x + 0.036, y, 0.04)], 0.012, fa, 6 if near else 4)
        limb(gloves, x, 0.0, WRIST_Y + 0.06, WRIST_Y - 0.005, [0.045, 0.048, 0.046], fa, 12 if near else 6)

    # The keeper's big webbed gloves.
    keeper = part("keepergloves")
    for fa, x in ((FARM_L, -0.21), (FARM_R, 0.21)):
        ellipsoid(keeper, (x, WRIST_Y - 0.065, 0.02), (0.05, 0.085, 0.075), fa, 12 if near else 6, 6 if near else 3,
                  shape=lambda d: 1.0 - 0.25 * max(0.0, -d[2]) * (abs(d[0]) > 0.3))
        limb(keeper, x, 0.0, WRIST_Y + 0.07, WRIST_Y - 0.01, [0.05, 0.054, 0.052], fa, 12 if near else 6)

    # Leg guards: a shell with vertical bolsters over the front of the shin and a roll at the knee.
    pads = part("pads")
    for sh, x in ((SHIN_L, -0.1), (SHIN_R, 0.1)):
        bolsters = lambda a: 1.0 + (0.07 * abs(math.cos(2.5 * a)) if math.cos(a) > 0.0 else 0.0)
        rows = [(0.66, 0.07, 0.07, 0.045, 0.03), (0.6, 0.08, 0.085, 0.055, 0.035), (0.52, 0.085, 0.09, 0.058, 0.04),
                (0.45, 0.082, 0.08, 0.058, 0.035), (0.3, 0.078, 0.078, 0.06, 0.035), (0.16, 0.072, 0.075, 0.055, 0.035),
                (0.09, 0.066, 0.07, 0.05, 0.035)]
        vertical_loft(pads, rows, sh, NT, (x, 0.0), exponent=2.6, cap_top=True, cap_bottom=True, bulge=bolsters)

    # The helmet: a shell over the skull open at the face, a peak, ear guards and the grille.
    helmet = part("helmet")
    hc = (HEAD_CENTRE[0], HEAD_CENTRE[1] + 0.02, HEAD_CENTRE[2] - 0.005)

    def helmet_rim(a):
        front = max(0.0, math.cos(a))
        return math.radians(lerp(118.0, 74.0, front ** 1.5))

    ellipsoid(helmet, hc, (0.112, 0.122, 0.122), HEAD, NH + 2 if near else NH, 8 if near else 4, polar_limit=helmet_rim)
    ellipsoid(helmet, (0.0, hc[1] + 0.03, 0.11), (0.1, 0.012, 0.055), HEAD, NH if near else 8, 4 if near else 2)
    for x in (-1.0, 1.0):
        ellipsoid(helmet, (x * 0.105, HEAD_CENTRE[1] - 0.02, 0.01), (0.02, 0.045, 0.05), HEAD, 10 if near else 6, 4)
    bar = 0.005
    for y in (HEAD_CENTRE[1] - 0.005, HEAD_CENTRE[1] - 0.045):
        arc = []
        for k in range(9 if near else 5):
            a = math.radians(lerp(-62.0, 62.0, k / (8 if near else 4)))
            arc.append((0.128 * math.sin(a), y, 0.128 * math.cos(a) - 0.005))
        sweep(helmet, arc, bar, HEAD, 5 if near else 3, (0.78, 0.78, 0.8, 1.0))
    sweep(helmet, [(0.0, hc[1] + 0.01, 0.128), (0.0, HEAD_CENTRE[1] - 0.03, 0.133), (0.0, HEAD_CENTRE[1] - 0.07, 0.118)],
          bar, HEAD, 5 if near else 3, (0.78, 0.78, 0.8, 1.0))

    # The bat: a rubber grip in the hands, shoulders, a flat face and a ridged back.
    bat = part("bat")
    gx, gy, gz = JOINTS[BAT]
    limb(bat, gx, gz, gy + 0.07, gy - 0.25, [0.017, 0.018, 0.018, 0.017], BAT, 10 if near else 5,
         colour=(0.28, 0.28, 0.32, 1.0))
    blade = []
    n_blade = 18 if near else 8
    length_rows = 10 if near else 5
    top, toe = gy - 0.24, gy - 0.86
    for r in range(length_rows + 1):
        t = r / length_rows
        y = lerp(top, toe, t)
        hw = 0.054 * min(1.0, 0.35 + t * 8.0)  # shoulders widen into the blade
        spine = 0.022 + 0.018 * math.sin(min(1.0, t * 1.4) * math.pi * 0.85)
        pts = []
        for i in range(n_blade):
            a = TAU * i / n_blade
            sx, sz = superellipse(a, 3.2)
            px = sx * hw
            if sz >= 0.0:
                pz = 0.012 * sz  # the face: nearly flat
            else:
                pz = sz * (0.012 + spine * (1.0 - (px / max(hw, 1e-5)) ** 2))
            pts.append((gx + px, y, gz + pz))
        blade.append(pts)
    centres = [(gx, lerp(top, toe, r / length_rows), gz) for r in range(length_rows + 1)]
    # A square toe with rounded corners.
    blade.append([(gx + (p[0] - gx) * 0.8, toe - 0.008, gz + (p[2] - gz) * 0.8) for p in blade[-1]])
    centres.append((gx, toe - 0.008, gz))
    blade.append([(gx, toe - 0.011, gz)] * n_blade)
    centres.append((gx, toe - 0.011, gz))
    blade.insert(0, [(gx, top + 0.01, gz)] * n_blade)
    centres.insert(0, (gx, top + 0.01, gz))
    bat.grid(blade, centres, BAT, WHITE)

    # The hair styles a player's hairNum picks: shells over the skull cut at the hairline.
    hr = (HEAD_RADII[0] + 0.008, HEAD_RADII[1] + 0.008, HEAD_RADII[2] + 0.008)
    hrows = 6 if near else 4

    def hairline(front_deg, back_deg):
        return lambda a: math.radians(lerp(back_deg, front_deg, (0.5 + 0.5 * math.cos(a)) ** 2))

    hair = part("hair0")  # short crop
    ellipsoid(hair, HEAD_CENTRE, hr, HEAD, NH, hrows, shape=head_shape, polar_limit=hairline(58.0, 108.0))
    hair = part("hair1")  # longer at the back, over the collar
    ellipsoid(hair, HEAD_CENTRE, hr, HEAD, NH, hrows + 2,
              shape=lambda d: head_shape(d) * (1.0 + 0.12 * max(0.0, -d[2]) ** 2), polar_limit=hairline(60.0, 138.0))
    hair = part("hair2")  # tall on top
    ellipsoid(hair, HEAD_CENTRE, hr, HEAD, NH, hrows,
              shape=lambda d: head_shape(d) * (1.0 + 0.35 * max(0.0, d[1]) ** 3), polar_limit=hairline(55.0, 104.0))
    hair = part("hair3")  # tied back in a bun
    ellipsoid(hair, HEAD_CENTRE, hr, HEAD, NH, hrows, shape=head_shape, polar_limit=hairline(58.0, 112.0))
    ellipsoid(hair, (0.0, HEAD_CENTRE[1] + 0.05, -0.11), (0.04, 0.04, 0.04), HEAD, 10 if near else 6, 5 if near else 3)
    hair = part("hair4")  # shaved sides, a ridge along the top
    ellipsoid(hair, (0.0, HEAD_CENTRE[1] + 0.085, -0.01), (0.028, 0.045, 0.105), HEAD, 10 if near else 6, 6 if near else 3)
    hair = part("hair5")  # full curls
    ellipsoid(hair, HEAD_CENTRE, (hr[0] + 0.014, hr[1] + 0.018, hr[2] + 0.014), HEAD, NH + 4 if near else NH,
              hrows + 2, shape=lambda d: head_shape(d) * (1.0 + 0.05 * math.sin(7.0 * math.atan2(d[0], d[2]))
                                                           * math.sin(5.0 * math.acos(max(-1.0, min(1.0, d[1]))))),
              polar_limit=hairline(62.0, 112.0))

    # The umpire's long coat (sleeves to the wrist) and his wide-brimmed hat.
    coat = part("coat")
    vertical_loft(coat, [
        (1.5, 0.065, 0.055, 0.06), (1.485, 0.12, 0.075, 0.08), (1.46, 0.175, 0.095, 0.095), (1.42, 0.198, 0.105, 0.1),
        (1.3, 0.185, 0.125, 0.11),
        (1.1, 0.175, 0.12, 0.115), (0.95, 0.2, 0.13, 0.13), (0.85, 0.212, 0.138, 0.138), (0.72, 0.222, 0.145, 0.145),
    ], CHEST, NT, exponent=2.4, cap_bottom=False)
    for ua, fa, x in ((UARM_L, FARM_L, -0.21), (UARM_R, FARM_R, 0.21)):
        limb(coat, x, 0.0, 1.44, 1.13, [0.062, 0.06, 0.055], ua, N, cap_bottom=True)
        limb(coat, x, 0.0, 1.14, WRIST_Y + 0.04, [0.052, 0.05, 0.046], fa, N, cap_top=True, cap_bottom=False)

    hat = part("hat")
    ht = HEAD_CENTRE[1] + 0.035
    hat.lathe([(0.0, ht + 0.12), (0.07, ht + 0.12), (0.095, ht + 0.105), (0.1, ht + 0.06), (0.105, ht + 0.01),
               (0.16, ht - 0.005), (0.2, ht - 0.025), (0.205, ht - 0.035), (0.19, ht - 0.03), (0.105, ht - 0.005),
               (0.0, ht - 0.0)], HEAD, NH + 4 if near else NH)

    return parts


ORDER = ["body", "face", "features", "glasses", "shirts", "pants", "shoes", "hands", "gloves1", "gloves", "keepergloves",
         "pads", "helmet", "bat", "hair0", "hair1", "hair2", "hair3", "hair4", "hair5", "coat", "hat"]


def main():
    path = sys.argv[1] if len(sys.argv) > 1 else "assets/models/players.kvm"
    near, far = build(0), build(1)
    out = bytearray(b"KVMESH01")
    out += struct.pack("<I", 2 * len(ORDER))
    for name in ORDER:
        near[name].write(out)
        far[name].write(out)
    with open(path, "wb") as f:
        f.write(out)
    verts = sum(len(p.pos) for p in near.values())
    print(f"{path}: {len(ORDER)} parts, {verts} vertices at full detail, {len(out)} bytes")


if __name__ == "__main__":
    main()
