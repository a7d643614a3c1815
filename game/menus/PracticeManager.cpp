/*
 * Drives practice as a loop of events. Awake casts the two figures, gives the player his side and
 * stops the clock; StartBtn lets time run and raises the first OnNewBall. A release comes back as
 * OnThrowBall, which passes the ball to the net's cloth, and a finished ball raises OnNewBall
 * again, so the loop runs until Home leaves the scene.
 */
#include "game/menus/PracticeManager.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/data/AppController.h"
#include "game/data/Team.h"
#include "game/data/Teams.h"
#include "game/menus/ModeHooks.h"
#include "game/events/DeliveryEvents.h"

#include <fmt/format.h>

using namespace engine;

// Returns null when the registry or the team is missing or the team is empty, so callers must
// accept null. Otherwise the index is clamped: with 11 players, 15 logs an error and gives player
// 10, while -2 quietly gives player 0.
PlayerStats* PracticeManager::PlayerOf(int team, int index) {
    Team* t = Teams::instance ? Teams::instance->TeamAt(team) : nullptr;
    if (!t || t->_players.empty()) {
        Log::Error(fmt::format("Practice: team {} has no players", team));
        return nullptr;
    }
    if (index >= static_cast<int>(t->_players.size())) {
        Log::Error(fmt::format("Practice: team {} has no player {}; using its last", team, index));
        index = static_cast<int>(t->_players.size()) - 1;
    }
    return t->_players[std::max(0, index)];
}

void PracticeManager::Awake() {
    instance = this;
    // A trainingtype of 1 means bowling and every other value batting. T1 supplies the figure on
    // the player's side either way: it bats in batting practice and bowls in bowling practice.
    const bool batting = AppController::trainingtype != 1;
    const int batTeam = batting ? AppController::T1 : AppController::T2;
    const int bowlTeam = batting ? AppController::T2 : AppController::T1;
    if (_batsman) {
        _batsman->_playerStats = PlayerOf(batTeam, settings.batsmanIndex);
        _batsman->ApplyPhyisque();
    }
    if (_bowler) {
        _bowler->_playerStats = PlayerOf(bowlTeam, settings.bowlerIndex);
        _bowler->ApplyPhyisque();
    }
    // Only the player's own side has its computer flag cleared. The other side keeps the value it
    // was given, which PracticeScene sets to true.
    if (batting) {
        if (setBattingAi) setBattingAi(false);
        if (battingTut) battingTut->SetActive(true);
    } else {
        if (_bowingManager) _bowingManager->BowlingAi = false;
        if (bowlingTut) bowlingTut->SetActive(true);
    }
    for (auto& g : controlObjects)
        if (g) g->SetActive(true);
    // Holds everything that runs on scaled time until StartBtn sets the scale back to 1.
    Time::timeScale = 0;
    if (ModeHooks::Current().closeBanner) ModeHooks::Current().closeBanner();
}

void PracticeManager::OnEnable() {
    finishedToken_ = DeliveryEvents::OnPracticeBallFinished.Add(this, [this](BallData& d) { AddToThisOver(d); });
    throwToken_ = DeliveryEvents::OnThrowBall.Add(this, [this] { AssignBall(); });
}

void PracticeManager::OnDisable() {
    DeliveryEvents::OnPracticeBallFinished.Remove(finishedToken_);
    DeliveryEvents::OnThrowBall.Remove(throwToken_);
}

void PracticeManager::OnDestroy() {
    // Clears only its own entry, so a newer manager that has already taken the slot in its Awake
    // keeps it.
    if (instance.Get() == this) instance = nullptr;
}

void PracticeManager::StartBtn() {
    Time::timeScale = 1;
    if (bowlingTut) bowlingTut->SetActive(false);
    if (battingTut) battingTut->SetActive(false);
    ++deliveriesStarted;
    DeliveryEvents::OnNewBall.Raise();
}

// The record is ignored; a finished ball serves only as the signal for the next delivery.
void PracticeManager::AddToThisOver(BallData&) {
    Log::Info("Test");
    ++deliveriesStarted;
    DeliveryEvents::OnNewBall.Raise();
}

void PracticeManager::MachineTakesOver() {
    Log::Info("Practice: the bowling machine takes over from the bowler");
    if (_bowingManager) _bowingManager->SetEnabled(false);
    if (_bowler) _bowler->gameObject()->SetActive(false);
}

void PracticeManager::AssignBall() { StartRoutine(assignBall()); }

Routine PracticeManager::assignBall() {
    co_await WaitForSeconds(settings.clothDelay);
    // OnThrowBall carries no ball, so the copy is found by name. The search comes after the wait,
    // so a ball already gone by then ends in the error branch.
    GameObject* ball = GameObject::Find("TrainingBall(Clone)");
    auto* capsule = ball ? ball->GetComponent<CapsuleCollider>() : nullptr;
    if (!capsule) {
        Log::Error("Practice: the released ball has no capsule collider for the net");
        co_return;
    }
    for (auto& cloth : _cloth) {
        if (!cloth) continue;
        Log::Info(fmt::format("collider:{} (CapsuleCollider)", ball->name));
        cloth->SetCapsuleColliders({capsule});
    }
}

void PracticeManager::Home() {
    if (GameObject* ball = GameObject::Find("TrainingBall(Clone)")) Destroy(ball);
    // The clock is still stopped if the player leaves from the help panel, before StartBtn.
    Time::timeScale = 1;
    StopAllRoutines();
    SceneManager::LoadScene(1);
}
