/*
 * Opens a reward box: pays the reward, counts the amount up on screen and then offers the OK
 * button. Enabling the object starts Run, which waits until the end of the frame, pays unless the
 * caller already has, and hands over to CountUp. Payment comes before the animation, so it does
 * not depend on the count finishing.
 */
#include "game/economy/RewardBox.h"

#include "engine/core/GameObject.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Text.h"
#include "game/economy/CurrencyManager.h"

namespace {
void Show(const engine::Ref<engine::GameObject>& o, bool shown) {
    if (engine::GameObject* g = o.Get()) g->SetActive(shown);
}
// Each step is smaller than the remainder that selects it, or 1, so the count slows near the end
// and cannot overshoot.
int Step(int left) {
    if (left > 5000) return 1000;
    if (left > 2000) return 500;
    if (left > 1000) return 100;
    if (left > 500) return 50;
    if (left > 100) return 20;
    if (left > 10) return 10;
    return 1;
}
} // namespace

// Ends exactly on the amount: 12 gives 0, 10, 11, 12. Zero gives a single 0, and a negative amount
// gives an empty list.
std::vector<int> RewardBox::CountSteps(int amount) {
    std::vector<int> out;
    for (int k = 0; k <= amount; k += Step(amount - k)) out.push_back(k);
    return out;
}

void RewardBox::OnEnable() { StartRoutine(Run()); }

void RewardBox::Pay() {
    engine::KeyValueStore& store = engine::KeyValueStore::Main();
    if (mRewardType == RewardType::coins) {
        // The live coin store takes the payment when there is one; otherwise the saved balance is
        // raised directly.
        if (CurrencyManager* c = CurrencyManager::instance.Get()) c->AddCoins(Cashtogive);
        else store.SetInt("Coins", CurrencyManager::StoredCoins() + Cashtogive);
    } else if (mRewardType == RewardType::xp) {
        store.SetInt("Xp", store.GetInt("Xp", 0) + Cashtogive);
    }
    store.Save();
}

engine::Routine RewardBox::Run() {
    Show(OkBtn, false);
    Show(CharacterCard, false);
    Show(CoinsCard, false);
    // The caller sets the type and the amount right after showing the box.
    co_await engine::EndOfFrame();
    if (engine::Text* t = cardsFoundText.Get()) t->text.clear();
    if (mRewardType == RewardType::card) co_return;
    Show(mRewardType == RewardType::coins ? CoinsCard : XpCard, true);
    // Each opening is paid once: by the caller (prepaid) or here, now.
    const bool paid = prepaid;
    // Reset at once, so the next opening pays again unless its caller sets the flag anew.
    prepaid = false;
    if (!paid) Pay();
    co_await CountUp(Cashtogive);
}

engine::Routine RewardBox::CountUp(int amount) {
    engine::Text* counter = cardsFoundText.Get();
    // Real time throughout: the box works whether or not the game under it is paused.
    if (counter) counter->gameObject()->SetActive(false);
    co_await engine::WaitForSecondsRealtime(0.1f);
    if (counter) counter->gameObject()->SetActive(true);
    co_await engine::WaitForSecondsRealtime(0.1f);
    for (int k : CountSteps(amount)) {
        if (engine::Text* t = cardsFoundText.Get()) t->text = std::to_string(k);
        co_await engine::WaitForSecondsRealtime(0.01f);
    }
    // Coins alone get the highlight, held for 1.2 seconds before the total appears.
    if (mRewardType == RewardType::coins) {
        Show(highlightCash, true);
        co_await engine::WaitForSecondsRealtime(1.2f);
        if (engine::Text* t = TotalCashText2.Get()) t->text = "+" + std::to_string(amount);
        Show(highlightCash, false);
    }
    co_await engine::WaitForSecondsRealtime(0.1f);
    Show(OkBtn, true);
}

void RewardBox::OK() {
    // Set before the object is hidden, so code that reacts to the hiding already sees the reward
    // as accepted.
    Rewarded = true;
    gameObject()->SetActive(false);
}
