/*
 * While enabled, each finished ball starts a delayed check that compares two stored scores and
 * updates the labels; nothing is written to the store. OnDisable needs the token kept by OnEnable,
 * and also stops checks still waiting.
 */
#include "game/menus/BeatYourBestBox.h"

#include "engine/store/KeyValueStore.h"
#include "game/events/DeliveryEvents.h"

using namespace engine;

void BeatYourBestBox::OnEnable() {
    token_ = DeliveryEvents::OnBallFinished.Add(this, [this](BallData&) { StartRoutine(Check()); });
    if (_BeatyourBestHighest) _BeatyourBestHighest->SetText(std::to_string(KeyValueStore::Main().GetInt("ScoreToBeat", 0)));
}

void BeatYourBestBox::OnDisable() {
    DeliveryEvents::OnBallFinished.Remove(token_);
    StopAllRoutines();
}

Routine BeatYourBestBox::Check() {
    co_await WaitForSeconds(checkDelay);
    auto& store = KeyValueStore::Main();
    const int s = store.GetInt("BeatYourBestScore", 0);
    const int best = store.GetInt("ScoreToBeat", 0);
    if (_BeatyourBestScore) _BeatyourBestScore->SetText(std::to_string(s));
    // Equalling the best is not enough: 50 against 50 leaves the markers alone, 51 swaps them.
    if (best < s) {
        if (_oldScore) _oldScore->SetActive(false);
        if (_newSocre) _newSocre->SetActive(true);
    }
    if (_BeatyourBestHighest) _BeatyourBestHighest->SetText(std::to_string(best));
}
