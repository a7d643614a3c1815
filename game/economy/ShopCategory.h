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
    // The stored selection, or 0 when it is not an owned item of this page.
    int SelectedIndex() const;
    // The same check for code that has only the tag and the item count (the match's skins).
    static int SelectedIndex(const std::string& tag, int itemCount);
    // The stored selection of a category when it is in range and owned, else 0 with an error
    // line: a selection written by hand (or left by a purchase that never reached the store)
    // never puts an unbought skin on the field.
    static int OwnedSelection(const std::string& tag, int itemCount);
};
