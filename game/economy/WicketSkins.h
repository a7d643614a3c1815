#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Material;
}

// Paints every stump below it with the finish chosen in the shop ("Selectedwickets").
class WicketSkins : public engine::Component {
public:
    std::vector<std::shared_ptr<engine::Material>> mats;
    void Awake() override;
};
