/*
 * Shows one house ad as an icon, picked once at start, and opens its store link on request.
 */
#include "game/ads/CV_CustomIconAdManager.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "game/ads/StoreLinks.h"

void CV_CustomIconAdManager::Start() { LoadAd(); }

void CV_CustomIconAdManager::LoadAd() {
    const auto& ads = _AdsData._ads;
    if (ads.empty()) {
        engine::Log::Error("The house-ad icon has no games to show");
        // Clearing the link makes OpenAd do nothing when there is no ad.
        _link.clear();
        return;
    }
    // A random pick is stored in _i, so calling LoadAd again keeps the same game while the index
    // remains valid.
    if (_i < 0 || _i >= static_cast<int>(ads.size())) _i = engine::Random::Range(0, static_cast<int>(ads.size()));
    const AdData& ad = ads[static_cast<size_t>(_i)];
    if (engine::Image* i = AdImg.Get()) i->sprite = ad._bannerSprite;
    _link = ad._link;
    if (_useCustomColor)
        if (engine::Image* i = AdIcon.Get()) i->color = ad._color;
}

void CV_CustomIconAdManager::OpenAd() {
    if (!_link.empty()) StoreLinks::OpenDetails(_link);
}
