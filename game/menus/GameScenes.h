#pragma once

// Registers the game's scenes by build index: 0 splash, 1 menu, 3 practice (the match scene
// registers itself as 2).
class GameScenes {
public:
    static void Register();
};
