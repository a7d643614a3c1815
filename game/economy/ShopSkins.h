#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

// The bought bats and stumps on the field: the finish of each shop item, in the shop's order,
// and the skin components that show the selected one on a batsman's figure and on the stumps.
class ShopSkins {
public:
    // One finish per item of the shop's "bat" and "wickets" categories, item 0 first.
    static const std::vector<engine::Vec4>& BatFinishes();
    static const std::vector<engine::Vec4>& StumpFinishes();

    // Gives a batsman's figure one bat model per bat item beside its own bat part (which is model
    // 0) and a BatSkin that shows the selected one. A figure without a bat part is left alone.
    static void DressBat(engine::GameObject& figure);
    // Gives each stump and bail a WicketSkins with one material per stump item.
    static void DressStumps(const std::vector<engine::GameObject*>& stumpsAndBails);
};
