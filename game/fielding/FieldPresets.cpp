#include "game/fielding/FieldPresets.h"

#include <cmath>

#include "game/data/FieldGeometry.h"

namespace FieldPresets {

namespace {
// Catching places close to the bat, ring places saving the single, and deep places on the rope.
// The ring stands deep for a one-day field (over 30 m): a ground stroke that beats the first
// stride of a fielder there still stops before the rope, and the deep men come in a long way to
// cut off the two.
const Place kFirstSlip{"first slip", 162, 17};
const Place kSecondSlip{"second slip", 155, 18};
const Place kGully{"gully", 128, 19};
const Place kPoint{"point", 92, 33.6f};
const Place kCover{"cover", 58, 37.8f};
const Place kMidOff{"mid-off", 18, 37.8f};
const Place kMidOn{"mid-on", -18, 37.8f};
const Place kMidwicket{"midwicket", -58, 37.8f};
const Place kSquareLeg{"square leg", -95, 33.6f};
const Place kFineLeg{"fine leg", -150, 56};
const Place kShortFineLeg{"short fine leg", -140, 36.4f};
const Place kThirdMan{"third man", 145, 56};
const Place kLongOn{"long-on", -12, 72};
const Place kLongOff{"long-off", 12, 72};
const Place kDeepMidwicket{"deep midwicket", -55, 72};
const Place kDeepCover{"deep cover", 55, 72};
const Place kDeepSquareLeg{"deep square leg", -95, 64};
const Place kDeepPoint{"deep point", 98, 64};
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
