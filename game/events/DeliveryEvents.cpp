#include "game/events/DeliveryEvents.h"

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "game/commentary/Commentator.h"
#include "game/data/BallData.h"
#include "game/events/MatchState.h"

using Kind = DeliveryEvents::cricketeventType;

void DeliveryEvents::Onballfinished(BallData* _thisBall) {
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

void DeliveryEvents::AddScore(int value, float _SixDistance) {
    auto& store = engine::KeyValueStore::Main();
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

void DeliveryEvents::Out() { OnHitEvent.Raise(MatchState::NoBall ? Kind::NotOut : Kind::Out, 0); }
void DeliveryEvents::NoBall() { OnHitEvent.Raise(Kind::NoBall, 0); }
void DeliveryEvents::NotOut() { OnHitEvent.Raise(Kind::NotOut, 0); }
void DeliveryEvents::WideBall() { OnHitEvent.Raise(Kind::WideBall, 0); }
void DeliveryEvents::Miss() { OnHitEvent.Raise(Kind::Miss, 0); }

void DeliveryEvents::RunOut(int i) {
    if (i == 1) {
        OnHitEvent.Raise(Kind::Out, 0);
    } else {
        OnHitEvent.Raise(Kind::NotOut, 0);
        if (Commentator::_instance) Commentator::_instance->SayNotOut();
    }
}

