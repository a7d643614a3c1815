#pragma once
#include "engine/core/Component.h"

// The walking figure used while one batsman leaves and the next comes in. Until its animation
// exists it only counts its walks.
class fakeBatsman : public engine::Component {
public:
    bool running = false;
    int entries = 0;
    int exits = 0;

    void EnterGround() { ++entries; }
    void ExitGround() { ++exits; }
};
