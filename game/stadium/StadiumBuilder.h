#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/stadium/StadiumLook.h"

namespace engine {
class GameObject;
class Transform;
}
class LookatCamera;
class RotateAds;
class UVAnimation;

// Builds one stadium from its look under one parent object: the stands with their crowd sheets,
// the roof or floodlights, the big screen, the scrolling boards and the camera-facing cards.
class StadiumBuilder {
public:
    struct Settings {
        float boardsRadius = 70.5f;     // the advertising boards, just outside the rope
        float outfieldEdge = 80.0f;     // where the field's outfield disc ends and the apron starts
        float boardsHeight = 1.0f;
        float adPanelMetres = 6.0f;     // width of one sponsor's panel on the boards
        float cardsRadius = 77.0f;      // sponsor cards stand between the boards and the stands
        float seatMetres = 0.5f;        // width of one spectator's seat in the crowd sheet
        float rowMetres = 0.8f;         // depth of one row of seats up the terrace
        int crowdFrames = 4;            // frames across the crowd sheet (the animation)
        int crowdRows = 2;              // different crowds down the sheet
        float crowdFrameSeconds = 0.15f;
        float crowdMinDelay = 0.2f, crowdMaxDelay = 1.4f;  // stands start out of step
        float cardTurnSpeed = 4;        // how quickly the cards turn after the camera
    };

    // What was built, for the match flow, the crowd guard and the tests.
    struct Built {
        engine::Ref<engine::GameObject> root;
        std::vector<engine::Ref<UVAnimation>> crowd;       // one per crowd stand
        std::vector<engine::Ref<RotateAds>> boards;        // the scrolling boards
        std::vector<engine::Ref<LookatCamera>> cards;      // sponsor cards and trees
        engine::Ref<engine::GameObject> bigScreen;
        int structures = 0;        // pieces of stand, wall, roof, tower and building in the shell
        int tiers = 0;             // rows of stands one above the other
        int floodlightTowers = 0;
        int roofPanels = 0;
        int lamps = 0;             // lamp banks, on towers or along a roof
    };

    static Built Build(const StadiumLook& look, int index, engine::Transform* parent, const Settings& settings);
    static Built Build(const StadiumLook& look, int index, engine::Transform* parent) {
        return Build(look, index, parent, Settings{});
    }
};
