/*
 * Builds the bowling side of a scene in code: the ball template, the marks, the aim marker, the
 * bowler with his launcher, and the on-screen controls. Build creates the pieces in the order they
 * refer to each other, so the marker exists before the launcher that aims at it, and the manager
 * comes last because it points at nearly everything. The ball itself is only registered here; the
 * launcher creates one at each release. The launch curves, ball mass and release height belong
 * together, since the curves were fitted for particular values of the other two.
 */
#include "game/delivery/DeliveryRig.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/figures/HumanoidRig.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Outline.h"
#include "engine/ui/VirtualJoystick.h"
#include "game/delivery/Ball.h"
#include "game/delivery/BowlerInstantiate.h"
#include "game/delivery/BowlerStride.h"
#include "game/delivery/BowlingAim.h"
#include "game/delivery/CommitBall.h"
#include "game/delivery/Pointer.h"
#include "game/delivery/Bowler.h"
#include "game/delivery/BowlingUiManager.h"
#include "game/figures/CharacterStats.h"
#include "game/delivery/HitDistance.h"
#include "game/data/AssetPaths.h"
#include "game/data/FieldGeometry.h"

using namespace engine;
namespace fg = FieldGeometry;

namespace {

// A file that fails to load is replaced by a looping one-second state, so the callers still get a
// controller to assign.
std::shared_ptr<const AnimatorController> Controller(const char* file, const char* fallbackState) {
    auto c = AnimatorController::Load(AssetPaths::Resolve(std::string("animators/") + file).string());
    if (c) return c;
    Log::Error(std::string("DeliveryRig: animator ") + file + " missing; the bowler stands still");
    return AnimatorController::SingleState(fallbackState, 1.0f, true);
}

GameObject* Node(const std::string& name, Transform& parent, Vec2 anchor, Vec2 pos, Vec2 size) {
    GameObject* g = GameObject::Create(name, &parent);
    auto& r = RectTransform::Of(*g);
    // Both anchors on one point make size a plain width and height and pos an offset from that
    // point, so the element does not stretch with its parent.
    r.SetAnchors(anchor, anchor);
    r.anchoredPosition = pos;
    r.sizeDelta = size;
    return g;
}

Image* Panel(const std::string& name, Transform& parent, Vec2 anchor, Vec2 pos, Vec2 size, Color c) {
    auto* i = Node(name, parent, anchor, pos, size)->AddComponent<Image>();
    i->color = c;
    return i;
}

Button* MakeButton(const std::string& name, Transform& parent, Vec2 anchor, Vec2 pos, Vec2 size, Color c,
                   std::function<void()> onClick) {
    Image* i = Panel(name, parent, anchor, pos, size, c);
    // The button shares the panel's object, so the image is both its look and the area that takes
    // the press.
    auto* b = i->gameObject()->AddComponent<Button>();
    b->onClick.AddListener(std::move(onClick));
    return b;
}

engine::Text* Caption(const std::string& name, Transform& parent, Vec2 anchor, Vec2 pos, Vec2 size, const std::string& text,
              int fontSize, bool overField = true) {
    auto* t = Node(name, parent, anchor, pos, size)->AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->alignment = TextAnchor::MiddleCenter;
    t->fontStyle = FontStyle::Bold;
    // Text lets touches through; otherwise a button's label would catch the press meant for the
    // button under it.
    t->raycastTarget = false;
    // Over the field: the dark rim keeps the caption readable on grass, stands and sky alike.
    if (overField) t->gameObject()->AddComponent<Outline>()->effectColor = {0, 0, 0, 0.9f};
    return t;
}

Button* LabelledButton(const std::string& name, Transform& parent, Vec2 anchor, Vec2 pos, Vec2 size, Color c,
                       const std::string& label, int fontSize, std::function<void()> onClick) {
    Button* b = MakeButton(name, parent, anchor, pos, size, c, std::move(onClick));
    // The label lies on the button's own colour, so it goes without the rim used over the field.
    Caption("Label", b->transform(), {0.5f, 0.5f}, {0, 0}, size, label, fontSize, false);
    return b;
}

void BuildControls(BowlingUiManager& ui, const DeliveryRig::Settings& s) {
    GameObject* canvasObj = GameObject::Create("BowlingUI");
    canvasObj->AddComponent<Canvas>()->sortingOrder = 5;
    RectTransform::Of(*canvasObj);
    // All the controls under one box over the whole canvas, so that a show can hide them as one.
    GameObject* controls = GameObject::Create("BowlingControls", &canvasObj->transform());
    RectTransform::Of(*controls).Stretch();
    ui._controls = controls;
    Transform& c = controls->transform();
    const DeliveryRig::ControlsLayout& at = s.layout;

    // The speed bar, its fill swept by its animator, the red mark at the no-ball fill; one box
    // over the whole canvas holds them, so the bar keeps its place and goes as one.
    GameObject* speedBox = GameObject::Create("SpeedBarBox", &c);
    RectTransform::Of(*speedBox).Stretch();
    ui._speedBarBox = speedBox;
    Transform& bar = speedBox->transform();
    // Ten units wider than the fill at each end and seven at top and bottom, which leaves a dark
    // border round it.
    Panel("SpeedBarBack", bar, {0.5f, 0}, {0, at.speedBarY}, {620, 44}, {0.1f, 0.1f, 0.12f, 0.8f})->raycastTarget = false;
    Image* fill = Panel("SpeedBar", bar, {0.5f, 0}, {0, at.speedBarY}, {600, 30}, {0.2f, 0.85f, 0.3f, 1});
    fill->type = ImageType::Filled;
    fill->fillMethod = ImageFillMethod::Horizontal;
    fill->raycastTarget = false;
    fill->SetFillAmount(0);
    ui._speedBar = fill;
    // The fill is 600 wide and centred, so its left end is at -300; a no-ball fill of 0.67 puts
    // the mark at -300 + 402 = 102. The position is worked out once, so changing noBallFill after
    // the build does not move the mark.
    Panel("NoBallMark", bar, {0.5f, 0}, {-300 + 600 * ui.noBallFill, at.speedBarY}, {6, 50}, {0.9f, 0.1f, 0.1f, 1})
        ->raycastTarget = false;
    Caption("SpeedCaption", bar, {0.5f, 0}, {-400, at.speedBarY}, {160, 40}, "SPEED", 28);
    // One looping state takes the fill from 0 up to 1 at half the cycle and back to 0 at its end.
    // The key times follow speedBarCycle, while the last two numbers of each key are fixed.
    const std::string sweep = "{\"name\":\"SpeedBar\",\"states\":[{\"name\":\"Sweep\",\"length\":" +
                              std::to_string(s.speedBarCycle) + ",\"loop\":true,\"curves\":{\"fillAmount\":[[0,0,1.25,1.25],[" +
                              std::to_string(s.speedBarCycle / 2) + ",1,0,0],[" + std::to_string(s.speedBarCycle) +
                              ",0,-1.25,-1.25]]}}]}";
    auto* anim = fill->gameObject()->AddComponent<Animator>();
    anim->SetController(AnimatorController::Parse(sweep, "SpeedBar"));
    // The animator's callback holds a Ref and checks it, so it does nothing once the image is
    // gone.
    Ref<Image> fillRef = fill;
    anim->BindProperty("fillAmount", [fillRef](float v) {
        if (Image* f = fillRef.Get()) f->SetFillAmount(v);
    });
    ui._speedBarAnim = anim;

    // The button callbacks reach the manager through this Ref for the same reason.
    Ref<BowlingUiManager> self = &ui;
    ui._BowlBtn = LabelledButton("BowlBtn", c, {1, 0}, {-160, at.bowlButtonY}, {220, 220}, {0.7f, 0.1f, 0.08f, 1}, "BOWL",
                                 44, [self] {
                                     if (BowlingUiManager* m = self.Get()) m->BowlBtn();
                                 });
    // Each side button says where it moves the bowler.
    ui._OTWtoggleBtn = LabelledButton("OTWBtn", c, {1, 0}, {-160, at.sideButtonY}, {260, 80}, {0.12f, 0.3f, 0.65f, 1},
                                      "OVER WICKET", 28, [self] {
                                          if (BowlingUiManager* m = self.Get()) m->ToggleSide();
                                      });
    ui._RTWtoggleBtn = LabelledButton("RTWBtn", c, {1, 0}, {-160, at.sideButtonY}, {260, 80}, {0.1f, 0.4f, 0.55f, 1},
                                      "ROUND WICKET", 28, [self] {
                                          if (BowlingUiManager* m = self.Get()) m->ToggleSide();
                                      });

    Image* stick = Panel("BowlJoystick", c, {0, 0}, {190, at.joystickY}, {260, 260}, {1, 1, 1, 0.25f});
    auto* joy = stick->gameObject()->AddComponent<VirtualJoystick>();
    joy->handle = &RectTransform::Of(*Panel("Handle", stick->transform(), {0.5f, 0.5f}, {0, 0}, {110, 110},
                                            {1, 1, 1, 0.6f})->gameObject());
    // The handle must not take the touch itself, or a drag begun on it would miss the joystick on
    // the panel below.
    joy->handle->gameObject()->GetComponent<Image>()->raycastTarget = false;
    Caption("Caption", stick->transform(), {0.5f, 1}, {0, 24}, {200, 40}, "AIM", 30);
    ui._bowlJoystick = stick->gameObject();

    GameObject* swing = Node("SwingBallBtn", c, {0.5f, 0}, {0, at.swingY}, {500, 40});
    // The whole slider's rectangle takes the thumb, not only its thin track and handle.
    swing->AddComponent<Image>()->color = {0, 0, 0, 0};
    Panel("SwingBack", swing->transform(), {0.5f, 0.5f}, {0, 0}, {500, 16}, {0.1f, 0.1f, 0.12f, 0.8f});
    auto* slider = swing->AddComponent<Slider>();
    // The same -1 to 1 from which the computer bowler draws its swing; 0 in the middle is also
    // what the manager resets the slider to.
    slider->SetRange(-1, 1);
    slider->SetValue(0);
    slider->handleRect = &RectTransform::Of(*Panel("SwingHandle", swing->transform(), {0.5f, 0.5f}, {0, 0}, {30, 40},
                                                   {0.95f, 0.8f, 0.2f, 1})->gameObject());
    Caption("Caption", swing->transform(), {0.5f, 0.5f}, {-340, 0}, {160, 40}, "SWING", 28);
    ui._swingSS = slider;
    ui.SwingBallBtn = swing;

    // Field presets top left, beside the pause button, with the field in use named under them;
    // the fielding side labels them with its presets' names and answers OnFieldChosen.
    GameObject* fielding = Node("FieldingBtns", c, {0, 1}, {at.fieldButtonsX, -80}, {480, 80});
    for (int i = 0; i < 3; ++i) {
        // Cells of 160 put the centres at 80, 240 and 400 in the 480 box, leaving 10 units between
        // buttons. The index is captured by value because the callback outlives the loop.
        Button* b = LabelledButton("Field" + std::to_string(i), fielding->transform(), {0, 0.5f}, {80.0f + 160 * i, 0},
                                   {150, 70}, {0.12f, 0.36f, 0.14f, 1}, "FIELD " + std::to_string(i + 1), 24, [i] {
                                       BowlingUiManager::OnFieldChosen.Raise(i);
                                   });
        // Pushed in button order, so label i belongs to the preset that OnFieldChosen reports as
        // i.
        ui._fieldButtonLabels.push_back(b->gameObject()->GetComponentInChildren<engine::Text>());
    }
    ui._fieldNameText = Caption("FieldName", fielding->transform(), {0, 0.5f}, {240, -70}, {480, 40}, "", 26);
    ui._fieldingBtns = fielding;
}

} // namespace

