#include "game/scoring/ScoreCardManager.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"  // CameraBrain.h reads its active camera inline
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/AdsManager.h"
#include "game/flow/BatsmanController.h"
#include "game/flow/BowlingUiManager.h"
#include "game/flow/CharacterStats.h"
#include "game/flow/Commentator.h"
#include "game/flow/FieldingManager.h"
#include "game/flow/HitDistance.h"
#include "game/flow/MatchManager.h"
#include "game/flow/ShowPlayer.h"
#include "game/match/AppController.h"
#include "game/match/BallData.h"
#include "game/match/Team.h"
#include "game/scoring/BallImg.h"
#include "game/scoring/BattingScorecard.h"
#include "game/scoring/BowlingScoreCard.h"
#include "game/scoring/ScoreBoardManager.h"
#include "engine/ui/TextFormat.h"

using namespace scoring_ui;
using Kind = ScoreCardManager::cricketeventType;

namespace {

engine::KeyValueStore& Store() { return engine::KeyValueStore::Main(); }

constexpr float kChipSpacing = 6;

// Milestones in the order they are celebrated.
struct Milestone {
    int runs;
    bool BatsmanStats::*flag;
    void (ScoreCardManager::*show)();
    const char* invokeName;
    const char* logWord;  // "HurreyFifty" / "HurreyHundred"; the bigger ones are not logged
};
const Milestone kMilestones[] = {
    {50, &BatsmanStats::Fifty, &ScoreCardManager::ShowFifity, "ShowFifity", "HurreyFifty"},
    {100, &BatsmanStats::Hundred, &ScoreCardManager::ShowCentury, "ShowCentury", "HurreyHundred"},
    {150, &BatsmanStats::OneFifty, &ScoreCardManager::ShowOneFifty, "ShowOneFifty", nullptr},
    {200, &BatsmanStats::DoubleCentury, &ScoreCardManager::ShowDoubleCentury, "ShowDoubleCentury", nullptr},
};

} // namespace

// ---- static entry points --------------------------------------------------------------------

void ScoreCardManager::Onballfinished(BallData* _thisBall) {
    if (!_thisBall) return;
    // A no-ball always carries its one-run extra before the runs run are added, so the record's
    // runs are odd (1, 5, 7). A dismissal turned into a no-ball after the ball was live (the second
    // chance) arrives without it; restore it here so both cards and the chip agree on the ball.
    if (_thisBall->_noBall && _thisBall->_ScoreToAdd % 2 == 0) {
        engine::Log::Info("No-ball without its extra run; adding it");
        _thisBall->_ScoreToAdd += 1;
    }
    OnBallFinished.Raise(*_thisBall);
}

void ScoreCardManager::AddScore(int value, float _SixDistance) {
    auto& store = Store();
    if (value >= 6) {
        store.SetInt("thisInning6", store.GetInt("thisInning6", 0) + 1);
        store.Save();
        OnHitEvent.Raise(Kind::Six, _SixDistance);
    } else if (value >= 4) {
        store.SetInt("thisInning4", store.GetInt("thisInning4", 0) + 1);
        store.Save();
        OnHitEvent.Raise(Kind::Four, 0);
    } else {
        store.Save();
    }
}

void ScoreCardManager::Out() { OnHitEvent.Raise(BowlingUiManager::NoBall ? Kind::NotOut : Kind::Out, 0); }
void ScoreCardManager::NoBall() { OnHitEvent.Raise(Kind::NoBall, 0); }
void ScoreCardManager::NotOut() { OnHitEvent.Raise(Kind::NotOut, 0); }
void ScoreCardManager::WideBall() { OnHitEvent.Raise(Kind::WideBall, 0); }
void ScoreCardManager::Miss() { OnHitEvent.Raise(Kind::Miss, 0); }

void ScoreCardManager::RunOut(int i) {
    if (i == 1) {
        OnHitEvent.Raise(Kind::Out, 0);
    } else {
        OnHitEvent.Raise(Kind::NotOut, 0);
        if (Commentator::_instance) Commentator::_instance->SayNotOut();
    }
}

