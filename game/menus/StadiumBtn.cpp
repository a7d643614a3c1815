/*
 * Derives a stadium's lock and ad progress from the store and shows them; SelectStadium calls it
 * again after a reward to refresh the locked flag it relies on.
 */
#include "game/menus/StadiumBtn.h"

#include "engine/store/KeyValueStore.h"
#include "game/menus/StoredIndex.h"

#include <algorithm>

void StadiumBtn::UpdateUnlockProcess() {
    auto& store = engine::KeyValueStore::Main();
    store.SetInt("stadiumUnlocked0", 1);  // the first stadium is always open
    locked = store.GetInt(StoredIndex::Key("stadiumUnlocked", id), 0) != 1;
    if (xLock) xLock->SetActive(locked);
    const int watched = store.GetInt(StoredIndex::Key("WatchedAds", id), 0);
    if (AdsWatchedTxt) AdsWatchedTxt->SetText(std::to_string(watched));
    if (TotalAdsToWatchTxt) TotalAdsToWatchTxt->SetText(std::to_string(MaxAdsToWatch));
    // One of 3 ads fills a third; a stadium needing none shows a full bar, which also avoids
    // dividing by zero.
    if (AdsProgressBar)
        AdsProgressBar->SetFillAmount(MaxAdsToWatch > 0 ? static_cast<float>(watched) / static_cast<float>(MaxAdsToWatch)
                                                        : 1.0f);
}
