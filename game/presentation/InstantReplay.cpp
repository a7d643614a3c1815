/*
 * Records the tracked objects and the ball while the game runs, and plays the recording back after
 * a six, a four or a wicket. LateUpdate samples frames into `frames_`; Play snapshots the present
 * state, holds the game clock and switches to the replay camera. Update then moves the replay time
 * on and has Apply pose the scene from a recorded frame. Finish undoes all of it, whether the
 * replay ran out, was tapped away or the component was disabled.
 */
#include "game/presentation/InstantReplay.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraRigSystem.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/CharacterRig.h"
#include "engine/render/MeshFactory.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/FieldGeometry.h"
#include "game/delivery/Ball.h"
#include "game/presentation/CameraManager.h"
#include "game/presentation/PresentationPieces.h"
#include "game/scoring/GameClock.h"

using engine::GameObject;
using engine::Vec3;
using Kind = DeliveryEvents::cricketeventType;

namespace {

// Play and Finish must use the same name for the hold, and Update uses it to tell this hold from
// anyone else's.
const std::string kClockOwner = "instant replay";

// Null when there is no camera manager or it has no brain, so each caller checks before touching
// the blend.
engine::CameraBrain* Brain() {
    CameraManager* m = CameraManager::instance.Get();
    return m ? m->brain.Get() : nullptr;
}

engine::GameObject* UiNode(const std::string& name, engine::Transform& parent, engine::Vec2 anchor, engine::Vec2 pos,
                           engine::Vec2 size) {
    GameObject* o = GameObject::Create(name, &parent);
    engine::RectTransform& rt = engine::RectTransform::Of(*o);
    rt.SetAnchors(anchor, anchor);
    rt.anchoredPosition = pos;
    rt.sizeDelta = size;
    return o;
}

engine::Text* UiText(const std::string& name, engine::Transform& parent, engine::Vec2 pos, engine::Vec2 size,
                     int fontSize, const std::string& text, engine::FontStyle style) {
    auto* t = UiNode(name, parent, {0.5f, 0.5f}, pos, size)->AddComponent<engine::Text>();
    t->fontSize = fontSize;
    t->fontStyle = style;
    t->alignment = engine::TextAnchor::MiddleCenter;
    // The text lets taps through to the catcher behind it.
    t->raycastTarget = false;
    t->color = engine::Color{1, 1, 1, 1};
    t->SetText(text);
    return t;
}

}  // namespace

bool InstantReplay::Replays(Kind kind) { return kind == Kind::Six || kind == Kind::Four || kind == Kind::Out; }

InstantReplay* InstantReplay::Build(GameObject& host, engine::Transform* canvasParent) {
    auto* replay = host.AddComponent<InstantReplay>();
    const Settings& s = replay->settings;

    GameObject* cam = GameObject::Create("ReplayCamera", &host.transform());
    auto* shot = cam->AddComponent<engine::VirtualCamera>();
    shot->followOffset = s.cameraOffset;
    shot->priority = s.cameraPriority;
    shot->fieldOfView = s.fieldOfView;
    replay->camera = shot;
    shot->SetEnabled(false);

    using namespace presentation_pieces;
    auto ballLook = Flat("ReplayBall", {0.8f, 0.06f, 0.05f, 1});
    ballLook->lit = false;
    // Twice the real size: from the broadcast position the real one is a pixel or two.
    GameObject* ball = Visual("ReplayBall", &host.transform(), engine::MeshFactory::Sphere(2 * FieldGeometry::kBallRadius, 12, 8),
                              ballLook, {0, 0, 0});
    ball->SetActive(false);
    replay->ballStandIn = ball;
    GameObject* look = GameObject::Create("ReplayLookAt", &host.transform());
    replay->lookTarget = look;
    shot->lookAt = look;
    shot->follow = look;

    // The label, over everything on screen; its backdrop takes the taps, so a tap that skips the
    // replay presses nothing beneath it.
    GameObject* canvasObj = GameObject::Create("ReplayCanvas", canvasParent);
    engine::RectTransform::Of(*canvasObj);
    canvasObj->AddComponent<engine::Canvas>()->sortingOrder = 80;
    GameObject* catcher = UiNode("ReplayTapCatcher", canvasObj->transform(), {0.5f, 0.5f}, {0, 0}, {0, 0});
    engine::RectTransform::Of(*catcher).Stretch();
    catcher->AddComponent<engine::Image>()->color = engine::Color{0, 0, 0, 0};
    // One low row along the top edge, clear of the six's distance box that hangs below it.
    GameObject* strip = UiNode("ReplayStrip", canvasObj->transform(), {0.5f, 1.0f}, {0, -46}, {640, 76});
    strip->AddComponent<engine::Image>()->color = engine::Color{0.05f, 0.07f, 0.12f, 0.85f};
    UiText("ReplayText", strip->transform(), {-120, 0}, {300, 64}, 52, "REPLAY", engine::FontStyle::Bold);
    UiText("ReplaySkipText", strip->transform(), {175, 0}, {230, 40}, 26, "Tap to skip", engine::FontStyle::Normal);
    canvasObj->SetActive(false);
    replay->label = canvasObj;
    return replay;
}

