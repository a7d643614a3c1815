#pragma once
#include "engine/core/Math.h"

// What the fielding side needs to know about the striker, in one place so the fielders and the
// keeper do not each reach into the batsman's internals.
namespace StrikerView {
// A striker is on the field.
bool Present();
// The striker is running between the wickets.
bool Running();
// The striker bats left-handed.
bool LeftHanded();
// The point the fielders face while they wait: the striker's stance.
engine::Vec3 StancePoint();
}  // namespace StrikerView
