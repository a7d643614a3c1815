#pragma once
#include "engine/core/Component.h"

namespace engine {
class Animator;
class Collider;
class GameObject;
class Transform;
}  // namespace engine

// The winning captain's walk to the cup: he stops when the cup's stand ("PickCup") enters his
// trigger, and the ceremony's pick-up animation puts the cup in his hand (SetCupParent, also
// bound to the animation event of that name), so it rises with the hand.
class PickUpCup : public engine::Component {
public:
    engine::Animator* _anim = nullptr;
    engine::Transform* HandObj = nullptr;
    engine::GameObject* Cup = nullptr;

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void SetCupParent();
};
