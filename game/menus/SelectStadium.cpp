/*
 * Drives the stadium and pitch choice and unlocks stadiums through rewarded ads. PickStadium is
 * the hub: an open stadium goes straight into AppController and shows the next control, while a
 * locked one is only remembered in _selectedStadiumId and offered for ads. UnlockWithAd starts an
 * ad, its callback runs CheckStadiumUnlokState, and that updates the store and picks the same
 * stadium again to redraw the panel. List positions, StadiumBtn ids and store keys must agree,
 * because the same number is used for all three.
 */
#include "game/menus/SelectStadium.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/ScreenCheck.h"
#include "engine/ui/Text.h"
#include "engine/store/KeyValueStore.h"
#include "game/data/AppController.h"
#include "game/menus/ModeHooks.h"
#include "game/menus/StoredIndex.h"

#include <fmt/format.h>

using namespace engine;

void SelectStadium::Awake() {
    Instance = this;
    // The controls may wake after this panel: read their locks now.
    for (auto& b : stadiumBtns)
        if (b) b->UpdateUnlockProcess();
    PickStadium(0);
    PickPitch(0);
}

void SelectStadium::OnDestroy() {
    // Clears Instance only while it still points here, so a panel that registered later is not
    // wiped.
    if (Instance.Get() == this) Instance = nullptr;
}

void SelectStadium::PickStadium(int id) {
    if (id < 0 || id >= static_cast<int>(stadiumBtns.size()) || !stadiumBtns[id]) {
        Log::Error(fmt::format("SelectStadium: no stadium {}", id));
        return;
    }
    if (UnlockWithAdBtn) UnlockWithAdBtn->SetActive(false);
    if (_NextBtn) _NextBtn->SetActive(false);
    for (auto& h : _stadiumHighlights)
        if (h) h->SetActive(false);
    if (id < static_cast<int>(_stadiumHighlights.size()) && _stadiumHighlights[id]) _stadiumHighlights[id]->SetActive(true);
    StadiumBtn& btn = *stadiumBtns[id];
    if (!btn.locked) {
        if (_NextBtn) _NextBtn->SetActive(true);
        // A locked stadium never gets this far, so the last open choice stays in AppController.
        AppController::stadium = id;
        return;
    }
    if (UnlockWithAdBtn) UnlockWithAdBtn->SetActive(true);
    _selectedStadiumId = id;
    // With MaxAdsToWatch 3 and 2 ads watched this shows "1 AD"; with none watched, "3 ADs".
    const int remaining = btn.MaxAdsToWatch - KeyValueStore::Main().GetInt(StoredIndex::Key("WatchedAds", id), 0);
    if (_remainingAdsToWatch) _remainingAdsToWatch->SetText(fmt::format("{} {}", remaining, remaining >= 2 ? "ADs" : "AD"));
}

void SelectStadium::PickPitch(int id) {
    if (id < 0 || id >= static_cast<int>(pitchBtns.size())) {
        Log::Error(fmt::format("SelectStadium: no pitch {}", id));
        return;
    }
    for (size_t i = 0; i < pitchBtns.size(); ++i) {
        engine::Image* p = pitchBtns[i].Get();
        if (!p) continue;
        // Despite their names, these two fields are colours, used as tints.
        p->color = static_cast<int>(i) == id ? _selSprite : _unselSprite;
        // The caption keeps reading on whichever tint the button has.
        for (engine::Text* caption : p->gameObject()->GetComponentsInChildren<engine::Text>())
            caption->color = engine::ScreenCheck::ReadableOn(p->color);
    }
    AppController::pitch = id;
}

void SelectStadium::CheckStadiumUnlokState() {
    const int n = _selectedStadiumId;
    if (n < 0 || n >= static_cast<int>(stadiumBtns.size()) || !stadiumBtns[n]) return;
    auto& store = KeyValueStore::Main();
    const std::string watchedKey = StoredIndex::Key("WatchedAds", n);
    const int max = stadiumBtns[n]->MaxAdsToWatch;
    int watched = store.GetInt(watchedKey, 0);
    // The count stops at max: with max 3 and 2 watched, 3 is stored and the next line unlocks the
    // stadium.
    if (watched < max) store.SetInt(watchedKey, ++watched);
    if (watched >= max) store.SetInt(StoredIndex::Key("stadiumUnlocked", n), 1);
    // An ad the player sat through is progress: it must survive the app being closed now.
    store.Save();
    // The control must reread its lock before PickStadium looks at it, or the stadium would still
    // be treated as locked.
    stadiumBtns[n]->UpdateUnlockProcess();
    PickStadium(n);
}

void SelectStadium::UnlockWithAd() {
    auto& hooks = ModeHooks::Current();
    if (!hooks.showRewardedForStadium) {
        Log::Info("SelectStadium: no rewarded ads in this build");
        return;
    }
    Ref<SelectStadium> self(this);
    // The reward may arrive later, so the callback holds a Ref and tests it before using the
    // panel.
    hooks.showRewardedForStadium([self] {
        if (self) self->CheckStadiumUnlokState();
    });
}
