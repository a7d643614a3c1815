#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Material;
}

// Dresses every umpire below it in the outfit chosen in the shop ("Selectedumpires").
class UmpireSkins : public engine::Component {
public:
    std::vector<std::shared_ptr<engine::Material>> mats;
    void Awake() override;
};
