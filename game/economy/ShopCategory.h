#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class ShopItem;

// One page of the shop. Item n is owned when the store holds 1 under tag + n (item 0 always
// is); "Selected" + tag holds the chosen one, checked against the page before use.
class ShopCategory : public engine::Component {
public:
    std::string categoryTag;
    std::vector<engine::Ref<ShopItem>> items;

    void OnEnable() override;
    void UpdateBtns();

    bool Owns(int item) const;
    static bool Owns(const std::string& tag, int item);
    // The stored selection, or 0 when it is not an owned item of this page.
    int SelectedIndex() const;
    // The same check, for the shop and for everything that shows a bought item (the match's
    // skins) from the tag and the item count alone: the stored "Selected" + tag when it is an
    // item of the page that was bought, else item 0 with an error line.
    static int SelectedIndex(const std::string& tag, int itemCount);
};
