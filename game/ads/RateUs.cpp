/*
 * Saves a star rating and plays it back as stars lighting one by one. Start replays a stored
 * rating of 1 to 3 without thanks or store page, while a tap goes through StarRating, which saves
 * first and then runs the same PlayStars routine with both switched on.
 */
#include "game/ads/RateUs.h"

#include <algorithm>
#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Text.h"
#include "game/ads/StoreLinks.h"

void RateUs::Start() {
    const int stored = engine::KeyValueStore::Main().GetInt("StarRating", 0);
    // With 0 (nothing stored), 4 or 5, the message and the stars stay as the scene set them.
    if (stored >= 1 && stored <= 3) {
        if (engine::Text* t = messageText.Get()) t->text = "Have you changed your mind \n Please Let us know";
        stars_ = StartRoutine(PlayStars(stored, false, false));
    }
    if (engine::GameObject* d = ThanksDialogue.Get()) d->SetActive(false);
    StartRoutine(ShowClose());
}

engine::Routine RateUs::ShowClose() {
    // Real time, so the control still appears while game time is frozen.
    co_await engine::WaitForSecondsRealtime(closeDelaySeconds);
    if (engine::GameObject* c = closeBtn.Get()) c->SetActive(true);
}

void RateUs::StarRating(int i) {
    if (i < 1 || i > 5) {
        engine::Log::Error(fmt::format("A rating of {} stars is not on the scale", i));
        return;
    }
    engine::KeyValueStore& store = engine::KeyValueStore::Main();
    store.SetInt("StarRating", i);
    store.Save();
    // Two playbacks at once would switch the same stars on and off, so the running one is stopped
    // first. This also cancels its store visit and thanks if they had not come yet.
    if (stars_) StopRoutine(stars_);
    stars_ = StartRoutine(PlayStars(i, true, true));
}

engine::Routine RateUs::PlayStars(int rating, bool thanks, bool openStore) {
    engine::Log::Info(fmt::format("Rating: {}", rating));
    for (auto& s : Stars)
        if (engine::GameObject* g = s.Get()) g->SetActive(false);
    // With 4 star objects a rating of 5 lights 4, while the store test below still sees 5.
    const int n = std::min<int>(rating, static_cast<int>(Stars.size()));
    for (int k = 0; k < n; ++k) {
        if (engine::GameObject* g = Stars[static_cast<size_t>(k)].Get()) g->SetActive(true);
        co_await engine::WaitForSecondsRealtime(starSeconds);
    }
    if (openStore && rating >= 3) StoreLinks::OpenDetails(StoreLinks::settings.ownPackage);
    if (thanks)
        if (engine::GameObject* d = ThanksDialogue.Get()) d->SetActive(true);
}
