#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

// What one stadium looks like, as data: the builder turns it into stands, crowd, roof or
// floodlights, the big screen, the boards and the billboards. Nothing here touches the playing
// area (rope, outfield, pitch, sight screens): every stadium is the same ground to play on.
struct StadiumLook {
    enum class Shape {
        Bowl,        // one continuous terrace all the way round
        Pavilions,   // separate stands on grass banks, a members' pavilion with its own roof
        DoubleTier,  // two tiers under a cantilever roof ring
    };

    std::string name;                 // shown on the big screen and on the menu's stadium choice
    Shape shape = Shape::Bowl;
    float standsInner = 84;           // radius where the seating starts, metres from the middle
    float standsOuter = 112;          // radius of the back of the (top) stand
    float standsHeight = 24;          // height of the back row
    int standSections = 8;            // crowd stands per tier, split by aisles
    engine::Vec4 structure{0.9f, 0.9f, 0.92f, 1};   // stand fronts, walls, aisles, towers
    engine::Vec4 trim{0.1f, 0.3f, 0.6f, 1};         // fascias, gables, screen frames
    engine::Vec4 roof{0.8f, 0.8f, 0.82f, 1};        // roof sheets (when there is a roof)
    engine::Vec4 crowdTint{1, 1, 1, 1};             // multiplied into the crowd sheet
    uint32_t crowdSeed = 11;                        // which crowd the sheet draws
    int floodlightTowers = 0;         // free-standing towers with lamp banks
    bool roofLights = false;          // lamps along the roof's edge instead of towers
    float bigScreenDegrees = -28;     // where the big screen stands, from the far end towards +X
    int billboards = 4;               // sponsor cards that turn to face the camera
    bool trees = false;               // tree cards on the banks between the stands
    std::vector<engine::Vec4> adColours;            // the sponsors' panels on the scrolling boards
    bool ledBoards = false;           // boards glow (unlit) rather than take the sun
    // The day the stadium is seen in: sky and sun (a floodlit ground plays into the evening).
    engine::Vec3 skyTop{0.25f, 0.48f, 0.85f}, skyHorizon{0.75f, 0.85f, 0.95f};
    engine::Vec3 sunColor{1.0f, 0.97f, 0.9f}, ambient{0.42f, 0.45f, 0.5f}, fogColor{0.72f, 0.8f, 0.9f};

    // The game's stadiums, by stadium index (the menu offers the same list).
    static const std::vector<StadiumLook>& All();
    static int Count() { return static_cast<int>(All().size()); }
};