// Fills both curves that BowlerInstantiate::ReleaseAngle reads. Their inputs are the scaled
// distance and impulse used there, not metres or force. For 7.5 m at impulse 32 the curves give
// -0.45656 and 0.38185, and the formula turns these into about 13.4 degrees below the horizontal.
// Changing the ball's mass or drag, the release height or the constants in the formula calls for a
// new fit.
void DeliveryRig::AuthorLaunchCurves(BowlerInstantiate& launcher) {
    // Least-squares fit of the exact ballistic angle (no drag, released 2.05 m up, 0.8 kg ball)
    // onto the shape the release formula allows; the ball pitches within 0.2 m of the marker.
    launcher.DistCurve = AnimationCurve({
{-0.1653f, -0.45656f, 1.6870f, 1.6870f},
{-0.1206f, -0.38120f, 1.6066f, 1.6066f},
{-0.0759f, -0.31301f, 1.4584f, 1.4584f},
{-0.0313f, -0.25089f, 1.3326f, 1.3326f},
{0.0134f, -0.19394f, 1.2252f, 1.2252f},
{0.0581f, -0.14142f, 1.1327f, 1.1327f},
{0.1028f, -0.09273f, 1.0525f, 1.0525f},
{0.1474f, -0.04738f, 0.9826f, 0.9826f},
{0.1921f, -0.00494f, 0.9213f, 0.9213f},
{0.2368f, 0.03494f, 0.8672f, 0.8672f},
{0.2815f, 0.07255f, 0.8194f, 0.8194f},
{0.3261f, 0.10815f, 0.7768f, 0.7768f},
{0.3708f, 0.14196f, 0.7388f, 0.7388f},
{0.4155f, 0.17416f, 0.7046f, 0.7046f},
{0.4602f, 0.20492f, 0.6740f, 0.6740f},
{0.5048f, 0.23438f, 0.6462f, 0.6462f},
{0.5495f, 0.26267f, 0.6211f, 0.6211f},
{0.5942f, 0.28988f, 0.5984f, 0.5984f},
{0.6389f, 0.31613f, 0.5776f, 0.5776f},
{0.6835f, 0.34149f, 0.5586f, 0.5586f},
{0.7282f, 0.36604f, 0.5413f, 0.5413f},
{0.7729f, 0.38986f, 0.5254f, 0.5254f},
{0.8176f, 0.41299f, 0.5108f, 0.5108f},
{0.8622f, 0.43549f, 0.5037f, 0.5037f}
    });
    // Keys run from impulse 19.5 (-0.0125 x 40 + 20) to 32 (0.3 x 40 + 20), while the distance
    // keys above run from 7.5 m to 19.0 m. The fit says nothing about deliveries outside those
    // ranges.
    launcher.ForceCurve = AnimationCurve({
{-0.0125f, -0.21327f, 3.6183f, 3.6183f},
{0.0125f, -0.12281f, 3.3684f, 3.3684f},
{0.0375f, -0.04484f, 2.9133f, 2.9133f},
{0.0625f, 0.02286f, 2.5378f, 2.5378f},
{0.0875f, 0.08204f, 2.2249f, 2.2249f},
{0.1125f, 0.13410f, 1.9618f, 1.9618f},
{0.1375f, 0.18014f, 1.7391f, 1.7391f},
{0.1625f, 0.22105f, 1.5490f, 1.5490f},
{0.1875f, 0.25758f, 1.3858f, 1.3858f},
{0.2125f, 0.29034f, 1.2448f, 1.2448f},
{0.2375f, 0.31983f, 1.1225f, 1.1225f},
{0.2625f, 0.34646f, 1.0157f, 1.0157f},
{0.2875f, 0.37061f, 0.9435f, 0.9435f},
{0.3000f, 0.38185f, 0.8988f, 0.8988f}
    });
}

