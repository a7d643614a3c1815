/*
 * Cycles a banner through shop pictures in a coroutine tied to the component being enabled.
 * ChangeAd displays a picture and moves _i on, and LoadNextAd puts the following one in the second
 * image and starts its animation.
 */
#include "game/ads/ChangeSprite.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"

void ChangeSprite::OnEnable() {
    if (_ShopSprites.empty()) {
        engine::Log::Error("The shop banner has no pictures to show");
        return;
    }
    StartRoutine(Loop());
}

void ChangeSprite::OnDisable() { StopAllRoutines(); }

engine::Routine ChangeSprite::Loop() {
    for (;;) {
        ChangeAd();
        // At least 0.05 seconds, even if the setting is zero or negative.
        co_await engine::WaitForSecondsRealtime(std::max(_waitTime, 0.05f));
        LoadNextAd();
        co_await engine::WaitForSecondsRealtime(std::max(_transitionTime, 0.05f));
    }
}

void ChangeSprite::ChangeAd() {
    if (_ShopSprites.empty()) return;
    // With three pictures, _i becomes 3 after the last; this resets it to 0, matching the wrapped
    // preview in LoadNextAd.
    if (_i < 0 || _i >= static_cast<int>(_ShopSprites.size())) _i = 0;
    if (engine::Image* i = AdImg.Get()) i->sprite = _ShopSprites[static_cast<size_t>(_i)];
    ++_i;
}

void ChangeSprite::LoadNextAd() {
    if (_ShopSprites.empty()) return;
    const size_t next = (_i < 0 || _i >= static_cast<int>(_ShopSprites.size())) ? 0 : static_cast<size_t>(_i);
    if (engine::Image* i = NextImg.Get()) i->sprite = _ShopSprites[next];
    if (engine::Animator* a = _nextAnim.Get()) a->SetTrigger("animate");
}
