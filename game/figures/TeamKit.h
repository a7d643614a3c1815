#pragma once
#include "engine/core/Math.h"

class Team;

// The colours a team's players wear, worked out from the team colour. The shipped teams have no
// cloth art, so `teamUniform` (shirts, trousers, shoes) and `teamKit` (pads, helmet, gloves,
// glasses) are drawn as these flat colours, which also keeps every character one draw.
struct TeamKit {
    // Tuning of the derivation; each a weight towards black (darken) or white (lighten).
    struct Settings {
        float trousersDarken = 0.45f;  // trousers a shade darker than the shirt, so the two read apart
        float shoesLighten = 0.8f;     // nearly white boots with a hint of the colour
        float padsLighten = 0.7f;      // pads and batting gloves: pale, like real leg guards
        float helmetDarken = 0.35f;    // helmet shell a deep version of the team colour
        float glassesDarken = 0.85f;   // dark lenses
    };

    engine::Vec4 shirt{1.0f}, trousers{1.0f}, shoes{1.0f}, pads{1.0f}, helmet{1.0f}, glasses{1.0f};

    static TeamKit For(const engine::Vec4& teamColour, const Settings& settings);
    static TeamKit For(const engine::Vec4& teamColour) { return For(teamColour, Settings{}); }
    static TeamKit For(const Team& team) { return For(team, Settings{}); }
    static TeamKit For(const Team& team, const Settings& settings);
};
