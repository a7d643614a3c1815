#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

// Keeps this object at a fixed offset from a target (a shadow or a marker over a runner).
class fakeFollow : public engine::Component {
public:
    engine::Ref<engine::GameObject> target;
    engine::Vec3 offset{0, 5, 0};

    void FixedUpdate() override {
        if (engine::GameObject* t = target.Get()) transform().SetPosition(t->transform().position() + offset);
    }
};
