#pragma once
#include <functional>
#include <string>
#include <vector>

// The economy's panels in scenes of their own, for screenshots (korvalen --screenshot FILE
// --scene NAME). Each scene keeps its progress in a memory-only store on a fixed device clock,
// so a screenshot never touches the player's progress and comes out the same every time.
class EconomyShowcase {
public:
    // The builder of a named scene, or an empty function for an unknown name.
    static std::function<void()> For(const std::string& name);
    static std::vector<std::string> Names();
};