void InstantReplay::OnEnable() {
    // Play can still refuse, when too little has been recorded.
    hit_ = DeliveryEvents::OnHitEvent.Add(this, [this](Kind kind, float) {
        if (Replays(kind) && !playing_) Play();
    });
    // A replay covers the delivery it follows, never the one before.
    newBall_ = DeliveryEvents::OnNewBall.Add(this, [this] {
        frames_.clear();
        // Zero makes the next sample due at once, and -1 marks a release or a hit that has not
        // happened yet.
        nextSample_ = 0;
        releasedAt_ = hitAt_ = -1;
    });
    release_ = DeliveryEvents::OnThrowBall.Add(this, [this] { releasedAt_ = engine::Time::time; });
}

void InstantReplay::OnDisable() {
    DeliveryEvents::OnHitEvent.Remove(hit_);
    DeliveryEvents::OnNewBall.Remove(newBall_);
    DeliveryEvents::OnThrowBall.Remove(release_);
    // Stopping here matters: otherwise the clock would stay held and the rigs would stay on
    // recorded poses. Finish clears `playing_`, so OnDestroy does not repeat the work.
    if (playing_) Finish();
}

void InstantReplay::OnDestroy() {
    if (playing_) Finish();
}

float InstantReplay::RecordedSeconds() const {
    return frames_.size() < 2 ? 0.0f : static_cast<float>(frames_.back().time - frames_.front().time);
}

// Recording skips hidden objects, while the snapshot taken by Play includes them, because the
// replay may move a figure that has been hidden since it was recorded. Both world and local poses
// are kept: Apply uses the world ones and Restore the local ones.
InstantReplay::Frame InstantReplay::Capture(double time, bool hiddenToo) const {
    Frame f;
    f.time = time;
    for (const auto& ref : tracked) {
        GameObject* g = ref.Get();
        if (!g || (!hiddenToo && !g->activeInHierarchy())) continue;
        engine::Transform& t = g->transform();
        f.poses.push_back({engine::Ref<GameObject>(g), t.position(), t.rotation(), t.localPosition(), t.localRotation(), t.localScale()});
        if (auto* rig = g->GetComponent<engine::CharacterRig>()) {
            Motion m{engine::Ref<engine::CharacterRig>(rig), rig->state(), rig->normalizedTime()};
            // Where an animator with a controller drives the figure, its pose replaces the state
            // read from the rig.
            if (const auto* animator = g->GetComponent<engine::Animator>(); animator && animator->controller()) {
                const engine::AnimatorPose p = animator->Pose();
                m.state = p.state;
                m.normalizedTime = p.normalizedTime;
            }
            f.motions.push_back(std::move(m));
        }
    }
    if (Ball* ball = Ball::InPlay()) {
        f.ball = true;
        f.ballAt = ball->transform().position();
    }
    return f;
}

