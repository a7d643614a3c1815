/*
 * Picks a random house ad whenever the panel is enabled and opens its store page on request. The
 * opening count is static, so it is shared by all instances and outlives them.
 */
#include "game/ads/CustomAdsPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/CustomAd.h"
#include "game/ads/StoreLinks.h"

void CustomAdsPanel::OnEnable() {
    // Tested before counting: the first two openings see 0 and 1, and the third sees 2 and closes.
    if (AdShown >= 2) CloseAD();
    ++AdShown;
    if (AllAds.empty()) {
        engine::Log::Error("The house-ad panel has no ads; it closes");
        // The value -1 marks no choice, which OpenLink rejects.
        currentAd = -1;
        CloseAD();
        return;
    }
    currentAd = engine::Random::Range(0, static_cast<int>(AllAds.size()));
    const CustomAd* ad = AllAds[static_cast<size_t>(currentAd)].Get();
    if (!ad) return;
    if (engine::Image* i = AdImage.Get()) i->sprite = ad->AdSprite;
    if (engine::Text* t = TitleText.Get()) t->text = ad->Title;
    if (engine::Text* t = TagLineText.Get()) t->text = ad->TagLine;
}

void CustomAdsPanel::CloseAD() {
    if (engine::GameObject* p = _mainPanel.Get()) p->SetActive(false);
}

void CustomAdsPanel::OpenLink() {
    if (currentAd < 0 || currentAd >= static_cast<int>(AllAds.size()) || !AllAds[static_cast<size_t>(currentAd)]) return;
    StoreLinks::OpenDetails(AllAds[static_cast<size_t>(currentAd)]->Link);
}