// ---- lifecycle ------------------------------------------------------------------------------

void ScoreCardManager::OnEnable() {
    ballFinished_ = OnBallFinished.Add([this](BallData& b) { AddToThisOver(b); });
    hit_ = OnHitEvent.Add([this](Kind k, float d) { OnBoundary(k, d); });
    newOver_ = BowlingScoreCard::OnNewOverEvent.Add([this] { OnOverChanged(); });
    if (AppController::mode == AppController::kChallenge) UpdateCurrentPoints();
}

void ScoreCardManager::OnDisable() {
    OnBallFinished.Remove(ballFinished_);
    OnHitEvent.Remove(hit_);
    BowlingScoreCard::OnNewOverEvent.Remove(newOver_);
}

engine::CameraBrain* ScoreCardManager::Brain() const {
    return MainCamera ? MainCamera->GetComponent<engine::CameraBrain>() : nullptr;
}

BattingScorecard* ScoreCardManager::CurrentCard() const {
    return (MatchManager::_inning == 1 ? _battingScoreCard1 : _battingScoreCard2).Get();
}

int ScoreCardManager::BallsLeft() const {
    return static_cast<int>(static_cast<float>(tOvers * 6) - (currentBalls + static_cast<float>(overs * 6)));
}

void ScoreCardManager::FixedUpdate() { UpdateScoreBar(); }

void ScoreCardManager::UpdateScoreBar() {
    BattingScorecard* card = CurrentCard();
    if (!card) return;
    _team = card->_t;
    currentBalls = static_cast<float>(static_cast<int>(card->_overballs) % 6);
    overs = static_cast<int32_t>(card->_overs);
    Score = card->_tscore;
    Wickets = card->_wickets;

    if (BattingScorecard::ValidPosition(card->_Batsman1ID) && BattingScorecard::ValidPosition(card->_Batsman2ID)) {
        const bool firstOnStrike = card->FirstBatsmanOnStrike();
        SetText(_batsman1ScoreText, card->PlayerName(card->_Batsman1ID) + " :  " +
                                        card->BatsmanFigures(card->_Batsman1ID, firstOnStrike));
        SetText(_batsman2ScoreText, card->PlayerName(card->_Batsman2ID) + " :  " +
                                        card->BatsmanFigures(card->_Batsman2ID, !firstOnStrike));
    }

    SetText(ScoreText, std::to_string(Score));
    SetText(WicketsText, std::to_string(Wickets));
    SetText(OversText, std::to_string(overs) + "." + std::to_string(static_cast<int>(currentBalls)) + " (" +
                           std::to_string(tOvers) + ")");
    if (chasing) {
        const int need = _targetScore - Score;
        const int left = BallsLeft();
        if (left > 0) RequiredRate = static_cast<float>(need) / (static_cast<float>(left) / 6.0f);
        SetText(TargetText, "Need " + std::to_string(need) + " Runs on " + std::to_string(left) + " Balls");
    }
    if (AppController::mode == AppController::kChallenge) UpdateCurrentPoints();
}

// ---- the delivery ---------------------------------------------------------------------------

void ScoreCardManager::AddToThisOver(BallData& b) {
    if (ThisOverContainer) {
        engine::GameObject* chip = engine::Instantiate(BallDataImg, transform().position());
        if (chip) {
            chip->transform().SetParent(&ThisOverContainer->transform(), true);
            chip->transform().SetLocalScale(engine::Vec3(1));
            // Chips line up left to right in delivery order. Placed once here rather than by a
            // layout group, which would re-measure the strip every frame for nothing.
            if (auto* rt = chip->GetComponent<engine::RectTransform>()) {
                const int index = ThisOverContainer->transform().childCount() - 1;
                rt->SetAnchors({0, 0.5f}, {0, 0.5f});
                rt->pivot = {0, 0.5f};
                rt->anchoredPosition = {static_cast<float>(index) * (rt->sizeDelta.x + kChipSpacing), 0};
            }
            if (BallImg* img = chip->GetComponent<BallImg>()) img->UpdateUI(b);
        }
    }
    BallspeedLimiter = (b.CrntBallSpeed - 20.0f) / 10.0f;
    BallspeedKmph = BallspeedLimiter * 80.0f + 70.0f;
    SetText(BallSpeedText, engine::TextFormat::Truncated(BallspeedKmph) + " KM/H");

    if (!b._noBall && !b._wideball) {
        count += 1;
        if (count >= 6) {
            count = 0;
            _ThisOverballs += 1;
        }
    }
    _ThisOverRuns += static_cast<float>(b._ScoreToAdd);
    if (_ThisOverballs > 0) AiRate = _ThisOverRuns / (_ThisOverballs / 6.0f);
    StartRoutine(FinishBall());
    if (AppController::mode == AppController::kChallenge) UpdateCurrentPoints();
}

