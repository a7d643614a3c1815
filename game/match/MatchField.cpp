#include "game/match/MatchField.h"
#include "game/stadium/PitchTexture.h"

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextureFactory.h"
#include "game/delivery/CheckInLine.h"
#include "game/delivery/OffSideChecker.h"
#include "game/delivery/Wickets.h"
#include "game/data/FieldGeometry.h"

using namespace engine;
namespace fg = FieldGeometry;

namespace {

GameObject* Make(const std::string& name, const Vec3& position, const std::string& tag = "Untagged",
                 Transform* parent = nullptr) {
    GameObject* g = GameObject::Create(name, parent);
    g->tag = tag;
    if (parent) g->transform().SetLocalPosition(position);
    else g->transform().SetPosition(position);
    return g;
}

// A box collider spanning [lo, hi] in its parent's frame.
BoxCollider* Span(GameObject* g, const Vec3& lo, const Vec3& hi, bool trigger) {
    auto* c = g->AddComponent<BoxCollider>();
    c->center = (lo + hi) * 0.5f - g->transform().localPosition();
    c->size = hi - lo;
    c->isTrigger = trigger;
    return c;
}

GameObject* Volume(const std::string& name, const std::string& tag, const Vec3& lo, const Vec3& hi,
                   Transform* parent = nullptr) {
    GameObject* g = Make(name, {0, 0, 0}, tag, parent);
    Span(g, lo, hi, true);
    return g;
}

void Look(GameObject* g, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> m) {
    auto* r = g->AddComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    r->SetSharedMaterial(std::move(m));
}

GameObject* Visual(const std::string& name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> m, const Vec3& p) {
    GameObject* g = Make(name, p);
    Look(g, std::move(mesh), std::move(m));
    return g;
}

// Wide markers and off-side volume for one striker; `off` is -1 for a right-hander, +1 for a
// left-hander. The markers sit across the batting crease, where a ball passes the batsman.
MatchField::WideSet Wides(const std::string& hand, float off, const MatchField::Settings& s) {
    MatchField::WideSet w;
    GameObject* root = Make("Wides" + hand, {0, 0, 0});
    w.root = root;
    auto side = [&](float from, float to) { return std::pair{std::min(from * off, to * off), std::max(from * off, to * off)}; };
    const float z0 = fg::kStrikerCreaseZ - 0.3f, z1 = fg::kStrikerStumpsZ - 0.4f;
    auto [ox0, ox1] = side(s.wideLine, 4.0f);
    w.wideColliders = Volume("wideColliders" + hand, "wideColliders", {ox0, 0, z0}, {ox1, 1.6f, z1}, &root->transform());
    auto [lx0, lx1] = side(-s.legWideLine, -4.0f);
    w.wideOnCondition = Volume("wideOnCondition" + hand, "wideOnCondition", {lx0, 0, z0}, {lx1, 1.6f, z1}, &root->transform());
    // The off side in front of the batsman, from a good length up to the crease.
    auto [fx0, fx1] = side(0.25f, 4.0f);
    GameObject* offSide = Volume("OffSide" + hand, "Untagged", {fx0, 0, 2.0f}, {fx1, 2.5f, z0}, &root->transform());
    offSide->AddComponent<OffSideChecker>();
    w.offSide = offSide;
    return w;
}

GameObject* CameraAt(const std::string& name, const Vec3& p, const Vec3& lookAt, float fov) {
    GameObject* g = Make(name, p);
    g->transform().LookAt(lookAt);
    auto* c = g->AddComponent<Camera>();
    c->fieldOfView = fov;
    c->nearClipPlane = 0.1f;
    c->farClipPlane = 800.0f;
    return g;
}

} // namespace

