/*
 * Authors a whole cricket ground in one pass. Build resets the renderer's settings, then creates
 * the camera, the ground, the stadium, the players, the ball, the fireworks and the score bar. The
 * helpers before it supply meshes, materials and placed objects, and of these only TeamShirt keeps
 * state between calls. The pitch runs along z, with the striker's stumps at +kStumpsHalf and the
 * bowler's at -kStumpsHalf, in metres. Nothing here moves an object afterwards: motion comes from
 * the components added and the motions started on the rigs.
 */
#include "game/demo/DemoScene.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/CharacterRig.h"
#include "game/figures/HumanoidRig.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextureFactory.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/demo/DemoBallFlight.h"
#include "game/stadium/PitchTexture.h"
#include "game/demo/DemoCrowdWave.h"
#include "game/demo/DemoScoreBar.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/packing.hpp>
#include <cmath>
#include <map>

using namespace engine;

namespace {

constexpr float kStumpsHalf = 10.06f;  // 22 yards between the stumps
constexpr float kBoundary = 68.0f;
constexpr float kStandsInner = 76.0f, kStandsOuter = 104.0f;

// The matrices apply from right to left: a mesh is scaled along its own axes, then turned about
// the vertical, then moved. Scaling after the turn would skew a rotated box.
glm::mat4 At(const Vec3& p, const Vec3& scale = Vec3(1.0f), float yawDegrees = 0.0f) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), p);
    m = glm::rotate(m, glm::radians(yawDegrees), Vec3(0, 1, 0));
    return glm::scale(m, scale);
}

GameObject* Static(const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
                   const Vec3& position = Vec3(0.0f)) {
    GameObject* g = GameObject::Create(name);
    g->transform().SetPosition(position);
    auto* r = g->AddComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    r->SetSharedMaterial(std::move(material));
    return g;
}

// Everything that never moves and shares one untextured, vertex-coloured material goes into one
// mesh: boards, sight screens, walls, floodlights, the stand fronts.
std::shared_ptr<Mesh> StadiumShell() {
    // Each part is baked into the shell with its own transform and colour, so the shell object
    // itself can stay at the origin.
    auto shell = std::make_shared<Mesh>();
    shell->name = "StadiumShell";
    const auto box = MeshFactory::Box();
    // Advertising boards just outside the rope, alternating sponsors' colours.
    const Vec4 boards[] = {{0.9f, 0.15f, 0.1f, 1}, {0.1f, 0.3f, 0.8f, 1}, {0.95f, 0.8f, 0.1f, 1}, {0.1f, 0.6f, 0.3f, 1}};
    constexpr int kBoards = 48;
    for (int i = 0; i < kBoards; ++i) {
        const float a = 360.0f * i / kBoards;
        const float r = kBoundary + 3.0f;
        // Angles start at +z and grow towards +x. The same angle as yaw turns the board's thin
        // side along the radius, so its wide face looks at the centre.
        const Vec3 p(r * std::sin(glm::radians(a)), 0.45f, r * std::cos(glm::radians(a)));
        // The width is an equal share of the circumference less a 4 % gap: at radius 71 that is
        // about 9.29 m, cut to 8.92 m. As 48 divides by 4, the colours also alternate where the
        // ring closes.
        shell->Append(*box, At(p, {2.0f * 3.14159f * r / kBoards * 0.96f, 0.9f, 0.15f}, a), boards[i % 4]);
    }
    // Sight screens behind both ends.
    for (float z : {-kBoundary - 1.0f, kBoundary + 1.0f}) shell->Append(*box, At({0, 4.0f, z}, {18, 8, 0.5f}), Vec4(0.95f, 0.95f, 0.95f, 1));
    // Stand fronts and the back wall, as vertical bands facing the field.
    auto front = MeshFactory::RingSector(kStandsInner, kStandsInner, 0.0f, 1.6f, 0, 360, 96);
    // Equal inner and outer radii with different heights turn the ring into an upright band.
    shell->Append(*front, glm::mat4(1.0f), Vec4(0.35f, 0.37f, 0.42f, 1));
    auto wall = MeshFactory::RingSector(kStandsOuter, kStandsOuter, 24.0f, 31.0f, 0, 360, 96);
    shell->Append(*wall, glm::mat4(1.0f), Vec4(0.55f, 0.57f, 0.62f, 1));
    // Walkways between the stands.
    for (int i = 0; i < 8; ++i) {
        // The aisles sit midway between the terraces that Build makes. Those reach 21 degrees
        // either side of every 45, leaving a gap such as 21 to 24 degrees; the aisle covers 20.9
        // to 24.1, so the small overlap hides the seams.
        const float a = 22.5f + 45.0f * i;
        auto aisle = MeshFactory::RingSector(kStandsInner, kStandsOuter, 1.55f, 24.05f, a - 1.6f, a + 1.6f, 1);
        shell->Append(*aisle, glm::mat4(1.0f), Vec4(0.45f, 0.45f, 0.5f, 1));
    }
    // Floodlight towers with their lamp banks.
    for (int i = 0; i < 4; ++i) {
        // Here the angle is already in radians, so it is turned back into degrees for the yaw of
        // the lamp bank.
        const float a = glm::radians(45.0f + 90.0f * i);
        const Vec3 base(108.0f * std::sin(a), 0, 108.0f * std::cos(a));
        shell->Append(*box, At(base + Vec3(0, 24, 0), {1.6f, 48, 1.6f}), Vec4(0.5f, 0.5f, 0.55f, 1));
        // The bank spans 46.5 to 51.5 m and so overlaps the top of the 48 m mast instead of
        // floating above it.
        shell->Append(*box, At(base + Vec3(0, 49, 0), {9, 5, 1.2f}, glm::degrees(a)), Vec4(1.0f, 0.98f, 0.85f, 1));
    }
    return shell;
}

