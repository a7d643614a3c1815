#pragma once
#include "engine/core/Component.h"

// A fielder. The bowler's rig carries one, switched on once the ball is hit so the bowler chases
// it; chasing, catching and throwing grow in this class.
class Fielder : public engine::Component {
public:
    float Range = 10;
};
