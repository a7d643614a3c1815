#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Text;
} // namespace engine

// One skin for sale: a name, a price and three alternative controls (selected, select, buy).
class ShopItem : public engine::Component {
public:
    enum State { Selected = 0, Owned = 1, ForSale = 2 };

    int id = 0;
    std::string itemName;
    int price = 0;
    engine::Ref<engine::GameObject> buyBtn, selectBtn, selectedBtn;
    engine::Ref<engine::Text> nameText, priceText;
    int state = ForSale;
    engine::Color buyTint{0.2f, 0.68f, 0.3f, 1}, unaffordableTint{0.32f, 0.34f, 0.38f, 1};

    void UpdateBtnUI(int i);
};
