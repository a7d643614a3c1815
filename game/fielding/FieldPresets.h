#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"

// The fielding presets as data: for pace and for spin an attacking, a balanced and a defensive
// field of nine places (the keeper and the bowler are not in them), for a right-handed striker.
// A place is named and given as an angle and a distance from the striker's stumps: 0 degrees is
// straight back past the bowler, positive angles swing to the off side, 180 is behind the keeper.
namespace FieldPresets {

struct Place {
    std::string name;
    float angle;     // degrees from straight, off side positive
    float distance;  // metres from the striker's stumps
};

struct Preset {
    std::string name;
    std::vector<Place> places;
};

inline constexpr int kFielders = 9;
// Deep places are pulled in to stand this far inside the rope.
inline constexpr float kInsideRope = 4;

const std::vector<Preset>& Pace();
const std::vector<Preset>& Spin();

// The field position of a place for a right-handed striker, kept `kInsideRope` inside a boundary
// of the given radius about the pitch's centre.
engine::Vec3 Position(const Place& place, float boundaryRadius);

}  // namespace FieldPresets
