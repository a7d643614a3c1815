/*
 * Shows one effect object for a fixed time when a hit event arrives. While enabled the component
 * listens to OnHitEvent; show turns the event into an index and starts ShowParticle, which holds
 * the `checking` flag until its effect is hidden.
 */
#include "game/presentation/CricketParticles.h"

#include "engine/core/GameObject.h"
#include "game/events/DeliveryEvents.h"

using Kind = DeliveryEvents::cricketeventType;

void CricketParticles::OnEnable() { hit_ = DeliveryEvents::OnHitEvent.Add(this, [this](Kind k, float) { show(k); }); }
void CricketParticles::OnDisable() { DeliveryEvents::OnHitEvent.Remove(hit_); }

int CricketParticles::EffectIndex(Kind type) {
    switch (type) {
        case Kind::Six: return 0;
        case Kind::Four: return 1;
        case Kind::Out: return 2;
        case Kind::NotOut: return 3;
        case Kind::Fifty: return 4;
        case Kind::Century: return 5;
        case Kind::OneFifty: return 6;
        case Kind::DoubleCentury: return 7;
        default: return -1;
    }
}

void CricketParticles::show(Kind type) {
    // An event that comes while an effect is up is dropped, not queued.
    if (checking) return;
    StartRoutine(ShowParticle(EffectIndex(type)));
}

engine::Routine CricketParticles::ShowParticle(int index) {
    // Events without an effect arrive here as -1; a list too short or an empty slot also shows
    // nothing.
    if (index < 0 || index >= int(cricketParticls.size()) || !cricketParticls[size_t(index)]) {
        checking = false;
        co_return;
    }
    checking = true;
    engine::GameObject* effect = cricketParticls[size_t(index)];
    effect->SetActive(true);
    co_await engine::WaitForSeconds(showSeconds);
    effect->SetActive(false);
    checking = false;
}
