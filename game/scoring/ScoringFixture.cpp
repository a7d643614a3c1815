/*
 * Plays deliveries against the real scoring components without a screen or sound device. The
 * constructor builds the characters and the scoring rig and subscribes to the match events; a test
 * then starts an innings, turns a described delivery into a ball record, delivers it through the
 * events and runs frames until the next ball or the innings' end. StartInnings comes first,
 * because the crease, bowler and current card helpers all go by MatchState::_inning. Much of the
 * state is static, so two fixtures alive at once would disturb each other.
 */
#include "game/scoring/ScoringFixture.h"

#include "game/scoring/ScoringRig.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"  // CameraBrain.h reads its active camera inline
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdsManager.h"
#include "game/batting/BatsmanController.h"
#include "game/delivery/Bowler.h"
#include "game/delivery/BowlingUiManager.h"
#include "game/figures/CharacterStats.h"
#include "game/commentary/Commentator.h"
#include "game/fielding/FieldingManager.h"
#include "game/scoring/GameClock.h"
#include "game/figures/ShowPlayer.h"
#include "game/figures/fakeBatsman.h"
#include "game/data/AppController.h"
#include "game/data/Teams.h"
#include "game/scoring/BattingScorecard.h"
#include "game/scoring/BowlingScoreCard.h"
#include "game/scoring/ScoreBoardManager.h"
#include "game/scoring/ScorePanels.h"
#include "game/events/MatchState.h"
#include "game/events/DeliveryEvents.h"

using Side = BatsmanController::BatsmanSide;

namespace {
constexpr int kStadiums = 3;
}

ScoringFixture::ScoringFixture(engine::Engine& engine, Options options)
    : engine_(engine), options_(options), runner_(engine, options.frameSeconds) {
    // Headless: sounds go to the recording backend, never to a device.
    engine::AudioSystem::preferNullBackend = true;
    // These values are static and outlast a fixture, so a previous one would leak into this one.
    // They are reset before Build so that new components start from known values.
    MatchState::ResetStatics();
    MatchState::NoBall = false;
    BattingScorecard::isReady = true;
    GameClock::Reset();
    Build();
    // The handlers capture this, so their tokens are kept for the destructor. RunUntilNextBall
    // waits on this counter.
    newBall_ = DeliveryEvents::OnNewBall.Add([this] { ++newBalls_; });
    inningFinished_ = MatchState::OnInningFinished.Add([this] {
        // What the match flow does at an innings end.
        inningsOver_ = true;
        MatchState::InningCompleted = true;
        // Those two modes have no second innings, so the number stays put. Otherwise it goes from
        // 1 to 2 after the first innings and from 2 to 3 after the second, which marks the match
        // as ended.
        const int mode = AppController::mode;
        if (mode != AppController::kBeatYourBest && mode != AppController::kChallenge) {
            MatchState::_inning += 1;
            if (MatchState::_inning >= 3) MatchState::_bMatchEnd = true;
        }
    });
    hit_ = DeliveryEvents::OnHitEvent.Add([this](DeliveryEvents::cricketeventType k, float) {
        hitEvents_.push_back(k);
    });
}

ScoringFixture::~ScoringFixture() {
    // Handlers go first, so that nothing raised during the teardown calls into a half-destroyed
    // fixture. Destroy only queues the objects; ProcessDestroys removes them now, before another
    // fixture is built.
    DeliveryEvents::OnNewBall.Remove(newBall_);
    MatchState::OnInningFinished.Remove(inningFinished_);
    DeliveryEvents::OnHitEvent.Remove(hit_);
    if (root_) engine::Destroy(root_.Get());
    engine_.ProcessDestroys();
}