// The start is counted back from the hit, or from the release if no hit was seen; with neither,
// the last `longestSeconds` are used. The clamp keeps it within the recording: with a lead of 1
// second, a hit at 12 starts the replay at 11, or at 11.4 if that is the oldest frame.
double InstantReplay::StartTime() const {
    if (frames_.empty()) return 0;
    const double end = frames_.back().time;
    const double from = hitAt_ >= 0 ? hitAt_ : releasedAt_;
    double start = from >= 0 ? from - settings.leadSeconds : end - settings.longestSeconds;
    return std::clamp(start, frames_.front().time, end);
}

double InstantReplay::EndTime() const {
    return frames_.empty() ? 0 : std::min(frames_.back().time, StartTime() + settings.longestSeconds);
}

void InstantReplay::LateUpdate() {
    // The camera manager sets the brain's blend as its shots come and go; into the replay and out
    // of it is always a cut (an eased blend would never move on the held clock).
    if (playing_ || cutBack_) {
        if (engine::CameraBrain* brain = Brain()) brain->defaultBlend.style = engine::CameraBlendStyle::Cut;
        // Finish leaves the cut in place for one more pass, so the brain can leave the replay
        // camera without easing. The pass after that puts the saved blend back.
        if (!playing_) cutBack_ = false;
        return;
    }
    if (restoreBlend_) {
        restoreBlend_ = false;
        if (engine::CameraBrain* brain = Brain()) brain->defaultBlend = savedBlend_;
    }
    // Nothing is sampled on a stopped clock; it would only repeat the same moment.
    if (engine::Time::timeScale <= 0) return;
    const double now = engine::Time::time;
    if (now < nextSample_) return;
    nextSample_ = now + settings.sampleSeconds;
    // Frames are added in time order, which the searches in Play and Update rely on. Trimming
    // looks at the second frame: with `recordSeconds` 10 and frames at each second from 0 to 12,
    // frame 0 goes because 12 - 1 is over 10, and frame 1 stays because 12 - 2 is not.
    frames_.push_back(Capture(now, false));
    // The hit is timed by the first sample that sees it, so it can be noted up to a sample late.
    if (hitAt_ < 0 && frames_.back().ball)
        if (Ball* ball = Ball::InPlay(); ball && ball->_balldata.hitbyBat) hitAt_ = now;
    // Keep a little more than a replay's length.
    while (frames_.size() > 2 && frames_.back().time - frames_[1].time > settings.recordSeconds) frames_.erase(frames_.begin());
}

// Local poses do not depend on the order in which parents and children are put back. Objects
// destroyed since the capture are skipped.
void InstantReplay::Restore(const Frame& f) {
    for (const Pose& p : f.poses) {
        GameObject* g = p.object.Get();
        if (!g) continue;
        g->transform().RestoreLocalPose(p.localPosition, p.localRotation, p.scale);
    }
}

void InstantReplay::Apply(const Frame& f) {
    for (const Pose& p : f.poses) {
        GameObject* g = p.object.Get();
        if (!g) continue;
        g->transform().SetLocalScale(p.scale);
        // These are world poses, so a tracked parent has to come before its tracked child; moving
        // the parent afterwards would carry the child away.
        g->transform().SetPositionAndRotation(p.position, p.rotation);
    }
    for (const Motion& m : f.motions) {
        engine::CharacterRig* rig = m.rig.Get();
        if (!rig) continue;
        // Each rig is listed once, for Finish to release.
        if (std::find_if(posed_.begin(), posed_.end(), [rig](auto& r) { return r.Get() == rig; }) == posed_.end())
            posed_.emplace_back(rig);
        // Copied, because the function stays on the rig after this call and `frames_` can be
        // cleared meanwhile.
        const std::string state = m.state;
        const float t = m.normalizedTime;
        rig->poseSource = [state, t](std::string& s, float& n) {
            s = state;
            n = t;
        };
    }
    if (GameObject* ball = ballStandIn.Get()) {
        ball->SetActive(f.ball);
        if (f.ball) ball->transform().SetPosition(f.ballAt);
    }
    if (GameObject* look = lookTarget.Get()) {
        // Keep the last place the ball was seen; before the release, the middle of the pitch.
        if (f.ball) look->transform().SetPosition(f.ballAt);
    }
}

