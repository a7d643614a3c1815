#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

// Keeps a stage (an object of the scene filmed for a picture) on exactly while this object is
// shown: the stage's camera draws only while its picture can be seen.
class StageWhileShown : public engine::Component {
public:
    engine::Ref<engine::GameObject> stage;

    void OnEnable() override;
    void OnDisable() override;
};
