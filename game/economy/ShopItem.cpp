#include "game/economy/ShopItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/ScreenCheck.h"
#include "game/economy/CurrencyManager.h"

void ShopItem::UpdateBtnUI(int i) {
    state = i;
    if (engine::Text* t = nameText.Get()) t->text = itemName;
    if (engine::Text* t = priceText.Get()) t->text = std::to_string(price);
    if (engine::GameObject* g = selectedBtn.Get()) g->SetActive(i == Selected);
    if (engine::GameObject* g = selectBtn.Get()) g->SetActive(i == Owned);
    if (engine::GameObject* g = buyBtn.Get()) {
        g->SetActive(i == ForSale);
        // Buy is offered only when the balance covers the price; otherwise it is greyed out.
        const int balance =
            CurrencyManager::instance ? CurrencyManager::instance->GetCoins() : CurrencyManager::StoredCoins();
        const bool affordable = balance >= price;
        if (auto* b = g->GetComponent<engine::Button>()) b->interactable = affordable;
        const engine::Color tint = affordable ? buyTint : unaffordableTint;
        if (auto* img = g->GetComponent<engine::Image>()) img->color = tint;
        // The caption keeps reading on whichever tint the button has.
        for (engine::Text* caption : g->GetComponentsInChildren<engine::Text>())
            caption->color = engine::ScreenCheck::ReadableOn(tint);
    }
}
