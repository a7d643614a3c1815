#pragma once
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "game/stadium/StadiumSet.h"

namespace engine {
class BoxCollider;
class GameObject;
class Material;
struct PhysicMaterial;
}
class Wickets;

// The match field in real metres on the shared field frame: the pitch with its creases and its
// three surfaces, the outfield, the boundary, the striker's stumps and the volumes around the
// striker that decide wides, the off side, the in-line rule and the keeper's take.
class MatchField {
public:
    struct Settings {
        // The rope, from the middle of the pitch: far enough that a lofted stroke that is not
        // quite middled comes down inside it, and the deep fielders have ground to cover.
        float boundaryRadius = 70;
        // How quickly the outfield stops a ball running along it: slow enough that a ground
        // stroke mostly stops where the ring or the deep fielders can get to it, so only the
        // well-hit ones reach the rope unfielded.
        float outfieldRollingResistance = 3.0f;
        // How much of its fall a ball landing on the outfield keeps in the bounce: a lofted stroke
        // that lands in the deep skids on and slows rather than leaping on over the rope.
        float outfieldBounciness = 0.18f;
        float pitchStripLength = 24;      // the prepared strip, a little past both sets of stumps
        float stumpMass = 2.5f;           // each stump: the ball's knock of 20 sends it at 8 m/s
        float bailMass = 0.12f;
        float wideLine = 0.97f;           // off-side wide marker, from middle stump
        float legWideLine = 0.62f;        // leg-side conditional marker, from middle stump
        StadiumSet::Options stadiums;     // which stadium and outfield look show first, and whether dressed
    };

    // One striker's wide markers and off-side volume.
    struct WideSet {
        engine::Ref<engine::GameObject> root, wideColliders, wideOnCondition, offSide;
    };

    struct Refs {
        engine::Ref<engine::GameObject> pitch, ground, boundary, keeperVolume, stumpVolume, inLine;
        engine::Ref<engine::BoxCollider> PitchBoxCol;
        engine::Ref<Wickets> wickets;
        std::vector<engine::Ref<engine::GameObject>> stumps;  // three stumps then two bails
        WideSet rightHanded, leftHanded;
        // Index 0 hard, 1 normal, 2 slow and dusty.
        std::vector<std::shared_ptr<engine::PhysicMaterial>> pitchMaterials;
        std::vector<std::shared_ptr<engine::Material>> pitchLooks;
        engine::Ref<engine::GameObject> pitchLook;
        engine::Ref<engine::GameObject> broadcastCamera, bowlerEndCamera;
        engine::Ref<engine::GameObject> groundLook;   // the outfield's renderer
        StadiumSet::Built stadiums;
    };

    static Refs Build();
    static Refs Build(const Settings& settings);
    // Gives the pitch the surface and the look of one pitch type (out of range: the normal one).
    static void ApplyPitch(const Refs& field, int pitchIndex);
    // Shows the wide markers and off-side volume for a right- or left-handed striker.
    static void ShowWideSet(const Refs& field, bool rightHanded);
    // Makes one of the two field cameras the one that renders.
    static void UseCamera(const Refs& field, bool broadcast);
};