void DeliveryRig::TunePace(Bowler& b) {
    // The plain formula gives every bowler the same floor of 20 (a 70 km/h readout), so a quick
    // bowler tops out at 130 km/h and reads 90 at a gentle fill. Quick and medium bowlers start
    // from their own floor and the bar adds half their headroom: quicks read 130-150, medium
    // pacers 115-132; spinners keep the plain formula (70-85).
    b.fastPace = {26.4f, 0.48f};
    b.mediumPace = {25.3f, 0.5f};
    b.spinPace = {20.0f, 1.0f};
}

// Stores a recipe and creates no ball. The settings are captured by value, so balls built later
// use them as they were at registration. The name has to equal the launcher's ballTemplate for
// ReleaseBall to find it.
void DeliveryRig::RegisterBall(const Settings& s, const std::string& name) {
    Prefabs::Register(name, [s](GameObject& root) {
        root.tag = "Ball";
        auto* rb = root.AddComponent<Rigidbody>();
        // Mass decides the speed an impulse gives, so it must agree with the mass the launch
        // curves were fitted for.
        rb->SetMass(s.ballMass);
        rb->SetDrag(s.ballDrag);
        rb->SetAngularDrag(s.ballAngularDrag);
        auto* sphere = root.AddComponent<SphereCollider>();
        // The collider and the mesh below use the same radius, so the ball bounces where it is
        // seen to touch.
        sphere->radius = fg::kBallRadius;
        sphere->material = PhysicMaterial::Create("Ball", s.ballBounciness, s.ballFriction, s.ballFriction);
        // The practice net's collider; off everywhere else.
        auto* capsule = root.AddComponent<CapsuleCollider>();
        capsule->radius = fg::kBallRadius;
        capsule->height = 0.2f;
        capsule->direction = 2;
        capsule->isTrigger = true;
        capsule->SetEnabled(false);
        auto* look = root.AddComponent<MeshRenderer>();
        look->mesh = MeshFactory::Sphere(fg::kBallRadius, 12, 8);
        auto mat = std::make_shared<Material>("Ball", Vec4(0.8f, 0.06f, 0.05f, 1));
        mat->lit = false;
        look->SetSharedMaterial(mat);
        auto* trail = root.AddComponent<TrailRenderer>();
        trail->time = 0.3f;
        trail->startWidth = 0.08f;
        trail->endWidth = 0.0f;
        trail->minVertexDistance = 0.05f;
        trail->colorGradient = Gradient::TwoColor({1.0f, 1.0f, 1.0f, 0.9f}, {1.0f, 0.85f, 0.6f, 0.0f});
        root.AddComponent<HitDistance>();
        // Ball goes on last, when the body, colliders and trail are already there. ReleaseBall
        // returns null for a template without it.
        root.AddComponent<Ball>()->MaxForce = s.swingForce;
    });
}