// Returns true if a replay is running, including one already under way, and false if the recording
// is missing or shorter than `minimumSeconds`.
bool InstantReplay::Play() {
    if (playing_) return true;
    if (frames_.empty() || EndTime() - StartTime() < settings.minimumSeconds) return false;
    // The state as it is now, to be put back; the replay's rigs are driven from the recording.
    live_ = Capture(engine::Time::time, true);
    live_.ball = false;
    playing_ = true;
    replayTime_ = StartTime();
    replayEnd_ = EndTime();
    // Until the ball shows, the camera rides over the striker's end.
    if (GameObject* look = lookTarget.Get()) look->transform().SetPosition({0, 1, FieldGeometry::kStrikerCreaseZ});
    GameClock::Hold(kClockOwner);
    if (engine::CameraBrain* brain = Brain()) {
        // Saved before the style is overwritten; LateUpdate restores it after the replay.
        savedBlend_ = brain->defaultBlend;
        brain->defaultBlend.style = engine::CameraBlendStyle::Cut;
    }
    if (engine::VirtualCamera* c = camera.Get()) c->SetEnabled(true);
    if (GameObject* l = label.Get()) l->SetActive(true);
    // The first frame is applied at once, so the replay does not open on the live scene.
    auto first = std::find_if(frames_.begin(), frames_.end(), [this](const Frame& f) { return f.time >= replayTime_; });
    Apply(first == frames_.end() ? frames_.back() : *first);
    return true;
}

void InstantReplay::Skip() {
    if (playing_) Finish();
}

void InstantReplay::Finish() {
    playing_ = false;
    // Every rig back on its own animator, everything where it stood when the replay began.
    for (auto& r : posed_)
        if (engine::CharacterRig* rig = r.Get()) rig->poseSource = nullptr;
    posed_.clear();
    Restore(live_);
    if (GameObject* ball = ballStandIn.Get()) ball->SetActive(false);
    if (engine::CameraBrain* brain = Brain()) brain->defaultBlend.style = engine::CameraBlendStyle::Cut;
    if (engine::VirtualCamera* c = camera.Get()) c->SetEnabled(false);
    if (GameObject* l = label.Get()) l->SetActive(false);
    cutBack_ = restoreBlend_ = true;
    // The recording is used up, so the same delivery cannot be replayed again; sampling starts
    // afresh.
    frames_.clear();
    GameClock::Release(kClockOwner);
}

void InstantReplay::Update() {
    if (!playing_) return;
    if (engine::Input::PointerDown()) {
        Finish();
        return;
    }
    // Another hold (the pause box) stops the replay where it is.
    if (GameClock::HeldByOtherThan(kClockOwner)) return;
    // Unscaled time, because the replay itself holds the game clock. At a playback speed of 0.5,
    // two recorded seconds take four real ones.
    replayTime_ += engine::Time::unscaledDeltaTime * settings.playbackSpeed;
    // A new ball clears the recording even during a replay, which ends it here before an empty
    // list is read.
    if (frames_.empty() || replayTime_ > replayEnd_) {
        Finish();
        return;
    }
    // Shows the first frame at or after the replay time, with no blending between samples: with
    // frames at 5.00 and 5.04, a time of 5.03 shows the one at 5.04.
    auto next = std::find_if(frames_.begin(), frames_.end(), [this](const Frame& f) { return f.time >= replayTime_; });
    Apply(next == frames_.end() ? frames_.back() : *next);
}
