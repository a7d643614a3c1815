#pragma once
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

// A batsman who only stands at the crease, pads on, never playing a shot: the field's striker
// until the batting side brings its own, and the target the delivery checks bowl at.
class StandInStriker {
public:
    struct Settings {
        bool rightHanded = true;
        // Where his front foot is, across the pitch from middle stump (toward his leg side is
        // positive) and in front of the stumps.
        float frontFootLine = 0.0f;
        float frontFootDepth = 1.2f;
        float backFootLine = 0.3f;
        float backFootDepth = 0.75f;
    };
    struct Refs {
        engine::Ref<engine::GameObject> root, frontPad, backPad, feet;
    };
    static Refs Build();
    static Refs Build(const Settings& settings);
};