// Builds one set of stumps around the origin with its foot at height 0, so the same mesh can serve
// both ends. A stump's centre is at 0.3555 m, half its 0.711 m length.
std::shared_ptr<Mesh> Stumps() {
    auto set = std::make_shared<Mesh>();
    set->name = "Stumps";
    const auto stump = MeshFactory::Cylinder(0.019f, 0.711f, 8);
    const auto bail = MeshFactory::Capsule(0.008f, 0.11f, 6, 4);
    for (float x : {-0.114f, 0.0f, 0.114f}) set->Append(*stump, At({x, 0.3555f, 0}));
    for (float x : {-0.057f, 0.057f}) {
        // The extra rotation is multiplied on the right, so the bail is laid flat about its own
        // centre before it is moved into place. The other way round it would swing about the
        // origin.
        set->Append(*bail, glm::rotate(At({x, 0.72f, 0}), glm::radians(90.0f), Vec3(0, 0, 1)));
    }
    return set;
}

// One shared shirt material per team, its cloth generated from the team's two colours.
std::shared_ptr<Material> TeamShirt(const Vec4& primary, const Vec4& secondary) {
    static std::map<std::pair<uint32_t, uint32_t>, std::shared_ptr<Material>> shirts;
    // Colours are packed to 8 bits a channel because the map needs keys it can order and compare
    // exactly. The order of the pair counts: swapping the two colours makes another shirt.
    auto key = std::pair{glm::packUnorm4x8(primary), glm::packUnorm4x8(secondary)};
    // A new key starts with a null pointer, which the next line fills, so the cloth texture is
    // generated once per pair.
    auto& m = shirts[key];
    if (!m) m = std::make_shared<Material>("Shirt", Vec4(1.0f), TextureFactory::Uniform(primary, secondary));
    return m;
}

