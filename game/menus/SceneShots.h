#pragma once
#include <functional>
#include <string>
#include <vector>

// Builders for offscreen pictures of the game's screens: a scene ("splash", "menu", "practice")
// and, for the menu, the panel to open before the picture is taken (mode, team, squad, overs,
// stadium, challenges, training, tournament, groups, fixtures, playoffs, stats, options,
// loading). Progress stays in memory: a picture never touches the player's store.
class SceneShots {
public:
    // Null (with an error line) for an unknown scene or panel.
    static std::function<void()> Builder(const std::string& scene, const std::string& panel);
    // Every menu panel Builder("menu", ...) knows.
    static std::vector<std::string> PanelNames();
};
