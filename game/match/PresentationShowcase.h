#pragma once
#include <string>

// Small scenes for looking at the presentation offscreen: "intro" runs the team introduction on
// the match field, "kits" stands three players of each side on the square in their team's kit.
class PresentationShowcase {
public:
    // False (with an error line) for an unknown name.
    static bool Build(const std::string& which);
};
