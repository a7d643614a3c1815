/*
 * Keeps one text showing the coin balance. Enabling subscribes to the coin store's change event
 * and disabling unsubscribes; both the event and a reopened display end in Refresh, which reads
 * the balance afresh.
 */
#include "game/economy/CurrencyUi.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Text.h"
#include "game/economy/CurrencyManager.h"

std::string CurrencyUi::CoinKey() const {
    return CurrencyManager::instance ? CurrencyManager::instance->_coinsPref : std::string("Coins");
}

void CurrencyUi::OnEnable() {
    engine::Ref<CurrencyUi> self(this);
    token_ = CurrencyManager::coinsChangedEvent.Add(this, [self](std::string key) {
        if (CurrencyUi* ui = self.Get()) ui->Refresh(key);
    });
    // On the first enable the flag is still false and Start draws instead. Later enables redraw
    // here, because changes made while disabled were not heard.
    if (_updatedOnce) Refresh(CoinKey());
}

void CurrencyUi::Start() {
    if (!_updatedOnce) Refresh(CoinKey());
}

void CurrencyUi::OnDisable() { CurrencyManager::coinsChangedEvent.Remove(token_); }

void CurrencyUi::Refresh(const std::string& key) {
    // Only the balance belongs on a coin display; other keys (a spin prize of Xp) pass by.
    if (key != CoinKey()) return;
    const int value = CurrencyManager::instance ? CurrencyManager::instance->GetCoins()
                                                : CurrencyManager::StoredCoins(key, 0);
    if (engine::Text* t = _coinsText.Get()) t->text = std::to_string(value);
    _updatedOnce = true;
    engine::Log::Info(fmt::format("Coins shown: {}", value));
}
