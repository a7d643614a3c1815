#include "game/fielding/FieldPresets.h"

#include <cmath>

#include "game/match/FieldGeometry.h"

namespace FieldPresets {

namespace {
// Catching places close to the bat, ring places saving the single, and deep places on the rope.
const Place kFirstSlip{"first slip", 162, 17};
const Place kSecondSlip{"second slip", 155, 18};
const Place kGully{"gully", 128, 19};
const Place kPoint{"point", 92, 24};
const Place kCover{"cover", 58, 27};
const Place kMidOff{"mid-off", 18, 27};
const Place kMidOn{"mid-on", -18, 27};
const Place kMidwicket{"midwicket", -58, 27};
const Place kSquareLeg{"square leg", -95, 24};
const Place kFineLeg{"fine leg", -150, 70};
const Place kShortFineLeg{"short fine leg", -140, 26};
const Place kThirdMan{"third man", 145, 70};
const Place kLongOn{"long-on", -12, 90};
const Place kLongOff{"long-off", 12, 90};
const Place kDeepMidwicket{"deep midwicket", -55, 90};
const Place kDeepCover{"deep cover", 55, 90};
const Place kDeepSquareLeg{"deep square leg", -95, 80};
const Place kDeepPoint{"deep point", 98, 80};
const Place kSillyPoint{"silly point", 75, 7};
const Place kShortLeg{"short leg", -80, 7};
const Place kSlip{"slip", 160, 15};
}  // namespace

const std::vector<Preset>& Pace() {
    static const std::vector<Preset> presets = {
        {"Attacking", {kFirstSlip, kSecondSlip, kGully, kPoint, kCover, kMidOff, kMidOn, kSquareLeg, kFineLeg}},
        {"Balanced", {kFirstSlip, kPoint, kCover, kMidOff, kMidOn, kMidwicket, kSquareLeg, kThirdMan, kFineLeg}},
        {"Defensive",
         {kCover, kDeepPoint, kDeepCover, kLongOff, kLongOn, kDeepMidwicket, kDeepSquareLeg, kThirdMan, kFineLeg}},
    };
    return presets;
}

const std::vector<Preset>& Spin() {
    static const std::vector<Preset> presets = {
        {"Attacking", {kSlip, kSillyPoint, kShortLeg, kPoint, kCover, kMidOff, kMidOn, kMidwicket, kShortFineLeg}},
        {"Balanced", {kSlip, kPoint, kCover, kMidOff, kMidOn, kMidwicket, kSquareLeg, kDeepMidwicket, kLongOn}},
        {"Defensive",
         {kPoint, kCover, kMidwicket, kDeepCover, kLongOff, kLongOn, kDeepMidwicket, kDeepSquareLeg, kShortFineLeg}},
    };
    return presets;
}

engine::Vec3 Position(const Place& place, float boundaryRadius) {
    constexpr float kDegToRad = 3.14159265f / 180.0f;
    const float a = place.angle * kDegToRad;
    const float offSign = FieldGeometry::OffSideSign(true);
    engine::Vec3 p{offSign * std::sin(a) * place.distance, 0, FieldGeometry::kStrikerStumpsZ - std::cos(a) * place.distance};
    const float fromCentre = std::sqrt(p.x * p.x + p.z * p.z);
    const float limit = boundaryRadius - kInsideRope;
    if (fromCentre > limit) {
        p.x *= limit / fromCentre;
        p.z *= limit / fromCentre;
    }
    return p;
}

}  // namespace FieldPresets
