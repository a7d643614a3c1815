#pragma once
#include <memory>
#include <string>

#include "game/stadium/StadiumBuilder.h"
#include "game/stadium/StadiumShell.h"

namespace engine {
class GameObject;
class Material;
class Mesh;
class Texture;
class Transform;
}

// One stadium while it is being built: its look, the merged shell and lamp meshes, and the
// objects made so far. The stand shapes and the dressing both add to it.
struct StadiumKit {
    const StadiumLook& look;
    const StadiumBuilder::Settings& settings;
    int index = 0;
    engine::Transform* root = nullptr;
    StadiumBuilder::Built& built;
    StadiumShell shell{"StadiumShell"};   // lit, coloured per piece
    StadiumShell lamps{"StadiumLamps"};   // unlit: floodlight banks, roof lamps
    std::shared_ptr<engine::Texture> crowdSheet;

    // A terrace of seated crowd between two radii and heights over an arc, its own renderer with
    // its own crowd animation. `variant` picks the sheet's row and the stand's delay.
    void Crowd(float inner, float outer, float innerHeight, float outerHeight, float fromDegrees, float toDegrees,
               int variant);

    // A named object drawing one mesh in one material: the stadium's pieces that are not merged
    // into the shell.
    static engine::GameObject* Piece(const std::string& name, engine::Transform* parent,
                                     std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> material);
};

// The three ways of laying out the stands.
namespace StandShapes {
void Bowl(StadiumKit& kit);
void Pavilions(StadiumKit& kit);
void DoubleTier(StadiumKit& kit);
}  // namespace StandShapes

// Everything around the stands: boards, big screen, floodlights, cards and trees.
namespace StadiumDressing {
void Boards(StadiumKit& kit);
void BigScreen(StadiumKit& kit, float radius, float bottom);
void FloodlightTowers(StadiumKit& kit, float radius, float height);
void SponsorCards(StadiumKit& kit);
void Trees(StadiumKit& kit, float fromDegrees, float toDegrees, int count, float radius, float ground);
}  // namespace StadiumDressing
