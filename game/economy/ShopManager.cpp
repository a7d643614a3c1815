/*
 * Switches the shop between its tabs and handles taps on items. selectCategory activates one page
 * and records it in selectedCat, and tryselect looks its item number up on that page, so the same
 * index means a different item on each tab. A tap on an unowned item tries to buy it, and a later
 * tap selects it.
 */
#include "game/economy/ShopManager.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenCheck.h"
#include "engine/ui/Text.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/ShopCategory.h"
#include "game/economy/ShopItem.h"

using engine::Log;

ShopCategory* ShopManager::Current() const {
    if (selectedCat < 0 || selectedCat >= static_cast<int>(shopPanel.size())) return nullptr;
    return shopPanel[static_cast<size_t>(selectedCat)].Get();
}

void ShopManager::selectCategory(int value) {
    if (value < 0 || value >= static_cast<int>(shopPanel.size())) {
        Log::Error(fmt::format("The shop has no tab {}", value));
        return;
    }
    selectedCat = value;
    for (size_t i = 0; i < shopPanel.size(); ++i) {
        if (ShopCategory* c = shopPanel[i].Get()) c->gameObject()->SetActive(false);
        // There may be fewer tab images than pages; a page without one still opens.
        if (i < btnbg.size())
            if (engine::Image* b = btnbg[i].Get()) {
                b->sprite = normalBg;
                TintTab(*b, normalTint);
            }
    }
    // Runs after the loop has switched off every page, so the chosen one is the only page left
    // active.
    if (ShopCategory* c = Current()) {
        c->gameObject()->SetActive(true);
        c->UpdateBtns();
    }
    if (static_cast<size_t>(value) < btnbg.size())
        if (engine::Image* b = btnbg[static_cast<size_t>(value)].Get()) {
            b->sprite = highlightBg;
            TintTab(*b, highlightTint);
        }
}

void ShopManager::TintTab(engine::Image& tab, engine::Color tint) {
    tab.color = tint;
    // The caption keeps reading on whichever tint the tab has.
    for (engine::Text* caption : tab.gameObject()->GetComponentsInChildren<engine::Text>())
        caption->color = engine::ScreenCheck::ReadableOn(tint);
}

void ShopManager::tryselect(int i) {
    ShopCategory* cat = Current();
    if (!cat || i < 0 || i >= static_cast<int>(cat->items.size()) || !cat->items[static_cast<size_t>(i)]) {
        Log::Error(fmt::format("The shop has no item {} on tab {}", i, selectedCat));
        return;
    }
    ShopItem& item = *cat->items[static_cast<size_t>(i)].Get();
    engine::KeyValueStore& store = engine::KeyValueStore::Main();
    const std::string T = cat->categoryTag;
    if (!cat->Owns(i)) {
        CurrencyManager* coins = CurrencyManager::instance.Get();
        // The tests run in order, so coins are taken only once the balance is known to cover the
        // price. With 500 coins and a price of 800, the notice opens and the store stays as it
        // was.
        if (!coins || coins->GetCoins() < item.price || !coins->SubtractCoins(item.price)) {
            if (engine::GameObject* g = insufficientCoins.Get()) g->SetActive(true);
            return;
        }
        if (engine::Text* t = ItemNameText.Get()) t->text = item.itemName;
        // The coins and the item they bought, in one save.
        store.SetInt(T + std::to_string(i), 1);
        store.Save();
        if (engine::GameObject* g = unlockedPanel.Get()) g->SetActive(true);
    } else {
        // Reached only for an item that was already owned, so buying one does not select it.
        store.SetInt("Selected" + T, i);
        store.Save();
    }
    // A purchase also lowers the balance, so the whole page is refreshed and other items may lose
    // their active buy button.
    cat->UpdateBtns();
}