void ScoringFixture::Build() {
    // Created outside the fixture's root, so it is not destroyed with it and a later fixture finds
    // it again through the instance.
    if (!Teams::instance) engine::GameObject::Create("Teams")->AddComponent<Teams>();

    engine_.BeginConstruction();
    engine::GameObject* root = engine::GameObject::Create("Scoring");
    root_ = root;
    engine::Transform& r = root->transform();
    auto make = [&](const char* name) { return engine::GameObject::Create(name, &r); };

    // The field's characters.
    auto character = [&](const char* name) {
        engine::GameObject* o = make(name);
        return o->AddComponent<CharacterStats>();
    };
    batsman1 = character("Batsman1");
    batsman1->gameObject()->AddComponent<BatsmanController>();
    batsman2 = character("Batsman2");
    batsman2->gameObject()->AddComponent<BatsmanController>()->_myside = Side::NonStriker;
    bowlerRig = character("Bowler");
    bowlerRig->gameObject()->AddComponent<Bowler>();
    CharacterStats* walkRig = character("WalkOnBatsman");
    walkRig->gameObject()->AddComponent<ShowPlayer>()->_captain = walkRig;
    walkOn = walkRig->gameObject()->AddComponent<fakeBatsman>();
    // The walk-on and the celebrating batsman start inactive, unlike the two batsmen and the
    // bowler, who are on the field from the beginning.
    walkRig->gameObject()->SetActive(false);
    CharacterStats* celebRig = character("CelebratingBatsman");
    celebration = celebRig->gameObject()->AddComponent<ShowPlayer>();
    celebration->_captain = celebRig;
    celebRig->gameObject()->SetActive(false);

    bowlingUi = make("BowlingUi")->AddComponent<BowlingUiManager>();
    fielding = make("Fielding")->AddComponent<FieldingManager>();
    fielding->_fieldingPresets = {{"Attacking"}, {"Balanced"}, {"Defensive"}};
    commentator = make("Commentator")->AddComponent<Commentator>();
    ads = make("Ads")->AddComponent<AdsManager>();
    // Points the global at this fixture's own object in place of whatever it held before.
    AdsManager::instance = ads.Get();

    // Scoring.
    engine::GameObject* ui = make("ScoreUi");
    ui->AddComponent<engine::Canvas>();
    // Called for its effect: it gives the canvas object a rect transform before the rig places
    // widgets under it.
    engine::RectTransform::Of(*ui);
    ScoringRig::Inputs in;
    in.parent = &r;
    in.canvas = &ui->transform();
    in.batsman1 = batsman1;
    in.batsman2 = batsman2;
    in.bowler = bowlerRig;
    in.walkOn = walkOn;
    in.celebration = celebration;
    in.bowlingUi = bowlingUi;
    in.fielding = fielding;
    in.stadiums = kStadiums;
    ScoringRig::Built built = ScoringRig::Build(in);
    scoring_ = built.scoring;
    batting_ = built.batting;
    bowling_ = built.bowling;
    screens = built.screens;
    engine_.EndConstruction();
}

// Anything but 2 selects the first innings' card, so the 3 left after a match's last innings does
// too.
BattingScorecard& ScoringFixture::batting(int inning) const { return *batting_[inning == 2 ? 1 : 0].Get(); }
BowlingScoreCard& ScoringFixture::bowling(int inning) const { return *bowling_[inning == 2 ? 1 : 0].Get(); }
BattingScorecard& ScoringFixture::currentBatting() const { return batting(MatchState::_inning); }
BowlingScoreCard& ScoringFixture::currentBowling() const { return bowling(MatchState::_inning); }

// Teams are applied before the openers and the first bowler are sent, and ResetInnings runs last,
// when the overs, the target and the players are all in place. An inning other than 2 is taken as
// 1.
void ScoringFixture::StartInnings(int inning, int battingTeam, int fieldingTeam, int overs, int target) {
    inning = inning == 2 ? 2 : 1;
    inningsOver_ = false;
    MatchState::_inning = inning;
    MatchState::InningCompleted = false;
    MatchState::FirstOver = 0;
    const bool playerBats = AppController::IsPlayersTeam(battingTeam);
    MatchState::_1stTeamBat = playerBats;
    // The computer bowls exactly when the player's team bats.
    bowlingUi->BowlingAi = playerBats;

    BattingScorecard& bat = batting(inning);
    BowlingScoreCard& bowl = bowling(inning);
    bat.ApplyTeam(battingTeam);
    bowl.ApplyTeam(fieldingTeam);
    ScoreCardManager& m = scoring();
    m._team = bat._t;
    if (inning == 2) {
        m.chasing = true;
        // A negative target means one more than the first innings' total, so 150 gives 151. An
        // explicit 0 is kept as given.
        m._targetScore = target >= 0 ? target : batting(1)._tscore + 1;
    } else {
        m.chasing = false;
    }
    bat.SendOpeners();
    bowl.SendFirstBowler();
    m.tOvers = overs;
    m.ResetInnings();
}

// Puts two batting positions at the crease, whichever ends they hold now. Invalid or equal
// positions are logged and change nothing, and so does a pair already standing as asked.
void ScoringFixture::SetCrease(int striker, int nonStriker) {
    BattingScorecard& bat = currentBatting();
    if (!BattingScorecard::ValidPosition(striker) || !BattingScorecard::ValidPosition(nonStriker) ||
        striker == nonStriker) {
        engine::Log::Error("ScoringFixture: cannot put positions " + std::to_string(striker) + " and " +
                           std::to_string(nonStriker) + " at the crease");
        return;
    }
    if (bat.StrikerID() == striker && (bat._Batsman1ID == nonStriker || bat._Batsman2ID == nonStriker)) return;
    // Keep each batsman on the character he already has, so only the ends change.
    const bool swap = striker == bat._Batsman2ID || nonStriker == bat._Batsman1ID;
    // With positions 0 and 1 on characters 1 and 2, asking for striker 1 and non-striker 4 swaps:
    // character 1 becomes position 4 and character 2 keeps position 1 but takes strike. Asking for
    // 3 and 1 needs no swap.
    bat._Batsman1ID = swap ? nonStriker : striker;
    bat._Batsman2ID = swap ? striker : nonStriker;
    if (BatsmanController* c1 = bat.Controller1()) c1->_myside = c1->_runningSide = swap ? Side::NonStriker : Side::Striker;
    if (BatsmanController* c2 = bat.Controller2()) c2->_myside = c2->_runningSide = swap ? Side::Striker : Side::NonStriker;
    // An empty status means the position has not batted. Filling it in makes the search below pass
    // over a man brought in early, while an existing status, such as a dismissal, is kept.
    for (int p : {striker, nonStriker}) {
        BatsmanStats& s = bat._batsmanstats[p];
        if (s._status.empty()) s._status = "NOT OUT";
    }
    // The next man in is the first position not yet used.
    while (bat._nextToBat <= 10 && !bat._batsmanstats[bat._nextToBat]._status.empty()) ++bat._nextToBat;
    bat.UpdateBatsman();
    bat.UpdateUI();
}

