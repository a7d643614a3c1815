#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/menus/Loading.h"

// The first scene: shows the game's name for a moment, then loads the main menu.
class Splash : public engine::Component {
public:
    float waitTime = 1.0f;  // seconds on the splash before the menu loads
    engine::Ref<Loading> _loading;

    void Start() override;

private:
    engine::Routine Wait();
};