engine::Routine ScoreCardManager::FinishBall() {
    co_await engine::WaitForSeconds(engine::Random::Range(2.5f, 3.0f));
    SetShown(_SpeedBox, false);
    while (dancing) co_await engine::NextFixedStep();
    CheckPlayerScore();
    while (Celebrating) co_await engine::NextFrame();
    co_await engine::WaitForSeconds(0.5f);

    if (BallsLeft() < 1 || Wickets >= 10 || (chasing && Score >= _targetScore)) {
        _ThisOverballs = 0;
        _ThisOverRuns = 0;
        RequiredRate = 20;
        MatchManager::OnEndInnings();
        co_await engine::WaitForSeconds(0.5f);
    } else {
        while (!BattingScorecard::isReady) co_await engine::WaitForSeconds(0.5f);
        // The innings can end while we wait: the beat-your-best innings ends with its first
        // wicket once the outgoing batsman has walked off. Nobody bowls after that.
        if (!MatchManager::InningCompleted) {
            SetShown(_Screenfade, true);
            co_await engine::WaitForSeconds(1);
            BowlingUiManager::OnNewBall.Raise();
            co_await engine::WaitForSeconds(0.5f);
        }
    }
    SetShown(_Screenfade, false);
    CheckScoreToCleb();
    SetShown(_SpeedBox, true);
}

void ScoreCardManager::ResetInnings() {
    Score = 0;
    Wickets = 0;
    currentBalls = 0;
    overs = 0;
    SetText(ThisOverText, "");
    auto& store = Store();
    store.SetInt("thisInning4", 0);
    store.SetInt("thisInning6", 0);
    store.Save();
    if (_team) {
        SetSprite(Flag1, _team->_flag);
        SetText(TeamName, _team->_teamName);
        if (chasing) {
            SetSprite(Flag2, _team->_flag);
            SetShown(_targetBox, true);
        }
    }
    // Each innings celebrates its own landmarks: the chase's hundred is cheered even though the
    // first innings passed a hundred too.
    BoolArrayFalse();
    BowlingUiManager::OnNewBall.Raise();
}

void ScoreCardManager::BoolArrayFalse() {
    for (size_t i = 0; i < TruckCeleb.size(); ++i) TruckCeleb[i] = false;
    engine::Log::Info("ArrayFalse");
}

void ScoreCardManager::OnOverChanged() {
    if (MatchManager::FirstOver == 0) {
        // The notice sent with the innings' first bowler: nothing has been bowled yet.
        MatchManager::FirstOver = 1;
    } else {
        if (_battingScoreCard1) {
            for (BatsmanController* c : {_battingScoreCard1->Controller1(), _battingScoreCard1->Controller2()})
                if (c) c->ChangeStrike();
        }
        if (AdsManager::instance) AdsManager::instance->ShowInterstitialAd();
    }
    _ThisOverballs = 0;
    if (ThisOverContainer) {
        for (engine::Transform* chip : ThisOverContainer->transform().children()) engine::Destroy(chip->gameObject());
    }
    SetShown(_SpeedBox, false);
    _ThisOverRuns = 0;
    // The run-rate groups start with the over, so a carried-over count cannot mix two overs.
    count = 0;
    RequiredRate = 20;
    if (_battingScoreCard1) _battingScoreCard1->UpdateUI();
    if (_battingScoreCard2) _battingScoreCard2->UpdateUI();
    if (_bowlinguiManager && _bowlinguiManager->BowlingAi) {
        _bowlinguiManager->_bowlingside = static_cast<BowlingUiManager::bowlingSide>(engine::Random::Range(0, 2));
        _bowlinguiManager->ToggleSide();
        if (_fieldingmanager && !_fieldingmanager->_fieldingPresets.empty())
            _fieldingmanager->SetFielding(
                engine::Random::Range(0, static_cast<int>(_fieldingmanager->_fieldingPresets.size())));
    }
}

