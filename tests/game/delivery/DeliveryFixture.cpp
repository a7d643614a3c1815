/*
 * Builds a match field and delivery rig in a registered scene, bowls one ball at a time through
 * the headless runner and returns what happened as a Result. A test sets the bowler, then calls
 * Bowl or ComputerBall; both hand over to Follow, which waits for the release, hangs a BallTrack
 * on the ball, waits for the finish event and classifies the outcome. The listeners added in the
 * constructor fill lastRecord_, events_ and thrown_flag_, and Follow clears these before it
 * advances the game, so deliveries must run one after another.
 */
#include "DeliveryFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/anim/Animator.h"
#include "game/delivery/Ball.h"
#include "game/delivery/LBWCheck.h"
#include "game/delivery/Pointer.h"
#include "game/delivery/Bowler.h"
#include "game/figures/CharacterStats.h"
#include "game/commentary/Commentator.h"
#include "game/fielding/GoalKeeper.h"
#include "game/match/MatchManager.h"
#include "game/data/AppController.h"
#include "game/events/MatchState.h"
#include "game/events/DeliveryEvents.h"
#include "game/fielding/Fielder.h"

using namespace engine;
using engine::Button;

namespace deliverytest {

// path and wicketHitAt grow together, one entry per physics step, so the index of the first true
// in wicketHitAt is also the path index where the pass-through checks stop.
void BallTrack::FixedUpdate() {
    if (!out) return;
    const Vec3 p = transform().position();
    out->path.push_back(p);
    Ball* b = gameObject()->GetComponent<Ball>();
    out->wicketHitAt.push_back(b && b->_balldata.hitByWicket);
    // Counted only once the ball has pitched; otherwise the height of the release would pass for a
    // bounce.
    if (out->pitchedAt) out->heightAfterPitch = std::max(out->heightAfterPitch, p.y);
    if (out->path.size() == 2)
        if (auto* rb = gameObject()->GetComponent<Rigidbody>()) out->releaseSpeed = glm::length(rb->velocity());
}

// Only the first touch of the pitch is kept, since later bounces find pitchedAt already set.
void BallTrack::OnCollisionEnter(const Collision& c) {
    if (out && !out->pitchedAt && c.gameObject && c.gameObject->CompareTag("Pitch")) out->pitchedAt = c.point;
}

const char* Name(Outcome o) {
    switch (o) {
    case Outcome::Bowled: return "bowled";
    case Outcome::Wide: return "wide";
    case Outcome::Lbw: return "lbw";
    case Outcome::NoBall: return "no-ball";
    case Outcome::Dot: return "dot";
    default: return "other";
    }
}

// The delivery as the match scene builds it: the bowler fields once he has bowled.
static DeliveryRig::Settings BowlerFields() {
    DeliveryRig::Settings s;
    s.addBowlerFielder = Fielder::AddToBowler;
    return s;
}

DeliveryFixture::DeliveryFixture(const Options& o) {
    Random::Seed(o.seed);
    KeyValueStore::SetMain(KeyValueStore::InMemory());
    // Four physics steps to each 1/60 s frame of the runner, so a fast ball moves a short way
    // between two path points.
    Time::fixedDeltaTime = 1.0f / 240.0f;
    AppController::mode = 0;
    MatchState::ResetStatics();
    MatchState::NoBall = false;
    SceneManager::Register(2, {"DeliveryTest", [this, o] {
                                   field = MatchField::Build();
                                   MatchField::ApplyPitch(field, o.pitch);
                                   rig = DeliveryRig::Build(BowlerFields());
                                   if (o.striker) striker = StandInStriker::Build(o.strikerSettings);
                                   if (o.keeper) keeper = GameObject::Create("WicketKeeper")->AddComponent<GoalKeeper>();
                                   voice = GameObject::Create("Commentator")->AddComponent<Commentator>();
                                   auto* stats = rig.bowler->gameObject()->GetComponent<CharacterStats>();
                                   // The rig reads the fixture's own bowlerStats through this
                                   // pointer, so SetBowler can change the bowler in place.
                                   stats->_playerStats = &bowlerStats;
                               }});
    SceneManager::LoadScene(2);
    finished_ = DeliveryEvents::OnBallFinished.Add([this](BallData& d) { lastRecord_ = d; });
    hit_ = DeliveryEvents::OnHitEvent.Add([this](DeliveryEvents::cricketeventType k, float) { events_.push_back(k); });
    thrown_ = DeliveryEvents::OnThrowBall.Add([this] { thrown_flag_ = true; });
    runner.Step(10);
}

// The listeners and the scene builder capture this, so they must not outlive the fixture.
DeliveryFixture::~DeliveryFixture() {
    DeliveryEvents::OnBallFinished.Remove(finished_);
    DeliveryEvents::OnHitEvent.Remove(hit_);
    DeliveryEvents::OnThrowBall.Remove(thrown_);
    SceneManager::Unregister(2);
}

void DeliveryFixture::SetBowler(const Bowling& b) {
    bowlerStats._mBolwertype = b.style;
    bowlerStats.bowlingForce = b.force;
    bowlerStats.LeftSwing = b.leftSwing;
    bowlerStats.RightSwing = b.rightSwing;
    if (Bowler* bw = rig.bowler.Get()) bw->CheckBowler();
}

void DeliveryFixture::NewBall() {
    // The bowl button comes back once the bowler is prepared for this delivery.
    if (Button* b = rig.ui->_BowlBtn.Get()) b->gameObject()->SetActive(false);
    DeliveryEvents::OnNewBall.Raise();
    // ... and the last run-up is over (a bowl command during one is ignored).
    runner.RunUntil([this] { return rig.ui->_BowlBtn->gameObject()->activeSelf() && !rig.bowler->busy; }, 8);
    runner.Step(2);
}

Result DeliveryFixture::Bowl(float length, float line, float swing, float fill, double maxSeconds) {
    NewBall();
    BowlingUiManager& ui = *rig.ui;
    Transform& aim = rig.aim->transform();
    // Length runs along the marker's local x and line along z; its height is kept. Clamp may then
    // move the marker, which is why Follow reads the aim back from it.
    aim.SetLocalPosition({length, aim.localPosition().y, line});
    rig.aim->Clamp();
    ui._swingSS->SetValue(swing);
    // Switched off before the fill is set, so the animation does not drive the bar away from it:
    // 0.67 is a legal ball, 0.68 a no-ball.
    ui._speedBarAnim->SetEnabled(false);
    ui._speedBar->SetFillAmount(fill);
    ui.BowlBtn();
    return Follow(maxSeconds);
}

// Raising OnNewBall is what sets the computer bowling, with no BowlBtn call. The clock in Follow
// therefore starts at that event, and endedAt - bowledAt also covers the computer's wait before it
// bowls.
Result DeliveryFixture::ComputerBall(double maxSeconds) {
    rig.ui->BowlingAi = true;
    // The last run-up must be over first, as NewBall waits for it: the bowler ignores a bowl
    // command during one, and a quiet ball can end well inside its four seconds.
    runner.RunUntil([this] { return !rig.bowler->busy; }, 8);
    DeliveryEvents::OnNewBall.Raise();
    return Follow(maxSeconds);
}

Result DeliveryFixture::Follow(double maxSeconds) {
    Result r;
    // A record left from the last ball would end the second wait below at once.
    lastRecord_.reset();
    events_.clear();
    thrown_flag_ = false;
    const double start = Time::time;
    // Until the release, then attach the tracker to the new ball.
    runner.RunUntil([this] { return thrown_flag_; }, 10);
    r.bowledAt = start;
    GameObject* ballObj = GameObject::Find("Ball(Clone)");
    Ref<BallTrack> tracker;
    if (ballObj) {
        tracker = ballObj->AddComponent<BallTrack>();
        tracker->out = &r;
    }
    r.aimWorld = rig.aim->transform().position();
    // When maxSeconds runs out first, ended stays false and record keeps its defaults, so outcome
    // means nothing until ended has been checked.
    r.ended = runner.RunUntil([this] { return lastRecord_.has_value(); }, maxSeconds);
    r.endedAt = Time::time;
    if (lastRecord_) r.record = *lastRecord_;
    r.events = events_;
    // A ball still alive must not write into this result any more.
    if (BallTrack* t = tracker.Get()) t->out = nullptr;
    r.outcome = Classify(r);
    // Let the destroyed ball go before the next delivery.
    runner.Step(1);
    return r;
}

// The order of the tests decides. A no-ball that hits the stumps has hitByWicket set but must come
// out as NoBall, so that event is looked for first. A wide is settled before the runs are added
// up; after that, a sum of 0 + 0 is a dot and 0 + 1 is Other.
Outcome DeliveryFixture::Classify(const Result& r) {
    using K = DeliveryEvents::cricketeventType;
    auto has = [&](K k) { return std::find(r.events.begin(), r.events.end(), k) != r.events.end(); };
    if (has(K::NoBall)) return Outcome::NoBall;
    if (has(K::Out)) {
        if (r.record.hitByWicket) return Outcome::Bowled;
        if (r.record.LegBeforeWicket) return Outcome::Lbw;
        return Outcome::Other;
    }
    if (has(K::WideBall)) return Outcome::Wide;
    if (r.record._ScoreToAdd + r.record.runningScore == 0) return Outcome::Dot;
    return Outcome::Other;
}

} // namespace deliverytest
