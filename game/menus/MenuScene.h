#pragma once

// Scene 1: the main menu with every setup panel, the tournament, challenges, statistics and
// options. Every control is a real button, so the menu is driven by pointer presses alone.
class MenuScene {
public:
    static void Build();
};
