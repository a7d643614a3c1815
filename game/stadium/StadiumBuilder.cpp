#include "game/stadium/StadiumBuilder.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextureFactory.h"
#include "game/stadium/StadiumAtmosphere.h"
#include "game/stadium/StadiumKit.h"
#include "game/stadium/UVAnimation.h"

using engine::GameObject;
using engine::Material;
using engine::MeshRenderer;
using engine::Vec4;


void StadiumKit::Crowd(float inner, float outer, float h0, float h1, float from, float to, int variant) {
    const auto& s = settings;
    const int segments = std::max(2, int((to - from) / 3.0f));
    auto mesh = engine::MeshFactory::RingSector(inner, outer, h0, h1, from, to, segments);
    auto m = std::make_shared<Material>("Crowd", look.crowdTint, crowdSheet);
    m->renderQueue = 3;
    // A sheet frame holds 16 seats across and 4 rows; the whole sheet width repeats along the
    // stand, so stepping the offset by one frame moves every spectator one step on. The sheet's
    // top row goes to the back of the stand, heads up.
    const float arc = glm::radians(to - from) * (inner + outer) / 2;
    const float slope = std::hypot(outer - inner, h1 - h0);
    const float rows = slope / s.rowMetres;
    m->mainTextureScale = {arc / (s.seatMetres * 16.0f * float(s.crowdFrames)), -rows / (4.0f * float(s.crowdRows))};
    m->mainTextureOffset = {0, float(variant % s.crowdRows) / float(s.crowdRows)};
    GameObject* g = StadiumKit::Piece("CrowdStand", root, mesh, m);
    auto* uv = g->AddComponent<UVAnimation>();
    uv->textureMatrix = {float(s.crowdFrames), float(s.crowdRows)};
    uv->timeBetweenFrames = s.crowdFrameSeconds;
    uv->minStartDelay = s.crowdMinDelay;
    uv->maxStartDelay = s.crowdMaxDelay;
    built.crowd.emplace_back(uv);
}

StadiumBuilder::Built StadiumBuilder::Build(const StadiumLook& look, int index, engine::Transform* parent,
                                            const Settings& settings) {
    Built built;
    GameObject* root = GameObject::Create("Stadium" + std::to_string(index), parent);
    built.root = root;
    StadiumKit kit{look, settings, index, &root->transform(), built, StadiumShell("StadiumShell"), StadiumShell("StadiumLamps"), nullptr};
    kit.crowdSheet = engine::TextureFactory::CrowdSheet(settings.crowdFrames, settings.crowdRows, look.crowdSeed);
    kit.crowdSheet->filter = engine::TextureFilter::Linear;

    switch (look.shape) {
        case StadiumLook::Shape::Bowl: StandShapes::Bowl(kit); break;
        case StadiumLook::Shape::Pavilions: StandShapes::Pavilions(kit); break;
        case StadiumLook::Shape::DoubleTier: StandShapes::DoubleTier(kit); break;
    }
    // The apron between the outfield's edge and the first row.
    kit.shell.Band(settings.outfieldEdge, look.standsInner, 0, 0, 0, 360, 96, {0.36f, 0.42f, 0.3f, 1});
    StadiumDressing::Boards(kit);
    StadiumDressing::SponsorCards(kit);

    // The shell after the crowd: its centre is the middle of the ground, so by distance it would
    // go first and have its walls and land shaded under every stand; drawn after, the hidden
    // parts fail the depth test unshaded.
    auto shellMat = std::make_shared<Material>("Stadium", Vec4(1.0f));
    shellMat->renderQueue = 4;
    StadiumKit::Piece("Stands", &root->transform(), kit.shell.mesh, shellMat);
    if (!kit.lamps.mesh->vertices.empty()) {
        auto glow = std::make_shared<Material>("Lamps", Vec4(1.0f));
        glow->lit = false;
        glow->renderQueue = 4;
        StadiumKit::Piece("Lamps", &root->transform(), kit.lamps.mesh, glow);
    }
    built.structures = kit.shell.pieces;

    auto* air = root->AddComponent<StadiumAtmosphere>();
    air->skyTop = look.skyTop;
    air->skyHorizon = look.skyHorizon;
    air->sunColor = look.sunColor;
    air->ambient = look.ambient;
    air->fogColor = look.fogColor;
    return built;
}

GameObject* StadiumKit::Piece(const std::string& name, engine::Transform* parent, std::shared_ptr<engine::Mesh> mesh,
                              std::shared_ptr<Material> material) {
    GameObject* g = GameObject::Create(name, parent);
    auto* r = g->AddComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    r->SetSharedMaterial(std::move(material));
    return g;
}
