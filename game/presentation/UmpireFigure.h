#pragma once
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// The umpire: a figure in the outfit chosen in the shop under a white hat, whose animator gives the
// signals of the scoring events ("six", "four", "out", "notout", "noball", "wideball").
class UmpireFigure {
public:
    static engine::GameObject* Build(const engine::Vec3& at, engine::Transform* parent);
};
