/*
 * Works out which items of a shop page are owned and which one is selected, then passes the result
 * to the page's items. Ownership and selection are read from the store on each call, so a change
 * there shows at the next UpdateBtns.
 */
#include "game/economy/ShopCategory.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "game/economy/ShopItem.h"

void ShopCategory::OnEnable() { UpdateBtns(); }

bool ShopCategory::Owns(int item) const {
    return item == 0 || engine::KeyValueStore::Main().GetInt(categoryTag + std::to_string(item), 0) > 0;
}

// Checks the range only; the member overload and OwnedSelection add the ownership test. With 4
// items, a stored 4 or -1 gives 0.
int ShopCategory::SelectedIndex(const std::string& tag, int itemCount) {
    const int stored = engine::KeyValueStore::Main().GetInt("Selected" + tag, 0);
    if (stored < 0 || stored >= itemCount) {
        engine::Log::Error(fmt::format("Stored \"Selected{}\" is out of range ({}); using item 0", tag, stored));
        return 0;
    }
    return stored;
}

int ShopCategory::OwnedSelection(const std::string& tag, int itemCount) {
    const int s = SelectedIndex(tag, itemCount);
    if (s != 0 && engine::KeyValueStore::Main().GetInt(tag + std::to_string(s), 0) <= 0) {
        engine::Log::Error(fmt::format("Stored \"Selected{}\" names an item not bought ({}); using item 0", tag, s));
        return 0;
    }
    return s;
}

int ShopCategory::SelectedIndex() const {
    const int s = SelectedIndex(categoryTag, static_cast<int>(items.size()));
    if (!Owns(s)) {
        engine::Log::Error(fmt::format("Stored \"Selected{}\" names an item not bought ({}); using item 0", categoryTag, s));
        return 0;
    }
    return s;
}

void ShopCategory::UpdateBtns() {
    // An empty page would still get index 0 from SelectedIndex, which the last line would use to
    // read past the end.
    if (items.empty()) return;
    for (size_t n = 0; n < items.size(); ++n)
        if (ShopItem* it = items[n].Get()) it->UpdateBtnUI(Owns(static_cast<int>(n)) ? ShopItem::Owned : ShopItem::ForSale);
    // Runs after the loop because it replaces the Owned state the selected item was just given.
    if (ShopItem* it = items[static_cast<size_t>(SelectedIndex())].Get()) it->UpdateBtnUI(ShopItem::Selected);
}
