// The three layouts of stands. Angles run from the far end (+Z, behind the striker) towards +X;
// the broadcast camera looks at the far end, so what it sees of each stadium is the arc about 0.
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/MeshFactory.h"
#include "game/stadium/StadiumKit.h"

using engine::Vec3;
using engine::Vec4;

namespace {

Vec4 Shade(const Vec4& c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

// Height of a terrace between (inner, h0) and (outer, h1) at radius r.
float TerraceAt(float r, float inner, float outer, float h0, float h1) {
    return h0 + (h1 - h0) * (r - inner) / (outer - inner);
}

// Crowd stands round a whole circle, split by aisles; `offset` turns the split.
void Ring(StadiumKit& kit, float inner, float outer, float h0, float h1, float offset, int variantBase) {
    const int n = std::max(1, kit.look.standSections);
    const float step = 360.0f / n, aisle = 0.8f;
    for (int i = 0; i < n; ++i) {
        const float c = offset + step * i;
        kit.Crowd(inner, outer, h0, h1, c - step / 2 + aisle, c + step / 2 - aisle, variantBase + i);
        kit.shell.Band(inner, outer, h0 + 0.05f, h1 + 0.05f, c + step / 2 - aisle, c + step / 2 + aisle, 1,
                       Shade(kit.look.structure, 0.7f));
    }
}

// The land round the stadium out to the horizon, seen from high cameras only.
void Surrounds(StadiumKit& kit, float from, const Vec4& colour) {
    kit.shell.Band(from, 600, 0, 0, 0, 360, 48, colour);
}

} // namespace

void StandShapes::Bowl(StadiumKit& kit) {
    const StadiumLook& L = kit.look;
    const float in = L.standsInner, out = L.standsOuter, top = L.standsHeight, front = 2.0f;
    Ring(kit, in, out, front, top, 0, 0);
    kit.shell.Band(in, in, 0, front, 0, 360, 96, L.trim);               // the wall in front of the first row
    kit.shell.Band(out, out, top, top + 3, 0, 360, 96, L.structure);    // the rim above the last row
    kit.shell.Band(out, out + 2.5f, top + 3, top + 3, 0, 360, 96, Shade(L.structure, 0.85f));
    kit.shell.Band(out + 2.5f, out + 2.5f, 0, top + 3, 0, 360, 96, Shade(L.structure, 0.8f), StadiumShell::Facing::Outside);
    Surrounds(kit, out + 2.5f, {0.16f, 0.36f, 0.55f, 1});   // the harbour's water
    kit.built.tiers = 1;
    const float r = in + 8;
    StadiumDressing::BigScreen(kit, r, TerraceAt(r, in, out, front, top) + 0.8f);
    StadiumDressing::FloodlightTowers(kit, out + 6, 56);
}

void StandShapes::Pavilions(StadiumKit& kit) {
    const StadiumLook& L = kit.look;
    StadiumShell& s = kit.shell;
    const Vec4 grass(0.33f, 0.54f, 0.24f, 1), hedge(0.18f, 0.33f, 0.16f, 1);
    const float bankIn = L.standsInner - 2, bankOut = L.standsOuter + 10, bankTop = 7;
    s.Band(bankIn, bankOut, 0, bankTop, 0, 360, 96, grass);
    s.Band(bankOut, bankOut, bankTop, bankTop + 2.5f, 0, 360, 96, hedge);
    s.Band(bankOut, bankOut + 6, bankTop + 2.5f, 0, 0, 360, 96, Shade(hedge, 1.3f), StadiumShell::Facing::Outside);
    Surrounds(kit, bankOut + 6, {0.38f, 0.55f, 0.28f, 1});   // fields beyond the hedge

    // The members' pavilion behind the far sight screen: a two-storey house with a gabled roof
    // and a clock cupola, its members' seats in front under a canopy on posts.
    const float z = 104, depth = 14, width = 44, wall = 12, ridge = 17.5f;
    s.Box({0, wall / 2, z}, {width, wall, depth}, 0, L.structure);
    s.Box({0, 8.2f, z - depth / 2 - 0.1f}, {width - 4, 1.8f, 0.3f}, 0, Shade(L.trim, 0.7f));   // balcony windows
    s.Box({0, 2.6f, z - depth / 2 - 0.1f}, {width - 14, 2.6f, 0.3f}, 0, Shade(L.trim, 0.5f));  // the long room doors
    const float x = width / 2 + 0.6f, e0 = z - depth / 2 - 0.6f, e1 = z + depth / 2 + 0.6f;
    s.Panel({-x, wall, e0}, {x, wall, e0}, {x, ridge, z}, {-x, ridge, z}, L.roof);
    s.Panel({-x, wall, e1}, {x, wall, e1}, {x, ridge, z}, {-x, ridge, z}, Shade(L.roof, 0.85f));
    for (float gx : {-width / 2, width / 2})
        s.Triangle({gx, wall, z - depth / 2}, {gx, wall, z + depth / 2}, {gx, ridge - 0.4f, z}, L.structure);
    s.Box({0, ridge + 1.5f, z}, {3, 3, 3}, 0, L.structure);
    s.Add(*engine::MeshFactory::Cone(2.4f, 3, 4), glm::translate(glm::mat4(1.0f), Vec3(0, ridge + 4.5f, z)), L.roof);
    kit.built.roofPanels += 2;
    const float seatsIn = 86, seatsOut = 95;
    kit.Crowd(seatsIn, seatsOut, 1.2f, 6.0f, -13, 13, 0);
    s.Band(seatsIn, seatsIn, 0, 1.2f, -13, 13, 8, L.trim);
    // The members' roof: from the pavilion's front down to posts at the front of the seats.
    const float cz = 86.5f, cw = 20.5f;
    s.Panel({-cw, 11, z - depth / 2 - 0.2f}, {cw, 11, z - depth / 2 - 0.2f}, {cw, 8, cz}, {-cw, 8, cz},
            Shade(L.structure, 1.02f));
    s.Box({0, 8, cz}, {2 * cw + 0.4f, 0.6f, 0.3f}, 0, L.trim);
    for (float px = -18; px <= 18.5f; px += 9) s.Box({px, 4, cz + 0.2f}, {0.3f, 8, 0.3f}, 0, L.structure);
    kit.built.roofPanels += 1;

    // Open stands on the banks round the rest of the ground, apart from each other.
    const float in = L.standsInner + 2, out = L.standsOuter, top = L.standsHeight, half = 17;
    int variant = 1;
    for (float c : {72.0f, 138.0f, 222.0f, 288.0f}) {
        kit.Crowd(in, out, 1.5f, top, c - half, c + half, variant++);
        s.Band(in, in, 0, 1.5f, c - half, c + half, 8, L.trim);
        s.Band(out, out, top, top + 2.5f, c - half, c + half, 8, L.structure);
        for (float a : {c - half, c + half})
            s.Panel(StadiumShell::At(in, a, 0), StadiumShell::At(out, a, 0), StadiumShell::At(out, a, top + 2.5f),
                    StadiumShell::At(in, a, 1.5f), Shade(L.structure, 0.9f));
    }
    kit.built.tiers = 1;

    const float bankAt = [&](float r) { return bankTop * (r - bankIn) / (bankOut - bankIn); }(106);
    StadiumDressing::BigScreen(kit, 101, bankTop + 1.5f);
    if (L.trees) {
        StadiumDressing::Trees(kit, 16, 54, 2, 106, bankAt);
        StadiumDressing::Trees(kit, 92, 120, 2, 106, bankAt);
        StadiumDressing::Trees(kit, 158, 202, 4, 106, bankAt);
        StadiumDressing::Trees(kit, 240, 268, 2, 106, bankAt);
        StadiumDressing::Trees(kit, 306, 346, 2, 106, bankAt);
    }
}

void StandShapes::DoubleTier(StadiumKit& kit) {
    const StadiumLook& L = kit.look;
    StadiumShell& s = kit.shell;
    const float in = L.standsInner, out = L.standsOuter, top = L.standsHeight;
    // The lower tier, the club level's fascia, then the upper tier stepped back above it.
    const float lowOut = in + 14, lowTop = 11, fasciaTop = 14.6f;
    Ring(kit, in, lowOut, 1.5f, lowTop, 0, 0);
    s.Band(in, in, 0, 1.5f, 0, 360, 96, L.trim);
    s.Band(lowOut, lowOut, lowTop, fasciaTop, 0, 360, 96, L.trim);
    const float upIn = lowOut - 0.5f;
    s.Band(upIn, upIn, fasciaTop - 0.1f, fasciaTop + 0.6f, 0, 360, 96, L.structure);
    Ring(kit, upIn, out, fasciaTop + 0.5f, top, 180.0f / std::max(1, L.standSections), 100);
    s.Band(out, out, top, top + 4, 0, 360, 96, L.structure);
    s.Band(out + 3, out + 3, 0, top + 4.5f, 0, 360, 96, L.roof, StadiumShell::Facing::Outside);   // the outer wall
    Surrounds(kit, out + 3, {0.24f, 0.24f, 0.26f, 1});   // car parks and streets

    // The cantilever roof ring, in panels, on columns at the back; its lamps along the edge.
    const int panels = 24;
    const float roofIn = in + 7, roofOut = out + 3, roofEdge = top + 7.5f, roofBack = top + 4.5f;
    for (int j = 0; j < panels; ++j) {
        const float a = 360.0f / panels * j;
        s.Band(roofIn, roofOut, roofEdge, roofBack, a, a + 360.0f / panels, 3, j % 2 ? L.roof : Shade(L.roof, 0.9f), StadiumShell::Facing::Both);
        s.Box(StadiumShell::At(out + 1.5f, a, top + 2.2f), {1.0f, 4.6f, 1.0f}, a, L.structure);
        // A girder under each seam, from the column out to the edge.
        s.Box(StadiumShell::At((roofIn + roofOut) / 2, a, (roofEdge + roofBack) / 2 - 0.7f),
              {0.6f, 0.8f, roofOut - roofIn}, a, Shade(L.structure, 0.8f), std::atan2(roofEdge - roofBack, roofOut - roofIn) * 57.29578f);
        if (L.roofLights) {
            kit.lamps.Box(StadiumShell::At(roofIn + 0.6f, a + 180.0f / panels, roofEdge - 0.7f), {7, 0.9f, 0.6f},
                          a + 180.0f / panels, {1.0f, 0.97f, 0.86f, 1}, -35);
            ++kit.built.lamps;
        }
    }
    kit.built.roofPanels += panels;
    kit.built.tiers = 2;
    StadiumDressing::BigScreen(kit, in + 8, lowTop - 2);
}
