#pragma once
// The match field's frame, shared by every part of the match that places something on it.
// Metres; the origin is the centre of the pitch on the ground plane (y = 0 is the turf's top);
// +Z runs from the bowler's end to the striker's end and the striker faces -Z, toward the bowler.
// With +X to the bowler's right, a right-handed striker's off side is -X and a left-hander's +X.
namespace FieldGeometry {
inline constexpr float kPitchLength = 20.12f;                // stumps to stumps
inline constexpr float kStrikerStumpsZ = kPitchLength / 2;   // the striker's end
inline constexpr float kBowlerStumpsZ = -kPitchLength / 2;   // the bowler's end
inline constexpr float kPoppingCreaseGap = 1.22f;            // popping crease in front of the stumps
inline constexpr float kStrikerCreaseZ = kStrikerStumpsZ - kPoppingCreaseGap;
inline constexpr float kBowlerCreaseZ = kBowlerStumpsZ + kPoppingCreaseGap;
inline constexpr float kPitchWidth = 3.05f;
inline constexpr float kStumpHeight = 0.711f;
inline constexpr float kStumpsWidth = 0.2286f;                // outside edge to outside edge
inline constexpr float kBallRadius = 0.036f;
// Off side sign for a batting hand: -1 (toward -X) for a right-hander, +1 for a left-hander.
inline constexpr float OffSideSign(bool rightHanded) { return rightHanded ? -1.0f : 1.0f; }
}  // namespace FieldGeometry
