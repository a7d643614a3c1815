/*
 * Rotates a banner through a list of house ads in a coroutine that runs while the component is
 * enabled. ChangeAd shows an entry and advances the index; LoadNextAd then previews the entry at
 * that index and triggers the slide, before the loop comes round to ChangeAd again.
 */
#include "game/ads/CV_CustomAdManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "game/ads/StoreLinks.h"

void CV_CustomAdManager::OnEnable() {
    if (_AdsData._ads.empty()) {
        engine::Log::Error("The house-ad banner has no games to show");
        return;
    }
    StartRoutine(Loop());
}

// Ending the loop here means enabling again starts one loop, not a second beside the first; _i is
// kept, so rotation continues.
void CV_CustomAdManager::OnDisable() { StopAllRoutines(); }

engine::Routine CV_CustomAdManager::Loop() {
    for (;;) {
        ChangeAd();
        // The floor keeps a zero or negative setting from making the loop spin without a real
        // pause.
        co_await engine::WaitForSecondsRealtime(std::max(_waitTime, 0.05f));
        LoadNextAd();
        co_await engine::WaitForSecondsRealtime(std::max(_transitionTime, 0.05f));
    }
}

void CV_CustomAdManager::ChangeAd() {
    const auto& ads = _AdsData._ads;
    if (ads.empty()) return;
    if (_i < 0 || _i >= static_cast<int>(ads.size())) _i = 0;
    const AdData& ad = ads[static_cast<size_t>(_i)];
    if (engine::Image* i = AdImg.Get()) i->sprite = ad._bannerSprite;
    if (engine::Text* t = NameText.Get()) t->text = ad._name;
    _link = ad._link;
    if (_useCustomColor) {
        if (engine::Outline* o = _outline.Get()) o->effectColor = ad._color;
        if (engine::Image* i = NameBG.Get()) i->color = ad._color;
        if (engine::Image* i = AdIcon.Get()) i->color = ad._color;
    }
    ++_i;
}

void CV_CustomAdManager::LoadNextAd() {
    const auto& ads = _AdsData._ads;
    if (ads.empty()) return;
    // Wraps without writing _i: after entry 3 of four, _i is 4, so entry 0 is previewed and
    // ChangeAd then shows it too.
    const size_t next = (_i < 0 || _i >= static_cast<int>(ads.size())) ? 0 : static_cast<size_t>(_i);
    if (engine::Image* i = NextImg.Get()) {
        i->sprite = ads[next]._bannerSprite;
        if (_useCustomColor) i->color = ads[next]._color;
    }
    if (engine::Animator* a = _nextAnim.Get()) a->SetTrigger("animate");
}

void CV_CustomAdManager::OpenAd() {
    if (!_link.empty()) StoreLinks::OpenDetails(_link);
}
