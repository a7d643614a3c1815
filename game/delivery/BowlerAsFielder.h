#pragma once

namespace engine {
class GameObject;
}

// The bowler's part as a fielder: the fielding side's fielder on the bowler's rig. The bowling
// controls switch it off for the run-up and back on, with the bowler's own reach, once he has
// bowled; what fielding means is the fielding side's business.
class BowlerAsFielder {
public:
    virtual ~BowlerAsFielder() = default;
    // Stops whatever the fielder was doing and switches it off for the run-up.
    virtual void StopFielding() = 0;
    // Switches it on (if it was off) with the given catchment radius, in metres.
    virtual void StartFielding(float range) = 0;
    // The rig's bowler-as-fielder part, if it has one.
    static BowlerAsFielder* Of(const engine::GameObject& rig);
};
