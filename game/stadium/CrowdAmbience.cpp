/*
 * A rise resets a timer to zero, and each frame turns that timer into the loop's volume, falling
 * in a straight line from peak to base, while the roar plays over it as a one-shot.
 */
#include "game/stadium/CrowdAmbience.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "game/events/DeliveryEvents.h"

void CrowdAmbience::OnEnable() {
    using K = DeliveryEvents::cricketeventType;
    scored_ = DeliveryEvents::OnHitEvent.Add([this](K kind, float) {
        if (kind == K::Four || kind == K::Six || kind == K::Out || kind == K::RunOut) Rise();
    });
    level_ = settings.baseVolume;
    if (engine::AudioSource* l = loop.Get()) {
        l->loop = true;
        l->volume = level_;
        if (!l->isPlaying()) l->Play();
    }
}

void CrowdAmbience::OnDisable() { DeliveryEvents::OnHitEvent.Remove(scored_); }

void CrowdAmbience::Rise() {
    sinceRise_ = 0;
    if (engine::AudioSource* r = roar.Get(); r && roarClip) r->PlayOneShot(roarClip, settings.roarVolume);
}

void CrowdAmbience::Update() {
    sinceRise_ += engine::Time::unscaledDeltaTime;
    const float s = settings.settleSeconds > 0 ? std::clamp(sinceRise_ / settings.settleSeconds, 0.0f, 1.0f) : 1.0f;
    // With the default settings, 2 seconds after a rise s is 0.5 and the level is 1.0 - 0.55 * 0.5
    // = 0.725.
    level_ = settings.peakVolume + (settings.baseVolume - settings.peakVolume) * s;
    if (engine::AudioSource* l = loop.Get()) l->volume = level_;
}
