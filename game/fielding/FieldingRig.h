#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "game/figures/HumanoidRig.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class Fielder;
class FieldingManager;
class GoalKeeper;

// Builds the fielding side on the match field: nine fielders with their animators and throwing
// hands, the presets for pace and spin, the throw target at the keeper's end, and the keeper with
// his catching zones and catching volume.
class FieldingRig {
public:
    struct Settings {
        float boundaryRadius = 70;       // the rope, about the pitch's centre (the field's own)
        // Every fielder's reaction before he goes for a struck ball (seconds): long enough that a
        // flat drive has landed before anyone can get under it, short enough that a fielder in
        // the ring picks up a ball hit straight at him before the batsmen set off.
        float fielderReaction = 2.1f;
        // Every fielder's top speed (m/s). His range alone would send a deep fielder at 10 m/s; held
        // to the ring's pace, a stroke into a gap in the deep is still loose when the batsmen turn
        // for the second run (the share of twos is steep in it: 7.5 gave 5.2%, 6.8 gave 7.5%).
        float fielderTopSpeed = 7.2f;
        float keeperBack = 3.5f;         // the keeper stands this far behind the striker's stumps
        float stumpingBack = 0.8f;       // ... and takes throws this far behind them
        float throwTargetHeight = 0.5f;  // the throw is aimed half a metre above this
        float handHeight = 1.25f, handSide = 0.32f, handForward = 0.25f;  // the throwing hand
        // The catching volume, open while reaching. It reaches back as far as the centre zone
        // does: standing short of the stumps and turned towards a throw from behind him, the
        // keeper meets that throw as it drops past his back towards the stumps.
        engine::Vec3 keeperReach{3.0f, 2.6f, 1.85f};
        engine::Vec3 keeperReachCentre{0, 1.25f, -0.075f};
        bool withModels = true;          // the character models (tests may go without)
    };

    struct Parts {
        FieldingManager* manager = nullptr;
        std::vector<Fielder*> fielders;
        GoalKeeper* keeper = nullptr;
        engine::Transform* throwTarget = nullptr;
    };

    // `strikerStumps` are the stump bodies the keeper breaks for a run-out.
    static Parts Build(const Settings& settings, const HumanoidLook& fieldingLook,
                       const std::vector<engine::GameObject*>& strikerStumps);
};
