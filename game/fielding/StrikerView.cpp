#include "game/fielding/StrikerView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/flow/BatsmanController.h"
#include "game/match/FieldGeometry.h"

namespace StrikerView {

bool Present() { return bool(BatsmanController::_striker); }

bool Running() { return BatsmanController::_striker && BatsmanController::_striker->running; }

bool LeftHanded() { return false; }

engine::Vec3 StancePoint() {
    if (BatsmanController::_striker) return BatsmanController::_striker->transform().position();
    return {0, 0, FieldGeometry::kStrikerCreaseZ};
}

}  // namespace StrikerView
