#pragma once
#include <string>

#include "engine/core/Component.h"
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

    void UpdateBtnUI(int i);
};
