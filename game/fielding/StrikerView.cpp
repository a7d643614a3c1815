/*
 * Answers the fielding side's questions from the shared BatsmanController::_striker reference,
 * read afresh on each call and giving false while it is empty.
 */
#include "game/fielding/StrikerView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/batting/BatsmanController.h"
#include "game/data/FieldGeometry.h"

namespace StrikerView {

bool Present() { return bool(BatsmanController::_striker); }

bool Running() { return BatsmanController::_striker && BatsmanController::_striker->running; }

bool LeftHanded() {
    return BatsmanController::_striker && BatsmanController::_striker->_batsmantype == PlayerStats::BatsmanType::Left;
}

// Prefers the stance marker, then the striker's own position, then a fixed point at the striker's
// crease.
engine::Vec3 StancePoint() {
    if (BatsmanController* s = BatsmanController::_striker.Get()) {
        if (engine::GameObject* stance = s->_strikerPosition.Get()) return stance->transform().position();
        return s->transform().position();
    }
    return {0, 0, FieldGeometry::kStrikerCreaseZ};
}

}  // namespace StrikerView
