/*
 * Fills a cross-promotion panel with one randomly picked game and shows it. ShowRandomAd remembers
 * the pick's store address, which the download button later opens before hiding the panel.
 */
#include "game/ads/CVS_Prromo.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/StoreLinks.h"

// Registered at creation as well as at start, so a match that ends before the panel's first
// frame still finds it.
void CVS_Prromo::Awake() { _instance = this; }

void CVS_Prromo::Start() {
    _instance = this;
    HideAd();
}

bool CVS_Prromo::ShowRandomAd() {
    if (ads.empty()) {
        engine::Log::Error("The cross-promotion panel has no games to show");
        return false;
    }
    // The index relies on Range excluding its upper bound: four entries must give 0 to 3.
    const CVS_AdData& ad = ads[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(ads.size())))];
    if (engine::Image* i = adImageComponent.Get()) i->sprite = ad.adImage;
    if (engine::Image* i = adiconComponent.Get()) i->sprite = ad.gameIconImage;
    if (engine::Text* t = gameNameText.Get()) t->text = ad.gameName;
    currentAdURL = ad.adURL;
    // Activated last, so the panel appears with its new content already set.
    if (engine::GameObject* p = adPanel.Get()) p->SetActive(true);
    return true;
}

void CVS_Prromo::OnDownloadButtonClick() {
    // An entry without an address still closes the panel.
    if (!currentAdURL.empty()) StoreLinks::OpenDetails(currentAdURL);
    HideAd();
}

void CVS_Prromo::HideAd() {
    if (engine::GameObject* p = adPanel.Get()) p->SetActive(false);
}
