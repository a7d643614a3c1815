#pragma once

// Binds the menus' hooks to the game's coin store, stake rule and advertising layer, and has
// every game scene bring the coin store, the ad layer and the rewarded-ad controller when they
// are missing. The game's main installs it once; tests that drive the menus with hooks of their
// own leave it out, and those that check the wiring install it themselves.
class MenuSceneServices {
public:
    static void Install();
    // What the scene builders call (through the hooks): creates what is missing. The coin store
    // and the ad layer outlive their scene; the rewarded-ad controller belongs to the scene.
    static void Ensure();
};
