#pragma once
#include <string>
#include <vector>

namespace engine {

// Graphics quality levels, lowest first. The chosen level lasts for the whole run, across scene
// loads; the renderer reads Level() when it sets up a scene. The game stores its own choice and
// applies it at start.
class Quality {
public:
    // Names of the levels, lowest first: "Very Low", "Low", "Medium", "High" unless replaced.
    static const std::vector<std::string>& Names();
    static int Count();
    // The current level index; "Medium" (2) until set.
    static int Level();
    // Name of the current level.
    static const std::string& LevelName();
    // Switches to level `index`. An index out of range logs an error and takes the nearest level.
    static void SetLevel(int index);
    // Replaces the list of levels (at least one name; an empty list is refused with an error
    // line). The current level is clamped into the new range.
    static void SetNames(std::vector<std::string> names);
    // Back to the built-in levels at "Medium" (tests).
    static void Reset();
};

} // namespace engine
