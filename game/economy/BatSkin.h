#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

// Shows the bat chosen in the shop ("Selectedbat"); one model per bat item, in shop order.
class BatSkin : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> Batmodels;
    void Awake() override;
};