// ---- boundaries -----------------------------------------------------------------------------

void ScoreCardManager::OnBoundary(Kind _ctype, float) {
    if (_ctype != Kind::Six && _ctype != Kind::Four) return;
    StartRoutine(showBoundaries());
    if (_ctype == Kind::Six) {
        SetText(SixDistanceText, engine::TextFormat::Truncated(HitDistance::distance) + " METRES");
        SetShown(SixDistanceBox, true);
    }
}

engine::Routine ScoreCardManager::showBoundaries() {
    dancing = true;
    auto& store = Store();
    SetText(_innings6Text, "SIXES:  " + std::to_string(store.GetInt("thisInning6", 0)));
    SetText(_innings4Text, "FOURS:  " + std::to_string(store.GetInt("thisInning4", 0)));
    SetShown(_BoundariesBox, true);
    co_await engine::WaitForSeconds(2);

    const int s = engine::Random::Range(0, 4);
    engine::Ref<engine::GameObject> shown;
    bool cameraOff = false;
    if (s < 2) {
        if (static_cast<size_t>(s) < _danceStage.size()) shown = _danceStage[s];
    } else {
        const int stadium = AppController::stadium;
        if (stadium >= 0 && static_cast<size_t>(stadium) < ScoreBoard.size() && ScoreBoard[stadium]) {
            ScoreBoardManager* board = ScoreBoard[stadium].Get();
            // The big screen shows the real innings length, which only this component knows.
            board->tOvers = tOvers;
            shown = board->gameObject();
            cameraOff = true;
        } else {
            engine::Log::Error("ScoreCardManager: stadium " + std::to_string(stadium) + " has no big screen");
        }
    }
    if (cameraOff) SetShown(MainCamera, false);
    SetShown(shown, true);
    co_await engine::WaitForSeconds(engine::Random::Range(3.0f, 5.0f));

    SetShown(shown, false);
    SetShown(MainCamera, true);
    SetShown(SixDistanceBox, false);
    SetShown(_BoundariesBox, false);
    dancing = false;
}

// ---- milestones and landmarks ---------------------------------------------------------------

void ScoreCardManager::CheckPlayerScore() {
    BattingScorecard* card = CurrentCard();
    if (!card) return;
    const int32_t batsmen[2] = {card->_Batsman1ID, card->_Batsman2ID};
    for (int k = 0; k < 2; ++k) {
        const int32_t position = batsmen[k];
        if (!BattingScorecard::ValidPosition(position)) continue;
        BatsmanStats& s = card->_batsmanstats[position];
        for (int m = 0; m < 4; ++m) {
            const Milestone& ms = kMilestones[m];
            if (s._runs < ms.runs) break;
            if (s.*ms.flag) continue;
            s.*ms.flag = true;
            if (ms.logWord) engine::Log::Info(std::string(ms.logWord) + " BatsMan" + std::to_string(k + 1) + " ");
            if (CelebrateFakeBatsman) {
                CelebrateFakeBatsman->_animationID = m;
                CelebrateFakeBatsman->_playerID = position;
            }
            StartRoutine(DoCelebrate());
            Invoke([this, show = ms.show] { (this->*show)(); }, 3.0f, ms.invokeName);
            return;
        }
    }
}

