#pragma once
#include <cstdint>
#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

// Walks every screen the game builds and looks at each with the screen check (engine/ui's
// ScreenCheck) at several screen sizes: every menu panel, every economy panel, and a played match
// with the player's own controls (the summary, the toss, the intro, both innings' controls, the
// pause box reached through its button, the scorecards, the innings break and the end box).
struct ScreenWalkOptions {
    std::vector<std::pair<int, int>> sizes{{1280, 720}, {1920, 1080}, {2340, 1080}, {2400, 1080}};
    uint64_t seed = 7;
    int overs = 2;
    bool menus = true, economy = true, match = true;
    // Set: a picture of each screen at the first size is written here, named after the screen.
    std::string picturesDir;
};

struct ScreenWalkResult {
    std::vector<std::string> screens;  // as walked, "match: TossBox", "menu: squad", ...
    int findings = 0;                  // over every screen and size
};

// Prints one block per screen and size (ScreenCheck::Print) and a closing line.
ScreenWalkResult WalkScreens(const ScreenWalkOptions& options, std::ostream& out);