MatchField::Refs MatchField::Build(const Settings& s) {
    Refs f;
    auto& rs = Engine::Get().System<RenderSystem>();
    rs.sky = Sky{};
    rs.lighting = Lighting{};
    rs.lighting.fogStart = 150.0f;
    rs.lighting.fogEnd = 600.0f;

    // Pitch surfaces: a hard, fast deck that bounces high and skids on; the usual one; a slow,
    // dusty one that keeps the ball low and grips it.
    f.pitchMaterials = {PhysicMaterial::Create("PitchHard", 0.72f, 0.22f, 0.25f),
                        PhysicMaterial::Create("PitchNormal", 0.52f, 0.45f, 0.5f),
                        PhysicMaterial::Create("PitchDusty", 0.3f, 0.85f, 0.9f)};
    const float halfW = fg::kPitchWidth / 2, halfL = s.pitchStripLength / 2;
    auto pitchTex = PitchTexture::Make(fg::kPitchWidth, s.pitchStripLength, fg::kStrikerStumpsZ);
    const Vec4 tints[] = {{1.0f, 1.0f, 0.97f, 1}, {1, 1, 1, 1}, {1.08f, 0.92f, 0.72f, 1}};
    const char* lookNames[] = {"PitchHardLook", "PitchNormalLook", "PitchDustyLook"};
    for (int i = 0; i < 3; ++i) {
        auto m = std::make_shared<Material>(lookNames[i], tints[i], pitchTex);
        m->renderQueue = 1;
        f.pitchLooks.push_back(m);
    }
    GameObject* pitch = Make("Pitch", {0, 0, 0}, "Pitch");
    f.PitchBoxCol = Span(pitch, {-halfW, -0.5f, -halfL}, {halfW, 0, halfL}, false);
    f.pitch = pitch;
    GameObject* look = Visual("PitchLook", MeshFactory::Plane(fg::kPitchWidth, s.pitchStripLength), f.pitchLooks[1],
                              {0, 0.004f, 0});
    f.pitchLook = look;

    // The outfield around the strip, level with it.
    auto groundMat = PhysicMaterial::Create("Outfield", s.outfieldBounciness, 0.6f, 0.65f);
    groundMat->rollingResistance = s.outfieldRollingResistance;
    GameObject* ground = Make("Ground", {0, 0, 0}, "Ground");
    constexpr float kFar = 150.0f;
    for (auto [lo, hi] : {std::pair{Vec3(-kFar, -1, -kFar), Vec3(-halfW, 0, kFar)}, std::pair{Vec3(halfW, -1, -kFar), Vec3(kFar, 0, kFar)},
                          std::pair{Vec3(-halfW, -1, halfL), Vec3(halfW, 0, kFar)}, std::pair{Vec3(-halfW, -1, -kFar), Vec3(halfW, 0, -halfL)}})
        Span(ground, lo, hi, false)->material = groundMat;
    f.ground = ground;
    // The stadiums round the field and the outfield's looks: only looks, the ground plays alike.
    f.stadiums = StadiumSet::Build(s.stadiums);
    GameObject* outfield = Visual("OutfieldLook", MeshFactory::Disk(s.boundaryRadius + 12, 96), f.stadiums.groundLooks[0], {0, 0, 0});
    f.groundLook = outfield;
    StadiumSet::ApplyGround(f.stadiums, outfield->GetComponent<MeshRenderer>(), s.stadiums.ground);
    auto square = std::make_shared<Material>("Square", Vec4(0.4f, 0.62f, 0.3f, 1));
    square->renderQueue = 2;
    Visual("SquareLook", MeshFactory::Plane(24.0f, 30.0f), square, {0, 0.002f, 0});
    Visual("RopeLook", MeshFactory::Ring(s.boundaryRadius - 0.12f, s.boundaryRadius + 0.12f, 128),
           std::make_shared<Material>("Rope", Vec4(0.95f, 0.95f, 0.9f, 1)), {0, 0.02f, 0});
    auto screen = std::make_shared<Material>("SightScreen", Vec4(0.95f, 0.95f, 0.95f, 1));
    for (float z : {-s.boundaryRadius - 1.0f, s.boundaryRadius + 1.0f})
        Visual("SightScreen", MeshFactory::Box({18, 8, 0.5f}), screen, {0, 4.0f, z});

    // The boundary: a sphere on the middle of the pitch that meets the ground along the rope. The
    // ball is over the rope when it has left it. (A tall capsule would follow the rope at every
    // height, but the physics layer's overlap test for a shape that large against the ball is not
    // reliable yet: it reported the ball leaving it over the pitch.) A ball still climbing at
    // 20 m leaves the sphere 3 m inside the rope.
    GameObject* boundary = Make("Boundary", {0, 0, 0}, "Boundry");
    auto* dome = boundary->AddComponent<SphereCollider>();
    dome->isTrigger = true;
    dome->radius = s.boundaryRadius;
    f.boundary = boundary;

    // The striker's stumps: three stumps in 22.86 cm with two bails, each its own body.
    auto stumpMat = PhysicMaterial::Create("Stumps", 0.3f, 0.4f, 0.5f);
    auto stumpLook = std::make_shared<Material>("StumpsLook", Vec4(0.97f, 0.93f, 0.8f, 1));
    GameObject* set = Make("Wickets", {0, 0, fg::kStrikerStumpsZ});
    auto* wickets = set->AddComponent<Wickets>();
    f.wickets = wickets;
    const float stumpD = 0.038f;
    const float sx = fg::kStumpsWidth / 2 - stumpD / 2;
    const char* stumpNames[] = {"LegStump", "MiddleStump", "OffStump"};
    int n = 0;
    for (float x : {-sx, 0.0f, sx}) {
        GameObject* st = Make(stumpNames[n++], {x, 0, fg::kStrikerStumpsZ}, "Wicket");
        auto* c = st->AddComponent<BoxCollider>();
        c->size = {stumpD, fg::kStumpHeight, stumpD};
        c->center = {0, fg::kStumpHeight / 2, 0};
        c->material = stumpMat;
        st->AddComponent<Rigidbody>()->SetMass(s.stumpMass);
        GameObject* vis = Make("StumpLook", {0, fg::kStumpHeight / 2, 0}, "Untagged", &st->transform());
        Look(vis, MeshFactory::Cylinder(stumpD / 2, fg::kStumpHeight, 8), stumpLook);
        f.stumps.push_back(st);
    }
    for (int i = 0; i < 2; ++i) {
        const float x = (i == 0 ? -sx : sx) / 2;
        GameObject* bail = Make(i == 0 ? "LegBail" : "OffBail", {x, fg::kStumpHeight + 0.01f, fg::kStrikerStumpsZ}, "Wicket");
        auto* c = bail->AddComponent<BoxCollider>();
        c->size = {0.108f, 0.02f, 0.02f};
        c->material = stumpMat;
        bail->AddComponent<Rigidbody>()->SetMass(s.bailMass);
        Look(bail, MeshFactory::Box({0.108f, 0.018f, 0.018f}), stumpLook);
        f.stumps.push_back(bail);
    }
    for (auto& st : f.stumps) wickets->wicketObjects.push_back(st);
    f.stumpVolume = Volume("WicketVolume", "Wicket", {-0.25f, 0, fg::kStrikerStumpsZ - 0.3f},
                           {0.25f, 1.0f, fg::kStrikerStumpsZ + 0.3f});
    // The bowler's end stumps only stand there.
    for (float x : {-sx, 0.0f, sx})
        Visual("BowlerEndStump", MeshFactory::Cylinder(stumpD / 2, fg::kStumpHeight, 8), stumpLook,
               {x, fg::kStumpHeight / 2, fg::kBowlerStumpsZ});

    // In line with the stumps: the batsman's feet inside this strip, from the stumps up the pitch.
    GameObject* inLine = Volume("InLine", "Untagged", {-fg::kStumpsWidth / 2, 0, 6.0f},
                                {fg::kStumpsWidth / 2, 0.4f, fg::kStrikerStumpsZ});
    inLine->AddComponent<CheckInLine>();
    f.inLine = inLine;

    f.rightHanded = Wides("Right", fg::OffSideSign(true), s);
    f.leftHanded = Wides("Left", fg::OffSideSign(false), s);
    ShowWideSet(f, true);

    // Where the keeper takes the ball: the fielding side's keeper listens to what enters it.
    f.keeperVolume = Volume("KeeperVolume", "Keeper", {-3.0f, 0, fg::kStrikerStumpsZ + 1.5f},
                            {3.0f, 3.0f, fg::kStrikerStumpsZ + 6.0f});

    f.broadcastCamera = CameraAt("BroadcastCamera", {0.0f, 6.5f, -26.0f}, {0.0f, 0.6f, 7.5f}, 36.0f);
    f.bowlerEndCamera = CameraAt("BowlerEndCamera", {0.6f, 2.3f, -15.5f}, {0.0f, 0.7f, 8.5f}, 30.0f);
    UseCamera(f, true);
    ApplyPitch(f, 1);
    return f;
}

void MatchField::ApplyPitch(const Refs& f, int i) {
    if (i < 0 || i >= static_cast<int>(f.pitchMaterials.size())) i = 1;
    if (BoxCollider* c = f.PitchBoxCol.Get()) c->material = f.pitchMaterials[i];
    if (GameObject* l = f.pitchLook.Get())
        if (auto* r = l->GetComponent<MeshRenderer>()) r->SetSharedMaterial(f.pitchLooks[i]);
}

void MatchField::ShowWideSet(const Refs& f, bool rightHanded) {
    if (GameObject* r = f.rightHanded.root.Get()) r->SetActive(rightHanded);
    if (GameObject* l = f.leftHanded.root.Get()) l->SetActive(!rightHanded);
}

void MatchField::UseCamera(const Refs& f, bool broadcast) {
    GameObject* on = (broadcast ? f.broadcastCamera : f.bowlerEndCamera).Get();
    GameObject* off = (broadcast ? f.bowlerEndCamera : f.broadcastCamera).Get();
    if (off) {
        off->tag = "Untagged";
        off->SetActive(false);
    }
    if (on) {
        on->tag = "MainCamera";
        on->SetActive(true);
    }
}

MatchField::Refs MatchField::Build() { return Build(Settings{}); }
