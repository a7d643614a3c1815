#pragma once
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class CameraBrain;
class GameObject;
class VirtualCamera;
}  // namespace engine
class MatchManager;
class ShowPlayer;
class TossManager;

// The people and cameras of the toss at the middle of the pitch: the umpire holding the coin,
// who flicks it up when the player calls, the two captains either side of him who cheer or hang
// their heads at the result, the camera that watches the coin go up and the one that eases onto
// it where it landed. Shown by the flow while the toss lasts (its toss intro).
class TossStage {
public:
    struct Settings {
        // Around the pitch's middle, in front of the toss shot (which looks from +Z towards -Z).
        // The figures face +Z, towards the toss shot.
        engine::Vec3 umpireAt{0.0f, 0.0f, -1.6f};
        engine::Vec3 captainAt{1.15f, 0.0f, -1.1f};  // the player's captain at -X, the other at +X
        float captainTurn = 50;                      // degrees each captain is turned towards the umpire
        // The coin in the umpire's right hand, in front of him, from his feet in his own axes.
        engine::Vec3 coinInHand{-0.3f, 1.15f, 0.32f};
        // The throw camera: off to the side, aimed below the coin so that the coin flies in the
        // top of the picture and the umpire and the captains stand in its lower half.
        engine::Vec3 throwCamAt{3.6f, 1.9f, 5.2f};
        engine::Vec3 throwCamAimBelowCoin{0.0f, -2.0f, 0.0f};
        float throwCamFov = 48;
        // The coin camera: above the landed coin, a little towards the viewer, close.
        engine::Vec3 coinCamOffset{0.0f, 0.9f, 0.45f};
        float coinCamFov = 35;
        float spinSeconds = 0.25f;  // one turn of the coin in the air
    };

    struct Built {
        engine::Ref<engine::GameObject> root, umpire;
        engine::Ref<ShowPlayer> captain1, captain2;
        engine::Ref<engine::VirtualCamera> throwCam, coinCam;
    };

    // Builds the stage into the match, gives the flow its toss intro and captains and the toss
    // its umpire, its cameras (under `brain`) and its coin's spin.
    static Built Build(MatchManager& flow, TossManager& toss, engine::CameraBrain* brain);
    static Built Build(MatchManager& flow, TossManager& toss, engine::CameraBrain* brain, const Settings& settings);
};
