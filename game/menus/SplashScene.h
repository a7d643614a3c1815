#pragma once

// Scene 0: the game's name for a second, then the main menu through the loading screen.
class SplashScene {
public:
    static void Build();
};