DeliveryRig::Refs DeliveryRig::Build(const Settings& s) {
    Refs out;
    // Has to come before the first release, which looks the template up by name.
    RegisterBall(s);

    // The look a batted ball's trail takes.
    GameObject* hitTrail = GameObject::Create("HitTrail");
    auto* ht = hitTrail->AddComponent<TrailRenderer>();
    ht->time = 0.6f;
    ht->startWidth = 0.12f;
    ht->endWidth = 0.01f;
    ht->colorGradient = Gradient::TwoColor({1.0f, 0.9f, 0.3f, 0.95f}, {1.0f, 0.3f, 0.1f, 0.0f});
    // Switched off because this object draws nothing itself: the launcher hands it to each ball as
    // the look to take after a hit.
    ht->SetEnabled(false);
    out.hitTrail = hitTrail;

    // The bowler's marks.
    GameObject* otw = GameObject::Create("OTW");
    // PlaceBowler copies rotation as well as position from the marks. Neither mark is turned here,
    // so the bowler faces the same way from both.
    otw->transform().SetPosition(s.overTheWicketMark);
    GameObject* rtw = GameObject::Create("RTW");
    rtw->transform().SetPosition(s.roundTheWicketMark);

    // The aim marker, in its length-and-line frame in front of the striker.
    GameObject* frame = GameObject::Create("AimFrame");
    // The frame's origin is the yorker point, slightly above the ground. Bowling runs toward
    // larger z, so subtracting yorkerDistance moves it from the striker's stumps back toward the
    // bowler.
    frame->transform().SetPosition({0, 0.006f, fg::kStrikerStumpsZ - s.yorkerDistance});
    // The quarter turn lays the marker's local x along the pitch and its local z across it. With
    // the scales below, local x = -0.3 means 0.3 x lengthScale metres short of the yorker point,
    // and local z = 0.1 means 0.1 x lineScale metres toward positive world x. The computer bowler
    // picks its aim in these units.
    frame->transform().SetRotation(math::Euler(0, -90, 0));
    frame->transform().SetLocalScale({s.lengthScale, 1, -s.lineScale});
    out.aimFrame = frame;
    GameObject* marker = GameObject::Create("BowlingAim", &frame->transform());
    auto* pointer = marker->AddComponent<Pointer>();
    out.aim = pointer;
    GameObject* markerLook = GameObject::Create("AimLook", &marker->transform());
    // Undoes the frame's scaling and mirroring, so the disk stays round and the post keeps its
    // size in metres. Neither scale may be zero.
    markerLook->transform().SetLocalScale({1.0f / s.lengthScale, 1, -1.0f / s.lineScale});
    auto* ml = markerLook->AddComponent<MeshRenderer>();
    ml->mesh = MeshFactory::Disk(s.aimMarkerRadius, 24);
    auto aimMat = std::make_shared<Material>("Aim", Vec4(1.0f, 0.85f, 0.1f, 1));
    aimMat->lit = false;
    aimMat->renderQueue = 0;
    ml->SetSharedMaterial(aimMat);
    // Seen from the bowler's end a disk on the pitch is a thin sliver; a post standing on it
    // shows where the marker is at any length.
    GameObject* post = GameObject::Create("AimPost", &markerLook->transform());
    // Raised by half its height so that the post's foot, not its middle, is at the disk.
    post->transform().SetLocalPosition({0, s.aimPostHeight / 2, 0});
    auto* pl = post->AddComponent<MeshRenderer>();
    pl->mesh = MeshFactory::Box({s.aimPostWidth, s.aimPostHeight, s.aimPostWidth});
    // The disk, the post and the arrow below share one material, so a change to it shows on all
    // three.
    pl->SetSharedMaterial(aimMat);

    // The bowler: rig root on the mark, the animated model under it, the launcher beside it.
    GameObject* rig = GameObject::Create("Bowler");
    // Matches the manager's default side, over the wicket.
    rig->transform().SetPosition(s.overTheWicketMark);
    auto* stats = rig->AddComponent<CharacterStats>();
    (void)stats;
    // Optional hook through which the fielding side adds its part. BowlerAsFielder::Of finds that
    // part only if it is a component on this rig object; without one the manager skips the
    // fielding calls.
    if (s.addBowlerFielder) s.addBowlerFielder(*rig);
    HumanoidLook look;
    look.shirt = {0.95f, 0.8f, 0.15f, 1};
    look.pants = {0.2f, 0.45f, 0.25f, 1};
    // The model is a child so that BowlerStride can move it along the run-up by its local position
    // while the rig root stays on the mark.
    GameObject* model = HumanoidRig::Build("BowlerModel", look, &rig->transform());
    out.bowlerModel = model;
    auto fast = Controller("bowler_fast.json", "Idle");
    auto spin = Controller("bowler_spin.json", "Idle");
    auto* anim = model->AddComponent<Animator>();
    anim->SetController(fast);
    auto* stride = model->AddComponent<BowlerStride>();
    stride->animator = anim;
    stride->runUpLength = s.runUpLength;
    // Its bowler is filled in further down, once that component exists.
    auto* commit = model->AddComponent<CommitBall>();
    GameObject* hand = GameObject::Create("HandRef", &model->transform());
    // The hand is a fixed point under the model's root: it travels with the run-up but is not
    // attached to the arm.
    hand->transform().SetLocalPosition(s.handOnModel);
    GameObject* fake = GameObject::Create("FakeBall", &hand->transform());
    auto* fakeLook = fake->AddComponent<MeshRenderer>();
    // Same radius and colour as the real ball, which takes its place at the release.
    fakeLook->mesh = MeshFactory::Sphere(fg::kBallRadius, 10, 6);
    fakeLook->SetSharedMaterial(std::make_shared<Material>("Ball", Vec4(0.8f, 0.06f, 0.05f, 1)));

    GameObject* launcherObj = GameObject::Create("BowlerInstantiate", &rig->transform());
    // This height lasts, because ReleaseBall replaces only x and z. It should stay at the release
    // height the launch curves were fitted for.
    launcherObj->transform().SetLocalPosition({0, s.releaseHeight, 0});
    auto* launcher = launcherObj->AddComponent<BowlerInstantiate>();
    launcher->targetPoint = marker;
    launcher->hitTrail = ht;
    AuthorLaunchCurves(*launcher);
    out.launcher = launcher;
    // A sibling of the launcher, so a local position under one means the same under the other;
    // that is the space ReleaseBall expects for ThrowPos.
    GameObject* conv = GameObject::Create("HandRefConverter", &rig->transform());

    // Sits on the rig root, where the manager moves him between marks by this component's
    // transform and looks for the fielder part on the same object.
    auto* bowler = rig->AddComponent<Bowler>();
    bowler->_anim = anim;
    bowler->My_BowlerInstantiater = launcher;
    bowler->HandRef = hand;
    bowler->HandRefConverter = conv;
    bowler->_fakeBall = fake;
    bowler->_fast = fast;
    bowler->_spin = spin;
    TunePace(*bowler);
    commit->_bowler = bowler;
    out.bowler = bowler;

    // An arrow at the bowler's crease that turns toward the aim.
    GameObject* arrow = GameObject::Create("AimPointer");
    arrow->transform().SetPosition({0, 0.05f, fg::kBowlerCreaseZ + 1.0f});
    arrow->AddComponent<BowlingAim>()->target = marker;
    GameObject* arrowLook = GameObject::Create("AimPointerLook", &arrow->transform());
    // Half the box's length of 1.2, so the arrow starts at its pivot and swings about its tail.
    arrowLook->transform().SetLocalPosition({0, 0, 0.6f});
    auto* al = arrowLook->AddComponent<MeshRenderer>();
    al->mesh = MeshFactory::Box({0.06f, 0.02f, 1.2f});
    al->SetSharedMaterial(aimMat);

    GameObject* uiObj = GameObject::Create("BowlingUiManager");
    auto* ui = uiObj->AddComponent<BowlingUiManager>();
    // The manager's Start copies this into the static sBowlingAim, so it must be set before Start
    // runs.
    ui->_bowlingAim = marker;
    ui->_bowler = bowler;
    ui->_OTW = otw;
    ui->_RTW = rtw;
    // Put on the bowler's animator in place of the bowling controller once the ball has been hit.
    ui->_fielderAnim = Controller("fielder.json", "Idle");
    // Reads the manager's noBallFill to place the red mark, so a different value has to be set
    // before this call.
    BuildControls(*ui, s);
    out.ui = ui;
    return out;
}

DeliveryRig::Refs DeliveryRig::Build() { return Build(Settings{}); }
