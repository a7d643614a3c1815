#pragma once
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "game/stadium/StadiumBuilder.h"

namespace engine {
class GameObject;
class Material;
class MeshRenderer;
class Transform;
}
class AudienceOptimizer;
class UVAnimation;

// Every stadium of the game, each under its own parent object, only the chosen one shown, and the
// outfield's looks. A match without pictures (the headless match) gets cheap stand-ins: the same
// number of empty stadium objects and plain outfield looks, so the flow and its checks work alike.
class StadiumSet {
public:
    struct Options {
        int shown = 0;          // stadium shown from the start; out of range shows stadium 0
        int ground = 0;         // outfield look used from the start; out of range uses look 0
        bool looks = true;      // false: stand-ins only (no meshes, crowds or generated art)
    };

    struct Settings {
        float outfieldSpanMetres = 160;   // the outfield disc's texture spans its diameter
        int stripes = 18;                  // mown bands across the striped look
        float checkMetres = 10;            // side of one square of the cross-mown look
        float circleRadius = 27.43f;       // the fielding circle cut into the cross-mown look
        StadiumBuilder::Settings stadium;
    };

    struct Built {
        std::vector<StadiumBuilder::Built> stadiums;             // by stadium index
        std::vector<std::shared_ptr<engine::Material>> groundLooks;  // the outfield's looks
        int shown = 0;

        // The stadiums' parent objects, by index, as the flow and the crowd guard take them.
        std::vector<engine::GameObject*> Roots() const;
        // Every crowd animation of every stadium.
        std::vector<engine::Ref<UVAnimation>> AllCrowd() const;
    };

    static Built Build(const Options& options, engine::Transform* parent = nullptr);
    static Built Build(const Options& options, const Settings& settings, engine::Transform* parent = nullptr);
    // Shows stadium `index` alone (out of range: an error line and stadium 0).
    static void Show(Built& built, int index);
    // Gives the outfield renderer look `index` (out of range: an error line and look 0).
    static void ApplyGround(const Built& built, engine::MeshRenderer* ground, int index);
    // The crowd guard for slow devices, looking for the crowd under the shown stadium.
    static AudienceOptimizer* AddAudienceOptimizer(const Built& built, engine::Transform& parent);
    // A camera high over a corner of the ground that sees the whole stadium, in place of the
    // field's own cameras (for pictures of a stadium).
    static engine::GameObject* AddWideCamera(const engine::Ref<engine::GameObject>& broadcast,
                                             const engine::Ref<engine::GameObject>& bowlerEnd);
    // The outfield's looks: mown stripes, and cross-mown squares with the fielding circle.
    static std::vector<std::shared_ptr<engine::Material>> GroundLooks(bool pictures, const Settings& settings);
};
