#pragma once

// Scene 3: endless batting or bowling practice in the nets.
class PracticeScene {
public:
    static void Build();
};
