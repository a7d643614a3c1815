/*
 * Fills in an item's name and price and shows the one control that matches the given state, hiding
 * the other two; unset references are skipped.
 */
#include "game/economy/ShopItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

void ShopItem::UpdateBtnUI(int i) {
    state = i;
    if (engine::Text* t = nameText.Get()) t->text = itemName;
    if (engine::Text* t = priceText.Get()) t->text = std::to_string(price);
    if (engine::GameObject* g = selectedBtn.Get()) g->SetActive(i == Selected);
    if (engine::GameObject* g = selectBtn.Get()) g->SetActive(i == Owned);
    if (engine::GameObject* g = buyBtn.Get()) g->SetActive(i == ForSale);
}