// Builds a figure, places it and starts its motion. faceTowards is a point in the world, not a
// direction, which is why the position is set before the turn. Without shirtTrim the figure keeps
// the shirt material it was built with.
GameObject* Player(const std::string& name, const Vec3& pos, const Vec3& faceTowards, const HumanoidLook& look,
                   RigMotion motion, float cycle, float phase, const Vec4* shirtTrim = nullptr) {
    GameObject* g = HumanoidRig::Build(name, look);
    // This relies on the built figure having a child called "shirts" that carries a MeshRenderer;
    // renaming it in the rig breaks this line.
    if (shirtTrim) g->transform().Find("shirts")->gameObject()->GetComponent<MeshRenderer>()->SetSharedMaterial(
        TeamShirt(look.shirt, *shirtTrim));
    g->transform().SetPosition(pos);
    g->transform().FaceTowardsYaw(faceTowards);
    // Play takes the phase before the cycle, the reverse of this function's own parameters. Both
    // are floats, so a mix-up would still compile.
    HumanoidRig::Play(*g->GetComponent<CharacterRig>(), motion, phase, cycle);
    return g;
}

} // namespace

void DemoScene::Build() {
    auto& rs = Engine::Get().System<RenderSystem>();
    // Fresh defaults first, so that settings left by an earlier scene do not leak into this one.
    rs.sky = Sky{};
    rs.lighting = Lighting{};
    rs.lighting.fogStart = 150.0f;
    rs.lighting.fogEnd = 600.0f;

    // Camera high behind the bowler's arm, the broadcast view of a delivery.
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().SetPosition({0.0f, 6.5f, -26.0f});
    cam->transform().LookAt({0.0f, 0.6f, 7.5f});
    auto* camera = cam->AddComponent<Camera>();
    camera->fieldOfView = 36.0f;
    // The far plane lies beyond the end of the fog at 600 m, so distant things fade out before
    // they could be cut off.
    camera->farClipPlane = 800.0f;

    // Ground: striped outfield inside the stands, the rope, the square, the pitch.
    // The ground layers lie on top of each other: the smallest goes first so the larger ones
    // are not shaded underneath it.
    auto grass = std::make_shared<Material>("Outfield", Vec4(1.0f), TextureFactory::OutfieldStripes(18));
    grass->renderQueue = 3;
    // The disk runs half a metre past the foot of the stands, so no gap shows along their front.
    Static("Outfield", MeshFactory::Disk(kStandsInner + 0.5f, 96), grass);
    auto rope = std::make_shared<Material>("Rope", Vec4(0.95f, 0.95f, 0.9f, 1));
    // The flat layers are raised by a few millimetres to centimetres (square 0.005, pitch 0.012,
    // rope 0.02), which keeps them from flickering through each other. Keep the heights distinct
    // when adding a layer.
    Static("Boundary", MeshFactory::Ring(kBoundary - 0.12f, kBoundary + 0.12f, 128), rope, {0, 0.02f, 0});
    auto square = std::make_shared<Material>("Square", Vec4(0.4f, 0.62f, 0.3f, 1));
    square->renderQueue = 2;
    Static("Square", MeshFactory::Plane(24.0f, 28.0f), square, {0, 0.005f, 0});
    // The texture gets the same size as the plane below and the same stump distance as the stump
    // objects. Change these together, or the picture no longer fits the ground. On a 24 m strip
    // the stumps stand 1.94 m from each end.
    auto pitchTex = PitchTexture::Make(3.66f, 24.0f, kStumpsHalf);
    auto pitchMat = std::make_shared<Material>("Pitch", Vec4(1.0f), pitchTex);
    pitchMat->renderQueue = 1;
    Static("Pitch", MeshFactory::Plane(3.66f, 24.0f), pitchMat, {0, 0.012f, 0});

    auto stumpMat = std::make_shared<Material>("Stumps", Vec4(0.97f, 0.93f, 0.8f, 1));
    auto stumps = Stumps();
    Static("Stumps Striker", stumps, stumpMat, {0, 0, kStumpsHalf});
    Static("Stumps Bowler", stumps, stumpMat, {0, 0, -kStumpsHalf});

    // The bowl: static shell in one draw, terraces with the crowd one renderer per stand.
    auto shellMat = std::make_shared<Material>("Stadium", Vec4(1.0f));
    shellMat->renderQueue = 3;
    Static("Stadium", StadiumShell(), shellMat);
    // All eight stands share this one crowd texture.
    auto crowd = TextureFactory::CrowdSheet(4, 2, 11);
    crowd->filter = TextureFilter::Trilinear;
    for (int i = 0; i < 8; ++i) {
        const float a = 45.0f * i;
        // Each terrace spans 42 of its 45 degrees; the remaining 3 are filled by the aisles in
        // StadiumShell.
        auto terrace = MeshFactory::RingSector(kStandsInner, kStandsOuter, 1.6f, 24.0f, a - 21.0f, a + 21.0f, 12);
        // The material is made per stand, unlike the texture, because DemoCrowdWave writes a
        // texture offset that differs from stand to stand.
        auto mat = std::make_shared<Material>("Crowd", Vec4(1.0f), crowd);
        mat->renderQueue = 3;
        // About half a metre of seat per spectator along the stand and 45 rows up the slope.
        mat->mainTextureScale = {2.0f, 5.5f};
        GameObject* stand = Static("Stand", terrace, mat);
        auto* wave = stand->AddComponent<DemoCrowdWave>();
        wave->framesAcross = 4;
        // Neighbouring stands are one frame apart. With four frames, stands 0 and 4 show the same
        // one again.
        wave->startFrame = i;
    }

    // The big screen above the far stand, its text in the world.
    auto screenMat = std::make_shared<Material>("BigScreen", Vec4(0.05f, 0.07f, 0.12f, 1));
    // Unlit, so the panel keeps its dark colour whatever the scene's lighting.
    screenMat->lit = false;
    Static("BigScreen", MeshFactory::Box({28.0f, 7.0f, 0.6f}), screenMat, {0, 19.5f, kStandsOuter - 14.0f});
    GameObject* scoreText = GameObject::Create("BigScreenText");
    // The screen's near face is at 89.7 m (centre 90, depth 0.6). The text hangs at 89.5, just in
    // front of it on the camera's side, so the box does not hide it.
    scoreText->transform().SetPosition({0, 19.5f, kStandsOuter - 14.5f});
    auto* big = scoreText->AddComponent<TextRenderer>();
    big->text = "NORTH 124/3\n14.2 OVERS";
    big->lineHeight = 2.6f;
    big->color = {1.0f, 0.85f, 0.25f, 1};

    // Players.
    HumanoidLook batting;
    batting.shirt = {0.15f, 0.3f, 0.75f, 1};
    batting.pants = {0.15f, 0.3f, 0.75f, 1};
    batting.kit = {0.1f, 0.18f, 0.45f, 1};
    batting.batsmanKit = true;
    HumanoidLook fielding;
    fielding.shirt = {0.95f, 0.8f, 0.15f, 1};
    fielding.pants = {0.2f, 0.45f, 0.25f, 1};
    fielding.kit = {0.2f, 0.45f, 0.25f, 1};
    // This puts the striker at z = 8.71, next to the point at z = 8.6 where DemoBallFlight meets
    // the bat.
    const Vec3 striker(0.35f, 0, kStumpsHalf - 1.35f);
    const Vec4 battingTrim(0.95f, 0.75f, 0.1f, 1), fieldingTrim(0.1f, 0.45f, 0.2f, 1);
    // The look point one metre towards -x makes him stand side-on to the bowler. His 3-second
    // cycle, like the bowler's, equals the ball's default cycleSeconds; different lengths would
    // let the swing and the ball drift apart.
    Player("Batsman", striker, striker + Vec3(-1, 0, 0), batting, RigMotion::BatSwing, 3.0f, 0.0f, &battingTrim);
    Player("NonStriker", {-1.1f, 0, -kStumpsHalf + 1.0f}, {-1.1f, 0, 0}, batting, RigMotion::Idle, 2.5f, 0.3f,
           &battingTrim);
    HumanoidLook bowlerLook = fielding;
    bowlerLook.hairStyle = 1;
    Player("Bowler", {0.75f, 0, -kStumpsHalf - 1.6f}, striker, bowlerLook, RigMotion::Bowl, 3.0f, 0.62f, &fieldingTrim);
    HumanoidLook keeperLook = fielding;
    // Reusing the batsman's kit saves a separate look for the keeper, but it brings a bat along,
    // which is switched off below.
    keeperLook.batsmanKit = true;  // pads, gloves and helmet
    GameObject* keeper = Player("WicketKeeper", {0.1f, 0, kStumpsHalf + 1.8f}, {0, 0, 0}, keeperLook, RigMotion::Keep, 2.0f, 0.0f);
    keeper->transform().Find("bat")->gameObject()->SetActive(false);
    const Vec3 fielders[] = {{2.4f, 0, 13.0f},  {3.6f, 0, 12.4f},  {-19.0f, 0, 9.0f}, {-24.0f, 0, -4.0f},
                             {-9.0f, 0, -30.0f}, {10.0f, 0, -31.0f}, {26.0f, 0, 2.0f},  {22.0f, 0, 30.0f},
                             {-30.0f, 0, 42.0f}};
    // The bound must match the number of positions in the table above.
    for (int i = 0; i < 9; ++i) {
        HumanoidLook look = fielding;
        look.hairStyle = i % 3;
        // Only the fourth fielder runs, with a shorter cycle to suit. He stands at x = -24, the
        // one nearest to where the struck ball ends at x = -34.
        const RigMotion m = i == 3 ? RigMotion::Run : RigMotion::Field;
        // The phase grows by 0.1 per fielder, so that they do not all move in unison.
        Player("Fielder" + std::to_string(i + 1), fielders[i], striker, look, m, i == 3 ? 0.7f : 2.0f, 0.1f * i,
               &fieldingTrim);
    }
    HumanoidLook umpireLook;
    umpireLook.shirt = {0.96f, 0.96f, 0.96f, 1};
    umpireLook.pants = {0.15f, 0.15f, 0.18f, 1};
    umpireLook.hairStyle = 2;
    Player("Umpire", {-1.4f, 0, -kStumpsHalf - 2.2f}, striker, umpireLook, RigMotion::Idle, 3.0f, 0.0f);
    // Position and look point share the same z, so this umpire looks straight along the line
    // across the pitch.
    Player("SquareLegUmpire", {24.0f, 0, kStumpsHalf - 1.2f}, {0, 0, kStumpsHalf - 1.2f}, umpireLook, RigMotion::Idle, 3.0f, 0.5f);

    // The ball and its trail.
    GameObject* ball = Static("Ball", MeshFactory::Sphere(0.036f, 12, 8),
                              std::make_shared<Material>("Ball", Vec4(0.75f, 0.06f, 0.05f, 1)));
    ball->AddComponent<DemoBallFlight>();
    // DemoBallFlight looks the trail up on its own object when a cycle starts, so the two
    // components must stay on the same object.
    auto* trail = ball->AddComponent<TrailRenderer>();
    trail->time = 0.25f;
    trail->startWidth = 0.09f;
    trail->endWidth = 0.0f;
    trail->minVertexDistance = 0.05f;
    trail->colorGradient = Gradient::TwoColor({1.0f, 1.0f, 1.0f, 0.85f}, {1.0f, 0.9f, 0.6f, 0.0f});

    // Fireworks over the far stand, bursting again every few seconds.
    GameObject* fx = GameObject::Create("Fireworks");
    // At 34 m the bursts start above the back wall, whose top is at 31 m.
    fx->transform().SetPosition({-30.0f, 34.0f, 95.0f});
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->loop = true;
    ps->duration = 2.5f;
    ps->burstCount = 60;
    ps->spreadDegrees = 180.0f;
    ps->startSpeed = 9.0f;
    ps->startSize = 1.4f;
    ps->endSize = 0.4f;
    ps->gravity = {0, -3.0f, 0};
    ps->startColors = {{1, 0.4f, 0.3f, 1}, {1, 0.9f, 0.4f, 1}, {0.5f, 0.8f, 1, 1}};
    // Only the alpha changes over a particle's life, from opaque to clear.
    ps->colorOverLifetime = Gradient::TwoColor({1, 1, 1, 1}, {1, 1, 1, 0});

    // This object needs no position, as the bar is drawn as an overlay in screen pixels.
    GameObject* ui = GameObject::Create("ScoreBar");
    ui->AddComponent<DemoScoreBar>();
}
