#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Where the interactive controls are on screen, for tools that drive the window from outside
// (a test script sending real mouse input finds "PLAY" instead of guessing pixels). Only controls
// a press at their centre would reach, and that would act on it, are listed.
struct ControlSpot {
    std::string name;
    Vec2 window;  // centre in window pixels, origin top left
};
std::vector<ControlSpot> ReachableControls();

// Rewrites a file with the reachable controls a few times a second: one "name x y" line each.
class ControlMapWriter : public Component {
public:
    std::string path;
    float everySeconds = 0.25f;  // real time

    void Update() override;

private:
    double last_ = -1;
};

} // namespace engine
