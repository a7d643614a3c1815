#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class BatsmanController;

// On a batsman's body collider: a ball that strikes the body (not off the bat, not already
// fielded) drops off it along this object's forward axis and the batsman flinches.
class PlayerHit : public engine::Component {
public:
    struct Settings {
        int minSpeed = 1;  // the ball leaves the body at a whole speed from this ...
        int maxSpeed = 9;  // ... to this, metres per second (both included)
    };
    Settings settings;
    engine::Ref<BatsmanController> _batsman;

    void OnCollisionEnter(const engine::Collision& collision) override;
};
