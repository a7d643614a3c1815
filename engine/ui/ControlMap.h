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

// Keeps a file listing the reachable controls: one "name x y" line each. It is rewritten in the
// frame the list changes (a panel opened, a dialog over the screen), so a reader never sees the
// controls of a screen that is gone, nor ones a dialog covers.
class ControlMapWriter : public Component {
public:
    std::string path;

    void LateUpdate() override;
    // The lines last written.
    const std::string& written() const { return written_; }

private:
    std::string written_;
    bool wroteOnce_ = false;
};

} // namespace engine
