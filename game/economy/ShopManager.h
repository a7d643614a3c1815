#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine
class ShopCategory;

// The shop panel: one tab per category, items bought once with coins and then selected. A
// purchase takes the coins and records the item in one save; a selection saves at once.
class ShopManager : public engine::Component {
public:
    std::vector<engine::Ref<ShopCategory>> shopPanel;
    std::vector<engine::Ref<engine::Image>> btnbg;
    std::string normalBg, highlightBg;  // tab sprites
    engine::Color normalTint{0.35f, 0.38f, 0.45f, 1};
    engine::Color highlightTint{0.98f, 0.75f, 0.15f, 1};
    int selectedCat = 0;
    engine::Ref<engine::GameObject> insufficientCoins;
    engine::Ref<engine::GameObject> unlockedPanel;
    engine::Ref<engine::Text> ItemNameText;

    void selectCategory(int value);
    void tryselect(int i);
    // Gives a tab its tint, with a caption colour that reads on it.
    static void TintTab(engine::Image& tab, engine::Color tint);

private:
    ShopCategory* Current() const;
};
