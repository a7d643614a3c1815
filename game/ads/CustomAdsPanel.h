#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine
class CustomAd;

// The house-ad panel: one of our games picked at random, shown the first two times the panel
// opens in a run and closed at once after that.
class CustomAdsPanel : public engine::Component {
public:
    static inline int AdShown = 0;

    std::vector<engine::Ref<CustomAd>> AllAds;
    int currentAd = -1;
    engine::Ref<engine::Image> AdImage;
    engine::Ref<engine::Text> TitleText, TagLineText;
    engine::Ref<engine::GameObject> _mainPanel;

    void OnEnable() override;
    void CloseAD();
    void OpenLink();
};