bool ScoringFixture::SetBowler(int teamPosition) {
    BowlingScoreCard& bowl = currentBowling();
    // The list maps bowler numbers to team positions, and _BowlerID is an index into it, not a
    // position. With {6, 8, 10}, position 8 is bowler 1. A position not in the list returns false
    // and leaves the bowler as he was.
    auto it = std::find(bowl._bowlers.begin(), bowl._bowlers.end(), teamPosition);
    if (it == bowl._bowlers.end()) return false;
    const int index = static_cast<int>(it - bowl._bowlers.begin());
    if (index != bowl._BowlerID) bowl.SelectNextBowler(true, index);
    return true;
}

// _ScoreToAdd collects only the penalty and the boundary; runs between the wickets stay in
// runningScore until Deliver. A no-ball hit for six gives 1 + 6 = 7. A ball marked both no-ball
// and wide counts as a no-ball only.
BallData ScoringFixture::Record(const Delivery& d) {
    BallData b;
    b.CrntBallSpeed = d.releaseForce;
    b._groundHitDistance = d.groundHitDistance;
    b._noBall = d.noBall;
    b._wideball = d.wide && !d.noBall;
    b.hitbyBat = d.offBat;
    if (b._noBall) b._ScoreToAdd += 1;
    if (b._wideball) b._ScoreToAdd += 1;
    if (d.boundary > 0) {
        b.hitbyBoundry = true;
        // A six needs the bat: a boundary of 6 without it is recorded as 4.
        const bool six = d.boundary >= 6 && b.hitbyBat;
        b.hitbyGround = b.hitbyBat && !six;
        b._ScoreToAdd += six ? 6 : 4;
    }
    b.runningScore = d.runsRun;
    switch (d.dismissal) {
    case Delivery::Dismissal::None: break;
    case Delivery::Dismissal::Bowled: b.hitByWicket = true; break;
    case Delivery::Dismissal::Caught: b.ballcaught = true; break;
    case Delivery::Dismissal::Lbw: b.LegBeforeWicket = true; b.hitByPlayer = true; break;
    case Delivery::Dismissal::RunOut:
        b.runOut = true;
        // One above the runs described, so runsRun 1 is recorded as 2.
        b.runningScore = d.runsRun + 1;
        b.throwBall = true;
        break;
    }
    return b;
}

// Raises the events in the order of a live ball: release, run out, ball finished, score, then the
// call. The record is changed on the way, so delivering the same one twice would add its running
// runs again.
void ScoringFixture::Deliver(BallData& b) {
    // The release: the bowler leaves his mark and the no-ball call is made.
    if (Bowler::_bowler) Bowler::_bowler->ThrowBall();
    MatchState::NoBall = b._noBall;
    // While the ball is live the keeper breaks the wicket.
    if (b.runOut) DeliveryEvents::RunOut(1);
    // The ball's destruction.
    b.ballFinished = true;
    DeliveryEvents::Onballfinished(&b);
    // Sent before the running runs are added: a wide with 2 run reports 1 here, and the record
    // then grows to 3. A boundary or a catch leaves the running runs out.
    DeliveryEvents::AddScore(b._ScoreToAdd, b._groundHitDistance);
    if (!b.hitbyBoundry && !b.ballcaught) b._ScoreToAdd += b.runningScore;
    // The no-ball is tested first, so being bowled off one raises NotOut rather than Out. A run
    // out has no branch because its event was raised earlier.
    if (b._noBall) {
        DeliveryEvents::NoBall();
        DeliveryEvents::NotOut();
    } else if (b.hitByWicket || b.ballcaught || b.LegBeforeWicket) {
        DeliveryEvents::Out();
    } else if (b._wideball && !b.hitbyBat) {
        DeliveryEvents::WideBall();
    }
}

ScoringFixture::Outcome ScoringFixture::RunUntilNextBall() {
    // Counted from the present value, so balls asked for before this call do not end the wait. An
    // innings end wins over a new ball, and running out of time reports a stall.
    const int wanted = newBalls_ + 1;
    const bool done = runner_.RunUntil([&] { return newBalls_ >= wanted || inningsOver_; }, options_.maxWaitSeconds);
    if (!done) return Outcome::Stalled;
    if (inningsOver_) return Outcome::InningsOver;
    // The change of over waits for the bowler to be back at his mark, which the new ball brings.
    const int32_t inning = MatchState::_inning;
    // Waits at most one second and ignores the result, so NextBall is returned either way. The
    // innings number is copied so that the wait keeps watching the same card.
    runner_.RunUntil([&] { return !bowling(inning).OverChangePending(); }, 1.0);
    return Outcome::NextBall;
}