engine::Routine ScoreCardManager::DoCelebrate() {
    BattingScorecard* card = CurrentCard();
    engine::Ref<BattingScorecard> cardRef = card;
    BattingScorecard::isReady = false;
    if (CelebrateFakeBatsman) {
        if (_team) CelebrateFakeBatsman->_t1ID = _team->TeamID;
        CelebrateFakeBatsman->UpdateCaptain();
    }
    Celebrating = true;
    if (engine::CameraBrain* brain = Brain()) brain->ignoreTimeScale = true;
    SetShown(_Screenfade, true);
    co_await engine::WaitForSeconds(0.5f);

    auto showBatsmen = [&](bool shown) {
        if (BattingScorecard* c = cardRef.Get()) {
            for (auto* rig : {c->_batsman1.Get(), c->_batsman2.Get()})
                if (rig) rig->gameObject()->SetActive(shown);
        }
    };
    if (CelebrateFakeBatsman) CelebrateFakeBatsman->gameObject()->SetActive(true);
    showBatsmen(false);
    co_await engine::WaitForSeconds(1);
    co_await engine::WaitForSeconds(6.5f);

    SetShown(_Screenfade, false);
    if (engine::CameraBrain* brain = Brain()) brain->ignoreTimeScale = false;
    // A batsman dismissed on the same delivery is still walking in: the crease and the ready flag
    // stay his until he arrives.
    const bool newBatsmanComing = cardRef && cardRef->NextBatsmanRunning();
    if (!newBatsmanComing) BattingScorecard::isReady = true;
    if (CelebrateFakeBatsman) CelebrateFakeBatsman->gameObject()->SetActive(false);
    if (!newBatsmanComing) showBatsmen(true);
    Celebrating = false;
}

void ScoreCardManager::CheckScoreToCleb() {
    for (size_t i = 0; i < TruckCeleb.size(); ++i) {
        const int32_t landmark = 50 * static_cast<int32_t>(i + 1);
        if (!TruckCeleb[i] && Score >= landmark) {
            TrucktxtScore = landmark;
            StartRoutine(TruckCelebCo(landmark));
            TruckCeleb[i] = true;
        }
    }
}

engine::Routine ScoreCardManager::TruckCelebCo(int32_t landmark) {
    engine::Ref<engine::AudioSource> horn = CelebTruck ? CelebTruck->GetComponent<engine::AudioSource>() : nullptr;
    if (horn) horn->clip = _SimpleHorn;
    SetText(TruckScoreTxt, std::to_string(landmark) + " UP");
    SetShown(CelebTruck, true);
    co_await engine::WaitForSeconds(2);
    if (horn) {
        horn->clip = _CelebHorn;
        if (horn->isActiveAndEnabled()) horn->Play();
    }
    co_await engine::WaitForSeconds(10);
    SetShown(CelebTruck, false);
}

// ---- challenge ------------------------------------------------------------------------------

void ScoreCardManager::UpdateCurrentPoints() {
    if (!currentPoints) return;
    auto& store = Store();
    const int fours = store.GetInt("thisInning4", 0);
    const int sixes = store.GetInt("thisInning6", 0);
    const int total = _battingScoreCard1 ? _battingScoreCard1->_tscore : 0;
    const int wickets = _battingScoreCard1 ? _battingScoreCard1->_wickets : 0;
    switch (AppController::_thisChallenge) {
    case challengeType::ScoreRuns: SetText(currentPoints, "You Have Scored " + std::to_string(total) + " Runs"); break;
    case challengeType::HitBoundaries:
        SetText(currentPoints, "You Have Hit " + std::to_string(fours + sixes) + " Boundaries");
        break;
    case challengeType::HitSixes: SetText(currentPoints, "You Have Hit " + std::to_string(sixes) + " Sixes"); break;
    case challengeType::HitFours: SetText(currentPoints, "You Have Hit " + std::to_string(fours) + " Fours"); break;
    case challengeType::TakeWickets:
        SetText(currentPoints, "You Have Taken " + std::to_string(wickets) + " Wickets");
        break;
    case challengeType::RestrictRuns:
        SetText(currentPoints, "They Have Scored " + std::to_string(total) + " Runs");
        break;
    }
}
