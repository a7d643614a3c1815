/*
 * Trigger events keep a list of the batsman colliders inside, and the static LBWCheck::PitchInLine
 * is set from it. Each new ball and each enabling rebuilds the flag through Refresh, and disabling
 * empties the list and clears it.
 */
#include "game/delivery/CheckInLine.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/delivery/LBWCheck.h"
#include "game/events/DeliveryEvents.h"

using namespace engine;

void CheckInLine::Awake() { LBWCheck::PitchInLine = false; }

void CheckInLine::OnEnable() {
    newBall_ = DeliveryEvents::OnNewBall.Add(this, [this] { Refresh(); });
    Refresh();
}

void CheckInLine::OnDisable() {
    DeliveryEvents::OnNewBall.Remove(newBall_);
    inside_.clear();
    LBWCheck::PitchInLine = false;
}

// A collider switched off since it entered stays listed until the next Refresh or exit, so it is
// filtered out here.
int CheckInLine::inside() const {
    return static_cast<int>(std::count_if(inside_.begin(), inside_.end(), [](const Ref<Collider>& c) {
        return c && c->isActiveAndEnabled();
    }));
}

// Drops colliders destroyed or switched off while inside, which would otherwise hold the flag up.
void CheckInLine::Refresh() {
    inside_.erase(std::remove_if(inside_.begin(), inside_.end(),
                                 [](const Ref<Collider>& c) { return !c || !c->isActiveAndEnabled(); }),
                  inside_.end());
    LBWCheck::PitchInLine = false;
    if (!inside_.empty()) LBWCheck::PitchInLine = true;
}

void CheckInLine::OnTriggerEnter(Collider& other) {
    if (!other.gameObject()->CompareTag("Player")) return;
    inside_.push_back(&other);
    LBWCheck::PitchInLine = true;
}

void CheckInLine::OnTriggerExit(Collider& other) {
    if (!other.gameObject()->CompareTag("Player")) return;
    // Removes every entry for this collider, so a repeated enter leaves no leftover.
    inside_.erase(std::remove_if(inside_.begin(), inside_.end(),
                                 [&](const Ref<Collider>& c) { return !c || c.Get() == &other; }),
                  inside_.end());
    // One batsman collider leaving does not take the others out of line.
    LBWCheck::PitchInLine = !inside_.empty();
}
